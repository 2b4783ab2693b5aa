// Fuzz target: the settings reader on arbitrary bytes, under each command; read again with a
// record, it fills the same tables, and the notes on the record come in line order.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/byte_source.h"
#include "reader/input_reader.h"
#include "settings/read_settings.h"
#include "settings/settings_notes.h"
#include "store_invariants.h"

namespace {

// Compares the arrays over their full size, not just up to the counts, so bytes left behind past
// the last used entry also count as a difference.
bool same_settings(const zepra::testing::test_store& a, const zepra::testing::test_store& b) {
  return a.skip_section_count == b.skip_section_count && a.skip_id_count == b.skip_id_count &&
         a.rank_limit == b.rank_limit && a.youbun_string_count == b.youbun_string_count &&
         a.inyou_count == b.inyou_count &&
         std::memcmp(a.skip_sections, b.skip_sections, sizeof a.skip_sections) == 0 &&
         std::memcmp(a.skip_ids, b.skip_ids, sizeof a.skip_ids) == 0 &&
         std::memcmp(a.youbun_strings, b.youbun_strings, sizeof a.youbun_strings) == 0 &&
         std::memcmp(a.youbun_lengths, b.youbun_lengths, sizeof a.youbun_lengths) == 0 &&
         std::memcmp(a.inyou_prefixes, b.inyou_prefixes, sizeof a.inyou_prefixes) == 0 &&
         std::memcmp(a.inyou_lengths, b.inyou_lengths, sizeof a.inyou_lengths) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Each command gets its own stores and reader, so nothing read under one command can carry over
  // into the next.
  for (int command = 0; command < 3; ++command) {
    auto store = std::make_unique<zepra::testing::test_store>();
    // 0 gives posts, 1 youbun and 2 bytes; it is set before the read because read_settings is
    // handed the command along with the store.
    store->command = command == 1   ? zepra::run_command::youbun
                     : command == 2 ? zepra::run_command::bytes
                                    : zepra::run_command::posts;
    zepra::input_reader reader;
    reader.open(std::make_unique<zepra::memory_source>(bytes), 512);
    zepra::read_settings(*store, zepra::testing::commanded(*store), reader);
    zepra::fuzzing::require_invariants(*store, zepra::fuzzing::store_stage::settings);

    auto recorded = std::make_unique<zepra::testing::test_store>();
    recorded->command = store->command;
    zepra::settings_record record;
    // The first pass has consumed the source, so the same bytes are opened afresh; the reader then
    // stays open because note_settings takes it together with the record.
    reader.open(std::make_unique<zepra::memory_source>(bytes), 512);
    zepra::read_settings(*recorded, zepra::testing::commanded(*recorded), reader, &record);
    // Passing a record must not change what is stored, whatever the bytes hold.
    if (!same_settings(*store, *recorded)) std::abort();
    std::vector<zepra::settings_note> notes;
    zepra::note_settings(record, reader, notes);
    for (size_t i = 0; i < notes.size(); ++i) {
      if (notes[i].line == 0 || notes[i].text.empty()) std::abort();
      if (i > 0 && notes[i].line < notes[i - 1].line) std::abort();
    }
  }
  return 0;
}
