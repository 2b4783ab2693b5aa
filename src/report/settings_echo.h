// settings_echo: the record of the settings that closes the report file.
//
// append_settings_echo() reads the settings only and appends, in this order: the ranking limit
// (echoed signed) and an empty line; the skipped sections, then the skipped IDs, each list in
// stored order and followed by an empty line when it is not empty; the youbun list where the
// tallied row reads youbun strings (a youbun tally, tally_mode.h); an empty line; and the inyou
// list where the row reads inyou prefixes (a youbun or a bytes tally). List items are written over
// their stored lengths, as stored, and a list line is wrapped before an item that would take it
// past kEchoWrapColumn bytes. The youbun list's lines begin with the first inyou prefix (none when
// there is no inyou prefix). Counts and lengths beyond the tables' capacities are read as the
// capacities.
#ifndef ZEPRA_REPORT_SETTINGS_ECHO_H_
#define ZEPRA_REPORT_SETTINGS_ECHO_H_

#include <string>

#include "store/tally_mode.h"
#include "store/tally_settings.h"

namespace zepra {

inline constexpr int kEchoWrapColumn = 69;

void append_settings_echo(const tally_settings& settings, const tally_mode& tallied,
                          std::string& out);

}  // namespace zepra

#endif  // ZEPRA_REPORT_SETTINGS_ECHO_H_
