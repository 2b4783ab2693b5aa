// The line start tests of the body line rules against their pre-test: for sets of quotation
// prefixes that give tests and sets that need more than the tests hold, every line start the
// pre-test picks out is a test's, and no other.
#include "scan/body_line_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/store_builder.h"

namespace zepra {
namespace {

bool picked(const start_tests& tests, const unsigned char* line) {
  bool any = false;
  for (size_t t = 0; t < tests.byte_count; ++t) {
    any |= line[tests.bytes[t].column] == tests.bytes[t].byte;
  }
  for (size_t t = 0; t < tests.pair_count; ++t) {
    const start_pair& s = tests.pairs[t];
    any |= line[s.column] == s.first && line[s.column + 1] == s.second;
  }
  return any;
}

struct prefix_case {
  std::vector<std::string> prefixes;
  bool fits;  // the tests hold the pre-test
};

TEST(BodyLineRules, LineStartTestsPickWhatThePreTestPicks) {
  const prefix_case cases[] = {
      {{}, true},
      {{">", "\x81\x84"}, true},
      {{">>", "\x81\x84", "|"}, true},
      {{"a", "b"}, true},                 // with the end-of-body first bytes, four byte tests
      {{"a", "b", "c"}, false},           // five
      {{"ab", "cd", "ef"}, true},         // with the pair at its column, four pair tests
      {{"ab", "cd", "ef", "gh"}, false},  // five
      {{"abc", "abd", "ab"}, true},       // one first pair for all three
      {{"M", "Mx", "*"}, true},           // the same first bytes as the end-of-body lines
      {{""}, false},                      // every line start
      {{"x\n", "\n"}, true},              // a LF last is a prefix's byte
      {{"\nx"}, true},                    // a LF before the last byte: no prefix
  };
  std::mt19937 rng(28);
  const unsigned char alphabet[] = {'>', 0x81, 0x84, '|', 'a', 'b', 'c', 'd',  'e', 'f',
                                    'g', 'h',  'M',  'x', '*', ':', ' ', '\n', 0};
  for (const prefix_case& c : cases) {
    auto store = std::make_unique<testing::test_store>();
    testing::set_inyou(*store, c.prefixes);
    body_line_rules rules(*store);
    const start_tests* tests = rules.line_start_tests();
    ASSERT_EQ(c.fits, tests != nullptr) << ::testing::PrintToString(c.prefixes);
    if (tests == nullptr) continue;
    for (int round = 0; round < 20000; ++round) {
      unsigned char line[kLineStartReach];
      for (unsigned char& b : line) b = alphabet[rng() % std::size(alphabet)];
      ASSERT_EQ(rules.needs_tests(line), picked(*tests, line))
          << ::testing::PrintToString(c.prefixes) << " "
          << ::testing::PrintToString(std::string(line, line + 8));
    }
  }
}

}  // namespace
}  // namespace zepra
