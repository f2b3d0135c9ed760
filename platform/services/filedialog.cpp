#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"
#include "platform/kernel/module.h"
#include "platform/kernel/process.h"
#include "platform/services/commdlg.h"
#include "platform/services/commondialog.h"

#include <filesystem>
#include <fnmatch.h>

namespace fs = std::filesystem;

namespace {

bool IsDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

fs::path CurrentDirectory() {
    std::error_code error;
    return fs::current_path(error);
}

bool ChangeDirectory(const fs::path& directory) {
    std::error_code error;
    fs::current_path(directory, error);
    return !error;
}

std::string Shown(const fs::path& path) {
    return FileNameToAnsi(path.string());
}

// The names in a directory, in the order of a dictionary and without the hidden ones.
std::vector<std::string> ListDirectory(const fs::path& directory, bool directories) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = Shown(entry->path().filename());
        if (!name.starts_with('.') && IsDirectory(entry->path()) == directories)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return AnsiUpperText(a) < AnsiUpperText(b); });
    return names;
}

bool HasWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

bool Matches(const std::string& name, const std::string& patterns) {
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = patterns.find(';', start);
        const std::string pattern = AnsiUpperText(patterns.substr(start, end - start));
        if (pattern == "*.*" || fnmatch(pattern.c_str(), AnsiUpperText(name).c_str(), FNM_NOESCAPE) == 0)
            return true;
    }
    return false;
}

// What stands in for drives: the root, the home directory and the mounted media.
std::vector<fs::path> ListPlaces() {
    std::vector<fs::path> places = {"/"};
    if (const char* home = std::getenv("HOME"); home && IsDirectory(home) && places.front() != home)
        places.emplace_back(home);
    const std::string user = std::getenv("USER") ? std::getenv("USER") : "";
    for (const std::string& mounts : {"/media/" + user, "/run/media/" + user, std::string("/mnt")}) {
        for (const std::string& name : ListDirectory(mounts, true))
            places.push_back(fs::path(mounts) / AnsiToFileName(name));
    }
    return places;
}

class FileDialog : public CommonDialog {
public:
    FileDialog(OPENFILENAME& request, bool saving) : m_request(request), m_saving(saving) {}

    BOOL Show() {
        auto layout = Has(OFN_ENABLETEMPLATE)
                          ? ParseDialog(ResourceBytes(m_request.hInstance, m_request.lpTemplateName, RT_DIALOG))
                          : OwnLayout();
        if (!layout || !m_request.lpstrFile || m_request.nMaxFile == 0)
            return FALSE;
        for (DialogItemTemplate& item : layout->items) {
            // The lists are plain texts in the order given here, whatever the template says.
            if (item.className == "LISTBOX")
                item.style &= ~(LBS_SORT | LBS_OWNERDRAWFIXED);
            if (item.className == "COMBOBOX")
                item.style &= ~(CBS_SORT | CBS_OWNERDRAWFIXED);
            if (item.id == kFileList && Has(OFN_ALLOWMULTISELECT))
                item.style |= LBS_EXTENDEDSEL;
        }
        const fs::path before = CurrentDirectory();
        const bool chosen = Run(*layout, m_request.hInstance, m_request.hwndOwner);
        if (!chosen || Has(OFN_NOCHANGEDIR))
            ChangeDirectory(before);
        return chosen;
    }

private:
    bool Has(DWORD flag) const { return m_request.Flags & flag; }

    DialogTemplate OwnLayout() const {
        constexpr DWORD kList = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
        return Layout(m_saving ? "Speichern unter" : "Öffnen"_ansi, 330, 156)
            .Label("Datei&name:", kFileNameLabel, 6, 6, 110)
            .Edit(kFileNameEdit, 6, 16, 110)
            .Add("LISTBOX", "", kFileList, kList, 6, 32, 110, 92)
            .Label("&Verzeichnisse:", -1, 124, 6, 130)
            .Add("STATIC", "", kFileDirectoryText, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 124, 18, 130, 9)
            .Add("LISTBOX", "", kFileDirectoryList, kList, 124, 32, 130, 92)
            .Label("Datei&typ:", kFileTypeLabel, 6, 127, 110)
            .DropList(kFileTypeBox, 6, 137, 110)
            .Label("Lauf&werke:", kFileDriveLabel, 124, 127, 130)
            .DropList(kFileDriveBox, 124, 137, 130)
            .Buttons()
            .Add("BUTTON", "&Hilfe", kFileHelpButton, WS_GROUP | WS_TABSTOP, 274, 46, 50, 14)
            .Add("BUTTON", "Sch&reibgeschützt"_ansi, kFileReadOnlyBox, BS_AUTOCHECKBOX | WS_TABSTOP, 258, 68, 70, 12)
            .Template();
    }

    LRESULT CallHook(UINT message, WPARAM wParam, LPARAM lParam) const {
        return Has(OFN_ENABLEHOOK) && m_request.lpfnHook ? m_request.lpfnHook(m_dialog, message, wParam, lParam) : 0;
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INITDIALOG) {
            Initialize();
            return !Has(OFN_ENABLEHOOK) || CallHook(message, wParam, reinterpret_cast<LPARAM>(&m_request));
        }
        // Enter in the list of directories opens one; it is no OK that a hook should check a name for.
        if (message == WM_COMMAND && wParam == IDOK && GetFocus() == Item(kFileDirectoryList) &&
            EnterSelectedDirectory())
            return TRUE;
        if (const LRESULT taken = CallHook(message, wParam, lParam))
            return taken;
        if (message == WM_COMMAND)
            OnCommand(LOWORD(wParam), HIWORD(lParam));
        return message == WM_COMMAND;
    }

    void Initialize() {
        if (m_request.lpstrTitle)
            SetWindowText(m_dialog, m_request.lpstrTitle);
        if (Has(OFN_HIDEREADONLY))
            ShowWindow(Item(kFileReadOnlyBox), SW_HIDE);
        if (!Has(OFN_SHOWHELP | OFN_ENABLETEMPLATE))
            ShowWindow(Item(kFileHelpButton), SW_HIDE);
        CheckDlgButton(m_dialog, kFileReadOnlyBox, Has(OFN_READONLY));
        for (const char* filter = m_request.lpstrFilter; filter && *filter;) {
            const std::string description = filter;
            const std::string& patterns = m_filters.emplace_back(filter + description.size() + 1);
            AddEntry(kFileTypeBox, CB_ADDSTRING, description);
            filter += description.size() + 1 + (patterns.empty() ? 0 : patterns.size() + 1);
        }
        for (const fs::path& place : m_places)
            AddEntry(kFileDriveBox, CB_ADDSTRING, Shown(place));

        const fs::path initial = NativePath(m_request.lpstrFile);
        if (m_request.lpstrInitialDir)
            ChangeDirectory(NativePath(m_request.lpstrInitialDir));
        ChangeDirectory(initial.parent_path());
        Send(kFileTypeBox, CB_SETCURSEL,
             m_request.nFilterIndex - 1 < m_filters.size() ? m_request.nFilterIndex - 1 : 0);
        const std::string name = Shown(initial.filename());
        SetWindowText(Item(kFileNameEdit), name.c_str());
        Refresh(HasWildcard(name) ? name : SelectedFilter());
    }

    std::string SelectedFilter() const {
        const auto index = static_cast<size_t>(Send(kFileTypeBox, CB_GETCURSEL));
        return index < m_filters.size() ? m_filters[index] : "*.*";
    }

    void Refresh(const std::string& patterns) {
        // The directory may have been removed, or its medium taken out.
        if (CurrentDirectory().empty())
            ChangeDirectory(m_places.front());
        m_patterns = patterns;
        const std::string typed = GetWindowText(Item(kFileNameEdit));
        if (typed.empty() || HasWildcard(typed))
            SetWindowText(Item(kFileNameEdit), m_patterns.c_str());
        Send(kFileNameEdit, EM_SETSEL, 0, MAKELPARAM(0, -1));

        Send(kFileList, LB_RESETCONTENT);
        for (const std::string& name : ListDirectory(".", false)) {
            if (Matches(name, m_patterns))
                AddEntry(kFileList, LB_ADDSTRING, name);
        }
        const fs::path current = CurrentDirectory();
        Send(kFileDirectoryList, LB_RESETCONTENT);
        if (current != "/")
            AddEntry(kFileDirectoryList, LB_ADDSTRING, "..");
        for (const std::string& name : ListDirectory(".", true))
            AddEntry(kFileDirectoryList, LB_ADDSTRING, name);

        constexpr size_t kShownLength = 36;
        const std::string path = Shown(current);
        SetWindowText(Item(kFileDirectoryText),
                      (path.size() > kShownLength ? "..." + path.substr(path.size() - kShownLength) : path).c_str());
        for (size_t i = 0; i < m_places.size(); ++i) {
            if ((current / "").string().starts_with((m_places[i] / "").string()))
                Send(kFileDriveBox, CB_SETCURSEL, i);
        }
    }

    std::string EntryText(int list, LRESULT index) const {
        std::string text(static_cast<size_t>(std::max<LRESULT>(Send(list, LB_GETTEXTLEN, index), 0)), '\0');
        if (!text.empty())
            Send(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        return text;
    }

    void Announce(int list, LRESULT index) const {
        CallHook(RegisterWindowMessage(LBSELCHSTRING), list, MAKELPARAM(index, CD_LBSELCHANGE));
    }

    void OnCommand(int id, UINT notification) {
        if (id == IDOK) {
            OnOk();
        } else if (id == IDCANCEL) {
            EndDialog(m_dialog, IDCANCEL);
        } else if (id == kFileHelpButton) {
            SendMessage(m_request.hwndOwner, RegisterWindowMessage(HELPMSGSTRING), HandleNumber(m_dialog));
        } else if (id == kFileList && notification == LBN_SELCHANGE) {
            OnFileSelected();
        } else if (id == kFileList && notification == LBN_DBLCLK) {
            SendMessage(m_dialog, WM_COMMAND, IDOK, MAKELPARAM(HandleNumber(Item(IDOK)), BN_CLICKED));
        } else if (id == kFileDirectoryList && notification == LBN_DBLCLK) {
            EnterSelectedDirectory();
        } else if (id == kFileTypeBox && notification == CBN_SELCHANGE) {
            Refresh(SelectedFilter());
            Announce(id, Send(id, CB_GETCURSEL));
        } else if (id == kFileDriveBox && notification == CBN_SELCHANGE) {
            Enter(m_places.at(Send(id, CB_GETCURSEL)), m_patterns, id);
        }
    }

    void OnFileSelected() const {
        std::string names;
        for (LRESULT i = 0, count = Send(kFileList, LB_GETCOUNT); i < count; ++i) {
            if (Send(kFileList, LB_GETSEL, i) > 0)
                names.append(names.empty() ? "" : " ").append(EntryText(kFileList, i));
        }
        SetWindowText(Item(kFileNameEdit), names.c_str());
        Announce(kFileList, Send(kFileList, LB_GETCARETINDEX));
    }

    bool EnterSelectedDirectory() {
        const std::string name = EntryText(kFileDirectoryList, Send(kFileDirectoryList, LB_GETCURSEL));
        if (!name.empty())
            Enter(AnsiToFileName(name), m_patterns, kFileDirectoryList);
        return !name.empty();
    }

    void Enter(const fs::path& directory, const std::string& patterns, int list) {
        if (!ChangeDirectory(directory))
            Tell(Shown(directory) + "\nDieses Verzeichnis kann nicht geöffnet werden."_ansi);
        Refresh(patterns);
        Announce(list, 0);
    }

    void OnOk() {
        const std::string typed = GetWindowText(Item(kFileNameEdit));
        const fs::path path = NativePath(typed);
        const std::string name = Shown(path.filename());
        if (typed.empty() || HasWildcard(name) || IsDirectory(path)) {
            SetWindowText(Item(kFileNameEdit), "");
            Enter((HasWildcard(name) ? path.parent_path() : path) / ".", HasWildcard(name) ? name : m_patterns,
                  kFileDirectoryList);
            return;
        }
        std::error_code error;
        const bool several = Has(OFN_ALLOWMULTISELECT) && !fs::exists(path, error);
        std::vector<fs::path> files;
        for (const std::string& each : several ? SplitCommandLine(typed) : ArgumentList{typed}) {
            files.push_back(Resolve(each));
            if (!Check(files.back()))
                return;
        }
        if (!files.empty() && Deliver(files) &&
            !CallHook(RegisterWindowMessage(FILEOKSTRING), 0, reinterpret_cast<LPARAM>(&m_request))) {
            ChangeDirectory(files.front().parent_path());
            EndDialog(m_dialog, IDOK);
        }
    }

    // A name without an extension gets the default one, unless it is the name of a file that is to be opened.
    fs::path Resolve(const std::string& name) const {
        fs::path path = NativePath(name);
        std::error_code error;
        if (!path.has_extension() && m_request.lpstrDefExt && *m_request.lpstrDefExt &&
            (m_saving || !fs::exists(path, error)))
            path = NativePath(name + '.' + m_request.lpstrDefExt);
        return (CurrentDirectory() / path).lexically_normal();
    }

    bool Check(const fs::path& file) const {
        std::error_code error;
        const bool exists = fs::exists(file, error);
        const char* fault = nullptr;
        if (Has(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST) && !IsDirectory(file.parent_path()))
            fault = "\nDas Verzeichnis ist nicht vorhanden.";
        else if (Has(OFN_FILEMUSTEXIST) && !exists)
            fault = "\nDie Datei wurde nicht gefunden.";
        else if (IsDirectory(file))
            fault = "\nDas ist der Name eines Verzeichnisses.";
        if (fault) {
            Refuse(kFileNameEdit, Shown(file) + fault);
            return false;
        }
        return !m_saving || !exists || !Has(OFN_OVERWRITEPROMPT) ||
               Tell(Shown(file) + "\nDiese Datei besteht schon. Soll sie ersetzt werden?", MB_YESNO | MB_DEFBUTTON2) ==
                   IDYES;
    }

    bool Deliver(const std::vector<fs::path>& files) {
        const fs::path& first = files.front();
        std::string result = Shown(files.size() == 1 ? first : first.parent_path());
        const size_t nameAt = files.size() == 1 ? result.rfind('/') + 1 : result.size() + 1;
        for (size_t i = 0; files.size() > 1 && i < files.size(); ++i) {
            // Blanks separate the names, so none may be part of one.
            if (files[i].parent_path() != first.parent_path() || Shown(files[i]).find(' ') != std::string::npos) {
                Refuse(kFileNameEdit, Shown(files[i]) + "\nDiese Datei kann nur einzeln gewählt werden."_ansi);
                return false;
            }
            result += ' ' + Shown(files[i].filename());
        }
        if (result.size() >= m_request.nMaxFile) {
            Refuse(kFileNameEdit, "Der Dateiname ist mit seinem Verzeichnis zu lang.");
            return false;
        }
        CopyToBuffer(result, m_request.lpstrFile, static_cast<int>(m_request.nMaxFile));
        CopyToBuffer(Shown(first.filename()), m_request.lpstrFileTitle, static_cast<int>(m_request.nMaxFileTitle));
        m_request.nFileOffset = nameAt;
        m_request.nFileExtension = files.size() == 1 && first.has_extension() ? result.rfind('.') + 1 : result.size();
        m_request.nFilterIndex = static_cast<DWORD>(Send(kFileTypeBox, CB_GETCURSEL) + 1);
        m_request.Flags =
            (m_request.Flags & ~OFN_READONLY) | (IsDlgButtonChecked(m_dialog, kFileReadOnlyBox) ? OFN_READONLY : 0);
        return true;
    }

    OPENFILENAME& m_request;
    const bool m_saving;
    const std::vector<fs::path> m_places = ListPlaces();
    std::vector<std::string> m_filters;
    std::string m_patterns;
};

} // namespace

BOOL GetOpenFileName(OPENFILENAME* request) {
    return FileDialog(*request, false).Show();
}

BOOL GetSaveFileName(OPENFILENAME* request) {
    return FileDialog(*request, true).Show();
}
