// A vector kernel: the intrinsics are in their place here, a C header is not.
#include <immintrin.h>
#include <stdio.h>
