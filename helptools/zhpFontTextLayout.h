#pragma once

#include "helptools/zhpTextLayout.h"

#include <string>

// A layout that measures and draws with four fonts of one face: normal, bold, underlined (links and references)
// and italic. A segment is bold when bold, else italic when italic, else underlined when it leads somewhere.
class zhpFontTextLayout : public zhpTextLayout {
public:
    ~zhpFontTextLayout() override;

protected:
    // The fonts are made on the first measure, for the face and height the derived layout names.
    virtual std::string GetFaceName() = 0;
    virtual int GetFontHeight() = 0;
    // A context to measure in, and its release.
    virtual HDC GetDrawContext() = 0;
    virtual void ReleaseDrawContext(HDC) {}

    zhpTextExtent MeasureSegment(std::string_view text, bool bold, bool italic, bool hot) override;
    int32_t GetAverageCharWidth() override;
    void DrawSegment(HDC dc, const zhpTextSegment& segment, int32_t top) override;
    bool BeginMeasuring() override;
    void EndMeasuring() override;

private:
    bool CreateFonts();
    HFONT FontFor(bool bold, bool italic, bool hot) const;

    HFONT m_normal = nullptr;
    HFONT m_bold = nullptr;
    HFONT m_underlined = nullptr;
    HFONT m_italic = nullptr;
    HDC m_measuring = nullptr;
    int32_t m_averageWidth = 0;
};

// For windows: the face of string 11250, 16 pixels high.
class zhpScreenTextLayout final : public zhpFontTextLayout {
public:
    zhpScreenTextLayout();
    ~zhpScreenTextLayout() override;

protected:
    std::string GetFaceName() override { return m_face; }
    int GetFontHeight() override { return kHeight; }
    HDC GetDrawContext() override;

private:
    static constexpr int kHeight = 16;

    std::string m_face;
    HDC m_context = nullptr;
};

// For a printer or another output device: the face selected in the device, 12 points high. Draws a page whose
// top is the user value.
class zhpDeviceTextLayout final : public zhpFontTextLayout {
public:
    explicit zhpDeviceTextLayout(HDC device);

    void SetUserValue(int32_t pageTop) override { m_pageTop = pageTop; }

protected:
    std::string GetFaceName() override;
    int GetFontHeight() override;
    HDC GetDrawContext() override { return m_device; }
    void DrawSegment(HDC dc, const zhpTextSegment& segment, int32_t top) override;

private:
    HDC m_device;
    int32_t m_pageTop = 0;
};
