// converted_source: a byte source that presents another one in its CP932 CR LF form.
//
// It converts the inner source (cp932_form.h) forward a block at a time and serves reads from
// the block it holds. A block begins at a character boundary of the input: the bytes of a
// sequence that a block cuts are carried into the next one. A read before the block held
// converts again from the start of the file, so every read gives the bytes of the same
// converted file, whatever the order of the reads; the readers only move back to the start
// (the settings passes) or within their own windows. The inner source is read forward, in
// blocks, except after such a move back; a source that can only be read forward serves a move
// back only within the head that replayed_head_source keeps.
//
// What the file's head did not decide (text_form.h) the source decides itself, as it reaches
// the bytes that tell, and never holds more than a few blocks for it: whether the file is UTF-8
// when it meets the file's first byte above 7F (everything before it is ASCII, which converts
// the same either way), and whether a log has LF line ends from the first kHeadSize bytes of
// its CP932 form, which it converts before it delivers any.
//
// A read error of the inner source is passed on: the bytes converted before it are delivered,
// and every read that needs a byte after them fails, from then on.
//
// Each character written as 〓 is counted once, however often its block is converted: the
// count says how many the file held as far as it was read.
//
// Once the form is decided, the blocks after the first are converted ahead of the reader on
// worker threads (conversion_pipeline.h), as many as the CPUs this process may run on, less
// the reader's, up to kMaxWorkers; with one CPU there are none and the reader converts. A move
// back stops them, and they start again after the first block. The bytes delivered are the
// same either way.
#ifndef ZEPRA_READER_CONVERTED_SOURCE_H_
#define ZEPRA_READER_CONVERTED_SOURCE_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/byte_source.h"
#include "reader/conversion_pipeline.h"
#include "reader/cp932_form.h"
#include "reader/text_form.h"

namespace zepra {

// A part of a file's form: known, or to be told by the converted_source.
enum class form_choice : unsigned char { no, yes, undecided };

struct form_plan {
  form_choice utf8 = form_choice::no;
  form_choice lf = form_choice::no;
};

// What reading a file told of it, as far as it was read; it outlives the source.
struct form_record {
  text_form form;         // the parts decided so far
  uint64_t replaced = 0;  // characters written as 〓
};

class converted_source final : public byte_source {
 public:
  static constexpr size_t kDefaultBlockSize = 256 * 1024;
  static constexpr size_t kMinBlockSize = 16;
  static constexpr unsigned kMaxWorkers = 4;

  // The worker threads for this process: its CPUs less one, at most kMaxWorkers.
  static unsigned default_workers();

  // Converts `inner` as `plan` says, in blocks of `block_size` input bytes (at least
  // kMinBlockSize; small blocks let tests cut sequences), on `workers` threads ahead of the
  // reader (0: in the reader's thread alone). A UTF-8 BOM needs no skipping: U+FEFF converts to
  // nothing.
  converted_source(std::unique_ptr<byte_source> inner, form_plan plan,
                   size_t block_size = kDefaultBlockSize, unsigned workers = default_workers());
  converted_source(std::unique_ptr<byte_source> inner, form_conversion conversion,
                   size_t block_size = kDefaultBlockSize, unsigned workers = default_workers());
  converted_source(const converted_source&) = delete;
  converted_source& operator=(const converted_source&) = delete;

  read_result read_at(uint64_t offset, unsigned char* dst, size_t size) override;

  std::shared_ptr<const form_record> record() const { return record_; }

 private:
  struct block_start {
    uint64_t output;
    uint64_t input;
  };
  // A converted block: its output and where the input after it goes on.
  struct block {
    std::vector<unsigned char> output;
    size_t size = 0;
    block_start start{0, 0};
    uint64_t next_input = 0;
    uint64_t replaced = 0;                      // characters written as 〓
    bool input_ended = false;                   // the last block
    bool failed = false;                        // the inner source reported a read error
    form_choice utf8 = form_choice::undecided;  // as the converter had it after this block
  };

  void reposition(uint64_t offset);
  void start_block_at(const block_start& start);
  void convert_block(bool lf_to_crlf, uint64_t output_start, block& b);
  void hold(block& b);
  void held_changed();
  void next_block();
  void take_from_pipeline();
  void decide_utf8(uint64_t input_start, size_t& available, bool& input_ends, bool& failed);
  void decide_lf();
  uint64_t held_end() const { return held_.start.output + held_.size; }

  // The converter: the input side.
  std::unique_ptr<byte_source> inner_;
  form_choice utf8_;
  form_choice lf_;
  size_t block_size_;
  std::vector<unsigned char> input_;  // the carried bytes, then the bytes read
  uint64_t next_input_ = 0;           // where the next block to convert begins in the input
  size_t carried_ = 0;                // bytes from next_input_ on already in input_
  unsigned workers_;
  std::unique_ptr<conversion_pipeline> pipeline_;  // converting ahead, or none

  // The reader's side.
  block held_;
  block spare_;                 // the head is converted into it, then held
  bool failed_ = false;         // a block held reported a read error
  uint64_t counted_input_ = 0;  // how far the input's 〓 have been counted
  std::shared_ptr<form_record> record_ = std::make_shared<form_record>();
};

}  // namespace zepra

#endif  // ZEPRA_READER_CONVERTED_SOURCE_H_
