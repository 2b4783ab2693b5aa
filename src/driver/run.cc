// The run sequence: the arguments checked, then settings, scan, ranking, rank history and
// reports in their order, each outcome turned into its messages and the exit status.
#include "driver/run.h"

#include <algorithm>
#include <string>

#include "driver/check_settings.h"
#include "driver/command_line.h"
#include "history/update_rank_history.h"
#include "platform/program_path.h"
#include "ranking/rank_posters.h"
#include "reader/cp932_input.h"
#include "reader/input_reader.h"
#include "report/produce_reports.h"
#include "scan/scan_messages.h"
#include "settings/read_settings.h"
#include "store/period_text.h"
#include "store/tally_mode.h"
#include "text/say.h"
#include "text/texts.h"

namespace zepra {
namespace {

constexpr std::string_view kSettingsFileName = "zepra.dat";

int usage(run_io& io) {
  say(io.out, texts::kUsage);
  return 1;
}

// A read error ends the run where it is met, before anything is written from what was read:
// taking it for the end of the file would replace the rank file with a wrong ranking.
int cannot_read(run_io& io, std::string_view path) {
  io.out.flush();
  say(io.err, texts::kCannotRead, {path});
  return 255;
}

// A mistyped date would tally a wrong period and replace the next rank file with it, so the
// dates are checked before anything is opened: the first argument not of the yy/mm/dd form,
// then a start after the end, gets its message. Returns false after the message.
bool period_arguments_ok(std::string_view start, std::string_view end, run_io& io) {
  for (std::string_view date : {start, end}) {
    if (!date_form_ok(date)) {
      say(io.out, texts::kBadDate, {date});
      return false;
    }
  }
  if (decode_date(start).date > decode_date(end).date) {
    say(io.out, texts::kReversedPeriod, {start, end});
    return false;
  }
  return true;
}

void set_period(tally_store& store, std::string_view start, std::string_view end) {
  decoded_date s = decode_date(start);
  decoded_date e = decode_date(end);
  store.start_year = s.year;
  store.start_date = s.date;
  std::copy(std::begin(s.month), std::end(s.month), store.start_month);
  std::copy(std::begin(s.day), std::end(s.day), store.start_day);
  store.end_year = e.year;
  store.end_date = e.date;
  std::copy(std::begin(e.month), std::end(e.month), store.end_month);
  std::copy(std::begin(e.day), std::end(e.day), store.end_day);
}

// Characters of a UTF-8 file that CP932 lacks were read as 〓: said once the file is closed,
// with its path as used.
void say_replaced(run_io& io, std::string_view path, const cp932_input& input) {
  uint64_t count = input.replaced_count();
  if (count == 0) return;
  io.out.flush();
  say(io.err, texts::kReplacedCharacters, {path, count});
}

// Everything a run does, whatever its arguments ask for; returns its exit status.
int run_arguments(std::span<const std::string_view> args, std::string_view program_path,
                  tally_store& store, run_io& io) {
  switch (decode_info_request(args.empty() ? std::string_view() : args[0])) {
    case info_request::usage:
      say(io.out, texts::kUsage);
      return 0;
    case info_request::version:
      say(io.out, texts::kVersion);
      return 0;
    case info_request::check:
      return check_settings(args, program_path, store, io);
    case info_request::none:
      break;
  }
  if (args.size() < 4) return usage(io);
  if (!decode_command(args[0], store)) {
    say(io.out, texts::kBadCommand);
    return usage(io);
  }
  if (!period_arguments_ok(args[2], args[3], io)) return usage(io);
  const tally_mode& commanded = mode_of(store.command);
  say(io.out, *commanded.mode_message);

  set_period(store, args[2], args[3]);
  std::string period;
  append_period(period, texts::kPeriod, store);
  io.out.write(period);

  store.program_dir = folder_of(program_path);
  std::string_view file_name = args[1];
  store.prev_rank_path = store.program_dir;
  store.prev_rank_named = args.size() >= 5;
  if (store.prev_rank_named) store.prev_rank_path.append(args[4]);
  store.next_rank_path = next_rank_base(store.program_dir, file_name);
  std::string settings_path = store.program_dir + std::string(kSettingsFileName);

  std::unique_ptr<byte_source> settings = io.files.open_for_reading(settings_path);
  if (settings == nullptr) {
    say(io.out, texts::kSettingsMissing, {std::string_view(settings_path)});
    return 255;
  }
  io.files.remember_input(settings_path);
  cp932_input settings_input = open_cp932_input(std::move(settings), input_kind::settings);
  input_reader reader;
  reader.open(std::move(settings_input.source));
  if (read_settings(store, mode_of(store.command), reader) == read_outcome::read_error) {
    return cannot_read(io, settings_path);
  }
  reader.close();
  say_replaced(io, settings_path, settings_input);

  std::unique_ptr<byte_source> log = io.files.open_for_reading(std::string(file_name));
  if (log == nullptr) {
    say(io.out, texts::kLogMissing, {file_name});
    return 255;
  }
  io.files.remember_input(std::string(file_name));
  cp932_input log_input = open_cp932_input(std::move(log), input_kind::log);
  reader.open(std::move(log_input.source));
  if (commanded.reads_youbun_strings && store.youbun_string_count == 0) {
    say(io.out, texts::kYoubunWarning);
  }

  std::string_view extension = tallied_mode(mode_of(store.command), store).rank_extension;
  store.prev_rank_path = finish_rank_path(std::move(store.prev_rank_path), extension);
  store.next_rank_path = finish_rank_path(std::move(store.next_rank_path), extension);
  say(io.out, texts::kPrevRankFile, {std::string_view(store.prev_rank_path)});
  say(io.out, texts::kNextRankFile, {std::string_view(store.next_rank_path)});
  say(io.out, texts::kScanStart);
  io.out.flush();

  if (scan_messages(store, store, tallied(store), store, reader, io.console, io.err) == read_outcome::read_error) {
    return cannot_read(io, file_name);
  }
  reader.close();
  say_replaced(io, file_name, log_input);

  rank_posters(store, tallied(store));
  // A file that could not be written is reported where it happens and the run goes on; the
  // exit status tells a script that the ranking was not saved.
  bool all_written = true;
  switch (update_rank_history(store, store, io.files, io.err)) {
    case history_outcome::read_error:
      return cannot_read(io, store.prev_rank_path);
    case history_outcome::write_failed:
      all_written = false;
      break;
    case history_outcome::written:
    case history_outcome::kept:
      break;
  }
  say(io.out, texts::kScanEnd);
  if (!produce_reports(store, store, tallied(store), store, io.out, io.files, io.err)) all_written = false;
  return all_written ? 0 : 255;
}

}  // namespace

int run(std::span<const std::string_view> args, std::string_view program_path, tally_store& store,
        run_io& io) {
  int status = run_arguments(args, program_path, store, io);
  // A ranking or an answer that never reached standard output (a full disk, a closed pipe)
  // must not pass for one that did: whatever the run was, it is said last, once.
  io.out.flush();
  if (!io.out.failed()) return status;
  say(io.err, texts::kStdoutCannotWrite);
  return 255;
}

}  // namespace zepra
