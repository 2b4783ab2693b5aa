// Formatting a message into a sink; writing an output file and saying when it was not written.
#include "text/say.h"

#include "text/texts.h"

namespace zepra {

void say(output_sink& sink, std::string_view format, std::initializer_list<format_arg> args) {
  std::string text;
  append_text(text, format, args);
  sink.write(text);
}

bool write_output_file(file_system& files, const std::string& path, std::string_view bytes,
                       output_sink& err) {
  // A log named like the rank or report file ("zepra n plaza.rkn" in the program folder) would
  // be replaced by the ranking made from it.
  if (files.leads_to_input(path)) {
    say(err, texts::kInputNotWritten, {std::string_view(path)});
    return false;
  }
  if (files.write_file(path, bytes)) return true;
  say(err, texts::kCannotWrite, {std::string_view(path)});
  return false;
}

}  // namespace zepra
