#pragma once
// The memory in use that the soak watches for growth. Natively that is the resident size. Under
// AddressSanitizer freed blocks wait in its quarantine (256 MB by default) before their pages are
// used again, so the resident size climbs for hundreds of battles in a run that leaks nothing;
// there the allocator's own count of the bytes still allocated is taken instead. It leaves the
// quarantine out and holds within a few dozen KiB from one lobby to the next.
#include <unistd.h>

#include <cstddef>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define TD_SOAK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TD_SOAK_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef TD_SOAK_ADDRESS_SANITIZER
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// The sanitizer's runtime has it; only some compilers ship the header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

namespace td::soak {

struct MemoryMeasure {
  const char* what;  // as the report names it
  long slackKiB;     // growth that is not yet a leak
};

#ifdef TD_SOAK_ADDRESS_SANITIZER
// An exact count: the allowance covers only containers a little fuller at one moment than another.
inline constexpr MemoryMeasure kMemory{"live heap", 256};

inline long MemoryKiB() { return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024); }
#else
// Allocators keep some slack; growth beyond this over thousands of battles is a leak.
inline constexpr MemoryMeasure kMemory{"resident memory", 4 * 1024};

inline long MemoryKiB() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}
#endif

}  // namespace td::soak
