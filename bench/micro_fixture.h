// Shared setup of the micro benchmarks: a generated in-memory log and stores ready to read it.
//
// The log (kMicroLogSize bytes, seed 1) is generated once per process and shared by every
// benchmark. A store reads it through a view_source, which serves the bytes in place, so that
// opening the stream in a timed loop copies nothing. Each benchmark reports the log bytes it
// got through per second; the bytes counted are those up to the position the stream reached,
// so a stage that stops early shows a low figure rather than a borrowed one.
#ifndef ZEPRA_BENCH_MICRO_FIXTURE_H_
#define ZEPRA_BENCH_MICRO_FIXTURE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_source.h"
#include "reader/input_reader.h"
#include "scan/scan_messages.h"
#include "support/test_store.h"

namespace zepra::bench {

inline constexpr uint64_t kMicroLogSize = 16 << 20;

// The generated log, and the offset of every line start in it.
const std::string& micro_log();
const std::vector<uint64_t>& micro_line_starts();

// Serves bytes that outlive it, without a copy.
class view_source final : public byte_source {
 public:
  explicit view_source(std::string_view bytes) : bytes_(bytes) {}
  read_result read_at(uint64_t offset, unsigned char* dst, size_t size) override;

 private:
  std::string_view bytes_;
};

// A fresh store with the inyou prefixes ">" and "＞", the first `youbun_count` youbun strings
// (youbun_strings() of the log generator), one poster (posters[0]), and the period of the
// generated logs; command b when bytes_mode is set and no youbun string is.
std::unique_ptr<testing::test_store> micro_store(int youbun_count, bool bytes_mode = false);

// Opens `log` in the reader, at its first byte.
void open_log(input_reader& reader, std::string_view log);

// What one scan of a whole log gave: the messages counted and the bytes the scan passed.
struct scan_figures {
  uint64_t counted = 0;
  uint64_t passed = 0;
};

// Scans the file in `source` in tally `tally` ('n' posts only, 'b' body bytes, 'y' the 16
// youbun strings) on a fresh micro_store, its console and error output counted and dropped.
scan_figures scan_once(char tally, std::unique_ptr<byte_source> source);

}  // namespace zepra::bench

#endif  // ZEPRA_BENCH_MICRO_FIXTURE_H_
