// The run sequence: from the command line to the exit status.
//
// run() decodes the arguments (after the program's name) and checks the command letter and the
// two dates before it opens any file; then it prints the mode and period messages, reads the
// settings file beside the program, opens the log, builds both rank paths on the program's
// directory, scans the log, ranks the posters, updates the rank history and produces the
// reports, printing the run's messages between the stages. The command letter names the
// commanded row of the tally table (tally_mode.h), which decides what the settings reader
// takes; the row the run tallies is decided once, after the settings, and handed to every
// later stage with the parts of `state` it reads and writes. Returns
// the exit status: 0 after the reports, 1 after the usage text (a bad command or date has
// printed its message first), 255 when the settings file or the log file cannot be opened
// (its message on `out`), when a read error on the settings file, the log or the previous rank
// file ended the run before anything was written (its message on `err`), and after the
// reports when the rank file or the report file could not be written (reported on `err`).
// `err` also carries the notes of the stages that do not stop the run: posters left out, a
// named previous rank file that is missing, a period that tallied nothing, characters read as
// 〓. Writes to the sinks and the file system it is given, and flushes `out` before every write
// to `err`.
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
#include "store/rank_paths.h"
#include "store/run_tally.h"
#include "store/tally_settings.h"

namespace zepra {

struct run_io {
  output_sink& out;      // standard output: messages and the ranking
  output_sink& err;      // standard error: read errors, files that cannot be written, notes
  output_sink& console;  // the progress counter
  file_system& files;
};

// What a run leaves: the settings it read, its rank paths and its tally. The tables have fixed
// sizes and are large, so the caller allocates it, value-initialized, for one run.
struct run_state {
  tally_settings settings;
  rank_paths paths;
  run_tally tally;
};

int run(std::span<const std::string_view> args, std::string_view program_path, run_state& state,
        run_io& io);

}  // namespace zepra

#endif  // ZEPRA_DRIVER_RUN_H_
