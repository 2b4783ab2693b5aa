// The form runs, over the kernels of the active level.
#include "vector/form_runs.h"

#include "vector/kernel_table.h"

namespace zepra {

form_run utf8_form_runs(const uint16_t* codes, const unsigned char* in, size_t size,
                        bool lf_to_crlf, unsigned char* out) {
  return vector_kernels::active().utf8_runs(codes, in, size, lf_to_crlf, out);
}

form_run lf_form_runs(const unsigned char* in, size_t size, unsigned char* out) {
  return vector_kernels::active().lf_runs(in, size, out);
}

}  // namespace zepra
