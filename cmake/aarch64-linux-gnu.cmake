# Cross-compiles zepra for 64-bit ARM Linux with Debian's aarch64-linux-gnu toolchain. Linked
# statically, so the binary needs no target root file system: it runs on any aarch64 Linux, and
# here under qemu-aarch64 (user-mode emulation), which also runs the tests.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(ZEPRA_CROSS_PREFIX aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${ZEPRA_CROSS_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${ZEPRA_CROSS_PREFIX}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${ZEPRA_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs built here run under the user-mode emulator; a static binary needs no -L.
find_program(ZEPRA_QEMU_AARCH64 qemu-aarch64)
if(ZEPRA_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZEPRA_QEMU_AARCH64})
endif()
