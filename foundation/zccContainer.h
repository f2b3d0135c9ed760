#pragma once

// What the pointer containers have in common. None of them owns its elements unless asked to delete them.

#include "foundation/status.h"
#include "foundation/zccObject.h"

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

// A compare callback with its data, and whether the elements are kept in its order.
template <typename T>
class zccContainer : public zccObject {
public:
    using Element = T;
    // Negative when the element sorts before the key.
    using CompareFn = int (*)(const T* element, const T* key, intptr_t data);

    CompareFn GetCompareFn() const { return m_compare; }
    intptr_t GetCompareData() const { return m_compareData; }
    // The elements count as unsorted afterwards.
    void SetCompare(CompareFn compare, intptr_t data) {
        m_compare = compare;
        m_compareData = data;
        m_sorted = false;
    }
    bool IsSorted() const { return m_sorted; }
    void ClearSorted() { m_sorted = false; }

protected:
    zccContainer(bool objectsMode, CompareFn compare, intptr_t data)
        : m_compare(compare), m_compareData(data), m_objectsMode(objectsMode) {}

    // By the callback; without one by zccObject::Compare in objects mode, else by address.
    int CompareElement(const T* element, const T* key) const {
        if (m_compare)
            return m_compare(element, key, m_compareData);
        if constexpr (std::is_convertible_v<const T*, const zccObject*>) {
            if (m_objectsMode && element)
                return static_cast<const zccObject*>(element)->Compare(key);
        }
        return CompareAddresses(element, key);
    }

    // Equal elements end up in an order that callers can see, so this is not std::sort.
    void QuickSort(std::vector<T*>& elements) const {
        std::vector<std::pair<ptrdiff_t, ptrdiff_t>> pending{{0, std::ssize(elements) - 1}};
        while (!pending.empty()) {
            const auto [low, high] = pending.back();
            pending.pop_back();
            if (high <= low)
                continue;
            const ptrdiff_t pivot = Partition(elements.data(), low, high);
            pending.emplace_back(low, pivot - 1);
            pending.emplace_back(pivot + 1, high);
        }
    }

    CompareFn m_compare;
    intptr_t m_compareData;
    bool m_objectsMode;
    bool m_sorted = false;

private:
    ptrdiff_t Partition(T** elements, ptrdiff_t low, ptrdiff_t high) const {
        const T* pivot = elements[low];
        ptrdiff_t up = low;
        ptrdiff_t down = high;
        while (down > up) {
            while (up <= high && (up == low || CompareElement(elements[up], pivot) <= 0))
                ++up;
            while (down > low && CompareElement(elements[down], pivot) > 0)
                --down;
            if (down > up)
                std::swap(elements[up], elements[down]);
        }
        std::swap(elements[low], elements[down]);
        return down;
    }
};
