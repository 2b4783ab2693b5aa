// byte_set: a set of byte values, and where bytes of the set stand in bytes held in memory,
// found with the kernels of the active vector level.
//
// The vector kernels test membership exactly with two 16-entry tables indexed by a byte's low
// nibble (one for the high nibbles 0 to 7, one for 8 to 15; bit h % 8 of an entry for high
// nibble h) and a table of that bit by high nibble. Every level gives the same answers, and no
// function reads a byte outside the range it is given.
#ifndef ZEPRA_VECTOR_BYTE_SET_H_
#define ZEPRA_VECTOR_BYTE_SET_H_

#include <cstddef>
#include <cstdint>

namespace zepra {

class byte_set {
 public:
  void add(unsigned char byte) {
    members_[byte] = true;
    unsigned bit = 1u << ((byte >> 4) & 7);
    (byte < 0x80 ? low_high0_ : low_high8_)[byte & 15] |= static_cast<uint8_t>(bit);
  }
  void add_all() {
    for (unsigned b = 0; b < 256; ++b) add(static_cast<unsigned char>(b));
  }
  bool contains(unsigned char byte) const { return members_[byte]; }

  // The kernels' tables.
  const uint8_t* low_high0() const { return low_high0_; }
  const uint8_t* low_high8() const { return low_high8_; }

 private:
  alignas(16) uint8_t low_high0_[16] = {};  // by low nibble: bit h for (h << 4 | low), h < 8
  alignas(16) uint8_t low_high8_[16] = {};  // bit h - 8 for (h << 4 | low), h >= 8
  bool members_[256] = {};
};

// The bitmap of the positions [p, p + n) whose byte is in `set`: writes the (n + 63) / 64 words
// bits[0...]; no bit at or beyond n is set.
void byte_set_bits(const byte_set& set, const unsigned char* p, size_t n, uint64_t* bits);

}  // namespace zepra

#endif  // ZEPRA_VECTOR_BYTE_SET_H_
