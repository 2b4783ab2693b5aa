// Fuzz target: the run driver's decoding of arbitrary arguments, and whole runs on a memory file
// system. Input: arguments separated by "\n--\n"; the last piece is the log.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "driver/run.h"
#include "platform/file_system.h"
#include "platform/output_sink.h"
#include "store_invariants.h"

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
  files.files["/prog/zepra.dat"] = "skip_sec=3\r\nyoubun=ab\r\ninyou=>\r\nrank_limit=2\r\n";
  if (args.size() > 1) files.files[std::string(args[1])] = std::string(pieces[count - 1]);
  const std::map<std::string, std::string> before = files.files;
  zepra::string_sink out, err, console;
  zepra::run_io io{out, err, console, files};
  auto store = std::make_unique<zepra::tally_store>();
  int status = zepra::run(args, "/prog/zepra", *store, io);
  if (status != 0 && status != 1 && status != 255) std::abort();
  if (status == 0) zepra::fuzzing::check_ranking(*store);
  // A refused argument (a bad command or date) leaves every file as it was.
  if (status == 1 && files.files != before) std::abort();
  // A run that went on had two dates of the yy/mm/dd form.
  if (status != 1 && !(zepra::date_form_ok(args[2]) && zepra::date_form_ok(args[3]))) {
    std::abort();
  }
  return 0;
}
