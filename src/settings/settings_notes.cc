// The notes on a settings file: one reading of its lines for the lines no key is read from and
// the line of every key, then one judgement per key place of the settings reader's record.
#include "settings/settings_notes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "store/tally_settings.h"
#include "text/text_format.h"
#include "text/texts.h"

namespace zepra {
namespace {

using sv = std::string_view;

constexpr std::array<sv, 5> kKeys = {"skip_sec=", "skip_id=", "rank_limit=", "youbun=", "inyou="};
constexpr size_t kLongestKey = 11;
// A line shown in a note keeps at most this many bytes, cut between characters.
constexpr size_t kShownLength = 40;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// `text` without trailing blanks and CR, at most kShownLength bytes of whole CP932 characters
// ("..." after a cut).
std::string shown_line(sv text) {
  while (!text.empty() && (is_blank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  size_t end = 0;
  while (end < text.size()) {
    size_t width = is_lead_byte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    if (end + width > kShownLength) return std::string(text.substr(0, end)) + "...";
    end += width;
  }
  return std::string(text.substr(0, std::min(end, text.size())));
}

// One line of the file as far as the check needs it: its bytes before the first ";" (as many as
// a note shows and a little more), whether an "=" stands there, and whether a key does.
struct line_state {
  std::string head;
  bool comment = false;
  bool has_equals = false;
  bool has_key = false;
  std::string recent;  // the last bytes before the ";", lowered, to find the keys

  void take(char c) {
    if (comment) return;
    if (c == ';') {
      comment = true;
      return;
    }
    if (head.size() < kShownLength + 8) head.push_back(c);
    if (c == '=') has_equals = true;
    recent.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    if (recent.size() > kLongestKey) recent.erase(0, 1);
    for (sv key : kKeys) {
      if (sv(recent).ends_with(key)) has_key = true;
    }
  }
};

// Reads the whole file: the lines that hold "=" and no key give their note, and `lines` gets the
// line of each offset of `offsets` (sorted).
void read_lines(input_stream& in, const std::vector<uint64_t>& offsets,
                std::vector<uint64_t>& lines, std::vector<settings_note>& notes) {
  in.rewind();
  uint64_t line = 1;
  size_t next = 0;
  line_state state;
  auto end_line = [&] {
    if (state.has_equals && !state.has_key) {
      settings_note note{line, {}};
      std::string shown = shown_line(state.head);
      append_text(note.text, texts::kNoteNotAKey, {line, sv(shown)});
      notes.push_back(std::move(note));
    }
    state = line_state();
  };
  for (uint64_t position = 0;; ++position) {
    int c = in.get();
    if (c == input_stream::kEof) break;
    for (; next < offsets.size() && offsets[next] <= position; ++next) lines.push_back(line);
    if (c == '\n') {
      end_line();
      ++line;
    } else {
      state.take(static_cast<char>(c));
    }
  }
  end_line();
  for (; next < offsets.size(); ++next) lines.push_back(line);
}

// A number as typed: blanks and tabs, a sign, digits (their value held up to a bound far beyond
// any width the settings store).
struct typed_number {
  bool digits = false;
  bool goes_on = false;  // the digits run on past the bytes taken
  int64_t value = 0;
};

typed_number typed_number_of(const key_place& p) {
  constexpr int64_t kBound = 1000000000000;
  typed_number n;
  size_t i = 0;
  sv t = p.taken;
  while (i < t.size() && is_blank(t[i])) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    n.digits = true;
    n.value = std::min(kBound, n.value * 10 + (t[i] - '0'));
  }
  n.goes_on =
      n.digits && i == t.size() && p.full_take && p.after_take >= '0' && p.after_take <= '9';
  if (negative) n.value = -n.value;
  return n;
}

// The key and the bytes taken after it, without their line end.
std::string key_and_value(const key_place& p) {
  sv value = p.taken;
  if (value.ends_with('\n')) value.remove_suffix(1);
  if (value.ends_with('\r')) value.remove_suffix(1);
  return p.key + std::string(value);
}

void note_number(const key_place& p, uint64_t line, bool last_rank_limit, std::string& out) {
  bool rank_limit = p.kind == settings_key_kind::rank_limit;
  // Only the last rank limit of the file is used: an earlier one is never seen in a table.
  if (rank_limit && !last_rank_limit) return;
  typed_number typed = typed_number_of(p);
  std::string shown = key_and_value(p);
  if (rank_limit && p.number == 0) {
    append_text(out, texts::kNoteNoRanks, {line, sv(shown)});
  } else if (!typed.digits || typed.goes_on || typed.value != p.number) {
    append_text(out, texts::kNoteNumberRead, {line, sv(shown), p.number});
  } else if (rank_limit && p.number < 0) {
    append_text(out, texts::kNoteEveryRank, {line, sv(shown)});
  }
}

size_t slot_of(settings_key_kind kind) {
  return kind == settings_key_kind::youbun    ? kMaxYoubunLength
         : kind == settings_key_kind::skip_id ? kIdLength
                                              : kMaxInyouLength;
}

bool holds_comment(sv value) {
  for (size_t i = 1; i < value.size(); ++i) {
    if (value[i] == ';' && is_blank(value[i - 1])) return true;
  }
  return false;
}

void note_text(const key_place& p, uint64_t line, std::string& out) {
  sv key = p.key;
  sv stored = p.stored;
  bool last_line = !p.full_take && (p.taken.empty() || p.taken.back() != '\n');
  if (last_line) {
    append_text(out, texts::kNoteLastLine, {line, key, stored});
  } else if (p.cut) {
    append_text(out, texts::kNoteCut, {line, key, uint64_t{slot_of(p.kind)}, stored});
  } else if (stored.empty() && p.kind == settings_key_kind::youbun) {
    append_text(out, texts::kNoteEmptyYoubun, {line, key});
  } else if (stored.empty() && p.kind == settings_key_kind::inyou) {
    append_text(out, texts::kNoteEmptyInyou, {line, key});
  } else if (holds_comment(stored)) {
    append_text(out, texts::kNoteCommentInValue, {line, key, stored});
  } else if (!stored.empty() && (is_blank(stored.front()) || is_blank(stored.back()))) {
    append_text(out, texts::kNoteBlankAtEdge, {line, key, stored});
  }
}

uint64_t capacity_of(settings_key_kind kind) {
  switch (kind) {
    case settings_key_kind::skip_sec:
      return kMaxSkipSections;
    case settings_key_kind::skip_id:
      return kMaxSkipIds;
    case settings_key_kind::youbun:
      return kMaxYoubunStrings;
    case settings_key_kind::inyou:
      return kMaxInyouPrefixes;
    case settings_key_kind::rank_limit:
      break;
  }
  return 0;
}

}  // namespace

read_outcome note_settings(const settings_record& record, input_reader& reader,
                           std::vector<settings_note>& notes) {
  // Every key place, the full tables' first unread keys after them, in one list by offset.
  std::vector<const key_place*> places;
  for (const key_place& p : record.places) places.push_back(&p);
  size_t read_places = places.size();
  for (const key_place& p : record.unread) places.push_back(&p);
  std::vector<size_t> order(places.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return places[a]->offset < places[b]->offset; });
  std::vector<uint64_t> offsets;
  for (size_t i : order) offsets.push_back(places[i]->offset);

  std::vector<uint64_t> sorted_lines;
  read_lines(reader.stream(), offsets, sorted_lines, notes);
  std::vector<uint64_t> line_of(places.size());
  for (size_t k = 0; k < order.size(); ++k) line_of[order[k]] = sorted_lines[k];

  const key_place* last_rank_limit = nullptr;
  for (const key_place& p : record.places) {
    if (p.kind == settings_key_kind::rank_limit) last_rank_limit = &p;
  }
  for (size_t i = 0; i < places.size(); ++i) {
    const key_place& p = *places[i];
    settings_note note{line_of[i], {}};
    if (i >= read_places) {
      append_text(note.text, texts::kNoteTableFull,
                  {note.line, sv(p.key), capacity_of(p.kind), sv(p.key)});
    } else if (is_number_key(p.kind)) {
      note_number(p, note.line, &p == last_rank_limit, note.text);
    } else {
      note_text(p, note.line, note.text);
    }
    if (!note.text.empty()) notes.push_back(std::move(note));
  }
  std::stable_sort(notes.begin(), notes.end(),
                   [](const settings_note& a, const settings_note& b) { return a.line < b.line; });
  return reader.failed() ? read_outcome::read_error : read_outcome::complete;
}

}  // namespace zepra
