/*
 * Converts between source coordinates and device coordinates, and fits a page onto a sheet. The
 * setters store zoom, origin or source resolution and then fetch the device resolution, while
 * MapPageRect derives all of these from page and sheet sizes. Both ways end in Recompute, which
 * turns the stored values into the factors and offsets that the mapping methods read. MapPageRect
 * puts extents in place of resolutions, so a later setter call discards its fit for the device's
 * own resolution.
 */
#include "formview/zweDeviceMapping.h"

#include "formview/formviewconstants.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t kPointsPerInch = 72;

// Tenths of a point of the line width codes.
constexpr int kLineTenths[kLineWidthCodes] = {2, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};

// The cast cuts toward zero: 5 at 1.5 gives 7, and -5 gives -7. A scale of exactly 1.0 skips the
// floating point step.
int Scale(int value, double scale) {
    return scale == 1.0 ? value : static_cast<int>(value * scale);
}

// Values beyond 16 bits stop at the limit instead of wrapping: 40000 becomes 32767.
int16_t Narrow(double value) {
    return static_cast<int16_t>(std::clamp(value, double{INT16_MIN}, double{INT16_MAX}));
}

} // namespace

zccStatus zweDeviceMapping::FetchAndRecompute() {
    int x = 0;
    int y = 0;
    if (const zccStatus status = GetResolution(x, y))
        return status;
    m_deviceX = Narrow(x);
    m_deviceY = Narrow(y);
    return Recompute();
}

zccStatus zweDeviceMapping::SetZoom(int16_t percent) {
    if (percent == 0)
        return kStatusNullArgument;
    // MapPageRect may have changed the point base, so each setter returns it to 72 before the true
    // device resolution is used again.
    m_pointBaseX = m_pointBaseY = kPointsPerInch;
    m_zoom = percent;
    return FetchAndRecompute();
}

zccStatus zweDeviceMapping::SetOrigin(int16_t x, int16_t y) {
    m_pointBaseX = m_pointBaseY = kPointsPerInch;
    m_originX = x;
    m_originY = y;
    return FetchAndRecompute();
}

void zweDeviceMapping::GetOrigin(int16_t& x, int16_t& y) const {
    x = m_originX;
    y = m_originY;
}

zccStatus zweDeviceMapping::SetSourceResolution(int16_t x, int16_t y) {
    // Recompute divides by the source resolution, so zero is refused before anything is stored.
    if (x == 0 || y == 0)
        return kStatusNullArgument;
    m_pointBaseX = m_pointBaseY = kPointsPerInch;
    m_sourceX = x;
    m_sourceY = y;
    return FetchAndRecompute();
}

zccStatus zweDeviceMapping::Recompute() {
    if (m_deviceX == 0 || m_deviceY == 0) {
        // Without a device resolution the mapping falls back to scale 1 with the plain origin, so
        // the factors stay usable although a failure is returned.
        m_inverseScaleX = m_inverseScaleY = m_forwardScaleX = m_forwardScaleY = m_pointScaleX = m_pointScaleY = 1.0;
        m_forwardOriginX = m_inverseOffsetX = m_originX;
        m_forwardOriginY = m_inverseOffsetY = m_originY;
        return kStatusDeviceFailed;
    }
    if (m_sourceX == m_deviceX && m_sourceY == m_deviceY) {
        m_inverseScaleX = m_inverseScaleY = m_forwardScaleX = m_forwardScaleY = 1.0;
    } else {
        m_inverseScaleX = static_cast<double>(m_sourceX) / m_deviceX;
        m_inverseScaleY = static_cast<double>(m_sourceY) / m_deviceY;
        m_forwardScaleX = static_cast<double>(m_deviceX) / m_sourceX;
        m_forwardScaleY = static_cast<double>(m_deviceY) / m_sourceY;
    }
    if (m_deviceX == kPointsPerInch && m_deviceY == kPointsPerInch) {
        m_pointScaleX = m_pointScaleY = 1.0;
    } else {
        // Gives device units per point: 600 over a base of 72 is about 8.33. After MapPageRect
        // both numbers are extents, but their ratio keeps this meaning.
        m_pointScaleX = m_pointBaseX ? static_cast<double>(m_deviceX) / m_pointBaseX : 1.0;
        m_pointScaleY = m_pointBaseY ? static_cast<double>(m_deviceY) / m_pointBaseY : 1.0;
    }
    if (m_zoom != 100) {
        const double zoom = m_zoom / 100.0;
        // Zoom works in opposite directions: at 200 the forward factors double and the inverse
        // ones halve.
        m_inverseScaleX /= zoom;
        m_inverseScaleY /= zoom;
        m_forwardScaleX *= zoom;
        m_forwardScaleY *= zoom;
        m_pointScaleX *= zoom;
        m_pointScaleY *= zoom;
    }
    m_forwardOriginX = m_originX;
    m_forwardOriginY = m_originY;
    // The origin is in device units, so the way back needs it scaled. With source 300, device 600
    // and origin 50, x = 100 maps to 200 - 50 = 150, and back to 75 + 25 = 100.
    m_inverseOffsetX = static_cast<int16_t>(Scale(m_originX, m_inverseScaleX));
    m_inverseOffsetY = static_cast<int16_t>(Scale(m_originY, m_inverseScaleY));
    return kStatusOk;
}

// Scales first and subtracts the origin after, so a negative origin moves the output right and
// down.
void zweDeviceMapping::MapPoint(int x, int y, int& dx, int& dy) const {
    dx = Scale(x, m_forwardScaleX) - m_forwardOriginX;
    dy = Scale(y, m_forwardScaleY) - m_forwardOriginY;
}

int zweDeviceMapping::MapX(int x, int& dx) const {
    return dx = Scale(x, m_forwardScaleX) - m_forwardOriginX;
}

int zweDeviceMapping::MapY(int y, int& dy) const {
    return dy = Scale(y, m_forwardScaleY) - m_forwardOriginY;
}

int zweDeviceMapping::MapX(int x) const {
    int dx = 0;
    return MapX(x, dx);
}

int zweDeviceMapping::MapY(int y) const {
    int dy = 0;
    return MapY(y, dy);
}

void zweDeviceMapping::UnmapPoint(int dx, int dy, int& x, int& y) const {
    x = Scale(dx, m_inverseScaleX) + m_inverseOffsetX;
    y = Scale(dy, m_inverseScaleY) + m_inverseOffsetY;
}

int zweDeviceMapping::UnmapY(int dy, int& y) const {
    return y = Scale(dy, m_inverseScaleY) + m_inverseOffsetY;
}

// Subtracting the unmapped zero point removes the origin and leaves a pure size in source units.
// With an inverse scale of 0.5 and origin 50, a width of 1000 gives 525 - 25 = 500.
zccStatus zweDeviceMapping::GetPrintableExtent(int& width, int& height) {
    int w = 0;
    int h = 0;
    if (const zccStatus status = GetPrintableSize(w, h))
        return status;
    int x0 = 0;
    int y0 = 0;
    UnmapPoint(w, h, width, height);
    UnmapPoint(0, 0, x0, y0);
    width -= x0;
    height -= y0;
    return kStatusOk;
}

// Only stores the record. The mapping in force stays as it is until the next MapPageRect takes
// origin and zoom from it.
void zweDeviceMapping::SetFixedPlacement(const zwePlacementRecord& record) {
    m_placement = record;
    m_fixedPlacement = 1;
    m_offPage = 0;
}

void zweDeviceMapping::ClearFixedPlacement(int16_t& offPage) {
    offPage = m_offPage;
    m_fixedPlacement = 0;
}

// Measures the page with the mapping in force at the call, so the result depends on the state set
// before. With a fixed placement the rectangle is ignored; otherwise its top and, with keepLeft,
// its left edge decide the shift.
zccStatus zweDeviceMapping::MapPageRect(int left, int top, int right, int bottom, int pageWidth, int pageHeight,
                                        bool keepLeft) {
    if (m_fixedPlacement)
        left = top = right = bottom = 0;
    int x0 = 0;
    int y0 = 0;
    int width = 0;
    int height = 0;
    int mappedLeft = 0;
    int mappedTop = 0;
    MapPoint(0, 0, x0, y0);
    MapPoint(pageWidth, pageHeight, width, height);
    MapPoint(left, top, mappedLeft, mappedTop);
    // Taking away the mapped zero point cancels the current origin, so these are sizes and
    // distances.
    width -= x0;
    height -= y0;
    mappedLeft -= x0;
    mappedTop -= y0;

    int sheetWidth = 0;
    int sheetHeight = 0;
    int printableWidth = 0;
    int printableHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    zccStatus status = GetPageSize(sheetWidth, sheetHeight);
    if (status == kStatusOk)
        status = GetPrintableSize(printableWidth, printableHeight);
    if (status == kStatusOk)
        status = GetPrintingOffset(offsetX, offsetY);
    if (status != kStatusOk)
        return status;
    m_printableWidth = Narrow(printableWidth);
    m_printableHeight = Narrow(printableHeight);
    if (m_deviceX != 0 && m_deviceY != 0) {
        // Must run before m_deviceX is replaced by the width. With base 72, width 1200 and
        // resolution 600 the base becomes 144, and 1200 / 144 equals 600 / 72, so point sizes keep
        // their scale. Adding 0.5 before cutting rounds to the nearest.
        m_pointBaseX = Narrow(std::trunc(m_pointBaseX * static_cast<double>(width) / m_deviceX + 0.5));
        m_pointBaseY = Narrow(std::trunc(m_pointBaseY * static_cast<double>(height) / m_deviceY + 0.5));
    }
    if (m_fixedPlacement) {
        m_originX = m_placement.x;
        m_originY = m_placement.y;
        m_zoom = static_cast<int16_t>(100 + m_placement.zoomDelta);
    } else {
        // A page larger than the printable area is shrunk to it, each direction on its own. The
        // point base was taken from the full size, so point sizes shrink along with the page.
        height = std::min(height, printableHeight);
        width = std::min(width, printableWidth);
        int shiftY = 0;
        // The page moves down only by the free space: a top of 100, an offset of 30 and 50 units
        // free give 50, not 70.
        if (printableHeight - height > 0 && mappedTop > offsetY)
            shiftY = std::min(mappedTop - offsetY, printableHeight - height);
        int shiftX = 0;
        if (printableWidth - width > 0) {
            // Centres on the whole sheet and then takes off the unprintable margin: sheet 1000,
            // width 600 and offset 20 give 180. The limit below keeps the page inside the
            // printable area.
            if (!keepLeft)
                shiftX = std::max((sheetWidth - width) / 2 - offsetX, 0);
            else if (mappedLeft > offsetX)
                shiftX = mappedLeft - offsetX;
            shiftX = std::min(shiftX, printableWidth - width);
        }
        // Negative because MapPoint subtracts the origin: a shift of 180 is stored as -180 and
        // moves the output right by 180.
        m_originX = Narrow(-shiftX);
        m_originY = Narrow(-shiftY);
        m_zoom = 100;
    }
    // Page and fitted extents stand in for the resolutions, so Recompute gets their ratio as the
    // scale: a page width of 300 fitted to 600 gives 2.
    m_sourceX = Narrow(pageWidth);
    m_sourceY = Narrow(pageHeight);
    m_deviceX = Narrow(width);
    m_deviceY = Narrow(height);
    return Recompute();
}

// Codes past the table use its last entry. Code 3 is 20 tenths, which at 8.33 units per point
// gives 16; thin lines are kept at one unit so that they do not vanish.
int zweDeviceMapping::GetLineWidth(uint16_t code, bool yScale) const {
    const int tenths = kLineTenths[std::min<uint16_t>(code, kLineWidthCodes - 1)];
    const double scale = yScale ? m_pointScaleY : m_pointScaleX;
    return std::max(static_cast<int>(tenths * scale / 10.0), 1);
}

// Cuts the fraction but returns at least 1, for 0 points too.
int zweDeviceMapping::PointsToDeviceY(int points) const {
    return std::max(static_cast<int>(points * m_pointScaleY), 1);
}

// Returns 1 only if the size was changed; on a failed query or a resolution that is not positive
// it returns 0 and leaves width and height alone. The resolution is asked for anew because
// m_deviceX may hold a page extent. A bitmap 100 wide made for 300 becomes 200 on a 600 device at
// zoom 100.
int zweDeviceMapping::ScaleBitmapSize(int bitmapResolution, int& width, int& height) {
    int resolutionX = 0;
    int resolutionY = 0;
    if (GetResolution(resolutionX, resolutionY) != kStatusOk || bitmapResolution <= 0)
        return 0;
    if (resolutionX == resolutionY && resolutionY == bitmapResolution && m_zoom == 100)
        return 0;
    double scaleX = static_cast<double>(resolutionX) / bitmapResolution;
    double scaleY = static_cast<double>(resolutionY) / bitmapResolution;
    if (m_zoom != 100) {
        scaleX *= m_zoom / 100.0;
        scaleY *= m_zoom / 100.0;
    }
    const int newWidth = Scale(width, scaleX);
    const int newHeight = Scale(height, scaleY);
    if (newWidth == width && newHeight == height)
        return 0;
    width = newWidth;
    height = newHeight;
    return 1;
}
