#pragma once

#include "foundation/zccContainer.h"

#include <algorithm>

// The storage and the searches of zccPtrArray and zccObjectArray.
template <typename T>
class zccArrayBase : public zccContainer<T> {
public:
    using typename zccContainer<T>::CompareFn;

    size_t Count() const { return m_elements.size(); }
    size_t Capacity() const { return m_elements.capacity(); }
    // Null beyond the count.
    T* At(size_t index) const { return index < Count() ? m_elements[index] : nullptr; }
    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

    // In sorted mode these three put the element at its sorted position, in front of an equal one.
    zccStatus Add(T* element) { return InsertAt(Count(), element); }
    zccStatus AddFirst(T* element) { return InsertAt(0, element); }
    zccStatus InsertAt(size_t index, T* element) {
        return this->m_sorted ? AddSorted(element) : InsertRaw(index, element);
    }
    zccStatus AddSorted(T* element) {
        size_t index = 0;
        BinarySearch(element, index);
        return InsertRaw(index, element);
    }
    // At the end whatever the mode: the caller keeps the order.
    zccStatus Append(T* element) { return InsertRaw(Count(), element); }

    // Each returns the element it removed, or null.
    T* RemoveAt(size_t index) {
        T* element = At(index);
        if (index < Count())
            m_elements.erase(m_elements.begin() + static_cast<ptrdiff_t>(index));
        return element;
    }
    T* RemoveFirst() { return RemoveAt(0); }
    T* RemoveLast() { return RemoveAt(Count() - 1); }
    T* Remove(const T* key) {
        size_t index = 0;
        return IndexOf(key, index) ? RemoveAt(index) : nullptr;
    }

    // When a sorted array has no equal element, the index is where one would go.
    bool IndexOf(const T* key, size_t& index) const {
        return this->m_sorted ? BinarySearch(key, index) : LinearSearch(key, index);
    }
    bool Contains(const T* key) const {
        size_t index = 0;
        return IndexOf(key, index);
    }
    T* Find(const T* key) const {
        size_t index = 0;
        return IndexOf(key, index) ? m_elements[index] : nullptr;
    }

    // Calls function(element, arguments...) until one call answers non-zero, and returns that answer.
    template <typename Function, typename... Arguments>
    int ForEach(Function function, Arguments... arguments) const {
        for (size_t i = 0; i < Count(); ++i) {
            if (IsRefused(m_elements[i]))
                return kStatusNoObject;
            if (const int answer = function(m_elements[i], arguments...))
                return answer;
        }
        return 0;
    }

    // Never below the count or the initial capacity.
    zccStatus SetCapacity(size_t capacity) {
        std::vector<T*> resized;
        resized.reserve(std::max({capacity, Count(), m_initialCapacity}));
        resized.assign(begin(), end());
        m_elements.swap(resized);
        return kStatusOk;
    }
    // Empties the array and leaves sorted mode; the storage stays for reuse.
    void Reset() {
        m_elements.clear();
        this->m_sorted = false;
    }
    void RemoveAll() {
        std::vector<T*>().swap(m_elements);
        this->m_sorted = false;
    }

protected:
    zccArrayBase(bool objectsMode, size_t initialCapacity, size_t growthStep, CompareFn compare, intptr_t data)
        : zccContainer<T>(objectsMode, compare, data),
          m_initialCapacity(initialCapacity),
          m_growthStep(std::max<size_t>(growthStep, 1)) {}

    // Whether meeting this element ends a search or a walk.
    virtual bool IsRefused(const T*) const { return false; }

    zccStatus InsertRaw(size_t index, T* element) {
        if (index > Count())
            return kStatusBadIndex;
        if (Count() == Capacity())
            m_elements.reserve(Capacity() < m_initialCapacity ? m_initialCapacity : Capacity() + m_growthStep);
        m_elements.insert(m_elements.begin() + static_cast<ptrdiff_t>(index), element);
        return kStatusOk;
    }

    bool BinarySearch(const T* key, size_t& index) const {
        index = 0;
        size_t low = 0;
        size_t limit = Count();
        while (low < limit) {
            index = (low + limit - 1) / 2;
            if (IsRefused(m_elements[index]))
                return false;
            const int order = this->CompareElement(m_elements[index], key);
            if (order == 0)
                return true;
            if (order > 0)
                limit = index;
            else
                low = ++index;
        }
        return false;
    }

    bool LinearSearch(const T* key, size_t& index) const {
        if (IsRefused(key))
            return false;
        for (index = 0; index < Count() && !IsRefused(m_elements[index]); ++index) {
            if (this->CompareElement(m_elements[index], key) == 0)
                return true;
        }
        return false;
    }

    std::vector<T*> m_elements;

private:
    size_t m_initialCapacity;
    size_t m_growthStep;
};
