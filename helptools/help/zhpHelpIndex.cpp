#include "helptools/help/zhpHelpIndex.h"

#include "helptools/help/zhpKeywordList.h"
#include "returndata/zfsFormSet.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr uint8_t kIndexMarker = 1;

enum RecordType : uint8_t {
    kRecordMenuEntry = 1,
    kRecordFormTopics = 2,
    kRecordFieldTopics = 3,
    kRecordNamedEntry = 4,
    kRecordIgnoredList = 6,
};

// A zero-terminated text of at most the length; false without its terminator.
bool ReadName(ByteReader& reader, size_t maxLength, std::string& text) {
    const size_t start = reader.Position();
    text = reader.ZeroTerminated();
    if (!reader.Ok() || text.size() > maxLength) {
        reader.Seek(start);
        reader.Fail();
        return false;
    }
    return true;
}

// The index files of the directory in the order of their names.
std::vector<std::filesystem::path> IndexFiles(const std::string& directory) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory.empty() ? "." : directory, error)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".inx" && entry.is_regular_file(error))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

void zhpHelpIndex::SetDirectory(zccStatus& status, std::string_view directory) {
    m_directory = directory;
    if (!m_formSetName.empty()) {
        const std::string name = m_formSetName;
        m_formSetName.clear();
        OpenIndexFor(status, name);
    }
}

void zhpHelpIndex::SetFormSet(zccStatus& status, zfsFormSet* formSet) {
    if (status != kStatusOk || formSet == GetFormSet())
        return;
    zhpHelpFile::SetFormSet(formSet);
    if (formSet)
        OpenIndexFor(status, formSet->GetName().View());
}

void zhpHelpIndex::OpenIndexFor(zccStatus& status, std::string_view formSetName) {
    if (status != kStatusOk)
        return;
    m_index.clear();
    m_indexNumber = -1;
    m_formSetName = formSetName;
    for (const std::filesystem::path& path : IndexFiles(m_directory)) {
        Bytes bytes;
        status = LoadWholeFile(path.string(), bytes);
        if (status != kStatusOk)
            return;
        ByteReader reader(bytes);
        std::string title;
        if (!ReadName(reader, kMaxIndexTitle, title)) {
            status = kStatusBadFileFormat;
            return;
        }
        if (title != formSetName || reader.U8() != kIndexMarker)
            continue;
        const uint16_t number = reader.U16();
        std::string helpName;
        if (!ReadName(reader, kMaxIndexHelpName, helpName) || helpName.find_first_of("/\\") != std::string::npos) {
            status = kStatusBadFileFormat;
            return;
        }
        m_recordPosition = reader.Position();
        OpenHelpFile(status, (path.parent_path() / helpName).string());
        if (status == kStatusOk) {
            m_index = std::move(bytes);
            m_indexNumber = number;
        }
        return;
    }
    status = kStatusFileNotFound;
}

zccStatus zhpHelpIndex::ReadRecords(ByteReader& reader, zhpIndexList& items) const {
    reader.Seek(m_recordPosition);
    const uint16_t count = reader.U16();
    for (uint16_t i = 0; i < count && reader.Ok(); ++i) {
        std::string name;
        if (!ReadName(reader, kMaxIndexTitle, name))
            break;
        reader.Skip(1);
        const uint8_t type = reader.U8();
        if (type == kRecordMenuEntry) {
            const uint16_t topic = reader.U16();
            items.push_back(std::make_unique<zhpMenuEntry>(std::move(name), topic));
        } else if (type == kRecordFormTopics || type == kRecordFieldTopics) {
            std::vector<zhpTopicTable::Entry> entries(reader.U16());
            for (zhpTopicTable::Entry& entry : entries) {
                std::string form;
                if (!ReadName(reader, kMaxIndexTitle, form))
                    break;
                entry.form = zccNameKey(form);
                entry.topic = reader.U16();
            }
            // Looked up by halving.
            if (!std::is_sorted(entries.begin(), entries.end(),
                                [](const auto& a, const auto& b) { return a.form < b.form; }))
                reader.Fail();
            items.push_back(std::make_unique<zhpTopicTable>(
                std::move(name), type == kRecordFormTopics ? kTypeFormTopicTable : kTypeFieldTopicTable,
                std::move(entries)));
        } else if (type == kRecordNamedEntry) {
            items.push_back(std::make_unique<zhpIndexItem>(std::move(name), kTypeNamedEntry));
        } else if (type == kRecordIgnoredList) {
            const uint16_t texts = reader.U16();
            std::string ignored;
            for (uint16_t j = 0; j < texts && ReadName(reader, kMaxIndexTitle, ignored); ++j) {
            }
            items.push_back(std::make_unique<zhpIndexItem>(std::move(name), kTypeIgnoredList));
        }
    }
    if (reader.Ok())
        return kStatusOk;
    items.clear();
    return kStatusBadFileFormat;
}

void zhpHelpIndex::ReadIndexRecords(zccStatus& status, zhpIndexList& items) const {
    if (status != kStatusOk)
        return;
    items.clear();
    if (!IsIndexOpen()) {
        status = kStatusFileNotFound;
        return;
    }
    ByteReader reader(m_index);
    status = ReadRecords(reader, items);
}

void zhpHelpIndex::LoadKeywords(zccStatus& status, zhpKeywordList& keywords) const {
    if (status != kStatusOk)
        return;
    keywords.RemoveAll();
    if (!IsIndexOpen()) {
        status = kStatusFileNotFound;
        return;
    }
    ByteReader reader(m_index);
    zhpIndexList items;
    status = ReadRecords(reader, items);
    if (status == kStatusOk)
        status = keywords.Read(reader);
    ReadKeywords(status, keywords);
}
