#include "calc/zCalcStoredGraph.h"
#include "tests/foundation/support/streams.h"

#include <gtest/gtest.h>

namespace {

const zCalcStoredGraph kGraph{{1, 4}, {7, 9}, {{{2}, {{7, 3}}}, {}, {{}, {{9, 1}}}}};
const Bytes kBinary = {4, 2, 0, 4, 1, 0, 4, 0, 0, 2, 7, 9, 0, 3, //
                       0, 1, 2, 0, 1, 7, 3,                      //
                       0, 0, 0, 0,                               //
                       0, 0, 0, 1, 9, 1};

Bytes Written(const zCalcStoredGraph& graph, uint32_t idCounter) {
    return BytesWritten([&](zccStream& out) { EXPECT_EQ(graph.Write(out, idCounter), kStatusOk); });
}

zccStatus Read(ByteSpan bytes, zCalcStoredGraph& graph, bool swapped = false) {
    StreamSource source(bytes, zccStreamMode::Binary);
    zccSwapArchive archive = source.Archive(swapped);
    return graph.Read(archive);
}

} // namespace

TEST(StoredGraph, TakesTheNarrowestNumbersThatLoseNothing) {
    EXPECT_EQ(Written(kGraph, 9), kBinary);

    zCalcStoredGraph manyItems = kGraph;
    manyItems.items.resize(256);
    manyItems.items[0].sameForm = {256};
    zCalcStoredGraph readByManyItems = kGraph;
    readByManyItems.items[1].otherForms = {{7, 300}};
    zCalcStoredGraph sharedSource = kGraph;
    sharedSource.dependencies.push_back(6'000'003);
    const struct {
        const zCalcStoredGraph& graph;
        uint32_t idCounter;
        uint8_t version, width;
    } cases[] = {{kGraph, 254, 4, 2},  {kGraph, 255, 4, 1},        {kGraph, 65534, 4, 1},  {kGraph, 65535, 4, 0},
                 {manyItems, 9, 3, 2}, {readByManyItems, 9, 3, 2}, {sharedSource, 9, 4, 0}};
    for (const auto& c : cases) {
        const Bytes bytes = Written(c.graph, c.idCounter);
        EXPECT_EQ(std::pair(bytes[0], bytes[1]), std::pair(c.version, c.width)) << c.idCounter;
        zCalcStoredGraph read;
        EXPECT_EQ(Read(bytes, read), kStatusOk);
        EXPECT_TRUE(read == c.graph);
    }
}

TEST(StoredGraph, ReadsTheOldestVersionInTheOtherByteOrder) {
    ByteWriter old;
    old.U8(2).U16(2).U8(0).U8(4).U16(1).U32(70'000).U16(1).U16(1).U16(1).U16(1).U32(70'000).U16(300);
    zCalcStoredGraph graph;
    EXPECT_EQ(Read(old.Data(), graph, true), kStatusOk);
    EXPECT_TRUE((graph == zCalcStoredGraph{{4}, {70'000}, {{{1}, {{70'000, 300}}}}}));
}

TEST(StoredGraph, RefusesDamagedRecords) {
    zCalcStoredGraph graph;
    for (size_t size = 0; size < kBinary.size(); ++size)
        EXPECT_EQ(Read(std::span(kBinary).first(size), graph), kStatusEndOfData) << size;
    const std::tuple<size_t, uint8_t, zccStatus> changes[] = {
        {0, 1, kStatusMarkerMissing}, {0, 5, kStatusMarkerMissing}, {1, 3, kStatusBadRecord},
        {3, 3, kStatusBadRecord},     {2, 0xFF, kStatusEndOfData},  {12, 0xFF, kStatusEndOfData}};
    for (const auto& [offset, value, expected] : changes) {
        Bytes bytes = kBinary;
        bytes[offset] = value;
        EXPECT_EQ(Read(bytes, graph), expected) << offset;
        EXPECT_LT(graph.items.size(), kBinary.size());
    }
}

TEST(StoredGraph, TextFormLeavesOutItemsWithoutReaders) {
    const std::string text = "7 9 \n*\n1\n2 \n7-3 \n3\n\n9-1 \n**\n";
    EXPECT_EQ(TextWritten([](zccStream& out) { kGraph.WriteText(out); }), text);
    zCalcStoredGraph graph;
    EXPECT_EQ(graph.ReadText(*StreamSource(text)), kStatusOk);
    graph.formKinds = kGraph.formKinds;
    EXPECT_TRUE(graph == kGraph);

    const std::pair<const char*, zccStatus> cases[] = {
        {"\n*\n**\n", kStatusOk},
        {"7 x \n*\n**\n", kStatusTagMismatch},
        {"99999999999 \n*\n**\n", kStatusTagMismatch},
        {"7 \n**\n", kStatusBadRecord},
        {"\n*\n0\n\n\n**\n", kStatusBadRecord},
        {"\n*\n60000\n\n\n**\n", kStatusBadRecord},
        {"\n*\n1\n\n7 \n**\n", kStatusTagMismatch},
        {"\n*\n1\n2 \n", kStatusEndOfData},
    };
    for (const auto& [damaged, expected] : cases)
        EXPECT_EQ(graph.ReadText(*StreamSource(damaged)), expected) << damaged;
}
