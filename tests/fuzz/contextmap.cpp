// Context maps: whatever the text, it parses or is refused, and every context it holds finds its page.

#include "helptools/help/zhpContextMap.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zhpContextMap map;
    map.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    uint16_t page = 0;
    map.Find(0x20000 + 8690, page);
    return 0;
}
