/*
 * Wraps the common file dialog: DoModal fills the OPENFILENAME fields from the members, runs the
 * dialog and works out whether one path or a directory with several names came back. In the second
 * case the path getters read the name at m_position, which NextSelection moves along the result
 * buffer. While a Save dialog is open, OnFileNameOK checks the typed name through CheckSaveName
 * and keeps the dialog open on a bad one. The letter dialogs build on this with a description line
 * and with edit fields that are read live while their window exists.
 */
#include "shell/zafFileDialog.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"
#include "platform/win/dialog.h"
#include "shell/documentids.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Room for many names of a multiple selection; the single name uses the dialog's own buffer.
constexpr size_t kSelectionSize = 64 * 1024;

} // namespace

zafFileDialog::zafFileDialog(BOOL open, uint16_t filterId, uint16_t defaultExtensionId, int titleId, DWORD flags)
    : CFileDialog(open), m_isOpen(open), m_titleId(titleId), m_flags(flags) {
    m_filter.LoadId(filterId);
    m_defaultExtension.LoadId(defaultExtensionId);
}

zafFileDialog::zafFileDialog(BOOL open, const zccString& filter, const zccString& defaultExtension, int titleId,
                             DWORD flags)
    : CFileDialog(open),
      m_isOpen(open),
      m_filter(filter),
      m_defaultExtension(defaultExtension),
      m_titleId(titleId),
      m_flags(flags) {}

int zafFileDialog::DoModal(BOOL keepDirectory, LPCSTR initialName) {
    m_ofn.Flags = m_flags | OFN_ENABLEHOOK | OFN_HIDEREADONLY | (keepDirectory ? OFN_NOCHANGEDIR : 0);
    if (!m_filter.IsEmpty()) {
        m_filterText = m_filter.ToStdString();
        // The dialog wants pairs of strings, each ended by a zero, and an empty string at the end.
        // "Letters|*.let" becomes two zero-terminated strings here, and the terminator that c_str
        // adds supplies the closing empty one. The text is a member because lpstrFilter points
        // into it while the dialog runs.
        std::replace(m_filterText.begin(), m_filterText.end(), '|', '\0');
        m_filterText += '\0';
        m_ofn.lpstrFilter = m_filterText.c_str();
    }
    if (m_titleId != kSystemCaption) {
        m_caption.LoadString(static_cast<UINT>(m_titleId));
        m_ofn.lpstrTitle = m_caption;
    }
    m_ofn.lpstrDefExt = m_defaultExtension.IsEmpty() ? nullptr : m_defaultExtension.CStr();
    const std::string initial = initialName ? initialName : "";
    if (m_flags & OFN_ALLOWMULTISELECT) {
        // Filled anew on each call, so no names of an earlier selection remain. lpstrFile points
        // into this vector, and the getters read it after the dialog has closed, so it must not be
        // resized in between.
        m_selection.assign(kSelectionSize, '\0');
        CopyToBuffer(initial, m_selection.data(), static_cast<int>(m_selection.size()));
        m_ofn.lpstrFile = m_selection.data();
        m_ofn.nMaxFile = static_cast<DWORD>(m_selection.size());
    } else {
        CopyToBuffer(initial, m_ofn.lpstrFile, static_cast<int>(m_ofn.nMaxFile));
    }
    m_multiple = FALSE;
    m_position = 0;
    const int result = CFileDialog::DoModal();
    // Several files come as the directory and the names, blanks between; then a blank stands before the offset.
    // A single path may hold blanks of its own.
    const std::string_view chosen = m_ofn.lpstrFile;
    // The character before the file offset decides. "/home/a one.txt two.txt" has offset 8 and a
    // blank at 7: the directory is "/home/a" and the first name starts at 8. "/home/a b.txt" has
    // offset 6 with a slash before it, so it stays a single path despite its blank.
    if (result == IDOK && (m_flags & OFN_ALLOWMULTISELECT) && m_ofn.nFileOffset > 0 &&
        m_ofn.nFileOffset <= chosen.size() && chosen[m_ofn.nFileOffset - 1] == ' ') {
        m_multiple = TRUE;
        m_directory = std::string(chosen.substr(0, m_ofn.nFileOffset - 1));
        m_position = m_ofn.nFileOffset;
    }
    return result;
}

std::string zafFileDialog::CurrentName() const {
    const std::string_view chosen = m_ofn.lpstrFile;
    // Past the last name, where NextSelection leaves the position, the name is empty.
    if (m_position >= chosen.size())
        return {};
    const size_t end = chosen.find(' ', m_position);
    return std::string(
        chosen.substr(m_position, end == std::string_view::npos ? std::string_view::npos : end - m_position));
}

CString zafFileDialog::GetPathName() const {
    if (!m_multiple)
        return CFileDialog::GetPathName();
    // A selection made in the root directory already ends in a slash, which must not be doubled.
    return m_directory + (m_directory.ends_with('/') ? "" : "/") + CurrentName();
}

CString zafFileDialog::GetFileName() const {
    if (!m_multiple)
        return CFileDialog::GetFileName();
    const std::string name = CurrentName();
    return name.substr(0, name.find('.'));
}

CString zafFileDialog::GetFileTitle() const {
    return m_multiple ? CString(CurrentName()) : CFileDialog::GetFileTitle();
}

CString zafFileDialog::GetFileExt() const {
    if (!m_multiple)
        return CFileDialog::GetFileExt();
    const std::string name = CurrentName();
    const size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Moves behind the next blank. At the last name, or in a single selection, it returns FALSE and
// puts the position at the end, so a caller reads the current name first and asks for the next one
// afterwards.
BOOL zafFileDialog::NextSelection() {
    const std::string_view chosen = m_ofn.lpstrFile;
    const size_t blank = m_multiple ? chosen.find(' ', m_position) : std::string_view::npos;
    if (blank == std::string_view::npos) {
        m_position = chosen.size();
        return FALSE;
    }
    m_position = blank + 1;
    return TRUE;
}

zccStatus zafFileDialog::CheckSaveName(const std::string& ansiPath) {
    const std::string native = NativePath(ansiPath);
    const size_t slash = native.rfind('/');
    // Without a slash rfind gives npos, and npos + 1 wraps to 0. That never equals the size of a
    // non-empty name, so a bare file name passes while "dir/" is refused.
    if (native.empty() || slash + 1 == native.size())
        return kStatusEmptyPath;
    struct stat info;
    // lstat looks at a symbolic link itself, so a link counts as existing even when its target is
    // gone, and no probe is made.
    if (lstat(native.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? kStatusAccessDenied : kStatusOk;
    // The probe makes a file only where none is, so it can never truncate or remove what was there.
    const int probe = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    // O_EXCL makes the open fail on an existing name, so reaching this branch means that the file
    // was created just now and may be unlinked.
    if (probe >= 0) {
        close(probe);
        unlink(native.c_str());
        return kStatusOk;
    }
    // Only a name the file system cannot take is refused; a missing directory or a missing right is for the save
    // to report.
    if (errno == ENAMETOOLONG || errno == EINVAL || errno == EILSEQ)
        return kStatusBadFileName;
    return kStatusOk;
}

// TRUE keeps the dialog open for another try, FALSE lets it close. An Open dialog skips the check.
BOOL zafFileDialog::OnFileNameOK() {
    if (m_isOpen)
        return FALSE;
    const std::string typed = m_ofn.lpstrFile;
    if (CheckSaveName(typed) == kStatusOk)
        return FALSE;
    CString text;
    text.LoadString(kIdsBadFileName);
    CString caption;
    caption.LoadString(kIdsCaptionSave);
    MessageBox(m_hWnd, (typed + text.Text()).c_str(), caption, MB_OK | MB_ICONSTOP);
    return TRUE;
}

BEGIN_MESSAGE_MAP(zafOpenFileDialog, zafFileDialog)
    ON_BN_CLICKED(kFileHelpButton, OnHelpButton)
END_MESSAGE_MAP()

zafOpenFileDialog::zafOpenFileDialog(BOOL open, uint16_t filterId, uint16_t defaultExtensionId, int titleId,
                                     DWORD flags)
    : zafFileDialog(open, filterId, defaultExtensionId, titleId, flags) {
    m_ofn.lpTemplateName = MAKEINTRESOURCE(kIddOpenFile);
}

zccString zafOpenFileDialog::DescribeFile(const CString&) {
    return zccString();
}

void zafOpenFileDialog::SetDescription(const zccString& text) {
    m_description = text;
    // Before the window exists only the member is set.
    if (m_hWnd)
        SetDlgItemText(kDescriptionText, m_description.CStr());
}

void zafOpenFileDialog::OnLBSelChangedNotify(UINT box, UINT, UINT code) {
    const HWND files = ::GetDlgItem(m_hWnd, kFileList);
    const LRESULT current = files ? ::SendMessage(files, LB_GETCURSEL, 0, 0) : LB_ERR;
    if (box == kFileDirectoryList || box == kFileTypeBox || box == kFileDriveBox) {
        // Another directory, type or drive: the list shows other files, and none is chosen yet.
        if (current == LB_ERR)
            SetDescription(zccString());
    } else if (box == kFileList && code == CD_LBSELCHANGE && current != LB_ERR) {
        // LB_GETTEXTLEN answers LB_ERR, a negative number, on failure; the clamp to 0 keeps it
        // from becoming a huge size. The length leaves out the closing zero, which LB_GETTEXT
        // writes onto the string's own terminator.
        std::string name(static_cast<size_t>(std::max<LRESULT>(::SendMessage(files, LB_GETTEXTLEN, current, 0), 0)),
                         '\0');
        if (!name.empty())
            ::SendMessage(files, LB_GETTEXT, current, reinterpret_cast<LPARAM>(name.data()));
        SetDescription(DescribeFile(CString(name)));
    }
}

BEGIN_MESSAGE_MAP(zafSaveLetterDialog, zafDialog)
    ON_BN_CLICKED(kFileHelpButton, OnHelpButton)
END_MESSAGE_MAP()

zafSaveLetterDialog::zafSaveLetterDialog(const zccString& fileName, const zccString& description, CWnd* parent)
    : zafDialog(kIddSaveLetter, parent), m_fileName(fileName), m_description(description) {}

BOOL zafSaveLetterDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    Place(0, 0);
    SetDlgItemText(kLetterNameEdit, m_fileName.CStr());
    SetDlgItemText(kLetterDescriptionEdit, m_description.CStr());
    return TRUE;
}

// The reference is to the member, which the next call overwrites while the dialog is open.
const zccString& zafSaveLetterDialog::GetFileName() {
    if (m_hWnd)
        m_fileName = zccString(::GetWindowText(::GetDlgItem(m_hWnd, kLetterNameEdit)).c_str());
    return m_fileName;
}

const zccString& zafSaveLetterDialog::GetDescription() {
    if (m_hWnd)
        m_description = zccString(::GetWindowText(::GetDlgItem(m_hWnd, kLetterDescriptionEdit)).c_str());
    return m_description;
}
