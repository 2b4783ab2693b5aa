// The files a run read, remembered so that no output is written over one of them.
#include <algorithm>
#include <string>

#include "platform/file_system.h"

namespace zepra {

void file_system::remember_input(const std::string& path) {
  std::optional<file_identity> identity = identify(path);
  if (identity) inputs_.push_back(*identity);
}

bool file_system::leads_to_input(const std::string& path) {
  std::optional<file_identity> identity = identify(path);
  return identity && std::find(inputs_.begin(), inputs_.end(), *identity) != inputs_.end();
}

}  // namespace zepra
