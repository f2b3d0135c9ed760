#pragma once

// The index file of a form set and the help file it names, in one help directory. Numbers little-endian:
//
//     title        zero-terminated, up to 255 characters: the form set's name
//     marker       1
//     index number 2
//     help file    zero-terminated, up to 12 characters: its name in the same directory
//     R            2
//     records      R x: name (zero-terminated, up to 255 characters), one byte unused, type (1), by type:
//                  1 menu entry: topic (2)
//                  2, 3 topic table: count k (2), k x (form name, zero-terminated; topic (2)); type 2 answers for
//                       any anchor on the form's page, type 3 for the current field's
//                  4 named entry: nothing
//                  6 count (2), that many zero-terminated texts, skipped
//                  any other type carries nothing and makes nothing
//     keywords     see zhpKeywordList.h
//
// Of the index files in the directory, in the order of their names, the first whose title is the form set's name
// and whose marker is 1 is the one.

#include "helptools/help/zhpHelpFile.h"
#include "helptools/help/zhpIndexItem.h"

class zhpHelpIndex : public zhpHelpFile {
public:
    // Takes the directory and opens the index of the form set kept.
    void SetDirectory(zccStatus& status, std::string_view directory);
    // Opens the index whose title is the form set's name, unless that form set is the one kept.
    void SetFormSet(zccStatus& status, zfsFormSet* formSet);
    // The same by the name of a form set; kStatusFileNotFound when no index file has that title.
    void OpenIndexFor(zccStatus& status, std::string_view formSetName);
    void ReadIndexRecords(zccStatus& status, zhpIndexList& items) const;
    // The index file's keywords, then the help file's, in one list.
    void LoadKeywords(zccStatus& status, zhpKeywordList& keywords) const;

    const std::string& GetDirectory() const { return m_directory; }
    int32_t GetIndexNumber() const { return m_indexNumber; }
    bool IsIndexOpen() const { return !m_index.empty(); }

private:
    zccStatus ReadRecords(ByteReader& reader, zhpIndexList& items) const;

    std::string m_directory;
    std::string m_formSetName;
    Bytes m_index;
    int32_t m_indexNumber = -1;
    size_t m_recordPosition = 0;
};
