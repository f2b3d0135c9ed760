// Feeds the readers of definition files and of the caches derived from them. The first byte picks the reader.

#include "formdefs/zccCodeRecord.h"
#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdBlock3200.h"
#include "formdefs/zfdBlock4315.h"
#include "formdefs/zfdDirCache.h"
#include "formdefs/zfdFieldBlocks.h"
#include "formdefs/zfdFormIndexFile.h"
#include "formdefs/zfdInterviewBlocks.h"
#include "formdefs/zfdListCache.h"
#include "formdefs/zfdProductFiles.h"
#include "formdefs/zfsLineBlockView.h"
#include "foundation/zccMemoryStream.h"
#include "tests/formdefs/support/testproduct.h"

#include <cstdlib>
#include <set>

using namespace zfdBlockType;

namespace {

constexpr uint16_t kId = 1;
constexpr uint16_t kKeys[] = {0, 1, 2, 0x100, 0xFFFF};

TestProduct& Product() {
    static TestProduct product("set S");
    return product;
}

zccPath Put(const std::string& name, ByteSpan contents, const char* directory = "") {
    const std::filesystem::path place = Product().program.Path() / directory;
    WriteWholeFile(place / name, AsText(contents));
    return FileInDirectory(DirectoryPath(place), name);
}

// A definition file in which every one of the types leads to the same data.
Bytes DefinitionFile(const std::set<uint16_t>& types, ByteSpan data) {
    const uint32_t recordSize = zccResourceFile::kRecordHeaderSize + data.size();
    ByteWriter file;
    file.Append(zccResourceFile::EncodeHeader(ByteOrder::Little, types.size(), types.size()));
    for (const uint16_t type : types)
        file.U16(type).U16(kId).U32(zccResourceFile::kHeaderSize + types.size() * zccResourceFile::kEntrySize).U32(recordSize);
    return file.U32(recordSize).U32(data.size()).U16(0).Append(data).Data();
}

template <typename Reader>
void WithForm(const std::set<uint16_t>& types, ByteSpan data, bool storedFormat, Reader read) {
    const zfdDefinitionFile file{Put("BLOCKS", DefinitionFile(types, data))};
    zfdFormDef form({.name = "F", .storedFormat = storedFormat});
    form.AddResourceRef({file, kId});
    read(form);
    zfdResourceRef::CloseSharedModule();
    zccResourceModule::CloseUnusedFiles();
}

// What a scan finds in the files, the next must find in the cache.
void ScanHeader(ByteSpan data, uint16_t type) {
    const zccPath path = Put("A.1PA", DefinitionFile({kOutlineTexts, type}, data), "scan");
    std::filesystem::remove(Product().program.Path() / "scan" / zfdDirCache::kFileName);
    std::string found[2];
    for (const bool rebuild : {true, false}) {
        zccStatus status = kStatusOk;
        const auto catalog = ScanCatalog(status, {FileInDirectory(path, {})}, rebuild);
        for (const zfdFormSetDef* formSet : catalog->GetFormSetDefs()) {
            found[rebuild] += formSet->GetSummary().name + std::to_string(formSet->GetFlags());
            for (const zfdFormDef* form : formSet->GetFormDefs())
                found[rebuild] += form->GetSummary().name + form->GetLongTitle().ToStdString();
            zfdOutline().Build(*formSet);
        }
    }
    Product().services.messages.clear();
    if (found[0] != found[1])
        std::abort();
}

void ReadTables(const zfdFormDef& form) {
    zccNameKey name;
    zfdFieldInfo info;
    for (const uint16_t key : kKeys) {
        form.GetFieldInfo(key, info);
        form.GetFieldDescriptionByName(info.name);
        form.GetLinkedNamesOfLineIndex(key, name);
    }
}

template <typename Block, typename Record>
void LookUpKeys(const zfdFormDef& form) {
    Block block(&form);
    Record record;
    block.Load();
    for (const uint16_t key : kKeys)
        block.FindRecordByKey(key, record);
}

void ReadKeyedBlocks(const zfdFormDef& form) {
    LookUpKeys<zfdFieldTextBlock, zccCountedText>(form);
    LookUpKeys<zfdFieldBlock2101, zccCountedText>(form);
    LookUpKeys<zfsBlock2160View, zfsBlock2160Record>(form);
    LookUpKeys<zfsBlock2165View, zfsBlock2165Record>(form);
    LookUpKeys<zfsBlock2170View, zfsFieldViewRecord>(form);

    zfsBlock2111View exceptions(&form);
    zfsLineBlockView order(&form);
    zfsLineGroupRecord group;
    order.Load();
    for (const uint16_t key : kKeys) {
        uint16_t field = 0, row = 0, column = 0;
        exceptions.Lookup(key, 0, field, row);
        exceptions.ReverseLookup(key, 0, field, row);
        order.GetGroup(order.FindLineEntry(1, key, column), group);
        group.GetColumnField(column);
    }
}

void ReadLists(const zfdFormDef& form) {
    zccCodeRecordHandle links(&form);
    zccCodeRecord link;
    std::vector<zccCodeRecord> found;
    links.Load();
    links.GetByCode(1, link);
    links.FindByName({}, {}, found);

    zfdBlock4315 codes(&form);
    codes.Load();
    for (zfdBlock4315Rec code; codes.Next(code);)
        code.GetDescription();
    zccCatalogNamesHandle names(&form);
    names.Load();
    for (char buffer[8]; names.NextText(buffer);)
        names.GetName6();
    zfdBlock3200(&form).Load(0);
}

void ReadInterview(const zfdFormDef& form) {
    zccString first, second, third;
    zfdBlock3300 topics(&form);
    topics.Load();
    while (topics.NextInner(first, second, third) || topics.Next(first)) {
    }

    uint16_t number = 0;
    zfdBlock3305 group;
    group.SelectEntry(&form, 0);
    group.Load();
    group.FindTextA("a", number);
    group.FindInList("A", "A", number);
    group.FindEntry(1, first);

    zfdBlock3410 programs;
    zfdOffsetListRecB program;
    programs.SelectEntry(&form, 0);
    programs.Load();
    programs.LocateEntry(0, program);

    zfdBlock3400 screens(&form);
    zccStatus status = screens.Load();
    for (zfdScreenEntry screen; screens.Next(status, screen);) {
    }
    zfdProgramBlock(&form, 0).Load();
}

void ReadCaches(ByteSpan data) {
    zccStatus status = kStatusOk;
    zfdDirCache::Read(status, Put("cache", ByteWriter().Text("FFC2\x13\x06\x18\x1D").Append(data).Data()));

    zfdOutline outline;
    zfdFormIndexFile index(Put("cache", ByteWriter().U32(1).U16(13).U16(6).U16(1).Append(data).Data()));
    index.Load();
    index.LoadEntry("", outline);
    outline.ReadRecord(data);

    const std::string body = "1\n" + std::string(AsText(data));
    zccChunkBuffer chunks;
    chunks.Write(status = kStatusOk, AsBytes(body));
    zccMemoryInStream stream(status, chunks, zccStreamMode::Text);
    zfdFcCacheEntry(Product().FormSet()).Read(stream);
    Put("grpcache", data);
    zfdGrpCache::Lookup(status, Product().FormSet());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    ByteReader reader({bytes, size});
    const uint8_t choice = reader.U8();
    const ByteSpan data = RemainingBytes(reader);
    switch (choice % 9) {
    case 0:
        ScanHeader(data, kFormHeader);
        break;
    case 1:
        ScanHeader(data, kFormSetHeader);
        break;
    case 2:
        ScanHeader(data, kStoredFormHeader);
        break;
    case 3:
    case 4:
        WithForm({kFields, kSecondaryFields, kLines, kFieldTexts, kLinkedNames}, data, choice % 9 == 4, ReadTables);
        break;
    case 5:
        WithForm({kFieldTexts, kContinuationNames, kFieldOrder, kOrderExceptions, kFieldLimits, kLineTableInfo, kChoiceLists},
                 data, false, ReadKeyedBlocks);
        break;
    case 6:
        WithForm({kImportLinks, kInsertCodes, kCatalogNames, kConversionParameters}, data, false, ReadLists);
        break;
    case 7:
        WithForm({kTopics, kGroupDescription, kPrograms, kScreenList, kScreenProgramBase},
                 ByteWriter(ByteOrder::Big).U32(kProgramBlockVersion).U32(0).Append(data).Data(), false, ReadInterview);
        break;
    default:
        ReadCaches(data);
    }
    return 0;
}
