// The memory file system: files held in memory, on the steps of the disk, with every fault a
// test needs. Tests, fuzz targets and benchmarks use it in place of the disk.
#ifndef ZEPRA_PLATFORM_MEMORY_FILE_SYSTEM_H_
#define ZEPRA_PLATFORM_MEMORY_FILE_SYSTEM_H_

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace zepra {

// The steps of a replacing write, for the memory file system's failures.
enum class write_step { none, create, write, flush, rename };

// Files held in memory, on the steps of the disk, with every fault a test needs.
//
// `files` are the regular files; `others` names folders, links, FIFOs, sockets and devices by
// their kind and link text (a folder is also there when a name lies in it); reading never
// follows a link. A name in `unwritable` may not be written by this user, and a temporary file
// beside it cannot be made. `owners` and `ages` (seconds) give a name's owner (default:
// `user_id`) and age (default 0); `folders` the facts of a folder
// (key with its trailing '/', "" for the current folder; default: not shared, owned by
// `user_id`). A temporary file is `folder` + a name of the temporary pattern, listed in
// `temporaries`; setting `failing_step` makes every write fail at that step, as a full disk or
// a failing device would: the temporary file is removed and the target keeps its old bytes.
// Bytes written to a device are appended to `device_bytes`; a device listed in `full_devices`
// takes none. Reading: a file in `unopenable` cannot be opened; one in `read_errors` fails
// every read that reaches the given offset. identify() follows the links of `others` to a file
// or another entry; each name it reaches has an identity of its own.
class memory_file_system final : public file_system {
 public:
  std::unique_ptr<byte_source> open_for_reading(const std::string& path) override;
  opened_file open_regular_file(const std::string& path) override;
  std::optional<file_identity> identify(const std::string& path) override;

  std::map<std::string, std::string> files;
  std::map<std::string, entry_facts> others;
  std::map<std::string, bool> unwritable;
  std::map<std::string, uint32_t> owners;
  std::map<std::string, int64_t> ages;
  std::map<std::string, folder_facts> folders;
  uint32_t user_id = 1000;
  write_step failing_step = write_step::none;
  // Every temporary file name create_temporary() has made, in order.
  std::vector<std::string> temporaries;
  std::map<std::string, std::string> device_bytes;
  std::set<std::string> full_devices;
  std::set<std::string> unopenable;
  std::map<std::string, uint64_t> read_errors;

 protected:
  entry_facts inspect(const std::string& path) override;
  folder_facts folder_holding(const std::string& path) override;
  uint32_t user() override { return user_id; }
  bool may_write(const std::string& path) override;
  bool write_device(const std::string& path, std::string_view bytes) override;
  std::unique_ptr<temporary_file> create_temporary(const std::string& target,
                                                   const std::string& name, const entry_facts* old,
                                                   bool& name_taken) override;
  std::vector<std::string> list_folder(const std::string& folder) override;
  void remove(const std::string& path) override;
  uint64_t random_bits() override { return ++random_counter_; }

 private:
  uint64_t random_counter_ = 0;
  std::map<std::string, uint64_t> identities_;  // given to the names identify() reached
};

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_MEMORY_FILE_SYSTEM_H_
