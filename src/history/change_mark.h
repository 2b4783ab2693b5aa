// Change marks: how each poster's three ranks moved since the previous rank file.
//
// mark_for_change compares a previous and a current rank as unsigned 16-bit numbers; a larger
// number is a lower place. set_change_marks reads the previous ranking (prev_ranking[0..
// prev_count)) and writes sum_mark, youbun_mark and bytes_mark of every poster record: the
// first entry whose ID equals the poster's ID over all 8 bytes decides; with none, every mark of
// the poster is kNewEntry.
#ifndef ZEPRA_HISTORY_CHANGE_MARK_H_
#define ZEPRA_HISTORY_CHANGE_MARK_H_

#include <cstdint>

#include "store/run_tally.h"

namespace zepra {

// kFellFar (fell 4 or more places), kFell (1 to 3), kSame, kRose (1 to 3) or kRoseFar (4 or
// more).
change_mark mark_for_change(uint16_t prev, uint16_t cur);

void set_change_marks(run_tally& tally);

}  // namespace zepra

#endif  // ZEPRA_HISTORY_CHANGE_MARK_H_
