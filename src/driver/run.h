// The run sequence: from the command line to the exit status.
//
// run() decodes the arguments (after the program's name) and checks the command letter and the
// two dates before it opens any file; then it prints the mode and period messages, builds the
// settings path and both rank paths on the program's directory, reads the settings, opens the
// log, scans it, ranks the posters, updates the rank history and produces the reports,
// printing the run's messages between the stages. Returns the exit status: 0 after the
// reports, 1 after the usage text (a bad command or date has printed its message first), 255
// when the settings file or the log file cannot be opened, when a read error on the settings
// file, the log or the previous rank file ended the run before anything was written (with a
// message on `err`), and after the reports when the rank file or the report file could not be
// written (reported on `err`). Writes to the sinks and the file system it is given, and
// flushes `out` before every write to `err`.
//
// A first argument "--help" or "-h" prints the usage text instead, "--version" the version,
// each with exit status 0 and nothing read or written; "--check" checks zepra.dat
// (check_settings.h).
//
// Whatever the arguments asked for, `out` is flushed at the end; when it failed (some bytes did
// not reach the device), `err` gets kStdoutCannotWrite after everything else and the status is
// 255.
#ifndef ZEPRA_DRIVER_RUN_H_
#define ZEPRA_DRIVER_RUN_H_

#include <span>
#include <string_view>

#include "platform/file_system.h"
#include "platform/output_sink.h"
#include "store/tally_store.h"

namespace zepra {

struct run_io {
  output_sink& out;      // standard output: messages and the ranking
  output_sink& err;      // standard error: files that cannot be written, posters left out
  output_sink& console;  // the progress counter
  file_system& files;
};

int run(std::span<const std::string_view> args, std::string_view program_path, tally_store& store,
        run_io& io);

}  // namespace zepra

#endif  // ZEPRA_DRIVER_RUN_H_
