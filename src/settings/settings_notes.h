// settings_notes: the places of a settings file that are probably not read as meant.
//
// note_settings() reads the settings file again from its first byte and gives one note per
// place, each the CP932 line (CR LF) of its fixed text (texts.h, kNote...) with the number of
// its line (lines end at a LF; the first is line 1) and the text involved:
//   - a line that holds "=" before its first ";" and none of the five keys (in any case),
//     which no pass reads;
//   - a key of `record` (settings_record.h) whose text value was cut to its length, lost its
//     last two bytes on a last line without a line end, is empty (youbun=, inyou=), holds a
//     space or tab followed by ";" (a comment typed after it), or begins or ends with a space
//     or tab;
//   - a number not read as typed (no digit, digits beyond the bytes taken, skip_sec= outside
//     0 to 255, rank_limit= outside 16 signed bits), and a rank limit that the run uses of 0
//     (the tables list nobody) or below 0 (they list everyone);
//   - the first key of a kind after its full table.
// Notes come in the order of their lines; the notes of one line in the order the passes met
// them. Returns read_error when a read error stopped the reading (the notes are then
// incomplete), complete otherwise.
#ifndef ZEPRA_SETTINGS_SETTINGS_NOTES_H_
#define ZEPRA_SETTINGS_SETTINGS_NOTES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "reader/input_reader.h"
#include "reader/read_outcome.h"
#include "settings/settings_record.h"

namespace zepra {

struct settings_note {
  uint64_t line;
  std::string text;  // the formatted line
};

read_outcome note_settings(const settings_record& record, input_reader& reader,
                           std::vector<settings_note>& notes);

}  // namespace zepra

#endif  // ZEPRA_SETTINGS_SETTINGS_NOTES_H_
