// The run sequence: the arguments checked, then settings, scan, ranking, rank history and
// reports in their order, each outcome turned into its messages and the exit status.
#include "driver/run.h"

#include <optional>
#include <string>

#include "driver/check_settings.h"
#include "driver/command_line.h"
#include "reader/text_input.h"
#include "history/update_rank_history.h"
#include "platform/program_path.h"
#include "ranking/rank_posters.h"
#include "report/produce_reports.h"
#include "scan/scan_messages.h"
#include "settings/read_settings.h"
#include "store/period_text.h"
#include "store/tally_mode.h"
#include "text/say.h"
#include "text/texts.h"

namespace zepra {
namespace {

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

// Everything a run does, whatever its arguments ask for; returns its exit status.
int run_arguments(std::span<const std::string_view> args, std::string_view program_path,
                  run_state& state, run_io& io) {
  switch (decode_info_request(args.empty() ? std::string_view() : args[0])) {
    case info_request::usage:
      say(io.out, texts::kUsage);
      return 0;
    case info_request::version:
      say(io.out, texts::kVersion);
      return 0;
    case info_request::check:
      return check_settings(args, program_path, state.settings, io);
    case info_request::none:
      break;
  }
  if (args.size() < 4) return usage(io);
  const tally_mode* commanded = decode_command(args[0]);
  if (commanded == nullptr) {
    say(io.out, texts::kBadCommand);
    return usage(io);
  }
  if (!period_arguments_ok(args[2], args[3], io)) return usage(io);
  say(io.out, *commanded->mode_message);

  const run_period period = decode_period(args[2], args[3]);
  std::string period_text;
  append_period(period_text, texts::kPeriod, period);
  io.out.write(period_text);

  std::string program_dir = folder_of(program_path);
  std::string settings_path = settings_path_of(program_dir);
  text_input settings;
  if (!settings.open(io.files, settings_path, input_kind::settings)) {
    say(io.out, texts::kSettingsMissing, {std::string_view(settings_path)});
    return 255;
  }
  if (read_settings(state.settings, *commanded, settings.reader()) == read_outcome::read_error) {
    return cannot_read(io, settings_path);
  }
  settings.close(io.out, io.err);
  const tally_mode& tallied = tallied_mode(*commanded, state.settings);

  std::string_view file_name = args[1];
  text_input log;
  if (!log.open(io.files, std::string(file_name), input_kind::log)) {
    say(io.out, texts::kLogMissing, {file_name});
    return 255;
  }
  if (commanded->reads_youbun_strings && state.settings.youbun_string_count == 0) {
    say(io.out, texts::kYoubunWarning);
  }

  std::optional<std::string_view> rank_file_name;
  if (args.size() >= 5) rank_file_name = args[4];
  state.paths = make_rank_paths(program_dir, file_name, rank_file_name, tallied.rank_extension);
  say(io.out, texts::kPrevRankFile, {std::string_view(state.paths.prev_rank_path)});
  say(io.out, texts::kNextRankFile, {std::string_view(state.paths.next_rank_path)});
  say(io.out, texts::kScanStart);
  io.out.flush();

  if (scan_messages(state.settings, period, tallied, state.tally, log.reader(), io.console,
                    io.err) == read_outcome::read_error) {
    return cannot_read(io, file_name);
  }
  log.close(io.out, io.err);

  rank_posters(state.tally, tallied);
  // A file that could not be written is reported where it happens and the run goes on; the
  // exit status tells a script that the ranking was not saved.
  bool all_written = true;
  switch (update_rank_history(state.paths, state.tally, io.files, io.err)) {
    case history_outcome::read_error:
      return cannot_read(io, state.paths.prev_rank_path);
    case history_outcome::write_failed:
      all_written = false;
      break;
    case history_outcome::written:
    case history_outcome::kept:
      break;
  }
  // Said once the tally is ranked and its history kept, so that a previous rank file that
  // cannot be read ends the run without it.
  say(io.out, texts::kTallyDone);
  if (!produce_reports(state.settings, period, tallied, state.tally, io.out, io.files, io.err)) {
    all_written = false;
  }
  return all_written ? 0 : 255;
}

}  // namespace

int run(std::span<const std::string_view> args, std::string_view program_path, run_state& state,
        run_io& io) {
  int status = run_arguments(args, program_path, state, io);
  // A ranking or an answer that never reached standard output (a full disk, a closed pipe)
  // must not pass for one that did: whatever the run was, it is said last, once.
  io.out.flush();
  if (!io.out.failed()) return status;
  say(io.err, texts::kStdoutCannotWrite);
  return 255;
}

}  // namespace zepra
