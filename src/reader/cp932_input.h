// open_cp932_input: a file opened for reading, presented as its CP932 CR LF form.
//
// Reads the head of the file once (text_form.h: kHeadSize bytes, and one more that tells
// whether the file goes on), tells its form and returns the source that the stage's reader
// reads:
//   - a file that needs no conversion (Shift-JIS with CR LF line ends, or neither UTF-8 nor
//     LF by its head): the file's own source, read as stored with no layer between; a source
//     that can only be read forward (a pipe) gets its head served again from memory;
//   - a UTF-8 file (BOM dropped), a log with LF line ends, or both: a converted_source.
// The settings file is never read with LF as CR LF (its reader takes LF line ends itself).
// A read error in the head is passed on: every read past the bytes it delivered fails.
#ifndef ZEPRA_READER_CP932_INPUT_H_
#define ZEPRA_READER_CP932_INPUT_H_

#include <cstdint>
#include <memory>

#include "platform/byte_source.h"
#include "reader/text_form.h"

namespace zepra {

// What a file is to the run: the settings file, or the log.
enum class input_kind { settings, log };

struct cp932_input {
  std::unique_ptr<byte_source> source;  // the file in its CP932 CR LF form
  text_form form;                       // as the head told it
  // Characters written as 〓 so far (null when nothing is converted from UTF-8); it stays
  // readable after the source is closed.
  std::shared_ptr<const uint64_t> replaced;

  uint64_t replaced_count() const { return replaced == nullptr ? 0 : *replaced; }
};

cp932_input open_cp932_input(std::unique_ptr<byte_source> file, input_kind kind);

}  // namespace zepra

#endif  // ZEPRA_READER_CP932_INPUT_H_
