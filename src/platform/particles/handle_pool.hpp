#pragma once
// Storage behind the particle handles: a slot table whose generations make old handles stale.
#include <cstdint>
#include <optional>
#include <vector>

namespace rt {

// A generation-checked handle: index in its pool and the slot's generation (0 = none). A handle
// whose object was destroyed, or freed with its room, keeps its numbers but refers to nothing.
template <class Tag>
struct Handle {
    uint32_t index = 0;
    uint32_t gen = 0;
    constexpr bool operator==(const Handle&) const = default;
    explicit operator bool() const { return gen != 0; }
};

template <class T, class Tag>
class HandlePool {
public:
    using H = Handle<Tag>;

    H add(T value) {
        uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
        } else {
            i = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[i];
        s.value.emplace(std::move(value));
        ++live_;
        return {i, s.gen};
    }

    T* get(H h) {
        if (h.gen == 0 || h.index >= slots_.size()) return nullptr;
        Slot& s = slots_[h.index];
        return s.gen == h.gen && s.value ? &*s.value : nullptr;
    }
    const T* get(H h) const { return const_cast<HandlePool*>(this)->get(h); }

    bool remove(H h) {
        if (!get(h)) return false;
        release(h.index);
        return true;
    }

    // Frees everything; every handle handed out so far becomes stale.
    void clear() {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) release(i);
    }

    size_t size() const { return live_; }

    // Visits live objects in slot order: f(H, T&).
    template <class F>
    void each(F&& f) {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) f(H{i, slots_[i].gen}, *slots_[i].value);
    }
    template <class F>
    void each(F&& f) const {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) f(H{i, slots_[i].gen}, *slots_[i].value);
    }

private:
    struct Slot {
        std::optional<T> value;
        uint32_t gen = 1;
    };

    void release(uint32_t i) {
        Slot& s = slots_[i];
        s.value.reset();
        if (++s.gen == 0) s.gen = 1;  // 0 means "none", never a live generation
        free_.push_back(i);
        --live_;
    }

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

}  // namespace rt
