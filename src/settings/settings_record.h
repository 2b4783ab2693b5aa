// settings_record: where each key of a settings file stood and how its value was taken, as the
// settings reader met them, so that a check of the file says what a run reads.
//
// read_settings() fills a record when it is given one: a key_place for every key it took a
// value after, in the order its passes met them (skip_sec=, skip_id=, rank_limit=, youbun=,
// inyou=, each in file order), and for a kind whose table filled up, the first key of that kind
// after the full table, which no pass read. Offsets count the bytes of the file as the reader
// reads it (a UTF-8 file in its CP932 form); its LF bytes, which end the lines, are those of the
// file as saved.
#ifndef ZEPRA_SETTINGS_SETTINGS_RECORD_H_
#define ZEPRA_SETTINGS_SETTINGS_RECORD_H_

#include <cstdint>
#include <string>
#include <vector>

namespace zepra {

enum class settings_key_kind : uint8_t { skip_sec, skip_id, rank_limit, youbun, inyou };

inline bool is_number_key(settings_key_kind kind) {
  return kind == settings_key_kind::skip_sec || kind == settings_key_kind::rank_limit;
}

struct key_place {
  settings_key_kind kind;
  uint64_t offset = 0;     // of the key's first byte
  std::string key;         // the key as typed ("Skip_ID=")
  std::string taken;       // the bytes the line read took after the key
  bool full_take = false;  // the read took its most bytes (10, or 20 after youbun=)
  int after_take = -1;     // the byte after a full take, -1 at the end of the file
  // Text keys: the value as stored (a skip ID without its padding; an empty youbun string is
  // not stored at all), and whether it is shorter than the text the read gave, cut to its slot
  // or cut by the read's length.
  std::string stored;
  bool cut = false;
  // Number keys: the value as the run uses it (the section byte, the signed rank limit).
  int32_t number = 0;
};

struct settings_record {
  std::vector<key_place> places;
  // The first key met after its kind's table was full (`taken` and the value fields empty).
  std::vector<key_place> unread;
};

}  // namespace zepra

#endif  // ZEPRA_SETTINGS_SETTINGS_RECORD_H_
