// What a game's own code holds on the heap, apart from what the libraries it
// calls keep (the software GL driver's buffers and compiled shaders above all,
// which come and go with the driver's own caching and would drown a leak).
//
// Include it in exactly one source file of a test program: it replaces the
// program's operator new and delete (and, outside the sanitizer build, malloc
// and its kin) with versions that note every block whose allocation was
// called from the program's own code (the game's library and the test, linked
// into it), and forget it when it is freed, by whoever frees it. Blocks the
// libraries allocate for themselves are not noted. Under AddressSanitizer the
// sanitizer owns malloc: only operator new is counted there, and the
// sanitizer's leak check covers the rest.
#pragma once
#include <sched.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define GAME_HEAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_HEAP_ASAN 1
#endif
#endif

// The program's own code: from its first byte to the end of its text.
extern "C" char __executable_start;
extern "C" char etext;
#ifndef GAME_HEAP_ASAN
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);
extern "C" void __libc_free(void*);
#endif

namespace game_heap {

struct Live {
    long long bytes = 0;
    long long blocks = 0;
};

namespace detail {

// The noted blocks: an open-addressing table of block address and size that
// needs no allocation itself (linear probing, deletion by shifting back).
constexpr size_t kSlots = size_t(1) << 20;
struct Slot {
    uintptr_t address;
    size_t size;
};
inline Slot table[kSlots];
inline std::atomic_flag busy = ATOMIC_FLAG_INIT;
inline long long bytes = 0;
inline long long blocks = 0;
inline bool full = false;

struct Lock {
    Lock() {
        while (busy.test_and_set(std::memory_order_acquire)) sched_yield();
    }
    ~Lock() { busy.clear(std::memory_order_release); }
};

inline size_t home(uintptr_t address) { return (address >> 4) * 0x9E3779B97F4A7C15ull >> 44; }

inline bool fromProgram(const void* caller) {
    return caller >= static_cast<const void*>(&__executable_start) && caller < static_cast<const void*>(&etext);
}

inline void note(void* block, size_t size) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(block);
    Lock lock;
    if (blocks * 2 >= static_cast<long long>(kSlots)) {
        full = true;
        return;
    }
    size_t i = home(address);
    while (table[i].address != 0) i = (i + 1) & (kSlots - 1);
    table[i] = Slot{address, size};
    bytes += static_cast<long long>(size);
    ++blocks;
}

// Forgets a noted block; its size, or 0 when it was not noted.
inline size_t forget(void* block) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(block);
    Lock lock;
    if (blocks == 0) return 0;
    size_t i = home(address);
    while (table[i].address != 0 && table[i].address != address) i = (i + 1) & (kSlots - 1);
    if (table[i].address == 0) return 0;
    const size_t size = table[i].size;
    bytes -= static_cast<long long>(size);
    --blocks;
    // Shift back the entries after the hole that would no longer be found.
    size_t hole = i;
    for (size_t j = (i + 1) & (kSlots - 1); table[j].address != 0; j = (j + 1) & (kSlots - 1)) {
        const size_t want = home(table[j].address);
        const bool between = hole <= j ? (hole < want && want <= j) : (hole < want || want <= j);
        if (!between) {
            table[hole] = table[j];
            hole = j;
        }
    }
    table[hole] = Slot{0, 0};
    return size;
}

inline void* raw(size_t size) {
#ifdef GAME_HEAP_ASAN
    return std::malloc(size ? size : 1);
#else
    return __libc_malloc(size ? size : 1);
#endif
}

inline void* rawAligned(size_t size, size_t alignment) {
#ifdef GAME_HEAP_ASAN
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
#else
    return __libc_memalign(alignment, size ? size : 1);
#endif
}

inline void release(void* block) {
    if (!block) return;
    forget(block);
#ifdef GAME_HEAP_ASAN
    std::free(block);
#else
    __libc_free(block);
#endif
}

inline void* take(void* block, size_t size, const void* caller) {
    if (block && fromProgram(caller)) note(block, size);
    return block;
}

}  // namespace detail

// The blocks the program's own code holds now.
inline Live live() {
    detail::Lock lock;
    return Live{detail::bytes, detail::blocks};
}

// True once more blocks were held than the table keeps (the counts are then short).
inline bool overflowed() {
    detail::Lock lock;
    return detail::full;
}

}  // namespace game_heap

#define GAME_HEAP_CALLER __builtin_return_address(0)

__attribute__((noinline)) void* operator new(size_t size) {
    void* block = game_heap::detail::take(game_heap::detail::raw(size), size, GAME_HEAP_CALLER);
    if (!block) throw std::bad_alloc();
    return block;
}
__attribute__((noinline)) void* operator new[](size_t size) {
    void* block = game_heap::detail::take(game_heap::detail::raw(size), size, GAME_HEAP_CALLER);
    if (!block) throw std::bad_alloc();
    return block;
}
__attribute__((noinline)) void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return game_heap::detail::take(game_heap::detail::raw(size), size, GAME_HEAP_CALLER);
}
__attribute__((noinline)) void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return game_heap::detail::take(game_heap::detail::raw(size), size, GAME_HEAP_CALLER);
}
__attribute__((noinline)) void* operator new(size_t size, std::align_val_t alignment) {
    void* block = game_heap::detail::take(game_heap::detail::rawAligned(size, static_cast<size_t>(alignment)), size,
                                          GAME_HEAP_CALLER);
    if (!block) throw std::bad_alloc();
    return block;
}
__attribute__((noinline)) void* operator new[](size_t size, std::align_val_t alignment) {
    void* block = game_heap::detail::take(game_heap::detail::rawAligned(size, static_cast<size_t>(alignment)), size,
                                          GAME_HEAP_CALLER);
    if (!block) throw std::bad_alloc();
    return block;
}
void operator delete(void* block) noexcept { game_heap::detail::release(block); }
void operator delete[](void* block) noexcept { game_heap::detail::release(block); }
void operator delete(void* block, size_t) noexcept { game_heap::detail::release(block); }
void operator delete[](void* block, size_t) noexcept { game_heap::detail::release(block); }
void operator delete(void* block, std::align_val_t) noexcept { game_heap::detail::release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { game_heap::detail::release(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { game_heap::detail::release(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { game_heap::detail::release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { game_heap::detail::release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { game_heap::detail::release(block); }

#ifndef GAME_HEAP_ASAN
// The C allocator for the whole program: every call goes to the C library's;
// calls from the program's own code are noted, and every free forgets.
extern "C" {
__attribute__((noinline)) void* malloc(size_t size) {
    return game_heap::detail::take(__libc_malloc(size), size, GAME_HEAP_CALLER);
}
__attribute__((noinline)) void* calloc(size_t count, size_t size) {
    return game_heap::detail::take(__libc_calloc(count, size), count * size, GAME_HEAP_CALLER);
}
__attribute__((noinline)) void* realloc(void* block, size_t size) {
    const size_t before = block ? game_heap::detail::forget(block) : 0;
    void* moved = __libc_realloc(block, size);
    // A failed realloc keeps the old block as it was.
    if (!moved && size != 0 && before) game_heap::detail::note(block, before);
    return game_heap::detail::take(moved, size, GAME_HEAP_CALLER);
}
void free(void* block) {
    if (!block) return;
    game_heap::detail::forget(block);
    __libc_free(block);
}
}
#endif
