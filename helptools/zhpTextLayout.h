#pragma once

#include "foundation/status.h"
#include "foundation/zccObject.h"
#include "helptools/zhpHotSpot.h"
#include "helptools/zhpTextBuffer.h"
#include "platform/gdi/gditypes.h"

#include <memory>
#include <string_view>
#include <vector>

// A piece of text on one line, in layout units from the top left of the text.
struct zhpTextSegment {
    const char* text = nullptr;
    uint16_t length = 0;
    bool bold = false;
    bool italic = false;
    zhpHotSpot* hotSpot = nullptr;
    uint16_t firstChar = 0; // in the buffer
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    std::string_view Text() const { return {text, length}; }
};

// How a piece of text measures in the font it is drawn with.
struct zhpTextExtent {
    int32_t width = 0;
    int32_t height = 0;
    int32_t ascent = 0; // with the external leading
};

// Flows a marked-up text into lines of segments for a width, with hot spots for links and field references, and
// draws any part of the result. How text measures and is drawn is left to derived layouts.
//
//  1. Lines: a line break adds the height of the line so far; a blank line takes the height of the one before.
//  2. Words wrap at blanks: a line takes the longest run of words that fits, and a word that is wider than the whole
//     width stands alone on its line. A run that ends inside a word keeps that word together with what follows.
//  3. Reference lines of one group share a value column at the right, at most half the width.
//  4. The total height is that of all lines and 1.
class zhpTextLayout : public zccObject {
public:
    zhpTextLayout() = default;
    zhpTextLayout(const zhpTextLayout&) = delete;
    zhpTextLayout& operator=(const zhpTextLayout&) = delete;
    ~zhpTextLayout() override;

    // Takes the buffer, which may be null, and lays it out again; the old one is deleted.
    void SetTextBuffer(zccStatus& status, std::unique_ptr<zhpTextBuffer> buffer);
    void SetValueAndRelayout(zccStatus& status, int32_t width);
    zhpTextBuffer* GetTextBuffer() const { return m_buffer.get(); }
    int32_t GetWidth() const { return m_width; }
    // The total height.
    int32_t GetTextLength() const { return m_height; }
    size_t GetSegmentCount() const { return m_segments.size(); }
    const zhpTextSegment& SegmentAt(size_t index) const { return m_segments[index]; }
    size_t GetHotSpotCount() const { return m_hotSpots.size(); }
    void SetIndent(int32_t indent) { m_indent = indent; }

    const zhpTextSegment* FindSegmentOfChar(uint32_t index) const;
    const zhpHotSpot* HotSpotAt(int32_t x, int32_t y) const;
    // Draws every segment that meets the rectangle, those of hot spots in the link colour.
    void DrawRange(HDC dc, int32_t top, int32_t bottom, int32_t left, int32_t right, COLORREF linkColour);
    virtual void SetUserValue(int32_t) {}

    zccStatus Layout();

protected:
    virtual zhpTextExtent MeasureSegment(std::string_view text, bool bold, bool italic, bool hot) = 0;
    virtual int32_t GetAverageCharWidth() = 0;
    // The length of the longest run of the text that ends before a blank and is narrower than the width; 0 when none.
    virtual size_t FitCharacters(std::string_view text, bool bold, bool italic, bool hot, int32_t width);
    // Drawing: the derived layout selects its font and writes the text.
    virtual void DrawSegment(HDC dc, const zhpTextSegment& segment, int32_t top) = 0;
    virtual bool BeginMeasuring() { return true; }
    virtual void EndMeasuring() {}

private:
    struct Line;
    void Place(Line& line, std::string_view text, uint32_t firstChar, bool bold, bool italic, zhpHotSpot* hot);
    void BreakLine(Line& line, int32_t left);
    void Wrap(Line& line, std::string_view text, uint32_t firstChar, bool bold, bool italic, zhpHotSpot* hot,
              int32_t left, int32_t right, int32_t keepTogether);
    int32_t KeepTogetherWidth(uint32_t tokenEnd, bool bold, bool italic);
    zccStatus LayoutReferenceGroup(Line& line, std::vector<std::string_view>& group, std::vector<uint32_t>& starts);

    std::unique_ptr<zhpTextBuffer> m_buffer;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_indent = 0;
    std::vector<zhpTextSegment> m_segments;
    std::vector<std::unique_ptr<zhpHotSpot>> m_hotSpots;
};
