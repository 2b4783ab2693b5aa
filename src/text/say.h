// say: the run's messages, each a fixed text formatted with its arguments and written to a sink;
// and the one report of an output file that could not be written.
//
// say() formats as append_text() does (every "\n" of the format as CR LF) and writes the bytes
// to the sink; it does not flush. write_output_file() writes a rank or report file through
// file_system::write_file(); when that fails it says kCannotWrite with the path on `err`, so
// that a ranking that was not saved is never passed over in silence, and returns false. A path
// that leads to one of the run's inputs (file_system::leads_to_input) is not written at all:
// kInputNotWritten with the path instead, and false.
#ifndef ZEPRA_TEXT_SAY_H_
#define ZEPRA_TEXT_SAY_H_

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/output_sink.h"
#include "text/text_format.h"

namespace zepra {

void say(output_sink& sink, std::string_view format, std::initializer_list<format_arg> args = {});

bool write_output_file(file_system& files, const std::string& path, std::string_view bytes,
                       output_sink& err);

}  // namespace zepra

#endif  // ZEPRA_TEXT_SAY_H_
