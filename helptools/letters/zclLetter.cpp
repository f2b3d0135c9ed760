#include "helptools/letters/zclLetter.h"

#include "foundation/zccArchive.h"
#include "foundation/zccFile.h"
#include "helptools/letters/letterconstants.h"
#include "helptools/letters/zclCountedText.h"
#include "helptools/letters/zclLetterMerge.h"
#include "returndata/zfsReturnFile.h"

#include <array>

namespace {

const zccClassInfo kLetterInfo = zccClassInfo::Of<zclLetter, zfsReturnFile>("zclLetter", zclLetter::kClassId);
const bool kLetterRegistered = RegisterClassInfo(kLetterInfo);
const zccClassInfo kEntityInfo =
    zccClassInfo::Of<zclEntityLetter, zfsReturnFile>("zclEntityLetter", zclEntityLetter::kClassId);
const bool kEntityRegistered = RegisterClassInfo(kEntityInfo);

} // namespace

zclLetter::zclLetter(zccStatus& status, zfsReturnFile& returnFile) : zccPersistentBase(status, returnFile) {}

zclLetter::zclLetter(zccStatus& status, zfsReturnFile& returnFile, const zccString& name, const zccPath* file)
    : zccPersistentBase(status, returnFile), m_name(name) {
    if (file) {
        m_noFile = 0;
        m_hasFile = 1;
        m_file = *file;
    }
}

const zccClassInfo& zclLetter::Info() {
    return kLetterInfo;
}

zfsReturnFile* zclLetter::GetLetterReturnFile() const {
    return GetReturnFile();
}

zccStatus zclLetter::Merge(uint16_t type, zccString& text, zfsForm* form) {
    zccStatus status = kStatusOk;
    zclLetterMerge merge(status, *this);
    return status != kStatusOk ? status : merge.Merge(type, text, form);
}

zccStatus zclLetter::SetText(const zccString& text, bool write) {
    zccStatus status = kStatusOk;
    zclLetterMerge merge(status, *this);
    return status != kStatusOk ? status : merge.SetText(text, write);
}

zccStatus zclLetter::MergeText(uint16_t type, const zccString& in, zccString& out, zfsForm* form) {
    zccStatus status = kStatusOk;
    zclLetterMerge merge(status, *this);
    return status != kStatusOk ? status : merge.MergeText(type, in, out, form);
}

zccStatus zclLetter::ReadFile() {
    zccStatus status = kStatusOk;
    zccFile file(status, m_file);
    if (status == kStatusOk)
        status = file.Open(zccOpenMode::Read, true);
    if (status != kStatusOk)
        return status;
    std::string text;
    std::array<uint8_t, 64> piece;
    for (size_t count; (count = file.Read(piece)) > 0;)
        text.append(reinterpret_cast<const char*>(piece.data()), count);
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;)
        text.erase(at, 1);
    const zccStatus closed = file.Close();
    m_text = zccString(text);
    return closed;
}

zccStatus zclLetter::WriteFile() {
    zccStatus status = kStatusOk;
    zccFile file(status, m_file);
    if (status == kStatusOk)
        status = file.Open(zccOpenMode::Create, true);
    if (status != kStatusOk)
        return status;
    status = file.Write(ByteSpan(reinterpret_cast<const uint8_t*>(m_text.Text()), m_text.Length()));
    const zccStatus closed = file.Close();
    return status != kStatusOk ? status : closed;
}

zccStatus zclLetter::LoadFromStored() {
    zfsReturnFile* returnFile = GetReturnFile();
    if (!returnFile)
        return kStatusItemMissing;
    for (zccPersistentBase* record : returnFile->GetRecordList()) {
        if (!record->IsClassId(ClassId()))
            continue;
        auto* letter = static_cast<zclLetter*>(record);
        if (letter != this && letter->m_noFile == 0) {
            m_text = letter->m_text;
            return kStatusOk;
        }
    }
    return kStatusItemMissing;
}

zccStatus zclLetter::Load() {
    const zccStatus status = m_noFile ? LoadFromStored() : ReadFile();
    if (status != kStatusOk)
        return status;
    for (zccPersistentBase* record : GetReturnFile()->GetRecordList()) {
        if (record != this && record->IsClassId(zclEntityLetter::kClassId) &&
            static_cast<zclLetter*>(record)->m_name == m_name)
            return kStatusLetterNameTaken;
    }
    return kStatusOk;
}

zccStatus zclLetter::Write(zccStream& stream) {
    stream.PutUShort(kVersion);
    stream.PutUShort(m_noFile);
    PutCountedText(stream, m_name);
    PutCountedText(stream, m_text);
    stream.PutUChar(m_hasFile);
    if (m_hasFile)
        PutCountedText(stream, m_file.FullPath());
    return stream.Status();
}

zccStatus zclLetter::Read(zccArchive& archive, bool& valid) {
    valid = true;
    uint16_t version = 0;
    if (archive.ReadUShort(version).ReadStatus() != kStatusOk)
        return archive.ReadStatus();
    if (version != kVersion) {
        valid = false;
        return kStatusOk;
    }
    uint16_t noFile = 0;
    if (archive.ReadUShort(noFile).ReadStatus() != kStatusOk)
        return archive.ReadStatus();
    // The flag of older files lies low byte first: 0x0100 is 1 there.
    m_noFile = noFile == 0 ? 0 : 1;
    for (zccString* text : {&m_name, &m_text}) {
        if (const zccStatus status = ReadCountedText(archive, *text))
            return status;
    }
    if (archive.ReadUChar(m_hasFile).ReadStatus() != kStatusOk)
        return archive.ReadStatus() == kStatusEndOfData ? kStatusLengthMismatch : archive.ReadStatus();
    if (m_hasFile) {
        zccString path;
        if (const zccStatus status = ReadCountedText(archive, path))
            return status;
        if (const zccStatus status = m_file.SetFromText(path))
            return status;
    }
    return kStatusOk;
}

// ---- zclEntityLetter

const zccClassInfo& zclEntityLetter::Info() {
    return kEntityInfo;
}

zccStatus zclEntityLetter::Write(zccStream& stream) {
    if (const zccStatus status = zclLetter::Write(stream))
        return status;
    return stream.PutUShort(kEntityVersion).Status();
}

zccStatus zclEntityLetter::Read(zccArchive& archive, bool& valid) {
    if (const zccStatus status = zclLetter::Read(archive, valid); status != kStatusOk || !valid)
        return status;
    uint16_t version = 0;
    if (archive.ReadUShort(version).ReadStatus() != kStatusOk)
        return archive.ReadStatus() == kStatusEndOfData ? kStatusLengthMismatch : archive.ReadStatus();
    valid = version == kEntityVersion;
    return kStatusOk;
}
