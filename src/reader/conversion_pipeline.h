// conversion_pipeline: converts the blocks of a source into its CP932 form ahead of the reader,
// on worker threads, and hands them over in file order.
//
// One worker at a time reads the next block of the input, in file order, so a source that can
// only be read forward is read forward; it cuts the block before the bytes of a well-formed
// sequence that the block cuts (cp932_form_kept_back), which begin the next block, and converts
// the block while another worker reads on. At most a fixed number of blocks are read and not
// yet taken, so the memory stays bounded however far the reader lags. A read error ends the
// input: the block that met it holds what was converted before it, and is the last.
//
// take() is called from one thread, the reader's; it waits for the next block. The destructor
// stops the workers (each finishes the read or block it works on) and waits for them. Where the
// system starts fewer threads than asked, the pipeline works with those it got; with none it
// is not running() and must not be used.
#ifndef ZEPRA_READER_CONVERSION_PIPELINE_H_
#define ZEPRA_READER_CONVERSION_PIPELINE_H_

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/byte_source.h"
#include "reader/cp932_form.h"

namespace zepra {

class conversion_pipeline {
 public:
  // What take() delivered besides the output bytes.
  struct block {
    size_t size = 0;           // output bytes
    uint64_t input = 0;        // where the block's input begins
    uint64_t next_input = 0;   // where the next block's input begins
    uint64_t replaced = 0;     // characters written as 〓
    bool input_ended = false;  // the last block: the input ends after it
    bool failed = false;       // the last block: a read error stopped the input
  };

  // The most bytes that may be carried in: those of a sequence a block cuts.
  static constexpr size_t kMaxCarried = 3;

  // Converts `inner` (which must outlive the pipeline) from input offset `input` on, the bytes
  // `carried` (at most kMaxCarried) standing before it, in blocks of `block_size` input bytes, on
  // `workers` threads (at least 1).
  conversion_pipeline(byte_source& inner, form_conversion conversion, size_t block_size,
                      unsigned workers, uint64_t input, std::string_view carried);
  conversion_pipeline(const conversion_pipeline&) = delete;
  conversion_pipeline& operator=(const conversion_pipeline&) = delete;
  ~conversion_pipeline();

  // At least one worker started.
  bool running() const { return !workers_.empty(); }

  // Waits for the next block, swaps its output into `output` (which gives its buffer in
  // return) and says what it holds. Not called again after the last block.
  block take(std::vector<unsigned char>& output);

 private:
  struct slot {
    std::vector<unsigned char> input;
    size_t length = 0;  // input bytes to convert
    std::vector<unsigned char> output;
    block done;
    bool ready = false;  // converted, not yet taken
  };

  void work();
  slot* read_next();
  void convert(slot& s);

  byte_source& inner_;
  const form_conversion conversion_;
  const size_t block_size_;

  // The input side, used by the worker that holds read_mutex_.
  std::mutex read_mutex_;
  uint64_t next_input_;
  unsigned char carried_[kMaxCarried];
  size_t carried_size_ = 0;

  // The slots, guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable space_;  // a slot was taken, or the workers stop
  std::condition_variable ready_;  // a slot was converted
  std::vector<slot> slots_;
  uint64_t issued_ = 0;  // blocks handed to a worker
  uint64_t taken_ = 0;   // blocks handed to the reader
  bool input_over_ = false;
  bool stopping_ = false;

  std::vector<std::thread> workers_;
};

}  // namespace zepra

#endif  // ZEPRA_READER_CONVERSION_PIPELINE_H_
