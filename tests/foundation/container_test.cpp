#include "foundation/zccCursor.h"
#include "foundation/zccDiscardableBlock.h"
#include "foundation/zccHashTable.h"
#include "foundation/zccString.h"
#include "platform/kernel/memory.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// Elements are texts; these callbacks look at the first character only, so that equal elements can be told apart.
int ByInitial(const zccString* element, const zccString* key, intptr_t direction) {
    return static_cast<int>(direction) * (element->CharAt(0) - key->CharAt(0));
}

template <typename Container>
std::string Joined(const Container& container) {
    std::string text;
    for (const zccString* element : container)
        text += *element;
    return text;
}

template <typename C, typename W>
struct Kind {
    using Container = C;
    using Cursor = W;
};

template <typename K>
class AnyContainer : public testing::Test {
protected:
    AnyContainer() { m_container.SetCompare(ByInitial, 1); }

    zccString* Make(const zccString& text) { return m_texts.emplace_back(std::make_unique<zccString>(text)).get(); }
    void Add(std::initializer_list<const char*> texts) {
        for (const char* text : texts)
            m_container.Add(Make(text));
    }

    typename K::Container m_container;
    std::vector<std::unique_ptr<zccString>> m_texts;
};

using Kinds = testing::Types<Kind<zccPtrArray<zccString>, zccPtrArrayCursor<zccString>>,
                             Kind<zccObjectArray<zccString>, zccFilterIterator<zccString>>,
                             Kind<zccList<zccString>, zccListCursor<zccString>>>;
TYPED_TEST_SUITE(AnyContainer, Kinds);

TYPED_TEST(AnyContainer, SortedModeInsertsInFrontOfAnEqualElement) {
    auto& container = this->m_container;
    this->Add({"c", "a"});
    container.Sort();
    this->Add({"b1", "b2", "d"});
    EXPECT_EQ(Joined(container), "ab2b1cd");
    EXPECT_EQ(*container.At(3), "c");
    EXPECT_EQ(container.At(5), nullptr);
    EXPECT_EQ(container.RemoveAt(5), nullptr);
    EXPECT_EQ(*container.Remove(this->Make("d?")), "d");
    EXPECT_EQ(*container.RemoveFirst(), "a");
    EXPECT_FALSE(container.Contains(this->Make("a")));
    EXPECT_EQ(container.ForEach([](zccString* text, int factor) { return factor * (*text == "b1"); }, 7), 7);
}

TYPED_TEST(AnyContainer, SortsWithManyDuplicates) {
    std::mt19937 random(1);
    std::string expected;
    for (int i = 0; i < 500; ++i) {
        expected += static_cast<char>('a' + random() % 26);
        this->m_container.Add(this->Make(expected.substr(expected.size() - 1)));
    }
    std::sort(expected.begin(), expected.end());
    this->m_container.Sort();
    EXPECT_EQ(Joined(this->m_container), expected);
}

TYPED_TEST(AnyContainer, CursorWalksASortedCopyThroughItsFilter) {
    typename TypeParam::Cursor cursor(this->m_container);
    EXPECT_EQ(cursor.First(), nullptr);
    EXPECT_EQ(cursor.Last(), nullptr);
    this->Add({"b", "d", "a", "c"});
    const auto walk = [&] {
        std::string text;
        for (zccString* element = cursor.FirstMatch(); element; element = cursor.NextMatch())
            text += *element;
        return text;
    };
    cursor.SetFilter([](const zccString* text, intptr_t skipped) { return text->CharAt(0) != skipped; }, 'a');
    cursor.SortBy(ByInitial, 1);
    EXPECT_EQ(walk(), "bcd");
    cursor.SortBy(ByInitial, -1);
    EXPECT_EQ(walk(), "dcb");
    EXPECT_EQ(*cursor.LastMatch(), "b");
    cursor.Attach(this->m_container);
    EXPECT_EQ(walk(), "bdc");
}

TYPED_TEST(AnyContainer, OnlyIndexCursorsComeBackFromOutside) {
    this->Add({"a", "b"});
    const bool comesBack = !std::is_same_v<typename TypeParam::Container, zccList<zccString>>;
    typename TypeParam::Cursor cursor(this->m_container);
    zccString* first = cursor.First();
    EXPECT_EQ(cursor.Prev(), nullptr);
    EXPECT_EQ(cursor.Next(), comesBack ? first : nullptr);
    zccString* last = cursor.Last();
    EXPECT_EQ(cursor.Next(), nullptr);
    EXPECT_EQ(cursor.Prev(), comesBack ? last : nullptr);
}

TYPED_TEST(AnyContainer, DeleteAllSkipsNullElements) {
    struct Counted : zccString {
        explicit Counted(int& count) : deleted(count) {}
        ~Counted() override { ++deleted; }
        int& deleted;
    };
    int deleted = 0;
    for (zccString* element : std::initializer_list<zccString*>{new Counted(deleted), nullptr, new Counted(deleted)})
        this->m_container.Add(element);
    this->m_container.DeleteAll();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(this->m_container.Count(), 0u);
}

TEST(PtrArray, GrowsByItsStepAndReportsInsertionPositions) {
    zccString b = "b", d = "d";
    zccPtrArray<zccString> array(true, 1, 8);
    EXPECT_EQ(array.InsertAt(1, &d), kStatusBadIndex);
    array.InsertAt(0, &d);
    EXPECT_EQ(array.Capacity(), 1u);
    array.AddFirst(&b);
    EXPECT_EQ(array.Capacity(), 9u);
    array.Sort();
    for (const auto& [key, position] : {std::pair<zccString, size_t>{"a", 0}, {"c", 1}, {"e", 2}}) {
        size_t index = 9;
        EXPECT_FALSE(array.IndexOf(&key, index));
        EXPECT_EQ(index, position);
    }
}

TEST(ObjectArray, ANullElementEndsSearchesWalksAndSorts) {
    zccString a = "a", b = "b";
    zccObjectArray<zccString> array;
    for (zccString* element : std::initializer_list<zccString*>{&b, nullptr, &a})
        array.Add(element);
    EXPECT_EQ(array.Find(&b), &b);
    EXPECT_EQ(array.Find(&a), nullptr);
    EXPECT_EQ(array.ForEach([](zccString*) { return 0; }), kStatusNoObject);
    EXPECT_EQ(array.Sort(), kStatusNoObject);
    EXPECT_EQ(array.AddChecked(nullptr), kStatusNoObject);
    EXPECT_EQ(array.Count(), 3u);
}

TEST(ObjectArray, CountsEqualElementsUnderATemporaryCallback) {
    zccString texts[] = {"b1", "c", "b2", "a", "b3"};
    zccObjectArray<zccString> array(1, 1, nullptr, 1);
    for (zccString& text : texts)
        array.Add(&text);
    const zccString key = "b";
    EXPECT_EQ(array.CountEqual(&key, ByInitial), 3u);
    array.Sort();
    EXPECT_EQ(array.CountEqual(&key, ByInitial), 3u);
    EXPECT_NE(array.FindWith(&key, ByInitial), nullptr);
    EXPECT_EQ(array.Find(&key), nullptr);
}

TEST(ObjectArray, DestructorsMayRemoveElementsDuringDeleteAll) {
    static zccObjectArray<> array;
    struct Member : zccObject {
        Member() { array.Add(this); }
        ~Member() override { array.RemovePtr(this); }
    };
    struct Owner : Member {
        explicit Owner(Member* member) : owned(member) {}
        std::unique_ptr<Member> owned;
    };
    new Member;
    new Owner(new Member);
    array.DeleteAll();
    EXPECT_EQ(array.Count(), 0u);
}

TEST(HashTable, AnEqualEntryIsReplaced) {
    zccStatus status = kStatusOk;
    zccHashTable<zccString> table(
        status, 2, [](const zccString* entry, const zccString* key, intptr_t) { return entry->Compare(key); },
        [](const zccString* key, size_t buckets) { return key->Length() % buckets; });
    zccString first = "a", neighbour = "b", second = "a";
    for (zccString* entry : {&first, &neighbour, &second})
        table.Add(entry);
    EXPECT_EQ(table.Find(&first), &second);
    EXPECT_EQ(table.Find(&neighbour), &neighbour);
    table.RemoveAll();
    EXPECT_EQ(table.Find(&first), nullptr);
}

TEST(BlockPool, HandsOutDistinctBlocksAndTheLastFreedFirst) {
    zccBlockPool pool(12);
    std::set<void*> blocks;
    for (size_t i = 0; i < 3 * pool.ElementsPerChunk(); ++i)
        EXPECT_TRUE(blocks.insert(std::memset(pool.Alloc(), 0xFF, 12)).second);
    pool.Free(*blocks.rbegin());
    pool.Free(*blocks.begin());
    EXPECT_EQ(pool.Alloc(), *blocks.begin());
    EXPECT_EQ(zccBlockPool(4096).Alloc(), nullptr);
}

TEST(DiscardableBlock, IsDiscardedOnlyWhileUnlockedAndCanBeReplaced) {
    zccDiscardableBlock block;
    EXPECT_TRUE(block.IsDiscarded());
    block.SetData(AsBytes("old"));
    block.Lock();
    DiscardGlobalBlocks();
    EXPECT_FALSE(block.IsDiscarded());
    block.Unlock();
    DiscardGlobalBlocks();
    EXPECT_TRUE(block.IsDiscarded());

    zccGlobalBlock reloaded;
    reloaded.SetData(AsBytes("new"));
    block.Replace(reloaded);
    EXPECT_TRUE(reloaded.IsEmpty());
    EXPECT_EQ(AsText(zccBlockLock(block).Data()), "new");
    EXPECT_EQ(DiscardGlobalBlocks(), 1);
}

} // namespace
