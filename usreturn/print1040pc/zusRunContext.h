#pragma once

// What the steps of one 1040PC pass share: the return data, the formatter, the page image, the Defines list, the
// progress of the current line and the reports that the module composes but does not show. An internal error ends
// the pass: once its text is set, every step stops at its next line.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class zusFieldFormatter;
class zusPageImage;
class zusReturnData;

struct zusRunContext {
    zusReturnData& data;
    zusFieldFormatter& formatter;
    zusPageImage& page;
    std::function<bool(std::string_view name)> isDefined;
    std::function<void(std::string_view lineReference)> progress;
    std::vector<std::string>& reports;
    // "e2count" is true only the first time a pass asks it.
    bool e2Asked = false;
    std::string internalError;

    bool Failed() const { return !internalError.empty(); }
};
