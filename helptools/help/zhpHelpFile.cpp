/*
 * Reads a packed help file into memory and unpacks its pages on request. Opening goes through
 * ReadHeader, which checks the signature, takes the decoding tree, the phrases and the page table
 * in file order and notes where the keywords start. ReadPage has FindPage walk the page's anchors
 * and chunk heads, then DecodeChunk unpack the chunks it needs. Both rely on what ReadHeader has
 * verified: page contexts strictly ascend, and the links of a node stay inside the tree's number
 * range.
 */
#include "helptools/help/zhpHelpFile.h"

#include "foundation/zccFile.h"
#include "helptools/help/helpconstants.h"
#include "helptools/help/zhpKeywordList.h"
#include "helptools/zhpTextBuffer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kSignatureSize = 12;
constexpr uint16_t kFirstPhraseLeaf = 256;
constexpr size_t kPageHeadSize = 5;
constexpr size_t kNodeSize = 4;

} // namespace

zccStatus LoadWholeFile(std::string_view path, Bytes& bytes) {
    zccStatus status = kStatusOk;
    zccFile file(status, path);
    if (status == kStatusOk)
        status = file.Open(zccOpenMode::Read, true);
    zccFileContents contents;
    if (status == kStatusOk)
        status = file.ReadOn(contents);
    // Reading up to the end of the file may report end of data, which counts as success here; on
    // any other failure the caller's bytes stay untouched.
    if (status == kStatusEndOfData)
        status = kStatusOk;
    if (status == kStatusOk)
        bytes.assign(contents.bytes.get(), contents.bytes.get() + contents.size);
    return status;
}

void zhpHelpFile::CloseHelpFile() {
    m_path.clear();
    m_file.clear();
    m_nodes.clear();
    m_phrases.clear();
    m_pages.clear();
    m_keywordPosition = 0;
}

void zhpHelpFile::OpenHelpFile(zccStatus& status, std::string_view path) {
    if (status != kStatusOk)
        return;
    CloseHelpFile();
    status = LoadWholeFile(path, m_file);
    if (status == kStatusOk)
        status = ReadHeader();
    if (status == kStatusOk)
        m_path = path;
    else
        CloseHelpFile();
}

void zhpHelpFile::OpenHelpBytes(zccStatus& status, Bytes bytes) {
    if (status != kStatusOk)
        return;
    CloseHelpFile();
    m_file = std::move(bytes);
    status = ReadHeader();
    if (status != kStatusOk)
        CloseHelpFile();
}

zccStatus zhpHelpFile::ReadHeader() {
    ByteReader reader(m_file);
    const std::string_view signature = AsText(reader.Take(kSignatureSize));
    if (!reader.Ok() || signature.find('\0') == std::string_view::npos ||
        signature.substr(0, signature.find('\0')) != kHelpSignature)
        return kStatusBadFileFormat;
    const uint16_t nodeCount = reader.U16();
    // The nodes cannot be checked yet, as their limit depends on the phrase count that follows
    // them, so only their bytes are set aside.
    const ByteSpan nodes = reader.Take(size_t{nodeCount} * kNodeSize);
    const uint16_t phraseCount = reader.U16();
    if (!reader.Ok())
        return kStatusBadFileFormat;
    if (const zccStatus status = ReadPhrases(reader); status != kStatusOk)
        return status;
    if (m_phrases.size() < phraseCount)
        return kStatusBadFileFormat;
    // The pool may hold more phrases than the tree uses. The surplus is cut off, since the inner
    // nodes are numbered from right after the last phrase.
    m_phrases.resize(phraseCount);
    // One number range serves the whole tree: 0 to 255 are characters, then come the phrases, then
    // the inner nodes. With 10 phrases and 20 nodes the phrases are 256 to 265, the nodes 266 to
    // 285, and nodeEnd is 286.
    const uint32_t nodeEnd = uint32_t{kFirstPhraseLeaf} + phraseCount + nodeCount;
    ByteReader nodeReader(nodes);
    for (uint16_t i = 0; i < nodeCount; ++i) {
        const Node node{nodeReader.U16(), nodeReader.U16()};
        if (node.one >= nodeEnd || node.zero >= nodeEnd)
            return kStatusBadFileFormat;
        m_nodes.push_back(node);
    }
    const uint16_t pageCount = reader.U16();
    for (uint16_t i = 0; i < pageCount && reader.Ok(); ++i) {
        const Page page{reader.I16(), reader.U32()};
        // The table is searched by halving.
        if (!m_pages.empty() && page.context <= m_pages.back().context)
            return kStatusBadFileFormat;
        m_pages.push_back(page);
    }
    if (!reader.Ok())
        return kStatusBadFileFormat;
    m_keywordPosition = reader.Position();
    return kStatusOk;
}

// Only the phrases that the pool's offsets and lengths place inside its text are kept; a phrase number beyond them
// makes the file bad.
zccStatus zhpHelpFile::ReadPhrases(ByteReader& reader) {
    const uint16_t textSize = reader.U16();
    const uint16_t textUsed = reader.U16();
    reader.Skip(2 * sizeof(uint16_t));
    const ByteSpan text = reader.Take(textUsed);
    const uint16_t offsetCount = reader.U16();
    reader.Skip(3 * sizeof(uint16_t));
    const ByteSpan offsets = reader.Take(size_t{offsetCount} * sizeof(uint16_t));
    reader.Skip(sizeof(uint16_t));
    if (!reader.Ok())
        return kStatusReadError;
    if (textUsed > textSize)
        return kStatusBadFileFormat;
    ByteReader offsetReader(offsets);
    for (uint16_t i = 0; i < offsetCount; ++i) {
        const uint16_t offset = offsetReader.U16();
        ByteReader phrase(text);
        // An offset counts from two bytes before the text, so 2 is the smallest valid one. It
        // leads to position 0, where the phrase's length word stands ahead of its characters.
        if (offset < sizeof(uint16_t))
            return kStatusBadFileFormat;
        phrase.Seek(offset - sizeof(uint16_t));
        const std::string_view bytes = phrase.Text(phrase.U16());
        if (!phrase.Ok())
            return kStatusBadFileFormat;
        m_phrases.push_back(bytes);
    }
    return kStatusOk;
}

std::vector<int16_t> zhpHelpFile::GetContexts() const {
    std::vector<int16_t> contexts;
    for (const Page& page : m_pages)
        contexts.push_back(page.context);
    return contexts;
}

zccStatus zhpHelpFile::FindPage(int16_t context, PageRecord& record) const {
    const auto page = std::lower_bound(m_pages.begin(), m_pages.end(), context,
                                       [](const Page& entry, int16_t wanted) { return entry.context < wanted; });
    if (page == m_pages.end() || page->context != context)
        return kStatusNoHelpPage;
    ByteReader reader(m_file);
    reader.Seek(page->offset);
    reader.Skip(1);
    const uint16_t textDistance = reader.U16();
    const uint16_t chunkCount = reader.U16();
    // The distance counts from the end of the 5-byte page head, where the anchor count stands. A
    // page at 1000 with a distance of 40 has its text at 1045, and its anchors must end by there.
    const size_t textStart = page->offset + kPageHeadSize + textDistance;
    const uint8_t anchorCount = reader.U8();
    for (uint8_t i = 0; i < anchorCount && reader.Ok(); ++i) {
        Anchor anchor;
        anchor.name = reader.ZeroTerminated();
        anchor.chunk = reader.U32();
        if (anchor.name.size() > kMaxAnchorName)
            return kStatusBadFileFormat;
        record.anchors.push_back(std::move(anchor));
    }
    if (!reader.Ok() || reader.Position() > textStart)
        return kStatusBadFileFormat;
    reader.Seek(textStart);
    record.reserve = reader.U16();
    reader.Skip(sizeof(uint16_t));
    for (uint16_t i = 0; i < chunkCount && reader.Ok(); ++i) {
        // A chunk is known by the file position of its head, two length words before the packed
        // bytes. A head at 1049 with 200 packed bytes puts the next one at 1253.
        record.chunks.push_back(static_cast<uint32_t>(reader.Position()));
        const uint16_t decoded = reader.U16();
        const uint16_t packed = reader.U16();
        if (decoded > kMaxChunkLength || packed > kMaxChunkLength)
            return kStatusBadFileFormat;
        reader.Skip(packed);
    }
    if (!reader.Ok())
        return kStatusBadFileFormat;
    // An anchor must name the exact head of a chunk of this page, or DecodeChunk would take its
    // lengths from the wrong bytes. The positions were gathered front to back, so they are sorted
    // as the binary search needs.
    for (const Anchor& anchor : record.anchors) {
        if (!std::binary_search(record.chunks.begin(), record.chunks.end(), anchor.chunk))
            return kStatusBadFileFormat;
    }
    return kStatusOk;
}

// The chunk's head has been checked by FindPage: its packed bytes lie inside the file.
zccStatus zhpHelpFile::DecodeChunk(uint32_t offset, std::string& text) const {
    ByteReader reader(m_file);
    reader.Seek(offset);
    const uint16_t decoded = reader.U16();
    const ByteSpan packed = reader.Take(reader.U16());
    if (!reader.Ok())
        return kStatusBadFileFormat;
    if (decoded > 0 && m_nodes.empty())
        return kStatusBadFileFormat; // a tree of one leaf would take no bits
    const uint32_t firstNode = kFirstPhraseLeaf + static_cast<uint32_t>(m_phrases.size());
    // The walk starts at the last inner node, so every symbol takes at least one bit. The loop
    // therefore ends even if nodes link in a circle or a phrase is empty: the bits run out.
    const uint32_t root = firstNode + static_cast<uint32_t>(m_nodes.size()) - 1;
    const size_t bitCount = packed.size() * 8;
    size_t bit = 0;
    for (uint32_t count = 0; count < decoded;) {
        uint32_t node = root;
        while (node >= firstNode) {
            if (bit == bitCount)
                return kStatusBadFileFormat;
            // Bits are taken from the high end of each byte: bit 10 is in byte 1, shifted right by
            // 5.
            const bool one = (packed[bit / 8] >> (7 - bit % 8)) & 1;
            ++bit;
            const Node& inner = m_nodes[node - firstNode];
            node = one ? inner.one : inner.zero;
        }
        if (node >= kFirstPhraseLeaf) {
            const std::string_view phrase = m_phrases[node - kFirstPhraseLeaf];
            text += phrase;
            count += static_cast<uint32_t>(phrase.size());
        } else if (node == static_cast<unsigned char>(kSpaceRunLeaf)) {
            text.append(kSpaceRunLength, ' ');
            count += kSpaceRunLength;
        } else {
            text += static_cast<char>(node);
            ++count;
        }
    }
    return kStatusOk;
}

// With an anchor found and wholePage false, just the anchor's chunk is appended; otherwise the
// whole page is, even when the field has no anchor. anchorPosition is where the appended text
// starts or, in a whole page with the anchor, where the anchor's chunk starts.
void zhpHelpFile::ReadPage(zccStatus& status, int16_t context, bool wholePage, const zfsForm* form,
                           const zccNameKey* field, zhpTextBuffer& buffer, uint32_t& anchorPosition) const {
    if (status != kStatusOk)
        return;
    PageRecord record;
    status = FindPage(context, record);
    const Anchor* anchor = nullptr;
    if (status == kStatusOk && field) {
        const std::string wanted = field->ToText();
        const auto found = std::find_if(record.anchors.begin(), record.anchors.end(),
                                        [&](const Anchor& entry) { return entry.name == wanted; });
        anchor = found == record.anchors.end() ? nullptr : &*found;
    }
    anchorPosition = buffer.Length();
    std::string text;
    if (status == kStatusOk && anchor && !wholePage) {
        status = DecodeChunk(anchor->chunk, text);
        buffer.AppendRaw(status, text, form);
    } else if (status == kStatusOk) {
        buffer.EnsureCapacity(status, buffer.Length() + record.reserve);
        for (size_t i = 0; i < record.chunks.size() && status == kStatusOk; ++i) {
            if (anchor && record.chunks[i] == anchor->chunk)
                anchorPosition = buffer.Length();
            // DecodeChunk appends, so the scratch text is emptied before each chunk.
            text.clear();
            status = DecodeChunk(record.chunks[i], text);
            buffer.AppendRaw(status, text, form);
        }
    }
    // A failure also drops the text that the buffer held before this call.
    if (status != kStatusOk)
        buffer.Clear();
}

void zhpHelpFile::ReadPageAnchors(zccStatus& status, int16_t context, std::vector<zccNameKey>& anchors) const {
    if (status != kStatusOk)
        return;
    PageRecord record;
    status = FindPage(context, record);
    // The caller's old list is dropped only after the lookup; with a status already set on entry
    // it is left alone.
    anchors.clear();
    for (const Anchor& anchor : record.anchors)
        anchors.emplace_back(anchor.name);
}

void zhpHelpFile::ReadKeywords(zccStatus& status, zhpKeywordList& keywords) const {
    if (status != kStatusOk)
        return;
    ByteReader reader(m_file);
    reader.Seek(m_keywordPosition);
    status = keywords.Read(reader);
}
