// The rank file: every poster's three ranks, carried from one period to the next.
//
// Format, raw bytes without separators or line ends: the entry count M in 3 characters
// ("%3d"), then M entries of 17 bytes: the 8-byte ID exactly as stored (NUL bytes included)
// and the sum, youbun and bytes ranks in 3 characters each ("%3d"; 0 for a ranking the run did
// not make).
//
// read_rank_file reads `reader` from its position into prev_count and prev_ranking. Each 3-byte
// field is a decimal number: the count kept signed 16-bit (0 or less reads no entry), the ranks
// unsigned 16-bit ("-1" is 65535). At most kMaxPrevEntries entries are stored. The end of the file
// is no error: a file shorter than the count field gives no entry, and an entry cut short is
// dropped with the entries before it kept. The stream is left after the last byte read. A read
// error is not the end: read_error is returned (the tables then hold part of the file), complete
// otherwise.
//
// rank_file_bytes gives the file for posters[0..poster_count) in their order.
#ifndef ZEPRA_HISTORY_RANK_FILE_H_
#define ZEPRA_HISTORY_RANK_FILE_H_

#include <string>

#include "reader/input_reader.h"
#include "reader/read_outcome.h"
#include "store/run_tally.h"

namespace zepra {

read_outcome read_rank_file(run_tally& tally, input_reader& reader);
std::string rank_file_bytes(const run_tally& tally);

}  // namespace zepra

#endif  // ZEPRA_HISTORY_RANK_FILE_H_
