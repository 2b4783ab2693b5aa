// open_cp932_input: a file opened for reading, presented as its CP932 CR LF form.
//
// Reads the head of the file (text_form.h: kHeadSize bytes and one more, and when a byte above
// 7F is among them, the kHeadSize bytes from it and one more), tells what it can of the file's
// form and returns the source that the stage's reader reads:
//   - a file that needs no conversion (Shift-JIS with CR LF line ends, or ASCII alone): the
//     file's own source, read as stored with no layer between; a source that can only be read
//     forward (a pipe) gets its head served again from memory;
//   - a UTF-8 file, a log with LF line ends, both, or a file whose head is ASCII alone and so
//     does not tell whether it is UTF-8: a converted_source, which decides the rest itself.
// The settings file is never read with LF as CR LF (its reader takes LF line ends itself).
// A read error in the head is passed on: every read past the bytes it delivered fails.
#ifndef ZEPRA_READER_CP932_INPUT_H_
#define ZEPRA_READER_CP932_INPUT_H_

#include <cstdint>
#include <memory>

#include "platform/byte_source.h"
#include "reader/converted_source.h"
#include "reader/text_form.h"

namespace zepra {

// What a file is to the run: the settings file, or the log.
enum class input_kind { settings, log };

struct cp932_input {
  std::unique_ptr<byte_source> source;  // the file in its CP932 CR LF form
  // The form as far as it is known, and the characters written as 〓 so far; it stays readable
  // after the source is closed.
  std::shared_ptr<const form_record> record;

  text_form form() const { return record->form; }
  uint64_t replaced_count() const { return record->replaced; }
};

cp932_input open_cp932_input(std::unique_ptr<byte_source> file, input_kind kind);

}  // namespace zepra

#endif  // ZEPRA_READER_CP932_INPUT_H_
