#pragma once

// Where the 1040PC print image goes: a device with its page metrics, characters and texts at points, brackets of
// document, page group and page, and emphasis. The engine calls each bracket when its level opens or closes.

#include <string_view>

class zus1040PCDevice {
public:
    // x offset, y offset and the device units of one inch across and down.
    struct Metrics {
        float x0 = 0;
        float y0 = 0;
        float sx = 10;
        float sy = 6;
    };

    virtual ~zus1040PCDevice() = default;

    virtual Metrics PageMetrics() const = 0;
    virtual void PutChar(int x, int y, char c) = 0;
    virtual void PutText(int x, int y, std::string_view text) = 0;
    virtual void BeginDocument() = 0;
    virtual void EndDocument() = 0;
    virtual void BeginPageGroup() {}
    virtual void EndPageGroup() {}
    // A page of the return (page 1, the entry pages, the voucher) or of Notice 974.
    virtual void BeginPage(bool notice) = 0;
    virtual void EndPage() = 0;
    virtual void Emphasis(bool on) = 0;
};
