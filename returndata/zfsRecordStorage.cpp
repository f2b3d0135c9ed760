// Binary: a tagged block with two entries for each record, its start and its end. A record is
//
//     1    marker
//     1    length of the class name, then the name
//     2+2  the sub-key, for a keyed record
//          the record's own data
//
// Text: the title line and a line with the count; then "**" alone for an empty list, or for each record the lines
// "**", "[OBJECT]", the class name, for a keyed record "[FIELD]", key 1, "[ELEMENT]", key 2; then "*", the record's
// own text, and "**".

#include "returndata/zfsRecordStorage.h"

#include "formdefs/enginestrings.h"
#include "returndata/zfsBlockIndex.h"
#include "returndata/zfsImageStream.h"
#include "returndata/zfsRecordIO.h"
#include "returndata/zfsTextIO.h"

namespace {

constexpr size_t kMaxClassNameLength = 100;

struct BlockLayout {
    zfsBlockTag tag;
    uint8_t marker;
};

BlockLayout LayoutOf(const zfsRecordOwner& owner) {
    if (owner.returnFile)
        return {zfsBlockTag::ReturnRecords, 0xCC};
    return owner.formSet ? BlockLayout{zfsBlockTag::FormSetRecords, 0xCE} : BlockLayout{zfsBlockTag::FormRecords, 0xD0};
}

const zfsRecordList& ListOf(const zfsRecordOwner& owner) {
    if (owner.form)
        return owner.keyed ? owner.form->KeyedRecords() : owner.form->Records();
    if (owner.formSet)
        return owner.formSet->Records();
    static const zfsRecordList none;
    return owner.returnFile ? owner.returnFile->Records() : none;
}

// Null, and no failure, for a record that is to be passed over.
zccPersistentBase* CreateRecord(zccStatus& status, const zfsRecordOwner& owner, std::string_view className,
                                uint16_t key1, uint16_t key2) {
    if (status != kStatusOk || (!owner.returnFile && !owner.formSet && !owner.form))
        return nullptr;
    zccPersistentBase* record =
        CreatePersistentObject(status, className, owner.returnFile, owner.formSet, owner.form, key1, key2);
    if (status == kStatusClassNotRegistered)
        status = kStatusOk;
    return record;
}

zccStatus WriteRecord(zccStream& stream, zccPersistentBase& record, const zfsRecordOwner& owner) {
    const std::string_view name = record.GetClassInfo().name;
    stream.PutUChar(LayoutOf(owner).marker).PutUChar(static_cast<uint8_t>(name.size())).PutString(name);
    if (owner.keyed)
        stream.PutUShort(record.Key1()).PutUShort(record.Key2());
    const zccStatus status = record.Write(stream);
    return status != kStatusOk ? status : stream.Status();
}

zccStatus ReadRecord(zccArchive& archive, const zfsRecordOwner& owner) {
    const zccStatus malformed = owner.form ? kStatusMarkerMissing : kStatusTagMismatch;
    zccStatus status = kStatusOk;
    ExpectByte(status, archive, LayoutOf(owner).marker, malformed);
    const uint8_t length = ReadByte(status, archive);
    FailIf(status, length > kMaxClassNameLength, malformed);
    const std::string className = ReadCharacters(status, archive, length);
    const uint16_t key1 = owner.keyed ? ReadWord(status, archive) : 0;
    const uint16_t key2 = owner.keyed ? ReadWord(status, archive) : 0;

    zccPersistentBase* record = CreateRecord(status, owner, className, key1, key2);
    if (!record)
        return status;
    bool valid = false;
    status = record->Read(archive, valid);
    KeepFirstFailure(status, archive.ReadStatus());
    if (status != kStatusOk || !valid)
        delete record;
    return status;
}

// The record with its head and its closing line; nothing when it has no text of its own.
std::string TextOfRecord(zccStatus& status, zccPersistentBase& record, bool keyed) {
    zfsImageStream body(zccStreamMode::Text);
    KeepFirstFailure(status, record.WriteText(body));
    if (body.Image().empty())
        return {};

    const std::string separator = LoadSeparator(status) + '\n';
    std::string text = separator + LoadMarker(status, zfdStringId::kMarkerObject) + '\n';
    text.append(record.GetClassInfo().name).append("\n");
    if (keyed) {
        text += LoadMarker(status, zfdStringId::kMarkerField) + '\n' + std::to_string(record.Key1()) + '\n';
        text += LoadMarker(status, zfdStringId::kMarkerElement) + '\n' + std::to_string(record.Key2()) + '\n';
    }
    return text.append(kEndOfHeadLine).append("\n").append(AsText(body.Image())).append(separator);
}

uint16_t ReadNumberUnder(zccStatus& status, zccStream& stream, std::string_view title) {
    ExpectTextLine(status, stream, title);
    return static_cast<uint16_t>(TextToLong(ReadTextLine(status, stream, kStatusMarkerMissing)));
}

// Some writers let one separator both close a record and open the next.
void SkipOptionalSeparator(zccStatus& status, zccStream& stream) {
    const std::string separator = LoadSeparator(status);
    if (status == kStatusOk && stream.PeekByte() == static_cast<uint8_t>(separator.front()))
        ExpectTextLine(status, stream, separator);
}

zccStatus ReadRecordText(zccStream& stream, const zfsRecordOwner& owner) {
    zccStatus status = kStatusOk;
    SkipOptionalSeparator(status, stream);
    ExpectTextLine(status, stream, LoadMarker(status, zfdStringId::kMarkerObject));
    const std::string className = ReadTextLine(status, stream, kStatusMarkerMissing);
    uint16_t key1 = 0;
    uint16_t key2 = 0;
    if (owner.keyed) {
        key1 = ReadNumberUnder(status, stream, LoadMarker(status, zfdStringId::kMarkerField));
        key2 = ReadNumberUnder(status, stream, LoadMarker(status, zfdStringId::kMarkerElement));
    }
    ExpectTextLine(status, stream, kEndOfHeadLine);

    zccPersistentBase* record = CreateRecord(status, owner, className, key1, key2);
    if (!record) {
        SkipToSeparator(status, stream, kStatusMarkerMissing);
        return status;
    }
    status = record->ReadText(stream);
    ExpectTextLine(status, stream, LoadSeparator(status));
    if (status != kStatusOk)
        delete record;
    return status;
}

} // namespace

zccStatus WriteRecordBlock(zccStream& stream, const zfsRecordOwner& owner) {
    const zfsRecordList& records = ListOf(owner);
    zccStatus status = stream.Status();
    if (status == kStatusOk && records.Count() == 0)
        return zfsBlockWriter::WriteEmptyBlock(stream, LayoutOf(owner).tag, false);
    zfsBlockWriter block(status, LayoutOf(owner).tag, 2 * records.Count());
    if (status == kStatusOk)
        status = block.WriteBlockHeader(stream);
    for (size_t i = 0; i < records.Count() && status == kStatusOk; ++i) {
        block.AddEntry(status, stream);
        KeepFirstFailure(status, WriteRecord(stream, *records.At(i), owner));
        block.AddEntry(status, stream);
    }
    return status != kStatusOk ? status : block.FinishBlock(stream);
}

zccStatus ReadRecordBlock(zccArchive& archive, const zfsRecordOwner& owner) {
    zfsBlockIndex block(LayoutOf(owner).tag);
    zccStatus status = block.ReadBlockHeader(archive);
    FailIf(status, block.UsedCount() % 2 != 0, kStatusBadRecord);
    if (status != kStatusOk)
        return owner.form ? kStatusMarkerMissing : status;

    const uint32_t outerLimit = archive.GetReadLimit();
    for (size_t entry = 0; entry < block.UsedCount() && status == kStatusOk; entry += 2) {
        status = block.SeekEntry(archive, entry);
        // The entry after a record's start is its end.
        archive.SetReadLimit(block.EntryPosition(entry + 1));
        if (status == kStatusOk)
            status = ReadRecord(archive, owner);
        archive.SetReadLimit(outerLimit);
    }
    return status != kStatusOk ? status : block.SeekLast(archive);
}

zccStatus WriteRecordListText(zccStream& stream, std::string_view title, const zfsRecordOwner& owner) {
    zccStatus status = kStatusOk;
    std::string records;
    size_t count = 0;
    for (zccPersistentBase* record : ListOf(owner)) {
        const std::string text = TextOfRecord(status, *record, owner.keyed);
        records += text;
        count += !text.empty();
    }
    WriteTextLine(status, stream, title);
    WriteTextLine(status, stream, std::to_string(count));
    if (count == 0)
        WriteTextLine(status, stream, LoadSeparator(status));
    return status != kStatusOk ? status : stream.PutString(records).Status();
}

zccStatus ReadRecordListText(zccStream& stream, std::string_view title, const zfsRecordOwner& owner) {
    zccStatus status = kStatusOk;
    const uint16_t count = ReadNumberUnder(status, stream, title);
    if (count == 0)
        SkipOptionalSeparator(status, stream);
    for (uint16_t i = 0; i < count && status == kStatusOk; ++i)
        status = ReadRecordText(stream, owner);
    return status;
}
