#include "shell/ztfDocumentFile.h"

#include "foundation/zccSafeFileOutStream.h"
#include "platform/kernel/files.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsProductContext.h"
#include "returndata/zfsReturnFile.h"
#include "shell/documentids.h"
#include "shell/ztfPassword.h"

#include <algorithm>
#include <cassert>
#include <sys/stat.h>

namespace {

// The temporary file of a save is "~tvx", the process id, a counter and ".tmp", in the target's directory.
constexpr std::string_view kTemporaryPrefix = "~tvx";

// The bytes of a file as they will be on disk. In text mode every line end is CR LF, as a text file stream writes
// it, and positions count both bytes, so that the positions the text layout records are those of the file.
class DiskImageStream final : public zccStream {
public:
    explicit DiskImageStream(zccStreamMode mode) : zccStream(kStatusOk, mode, Direction::Output) {}

    zccStatus Seek(uint32_t) override { return kStatusNotSupported; }
    uint32_t Tell() override {
        Sync();
        return static_cast<uint32_t>(m_bytes.size());
    }
    Bytes Take() {
        Sync();
        return std::move(m_bytes);
    }

private:
    zccStatus WriteBuffer(ByteSpan bytes) override {
        auto from = bytes.begin();
        while (from != bytes.end()) {
            const auto lineEnd = IsText() ? std::find(from, bytes.end(), '\n') : bytes.end();
            m_bytes.insert(m_bytes.end(), from, lineEnd);
            if (lineEnd == bytes.end())
                break;
            m_bytes.push_back('\r');
            m_bytes.push_back('\n');
            from = lineEnd + 1;
        }
        return kStatusOk;
    }

    Bytes m_bytes;
};

} // namespace

ztfDocumentFile::ztfDocumentFile(zccStatus& status, zfsProductContext& context, zfdFormSetDef& definition)
    : m_context(context) {
    if (status != kStatusOk)
        return;
    m_returnFile = std::make_unique<zfsReturnFile>(status, context);
    if (status == kStatusOk) {
        auto formSet = std::make_unique<zfsFormSet>(status, *m_returnFile, definition);
        if (status == kStatusOk)
            m_current = formSet.release();
    }
    ztfPassword::Of(status, *m_returnFile);
}

ztfDocumentFile::ztfDocumentFile(zccStatus& status, zfsProductContext& context, const zccString& path,
                                 const PasswordPrompt& askPassword, const FormSetChooser& choose)
    : m_context(context), m_path(path) {
    std::unique_ptr<ztfSourceImage> source = ztfSourceImage::Read(status, path);
    Read(status, std::move(source), askPassword, choose);
}

ztfDocumentFile::ztfDocumentFile(zccStatus& status, zfsProductContext& context, std::unique_ptr<ztfSourceImage> source,
                                 const PasswordPrompt& askPassword, const FormSetChooser& choose)
    : m_context(context) {
    if (source)
        source->GetFileName(m_path);
    else if (status == kStatusOk)
        status = kStatusNoStream;
    Read(status, std::move(source), askPassword, choose);
}

void ztfDocumentFile::Read(zccStatus& status, std::unique_ptr<ztfSourceImage> source, const PasswordPrompt& askPassword,
                           const FormSetChooser& choose) {
    if (status != kStatusOk)
        return;
    const zccString& path = m_path;
    // What saves that were killed left beside the file goes, whether this one reads or not.
    if (!path.IsEmpty())
        RemoveLeftoverReplacements(NativePath(path.View()), kTemporaryPrefix);
    m_returnFile = std::make_unique<zfsReturnFile>(status, m_context);
    if (status == kStatusOk)
        status = AttachSource(std::move(source));
    if (status == kStatusOk && (status = m_returnFile->ReadReturnRecords()) == kStatusNotBinaryLayout)
        status = kStatusOk;
    zfsNamedList stored;
    if (status == kStatusOk)
        status = m_returnFile->ListStoredFormSets(stored);
    if (status != kStatusOk)
        return;
    const zfsNamedEntry* entry = choose ? choose(stored) : nullptr;
    if (!entry)
        entry = stored.GetAt(0);
    if (!entry) {
        status = kStatusNoFormSets;
        return;
    }
    // A text file brings its records with its form sets, so the password is looked at only after the load; nothing
    // of the return is shown before it was given.
    m_current = m_returnFile->CreateFormSet(status, entry, &m_lossName);
    if (!IsUsableLoad(status))
        return;
    if (!m_current) {
        status = kStatusNoFormSets;
        return;
    }
    const zccStatus loss = status;
    status = kStatusOk;
    ztfPassword* password = ztfPassword::Of(status, *m_returnFile);
    if (status != kStatusOk)
        return;
    if (password->HasPassword() && !password->WasUnlocked(path.ToStdString())) {
        if (!askPassword || !askPassword(path, *password)) {
            status = kStatusPasswordCancelled;
            return;
        }
        password->NoteUnlocked(path.ToStdString());
    }
    // Reading may have marked what it repaired; the file as read is the state the user starts from.
    if (loss == kStatusOk)
        ClearModifiedMarks();
    status = loss;
}

ztfDocumentFile::~ztfDocumentFile() {
    if (m_returnFile && m_returnFile->HasStream()) {
        zccStatus status = kStatusOk;
        m_returnFile->DetachStream(status);
    }
    m_returnFile.reset();
}

ztfPassword* ztfDocumentFile::GetPasswordRecord() const {
    return m_returnFile ? static_cast<ztfPassword*>(m_returnFile->FindRecordByType(ztfPassword::kClassId)) : nullptr;
}

bool ztfDocumentFile::IsModified() const {
    return m_returnFile && m_returnFile->IsModified();
}

uint32_t ztfDocumentFile::NextFormSetsGeneration() {
    // Numbered across all documents, so that no two states of any of them share a number.
    static uint32_t s_lastGeneration = 0;
    return ++s_lastGeneration;
}

void ztfDocumentFile::NoteFormSetsChanged() {
    m_formSetsGeneration = NextFormSetsGeneration();
}

zccStatus ztfDocumentFile::AttachSource(std::unique_ptr<ztfSourceImage> source) {
    assert(source);
    zccStatus status = kStatusOk;
    if (m_returnFile->HasStream())
        m_returnFile->DetachStream(status);
    m_source = std::move(source);
    NoteFormSetsChanged();
    return status != kStatusOk ? status : m_returnFile->AttachStream(*m_source);
}

void ztfDocumentFile::ClearModifiedMarks() {
    for (zfsFormSet* formSet : m_returnFile->GetFormSetList())
        formSet->ClearModified();
    m_returnFile->ClearModified();
}

zccStatus ztfDocumentFile::WriteTo(zccStream& stream) {
    if (!m_returnFile)
        return kStatusNoObject;
    return stream.IsText() ? m_returnFile->SaveText(stream, false, false) : m_returnFile->SaveBinary(stream, false);
}

zccStatus ztfDocumentFile::SaveTo(const zccString& path, zccStreamMode mode) {
    if (!m_returnFile)
        return kStatusNoObject;
    if (path.IsEmpty())
        return kStatusEmptyPath;
    const std::string native = NativePath(path.View());
    // A link at the target would lead the new file somewhere the user did not choose.
    if (struct stat link; lstat(native.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return kStatusPathIsLink;
    if (m_source && m_source->Identity() && NativePath(m_path.View()) == native) {
        const std::optional<ztfFileIdentity> now = ztfFileIdentity::Of(native);
        if (now && *now != *m_source->Identity())
            return kStatusFileReplaced;
    }

    DiskImageStream image(mode);
    zccStatus status = WriteTo(image);
    if (status == kStatusOk)
        status = image.Status();
    if (status != kStatusOk)
        return status;
    Bytes bytes = image.Take();

    RemoveLeftoverReplacements(native, kTemporaryPrefix);
    {
        zccSafeFileOutStream out(status, path, zccStreamMode::Binary, kTemporaryPrefix);
        if (status != kStatusOk)
            return status;
        out.PutBlock(bytes);
        if ((status = out.Commit()) != kStatusOk)
            return status;
    }

    // The new file is in place; from here on the document follows it.
    status = AttachSource(std::make_unique<ztfSourceImage>(path, std::move(bytes), ztfFileIdentity::Of(native)));
    m_path = path;
    ClearModifiedMarks();
    zfsNamedList stored;
    if (status == kStatusOk && (status = ListStoredFormSets(stored)) == kStatusOk)
        m_storedCount = static_cast<uint16_t>(stored.Count());
    return status;
}

zccStatus ztfDocumentFile::ListStoredFormSets(zfsNamedList& list) {
    list.Clear();
    return m_returnFile && m_source ? m_returnFile->ListStoredFormSets(list) : kStatusOk;
}

zccStatus ztfDocumentFile::LoadStoredFormSet(const zfsNamedEntry& entry, bool deletePrevious) {
    zccStatus status = kStatusOk;
    zfsFormSet* previous = m_current;
    // Reading marks what it builds; a return that had nothing unsaved still has nothing unsaved after the load.
    const bool unchanged = !IsModified();
    zfsFormSet* loaded = m_returnFile->CreateFormSet(status, &entry, &m_lossName);
    if (!IsUsableLoad(status))
        return status;
    if (!loaded)
        return kStatusNoFormSets;
    m_current = loaded;
    NoteFormSetsChanged();
    if (deletePrevious && previous && previous != loaded)
        delete previous;
    if (unchanged && status == kStatusOk)
        ClearModifiedMarks();
    return status;
}

zccStatus ztfDocumentFile::SwitchFormSet(zccTextView name) {
    zfsNamedList stored;
    zccStatus status = ListStoredFormSets(stored);
    if (status != kStatusOk)
        return status;
    if (m_current && m_current->GetName().EqualsText(name))
        return kStatusOk;
    if (const zfsNamedEntry* entry = stored.FindByName(name))
        return LoadStoredFormSet(*entry, true);
    auto formSet = std::make_unique<zfsFormSet>(status, *m_returnFile, name);
    if (status != kStatusOk)
        return status;
    zfsFormSet* previous = m_current;
    m_current = formSet.release();
    NoteFormSetsChanged();
    delete previous;
    return kStatusOk;
}

zccStatus ztfDocumentFile::DropStoredFormSet(zccTextView name) {
    zfsNamedList stored;
    if (const zccStatus status = ListStoredFormSets(stored))
        return status;
    if (!stored.FindByName(name))
        return kStatusFormSetNotStored;
    NoteFormSetsChanged();
    return m_returnFile->AddDirectoryEntry(name);
}
