#pragma once

// The two dialogs of the letter command: choosing a template or a finished letter, and naming a letter whose
// default file exists.

#include "foundation/zccString.h"
#include "helptools/letters/zclLetterDirectory.h"
#include "shell/zafFileDialog.h"

#include <string>

// Opens in the letter directory (zclLetterDirectory.h). Choosing a template decides the letter's file beside it: its
// name with the extension "txt", or, when that file exists, the name the save dialog is given.
class zcmLetterTemplatesDialog : public zafOpenFileDialog {
public:
    zcmLetterTemplatesDialog();

    // What BRIEFE.INI says of the file, or "Not found".
    zccString GetDescription(const CString& fileName);
    zccString DescribeFile(const CString& fileName) override { return GetDescription(fileName); }
    void OnHelp() override;

    bool IsDirectoryKnown() const { return m_directoryKnown; }
    // After a choice: the full path of the letter to write, or of the letter chosen.
    const std::string& GetLetterPath() const { return m_letterPath; }
    const std::string& GetDescriptionsFile() const { return m_descriptionsFile; }

protected:
    BOOL OnFileNameOK() override;

private:
    bool m_directoryKnown = true;
    std::string m_startDirectory;
    std::string m_letterPath;
    std::string m_descriptionsFile;
    std::string m_description;
};

// A name for the letter when its default file exists. A name is anything but "/" and NUL with the extension "txt"
// in any case, which is added when the name has none; "Ja" to the overwrite question, or a free name, ends it.
class zcmLetterSaveDialog : public zafSaveLetterDialog {
public:
    // The directory ends with a separator. Name and description are the caller's and change only on OK.
    zcmLetterSaveDialog(std::string& letterName, const std::string& directory, std::string& description);

    struct NameCheck {
        bool valid;
        std::string accepted; // the name with its extension
        size_t selectFrom;    // the refused part, when not valid
        size_t selectTo;
    };
    static NameCheck CheckFileName(std::string_view name);
    // A description over the limit is cut to it, and the user is told.
    static std::string LimitDescription(std::string description);
    bool ConfirmOverwrite(const std::string& path);

    void OnHelp() override;

protected:
    void OnOK() override;

private:
    std::string& m_letterName;
    std::string m_directory;
    std::string& m_description;
};
