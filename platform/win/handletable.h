#pragma once

#include "platform/kernel/wintypes.h"

#include <memory>
#include <unordered_map>

namespace wm {

// Objects under 16-bit handles. A number is used again as late as possible, so a stale handle finds nothing.
template <typename Handle, typename Object>
class HandleTable {
public:
    // Null when the table is full.
    Handle Add(std::shared_ptr<Object> object) {
        if (m_objects.size() > kLast - kFirst)
            return nullptr;
        do
            m_latest = m_latest == kLast ? kFirst : m_latest + 1;
        while (m_objects.contains(m_latest));
        m_objects.emplace(m_latest, std::move(object));
        return HandleFromNumber<Handle>(m_latest);
    }

    std::shared_ptr<Object> Find(Handle handle) const {
        const auto found = m_objects.find(HandleNumber(handle));
        return found == m_objects.end() ? nullptr : found->second;
    }

    std::shared_ptr<Object> Remove(Handle handle) {
        std::shared_ptr<Object> object = Find(handle);
        m_objects.erase(HandleNumber(handle));
        return object;
    }

private:
    // The numbers outside have meanings of their own, such as HWND_BOTTOM and HWND_BROADCAST. The top bit stays clear
    // because a handle in the high word of a parameter would otherwise make that negative.
    static constexpr uintptr_t kFirst = 0x0100;
    static constexpr uintptr_t kLast = 0x7FFF;

    std::unordered_map<uintptr_t, std::shared_ptr<Object>> m_objects;
    uintptr_t m_latest = kLast;
};

} // namespace wm
