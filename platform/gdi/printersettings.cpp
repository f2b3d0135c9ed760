// The printers and their settings.

#include "platform/gdi/printer.h"

#include "platform/gdi/printservice.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/reset.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

constexpr PaperInfo kPapers[] = {{DMPAPER_A4, "A4", {2100, 2970}},
                                 {DMPAPER_A5, "A5", {1480, 2100}},
                                 {DMPAPER_A3, "A3", {2970, 4200}},
                                 {DMPAPER_LETTER, "Letter", {2159, 2794}},
                                 {DMPAPER_LEGAL, "Legal", {2159, 3556}}};
constexpr int16_t kSmallestPaperSide = 254;

constexpr int kAccepted = 1;
constexpr int kCancelled = 2;

std::map<std::string, DEVMODE> storedModes;
PrinterSetupPrompt setupPrompt;

const ResetHook resetPrinters(ResetStage::Gdi, [] {
    storedModes.clear();
    setupPrompt = nullptr;
});

// Takes over the settings that `changes` names and that make sense.
void Merge(DEVMODE& mode, const DEVMODE& changes) {
    if (changes.dmFields & DM_ORIENTATION)
        mode.dmOrientation = changes.dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    if (changes.dmFields & DM_COPIES && changes.dmCopies > 0)
        mode.dmCopies = changes.dmCopies;
    const PaperInfo* const paper = std::ranges::find(kPapers, changes.dmPaperSize, &PaperInfo::id);
    if (changes.dmFields & DM_PAPERSIZE && paper != std::end(kPapers)) {
        mode.dmPaperSize = paper->id;
        mode.dmPaperWidth = static_cast<int16_t>(paper->size.cx);
        mode.dmPaperLength = static_cast<int16_t>(paper->size.cy);
    }
    if (changes.dmFields & DM_PAPERWIDTH && changes.dmPaperWidth >= kSmallestPaperSide) {
        mode.dmPaperWidth = changes.dmPaperWidth;
        mode.dmFields |= DM_PAPERWIDTH;
    }
    if (changes.dmFields & DM_PAPERLENGTH && changes.dmPaperLength >= kSmallestPaperSide) {
        mode.dmPaperLength = changes.dmPaperLength;
        mode.dmFields |= DM_PAPERLENGTH;
    }
}

} // namespace

std::vector<PrinterInfo> ListPrinters() {
    std::vector<PrinterInfo> printers{{kPrinterDriver, kPdfFilePrinter, "FILE:"}};
    const std::vector<std::string> queues = gdi::PrintQueues();
    for (const std::string& queue : queues)
        printers.push_back({kPrinterDriver, FileNameToAnsi(queue), "CUPS:"});
    const std::string preferred = queues.empty() ? "" : FileNameToAnsi(gdi::DefaultPrintQueue());
    const auto found = std::ranges::find(printers, preferred, &PrinterInfo::device);
    (found != printers.end() ? *found : printers.front()).isDefault = true;
    return printers;
}

PrinterInfo DefaultPrinter() {
    const std::vector<PrinterInfo> printers = ListPrinters();
    return *std::ranges::find_if(printers, &PrinterInfo::isDefault);
}

std::span<const PaperInfo> ListPapers() {
    return kPapers;
}

DEVMODE GetPrinterDevMode(const std::string& device) {
    if (const auto stored = storedModes.find(device); stored != storedModes.end())
        return stored->second;
    DEVMODE mode;
    CopyToBuffer(device, mode.dmDeviceName, CCHDEVICENAME);
    mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    mode.dmPaperSize = DMPAPER_A4;
    mode.dmCopies = 1;
    Merge(mode, DEVMODE(mode));
    return mode;
}

int ExtDeviceMode(HWND owner, DEVMODE* output, LPCSTR device, const DEVMODE* input, WORD mode) {
    if (mode == 0)
        return sizeof(DEVMODE);
    if (!device || (mode & DM_COPY && !output) || (mode & DM_MODIFY && !input) || (mode & DM_PROMPT && !setupPrompt))
        return -1;
    DEVMODE settings = GetPrinterDevMode(device);
    if (mode & DM_MODIFY)
        Merge(settings, *input);
    if (mode & DM_PROMPT) {
        DEVMODE chosen = settings;
        if (!setupPrompt(owner, chosen))
            return kCancelled;
        Merge(settings, chosen);
    }
    if (mode & DM_UPDATE)
        storedModes[device] = settings;
    if (mode & DM_COPY)
        *output = settings;
    return kAccepted;
}

void SetPrinterSetupPrompt(PrinterSetupPrompt prompt) {
    setupPrompt = std::move(prompt);
}

HGLOBAL CreateDevMode(const DEVMODE& mode) {
    return GlobalAllocCopy({reinterpret_cast<const uint8_t*>(&mode), sizeof mode});
}

std::optional<DEVMODE> ReadDevMode(HGLOBAL block) {
    const ByteSpan bytes = GlobalBytes(block);
    DEVMODE mode;
    if (bytes.size() < sizeof mode)
        return std::nullopt;
    std::memcpy(&mode, bytes.data(), sizeof mode);
    return mode;
}

HGLOBAL CreateDevNames(const PrinterInfo& printer) {
    ByteWriter writer;
    writer.Zeros(offsetof(DEVNAMES, wDefault)).U16(printer.isDefault ? DN_DEFAULTPRN : 0);
    const auto append = [&](size_t field, const std::string& text) {
        writer.PatchU16(field, static_cast<uint32_t>(writer.Size()));
        writer.ZeroTerminated(text);
    };
    append(offsetof(DEVNAMES, wDriverOffset), printer.driver);
    append(offsetof(DEVNAMES, wDeviceOffset), printer.device);
    append(offsetof(DEVNAMES, wOutputOffset), printer.port);
    return GlobalAllocCopy(writer.Data());
}

std::optional<PrinterInfo> ReadDevNames(HGLOBAL block) {
    ByteReader reader(GlobalBytes(block));
    const auto text = [&](size_t field) { return std::string(reader.Seek(reader.Seek(field).U16()).ZeroTerminated()); };
    const PrinterInfo printer{text(offsetof(DEVNAMES, wDriverOffset)), text(offsetof(DEVNAMES, wDeviceOffset)),
                              text(offsetof(DEVNAMES, wOutputOffset)),
                              (reader.Seek(offsetof(DEVNAMES, wDefault)).U16() & DN_DEFAULTPRN) != 0};
    return reader.Ok() ? std::optional(printer) : std::nullopt;
}
