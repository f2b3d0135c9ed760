// The text of a picture menu comes from the navigator's library: whatever it holds, the menu takes a picture path
// and at most three item names, none of which holds the separator, and as many as the text has complete pairs.

#include "helptools/media/zmvMenuPanel.h"

#include <algorithm>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zmvMenuPanel menu(nullptr);
    const int count = menu.ParseMenuText(text);
    const auto fields = static_cast<int>(std::count(text.begin(), text.end(), ';')) + 1;
    if (count < 0 || count > static_cast<int>(zmvMenuPanel::kMaxItems) || count != std::min(3, (fields - 1) / 2))
        __builtin_trap();
    if (menu.PicturePath().find(';') != std::string::npos || menu.PicturePath().size() > text.size())
        __builtin_trap();
    for (size_t i = 0; i < zmvMenuPanel::kMaxItems; ++i)
        if (menu.ItemName(i).find(';') != std::string::npos ||
            (static_cast<int>(i) >= count && !menu.ItemName(i).empty()))
            __builtin_trap();
    return 0;
}
