#pragma once

#include "platform/gdi/device.h"
#include "platform/gdi/typeface.h"

#include <string>

namespace gdi {

// Draws pages of a PDF document in memory. Outside a document nothing is drawn.
class PdfDevice : public Device {
public:
    static constexpr int kDotsPerInch = 300;
    // The edge that an office printer cannot reach; the device's origin lies inside it.
    static constexpr int kMargin = kDotsPerInch / 6;

    // The size of the paper in dots, as it lies.
    SIZE Paper() const { return m_paper; }
    // False when the page has been drawn on.
    bool SetPaper(SIZE paper);

    bool HasDocument() const { return m_surface != nullptr; }
    bool HasPage() const { return m_page != nullptr; }
    bool BeginDocument(const std::string& title);
    bool FinishPage();
    // The bytes of the document; nothing when writing it failed.
    std::optional<std::string> FinishDocument();
    void DiscardDocument();

    DeviceFacts Facts() override;
    Region Drawable() override;
    void Fill(std::span<const RECT> shape, const Region& clip, const Ink& ink, Rop rop) override;
    void Blit(const Image& image, const RECT& target, const Region& clip, const Ink& ink, Rop rop) override;
    void ShowGlyphs(const ScaledFont& font, std::span<const PlacedGlyph> glyphs, const Region& clip,
                    Pixel color) override;

private:
    // The page, begun if need be.
    cairo_t* Page();
    template <typename Draw>
    void DrawClipped(const Region& clip, Draw draw);

    SIZE m_paper;
    // In this order, because the surface writes until it is destroyed.
    std::string m_bytes;
    CairoSurface m_surface;
    CairoContext m_page;
};

} // namespace gdi
