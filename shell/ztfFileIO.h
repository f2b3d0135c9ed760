#pragma once

#include "foundation/zccResString.h"
#include "foundation/zccStream.h"
#include "platform/mfc/cstring.h"
#include "shell/zafDocTarget.h"
#include "uikit/zafCmdTarget.h"

class zfdFormSetDef;
class ztfDocument;
struct zfsNamedEntry;
class zfsNamedList;

// The target through which returns are made, opened, saved and closed: file dialogs, the questions before closing
// and overwriting, the safe save (see ztfDocumentFile) and the messages for file statuses. The order of a document
// change is always: ask about the old document, make the new one, release the old one, make the new one current;
// a failure before the release leaves the old document open and current.
// The file text (9019 to 9028) that tells the user what a status of a file operation means.
UINT FileErrorTextId(zccStatus status);

class ztfFileIOBase : public zafCmdTarget, public zafDocumentFileIO {
public:
    ztfFileIOBase(uint16_t filterId, uint16_t defaultExtensionId, uint16_t saveTitleId, uint16_t openTitleId,
                  DWORD dialogFlags, uint16_t defaultNameId, BOOL closeCurrent, uint16_t saveQuestionId,
                  zccStreamMode streamMode, const char* name);

    void SetDialogStrings(uint16_t filterId, uint16_t defaultExtensionId, uint16_t saveTitleId, uint16_t openTitleId);
    // Tests and the text layout: the layout new saves are written in.
    void SetStreamMode(zccStreamMode mode) { m_streamMode = mode; }

    virtual BOOL Save(zccStatus& status, ztfDocument* document);
    void ReportError(zccStatus status, UINT captionId) override;
    virtual ztfDocument* CreateDocument(zccStatus& status, const char* path, zccStream* source) = 0;
    virtual ztfDocument* GetCurrentDocument(zccStatus& status) = 0;
    virtual void MakeCurrent(ztfDocument* document);
    virtual void GetDefaultName(CString& name);
    virtual BOOL AskSave(zccStatus& status, const zccString& fileTitle);
    virtual BOOL AskOverwrite(const CString& path);

    BOOL New(zccStatus& status, ztfDocument*& document);
    void Open(zccStatus& status, ztfDocument*& document, const char* path);
    // TRUE when the caller may go on: nothing to save, saved, or not saved by choice.
    BOOL CloseDocument(zccStatus& status, ztfDocument* document);
    BOOL SaveAs(zccStatus& status, ztfDocument* document);
    BOOL CloseAndRelease(zccStatus& status, ztfDocument* document);
    BOOL ReleaseDocument(zccStatus& status, ztfDocument* document);
    BOOL SafeSave(zccStatus& status, ztfDocument* document);
    static BOOL IsUntitled(const ztfDocument& document);
    BOOL RunFileDialog(zccStatus& status, CString& name, BOOL open);

    // zafDocumentFileIO
    BOOL SaveModified(zccStatus& status, zafDocTarget& document) override;
    zccStatus OpenPath(const char* path) override;

private:
    void OpenChosen(zccStatus& status, ztfDocument*& document, const CString& name);

    uint16_t m_filterId;
    uint16_t m_defaultExtensionId;
    zccResString m_filter;
    zccResString m_defaultExtension;
    uint16_t m_saveTitleId;
    uint16_t m_openTitleId;
    DWORD m_dialogFlags;
    zccStreamMode m_streamMode;
    uint16_t m_defaultNameId;
    CString m_defaultName;
    BOOL m_closeCurrent;
    uint16_t m_saveQuestionId;
    // The file the last open tried, which the message of a file that cannot be read names; empty after a new return.
    CString m_openedName;
};

// Makes tax-return documents through the application and chooses the form set to open.
class ztfFileIO : public ztfFileIOBase {
public:
    static constexpr char kName[] = "ztfFileIO";

    ztfFileIO(uint16_t filterId, uint16_t defaultExtensionId, uint16_t saveTitleId, uint16_t openTitleId,
              DWORD dialogFlags, uint16_t defaultNameId, BOOL closeCurrent);

    ztfDocument* CreateDocument(zccStatus& status, const char* path, zccStream* source) override;
    ztfDocument* GetCurrentDocument(zccStatus& status) override;
    ztfDocument* NewWithDefinition(zccStatus& status, const zfdFormSetDef& definition);
    // The main frame is told that the document is active; form windows are not opened here.
    void MakeCurrent(ztfDocument* document) override;
    // The first stored form set that has a definition in the catalogue, else the first.
    static const zfsNamedEntry* ChooseFormSet(const zfsNamedList& stored);

private:
    const zfdFormSetDef* m_newDefinition = nullptr;
};

// The application's file target, with the commands of the File menu.
class ztfReturnFileIO : public ztfFileIO {
public:
    // The application's: the strings 10500 to 10504, no extra dialog flags, closing the current return first.
    ztfReturnFileIO();

    void OnNew();
    void OnOpen();
    void OnSave();
    void OnSaveAs();
    void OnClose();
    void OnOpenRecent(UINT command);
    void OnUpdateSave(CCmdUI* item);
    void OnUpdateClose(CCmdUI* item);

    // A new return, or one saved while the navigator ran, of a kind that offers the navigator opens in it: the
    // navigator's resume command goes to the main window and the return counts as unchanged. FALSE otherwise.
    BOOL StartNavigator(ztfDocument* document);
    void MakeCurrent(ztfDocument* document) override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    uint16_t m_newReturn = 0;
};
