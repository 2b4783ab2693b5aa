// Telling a file's form from its head, and the source its reader gets.
#include "reader/cp932_input.h"

#include <string>

#include "platform/forward_source.h"
#include "reader/converted_source.h"
#include "reader/replayed_head_source.h"

namespace zepra {

cp932_input open_cp932_input(std::unique_ptr<byte_source> file, input_kind kind) {
  std::string head(kHeadSize + 1, '\0');
  read_result got = file->read_at(0, reinterpret_cast<unsigned char*>(head.data()), head.size());
  head.resize(got.size);
  bool forward_only = dynamic_cast<const forward_source*>(file.get()) != nullptr;

  cp932_input input;
  if (!got.failed) {
    bool goes_on = head.size() > kHeadSize;
    std::string_view detected = std::string_view(head).substr(0, kHeadSize);
    input.form = detect_text_form(detected, goes_on, kind == input_kind::log);
  }
  form_conversion conversion{input.form.utf8, input.form.lf_line_ends};
  if (forward_only || got.failed) {
    file = std::make_unique<replayed_head_source>(std::move(head), got.failed, std::move(file));
  }
  if (!conversion.from_utf8 && !conversion.lf_to_crlf) {
    input.source = std::move(file);
    return input;
  }
  auto converted = std::make_unique<converted_source>(std::move(file), conversion,
                                                      input.form.bom ? kUtf8Bom.size() : 0);
  if (conversion.from_utf8) input.replaced = converted->replaced();
  input.source = std::move(converted);
  return input;
}

}  // namespace zepra
