// The navigator's readers over a library whose records are the input: the button picture list, a screen's links,
// a screen's template, and the colour and rectangle texts of its strings. None may read outside what it is given.

#include "foundation/textgeometry.h"
#include "navigator/zgdButtonPictureList.h"
#include "navigator/zgdScreenLinks.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resourcelibrary.h"
#include "platform/win/constants.h"
#include "tests/support/files.h"
#include "uikit/zafDialogTemplateBuilder.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The directory and the library file are the fuzz target's for its whole run, and go with the process.
    static const TempDirectory directory;
    static const bool placed = (SetProgramDirectory(directory.Path()), true);
    static_cast<void>(placed);
    const ByteSpan input(data, size);
    ResourceLibrary library;
    library.Add(RT_RCDATA, MAKEINTRESOURCE(80), input);
    library.Add(RT_RCDATA, MAKEINTRESOURCE(102), input);
    library.Add(RT_DIALOG, MAKEINTRESOURCE(101), input);
    const Bytes encoded = library.Encode();
    WriteWholeFile(directory.File("WENDAR97.DLL"), AsText(encoded));
    if (const HMODULE module = LoadLibrary("WENDAR97.DLL")) {
        zgdButtonPictureList pictures;
        pictures.Load(module, 80);
        if (pictures.Count() > 0)
            static_cast<void>(pictures.FindFirstWideEnough(static_cast<int>(size)));
        zgdScreenLinks links;
        links.Read(module, 102);
        zccStatus status = kStatusOk;
        const zafDialogTemplateBuilder screen(status, 101, false, module);
        FreeLibrary(module);
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    COLORREF color = 0;
    ParseColor(zccTextView(text), color);
    RECT rect = {};
    ParseRect(zccTextView(text), rect);
    return 0;
}
