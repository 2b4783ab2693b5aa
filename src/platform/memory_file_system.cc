// The in-memory file system used by tests: the steps of a write on a map of files.
#include <algorithm>
#include <cstring>

#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "platform/program_path.h"

namespace zepra {
namespace {

// The bytes of a file, where a read that asks for the byte at `fail_at` or past it fails, with
// the bytes before it copied. `fail_at` at the file's size fails the read that would have met
// its end; past the size, nothing fails.
class failing_source final : public byte_source {
 public:
  failing_source(std::string_view bytes, uint64_t fail_at) : bytes_(bytes), fail_at_(fail_at) {}

  read_result read_at(uint64_t offset, unsigned char* dst, size_t size) override {
    // With fail_at_ 4 over 10 bytes, a read of 4 at offset 0 ends at 4 and succeeds, while a read
    // of 4 at offset 2 would end at 6, so it fails after delivering 2 bytes.
    bool fails = fail_at_ <= bytes_.size() && offset + size > fail_at_;
    uint64_t end = std::min<uint64_t>(offset + size, fails ? fail_at_ : bytes_.size());
    // An offset past `end` gives 0 here; the unsigned subtraction would wrap to a huge count.
    size_t n = end > offset ? static_cast<size_t>(end - offset) : 0;
    if (n > 0) std::memcpy(dst, bytes_.data() + offset, n);
    return {n, fails};
  }

 private:
  // A copy of its own, so replacing or erasing the map entry during a read leaves this source
  // intact.
  std::string bytes_;
  uint64_t fail_at_;
};

class memory_temporary final : public temporary_file {
 public:
  memory_temporary(memory_file_system& files, std::string name)
      : files_(files), name_(std::move(name)) {}
  ~memory_temporary() override {
    // Until it is placed, the file lives under its temporary name, and a write given up at any
    // step is cleaned up here. files_ is a reference, so the file system has to outlive this
    // object.
    if (!placed_) files_.files.erase(name_);
  }
  memory_temporary(const memory_temporary&) = delete;
  memory_temporary& operator=(const memory_temporary&) = delete;

  bool write(std::string_view bytes) override {
    if (files_.failing_step == write_step::write) {
      // A failing write still leaves its first half behind, 2 bytes of 5, as a partly written
      // file.
      files_.files[name_].append(bytes.substr(0, bytes.size() / 2));
      return false;
    }
    files_.files[name_].append(bytes);
    return true;
  }
  bool flush() override { return files_.failing_step != write_step::flush; }
  bool put_in_place(const std::string& target) override {
    // placed_ stays false on this path, so the destructor still removes the temporary.
    if (files_.failing_step == write_step::rename) return false;
    files_.files[target] = std::move(files_.files[name_]);
    files_.files.erase(name_);
    placed_ = true;
    return true;
  }

 private:
  memory_file_system& files_;
  std::string name_;
  bool placed_ = false;
};

}  // namespace

std::unique_ptr<byte_source> memory_file_system::open_for_reading(const std::string& path) {
  opened_file opened = open_regular_file(path);
  // The status is dropped: a missing file and one that cannot be opened both come back as null.
  return std::move(opened.source);
}

opened_file memory_file_system::open_regular_file(const std::string& path) {
  auto it = files.find(path);
  if (it == files.end()) return {open_status::missing, nullptr};
  if (unopenable.count(path) != 0) return {open_status::cannot_open, nullptr};
  auto fails = read_errors.find(path);
  if (fails == read_errors.end()) {
    return {open_status::opened, std::make_unique<memory_source>(it->second)};
  }
  return {open_status::opened, std::make_unique<failing_source>(it->second, fails->second)};
}

std::optional<file_identity> memory_file_system::identify(const std::string& path) {
  // 40 links in a row still resolve, as the last pass looks up the final name; a chain of 41 gives
  // nullopt.
  constexpr int kMaxLinks = 40;
  std::string name = path;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    auto other = others.find(name);
    if (other != others.end() && other->second.kind == entry_kind::link) {
      const std::string& text = other->second.link_target;
      // A relative link text counts from the folder that holds the link, not from the path first
      // asked for.
      name = is_absolute_path(text) ? text : folder_of(name) + text;
      continue;
    }
    if (other == others.end() && files.count(name) == 0) return std::nullopt;
    // emplace keeps a number already given, so asking again yields the same identity. The number
    // belongs to the name at the end of the links, which makes a link and its target compare
    // equal.
    auto known = identities_.emplace(name, identities_.size() + 1).first;
    return file_identity{0, 0, known->second};
  }
  return std::nullopt;  // a loop of links
}

entry_facts memory_file_system::inspect(const std::string& path) {
  entry_facts facts;
  if (files.count(path) != 0) {
    facts.kind = entry_kind::regular;
    facts.mode = 0644;
  } else if (auto other = others.find(path); other != others.end()) {
    // Links are reported as themselves here, not followed. The owner and age stored in these facts
    // are overwritten below.
    facts = other->second;
  } else {
    // Folders have no entries of their own: "a" is a directory when some file's path starts with
    // "a/". The slash keeps a file "ab" from counting.
    std::string inside = path + "/";
    auto next = files.lower_bound(inside);
    bool holds = next != files.end() && next->first.starts_with(inside);
    facts.kind = holds ? entry_kind::directory : entry_kind::missing;
    if (!holds) return facts;
  }
  auto owner = owners.find(path);
  facts.owner = owner == owners.end() ? user_id : owner->second;
  auto age = ages.find(path);
  facts.age_seconds = age == ages.end() ? 0 : age->second;
  return facts;
}

folder_facts memory_file_system::folder_holding(const std::string& path) {
  auto it = folders.find(folder_of(path));
  return it == folders.end() ? folder_facts{false, user_id} : it->second;
}

bool memory_file_system::may_write(const std::string& path) { return unwritable.count(path) == 0; }

bool memory_file_system::write_device(const std::string& path, std::string_view bytes) {
  // An empty write succeeds even on a full device.
  if (full_devices.count(path) != 0 && !bytes.empty()) return false;
  device_bytes[path].append(bytes);
  return true;
}

std::unique_ptr<temporary_file> memory_file_system::create_temporary(const std::string& target,
                                                                     const std::string& name,
                                                                     const entry_facts*,
                                                                     bool& name_taken) {
  // name_taken is left untouched here, so the caller can tell this failure from a name collision,
  // where another name may work.
  if (failing_step == write_step::create || unwritable.count(target) != 0) return nullptr;
  std::string path = folder_of(target) + name;
  if (files.count(path) != 0 || others.count(path) != 0) {
    name_taken = true;
    return nullptr;
  }
  // Creates the empty entry at once, so the name is taken before the first write.
  files[path];
  temporaries.push_back(path);
  return std::make_unique<memory_temporary>(*this, path);
}

std::vector<std::string> memory_file_system::list_folder(const std::string& folder) {
  std::vector<std::string> names;
  auto add = [&](const std::string& path) {
    if (!path.starts_with(folder)) return;
    std::string name = path.substr(folder.size());
    // Keeps direct entries only: for folder "a/", "a/b" gives "b", while "a/c/d" leaves "c/d",
    // which still has a folder part and is passed over.
    if (!name.empty() && folder_of(name).empty()) names.push_back(name);
  };
  for (const auto& [path, bytes] : files) add(path);
  for (const auto& [path, facts] : others) add(path);
  return names;
}

void memory_file_system::remove(const std::string& path) {
  files.erase(path);
  others.erase(path);
}

}  // namespace zepra
