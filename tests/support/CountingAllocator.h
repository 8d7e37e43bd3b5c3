// Counts every global allocation of the executable it is compiled into, for the tests that show a
// path touches no heap. It replaces the global allocation functions, so include it in exactly one
// source file of that executable.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace TestSupport {

inline std::atomic<long> allocationCount{0};

// Every global allocation so far: plain, array, no-throw and aligned alike.
inline long Allocations() { return allocationCount.load(); }

namespace CountingAllocatorDetail {

inline void* Allocate(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    ++allocationCount;
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
    throw std::bad_alloc();
}

inline void* AllocateNoThrow(std::size_t size) noexcept {
    ++allocationCount;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace CountingAllocatorDetail
}  // namespace TestSupport

void* operator new(std::size_t size) { return TestSupport::CountingAllocatorDetail::Allocate(size); }
void* operator new[](std::size_t size) { return TestSupport::CountingAllocatorDetail::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TestSupport::CountingAllocatorDetail::AllocateNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return TestSupport::CountingAllocatorDetail::AllocateNoThrow(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return TestSupport::CountingAllocatorDetail::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return TestSupport::CountingAllocatorDetail::AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
