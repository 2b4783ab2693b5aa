// Test support: files on disk that exist for the life of one test.
//
// A temp_file writes its bytes to a fresh file in the system's temporary directory and removes
// it when the object goes. A temp_fifo makes a named pipe there; feed() starts a thread that
// opens it for writing, writes the bytes and closes it, so a reader that opens the path sees
// exactly those bytes and then the end of the file. When the object goes it releases a writer
// that no reader met (SIGPIPE is ignored, so a writer left without a reader just stops), joins
// the thread and removes the pipe.
#ifndef ZEPRA_TESTS_SUPPORT_TEMP_FILE_H_
#define ZEPRA_TESTS_SUPPORT_TEMP_FILE_H_

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace zepra::testing {

class temp_file {
 public:
  explicit temp_file(std::string_view bytes);
  ~temp_file();
  temp_file(const temp_file&) = delete;
  temp_file& operator=(const temp_file&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class temp_fifo {
 public:
  temp_fifo();
  ~temp_fifo();
  temp_fifo(const temp_fifo&) = delete;
  temp_fifo& operator=(const temp_fifo&) = delete;

  const std::string& path() const { return path_; }
  // Writes `bytes` into the pipe from another thread once a reader opens it.
  void feed(std::string bytes);

 private:
  std::string dir_;
  std::string path_;
  std::thread writer_;
  std::atomic<bool> finished_{true};
};

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_TEMP_FILE_H_
