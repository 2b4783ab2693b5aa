// The entry of zepra: hands the command line to the run sequence and exits with its status.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "driver/run.h"
#include "platform/command_line_arguments.h"
#include "platform/file_system.h"
#include "platform/program_path.h"
#include "platform/standard_streams.h"

// Owns what run() borrows: args views the strings in arg_bytes and io refers to the streams, so
// both owners must outlive the call.
int main(int argc, char** argv) {
  std::vector<std::string> arg_bytes = zepra::command_line_arguments(argc, argv);
  std::vector<std::string_view> args(arg_bytes.begin(), arg_bytes.end());
  std::string self = zepra::program_path(argc > 0 ? argv[0] : nullptr);

  zepra::standard_streams streams = zepra::open_standard_streams();
  zepra::run_io io{*streams.out, *streams.err, *streams.console, zepra::disk_file_system()};
  // make_unique value-initializes the state, as run() requires, and keeps its large tables off the
  // stack.
  auto state = std::make_unique<zepra::run_state>();
  int status = zepra::run(args, self, *state, io);
  // The status is already fixed here, so these flushes cannot change it.
  streams.console->flush();
  streams.out->flush();
  streams.err->flush();
  return status;
}
