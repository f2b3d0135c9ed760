#pragma once

// A letter of a return: its name, its text, and the template file it is read from, if any. Filling it is the
// merge's (zclLetterMerge.h); the letter command makes one for a single merge and deletes it again, so that no
// letter is saved with the return unless a caller keeps one.
//
// Binary layout (numbers most significant byte first, texts as in zclCountedText.h):
//     version      16 bits, kVersion
//     no file      16 bits: 1 when the letter has no template file
//     name, text   texts
//     has file     8 bits
//     file         text, the template's full path; only when "has file" is not 0
// then, for a zclEntityLetter, a 16-bit version kEntityVersion. Files written before the flag was a number hold it low
// byte first; both orders read. Another version reads as not valid. Nothing is written in the text layout.

#include "foundation/zccPath.h"
#include "foundation/zccPersistentBase.h"
#include "foundation/zccString.h"

class zfsForm;
class zfsReturnFile;

class zclLetter : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 1600;
    static constexpr uint16_t kVersion = 2;

    // As the loader makes it: empty, the flags left to Read.
    zclLetter(zccStatus& status, zfsReturnFile& returnFile);
    // A letter of that name; with a path, read from that template.
    zclLetter(zccStatus& status, zfsReturnFile& returnFile, const zccString& name, const zccPath* file);

    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }

    // The merges; kStatusNoInsertCodeCache when the return has no insert-code cache.
    virtual zccStatus Merge(uint16_t type, zccString& text, zfsForm* form);
    virtual zccStatus SetText(const zccString& text, bool write);
    virtual zccStatus MergeText(uint16_t type, const zccString& in, zccString& out, zfsForm* form);

    // The template's bytes with each CR LF read as LF.
    virtual zccStatus ReadFile();
    virtual zccStatus WriteFile();
    virtual bool HasFile() const { return m_hasFile != 0; }
    // The text of the first stored letter of this class that has a template file; kStatusItemMissing when none.
    virtual zccStatus LoadFromStored();
    // The text from the file or from the stored letters; kStatusLetterNameTaken when another letter of the return
    // has this name.
    zccStatus Load();

    const zccString& GetName() const { return m_name; }
    const zccString& GetText() const { return m_text; }
    void TakeText(const zccString& text) { m_text = text; }
    const zccPath& GetFile() const { return m_file; }
    bool HasNoFile() const { return m_noFile != 0; }
    zfsReturnFile* GetLetterReturnFile() const;

    zccStatus Write(zccStream& stream) override;
    zccStatus Read(zccArchive& archive, bool& valid) override;

private:
    uint16_t m_noFile = 1;
    zccString m_name;
    zccString m_text; // lines ended by LF alone
    uint8_t m_hasFile = 0;
    zccPath m_file;
};

class zclEntityLetter : public zclLetter {
public:
    static constexpr uint16_t kClassId = 1601;
    static constexpr uint16_t kEntityVersion = 1;

    zclEntityLetter(zccStatus& status, zfsReturnFile& returnFile) : zclLetter(status, returnFile) {}
    zclEntityLetter(zccStatus& status, zfsReturnFile& returnFile, const zccString& name, const zccPath* file)
        : zclLetter(status, returnFile, name, file) {}

    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }

    zccStatus Write(zccStream& stream) override;
    zccStatus Read(zccArchive& archive, bool& valid) override;
};
