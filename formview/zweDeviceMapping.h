#pragma once

// Form units (each form gives its own number per inch) to the units of a drawing surface and back, with the zoom, the
// origin and the scale from points to device units for fonts and lines.
//
// After every successful Recompute:
//   forward scale = device resolution / source resolution * zoom / 100      (form unit to device unit)
//   inverse scale = source resolution / device resolution * 100 / zoom
//   point scale   = device resolution / point base * zoom / 100             (device units per point)
// A scale that comes out as exactly 1.0 maps without a floating-point step.

#include "foundation/status.h"
#include "foundation/zccEngineObject.h"

#include <cstdint>

// The three values of a page placed at fixed offsets: x, y, and the change of the zoom from 100.
struct zwePlacementRecord {
    int16_t x = 0;
    int16_t y = 0;
    int16_t zoomDelta = 0;
};

class zweDeviceMapping : public zccEngineObject {
public:
    zweDeviceMapping() = default;

    // Each of these refetches the device resolution and recomputes; 6 for a zoom or a resolution of 0.
    zccStatus SetZoom(int16_t percent);
    int16_t GetZoom() const { return m_zoom; }
    zccStatus SetOrigin(int16_t x, int16_t y);
    void GetOrigin(int16_t& x, int16_t& y) const;
    zccStatus SetSourceResolution(int16_t x, int16_t y);

    void MapPoint(int x, int y, int& dx, int& dy) const;
    int MapX(int x, int& dx) const;
    int MapY(int y, int& dy) const;
    int MapX(int x) const;
    int MapY(int y) const;
    void UnmapPoint(int dx, int dy, int& x, int& y) const;
    int UnmapY(int dy, int& y) const;
    zccStatus GetPrintableExtent(int& width, int& height);

    void SetFixedPlacement(const zwePlacementRecord& record);
    void ClearFixedPlacement(int16_t& offPage);
    // All in form units; fits one page into the printable area of the sheet.
    virtual zccStatus MapPageRect(int left, int top, int right, int bottom, int pageWidth, int pageHeight,
                                  bool keepLeft);

    // With yScale the point scale of y, else of x.
    int GetLineWidth(uint16_t code, bool yScale) const;
    int PointsToDeviceY(int points) const;
    // 1 when the size changed.
    int ScaleBitmapSize(int bitmapResolution, int& width, int& height);
    zccStatus Recompute();

    virtual zccStatus GetResolution(int& x, int& y) = 0;
    virtual zccStatus GetPageSize(int& width, int& height) = 0;
    virtual zccStatus GetPrintableSize(int& width, int& height) = 0;
    virtual zccStatus GetPrintingOffset(int& x, int& y) = 0;

    // The drawing window of continuation pages, written by the form printing: while it is active only what is
    // anchored inside it is drawn, moved by the shifts. In form units.
    int16_t windowActive = 0;
    int16_t windowShiftX = 0;
    int16_t windowShiftY = 0;
    int16_t windowTop = 0;
    int16_t windowLeft = 0;
    int16_t windowHeight = 0;
    int16_t windowWidth = 0;

    bool IsFixedPlacementOn() const { return m_fixedPlacement != 0; }
    void SetOffPage() { m_offPage = 1; }
    int16_t GetPrintableWidth() const { return m_printableWidth; }
    int16_t GetPrintableHeight() const { return m_printableHeight; }

private:
    zccStatus FetchAndRecompute();

    zwePlacementRecord m_placement;
    int16_t m_fixedPlacement = 0;
    int16_t m_offPage = 0;
    int16_t m_printableWidth = 0;
    int16_t m_printableHeight = 0;
    int16_t m_originX = 0;
    int16_t m_originY = 0;
    int16_t m_sourceX = 1;
    int16_t m_sourceY = 1;
    int16_t m_deviceX = 1;
    int16_t m_deviceY = 1;
    int16_t m_pointBaseX = 72;
    int16_t m_pointBaseY = 72;
    int16_t m_zoom = 100;
    double m_inverseScaleX = 1.0;
    double m_inverseScaleY = 1.0;
    int16_t m_inverseOffsetX = 0;
    int16_t m_inverseOffsetY = 0;
    double m_forwardScaleX = 1.0;
    double m_forwardScaleY = 1.0;
    int16_t m_forwardOriginX = 0;
    int16_t m_forwardOriginY = 0;
    double m_pointScaleX = 0.0;
    double m_pointScaleY = 0.0;
};
