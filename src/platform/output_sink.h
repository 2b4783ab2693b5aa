// Where the run's output bytes go: standard output, standard error, the console.
//
// A sink takes bytes exactly as they are to be written; line ends have already been made CR LF
// by the formatter. The platform's sinks buffer and may convert for a terminal (see
// standard_streams.h); string_sink collects the bytes for tests. failed() tells that some bytes
// could not be handed to the device (a full disk, a closed pipe); a sink goes on taking bytes
// after a failure, so that the run goes on.
#ifndef ZEPRA_PLATFORM_OUTPUT_SINK_H_
#define ZEPRA_PLATFORM_OUTPUT_SINK_H_

#include <string>
#include <string_view>

namespace zepra {

class output_sink {
 public:
  virtual ~output_sink() = default;
  virtual void write(std::string_view bytes) = 0;
  // Hands everything buffered to the device.
  virtual void flush() {}
  // True once bytes written could not be handed to the device.
  virtual bool failed() const { return false; }
};

class string_sink final : public output_sink {
 public:
  void write(std::string_view bytes) override { this->bytes.append(bytes); }
  std::string bytes;
};

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_OUTPUT_SINK_H_
