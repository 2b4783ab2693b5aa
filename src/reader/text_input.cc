// A settings file or a log opened in its CP932 CR LF form, and closed with the count of the
// characters it read as 〓.
#include "reader/text_input.h"

#include <utility>

#include "text/say.h"
#include "text/texts.h"

namespace zepra {

bool text_input::open(file_system& files, const std::string& path, input_kind kind) {
  std::unique_ptr<byte_source> file = files.open_for_reading(path);
  if (file == nullptr) return false;
  files.remember_input(path);
  path_ = path;
  cp932_input input = open_cp932_input(std::move(file), kind);
  record_ = std::move(input.record);
  reader_.open(std::move(input.source));
  return true;
}

void text_input::close(output_sink& out, output_sink& err) {
  reader_.close();
  uint64_t count = record_->replaced;
  if (count == 0) return;
  out.flush();
  say(err, texts::kReplacedCharacters, {std::string_view(path_), count});
}

}  // namespace zepra
