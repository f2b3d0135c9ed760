#pragma once

#include "foundation/zccObject.h"
#include "helptools/helpids.h"

#include <string>

class zhpTextLayout;

// A part of a laid-out text that leads somewhere: its segments, counted from the first.
class zhpHotSpot : public zccObject {
public:
    zhpHotSpot(const zhpTextLayout& layout, uint32_t firstSegment) : m_layout(layout), m_firstSegment(firstSegment) {}

    virtual uint16_t TypeCode() const { return kTypeHotSpot; }
    const zhpTextLayout& GetLayout() const { return m_layout; }
    uint32_t FirstSegment() const { return m_firstSegment; }
    uint32_t SegmentCount() const { return m_segmentCount; }
    void AddSegment() { ++m_segmentCount; }

private:
    const zhpTextLayout& m_layout;
    uint32_t m_firstSegment;
    uint32_t m_segmentCount = 0;
};

// A link to another page.
class zhpPageHotSpot final : public zhpHotSpot {
public:
    zhpPageHotSpot(const zhpTextLayout& layout, uint32_t firstSegment, uint16_t target)
        : zhpHotSpot(layout, firstSegment), m_target(target) {}

    uint16_t TypeCode() const override { return kTypePageHotSpot; }
    uint16_t GetTarget() const { return m_target; }

private:
    uint16_t m_target;
};

// A field of the return, by its path in the form set: "KIND[2].NAME" or "N[1]:REISE[2].KM[3]".
class zhpFieldHotSpot final : public zhpHotSpot {
public:
    zhpFieldHotSpot(const zhpTextLayout& layout, uint32_t firstSegment, std::string path)
        : zhpHotSpot(layout, firstSegment), m_path(std::move(path)) {}

    uint16_t TypeCode() const override { return kTypeFieldHotSpot; }
    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
};
