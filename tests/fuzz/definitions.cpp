// Feeds the readers of definition files and of the caches derived from them. The first byte picks the reader.

#include "formdefs/zccCodeRecord.h"
#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdBlock3200.h"
#include "formdefs/zfdBlock4315.h"
#include "formdefs/zfdConversionMap.h"
#include "formdefs/zfdDirCache.h"
#include "formdefs/zfdFieldBlocks.h"
#include "formdefs/zfdFormIndexFile.h"
#include "formdefs/zfdInterviewBlocks.h"
#include "formdefs/zfdListCache.h"
#include "formdefs/zfdPhraseTable.h"
#include "formdefs/zfdProductFiles.h"
#include "formdefs/zfsLineBlockView.h"
#include "foundation/zccFile.h"
#include "foundation/zccMemoryStream.h"
#include "tests/formdefs/support/paintedlayout.h"
#include "tests/formdefs/support/testproduct.h"
#include "tools/formc/compiler.h"

#include <cstdlib>
#include <set>

using namespace zfdBlockType;

namespace {

constexpr int kReaderCount = 12;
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

Bytes EncodeFile(const formc::Resources& resources) {
    ByteWriter directory, records;
    directory.Append(zccResourceFile::EncodeHeader(ByteOrder::Little, resources.size(), resources.size()));
    const size_t start = zccResourceFile::kHeaderSize + resources.size() * zccResourceFile::kEntrySize;
    for (const auto& [key, data] : resources) {
        const uint32_t recordSize = zccResourceFile::kRecordHeaderSize + data.size();
        directory.U16(key.first).U16(key.second).U32(start + records.Size()).U32(recordSize);
        records.U32(recordSize).U32(data.size()).U16(0).Append(data);
    }
    return directory.Append(records.Data()).Data();
}

// A definition file in which every one of the types has the same data.
Bytes DefinitionFile(const std::set<uint16_t>& types, ByteSpan data) {
    formc::Resources resources;
    for (const uint16_t type : types)
        resources[{type, kId}].assign(data.begin(), data.end());
    return EncodeFile(resources);
}

template <typename Reader>
void WithForm(const Bytes& contents, bool storedFormat, Reader read) {
    const zfdDefinitionFile file{Put("BLOCKS", contents)};
    zfdFormDef form({.name = "F", .storedFormat = storedFormat});
    form.AddResourceRef({file, kId});
    read(form);
    zfdResourceRef::CloseSharedModule();
    zccResourceModule::CloseUnusedFiles();
}

template <typename Reader>
void WithForm(const std::set<uint16_t>& types, ByteSpan data, bool storedFormat, Reader read) {
    WithForm(DefinitionFile(types, data), storedFormat, read);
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

void ReadConversionMap(const zfdFormDef& owner) {
    zfdPairedTable map(&owner, 0, 0);
    map.Load();
    zfdBlockEntryC form;
    zfdBlockEntryA field;
    zfdBlockEntryB range;
    for (uint16_t key : kKeys) {
        map.GetEntry(key, form);
        zfdBlockEntryA::Locate(form, key, field);
        zfdBlockEntryA::Match(form, field.GetName(), key);
        zfdBlockEntryA::CountMatches(form);
        zfdBlockEntryB::ContainsIndex(form, key);
        zfdBlockEntryB::FindByKey(form, field.GetName(), range);
        map.LookupRectB(form.GetName(), key);
    }
}

// The input is laid over one block of a sound layout, so that it is reached through the others.
void PaintDamagedLayout(uint8_t choice, ByteSpan changes) {
    static const formc::Resources sound = formc::Compile(R"(form F main in S {
        field A text; line L rows 9 { field B money }
        layout { section "*a*b" { row A; table L rows 2; rule; picture 9 { "#" } } } })")
                                              .begin()
                                              ->second;
    formc::Resources damaged = sound;
    Bytes& block = std::next(damaged.begin(), choice % damaged.size())->second;
    block.resize(changes.size());
    std::transform(changes.begin(), changes.end(), block.begin(), block.begin(), std::bit_xor());
    WithForm(EncodeFile(damaged), false, [](const zfdFormDef& form) {
        RecordingDevice whole, strip;
        strip.band = {{5, 1, 50, 2}, -5, 3};
        PaintLayout(form, whole);
        PaintLayout(form, strip);
        zccStatus status = kStatusOk;
        zfsBlock9125View header(status, &form, zfsLayoutVariant::kScreen);
        zfdFixedRecordArray pages;
        header.Load();
        header.AttachPages(pages);
        zfsBlock9140View navigation(&form);
        navigation.Load();
        ByteReader(navigation.GetRecord(navigation.kCells, navigation.GetCount(navigation.kCells) - 1)).Seek(8).U32();
    });
}

void ReadPhrases(ByteSpan data) {
    zccStatus status = kStatusOk;
    zccFile file(status, Put("phrases", data));
    zfdPhraseTable table;
    file.Open(zccOpenMode::Read, true);
    table.Read(file);
    for (const uint16_t key : kKeys) {
        const std::string phrase(table.GetPhrase(key));
        table.EnsureCapacity();
    }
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
    switch (choice % kReaderCount) {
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
        WithForm({kFields, kSecondaryFields, kLines, kFieldTexts, kLinkedNames}, data, choice % kReaderCount == 4,
                 ReadTables);
        break;
    case 5:
        WithForm({kFieldTexts, kContinuationNames, kFieldOrder, kOrderExceptions, kFieldLimits, kLineTableInfo,
                  kChoiceLists},
                 data, false, ReadKeyedBlocks);
        break;
    case 6:
        WithForm({kImportLinks, kInsertCodes, kCatalogNames, kConversionParameters}, data, false, ReadLists);
        break;
    case 7:
        WithForm({kTopics, kGroupDescription, kPrograms, kScreenList, kScreenProgramBase},
                 ByteWriter(ByteOrder::Big).U32(kProgramBlockVersion).U32(0).Append(data).Data(), false, ReadInterview);
        break;
    case 8:
        WithForm({kConversionMapSecondBase, kConversionMapBase}, data, false, ReadConversionMap);
        break;
    case 9:
        PaintDamagedLayout(choice / kReaderCount, data);
        break;
    case 10:
        ReadPhrases(data);
        break;
    default:
        ReadCaches(data);
    }
    return 0;
}
