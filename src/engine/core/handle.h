#pragma once
// Weak handles: an index into one table of live engine items plus a generation.
// A handle reads as null once its target is destroyed; copying one is free.
#include <cstdint>
#include <vector>

namespace engine {

// Base of everything a weak handle can point at (objects and components).
class tracked {
public:
    tracked();
    tracked(const tracked&) = delete;
    tracked& operator=(const tracked&) = delete;
    virtual ~tracked();

    std::uint32_t handle_index() const { return m_handle_index; }
    std::uint32_t handle_generation() const { return m_handle_generation; }

private:
    std::uint32_t m_handle_index;
    std::uint32_t m_handle_generation;
};

namespace detail {
// Looks up the live item of a handle; null when its generation no longer matches.
tracked* resolve_handle(std::uint32_t index, std::uint32_t generation);
}  // namespace detail

template <class T>
class weak {
public:
    weak() = default;
    weak(std::nullptr_t) {}
    weak(T* target) {
        if (target) {
            m_index = target->handle_index();
            m_generation = target->handle_generation();
        }
    }
    // Keeps the identity, so a handle to an item already gone stays a handle to that item.
    template <class U>
    requires std::is_convertible_v<U*, T*> weak(const weak<U>& other)
        : m_index(other.m_index), m_generation(other.m_generation) {}

    T* get() const {
        if (m_generation == 0) return nullptr;
        return static_cast<T*>(detail::resolve_handle(m_index, m_generation));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { m_generation = 0; }

    // Identity comparison: two handles to the same item are equal even after it is gone.
    friend bool operator==(const weak& a, const weak& b) {
        return a.m_index == b.m_index && a.m_generation == b.m_generation;
    }

private:
    template <class U>
    friend class weak;

    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;  // 0 is the null handle
};

}  // namespace engine
