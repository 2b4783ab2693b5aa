// The log reading primitives.
#include "scan/reading_primitives.h"

namespace zepra {

void open_current_stream(tally_store& store, std::unique_ptr<byte_source> source,
                         size_t window_size) {
  store.current_stream.open(std::move(source), window_size);
  store.line_ends = line_end_memo{};
}

void skip_to_line_end(tally_store&) {}
scan_result match_pattern(tally_store&, std::string_view) { return end_of_file; }
scan_result match_text_nocase(tally_store&, std::string_view) { return end_of_file; }
scan_result skip_quote_lines(tally_store&) { return end_of_file; }
scan_result find_line_prefix(tally_store&, std::string_view) { return end_of_file; }

}  // namespace zepra
