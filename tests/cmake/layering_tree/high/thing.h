// A folder above platform: its header and the C++ library's are in their place, the intrinsics
// and a folder the layering does not hold are not.
#include <arm_neon.h>
#include <cstdint>

#include "missing/x.h"
#include "platform/file.h"
