#include "helptools/letters/zcmLetterDialogs.h"

#include "foundation/zccResString.h"
#include "helptools/letters/letterconstants.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "platform/mfc/winapp.h"
#include "uikit/zafMessageBox.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kLetterNameEdit = 1001;
constexpr char kNotFound[] = "Not found";
constexpr size_t kLongestProfileAnswer = 255;

std::string LoadText(UINT id) {
    return std::string(zccResString(static_cast<uint16_t>(id)).View());
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool FileExists(const std::string& ansiPath) {
    std::error_code error;
    return std::filesystem::exists(AnsiToFileName(ansiPath), error);
}

uint16_t ShowLetterMessage(const zccString& text, uint16_t buttons) {
    zafMessageBox box(text, static_cast<uint16_t>(buttons | MB_ICONEXCLAMATION), static_cast<int>(kIdsLetterCaption));
    return box.DoModal(nullptr);
}

void ShowHelp(DWORD context) {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(context, HELP_CONTEXT);
}

} // namespace

// ---- zcmLetterTemplatesDialog

zcmLetterTemplatesDialog::zcmLetterTemplatesDialog()
    : zafOpenFileDialog(TRUE, static_cast<uint16_t>(kIdsLetterFilter),
                        static_cast<uint16_t>(kIdsLetterDefaultExtension), static_cast<int>(kIdsLetterCaption),
                        OFN_ENABLETEMPLATE | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_SHOWHELP) {
    const std::string directory = PrepareLetterDirectory(m_directoryKnown);
    const std::string descriptions = LoadText(kIdsDescriptionsFile);
    if (m_directoryKnown) {
        m_startDirectory = directory;
        m_descriptionsFile = directory + "/" + descriptions;
    } else {
        m_startDirectory = FileNameToAnsi(ProgramDirectory());
        m_descriptionsFile = descriptions;
    }
    m_ofn.lpstrInitialDir = m_startDirectory.c_str();
}

zccString zcmLetterTemplatesDialog::GetDescription(const CString& fileName) {
    char answer[kLongestProfileAnswer + 1] = {};
    GetPrivateProfileString(LoadText(kIdsDescriptionsSection).c_str(), fileName.Text().c_str(), kNotFound, answer,
                            static_cast<int>(sizeof answer), m_descriptionsFile.c_str());
    if (std::string_view(answer) != kNotFound)
        m_description = answer;
    return zccString(answer);
}

void zcmLetterTemplatesDialog::OnHelp() {
    ShowHelp(kHelpLetterTemplates);
}

BOOL zcmLetterTemplatesDialog::OnFileNameOK() {
    const std::string chosen = m_ofn.lpstrFile ? m_ofn.lpstrFile : "";
    const size_t separator = chosen.find_last_of("/\\");
    const std::string fileName = separator == std::string::npos ? chosen : chosen.substr(separator + 1);
    const size_t point = fileName.rfind('.');
    const std::string extension = point == std::string::npos ? std::string() : Upper(fileName.substr(point + 1));
    std::string letterName;
    if (extension == LoadText(kIdsLetterExtension)) {
        m_letterPath = chosen;
        letterName = fileName;
    } else {
        const std::string directory = DirectoryOfPath(chosen);
        letterName = fileName.substr(0, point) + "." + Lower(LoadText(kIdsLetterExtension));
        m_letterPath = directory + letterName;
        if (FileExists(m_letterPath)) {
            zcmLetterSaveDialog save(letterName, directory, m_description);
            if (save.DoModal() != IDOK)
                return TRUE;
            m_letterPath = directory + letterName;
        }
    }
    WritePrivateProfileString(LoadText(kIdsDescriptionsSection).c_str(), letterName.c_str(), m_description.c_str(),
                              m_descriptionsFile.c_str());
    return FALSE;
}

// ---- zcmLetterSaveDialog

zcmLetterSaveDialog::zcmLetterSaveDialog(std::string& letterName, const std::string& directory,
                                         std::string& description)
    : zafSaveLetterDialog(zccString(letterName), zccString(description)),
      m_letterName(letterName),
      m_directory(directory),
      m_description(description) {}

zcmLetterSaveDialog::NameCheck zcmLetterSaveDialog::CheckFileName(std::string_view name) {
    const std::string extension = Lower(LoadText(kIdsLetterExtension));
    if (name.empty())
        return {false, {}, 0, 0};
    if (const size_t bad = name.find_first_of(std::string_view("/\0", 2)); bad != std::string_view::npos)
        return {false, {}, bad, bad + 1};
    const size_t point = name.rfind('.');
    if (point == std::string_view::npos)
        return {true, std::string(name) + "." + extension, 0, 0};
    if (Lower(std::string(name.substr(point + 1))) != extension)
        return {false, {}, point + 1, name.size()};
    return {true, std::string(name), 0, 0};
}

std::string zcmLetterSaveDialog::LimitDescription(std::string description) {
    if (description.size() <= kLongestLetterDescription)
        return description;
    description.resize(kLongestLetterDescription);
    ShowLetterMessage(zccResString(static_cast<uint16_t>(kIdsDescriptionTooLong)), MB_OK);
    return description;
}

bool zcmLetterSaveDialog::ConfirmOverwrite(const std::string&) {
    return ShowLetterMessage(zccResString(static_cast<uint16_t>(kIdsLetterExists)), MB_YESNO) == IDYES;
}

void zcmLetterSaveDialog::OnHelp() {
    ShowHelp(kHelpLetterSave);
}

void zcmLetterSaveDialog::OnOK() {
    const std::string typed(GetFileName().View());
    const NameCheck check = CheckFileName(typed);
    HWND edit = ::GetDlgItem(m_hWnd, kLetterNameEdit);
    if (!check.valid) {
        ShowLetterMessage(zccResString(static_cast<uint16_t>(kIdsLetterNameInvalid)), MB_OK);
        ::SetFocus(edit);
        ::SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(check.selectFrom, check.selectTo));
        return;
    }
    if (check.accepted != typed)
        ::SetWindowText(edit, check.accepted.c_str());
    const std::string path = m_directory + check.accepted;
    if (FileExists(path) && !ConfirmOverwrite(path))
        return;
    m_letterName = check.accepted;
    m_description = LimitDescription(std::string(GetDescription().View()));
    EndDialog(IDOK);
}
