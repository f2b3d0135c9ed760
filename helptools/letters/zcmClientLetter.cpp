#include "helptools/letters/zcmClientLetter.h"

#include "foundation/zccFile.h"
#include "foundation/zccResString.h"
#include "helptools/letters/letterconstants.h"
#include "helptools/letters/zclLetter.h"
#include "helptools/letters/zclLetterDirectory.h"
#include "helptools/letters/zcmLetterDialogs.h"
#include "helptools/letters/zcmLetterLauncher.h"
#include "shell/shellconstants.h"
#include "shell/zafIdleRecalc.h"
#include "shell/ztfDocument.h"
#include "shell/ztfFileIO.h"
#include "shell/ztfMessage.h"

#include <cctype>
#include <memory>
#include <string>

namespace {

std::string UpperExtension(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    const size_t point = path.rfind('.');
    if (point == std::string::npos || (separator != std::string::npos && point < separator))
        return {};
    std::string extension = path.substr(point + 1);
    for (char& c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension;
}

zccStatus WriteBytes(const std::string& path, const zccString& text) {
    zccStatus status = kStatusOk;
    zccFile file(status, std::string_view(path));
    if (status == kStatusOk)
        status = file.Open(zccOpenMode::Create, true);
    if (status != kStatusOk)
        return status;
    status = file.Write(ByteSpan(reinterpret_cast<const uint8_t*>(text.Text()), text.Length()));
    const zccStatus closed = file.Close();
    return status != kStatusOk ? status : closed;
}

} // namespace

BEGIN_MESSAGE_MAP(zcmClientLetter, zafCmdTarget)
    ON_COMMAND(kCmdClientLetter, OnClientLetter)
    ON_UPDATE_COMMAND_UI(kCmdClientLetter, OnUpdateClientLetter)
END_MESSAGE_MAP()

zcmClientLetter::zcmClientLetter(ztfDocument* document) : zafCmdTarget(kName), m_document(document) {}

void zcmClientLetter::OnUpdateClientLetter(CCmdUI* item) {
    item->Enable(TRUE);
}

zccString LetterNotWrittenText(const std::string& path, zccStatus status) {
    std::string text(zccResString(static_cast<uint16_t>(kIdsLetterNotWritten)).View());
    if (const size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, path);
    text += "\n\n";
    text += zccResString(static_cast<uint16_t>(FileErrorTextId(status))).View();
    return zccString(text);
}

zccStatus WriteFilledLetter(zfsReturnFile& returnFile, const std::string& templatePath, const std::string& letterPath) {
    zccStatus status = kStatusOk;
    const zccPath file(status, templatePath);
    if (status != kStatusOk)
        return status;
    const auto letter = std::make_unique<zclEntityLetter>(status, returnFile, zccString(templatePath), &file);
    if (status != kStatusOk)
        return status;
    zccString text;
    letter->Merge(kMergeValues, text, nullptr);
    return text.IsEmpty() ? kStatusItemMissing : WriteBytes(letterPath, text);
}

void zcmClientLetter::OnClientLetter() {
    zcmLetterTemplatesDialog dialog;
    if (dialog.DoModal(TRUE, nullptr) != IDOK)
        return;
    const std::string chosen(dialog.GetPathName().Text());
    std::string letterPath = chosen;
    if (UpperExtension(chosen) == std::string(zccResString(static_cast<uint16_t>(kIdsTemplateExtension)).View())) {
        zfsReturnFile* returnFile = m_document ? m_document->GetReturnStore() : nullptr;
        if (!returnFile)
            return;
        // The letter shows what the forms show once they are calculated through.
        zafRecalcJob job;
        RunPendingRecalc(job.m_status, kBusyWindowThreshold, kIdsRecalculating, kBusyWindowMinimumTime, &job);
        letterPath = dialog.GetLetterPath();
        const zccStatus written = WriteFilledLetter(*returnFile, chosen, letterPath);
        if (written == kStatusItemMissing)
            return;
        if (!dialog.IsDirectoryKnown()) {
            std::string directory = DirectoryOfPath(chosen);
            if (directory.size() > 1)
                directory.pop_back();
            RememberLetterDirectory(directory);
        }
        if (written != kStatusOk) {
            ztfMessage(LetterNotWrittenText(letterPath, written), MB_ICONEXCLAMATION | MB_OK,
                       static_cast<int>(kIdsLetterCaption));
            return;
        }
    }
    zcmLetterLauncher launcher(zcmLetterLauncher::kRegisteredCommand, zccString(letterPath), SW_SHOWMAXIMIZED);
    const UINT result = launcher.Run();
    if (result < kExecStarted)
        ztfMessage(DescribeLaunchFailure(result), MB_ICONEXCLAMATION | MB_OK);
}
