#pragma once

#include "foundation/zccArrayBase.h"

// A growable array of pointers, in insertion order or, after Sort(), in compare order.
template <typename T>
class zccPtrArray : public zccArrayBase<T> {
public:
    using typename zccArrayBase<T>::CompareFn;

    // Without a callback, elements are compared by zccObject::Compare in objects mode, else by address.
    explicit zccPtrArray(bool objectsMode = false, size_t initialCapacity = 0, size_t growthStep = 1,
                         CompareFn compare = nullptr, intptr_t compareData = 0)
        : zccArrayBase<T>(objectsMode, initialCapacity, growthStep, compare, compareData) {}

    zccStatus AddAll(const zccPtrArray& other) {
        zccStatus status = kStatusOk;
        const std::vector<T*> elements = other.m_elements; // the other may be this array
        for (size_t i = 0; i < elements.size() && status == kStatusOk; ++i)
            status = this->Add(elements[i]);
        return status;
    }

    // Sorts, and keeps the array sorted from now on.
    zccStatus Sort() {
        if (!this->m_sorted)
            this->QuickSort(this->m_elements);
        this->m_sorted = true;
        return kStatusOk;
    }

    void DeleteAll() {
        for (T* element : std::exchange(this->m_elements, {}))
            delete element;
        this->RemoveAll();
    }
};
