// text_input: the settings file or the log, opened for its stage in its CP932 CR LF form.
//
// open() opens `path` on the file system and remembers it as an input (so that no output of the
// run is written over it: file_system.h), tells the file's text form from its head and opens
// the reader on the form the stages read (cp932_input.h); it returns false, with nothing
// opened and nothing said, when the file cannot be opened. close() closes the reader and then,
// when characters of a UTF-8 file that CP932 lacks were read as 〓, says how many on `err`
// with the path as used, after flushing `out`.
#ifndef ZEPRA_READER_TEXT_INPUT_H_
#define ZEPRA_READER_TEXT_INPUT_H_

#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/output_sink.h"
#include "reader/cp932_input.h"
#include "reader/input_reader.h"

namespace zepra {

class text_input {
 public:
  bool open(file_system& files, const std::string& path, input_kind kind);
  input_reader& reader() { return reader_; }
  void close(output_sink& out, output_sink& err);

 private:
  std::string path_;
  input_reader reader_;
  std::shared_ptr<const form_record> record_;  // the form read, and the characters read as 〓
};

}  // namespace zepra

#endif  // ZEPRA_READER_TEXT_INPUT_H_
