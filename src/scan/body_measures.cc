// The body measures.
#include "scan/body_measures.h"

namespace zepra {

youbun_index::youbun_index(const tally_store&) {}

scan_result measure_youbun(tally_store&, int, const youbun_index&) { return end_of_file; }
scan_result measure_bytes(tally_store&, int) { return end_of_file; }

}  // namespace zepra
