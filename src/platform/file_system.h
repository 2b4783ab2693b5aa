// Opening the files a run reads and writing the files it creates.
//
// The disk side works on real files; the memory side (memory_file_system.h) keeps files in a
// map, so that stages which read a rank file or write a report can be tested without touching
// the disk. Paths are
// byte strings passed to the system as they are.
//
// Reading. open_for_reading() opens the settings file and the log: anything that can be read
// (a pipe too), never a folder. open_regular_file() opens the previous rank file and tells a
// file that is not there (nothing, or a folder, FIFO, socket or device, which it never opens,
// so nothing waits for a writer) from a regular file that is there but cannot be opened (no
// right to read it, no descriptor left): a stage must not take the second for the first.
//
// Writing. write_file() is the one decision of how a rank or report file is written, the same
// for every side; each side supplies the few primitive steps below it. It makes `path` hold
// exactly `bytes`, replaced whole or not at all:
// - A symbolic link is followed (the file it names is written, the link kept), unless it lies
//   in a folder that others may write and that has the sticky bit (such as /tmp) and its owner
//   is neither this user nor the folder's owner: such a link is refused, as Linux refuses to
//   follow it in its own opens (protected_symlinks), also where it is a folder on the way
//   ("shared/sub/plaza.rkn" with "sub" such a link). A loop of links is refused.
// - A folder, a FIFO or a socket is refused at once (nothing waits for a reader); a device
//   (such as /dev/null) is written in place; an existing regular file that this user may not
//   write is refused.
// - Otherwise the bytes go to a new temporary file in the target's folder, with a name nobody
//   can guess (on Linux an unnamed file, named only for the rename), which is written
//   completely, flushed to the disk and renamed over the target, so that a failure, a crash or
//   a kill at any moment leaves the old file or the new one, never a cut one. A file is never
//   written in place: a file this user may write in a folder where the user may not create
//   one is refused. A replaced file keeps its permission bits (and, where the system allows,
//   its owner); a new file gets the usual ones.
// - A failed write leaves no temporary file, and temporary files of this pattern older than an
//   hour that this user left in the target's folder (a run killed before its rename) are
//   removed before a new one is made.
// Returns false, the target unchanged, when any of this refuses or fails.
//
// Inputs. identify() tells which file a name leads to, links followed, so that two names of one
// file are known as one. remember_input() keeps the file that a name of this run's inputs
// (zepra.dat, the log) leads to; leads_to_input() tells that a name leads to one of them, so
// that an output is never written over what the run read.
#ifndef ZEPRA_PLATFORM_FILE_SYSTEM_H_
#define ZEPRA_PLATFORM_FILE_SYSTEM_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_source.h"

namespace zepra {

enum class open_status {
  opened,
  missing,      // nothing there, or not a regular file
  cannot_open,  // a regular file (or something that cannot be looked at) that cannot be opened
};

struct opened_file {
  open_status status = open_status::missing;
  std::unique_ptr<byte_source> source;  // set when opened
};

// What a name is, the last symbolic link not followed.
enum class entry_kind { missing, regular, directory, link, fifo, socket, device, unreachable };

struct entry_facts {
  entry_kind kind = entry_kind::missing;
  uint32_t owner = 0;  // user and group ids, where the system has them
  uint32_t group = 0;
  uint32_t mode = 0;        // permission bits (07777)
  int64_t age_seconds = 0;  // since the last change of its contents
  std::string link_target;  // the text of a link
};

// The folder that holds a name.
struct folder_facts {
  bool shared = false;  // others may write it and it has the sticky bit
  uint32_t owner = 0;
};

// Which file a name leads to: the same for every name of one file. POSIX: the device and the
// inode; Windows: the volume's serial number and the 128-bit file ID.
struct file_identity {
  uint64_t volume = 0;
  uint64_t file_high = 0;
  uint64_t file_low = 0;
  bool operator==(const file_identity&) const = default;
};

// A new file beside a target that no other name leads to yet. Destroying it before
// put_in_place() succeeded removes it.
class temporary_file {
 public:
  virtual ~temporary_file() = default;
  // All of `bytes`, or false.
  virtual bool write(std::string_view bytes) = 0;
  // To the disk, and closed.
  virtual bool flush() = 0;
  // Renames it over `target`, and flushes the folder so that the rename lasts; false when
  // either fails (after a failed flush the new file is in place, but may not last a crash).
  virtual bool put_in_place(const std::string& target) = 0;
};

class file_system {
 public:
  virtual ~file_system() = default;

  // Returns nullptr when `path` cannot be opened: it does not exist, cannot be read, or is a
  // directory.
  virtual std::unique_ptr<byte_source> open_for_reading(const std::string& path) = 0;
  virtual opened_file open_regular_file(const std::string& path) = 0;
  // The file `path` leads to, links followed; nullopt when nothing is there or it cannot be
  // looked at.
  virtual std::optional<file_identity> identify(const std::string& path) = 0;

  bool write_file(const std::string& path, std::string_view bytes);

  void remember_input(const std::string& path);
  bool leads_to_input(const std::string& path);

 private:
  bool may_follow(const std::string& link, const entry_facts& facts);
  bool folders_may_be_followed(const std::string& path);

 protected:
  // The primitive steps of write_file(), each supplied by every side.

  // lstat: the name itself, a link not followed. A system that follows links itself (Windows)
  // reports what the name leads to and never a link.
  virtual entry_facts inspect(const std::string& path) = 0;
  virtual folder_facts folder_holding(const std::string& path) = 0;
  virtual uint32_t user() = 0;
  // Whether this user may write the existing file (looking changes nothing).
  virtual bool may_write(const std::string& path) = 0;
  virtual bool write_device(const std::string& path, std::string_view bytes) = 0;
  // A temporary file beside `target` (in its folder) to be named `name` where it needs a name;
  // `old` (when the target exists) gives the permission bits and owner to keep. nullptr when
  // it cannot be made; `name_taken` then tells that the name exists already.
  virtual std::unique_ptr<temporary_file> create_temporary(const std::string& target,
                                                           const std::string& name,
                                                           const entry_facts* old,
                                                           bool& name_taken) = 0;
  // The names in a folder ("" is the current folder); empty when it cannot be read.
  virtual std::vector<std::string> list_folder(const std::string& folder) = 0;
  virtual void remove(const std::string& path) = 0;
  // Bits nobody can guess, for the temporary names.
  virtual uint64_t random_bits() = 0;

 private:
  std::vector<file_identity> inputs_;
};

// The real file system of the machine.
file_system& disk_file_system();

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_FILE_SYSTEM_H_
