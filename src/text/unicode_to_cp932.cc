// The Unicode to CP932 table of run time: the generated table's index, in one place.
#include "text/unicode_to_cp932.h"

#include "text/unicode_to_cp932_table.h"

namespace zepra::cp932 {

constinit const page_index kCodesByPage = table::kCodesByPage;

}  // namespace zepra::cp932
