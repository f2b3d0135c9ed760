#pragma once

#include "foundation/status.h"
#include "foundation/zccResString.h"
#include "platform/mfc/commondialogs.h"
#include "uikit/zafDialog.h"

#include <string>
#include <vector>

// The program's Open and Save As dialogs. Filter, default extension and caption come from string ids; a Save
// dialog checks that the typed name can be a file before it closes; an Open dialog may return several files.
//
// Names are Linux paths: blanks and any length the file system takes. The check of a Save dialog never harms an
// existing file: an existing name passes, a new one is probed by creating it exclusively, and only a file that the
// probe itself made is removed again.
class zafFileDialog : public CFileDialog {
public:
    static constexpr int kSystemCaption = -1;

    zafFileDialog(BOOL open, uint16_t filterId, uint16_t defaultExtensionId, int titleId, DWORD flags);
    zafFileDialog(BOOL open, const zccString& filter, const zccString& defaultExtension, int titleId, DWORD flags);

    // IDOK when a choice was made. With keepDirectory the current directory stays what it was.
    int DoModal(BOOL keepDirectory, LPCSTR initialName);
    int DoModal() override { return DoModal(FALSE, nullptr); }

    // In a multiple selection they answer for the current name; NextSelection moves on to the next one.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileTitle() const;
    CString GetFileExt() const;
    BOOL IsMultiSelect() const { return m_multiple; }
    BOOL NextSelection();

    // The check of a typed name: kStatusOk when a save may go there; otherwise why not.
    static zccStatus CheckSaveName(const std::string& ansiPath);

protected:
    BOOL OnFileNameOK() override;

private:
    // The name at the position in a multiple selection.
    std::string CurrentName() const;

    const BOOL m_isOpen;
    zccResString m_filter;
    zccResString m_defaultExtension;
    int m_titleId = kSystemCaption;
    DWORD m_flags = 0;
    CString m_caption;
    std::string m_filterText;
    std::vector<char> m_selection; // the result of a dialog that may return several files
    std::string m_directory;       // of a multiple selection
    size_t m_position = 0;         // of the current name in a multiple selection
    BOOL m_multiple = FALSE;
};

// The Open dialog of the letter templates, on the program's own template: a line under the lists describes the file
// the file list has chosen.
class zafOpenFileDialog : public zafFileDialog {
public:
    // The flags must hold OFN_ENABLETEMPLATE for the template to be used.
    zafOpenFileDialog(BOOL open, uint16_t filterId, uint16_t defaultExtensionId, int titleId, DWORD flags);

    const zccString& GetDescription() const { return m_description; }
    // What the description line says of a file; nothing unless a derived dialog knows more.
    virtual zccString DescribeFile(const CString& fileName);
    virtual void OnHelp() {}

protected:
    void OnLBSelChangedNotify(UINT box, UINT index, UINT code) override;
    void OnHelpButton() { OnHelp(); }

    DECLARE_MESSAGE_MAP()

private:
    void SetDescription(const zccString& text);

    zccResString m_description;
};

// Asks for the file name and the description of a letter to be saved. OK does nothing here: the letter dialog that
// derives from it checks the entries and ends the dialog.
class zafSaveLetterDialog : public zafDialog {
public:
    zafSaveLetterDialog(const zccString& fileName, const zccString& description, CWnd* parent = nullptr);

    // What the edit controls hold while the dialog is open; afterwards what they held last.
    const zccString& GetFileName();
    const zccString& GetDescription();
    virtual BOOL Validate() { return TRUE; }
    virtual void OnHelp() {}

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnHelpButton() { OnHelp(); }

    DECLARE_MESSAGE_MAP()

private:
    zccString m_fileName;
    zccString m_description;
};
