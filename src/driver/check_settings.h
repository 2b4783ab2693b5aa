// check_settings: "zepra --check [command]", how a run of that command reads zepra.dat.
//
// Reads zepra.dat beside the program exactly as a run of the command does (the command letter
// of the second argument, as a run decodes it: its first byte, n, y or b in either case; y when
// there is none), then prints on `out` the settings echo that the report file of such a run
// records, followed by one note per place that is probably not read as meant
// (settings_notes.h). Writes no file. Returns 0 without a note, 1 with one or more; 1 after the
// bad-command message and the usage text for another command letter; 255 when zepra.dat cannot
// be opened (its message on `out`) or read (on `err`). Characters of a UTF-8 zepra.dat read as
// 〓 are said on `err`, as a run says them. run() then flushes `out` and says a failure of it,
// as after every run.
#ifndef ZEPRA_DRIVER_CHECK_SETTINGS_H_
#define ZEPRA_DRIVER_CHECK_SETTINGS_H_

#include <span>
#include <string_view>

#include "driver/run.h"
#include "store/tally_settings.h"

namespace zepra {

// `args` are the arguments after the program's name, "--check" first; `settings` (value-
// initialized) receives what the read takes.
int check_settings(std::span<const std::string_view> args, std::string_view program_path,
                   tally_settings& settings, run_io& io);

}  // namespace zepra

#endif  // ZEPRA_DRIVER_CHECK_SETTINGS_H_
