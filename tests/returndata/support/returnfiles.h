#pragma once

// Saving and opening returns, and a small product that has one of everything a return file can hold.

#include "foundation/zccFileStream.h"
#include "foundation/zccPersistentBase.h"
#include "tests/returndata/support/testreturn.h"

#include <optional>

// The form sets BUND and LAND.
extern const std::string kFilingDefinitions;

// Stands for the checksum of the definitions, which differs from run to run, in files that are kept.
inline constexpr std::string_view kChecksumPlaceholder = "CSUM";
std::string WithPlaceholder(std::string binaryFile, uint32_t checksum);
// For both byte orders and both layouts.
std::string WithChecksum(std::string file, uint32_t checksum);

// A record with one line of text. It exists for each kind of owner: "NoteReturn", "NoteSet", "NoteForm", "NoteKeyed".
class NoteRecord : public zccPersistentBase {
public:
    using zccPersistentBase::zccPersistentBase;

    const zccClassInfo& GetClassInfo() const override;
    zccStatus Write(zccStream& stream) override;
    // The text "stale" reads as not valid.
    zccStatus Read(zccArchive& archive, bool& valid) override;
    zccStatus WriteText(zccStream& stream) override;
    zccStatus ReadText(zccStream& stream) override;

    std::string text;
};

template <typename Owner, typename... Key>
void AddNote(std::string text, Owner& owner, Key... key) {
    zccStatus status = kStatusOk;
    (new NoteRecord(status, owner, key...))->text = std::move(text);
}

// Fills a BUND form set with copies, children, an itemization, links, flags of every kind and notes at every level.
void FillFilingReturn(zfsFormSet& formSet);
zfsFormSet& AddFormSet(zfsReturnFile& file, std::string_view name);
// Describe for every form set, with its settings, used rows, links and notes.
std::string DescribeFile(const zfsReturnFile& file);

// The file is replaced only when the save succeeds.
zccStatus SaveReturn(zfsReturnFile& file, const std::string& path, zccStreamMode mode = zccStreamMode::Binary);

// A return opened the way the document does it. It must go before its environment does.
struct OpenedReturn {
    // Loads the form set of that name, or the first.
    OpenedReturn(TestEnvironment& product, const std::string& path, std::string_view formSetName = {},
                 uint16_t loadMode = kLoadModeNormal);

    zccStatus status = kStatusOk;
    zccNameKey errorForm;
    zfsNamedList stored;
    std::optional<zccFileInStream> stream;
    std::unique_ptr<zfsReturnFile> file;
    zfsFormSet* formSet = nullptr;
};
