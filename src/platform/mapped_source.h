// mapped_source: a regular file read in place, through bounded windows mapped into memory,
// instead of copied by the kernel into buffers.
//
// open_mapped_source(fd, size) returns a source over the open regular file `fd` (of `size`
// bytes, which it then owns and closes) that gives views (byte_source::view_at): each view is
// its own mapping of the file's pages around the bytes asked for, unmapped when released, so
// the memory mapped stays within the few windows of the stream. It returns null, leaving fd to
// the caller, where mapping cannot be made safe (the caller reads by copy then):
//   - Each view's pages are read in before it is handed out (madvise MADV_POPULATE_READ), so a
//     read error is reported by view_at as `failed`, as pread reports it. A kernel without that
//     advice gets no mapped source.
//   - A page that still fails later (the file shrank under the run, or a page dropped under
//     memory pressure could not be read back) would raise SIGBUS. A handler puts a page of
//     zeros there, so the run goes on to the end of the file instead of being killed, and
//     lost_bytes() turns true, so the stage reports a read error and its result is not used.
//     A SIGBUS outside the views is left to the handler installed before.
// read_at copies out of a view it keeps for the next copy. POSIX only: the Windows file system
// keeps ReadFile, since an in-page error in a mapped view raises an exception that only
// structured exception handling, which the MinGW build lacks, can turn into a read error.
#ifndef ZEPRA_PLATFORM_MAPPED_SOURCE_H_
#define ZEPRA_PLATFORM_MAPPED_SOURCE_H_

#include <cstdint>
#include <memory>

#include "platform/byte_source.h"

namespace zepra {

// Files smaller than this are read by copy: their few pages gain nothing from a mapping.
inline constexpr uint64_t kSmallestMappedFile = 1024 * 1024;

std::unique_ptr<byte_source> open_mapped_source(int fd, uint64_t size);

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_MAPPED_SOURCE_H_
