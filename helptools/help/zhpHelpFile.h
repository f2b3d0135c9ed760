#pragma once

// A help file: compressed pages found by context number, and a keyword list. All numbers little-endian.
//
//     signature   12        "HyperHelp 6" and a zero byte
//     N           2         inner nodes of the decoding tree
//     nodes       N x 4     node T + 256 + k: child for a 1 bit (2), child for a 0 bit (2); the root is the last
//     T           2         phrases
//     phrases               text size (2), text used (2), two words; the text: per phrase its length (2) and bytes;
//                           offset count (2), offsets used (2), two words; offset count x 2: where phrase i's bytes
//                           start in the text (its length word stands before them); one word more
//     K           2         pages
//     page table  K x 6     context number (2, signed, ascending), offset of the page record (4)
//     keywords              see zhpKeywordList.h
//
// Leaves 0 to 255 of the tree are bytes ("~" stands for five blanks), 256 to T + 255 the phrases. A page record:
//
//     flags (1), S (2), C chunks (2); anchor count (1) and per anchor a name of up to 8 characters with a zero byte
//     and the offset of the chunk it starts at (4); at 5 + S: reserve (2), the bytes the text needs beyond what
//     it has, largest packed chunk (2); then per chunk: decoded length n (2), packed length d (2), d packed bytes,
//     read most significant bit first, both lengths at most 32760.
//
// The reader trusts nothing of the file: a child outside the nodes, a phrase outside the pool, an anchor that is no
// chunk head, a chunk whose bits end before its text or a count past the end gives kStatusBadFileFormat, and no
// read goes beyond the bytes of the file.

#include "foundation/status.h"
#include "foundation/zccNameKey.h"
#include "foundation/zccObject.h"
#include "platform/kernel/bytes.h"

#include <string>
#include <string_view>
#include <vector>

class zfsForm;
class zfsFormSet;
class zhpKeywordList;
class zhpTextBuffer;

class zhpHelpFile : public zccObject {
public:
    // Drops what was open, then reads the file up to its page table.
    void OpenHelpFile(zccStatus& status, std::string_view path);
    // The same from the bytes of a file.
    void OpenHelpBytes(zccStatus& status, Bytes bytes);
    // Appends the page to the buffer through its byte rules, field references relative to the form. With a field
    // name key whose anchor the page has, and without the whole-page flag, only the anchored chunk is read. The
    // anchor position is the buffer's length where the anchored chunk begins (where the page begins without one).
    // kStatusNoHelpPage for a context without page; any failure leaves the buffer cleared.
    void ReadPage(zccStatus& status, int16_t context, bool wholePage, const zfsForm* form, const zccNameKey* field,
                  zhpTextBuffer& buffer, uint32_t& anchorPosition) const;
    void ReadPageAnchors(zccStatus& status, int16_t context, std::vector<zccNameKey>& anchors) const;
    void ReadKeywords(zccStatus& status, zhpKeywordList& keywords) const;

    bool IsOpen() const { return !m_pages.empty() || !m_file.empty(); }
    const std::string& GetPath() const { return m_path; }
    std::vector<int16_t> GetContexts() const;
    void SetFormSet(zfsFormSet* formSet) { m_formSet = formSet; }
    zfsFormSet* GetFormSet() const { return m_formSet; }

protected:
    void CloseHelpFile();

private:
    struct Node {
        uint16_t one;
        uint16_t zero;
    };
    struct Page {
        int16_t context;
        uint32_t offset;
    };
    struct Anchor {
        std::string name;
        uint32_t chunk;
    };
    struct PageRecord {
        std::vector<Anchor> anchors;
        uint16_t reserve = 0;
        std::vector<uint32_t> chunks; // the offsets of their heads
    };

    zccStatus ReadHeader();
    zccStatus ReadPhrases(ByteReader& reader);
    zccStatus FindPage(int16_t context, PageRecord& record) const;
    zccStatus DecodeChunk(uint32_t offset, std::string& text) const;

    std::string m_path;
    Bytes m_file;
    std::vector<Node> m_nodes;
    std::vector<std::string_view> m_phrases; // into m_file
    std::vector<Page> m_pages;
    size_t m_keywordPosition = 0;
    zfsFormSet* m_formSet = nullptr;
};

// The whole of a file, read through the foundation so that a name differing in case finds it.
zccStatus LoadWholeFile(std::string_view path, Bytes& bytes);
