// How a rank or report file is written: the one decision, above the steps each side supplies.
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/program_path.h"

namespace zepra {
namespace {

// As many links as Linux follows in one path.
constexpr int kMaxLinks = 40;
constexpr int kNameAttempts = 8;
constexpr int64_t kStaleSeconds = 60 * 60;
constexpr std::string_view kTemporaryPrefix = ".zepra-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// ".zepra-" + 16 hexadecimal digits + ".tmp".
std::string temporary_name(uint64_t bits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name(kTemporaryPrefix);
  for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(bits >> shift) & 0xF];
  name += kTemporarySuffix;
  return name;
}

// A name this or an earlier version of zepra gives its temporary files: the prefix, then
// hexadecimal digits or '-' (earlier versions wrote "<pid>-<n>"), then the suffix.
bool is_temporary_name(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return false;
  std::string_view middle = name.substr(
      kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
  if (middle.empty()) return false;
  for (char c : middle) {
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    if (!hex && c != '-') return false;
  }
  return true;
}

// Where a link's text leads: an absolute text as it is, a relative one from the link's folder.
std::string link_destination(const std::string& link, const std::string& text) {
  if (is_absolute_path(text)) return text;
  return folder_of(link) + text;
}

}  // namespace

// The rule Linux applies to the links it follows (protected_symlinks): a link in a folder that
// others may write and that has the sticky bit is followed only when it is this user's or the
// folder owner's.
bool file_system::may_follow(const std::string& link, const entry_facts& facts) {
  folder_facts folder = folder_holding(link);
  return !folder.shared || facts.owner == user() || facts.owner == folder.owner;
}

// Whether every link among the folder parts of `path` may be followed. The system follows them
// itself; the rule is applied here too, since the system applies it only where it is set.
bool file_system::folders_may_be_followed(const std::string& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    if (!is_directory_separator(path[i]) || is_directory_separator(path[i - 1])) continue;
    std::string folder = path.substr(0, i);
    entry_facts facts = inspect(folder);
    if (facts.kind == entry_kind::link && !may_follow(folder, facts)) return false;
  }
  return true;
}

bool file_system::write_file(const std::string& path, std::string_view bytes) {
  // Links are followed by hand, so that the file itself is replaced and the link kept; the
  // rule of may_follow() is applied to every link on the way, or a link planted in a shared
  // folder would lead a privileged run to replace any file.
  std::string target = path;
  if (!folders_may_be_followed(target)) return false;
  entry_facts facts = inspect(target);
  for (int hops = 0; facts.kind == entry_kind::link; ++hops) {
    if (hops == kMaxLinks || !may_follow(target, facts)) return false;
    target = link_destination(target, facts.link_target);
    if (!folders_may_be_followed(target)) return false;
    facts = inspect(target);
  }

  switch (facts.kind) {
    case entry_kind::device:
      return write_device(target, bytes);
    case entry_kind::regular:
      if (!may_write(target)) return false;
      break;
    case entry_kind::missing:
      break;
    case entry_kind::link:
    case entry_kind::directory:
    case entry_kind::fifo:
    case entry_kind::socket:
    case entry_kind::unreachable:
      return false;
  }

  // A run killed between making its temporary file and the rename left that file behind.
  std::string folder = folder_of(target);
  for (const std::string& name : list_folder(folder)) {
    if (!is_temporary_name(name)) continue;
    entry_facts left = inspect(folder + name);
    if (left.kind == entry_kind::regular && left.owner == user() &&
        left.age_seconds > kStaleSeconds) {
      remove(folder + name);
    }
  }

  const entry_facts* old = facts.kind == entry_kind::regular ? &facts : nullptr;
  std::unique_ptr<temporary_file> temporary;
  for (int attempt = 0; attempt < kNameAttempts && temporary == nullptr; ++attempt) {
    bool name_taken = false;
    temporary = create_temporary(target, temporary_name(random_bits()), old, name_taken);
    if (!name_taken) break;
  }
  if (temporary == nullptr) return false;
  return temporary->write(bytes) && temporary->flush() && temporary->put_in_place(target);
}

}  // namespace zepra
