// The head's fields: the date from its columns by the yymmdd rule, and the response mark.
#include "scan/head_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zepra {
namespace {

// A date line holding `field` (six bytes: yy, mm, dd) at its columns.
std::string date_line(std::string_view field) {
  std::string line = "Date: ..-..-.. 12:34:56";
  for (size_t i = 0; i < 6; ++i) line[6 + i / 2 * 3 + i % 2] = field[i];
  return line;
}

uint32_t read_date(std::string_view field) {
  std::string line = date_line(field);
  return message_date(reinterpret_cast<const unsigned char*>(line.data()));
}

// The fields stand at columns 6, 9 and 12; the six bytes are read as one yymmdd number.
TEST(MessageDate, ReadsTheFieldsAtTheirColumnsByTheYymmddRule) {
  struct date_case {
    std::string_view field;
    uint32_t date;
  };
  const date_case cases[] = {
      {"970402", 19970402},
      {"791231", 20791231},
      {"800101", 19800101},
      {"000000", 20000000},
      {"999999", 19999999},
      {" 70402", 20070402},
      {"\t70402", 20070402},
      {"+70402", 20070402},
      {"9 0402", 20000009},
      {"97040x", 20097040},
      {"x70402", 20000000},
      {"-70402", 18929598},
      {"97/402", 20000097},
      {"  0402", 20000402},
      {"9704:2", 20009704},
      {"\x82\xa0"
       "0402",
       20000000},
  };
  for (const date_case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.field)));
    EXPECT_EQ(c.date, read_date(c.field));
  }
}

TEST(IsResponse, OnlyTheThreeBytesOfTheMark) {
  struct response_case {
    std::string_view field;
    bool response;
  };
  const response_case cases[] = {
      {"Re:", true},  {"Re;", false}, {"RE:", false},  {"re:", false},
      {"Rf:", false}, {"Se:", false}, {"R\0:", false}, {"Re\0", false},
  };
  for (const response_case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.field)));
    EXPECT_EQ(c.response, is_response(reinterpret_cast<const unsigned char*>(c.field.data())));
  }
}

}  // namespace
}  // namespace zepra
