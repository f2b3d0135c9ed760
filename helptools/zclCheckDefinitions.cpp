#include "helptools/zclCheckDefinitions.h"

#include "formdefs/zfdListCache.h"
#include "helptools/helpids.h"
#include "platform/kernel/reset.h"

namespace {

// The name table of the definition bound last; see the header for its lifetime.
std::unique_ptr<zfdNameListEntry> s_nameTable;
const ResetHook s_resetNameTable(ResetStage::Application, [] { s_nameTable.reset(); });

const zfdNameListEntry* NameTableFor(zccStatus& status, const zfdFormSetDef& definition) {
    if (s_nameTable && s_nameTable->GetKeyValue() == &definition)
        return s_nameTable.get();
    s_nameTable.reset();
    zccStatus lookup = kStatusOk;
    std::optional<zfdNameListEntry> entry = zfdDgCache::Lookup(lookup, definition);
    if (lookup != kStatusOk || !entry) {
        // Without a usable cache file the table comes from the definitions themselves.
        entry.emplace(definition);
        if (zfdDgCacheKind::Build(*entry) != kStatusOk) {
            status = kStatusOutOfMemory;
            return nullptr;
        }
    }
    s_nameTable = std::make_unique<zfdNameListEntry>(std::move(*entry));
    return s_nameTable.get();
}

} // namespace

void zclReleaseInsertCodeTable() {
    s_nameTable.reset();
}

zccStatus zclCheckDefinitions::Bind(const zfdFormSetDef* definition) {
    ReleaseGroupReader();
    m_programs.Unload();
    m_loadedPrograms = -1;
    m_groups.reset();
    m_directory.reset();
    m_ready = false;
    m_definition = definition;
    if (!definition)
        return kStatusOutOfMemory;
    zccStatus status = kStatusOk;
    m_groups = std::make_unique<zfdBlock3400>(definition);
    m_directory = std::make_unique<zfdBlock3405>();
    const zfdNameListEntry* table = NameTableFor(status, *definition);
    m_ready = status == kStatusOk && table;
    return status;
}

zfdProgramBlock* zclCheckDefinitions::LoadGroupReader(zccStatus& status, uint16_t number) {
    if (status != kStatusOk)
        return nullptr;
    if (m_groupReader && m_groupReaderNumber == number)
        return m_groupReader.get();
    ReleaseGroupReader();
    zccStatus made = kStatusOk;
    std::unique_ptr<zfdProgramBlock> reader = m_groups ? m_groups->CreateReader(made, number) : nullptr;
    if (made != kStatusOk || !reader || reader->Load() != kStatusOk) {
        status = kStatusScriptNotLoaded;
        return nullptr;
    }
    m_groupReader = std::move(reader);
    m_groupReaderNumber = number;
    return m_groupReader.get();
}

void zclCheckDefinitions::ReleaseGroupReader() {
    if (m_groupReader)
        m_groupReader->Unload();
    m_groupReader.reset();
    m_groupReaderNumber = -1;
}

bool zclCheckDefinitions::FindScript(zccStatus& status, zccTextView form, zccTextView name, bool firstList,
                                     Script& script) {
    if (status != kStatusOk)
        return false;
    const zfdNameListEntry* table = m_definition ? NameTableFor(status, *m_definition) : nullptr;
    uint16_t index = 0;
    if (!table || !table->IndexOf(form, index)) {
        if (status == kStatusOk)
            status = kStatusNoCacheEntry;
        return false;
    }
    m_directory->SelectEntry(m_definition, index);
    if (m_directory->Load() != kStatusOk) {
        status = kStatusScriptNotLoaded;
        return false;
    }
    uint16_t number = 0;
    const bool listed = firstList ? m_directory->FindName(name, number) : m_directory->FindNameB(name, number);
    if (!listed) {
        m_directory->Release();
        return false;
    }
    if (m_loadedPrograms != index) {
        m_programs.Unload();
        m_loadedPrograms = -1;
        m_programs.SelectEntry(m_definition, index);
        if (const zccStatus loaded = m_programs.Load(); loaded != kStatusOk) {
            m_directory->Release();
            status = loaded;
            return false;
        }
        m_loadedPrograms = index;
    }
    script = Script();
    script.tokens = std::make_unique<zfdWordListArray>();
    bool located = false;
    if (firstList) {
        zfdOffsetListRecB record;
        located = m_programs.LocateEntry(number, record) && zfdPassDataAtOffset(record, *script.tokens);
        if (located) {
            script.keys = record.GetBody();
            script.about = zfdDetachPointer8(record);
            script.leadsTo = zfdDetachPointer12(record);
        }
    } else {
        zfdOffsetListRec record;
        located = m_programs.Locate(number, record) && zfdPassDataAtOffset(record, *script.tokens);
        if (located)
            script.keys = record.GetBody();
    }
    m_directory->Release();
    if (!located) {
        status = kStatusNoSuchResource;
        return false;
    }
    return true;
}
