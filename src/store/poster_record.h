// The records of one run's tally: a poster's counts, ranks and marks, and an entry of the
// previous period's ranking.
//
// Counts are 64-bit, so no log a file system holds can make them wrap. IDs and handles are
// fixed-width byte fields (8 and 14 bytes, then a NUL) that may hold any byte, NUL included:
// compare and write them over their full width.
#ifndef ZEPRA_STORE_POSTER_RECORD_H_
#define ZEPRA_STORE_POSTER_RECORD_H_

#include <algorithm>
#include <cstdint>

namespace zepra {

inline constexpr int kIdLength = 8;
inline constexpr int kHandleLength = 14;

// Change marks, indexes into the mark texts.
enum change_mark : uint8_t {
  kFellFar = 0,   // fell 4 or more places
  kFell = 1,      // fell 1 to 3 places
  kSame = 2,      // unchanged
  kRose = 3,      // rose 1 to 3 places
  kRoseFar = 4,   // rose 4 or more places
  kNewEntry = 5,  // not in the previous rank file
};

// The five counts of one poster, or the totals of all posters.
struct post_counts {
  uint64_t write_count = 0;     // new posts (column Wri)
  uint64_t response_count = 0;  // responses: subjects beginning "Re:" (column Res)
  uint64_t sum_count = 0;       // every counted post (column Sum)
  uint64_t youbun_count = 0;    // youbun strings in the body lines; youbun tally only
  uint64_t byte_count = 0;      // bytes of the body lines; bytes tally only
};

// One poster: ID, handle, counts, and the ranks and change marks the later stages give it.
struct poster_record : post_counts {
  char id_number[kIdLength + 1] = {};
  char handle_name[kHandleLength + 1] = {};
  uint16_t sum_rank = 0;
  uint16_t youbun_rank = 0;  // youbun tally only
  uint16_t bytes_rank = 0;   // bytes tally only
  uint8_t sum_mark = 0;
  uint8_t youbun_mark = 0;
  uint8_t bytes_mark = 0;
};

// One entry of the previous period's rank file: an ID and its three ranks.
struct prev_entry {
  char id_number[kIdLength + 1] = {};
  uint16_t sum_rank = 0;
  uint16_t youbun_rank = 0;
  uint16_t bytes_rank = 0;
};

// A table's count as the code uses it: the stored count bounded to what its table holds, so that
// no count a test or a damaged input leaves can take a loop past the table's end.
inline int bounded_count(int count, int capacity) { return std::clamp(count, 0, capacity); }

}  // namespace zepra

#endif  // ZEPRA_STORE_POSTER_RECORD_H_
