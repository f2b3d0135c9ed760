// Index files: whatever the bytes, the records and keywords read or are refused. The index names a help file in its
// directory, which here is a small one of its own.

#include "helptools/help/zhpHelpIndex.h"
#include "helptools/help/zhpKeywordList.h"
#include "tests/support/files.h"

#include <fstream>

namespace {

// Owned by the fuzz run, for all its inputs: the directory with the help file the inputs may name.
const TempDirectory& Directory() {
    static const TempDirectory s_directory;
    static const bool s_written = [] {
        const uint8_t help[] = {'H', 'y', 'p', 'e', 'r', 'H', 'e', 'l', 'p', ' ', '6', 0, 1, 0, 'a', 0, 'b', 0,
                                0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0, 0, 0, 0,   0, 0,   0};
        WriteWholeFile(s_directory.File("T.HLP"), std::string_view(reinterpret_cast<const char*>(help), sizeof help));
        return true;
    }();
    static_cast<void>(s_written);
    return s_directory;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TempDirectory& directory = Directory();
    {
        std::ofstream index(directory.File("A.INX"), std::ios::binary | std::ios::trunc);
        index.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    zhpHelpIndex help;
    zccStatus status = kStatusOk;
    help.SetDirectory(status, directory.Path().string());
    help.OpenIndexFor(status, "EST96");
    zhpIndexList items;
    zccStatus read = status;
    help.ReadIndexRecords(read, items);
    for (const auto& item : items) {
        if (const auto* table = dynamic_cast<const zhpTopicTable*>(item.get())) {
            uint16_t topic = 0;
            table->FindTopic("EST1A", topic);
        }
    }
    zhpKeywordList keywords;
    help.LoadKeywords(status, keywords);
    return 0;
}
