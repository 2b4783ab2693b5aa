// Fuzz target: the run driver's decoding of arbitrary arguments, and whole runs on a memory file
// system. Input: arguments separated by "\n--\n"; the last piece is the log. The input's size
// also picks a read error to inject (none, in zepra.dat, in the log or in the previous rank
// file, at an offset within the file): a run that meets one must end with 255 and write no file.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "driver/run.h"
#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "platform/output_sink.h"
#include "store_invariants.h"
#include "text/say.h"
#include "text/texts.h"

namespace {

// The read-error message the run prints for `path`, as its bytes.
std::string read_error_message(std::string_view path) {
  zepra::string_sink message;
  zepra::say(message, zepra::texts::kCannotRead, {path});
  return message.bytes;
}

// Whether `text` ends with `line` and `line` starts a line of it.
bool ends_with_line(std::string_view text, std::string_view line) {
  if (!text.ends_with(line)) return false;
  return text.size() == line.size() || text[text.size() - line.size() - 1] == '\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view pieces[7];
  size_t count = zepra::fuzzing::split_input(input, pieces, 7);

  for (size_t i = 0; i < count; ++i) {
    zepra::decoded_date d = zepra::decode_date(pieces[i]);
    if (std::char_traits<char>::length(d.month) > 2 || std::char_traits<char>::length(d.day) > 2) {
      std::abort();
    }
    std::string base = zepra::next_rank_base("/prog/", pieces[i]);
    if (base.size() > 6 + pieces[i].size()) std::abort();
    zepra::finish_rank_path(base, ".rkn");
  }

  std::vector<std::string_view> args(pieces, pieces + (count > 1 ? count - 1 : count));
  zepra::memory_file_system files;
  const std::string settings_path = "/prog/zepra.dat";
  files.files[settings_path] = "skip_sec=3\r\nyoubun=ab\r\ninyou=>\r\nrank_limit=2\r\n";
  // A previous rank file wherever this run looks for one, whatever its tally.
  std::string prev_base = "/prog/" + std::string(args.size() > 4 ? args[4] : "");
  std::vector<std::string> prev_paths;
  for (std::string_view extension : {".rkn", ".rky", ".rkb"}) {
    prev_paths.push_back(zepra::finish_rank_path(prev_base, extension));
    files.files[prev_paths.back()] = "  2ID000001  1  0  0ID000002  2  0  0";
  }
  if (args.size() > 1) files.files[std::string(args[1])] = std::string(pieces[count - 1]);
  std::string faulty;
  if (size % 4 == 1) faulty = settings_path;
  if (size % 4 == 2 && args.size() > 1) faulty = std::string(args[1]);
  if (size % 4 == 3) faulty = prev_paths[(size / 4) % 3];
  if (!faulty.empty()) files.read_errors[faulty] = (size / 16) % (files.files[faulty].size() + 1);
  const std::map<std::string, std::string> before = files.files;
  zepra::string_sink out, err, console;
  zepra::run_io io{out, err, console, files};
  auto store = std::make_unique<zepra::run_state>();
  int status = zepra::run(args, "/prog/zepra", *store, io);
  if (status != 0 && status != 1 && status != 255) std::abort();
  // An information request (--help, -h, --version) prints its text, runs nothing, and writes
  // no file.
  if (zepra::decode_info_request(args.empty() ? std::string_view() : args[0]) !=
      zepra::info_request::none) {
    if (status != 0 || files.files != before) std::abort();
    return 0;
  }
  if (status == 0) {
    // The run's parts side by side, with the command it decoded, as the checker reads them.
    auto parts = std::make_unique<zepra::testing::test_store>();
    static_cast<zepra::tally_settings&>(*parts) = store->settings;
    static_cast<zepra::run_tally&>(*parts) = store->tally;
    parts->command = zepra::decode_command(args[0])->command;
    zepra::fuzzing::require_invariants(*parts, zepra::fuzzing::store_stage::ranking);
  }
  // A refused argument (a bad command or date) leaves every file as it was.
  if (status == 1 && files.files != before) std::abort();
  // A read error is never the end of a file: the run that meets it ends with 255, says so,
  // and writes nothing. A run that completes read every file it opened to its end, so it met
  // no injected error. The message is recognised whole, as the run's last line of standard
  // error naming a file the run read: a file name may hold the message's words, and the
  // warnings print the log name and the rank path made from it.
  bool cannot_read = false;
  for (std::string_view path :
       {std::string_view(settings_path), args.size() > 1 ? args[1] : std::string_view(),
        std::string_view(store->paths.prev_rank_path)}) {
    cannot_read = cannot_read || ends_with_line(err.bytes, read_error_message(path));
  }
  if (cannot_read && (status != 255 || files.files != before || !files.temporaries.empty())) {
    std::abort();
  }
  bool read_by_the_run = faulty == settings_path || (args.size() > 1 && faulty == args[1]) ||
                         faulty == store->paths.prev_rank_path;
  if (status == 0 && !faulty.empty() && read_by_the_run) std::abort();
  // A run that went on had two dates of the yy/mm/dd form.
  if (status != 1 && !(zepra::date_form_ok(args[2]) && zepra::date_form_ok(args[3]))) {
    std::abort();
  }
  return 0;
}
