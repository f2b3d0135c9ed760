#pragma once

#include "foundation/zccArrayBase.h"

// An array of objects, compared by a callback or their virtual Compare. A null element cannot be compared: it ends
// a search as "not found", and a sort or a walk with kStatusNoObject.
template <typename T = zccObject>
class zccObjectArray : public zccArrayBase<T> {
public:
    using typename zccArrayBase<T>::CompareFn;

    explicit zccObjectArray(size_t initialCapacity = 1, size_t growthStep = 1, CompareFn compare = nullptr,
                            intptr_t compareData = 0)
        : zccArrayBase<T>(true, std::max<size_t>(initialCapacity, 1), growthStep, compare, compareData) {}

    zccStatus AddChecked(T* element) { return this->m_sorted && !element ? kStatusNoObject : this->Add(element); }
    zccStatus AddAllTo(zccObjectArray& other) const {
        zccStatus status = kStatusOk;
        for (size_t i = 0, count = this->Count(); i < count && status == kStatusOk; ++i)
            status = other.AddChecked(this->At(i));
        return status;
    }

    // Removes this very element, not an equal one.
    T* RemovePtr(const T* element) {
        return this->RemoveAt(static_cast<size_t>(std::find(this->begin(), this->end(), element) - this->begin()));
    }
    void Swap(size_t first, size_t second) {
        std::swap(this->m_elements.at(first), this->m_elements.at(second));
        this->m_sorted = false;
    }

    // These two search with another callback; a null one means the array's own.
    T* FindWith(const T* key, CompareFn compare) {
        const TemporaryCompare temporary(*this, compare);
        return this->Find(key);
    }
    size_t CountEqual(const T* key, CompareFn compare = nullptr) {
        const TemporaryCompare temporary(*this, compare);
        const auto equals = [&](const T* element) { return element && this->CompareElement(element, key) == 0; };
        if (!this->m_sorted)
            return static_cast<size_t>(
                std::count_if(this->begin(), std::find(this->begin(), this->end(), nullptr), equals));
        size_t first = 0;
        if (!this->BinarySearch(key, first))
            return 0;
        size_t last = first;
        while (equals(this->At(first - 1)))
            --first;
        while (equals(this->At(last + 1)))
            ++last;
        return last - first + 1;
    }

    // Enters sorted mode even when it fails.
    zccStatus Sort() {
        if (std::exchange(this->m_sorted, true) || this->Count() < 2)
            return kStatusOk;
        if (std::find(this->begin(), this->end(), nullptr) != this->end())
            return kStatusNoObject;
        std::vector<std::pair<size_t, size_t>> pending{{0, this->Count() - 1}};
        while (!pending.empty()) {
            const auto [low, high] = pending.back();
            pending.pop_back();
            const size_t pivot = PlacePivot(low, high);
            if (pivot - low >= 2)
                pending.emplace_back(low, pivot - 1);
            if (high - pivot >= 2)
                pending.emplace_back(pivot + 1, high);
        }
        return kStatusOk;
    }

    // Last to first. A destructor may remove elements from this array.
    void DeleteAll() {
        while (this->Count() > 0)
            delete this->RemoveLast();
        this->RemoveAll();
    }

protected:
    bool IsRefused(const T* element) const override { return !element; }

private:
    struct TemporaryCompare {
        TemporaryCompare(zccObjectArray& owner, CompareFn compare) : array(owner), saved(owner.m_compare) {
            array.m_compare = compare ? compare : saved;
        }
        ~TemporaryCompare() { array.m_compare = saved; }

        zccObjectArray& array;
        CompareFn saved;
    };

    size_t PlacePivot(size_t up, size_t down) {
        std::vector<T*>& elements = this->m_elements;
        T* pivot = elements[up];
        while (down > up) {
            while (down > up && this->CompareElement(elements[down], pivot) >= 0)
                --down;
            if (down > up)
                elements[up++] = elements[down];
            while (up < down && this->CompareElement(elements[up], pivot) <= 0)
                ++up;
            if (down > up)
                elements[down--] = elements[up];
        }
        elements[up] = pivot;
        return up;
    }
};
