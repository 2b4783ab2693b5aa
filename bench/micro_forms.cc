// Micro benchmark of the converted readers: the generated in-memory log saved as Shift-JIS with
// CR LF (read as stored), as UTF-8, with LF line ends and both, read whole and scanned through
// the reader that the run opens for it. Bytes per second are those of the file as stored.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "micro_fixture.h"
#include "platform/display_converter.h"
#include "platform/input_stream.h"
#include "reader/cp932_input.h"

namespace zepra::bench {
namespace {

enum class saved { sjis_crlf, utf8, lf, utf8_lf };

std::string without_cr_of_crlf(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
      out.push_back(bytes[i]);
  }
  return out;
}

// The micro log as saved in that form, made once.
const std::string& saved_log(saved form) {
  static std::map<saved, std::string> logs;
  auto it = logs.find(form);
  if (it != logs.end()) return it->second;
  std::string bytes = micro_log();
  if (form == saved::utf8 || form == saved::utf8_lf) {
    display_converter converter;
    std::string utf8;
    converter.convert(bytes, utf8);
    converter.finish(utf8);
    bytes = std::move(utf8);
  }
  if (form == saved::lf || form == saved::utf8_lf) bytes = without_cr_of_crlf(bytes);
  return logs.emplace(form, std::move(bytes)).first->second;
}

// The file read whole through the stream: the conversion and the stream alone.
void BM_read_saved(benchmark::State& state, saved form) {
  const std::string& log = saved_log(form);
  uint64_t delivered = 0;
  for (auto _ : state) {
    input_stream in;
    in.open(open_cp932_input(std::make_unique<view_source>(log), input_kind::log).source);
    delivered = 0;
    for (size_t n; (n = in.fill(in.max_fill())) > 0; in.advance(n)) delivered += n;
    benchmark::DoNotOptimize(delivered);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
  state.counters["delivered_MiB"] = static_cast<double>(delivered) / (1 << 20);
}
BENCHMARK_CAPTURE(BM_read_saved, sjis_crlf, saved::sjis_crlf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_read_saved, utf8, saved::utf8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_read_saved, lf, saved::lf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_read_saved, utf8_lf, saved::utf8_lf)->Unit(benchmark::kMillisecond);

// The whole scan in tally `tally` ('n', 'b', or 'y' with the 16 youbun strings).
void BM_scan_saved(benchmark::State& state, char tally, saved form) {
  const std::string& log = saved_log(form);
  uint64_t counted = 0;
  for (auto _ : state) {
    counted =
        scan_once(tally,
                  open_cp932_input(std::make_unique<view_source>(log), input_kind::log).source)
            .counted;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
  state.counters["messages"] = static_cast<double>(counted);
}
BENCHMARK_CAPTURE(BM_scan_saved, n_sjis_crlf, 'n', saved::sjis_crlf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_scan_saved, n_utf8, 'n', saved::utf8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_scan_saved, n_lf, 'n', saved::lf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_scan_saved, n_utf8_lf, 'n', saved::utf8_lf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_scan_saved, y_sjis_crlf, 'y', saved::sjis_crlf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_scan_saved, y_utf8, 'y', saved::utf8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_scan_saved, y_lf, 'y', saved::lf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_scan_saved, y_utf8_lf, 'y', saved::utf8_lf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zepra::bench
