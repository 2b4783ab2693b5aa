// Fuzz target: the previous rank file reader and the change marks on arbitrary file bytes.
#include <cstdint>
#include <cstring>
#include <memory>

#include "history/update_rank_history.h"
#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "platform/output_sink.h"
#include "ranking/rank_posters.h"
#include "store_invariants.h"
#include "support/store_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto store = std::make_unique<zepra::testing::test_store>();
  // A few posters whose IDs are likely to appear in the file: the first 8-byte fields of it.
  int posters = size > 0 ? data[0] % 6 : 0;
  for (int i = 1; i <= posters; ++i) {
    char id[9] = "ID00000 ";
    id[6] = static_cast<char>('0' + i);
    size_t at = 3 + 17 * static_cast<size_t>(i - 1);
    if (at + 8 <= size && (data[0] & 0x80)) std::memcpy(id, data + at, 8);
    // Posters have pairwise different IDs: where the file repeats one, take a fresh one.
    for (char fresh = 'a'; fresh <= 'z'; ++fresh) {
      bool unique = true;
      for (int j = 0; j < i - 1; ++j) {
        unique = unique && std::memcmp(store->posters[j].id_number, id, 8) != 0;
      }
      if (unique) break;
      std::memcpy(id,
                  "\xFF"
                  "fresh  ",
                  8);
      id[6] = fresh;
    }
    zepra::testing::add_poster(*store, {.id = std::string_view(id, 8),
                                        .writes = static_cast<uint32_t>(7 - i),
                                        .sum_rank = 0,
                                        .sum_mark = 0,
                                        .youbun_mark = 0,
                                        .bytes_mark = 0});
  }
  store->prev_rank_path = "prev.rkn";
  store->next_rank_path = (size > 1 && data[1] == 'S') ? "prev.rkn" : "next.rkn";
  zepra::memory_file_system files;
  files.files["prev.rkn"] = std::string(reinterpret_cast<const char*>(data), size);
  zepra::string_sink err;
  const auto before = files.files;
  zepra::rank_posters(*store, zepra::testing::tallied(*store));
  zepra::history_outcome outcome = zepra::update_rank_history(*store, *store, files, err);
  zepra::fuzzing::require_invariants(*store, zepra::fuzzing::store_stage::ranking);
  // With no poster nothing was tallied: the rank file is kept as it was; else it is written.
  if (posters == 0) {
    if (outcome != zepra::history_outcome::kept || files.files != before) __builtin_trap();
  } else if (outcome != zepra::history_outcome::written ||
             files.files[store->next_rank_path].size() != 3u + 17u * store->poster_count) {
    __builtin_trap();
  }
  return 0;
}
