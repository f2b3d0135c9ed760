/*
 * Turns a binary resource into a list of button pictures and picks one by width. Load walks the
 * bytes with one running offset and checks it against the resource size before each read. The
 * order of the record becomes the order of the search, so narrow entries have to stand before wide
 * ones.
 */
#include "navigator/zgdButtonPictureList.h"

#include "foundation/textgeometry.h"
#include "navigator/navigatorconstants.h"
#include "platform/kernel/module.h"

#include <cstring>
#include <string_view>

namespace {

// The shortest caption place that can name four numbers.
constexpr size_t kShortestRect = 7;

} // namespace

zccStatus zgdButtonPictureList::Load(HMODULE library, uint16_t id) {
    const HRSRC found = library ? FindResource(library, MAKEINTRESOURCE(id), RT_RCDATA) : nullptr;
    const HGLOBAL loaded = found ? LoadResource(library, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    const size_t size = found ? SizeofResource(library, found) : 0;
    if (!bytes || size < 2) {
        if (loaded)
            FreeResource(loaded);
        return kStatusNoLink;
    }
    const auto word = [bytes](size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    const uint16_t count = word(0);
    size_t at = 2;
    zccStatus status = kStatusOk;
    for (uint16_t n = 0; n < count; ++n) {
        if (at + 4 > size) {
            status = kStatusNoLink;
            break;
        }
        zgdButtonPicture entry;
        entry.lowColor = word(at);
        entry.highColor = word(at + 2);
        at += 4;
        const auto* text = reinterpret_cast<const char*>(bytes + at);
        // An entry of two words and the text "4, 4, 60, 20" takes 4 + 12 + 1 = 17 bytes. At the
        // end of the data the search length is 0, so a missing text is found here as well.
        const void* end = std::memchr(text, 0, size - at);
        if (!end) {
            status = kStatusNoLink;
            break;
        }
        const std::string_view rect(text, static_cast<const char*>(end) - text);
        at += rect.size() + 1;
        // "0,0,0,0" has exactly seven characters, so a shorter text cannot hold four numbers.
        if (rect.size() < kShortestRect || ParseRect(zccTextView(rect), entry.captionRect) != kStatusOk) {
            status = kStatusNoLink;
            break;
        }
        m_entries.push_back(entry);
    }
    FreeResource(loaded);
    return status;
}

const zgdButtonPicture* zgdButtonPictureList::FindFirstWideEnough(int width) const {
    for (const zgdButtonPicture& entry : m_entries) {
        // Both widths are cut to 16 bits: the place 4 to 60 gives 56, while a width of -1 counts
        // as 65535.
        const auto room =
            static_cast<uint32_t>(static_cast<uint16_t>(entry.captionRect.right - entry.captionRect.left));
        if (room >= static_cast<uint32_t>(static_cast<uint16_t>(width)))
            return &entry;
    }
    return nullptr;
}
