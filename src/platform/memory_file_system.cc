// The in-memory file system used by tests.
#include "platform/file_system.h"

namespace zepra {

std::unique_ptr<byte_source> memory_file_system::open_for_reading(const std::string& path) {
  auto it = files.find(path);
  if (it == files.end()) return nullptr;
  return std::make_unique<memory_source>(it->second);
}

bool memory_file_system::write_file(const std::string& path, std::string_view bytes) {
  if (unwritable.count(path) != 0 || failing_step == write_step::create) return false;
  std::string temporary = path + std::string(kTemporarySuffix);
  temporaries.push_back(temporary);
  std::string& file = files[temporary];
  bool ok = true;
  if (failing_step == write_step::write) {
    file.assign(bytes.substr(0, bytes.size() / 2));
    ok = false;
  } else {
    file.assign(bytes);
  }
  ok = ok && failing_step != write_step::flush && failing_step != write_step::rename;
  if (!ok) {
    files.erase(temporary);
    return false;
  }
  files[path] = std::move(files[temporary]);
  files.erase(temporary);
  return true;
}

}  // namespace zepra
