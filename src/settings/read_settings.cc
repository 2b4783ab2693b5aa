// The settings file reader: one scan of the whole file per key.
#include "settings/read_settings.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "reader/input_reader.h"
#include "store/tally_mode.h"
#include "text/decimal.h"

namespace zepra {
namespace {

constexpr size_t kValueTake = 10;   // bytes one line read takes after most keys
constexpr size_t kYoubunTake = 20;  // ... and after "youbun="
constexpr size_t kDropped = 2;      // a text value loses its last two bytes (its CR LF)
static_assert(kValueTake <= kYoubunTake, "taken_value holds the longest take");

// The bytes that one line read took right after a key.
struct taken_value {
  char bytes[kYoubunTake + 1];
  size_t length;
};

// A text value: the bytes taken less the last two (the CR LF of a DOS line). A line saved with
// a bare LF, as POSIX editors write it, loses that LF only, so no value byte is lost. With
// fewer than two bytes taken (a key at the very end of the file) the value is empty.
std::string_view text_of(const taken_value& v) {
  size_t n = v.length;
  bool bare_lf = n >= 1 && v.bytes[n - 1] == '\n' && (n < 2 || v.bytes[n - 2] != '\r');
  if (bare_lf) return {v.bytes, n - 1};
  return {v.bytes, n < kDropped ? 0 : n - kDropped};
}

// The number a value starts with, in 16 bits.
uint16_t number_of(const taken_value& v) {
  return static_cast<uint16_t>(decimal_value(std::string_view(v.bytes, v.length)));
}

// Copies a text into a fixed slot by its length, at most `limit` bytes; returns how many. The
// line read never takes more than a slot holds, so the limit only guards the slot.
size_t copy_text(char* slot, std::string_view text, size_t limit) {
  size_t n = std::min(text.size(), limit);
  std::memcpy(slot, text.data(), n);
  return n;
}

// Each store_* keeps one value and returns true when its table is then full.
bool store_skip_section(tally_settings& s, const taken_value& v) {
  s.skip_sections[s.skip_section_count++] = static_cast<uint8_t>(number_of(v));
  return s.skip_section_count == kMaxSkipSections;
}

// A skip ID has the form of the IDs of the log: 8 bytes, padded with spaces, and a NUL.
bool store_skip_id(tally_settings& s, const taken_value& v) {
  char* slot = s.skip_ids[s.skip_id_count++];
  size_t n = copy_text(slot, text_of(v), kIdLength);
  std::memset(slot + n, ' ', kIdLength - n);
  slot[kIdLength] = '\0';
  return s.skip_id_count == kMaxSkipIds;
}

bool store_rank_limit(tally_settings& s, const taken_value& v) {
  s.rank_limit = static_cast<int16_t>(number_of(v));
  return false;
}

// An empty youbun string would occur everywhere without moving the youbun walk on, so it is
// not kept.
bool store_youbun(tally_settings& s, const taken_value& v) {
  if (text_of(v).empty()) return false;
  int k = s.youbun_string_count++;
  size_t n = copy_text(s.youbun_strings[k], text_of(v), kMaxYoubunLength);
  s.youbun_strings[k][n] = '\0';
  s.youbun_lengths[k] = static_cast<uint16_t>(n);
  return s.youbun_string_count == kMaxYoubunStrings;
}

// An empty inyou prefix is kept: every line begins with it.
bool store_inyou(tally_settings& s, const taken_value& v) {
  int k = s.inyou_count++;
  size_t n = copy_text(s.inyou_prefixes[k], text_of(v), kMaxInyouLength);
  s.inyou_prefixes[k][n] = '\0';
  s.inyou_lengths[k] = static_cast<uint16_t>(n);
  return s.inyou_count == kMaxInyouPrefixes;
}

// Passes a comment: the rest of its line, through the first LF. That is the LF of its CR LF,
// or in a file saved with LF line ends its bare LF, which would otherwise leave the comment
// running to the end of the file and every key after it unread.
void skip_comment(input_stream& in) {
  for (int c = in.get(); c != input_stream::kEof && c != '\n'; c = in.get()) {
  }
}

struct settings_key {
  settings_key_kind kind;
  std::string_view text;  // lower case, as match_text_nocase wants it
  size_t take;
  size_t slot;  // the most bytes a text value keeps; 0 for a number
  bool (*store)(tally_settings&, const taken_value&);
};

constexpr settings_key kSkipSection{settings_key_kind::skip_sec, "skip_sec=", kValueTake, 0,
                                    store_skip_section};
constexpr settings_key kSkipId{settings_key_kind::skip_id, "skip_id=", kValueTake, kIdLength,
                               store_skip_id};
constexpr settings_key kRankLimit{settings_key_kind::rank_limit, "rank_limit=", kValueTake, 0,
                                  store_rank_limit};
constexpr settings_key kYoubun{settings_key_kind::youbun, "youbun=", kYoubunTake, kMaxYoubunLength,
                               store_youbun};
constexpr settings_key kInyou{settings_key_kind::inyou, "inyou=", kValueTake, kMaxInyouLength,
                              store_inyou};

// The key that begins at `offset`, as the record names it: its kind, place and bytes as typed.
// The position is left where it was.
key_place key_at(const settings_key& key, input_stream& in, uint64_t offset) {
  key_place p;
  p.kind = key.kind;
  p.offset = offset;
  uint64_t position = in.tell();
  p.key.resize(key.text.size());
  in.seek(offset);
  p.key.resize(in.read(p.key.data(), p.key.size()));
  in.seek(position);
  return p;
}

// What the record keeps of a key whose value `v` was just taken, the stream standing after it.
key_place place_of(const settings_key& key, const taken_value& v, input_stream& in) {
  key_place p = key_at(key, in, in.tell() - v.length - key.text.size());
  p.taken.assign(v.bytes, v.length);
  p.full_take = v.length == key.take;
  if (p.full_take) {
    p.after_take = in.get();
    if (p.after_take != input_stream::kEof) in.seek(in.tell() - 1);
  }
  if (key.slot == 0) {
    uint16_t n = number_of(v);
    p.number =
        key.kind == settings_key_kind::skip_sec ? static_cast<uint8_t>(n) : static_cast<int16_t>(n);
    return p;
  }
  std::string_view text = text_of(v);
  p.stored = text.substr(0, std::min(text.size(), key.slot));
  bool read_cut = p.full_take && v.bytes[v.length - 1] != '\n';
  p.cut = text.size() > key.slot || read_cut;
  return p;
}

// Moves to just after the next `key`, testing for it at every byte position from the position
// on; a ";" that the scan reaches skips the rest of its line. False at the end of the file.
bool find_key(input_reader& reader, const settings_key& key) {
  input_stream& in = reader.stream();
  for (;;) {
    scan_result r = reader.match_text_nocase(key.text);
    if (r == end_of_file) return false;
    if (r == matched) return true;
    // no_match moved one byte on: look at the byte tested.
    in.seek(in.tell() - 1);
    if (in.get() == ';') skip_comment(in);
  }
}

// One pass over the whole file for `key`. Ends at the end of the file or when the key's table
// is full; a record then gets the next key of the kind, which the pass does not read.
void run_pass(tally_settings& settings, input_reader& reader, const settings_key& key,
              settings_record* record) {
  input_stream& in = reader.stream();
  in.rewind();
  while (find_key(reader, key)) {
    taken_value v;
    v.length = in.read_line(v.bytes, key.take + 1);
    if (record != nullptr) record->places.push_back(place_of(key, v, in));
    if (key.store(settings, v)) {
      if (record != nullptr && find_key(reader, key)) {
        record->unread.push_back(key_at(key, in, in.tell() - key.text.size()));
      }
      return;
    }
  }
}

}  // namespace

read_outcome read_settings(tally_settings& settings, const tally_mode& commanded,
                           input_reader& reader, settings_record* record) {
  // After a read error every pass meets the end at once, so they all end.
  run_pass(settings, reader, kSkipSection, record);
  run_pass(settings, reader, kSkipId, record);
  run_pass(settings, reader, kRankLimit, record);
  if (commanded.reads_youbun_strings) run_pass(settings, reader, kYoubun, record);
  if (commanded.reads_inyou_prefixes) run_pass(settings, reader, kInyou, record);
  return reader.failed() ? read_outcome::read_error : read_outcome::complete;
}

}  // namespace zepra
