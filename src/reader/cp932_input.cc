// Telling what a file's head tells of its form, and the source its reader gets.
#include "reader/cp932_input.h"

#include <string>
#include <string_view>

#include "platform/forward_source.h"
#include "reader/replayed_head_source.h"

namespace zepra {
namespace {

struct head_read {
  std::string bytes;
  bool failed = false;
};

// Appends up to `size` bytes read at the end of `head`.
void read_on(byte_source& file, head_read& head, size_t size) {
  size_t had = head.bytes.size();
  head.bytes.resize(had + size);
  read_result got =
      file.read_at(had, reinterpret_cast<unsigned char*>(head.bytes.data() + had), size);
  head.bytes.resize(had + got.size);
  head.failed = got.failed;
}

// What the head tells: the first byte above 7F and the window after it decide UTF-8; LF line
// ends are told from the head itself unless the file is UTF-8 (then its CP932 form tells).
form_plan plan_from_head(const std::string& head, input_kind kind) {
  form_plan plan;
  std::string_view bytes = head;
  size_t high = first_high_byte(bytes);
  if (high < bytes.size()) {
    bool utf8 = bytes.starts_with(kUtf8Bom) ||
                utf8_window(bytes.substr(high, kHeadSize), bytes.size() > high + kHeadSize);
    plan.utf8 = utf8 ? form_choice::yes : form_choice::no;
  } else {
    // ASCII alone: the file ends in the head, or its first byte above 7F comes later.
    plan.utf8 = bytes.size() > kHeadSize ? form_choice::undecided : form_choice::no;
  }
  if (kind == input_kind::settings) {
    plan.lf = form_choice::no;
  } else if (plan.utf8 == form_choice::yes) {
    plan.lf = form_choice::undecided;
  } else {
    plan.lf = lf_head(bytes.substr(0, kHeadSize)) ? form_choice::yes : form_choice::no;
  }
  return plan;
}

}  // namespace

cp932_input open_cp932_input(std::unique_ptr<byte_source> file, input_kind kind) {
  head_read head;
  read_on(*file, head, kHeadSize + 1);
  size_t high = first_high_byte(head.bytes);
  if (!head.failed && high < head.bytes.size()) {
    size_t need = high + kHeadSize + 1;
    if (head.bytes.size() == kHeadSize + 1 && need > head.bytes.size()) {
      read_on(*file, head, need - head.bytes.size());
    }
  }
  bool forward_only = dynamic_cast<const forward_source*>(file.get()) != nullptr;

  form_plan plan;
  if (!head.failed) plan = plan_from_head(head.bytes, kind);
  if (forward_only || head.failed) {
    file =
        std::make_unique<replayed_head_source>(std::move(head.bytes), head.failed, std::move(file));
  }
  cp932_input input;
  if (plan.utf8 == form_choice::no && plan.lf == form_choice::no) {
    input.source = std::move(file);
    input.record = std::make_shared<const form_record>();
    return input;
  }
  auto converted = std::make_unique<converted_source>(std::move(file), plan);
  input.record = converted->record();
  input.source = std::move(converted);
  return input;
}

}  // namespace zepra
