// Shared setup of the micro benchmarks.
#include "micro_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "cp932_words.h"
#include "log_generator.h"
#include "platform/output_sink.h"
#include "reader/input_reader.h"

namespace zepra::bench {
namespace {

// Prepares the inputs of the micro benchmarks and runs one complete scan over a given source. The
// log and its line starts are built on first use and then shared unchanged, while each store is
// made anew, so a scan's totals do not carry over to the next. Text goes into a store's fixed
// fields with its length and a closing NUL, so a field needs room for one byte more than the text.
void set_text(char* field, uint16_t& length, std::string_view text) {
  std::memcpy(field, text.data(), text.size());
  field[text.size()] = '\0';
  length = static_cast<uint16_t>(text.size());
}

}  // namespace

const std::string& micro_log() {
  static const std::string log = [] {
    log_options options;
    options.size = kMicroLogSize;
    options.seed = 1;
    return generate_log(options);
  }();
  return log;
}

const std::vector<uint64_t>& micro_line_starts() {
  static const std::vector<uint64_t> starts = [] {
    const std::string& log = micro_log();
    std::vector<uint64_t> s;
    if (!log.empty()) s.push_back(0);
    for (size_t at = log.find("\r\n"); at != std::string::npos; at = log.find("\r\n", at + 2)) {
      // A CR LF at the very end starts no further line: "a\r\nb\r\n" gives the starts 0 and 3.
      if (at + 2 < log.size()) s.push_back(at + 2);
    }
    return s;
  }();
  return starts;
}

read_result view_source::read_at(uint64_t offset, unsigned char* dst, size_t size) {
  // Reading at or past the end gives an empty result, and the subtraction below cannot wrap.
  if (offset >= bytes_.size()) return {};
  size_t n = std::min<uint64_t>(size, bytes_.size() - offset);
  std::memcpy(dst, bytes_.data() + offset, n);
  return {n, false};
}

std::unique_ptr<testing::test_store> micro_store(int youbun_count, bool bytes_mode) {
  auto store = std::make_unique<testing::test_store>();
  set_text(store->inyou_prefixes[0], store->inyou_lengths[0], ">");
  set_text(store->inyou_prefixes[1], store->inyou_lengths[1], words::kWideQuote.bytes);
  store->inyou_count = 2;
  std::vector<std::string> strings = youbun_strings(youbun_count);
  for (size_t i = 0; i < strings.size(); ++i) {
    set_text(store->youbun_strings[i], store->youbun_lengths[i], strings[i]);
  }
  store->youbun_string_count = static_cast<uint16_t>(strings.size());
  // A youbun count above 0 takes precedence over bytes_mode.
  store->command = youbun_count > 0 ? run_command::youbun
                   : bytes_mode     ? run_command::bytes
                                    : run_command::posts;
  store->poster_count = 1;
  // Nine bytes take in the closing NUL after the eight of the ID.
  std::memcpy(store->posters[0].id_number, "BENCH001", 9);
  store->start_year = 1997;
  store->end_year = 1997;
  store->start_date = 19970301;
  store->end_date = 19970430;
  return store;
}

void open_log(input_reader& reader, std::string_view log) {
  reader.open(std::make_unique<view_source>(log));
}

namespace {

class discard_sink final : public output_sink {
 public:
  void write(std::string_view bytes) override { written += bytes.size(); }
  uint64_t written = 0;
};

}  // namespace

scan_figures scan_once(char tally, std::unique_ptr<byte_source> source) {
  // Any tally other than 'y' or 'b' gives a store that counts posts.
  auto store = micro_store(tally == 'y' ? 16 : 0, tally == 'b');
  // Takes back the one poster that micro_store entered, so the scan starts with an empty poster
  // list.
  store->poster_count = 0;
  discard_sink console;
  discard_sink err;
  input_reader reader;
  reader.open(std::move(source));
  scan_messages(*store, *store, tallied(*store), *store, reader, console, err);
  benchmark::DoNotOptimize(console.written);
  // Read after the scan, so the position is the one the scan reached, even if it stopped early.
  return {store->totals.sum_count, reader.stream().tell()};
}

}  // namespace zepra::bench
