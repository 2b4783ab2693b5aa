// The mapped file source on POSIX: views by mmap, read in by MADV_POPULATE_READ, with a SIGBUS
// handler that turns a page lost later into zeros and a read error.
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>

#include "platform/mapped_source.h"

#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22  // Linux 5.14; an older kernel answers EINVAL
#endif

namespace zepra {
namespace {

// The mappings of all mapped sources, for the SIGBUS handler, which may read them at any
// moment: each slot's range is written with the slot free, then published.
constexpr int kSlots = 16;
struct mapping_slot {
  std::atomic<uintptr_t> base{0};
  std::atomic<size_t> length{0};
  std::atomic<std::atomic<bool>*> lost{nullptr};  // the owning source's flag
  std::atomic<bool> used{false};
};
mapping_slot slots[kSlots];
struct sigaction previous_action;
std::atomic<bool> handler_installed{false};
uintptr_t page_size = 4096;  // set before the handler is installed

void on_bus_error(int signal, siginfo_t* info, void* context) {
  auto address = reinterpret_cast<uintptr_t>(info->si_addr);
  for (mapping_slot& slot : slots) {
    if (!slot.used.load(std::memory_order_acquire)) continue;
    uintptr_t base = slot.base.load(std::memory_order_relaxed);
    size_t length = slot.length.load(std::memory_order_relaxed);
    if (address < base || address - base >= length) continue;
    // A page of zeros in place of the lost page; the read that faulted runs again and reads 0.
    void* at = reinterpret_cast<void*>(address & ~(page_size - 1));
    if (::mmap(at, page_size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != at) {
      break;
    }
    slot.lost.load(std::memory_order_relaxed)->store(true, std::memory_order_relaxed);
    return;
  }
  // Not a page of ours: the action that was there before takes the signal (by default, the
  // end of the process).
  static_cast<void>(context);
  ::sigaction(SIGBUS, &previous_action, nullptr);
  handler_installed.store(false);
  ::raise(signal);
}

bool install_handler() {
  if (handler_installed.load()) return true;
  page_size = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction action = {};
  action.sa_sigaction = on_bus_error;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  if (::sigaction(SIGBUS, &action, &previous_action) != 0) return false;
  handler_installed.store(true);
  return true;
}

bool register_mapping(const void* base, size_t length, std::atomic<bool>* lost) {
  for (mapping_slot& slot : slots) {
    if (slot.used.load(std::memory_order_relaxed)) continue;
    slot.base.store(reinterpret_cast<uintptr_t>(base), std::memory_order_relaxed);
    slot.length.store(length, std::memory_order_relaxed);
    slot.lost.store(lost, std::memory_order_relaxed);
    slot.used.store(true, std::memory_order_release);
    return true;
  }
  return false;
}

void unregister_mapping(const void* base) {
  for (mapping_slot& slot : slots) {
    if (slot.used.load(std::memory_order_relaxed) &&
        slot.base.load(std::memory_order_relaxed) == reinterpret_cast<uintptr_t>(base)) {
      slot.used.store(false, std::memory_order_release);
    }
  }
}

class mapped_source final : public byte_source {
 public:
  mapped_source(int fd, uint64_t size)
      : fd_(fd), size_(size), page_(static_cast<uint64_t>(::sysconf(_SC_PAGESIZE))) {}
  ~mapped_source() override {
    for (const view_mapping& m : views_) {
      if (m.base != nullptr) unmap(m);
    }
    ::close(fd_);
  }
  mapped_source(const mapped_source&) = delete;
  mapped_source& operator=(const mapped_source&) = delete;

  // A copy out of a view, kept for the next copy: a source that wraps this one (a converting
  // reader) reads it forward by copies, one view serving many of them.
  read_result read_at(uint64_t offset, unsigned char* dst, size_t size) override {
    read_result done;
    while (done.size < size && offset + done.size < size_) {
      uint64_t at = offset + done.size;
      if (copied_.data == nullptr || at < copied_from_ || at >= copied_from_ + copied_.size) {
        if (copied_.data != nullptr) release_view(copied_.data);
        copied_ = view_at(at, std::max(size - done.size, kCopyView));
        copied_from_ = at;
        if (copied_.failed) {
          copied_ = {};
          return {done.size, true};
        }
      }
      size_t skip = static_cast<size_t>(at - copied_from_);
      size_t n = std::min(size - done.size, copied_.size - skip);
      std::memcpy(dst + done.size, copied_.data + skip, n);
      done.size += n;
    }
    done.failed = lost_bytes();
    return done;
  }

  bool gives_views() const override { return true; }

  view view_at(uint64_t offset, size_t size) override {
    if (offset >= size_) return {nullptr, 0, false};
    size = static_cast<size_t>(std::min<uint64_t>(size, size_ - offset));
    view_mapping* free_slot = nullptr;
    for (view_mapping& m : views_) {
      if (m.base == nullptr) free_slot = &m;
    }
    if (free_slot == nullptr) return {nullptr, 0, true};  // more views than a stream keeps
    const uint64_t first = offset - offset % page_;
    const size_t length = static_cast<size_t>(offset + size - first);
    void* base = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd_, static_cast<off_t>(first));
    if (base == MAP_FAILED) return {nullptr, 0, true};
    view_mapping m = {static_cast<unsigned char*>(base), length};
    if (!register_mapping(base, length, &lost_)) {
      ::munmap(base, length);
      return {nullptr, 0, true};
    }
    // The pages are read in now, so that a read error is a failed view, not a fault later.
    if (::madvise(base, length, MADV_POPULATE_READ) != 0) {
      unmap(m);
      return {nullptr, 0, true};
    }
    *free_slot = m;
    return {m.base + (offset - first), size, false};
  }

  void release_view(const unsigned char* data) override {
    for (view_mapping& m : views_) {
      if (m.base != nullptr && data >= m.base && data < m.base + m.length) {
        unmap(m);
        m.base = nullptr;
        return;
      }
    }
  }

  bool lost_bytes() const override { return lost_.load(std::memory_order_relaxed); }

 private:
  struct view_mapping {
    unsigned char* base = nullptr;
    size_t length = 0;
  };

  static void unmap(const view_mapping& m) {
    unregister_mapping(m.base);
    ::munmap(m.base, m.length);
  }

  static constexpr size_t kCopyView = 2 * 1024 * 1024;

  int fd_;
  uint64_t size_;
  uint64_t page_;
  view_mapping views_[8];
  view copied_;                    // the view read_at copies from, if any
  uint64_t copied_from_ = 0;       // its offset in the file
  std::atomic<bool> lost_{false};  // set by the SIGBUS handler for a page of these views
};

// Whether this kernel reads a mapping in on advice (and says so when it cannot): a probe on the
// file's first page.
bool can_populate(int fd) {
  static const bool works = [fd] {
    void* base = ::mmap(nullptr, 1, PROT_READ, MAP_SHARED, fd, 0);
    if (base == MAP_FAILED) return false;
    bool ok = ::madvise(base, 1, MADV_POPULATE_READ) == 0;
    ::munmap(base, 1);
    return ok;
  }();
  return works;
}

}  // namespace

std::unique_ptr<byte_source> open_mapped_source(int fd, uint64_t size) {
  if (size < kSmallestMappedFile || !can_populate(fd) || !install_handler()) return nullptr;
  return std::make_unique<mapped_source>(fd, size);
}

}  // namespace zepra
