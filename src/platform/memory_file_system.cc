// The in-memory file system used by tests.
#include "platform/file_system.h"

namespace zepra {

std::unique_ptr<byte_source> memory_file_system::open_for_reading(const std::string& path) {
  auto it = files.find(path);
  if (it == files.end()) return nullptr;
  return std::make_unique<memory_source>(it->second);
}

bool memory_file_system::write_file(const std::string& path, std::string_view bytes) {
  if (unwritable.count(path) != 0) return false;
  files[path] = std::string(bytes);
  return true;
}

}  // namespace zepra
