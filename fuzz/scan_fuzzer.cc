// Fuzz target: the whole scan with body measures, the ranking, the rank history and the reports
// on arbitrary log bytes under arbitrary settings. Input: a command byte, then the settings
// file, "\n--\n", the log, "\n--\n", the previous rank file. The command byte also picks the
// vector level of the scan, whose tables, progress bytes and messages must equal those of the
// step-by-step scan of the test support (the literal transcription), and a conversion (from
// UTF-8, LF to CR LF, or both): the scan of the log through the converting reader must give the
// tables of the scan of its converted form written out.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

#include "history/update_rank_history.h"
#include "platform/byte_source.h"
#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "platform/output_sink.h"
#include "ranking/rank_posters.h"
#include "reader/converted_source.h"
#include "reader/cp932_form.h"
#include "reader/input_reader.h"
#include "report/produce_reports.h"
#include "scan/scan_messages.h"
#include "settings/read_settings.h"
#include "store_invariants.h"
#include "support/literal_scan.h"
#include "vector/vector_level.h"

namespace {

// Scans `source` at the level in force.
void scan_source(std::unique_ptr<zepra::byte_source> source, zepra::testing::test_store& store,
                 size_t window, zepra::output_sink& console, zepra::output_sink& err) {
  zepra::input_reader reader;
  reader.open(std::move(source), window);
  zepra::scan_messages(store, store, zepra::testing::tallied(store), store, reader, console, err);
}

// Scans the log at `level` (the best one where this CPU cannot run it).
void scan_at(zepra::vector_level level, zepra::testing::test_store& store, std::string_view log,
             size_t window, zepra::output_sink& console, zepra::output_sink& err) {
  if (!zepra::force_vector_level(level)) zepra::force_vector_level(zepra::best_vector_level());
  scan_source(std::make_unique<zepra::memory_source>(log), store, window, console, err);
}

template <typename field>
bool same(const field& a, const field& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool same_counts(const zepra::post_counts& a, const zepra::post_counts& b) {
  return a.write_count == b.write_count && a.response_count == b.response_count &&
         a.sum_count == b.sum_count && a.youbun_count == b.youbun_count &&
         a.byte_count == b.byte_count;
}

// Every record (those past poster_count too) and the totals, member by member.
bool same_tallies(const zepra::testing::test_store& a, const zepra::testing::test_store& b) {
  if (a.poster_count != b.poster_count || a.overflow_messages != b.overflow_messages ||
      !same_counts(a.totals, b.totals)) {
    return false;
  }
  for (int i = 0; i < zepra::kMaxPosters; ++i) {
    const zepra::poster_record& p = a.posters[i];
    const zepra::poster_record& q = b.posters[i];
    if (!same(p.id_number, q.id_number) || !same(p.handle_name, q.handle_name) ||
        !same_counts(p, q)) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string_view pieces[3];
  size_t count = zepra::fuzzing::split_input(input, pieces, 3);

  auto store = std::make_unique<zepra::testing::test_store>();
  store->command = data[0] % 3 == 1   ? zepra::run_command::youbun
                   : data[0] % 3 == 2 ? zepra::run_command::bytes
                                      : zepra::run_command::posts;
  store->start_date = 19000000u + (data[0] & 0x80 ? 0u : 970000u);
  store->end_date = 20991231u;
  zepra::input_reader reader;
  reader.open(std::make_unique<zepra::memory_source>(pieces[0]), 512);
  zepra::read_settings(*store, zepra::testing::commanded(*store), reader);
  reader.close();
  zepra::fuzzing::require_invariants(*store, zepra::fuzzing::store_stage::settings);

  size_t window = (data[0] & 0x40) ? 512 : zepra::input_stream::kDefaultWindowSize;
  std::string_view log = count > 1 ? pieces[1] : std::string_view();
  auto literal = std::make_unique<zepra::testing::test_store>(*store);
  auto scalar_settings = std::make_unique<zepra::testing::test_store>(*store);
  zepra::string_sink console, err, out, literal_console, literal_err;
  scan_at(zepra::kAllVectorLevels[(data[0] >> 4) % std::size(zepra::kAllVectorLevels)], *store, log,
          window, console, err);
  zepra::force_vector_level(zepra::best_vector_level());
  {
    zepra::input_reader reader;
    reader.open(std::make_unique<zepra::memory_source>(log), window);
    zepra::testing::literal_scan_messages(*literal, reader, literal_console, literal_err);
  }
  if (!same_tallies(*store, *literal) || console.bytes != literal_console.bytes ||
      err.bytes != literal_err.bytes) {
    __builtin_trap();
  }
  zepra::fuzzing::require_invariants(*store, zepra::fuzzing::store_stage::scan);

  int conversion = (data[0] >> 2) & 3;
  if (conversion != 0) {
    zepra::form_conversion form{(conversion & 1) != 0, (conversion & 2) != 0};
    size_t block = (data[0] & 0x40) ? zepra::converted_source::kMinBlockSize + data[0] % 7
                                    : zepra::converted_source::kDefaultBlockSize;
    auto converted = std::make_unique<zepra::testing::test_store>(*scalar_settings);
    auto written = std::make_unique<zepra::testing::test_store>(*scalar_settings);
    zepra::string_sink converted_console, converted_err, written_console, written_err;
    scan_source(std::make_unique<zepra::converted_source>(
                    std::make_unique<zepra::memory_source>(log), form, block),
                *converted, window, converted_console, converted_err);
    scan_source(std::make_unique<zepra::memory_source>(zepra::cp932_form_of(form, log)), *written,
                window, written_console, written_err);
    if (!same_tallies(*converted, *written) || converted_console.bytes != written_console.bytes ||
        converted_err.bytes != written_err.bytes) {
      __builtin_trap();
    }
  }

  zepra::memory_file_system files;
  store->prev_rank_path = "prev.rkn";
  store->next_rank_path = "next.rkn";
  if (count > 2) files.files["prev.rkn"] = std::string(pieces[2]);
  zepra::rank_posters(*store, zepra::testing::tallied(*store));
  zepra::history_outcome outcome = zepra::update_rank_history(*store, *store, files, err);
  zepra::fuzzing::require_invariants(*store, zepra::fuzzing::store_stage::ranking);
  // A period with no tallied message keeps the rank file; any other writes it whole.
  if (store->totals.sum_count == 0) {
    if (outcome != zepra::history_outcome::kept || files.files.count("next.rkn") != 0) {
      __builtin_trap();
    }
  } else if (outcome != zepra::history_outcome::written ||
             files.files["next.rkn"].size() != 3u + 17u * store->poster_count) {
    __builtin_trap();
  }
  zepra::produce_reports(*store, *store, zepra::testing::tallied(*store), *store, out, files, err);
  return 0;
}
