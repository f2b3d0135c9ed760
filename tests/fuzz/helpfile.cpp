// Help files: whatever the bytes, every page reads whole and by each of its anchors, and the keywords read, without a
// byte read outside the file.

#include "helptools/help/zhpHelpFile.h"
#include "helptools/help/zhpKeywordList.h"
#include "helptools/zhpTextBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zhpHelpFile file;
    zccStatus status = kStatusOk;
    file.OpenHelpBytes(status, Bytes(data, data + size));
    if (status != kStatusOk)
        return 0;
    for (const int16_t context : file.GetContexts()) {
        zhpTextBuffer buffer;
        uint32_t anchor = 0;
        zccStatus read = kStatusOk;
        file.ReadPage(read, context, true, nullptr, nullptr, buffer, anchor);
        std::vector<zccNameKey> anchors;
        zccStatus listed = kStatusOk;
        file.ReadPageAnchors(listed, context, anchors);
        for (const zccNameKey& name : anchors) {
            zhpTextBuffer part;
            zccStatus partRead = kStatusOk;
            file.ReadPage(partRead, context, false, nullptr, &name, part, anchor);
        }
    }
    zhpKeywordList keywords;
    file.ReadKeywords(status, keywords);
    return 0;
}
