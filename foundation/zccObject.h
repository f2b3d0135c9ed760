#pragma once

#include <cstdint>
#include <functional>

// -1, 0 or 1.
template <typename T>
constexpr int ThreeWay(const T& first, const T& second) {
    return first < second ? -1 : second < first ? 1 : 0;
}

inline int CompareAddresses(const void* first, const void* second) {
    return first == second ? 0 : std::less<const void*>()(first, second) ? -1 : 1;
}

// The root of the program's own classes.
class zccObject {
public:
    static constexpr uint16_t kObjectTypeCode = 1;

    zccObject() = default;
    zccObject(const zccObject&) = default;
    zccObject& operator=(const zccObject&) = default;
    virtual ~zccObject() = default;

    // Negative when this object sorts before the other. Containers without a compare callback use it.
    virtual int Compare(const zccObject* other) const { return CompareAddresses(this, other); }
    virtual uint16_t TypeCode() const { return kObjectTypeCode; }
};
