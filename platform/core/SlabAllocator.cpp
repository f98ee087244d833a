#include "platform/core/SlabAllocator.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace Slab {
namespace {
constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxBlock = 1024;
constexpr std::size_t kClasses = kMaxBlock / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    FreeBlock* free[kClasses] = {};
    char* cursor[kClasses] = {};
    char* end[kClasses] = {};
    std::vector<void*> slabs;
    std::mutex mutex;  // the audio thread may drop the last reference to a shared clip
    ~Pools() {
        for (void* s : slabs) std::free(s);
    }
};

Pools& P() {
    static Pools* pools = new Pools;  // never destroyed: objects may be freed during exit
    return *pools;
}

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every block comes from the ordinary heap, so use-after-free of an
// object is still caught.
bool Pooled(std::size_t, std::size_t) { return false; }
#else
bool Pooled(std::size_t bytes, std::size_t align) { return bytes <= kMaxBlock && align <= kGranule && bytes > 0; }
#endif
}  // namespace

void* Allocate(std::size_t bytes, std::size_t align) {
    if (!Pooled(bytes, align)) return ::operator new(bytes, std::align_val_t(align < alignof(std::max_align_t) ? alignof(std::max_align_t) : align));
    std::size_t c = (bytes + kGranule - 1) / kGranule - 1;
    std::size_t size = (c + 1) * kGranule;
    Pools& p = P();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (FreeBlock* b = p.free[c]) {
        p.free[c] = b->next;
        return b;
    }
    // Slabs start on a cache line, so a block of 64 or 128 bytes spans exactly one or two lines.
    if (p.cursor[c] == nullptr || p.cursor[c] + size > p.end[c]) {
        char* slab = static_cast<char*>(std::aligned_alloc(64, kSlabBytes));
        if (!slab) throw std::bad_alloc();
        p.slabs.push_back(slab);
        p.cursor[c] = slab;
        p.end[c] = slab + kSlabBytes;
    }
    void* r = p.cursor[c];
    p.cursor[c] += size;
    return r;
}

void Free(void* ptr, std::size_t bytes, std::size_t align) noexcept {
    if (!ptr) return;
    if (!Pooled(bytes, align)) {
        ::operator delete(ptr, std::align_val_t(align < alignof(std::max_align_t) ? alignof(std::max_align_t) : align));
        return;
    }
    std::size_t c = (bytes + kGranule - 1) / kGranule - 1;
    Pools& p = P();
    std::lock_guard<std::mutex> lock(p.mutex);
    auto* b = static_cast<FreeBlock*>(ptr);
    b->next = p.free[c];
    p.free[c] = b;
}

}  // namespace Slab
