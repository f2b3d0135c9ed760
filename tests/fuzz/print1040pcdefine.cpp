// Runs arbitrary bytes as a 1040PC define file over a small return: every opcode, directive, loop and menu that the
// bytes spell goes to the formatters and the page image.

#include "tests/support/files.h"
#include "usreturn/print1040pc/zusDefineFile.h"
#include "usreturn/print1040pc/zusFieldFormatter.h"
#include "usreturn/print1040pc/zusPageImage.h"
#include "usreturn/print1040pc/zusReturnData.h"
#include "usreturn/print1040pc/zusRunContext.h"

namespace {

constexpr char kReturn[] =
    "TALDOR97 US PERSONAL\nFormset=S1995US1040PER~\nErrors=0~\n"
    "**\nSCHX-1\n*\nL5-1=100~\nL5-2=-2.5~\nNAME=Acme Tools and Hardware Supply~\nD=7/4/95~\n"
    "**\n*\n**\nSCHY:SCHX-1\n*\nL1=55~\n**\n*\n**\nEXP:SCHX-1:L9\n*\nDET-a=RENT~\n**\n*\n"
    "**\nFSCHE2\n*\n**\n*\n**\n**\n";

class Discard : public zusPageOutput {
public:
    void PutCellText(int column, int row, std::string_view text) override {
        if (column < 0 || row < 0 || text.size() > 255)
            __builtin_trap();
    }
    void NextDevicePage() override {}
    bool IsCounting() const override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The define file is rewritten for each input; the directory lives as long as the fuzz process.
    static TempDirectory s_directory;
    const std::string path = s_directory.File("SCHX.def");
    WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    zusReturnData file;
    file.Read(kReturn);
    zusFieldFormatter formatter;
    Discard output;
    zusPageImage page(output, formatter);
    page.StartEntryPages(1);
    std::vector<std::string> reports;
    zusRunContext context{file, formatter, page, [](std::string_view) { return true; }, {}, reports, false, {}};
    zusDefineFile define(context);
    int position = 0;
    if (define.OpenDefineFile(path, "SCHEDULE X", 1, 'A', 2, 1, "SCHX", position)) {
        define.RunDefineFile(
            [](zusDefineFile&, zusDefineLine& line) { line.special = line.special == 7 ? 0 : line.special; });
        define.CloseDefineFile();
    }
    return 0;
}
