// CP932 to UTF-8 display conversion through iconv.
#include <errno.h>
#include <iconv.h>

#include "platform/display_converter.h"

namespace zepra {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD
const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

}  // namespace

display_converter::display_converter() : handle_(iconv_open("UTF-8", "CP932")) {}

display_converter::~display_converter() {
  if (static_cast<iconv_t>(handle_) != kNoHandle) iconv_close(static_cast<iconv_t>(handle_));
}

void display_converter::convert(std::string_view bytes, std::string& out) {
  pending_.append(bytes);
  convert_pending(false, out);
}

void display_converter::finish(std::string& out) { convert_pending(true, out); }

void display_converter::convert_pending(bool final, std::string& out) {
  auto cd = static_cast<iconv_t>(handle_);
  if (cd == kNoHandle) {  // no CP932 converter on this system: show the bytes as they are
    out.append(pending_);
    pending_.clear();
    return;
  }
  char* in = pending_.data();
  size_t in_left = pending_.size();
  char buffer[4096];
  while (in_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    size_t r = iconv(cd, &in, &in_left, &dst, &dst_left);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    if (errno == EINVAL && !final) break;  // a lead byte whose trail byte comes later
    // Not CP932 (or cut off at the very end): one replacement character for its first byte.
    out.append(kReplacement);
    ++in;
    --in_left;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  pending_.erase(0, pending_.size() - in_left);
}

}  // namespace zepra
