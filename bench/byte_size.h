// Sizes given on the command line of the benchmark programs: a number of bytes, optionally with
// a binary suffix K, M or G (16M is 16 MiB).
#ifndef ZEPRA_BENCH_BYTE_SIZE_H_
#define ZEPRA_BENCH_BYTE_SIZE_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace zepra::bench {

// The size that `text` names, or nothing when it is not digits with at most one suffix letter
// (K, M, G, in either case) or does not fit 64 bits.
std::optional<uint64_t> parse_byte_size(std::string_view text);

}  // namespace zepra::bench

#endif  // ZEPRA_BENCH_BYTE_SIZE_H_
