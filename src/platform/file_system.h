// Opening the files a run reads and writing the files it creates.
//
// The disk side works on real files; the memory side keeps files in a map, so that stages
// which read a rank file or write a report can be tested without touching the disk. Paths are
// byte strings passed to the system as they are.
#ifndef ZEPRA_PLATFORM_FILE_SYSTEM_H_
#define ZEPRA_PLATFORM_FILE_SYSTEM_H_

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/byte_source.h"

namespace zepra {

class file_system {
 public:
  virtual ~file_system() = default;

  // Opens `path` for reading bytes exactly as stored. Returns nullptr when it cannot be opened:
  // it does not exist, cannot be read, or is a directory.
  virtual std::unique_ptr<byte_source> open_for_reading(const std::string& path) = 0;

  // Creates `path` (replacing an existing file) holding exactly `bytes`. Returns false when the
  // file cannot be created, written completely or closed.
  virtual bool write_file(const std::string& path, std::string_view bytes) = 0;
};

// The real file system of the machine.
file_system& disk_file_system();

// Files held in memory. A path listed in `unwritable` cannot be created.
class memory_file_system final : public file_system {
 public:
  std::unique_ptr<byte_source> open_for_reading(const std::string& path) override;
  bool write_file(const std::string& path, std::string_view bytes) override;

  std::map<std::string, std::string> files;
  std::map<std::string, bool> unwritable;
};

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_FILE_SYSTEM_H_
