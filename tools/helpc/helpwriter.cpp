/*
 * Turns pages, keywords and index records into the bytes of the help and index files, and contexts
 * into map text. The help file takes two passes: the first checks the pages, picks phrases, cuts
 * the text into leaves and counts them for one Huffman tree shared by the pages; the second packs
 * the chunks with that tree. Leaves, tree and decoded lengths depend on the same phrase list,
 * which must not change in between. Input over a checked limit ends in Fail, which throws.
 */
#include "tools/helpc/helpwriter.h"

#include "foundation/chartable.h"

#include <algorithm>
#include <cstdio>
#include <queue>
#include <set>
#include <stdexcept>

namespace helpc {
namespace {

constexpr size_t kMaxChunk = 32760;
constexpr size_t kMaxPageText = 65536;
constexpr uint16_t kPhraseBase = 256;
constexpr char kSpaceRun[] = "     ";
// This also keeps a phrase from ever being empty, which Tokenizer relies on when it reads the
// first byte.
constexpr size_t kMinPhrase = 4;
constexpr size_t kMaxText = 199;

[[noreturn]] void Fail(const std::string& message) {
    throw std::invalid_argument(message);
}

// Leaves in text order: bytes, phrases (256 + i) and the run of five blanks ("~").
class Tokenizer {
public:
    // Keeps a reference to the list, so the list must outlive the tokenizer.
    explicit Tokenizer(const std::vector<std::string>& phrases) : m_phrases(phrases) {
        for (size_t i = 0; i < phrases.size(); ++i)
            m_byFirst[static_cast<unsigned char>(phrases[i][0])].push_back(static_cast<uint16_t>(i));
        // Longest first, so that Leaves takes "formula" before "form" where both match.
        for (auto& list : m_byFirst)
            std::sort(list.begin(), list.end(),
                      [&](uint16_t a, uint16_t b) { return phrases[a].size() > phrases[b].size(); });
    }

    std::vector<uint16_t> Leaves(const std::string& text) const {
        std::vector<uint16_t> leaves;
        for (size_t at = 0; at < text.size();) {
            // Near the end of the text compare sees fewer than five bytes and cannot match. Seven
            // blanks become one '~' leaf and two single blanks.
            if (text.compare(at, 5, kSpaceRun) == 0) {
                leaves.push_back('~');
                at += 5;
                continue;
            }
            const auto& candidates = m_byFirst[static_cast<unsigned char>(text[at])];
            const auto phrase = std::find_if(candidates.begin(), candidates.end(), [&](uint16_t index) {
                return text.compare(at, m_phrases[index].size(), m_phrases[index]) == 0;
            });
            if (phrase != candidates.end()) {
                leaves.push_back(static_cast<uint16_t>(kPhraseBase + *phrase));
                at += m_phrases[*phrase].size();
            } else {
                // The cast keeps bytes from 0x80 up within 128 to 255, the range of byte leaves.
                leaves.push_back(static_cast<unsigned char>(text[at]));
                ++at;
            }
        }
        return leaves;
    }

private:
    const std::vector<std::string>& m_phrases;
    std::vector<uint16_t> m_byFirst[256];
};

// The words that occur most, weighed by the bytes they would save.
std::vector<std::string> ChoosePhrases(const std::vector<Page>& pages, size_t maxPhrases) {
    std::map<std::string, size_t> counts;
    for (const Page& page : pages) {
        for (const Chunk& chunk : page.chunks) {
            size_t start = 0;
            // Runs one past the last byte so that a word at the very end is closed too. Two
            // separators in a row give an empty word, which kMinPhrase drops.
            for (size_t at = 0; at <= chunk.text.size(); ++at) {
                const bool end = at == chunk.text.size() ||
                                 std::string_view(" \r\n|\\[]^<>").find(chunk.text[at]) != std::string_view::npos;
                if (!end)
                    continue;
                if (at - start >= kMinPhrase)
                    ++counts[chunk.text.substr(start, at - start)];
                start = at + 1;
            }
        }
    }
    std::vector<std::pair<size_t, std::string>> scored;
    for (const auto& [word, count] : counts) {
        // The phrase text has to be stored once, hence one occurrence less. A six-letter word
        // found 4 times scores 3 * 5 = 15; a word found once would save nothing.
        if (count >= 2)
            scored.emplace_back((count - 1) * (word.size() - 1), word);
    }
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> phrases;
    for (size_t i = 0; i < scored.size() && i < maxPhrases; ++i)
        phrases.push_back(scored[i].second);
    return phrases;
}

struct Tree {
    // A 1 bit leads to one, a 0 bit to zero. Either is a leaf, below firstInner, or the number of
    // another inner node.
    struct Node {
        uint16_t one;
        uint16_t zero;
    };
    std::vector<Node> nodes; // node kFirstInner + k
    std::map<uint16_t, std::vector<bool>> codes;
};

// Huffman's tree over the leaves used; every new inner node takes the next number, so the root is the last.
Tree BuildTree(const std::map<uint16_t, size_t>& frequencies, uint16_t firstInner) {
    using Entry = std::tuple<size_t, uint32_t, uint16_t>; // weight, order, node
    // The lightest entry is on top. Order numbers are unique, so equal weights are settled by age
    // and the same counts give the same tree.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    uint32_t order = 0;
    for (const auto& [leaf, count] : frequencies)
        queue.emplace(count, order++, leaf);
    // A tree of one leaf would spend no bit on it: give it a partner.
    for (uint16_t filler = 0; queue.size() < 2; ++filler) {
        // Weight 0 leaves the other weights as they are. With no text at all, 0 and 1 are both
        // added and the tree still has a root.
        if (!frequencies.contains(filler))
            queue.emplace(0, order++, filler);
    }
    Tree tree;
    // Take a and b with count 1 and c with count 2: a and b join as node 0 of weight 2, then c,
    // being older, is popped before node 0 and becomes the one side of node 1. The codes are c =
    // 1, a = 01, b = 00.
    while (queue.size() > 1) {
        const auto [weightOne, orderOne, one] = queue.top();
        queue.pop();
        const auto [weightZero, orderZero, zero] = queue.top();
        queue.pop();
        tree.nodes.push_back({one, zero});
        queue.emplace(weightOne + weightZero, order++, static_cast<uint16_t>(firstInner + tree.nodes.size() - 1));
    }
    std::vector<std::pair<uint16_t, std::vector<bool>>> stack{{std::get<2>(queue.top()), {}}};
    while (!stack.empty()) {
        auto [node, code] = stack.back();
        stack.pop_back();
        if (node < firstInner) {
            tree.codes[node] = code;
            continue;
        }
        const Tree::Node& inner = tree.nodes[node - firstInner];
        auto oneCode = code;
        oneCode.push_back(true);
        code.push_back(false);
        stack.emplace_back(inner.one, oneCode);
        stack.emplace_back(inner.zero, code);
    }
    return tree;
}

// Must agree with what Leaves consumed for the leaf, since the decoded lengths in the chunks come
// from here.
size_t DecodedLength(uint16_t leaf, const std::vector<std::string>& phrases) {
    if (leaf >= kPhraseBase)
        return phrases[leaf - kPhraseBase].size();
    return leaf == '~' ? 5 : 1;
}

// A chunk as the reader finds it: decoded length, packed length, the bits.
Bytes PackChunk(const std::vector<uint16_t>& leaves, const Tree& tree, const std::vector<std::string>& phrases) {
    size_t decoded = 0;
    Bytes packed;
    size_t bit = 0;
    for (const uint16_t leaf : leaves) {
        decoded += DecodedLength(leaf, phrases);
        for (const bool one : tree.codes.at(leaf)) {
            // Bits fill a byte from the top, and a new byte starts at zero, so unused low bits
            // stay 0. The bits 1, 0, 1 give 0xA0.
            if (bit % 8 == 0)
                packed.push_back(0);
            if (one)
                packed.back() |= static_cast<uint8_t>(0x80 >> bit % 8);
            ++bit;
        }
    }
    if (decoded > kMaxChunk || packed.size() > kMaxChunk)
        Fail("a chunk is longer than " + std::to_string(kMaxChunk) + " bytes");
    ByteWriter chunk;
    chunk.U16(static_cast<uint32_t>(decoded)).U16(static_cast<uint32_t>(packed.size())).Append(packed);
    return chunk.Data();
}

// Long texts are cut so that each chunk stays under the limit; the cut falls between leaves.
std::vector<std::vector<uint16_t>> SplitLeaves(const std::vector<uint16_t>& leaves,
                                               const std::vector<std::string>& phrases) {
    // Starting with one part means that an empty text still yields a chunk, so an anchor on it has
    // an offset to point to.
    std::vector<std::vector<uint16_t>> parts(1);
    size_t length = 0;
    for (const uint16_t leaf : leaves) {
        const size_t size = DecodedLength(leaf, phrases);
        // Packed, a leaf takes at most 16 bits, so half the limit in leaves keeps both lengths inside it.
        if (length + size > kMaxChunk / 2 || parts.back().size() >= kMaxChunk / 2) {
            parts.emplace_back();
            length = 0;
        }
        parts.back().push_back(leaf);
        length += size;
    }
    return parts;
}

void WriteText(ByteWriter& writer, const std::string& text) {
    if (text.size() > kMaxText)
        Fail("the keyword \"" + text + "\" is longer than " + std::to_string(kMaxText) + " characters");
    writer.U8(static_cast<uint32_t>(text.size())).Text(text);
}

// Takes the list by value because both levels are sorted in place. Entries that differ only in
// case keep the caller's order.
void WriteKeywords(ByteWriter& writer, std::vector<Keyword> keywords) {
    const auto before = [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(CharToLower(x)) < static_cast<unsigned char>(CharToLower(y));
        });
    };
    std::stable_sort(keywords.begin(), keywords.end(),
                     [&](const Keyword& a, const Keyword& b) { return before(a.text, b.text); });
    writer.U16(static_cast<uint32_t>(keywords.size()));
    for (Keyword& keyword : keywords) {
        WriteText(writer, keyword.text);
        writer.U16(keyword.value);
        std::stable_sort(keyword.subEntries.begin(), keyword.subEntries.end(),
                         [&](const auto& a, const auto& b) { return before(a.first, b.first); });
        writer.U16(static_cast<uint32_t>(keyword.subEntries.size()));
        for (const auto& [text, value] : keyword.subEntries) {
            WriteText(writer, text);
            writer.U16(value);
        }
    }
}

void WriteName(ByteWriter& writer, const std::string& name, size_t limit) {
    // A zero byte inside the name would end it early for a reader, so it is refused too.
    if (name.size() > limit || name.find('\0') != std::string::npos)
        Fail("the name \"" + name + "\" is longer than " + std::to_string(limit) + " characters");
    writer.ZeroTerminated(name);
}

} // namespace

Bytes WriteHelpFile(std::vector<Page> pages, const std::vector<Keyword>& keywords, size_t maxPhrases) {
    // Brings equal contexts side by side, so comparing with the previous page finds a duplicate.
    // The page table is written in this order as well.
    std::sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) { return a.context < b.context; });
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && pages[i].context == pages[i - 1].context)
            Fail("page " + std::to_string(pages[i].context) + " is there twice");
        size_t length = 0;
        std::set<std::string> anchors;
        for (const Chunk& chunk : pages[i].chunks) {
            // A "~" in the text would become the same leaf as five blanks and be read back as
            // those.
            if (chunk.text.find('~') != std::string::npos)
                Fail("page " + std::to_string(pages[i].context) + " holds a \"~\"");
            // An empty anchor means none and may repeat; the others must be unique within their
            // page.
            if (chunk.anchor.size() > 8 || (!chunk.anchor.empty() && !anchors.insert(chunk.anchor).second))
                Fail("page " + std::to_string(pages[i].context) + ": the anchor \"" + chunk.anchor +
                     "\" is too long or there twice");
            length += chunk.text.size();
        }
        // At most 32768 bytes pass, which fits the 16-bit decoded length in the page record.
        if (length > kMaxPageText / 2)
            Fail("page " + std::to_string(pages[i].context) + " is too long");
    }
    const std::vector<std::string> phrases = ChoosePhrases(pages, maxPhrases);
    const Tokenizer tokenizer(phrases);
    std::map<uint16_t, size_t> frequencies;
    std::vector<std::vector<std::vector<uint16_t>>> leaves; // page, chunk
    for (const Page& page : pages) {
        leaves.emplace_back();
        for (const Chunk& chunk : page.chunks) {
            leaves.back().push_back(tokenizer.Leaves(chunk.text));
            for (const uint16_t leaf : leaves.back().back())
                ++frequencies[leaf];
        }
    }
    // Numbers below this are leaves, the rest inner nodes: with 200 phrases the first inner node
    // is 456.
    const uint16_t firstInner = static_cast<uint16_t>(kPhraseBase + phrases.size());
    const Tree tree = BuildTree(frequencies, firstInner);

    ByteWriter head;
    head.Text("HyperHelp 6").U8(0);
    head.U16(static_cast<uint32_t>(tree.nodes.size()));
    for (const Tree::Node& node : tree.nodes)
        head.U16(node.one).U16(node.zero);
    head.U16(static_cast<uint32_t>(phrases.size()));
    ByteWriter text;
    std::vector<uint16_t> offsets;
    for (const std::string& phrase : phrases) {
        text.U16(static_cast<uint32_t>(phrase.size()));
        // Points behind the length, at the first byte of the phrase: "form" followed by "field"
        // gives 2 and 8.
        offsets.push_back(static_cast<uint16_t>(text.Size()));
        text.Text(phrase);
    }
    // The cast above can wrap an offset once the text passes 64 KB; this test stops the run before
    // the offsets go into head.
    if (text.Size() > UINT16_MAX)
        Fail("the phrases take more than 64 KB");
    head.U16(static_cast<uint32_t>(text.Size())).U16(static_cast<uint32_t>(text.Size())).U16(0).U16(0);
    head.Append(text.Data());
    head.U16(static_cast<uint32_t>(offsets.size())).U16(static_cast<uint32_t>(offsets.size())).U16(0).U16(0);
    for (const uint16_t offset : offsets)
        head.U16(offset);
    head.U16(0);
    head.U16(static_cast<uint32_t>(pages.size()));
    // Six bytes a page: 2 for the context, 4 for the file offset. An offset is known only once the
    // keywords and the records before it are laid out, so the room is reserved here and filled in
    // at the end.
    const size_t tableAt = head.Size();
    head.Zeros(pages.size() * 6);
    WriteKeywords(head, keywords);

    Bytes file = head.Data();
    ByteWriter table;
    for (size_t p = 0; p < pages.size(); ++p) {
        const size_t recordAt = file.size();
        table.U16(static_cast<uint16_t>(pages[p].context)).U32(static_cast<uint32_t>(recordAt));
        // The chunks of each part, and which of them starts an anchor.
        std::vector<Bytes> chunks;
        std::vector<std::pair<std::string, size_t>> anchors; // name, chunk number
        size_t decoded = 0;
        for (size_t c = 0; c < pages[p].chunks.size(); ++c) {
            // Taken before the text is split, so the anchor points to the first part. If the first
            // chunk fell into two parts, the second chunk's anchor gets number 2.
            if (!pages[p].chunks[c].anchor.empty())
                anchors.emplace_back(pages[p].chunks[c].anchor, chunks.size());
            for (const auto& part : SplitLeaves(leaves[p][c], phrases))
                chunks.push_back(PackChunk(part, tree, phrases));
            decoded += pages[p].chunks[c].text.size();
        }
        // One byte for the anchor count, then for each anchor its name, a zero and a 4-byte
        // offset; it must match what the record writes below. A single anchor "AB12" gives 1 + 4 +
        // 1 + 4 = 10.
        size_t anchorBytes = 1;
        for (const auto& anchor : anchors)
            anchorBytes += anchor.first.size() + 1 + 4;
        std::vector<size_t> chunkAt;
        // Offsets count from the start of the file. Before the first chunk come 5 bytes of header,
        // the anchors and two 16-bit lengths: a record at 1000 with anchorBytes 10 has its first
        // chunk at 1019.
        size_t at = recordAt + 5 + anchorBytes + 4;
        size_t largest = 0;
        for (const Bytes& chunk : chunks) {
            chunkAt.push_back(at);
            at += chunk.size();
            // Leaves out the two lengths that PackChunk puts in front of the bits.
            largest = std::max(largest, chunk.size() - 4);
        }
        ByteWriter record;
        record.U8(0).U16(static_cast<uint32_t>(anchorBytes)).U16(static_cast<uint32_t>(chunks.size()));
        record.U8(static_cast<uint32_t>(anchors.size()));
        for (const auto& [name, chunk] : anchors)
            record.ZeroTerminated(name).U32(static_cast<uint32_t>(chunkAt[chunk]));
        record.U16(static_cast<uint32_t>(decoded)).U16(static_cast<uint32_t>(largest));
        for (const Bytes& chunk : chunks)
            record.Append(chunk);
        file.insert(file.end(), record.Data().begin(), record.Data().end());
    }
    std::copy(table.Data().begin(), table.Data().end(), file.begin() + static_cast<std::ptrdiff_t>(tableAt));
    return file;
}

Bytes WriteIndexFile(const Index& index) {
    ByteWriter writer;
    WriteName(writer, index.title, 255);
    writer.U8(1).U16(index.number);
    WriteName(writer, index.helpFileName, 12);
    writer.U16(static_cast<uint32_t>(index.records.size()));
    for (const IndexRecord& record : index.records) {
        WriteName(writer, record.name, 255);
        writer.U8(0).U8(static_cast<uint32_t>(record.type));
        // A menu entry has a single topic and ends here; the other types go on with a table sorted
        // by form name.
        if (record.type == RecordType::MenuEntry) {
            writer.U16(record.topic);
            continue;
        }
        auto forms = record.forms;
        std::sort(forms.begin(), forms.end());
        writer.U16(static_cast<uint32_t>(forms.size()));
        for (const auto& [form, topic] : forms) {
            if (form.empty() || form.size() > 8)
                Fail("the form name \"" + form + "\" is not a name of up to 8 characters");
            writer.ZeroTerminated(form).U16(topic);
        }
    }
    WriteKeywords(writer, index.keywords);
    return writer.Data();
}

std::string WriteContextMap(const std::map<uint32_t, uint16_t>& contexts) {
    std::string text;
    for (const auto& [context, page] : contexts) {
        // The longest line has 17 characters: "0x", 8 digits, a blank, 5 digits and the line end.
        // The map yields the contexts in ascending order.
        char line[32];
        std::snprintf(line, sizeof line, "0x%08X %u\n", context, page);
        text += line;
    }
    return text;
}

} // namespace helpc
