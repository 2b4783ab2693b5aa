// The process's own output devices: standard output, standard error and the console.
//
// Standard output and standard error are written as bytes, never translated, unless the device
// is a terminal whose locale is UTF-8: what goes there is shown converted from CP932 to UTF-8
// (bytes that are not CP932 show as U+FFFD). The console is the controlling terminal when one
// can be opened for writing, else standard error itself (the same sink object, so the order of
// their bytes is kept). Every sink buffers; flush() hands its bytes over, and failed() tells
// when a device took not all of them. On POSIX, opening them also ignores SIGPIPE, so that a
// closed pipe makes writes fail instead of ending the process.
#ifndef ZEPRA_PLATFORM_STANDARD_STREAMS_H_
#define ZEPRA_PLATFORM_STANDARD_STREAMS_H_

#include <memory>

#include "platform/output_sink.h"

namespace zepra {

struct standard_streams {
  std::unique_ptr<output_sink> out;
  std::unique_ptr<output_sink> err;
  std::unique_ptr<output_sink> terminal;  // null when the console is standard error
  output_sink* console = nullptr;         // terminal.get() or err.get()
};

standard_streams open_standard_streams();

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_STANDARD_STREAMS_H_
