// read_settings: reads the settings file "zepra.dat" into the settings tables.
//
// Reads `reader`, which holds the settings file at its first byte. Runs one pass
// over every byte position per key, in this order: "skip_sec=", "skip_id=", "rank_limit=",
// "youbun=" and "inyou=" where `commanded`, the row of the run's command in the tally table,
// reads them (tally_mode.h: youbun= with command y, inyou= with commands y and b).
// Keys are found in any letter case and anywhere, also inside other values; ";" skips the rest
// of its line, through the first LF. Fills skip_sections, skip_ids, rank_limit, youbun_strings,
// inyou_prefixes with their lengths and counts. An empty youbun string is dropped. Leaves the
// stream wherever the last pass ended; the caller closes it.
//
// The value after a key is one line read of at most 10 bytes (20 after "youbun="), ending after
// a LF; the scan goes on right after the bytes taken. Numbers: decimal, skip_sec= kept as the
// low 8 bits of its 16-bit value, rank_limit= as a 16-bit value (the last one in the file
// holds); no byte taken gives 0. Texts: the bytes taken less the last two (the line end in
// their place, or the bytes cut there), none when fewer than two were taken; when the bytes
// taken end in a LF without a CR before it (a file saved with LF line ends), less that LF
// only. A CR before the CR LF stays in the value. A skip_id is
// padded with spaces to 8 bytes. Texts may hold any byte, NUL included; each table entry is
// NUL-terminated after its length. A pass with a table ends as soon as its table is full.
//
// With a `record`, also notes where each key stood and how its value was taken
// (settings_record.h); the tables are filled the same with or without one.
//
// Returns read_error when a read error stopped the reader (the tables then hold part of the
// file and must not be used), complete otherwise.
#ifndef ZEPRA_SETTINGS_READ_SETTINGS_H_
#define ZEPRA_SETTINGS_READ_SETTINGS_H_

#include "reader/input_reader.h"
#include "reader/read_outcome.h"
#include "settings/settings_record.h"
#include "store/tally_mode.h"
#include "store/tally_settings.h"

namespace zepra {

read_outcome read_settings(tally_settings& settings, const tally_mode& commanded,
                           input_reader& reader, settings_record* record = nullptr);

}  // namespace zepra

#endif  // ZEPRA_SETTINGS_READ_SETTINGS_H_
