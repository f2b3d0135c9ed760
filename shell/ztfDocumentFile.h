#pragma once

#include "foundation/zccNameKey.h"
#include "foundation/zccString.h"
#include "returndata/zfsNamedList.h"
#include "shell/ztfSourceImage.h"

#include <functional>
#include <memory>
#include <string>

class zfdFormSetDef;
class zfsFormSet;
class zfsProductContext;
class zfsReturnFile;
class ztfPassword;

// The file side of a return document: the return in memory, the image of its file that it was read from, the
// current form set and the password record. It knows nothing of windows and commands, so that the document target
// can be tested through it without any.
//
// Rules of saving (SaveTo):
//  1. The file on disk is replaced in one step, never changed in place and never deleted first: the return is
//     written into memory, then to a new file beside the target that only this save created (O_EXCL), which is
//     synced and renamed over the target; the directory is synced. A crash leaves the old file or the new one.
//  2. Until the rename succeeded nothing of the document changes: the old source image stays attached and the
//     modified marks stay set, so a failed save can be repeated, or saved elsewhere, without loss.
//  3. A save does not follow a link at the target, and does not overwrite the document's own file when another
//     file was put in its place since it was read: both give their status and change nothing.
//  4. Afterwards the bytes just written are the new source image; the file is not opened again by its name.
class ztfDocumentFile {
public:
    // Asked when the file has a password; true when the user gave it. Answers for the record of this path only.
    using PasswordPrompt = std::function<bool(const zccString& path, const ztfPassword& record)>;
    // Picks the stored form set to open; the first when it gives none.
    using FormSetChooser = std::function<const zfsNamedEntry*(const zfsNamedList& stored)>;

    // A new return with one form set of the definition.
    ztfDocumentFile(zccStatus& status, zfsProductContext& context, zfdFormSetDef& definition);
    // A return read from its file. The form set that loads may have lost forms or fields to changed definitions:
    // then the status is kStatusFormDefNotFound, kStatusNameNotFound or kStatusOtherProgramVersion with the name in
    // GetLossName, and the return is usable. kStatusPasswordCancelled when the password was not given.
    ztfDocumentFile(zccStatus& status, zfsProductContext& context, const zccString& path,
                    const PasswordPrompt& askPassword, const FormSetChooser& choose = {});
    // The same from the bytes of a file that the caller read.
    ztfDocumentFile(zccStatus& status, zfsProductContext& context, std::unique_ptr<ztfSourceImage> source,
                    const PasswordPrompt& askPassword, const FormSetChooser& choose = {});
    ztfDocumentFile(const ztfDocumentFile&) = delete;
    ztfDocumentFile& operator=(const ztfDocumentFile&) = delete;
    ~ztfDocumentFile();

    zfsReturnFile* GetReturnFile() const { return m_returnFile.get(); }
    zfsFormSet* GetCurrentFormSet() const { return m_current; }
    ztfPassword* GetPasswordRecord() const;
    const zccNameKey& GetLossName() const { return m_lossName; }
    bool HasSource() const { return m_source != nullptr; }
    const zccString& GetPath() const { return m_path; }
    // The return file's modified mark.
    bool IsModified() const;

    // Writes the return into a stream in the stream's layout. The modified marks stay as they are.
    zccStatus WriteTo(zccStream& stream);
    // Saves the return to the path in the layout of the mode (see the rules above); the path becomes the document's.
    zccStatus SaveTo(const zccString& path, zccStreamMode mode = zccStreamMode::Binary);

    // The form sets stored in the source image, without those dropped for the next save.
    zccStatus ListStoredFormSets(zfsNamedList& list);
    // Loads a stored form set and makes it current; the previous one is deleted when asked.
    zccStatus LoadStoredFormSet(const zfsNamedEntry& entry, bool deletePrevious);
    // Makes the named form set current: a stored one is loaded, else a new, empty one is made. The previous one
    // is deleted. The caller has saved what it wants kept.
    zccStatus SwitchFormSet(zccTextView name);
    // Leaves a stored form set out of the next save. kStatusFormSetNotStored when the file has none of the name.
    zccStatus DropStoredFormSet(zccTextView name);
    uint16_t GetStoredFormSetCount() const { return m_storedCount; }
    // Changes whenever the stored form sets or the current one change, so that what is shown of them can be kept
    // until then; no two documents share a number.
    uint32_t GetFormSetsGeneration() const { return m_formSetsGeneration; }

private:
    void Read(zccStatus& status, std::unique_ptr<ztfSourceImage> source, const PasswordPrompt& askPassword,
              const FormSetChooser& choose);
    zccStatus AttachSource(std::unique_ptr<ztfSourceImage> source);
    void ClearModifiedMarks();
    static uint32_t NextFormSetsGeneration();
    void NoteFormSetsChanged();

    zfsProductContext& m_context;
    std::unique_ptr<zfsReturnFile> m_returnFile;
    std::unique_ptr<ztfSourceImage> m_source;
    zfsFormSet* m_current = nullptr;
    zccString m_path;
    zccNameKey m_lossName;
    uint16_t m_storedCount = 0;
    uint32_t m_formSetsGeneration = NextFormSetsGeneration();
};
