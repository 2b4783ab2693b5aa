// The disk file system: bytes exactly as stored, files replaced whole, directories refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/file_system.h"

namespace zepra {
namespace {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary directory, removed with everything in it.
class scratch_dir {
 public:
  scratch_dir() {
    std::random_device random;
    do {
      path_ = fs::temp_directory_path() / ("zepra-fs-" + std::to_string(random()));
    } while (!fs::create_directory(path_));
  }
  ~scratch_dir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;

  const fs::path& path() const { return path_; }
  // A path in the directory as the tool passes it (the directory's own path is ASCII here).
  std::string file(const std::string& name) const {
    return path_.string() + static_cast<char>(fs::path::preferred_separator) + name;
  }

 private:
  fs::path path_;
};

std::string read_all(file_system& files, const std::string& path) {
  std::unique_ptr<byte_source> source = files.open_for_reading(path);
  if (source == nullptr) return "(cannot be opened)";
  std::string bytes;
  unsigned char buffer[7];  // an odd size, so reads end inside the text
  for (size_t n; (n = source->read_at(bytes.size(), buffer, sizeof buffer)) > 0;) {
    bytes.append(reinterpret_cast<const char*>(buffer), n);
  }
  return bytes;
}

// CR LF, a lone LF and CR, the DOS end-of-file byte 0x1A, NUL and 0xFF: text mode would change
// or stop at some of them.
constexpr char kRawText[] =
    "line\r\nlf\ncr\r\x1A"
    "after\0nul\xFF\r\n";
const std::string kRawBytes(kRawText, sizeof kRawText - 1);

TEST(DiskFileSystem, WrittenBytesReadBackExactly) {
  scratch_dir dir;
  file_system& files = disk_file_system();
  std::string path = dir.file("raw.log");
  ASSERT_TRUE(files.write_file(path, kRawBytes));
  EXPECT_EQ(kRawBytes, read_all(files, path));
  EXPECT_EQ(kRawBytes.size(), fs::file_size(path));
}

TEST(DiskFileSystem, ReadsByOffset) {
  scratch_dir dir;
  file_system& files = disk_file_system();
  std::string path = dir.file("raw.log");
  ASSERT_TRUE(files.write_file(path, kRawBytes));
  std::unique_ptr<byte_source> source = files.open_for_reading(path);
  ASSERT_NE(nullptr, source);
  struct {
    uint64_t offset;
    size_t size;
    std::string expected;
  } cases[] = {
      {12, 6,
       "\x1A"
       "after"},
      {22, 10, "\xFF\r\n"},  // short: the file ends
      {25, 4, ""},
      {(uint64_t{1} << 32) + 1, 4, ""},  // far past the end, not byte 1 again
  };
  for (const auto& c : cases) {
    unsigned char buffer[16] = {};
    size_t n = source->read_at(c.offset, buffer, c.size);
    EXPECT_EQ(c.expected, std::string(reinterpret_cast<const char*>(buffer), n)) << c.offset;
  }
}

TEST(DiskFileSystem, WritingReplacesAnExistingFileWhole) {
  scratch_dir dir;
  file_system& files = disk_file_system();
  std::string path = dir.file("pzn0405.rkn");
  ASSERT_TRUE(files.write_file(path, std::string(5000, 'x')));
  ASSERT_TRUE(files.write_file(path, "  1ID000001  1  0  0"));
  EXPECT_EQ("  1ID000001  1  0  0", read_all(files, path));
  ASSERT_TRUE(files.write_file(path, ""));
  EXPECT_EQ("", read_all(files, path));
}

TEST(DiskFileSystem, DirectoriesAndMissingFilesAreRefused) {
  scratch_dir dir;
  fs::create_directory(dir.path() / "logs");
  file_system& files = disk_file_system();
  EXPECT_EQ(nullptr, files.open_for_reading(dir.file("logs")));
  EXPECT_EQ(nullptr, files.open_for_reading(dir.file("missing.log")));
  EXPECT_FALSE(files.write_file(dir.file("logs"), "x"));
  EXPECT_FALSE(files.write_file(dir.file("gone") + "/pzn0405.rkn", "x"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "logs"));
}

TEST(DiskFileSystem, Cp932NamesNameTheirCharacters) {
  scratch_dir dir;
  file_system& files = disk_file_system();
  const std::string name = "\x95\x5C\x8E\xA6\x81\x60.log";  // 表示～.log
  ASSERT_TRUE(files.write_file(dir.file(name), "bytes"));
  EXPECT_EQ("bytes", read_all(files, dir.file(name)));
#ifdef _WIN32
  // The file carries the characters themselves, whatever the ANSI code page of the system.
  EXPECT_TRUE(fs::exists(dir.path() / L"\u8868\u793A\uFF5E.log"));
#else
  EXPECT_TRUE(fs::exists(dir.path() / name));
#endif
}

}  // namespace
}  // namespace zepra
