#pragma once

#include "shell/zafDocTarget.h"
#include "shell/ztfDocumentFile.h"

#include <memory>

class zfdFormSetDef;
class zfsForm;
class ztfFileIOBase;

// One open tax return: the named target "ztfDocument" that owns the return in memory through its
// ztfDocumentFile, knows the form set that windows and commands work on, and saves the return safely.
class ztfDocument : public zafDocTarget {
public:
    // A new return of the definition.
    ztfDocument(zccStatus& status, const char* path, const zfdFormSetDef& definition);
    // A return read from its file. The password, when the file has one, is asked for with command 10033 of the
    // "ztfPwCmd" target; kStatusPasswordCancelled when it was not given.
    ztfDocument(zccStatus& status, zccStream& source, const char* path);
    ~ztfDocument() override;

    ztfDocumentFile& GetFile() const { return *m_file; }
    zfsReturnFile* GetReturnStore() const { return m_file ? m_file->GetReturnFile() : nullptr; }
    zfsFormSet* GetReturnData() const { return m_file ? m_file->GetCurrentFormSet() : nullptr; }
    zfsFormSet* GetCurrentFormSet() const override { return GetReturnData(); }
    ztfPassword* GetPasswordRecord() const { return m_file ? m_file->GetPasswordRecord() : nullptr; }

    // Completes pending recalculation, offers to set up a password while none was decided, and saves to the
    // document's path. The path, the source and the marks change only when the save succeeded.
    virtual zccStatus SaveTo(const zccString& path, zccStreamMode mode);
    zafMenu* Activate(BOOL activate) override;
    BOOL QueryStore() override;
    zafDocumentFileIO* GetFileIO() override;
    ztfFileIOBase* GetFileIOTarget() const;
    void OnFileClosed() override;

    // Opens a window on the form at the field (0: at the form's own cursor) or raises the one it has. A document
    // without form windows makes the form the current one of its form set, at the field.
    virtual zccStatus OpenForm(zfsForm& form, uint16_t field = 0, uint16_t row = 0);
    virtual zccStatus SetReturnData(zfsFormSet* formSet, BOOL attach);
    // Saves first when the return has unsaved changes and the user wants that, then makes the named form set current.
    zccStatus SwitchFormSet(zccTextView name);
    zccStatus DropStoredFormSet(zccTextView name);
    // Reports a load that lost forms or fields to changed definitions; such a status then counts as success.
    zccStatus ReportConversionLoss(zccStatus status, const zccNameKey& name, BOOL show);

private:
    std::unique_ptr<ztfDocumentFile> m_file;
};
