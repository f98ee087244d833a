#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

// What dynamic_cast<T*>(p) gives, remembered per most-derived class: the first object of a class
// pays for the real dynamic_cast, every later one costs a read of its type and a table lookup.
// Component and system lookups run every frame, and dynamic_cast walks the class tree each time.
//
// The cached answer is the offset of the T part within an object of that class, which is fixed
// for complete objects. While a constructor or destructor runs, an object's type is the class
// being built, laid out as a part of a larger object; with virtual bases that part can differ
// from a complete object of the class, so nothing may look an object up by a virtual base from
// inside its own constructor or destructor (the engine never does).
//
// The engine's objects are used from one thread; so is this cache.
namespace type_cast_detail {
struct Entry {
    const std::type_info* type;  // null: a free slot
    std::ptrdiff_t offset;       // kNotA when the class is not a T
};
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;

// The answers for one (target, source) pair, by class, in an open-addressed table: a game has a
// few hundred component classes and a scene walk asks about every component it passes, so a
// lookup must not grow with the number of classes seen.
class Table {
public:
    const Entry* Find(const std::type_info* type) const {
        if (slots_.empty()) return nullptr;
        const size_t mask = slots_.size() - 1;
        for (size_t i = Slot(type, mask);; i = (i + 1) & mask) {
            if (slots_[i].type == type) return &slots_[i];
            if (!slots_[i].type) return nullptr;
        }
    }
    void Insert(const std::type_info* type, std::ptrdiff_t offset) {
        // At most half full, so every probe meets a free slot soon.
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        Place({type, offset});
        ++used_;
    }

private:
    static size_t Slot(const std::type_info* type, size_t mask) {
        // The low bits of an address are alignment; the multiply spreads the rest.
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull) & mask;
    }
    void Place(const Entry& e) {
        const size_t mask = slots_.size() - 1;
        size_t i = Slot(e.type, mask);
        while (slots_[i].type) i = (i + 1) & mask;
        slots_[i] = e;
    }
    void Grow() {
        std::vector<Entry> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Entry{nullptr, 0});
        for (const Entry& e : old)
            if (e.type) Place(e);
    }
    std::vector<Entry> slots_;
    size_t used_ = 0;
};
template <class T, class From>
inline Table cache;  // per (target, source) pair of classes
}  // namespace type_cast_detail

template <class T, class From>
T* FastCast(From* p) {
    static_assert(std::is_polymorphic_v<From>);
    using Target = std::remove_cv_t<T>;
    using Source = std::remove_cv_t<From>;
    if constexpr (std::is_base_of_v<Target, Source>) {
        return p;
    } else {
        if (!p) return nullptr;
        using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
        const std::type_info* type = &typeid(*p);
        auto& cache = type_cast_detail::cache<Target, Source>;
        if (const type_cast_detail::Entry* e = cache.Find(type))
            return e->offset == type_cast_detail::kNotA ? nullptr
                                                        : reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + e->offset);
        T* t = dynamic_cast<T*>(p);
        cache.Insert(type, t ? reinterpret_cast<Byte*>(t) - reinterpret_cast<Byte*>(p) : type_cast_detail::kNotA);
        return t;
    }
}
