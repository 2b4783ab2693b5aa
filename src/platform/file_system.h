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
#include <vector>

#include "platform/byte_source.h"

namespace zepra {

class file_system {
 public:
  virtual ~file_system() = default;

  // Opens `path` for reading bytes exactly as stored. Returns nullptr when it cannot be opened:
  // it does not exist, cannot be read, or is a directory.
  virtual std::unique_ptr<byte_source> open_for_reading(const std::string& path) = 0;

  // Makes `path` hold exactly `bytes`, replacing it whole or not at all: the bytes go to a new
  // file in the same directory, which is flushed to the disk and then renamed over `path`, so
  // a failure, a crash or a kill at any moment leaves either the old file or the new one, and
  // a failed call leaves no temporary file. A symbolic link is followed and the file it names
  // is replaced, the link kept. A replaced file keeps its permission bits (and, where the
  // system allows, its owner); a new file gets the usual ones. An existing file that is not a
  // regular file (a device) is written in place. Returns false, `path` unchanged, when the
  // file cannot be written: `path` is a directory, an existing file this user may not write,
  // or the new file cannot be created, written completely, flushed or renamed.
  virtual bool write_file(const std::string& path, std::string_view bytes) = 0;
};

// The steps of a replacing write, for the memory file system's failures.
enum class write_step { none, create, write, flush, rename };

// The real file system of the machine.
file_system& disk_file_system();

// Files held in memory. A path listed in `unwritable` cannot be created. write_file() goes
// through the steps of the disk: the temporary file `path` + kTemporarySuffix is created, written
// and flushed, then renamed over `path`. Setting `failing_step` makes every write fail at that
// step, as a full disk or a failing device would: the temporary file is removed and `path`
// keeps its old bytes (a failed write leaves half its bytes in the temporary file first).
class memory_file_system final : public file_system {
 public:
  static constexpr std::string_view kTemporarySuffix = ".tmp";

  std::unique_ptr<byte_source> open_for_reading(const std::string& path) override;
  bool write_file(const std::string& path, std::string_view bytes) override;

  std::map<std::string, std::string> files;
  std::map<std::string, bool> unwritable;
  write_step failing_step = write_step::none;
  // Every temporary file name write_file() has created, in order.
  std::vector<std::string> temporaries;
};

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_FILE_SYSTEM_H_
