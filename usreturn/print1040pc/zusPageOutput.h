#pragma once

// What the page image needs of the engine that drives it: texts at grid cells and the end of a page. While the
// engine counts pages it draws nothing.

#include <string_view>

class zusPageOutput {
public:
    virtual ~zusPageOutput() = default;

    virtual void PutCellText(int column, int row, std::string_view text) = 0;
    // Ends the device's page and starts the next page of the return.
    virtual void NextDevicePage() = 0;
    virtual bool IsCounting() const = 0;
};
