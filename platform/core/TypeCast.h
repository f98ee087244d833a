#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

// What dynamic_cast<T*>(p) gives, remembered per most-derived class: the first object of a class
// pays for the real dynamic_cast, every later one costs a read of its type and a short scan.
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
    const std::type_info* type;
    std::ptrdiff_t offset;  // kNotA when the class is not a T
};
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
template <class T, class From>
inline std::vector<Entry> cache;  // per (target, source) pair of classes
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
        for (const type_cast_detail::Entry& e : cache)
            if (e.type == type)
                return e.offset == type_cast_detail::kNotA
                           ? nullptr
                           : reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + e.offset);
        T* t = dynamic_cast<T*>(p);
        cache.push_back({type, t ? reinterpret_cast<Byte*>(t) - reinterpret_cast<Byte*>(p) : type_cast_detail::kNotA});
        return t;
    }
}
