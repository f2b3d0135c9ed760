#include "formdefs/zfdFieldBlocks.h"
#include "formdefs/zfdFormDef.h"
#include "formdefs/zfdFormSetDef.h"
#include "helptools/help/zhpContextMap.h"
#include "helptools/help/zhpHelpIndex.h"
#include "helptools/help/zhpKeywordList.h"
#include "helptools/zhpTextBuffer.h"
#include "returndata/zfsFormSet.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace {

// Every context the program's windows ask help for: the dialogs (0x20000 + their help number), the link pages and
// dialogs, the screens of the navigator ((2 << 16) + screen) and its welcome buttons.
std::vector<uint32_t> ContextsSent() {
    std::vector<uint32_t> contexts{0x40066};
    for (uint32_t dialog :
         {8684, 8685, 8688, 8690, 8692, 8694, 8698, 8699, 8700, 8666, 8680, 8681, 30122, 30123, 30124, 30135, 30141})
        contexts.push_back(0x20000 + dialog);
    for (uint32_t screen : {97,  98,  99,  100, 101, 102, 104, 106, 107, 110, 111, 113, 123, 149, 201, 202,
                            203, 204, 205, 206, 208, 210, 300, 301, 401, 402, 500, 501, 509, 511, 704})
        contexts.push_back((2u << 16) + screen);
    return contexts;
}

class ShippedHelp : public testing::Test {
protected:
    void SetUp() override {
        index.SetDirectory(status, ShippedDirectory().string());
        index.SetFormSet(status, &formSet);
        ASSERT_EQ(status, kStatusOk);
    }

    TestEnvironment product{ShippedDefinitions{}};
    zfsFormSet& formSet = product.NewReturn("EST96");
    zhpHelpIndex index;
    zccStatus status = kStatusOk;
};

TEST_F(ShippedHelp, EveryContextSentReachesAPage) {
    zhpContextMap map;
    ASSERT_EQ(map.Read((ShippedDirectory() / "TALDOR97.MAP").string()), kStatusOk);
    const std::vector<int16_t> pages = index.GetContexts();
    for (const uint32_t context : ContextsSent()) {
        uint16_t page = 0;
        EXPECT_TRUE(map.Find(context, page)) << std::hex << context;
        EXPECT_TRUE(std::binary_search(pages.begin(), pages.end(), static_cast<int16_t>(page))) << page;
    }
}

TEST_F(ShippedHelp, EveryPageReadsItsReferencesIncluded) {
    zhpIndexList items;
    index.ReadIndexRecords(status, items);
    ASSERT_EQ(status, kStatusOk);
    std::map<int16_t, zccNameKey> formOfPage;
    for (const auto& item : items) {
        if (const auto* table = dynamic_cast<const zhpTopicTable*>(item.get())) {
            for (const auto& entry : table->Entries())
                formOfPage[static_cast<int16_t>(entry.topic)] = entry.form;
        }
    }
    EXPECT_GE(formOfPage.size(), 8u);
    for (const int16_t page : index.GetContexts()) {
        SCOPED_TRACE(page);
        const auto form = formOfPage.find(page);
        const zfsForm* context = nullptr;
        if (form != formOfPage.end())
            context = formSet.FindFirstForm(form->second) ? formSet.FindFirstForm(form->second)
                                                          : &AddForm(formSet, form->second);
        zhpTextBuffer buffer;
        buffer.SetFormSet(&formSet);
        uint32_t anchor = 0;
        index.ReadPage(status, page, true, context, nullptr, buffer, anchor);
        ASSERT_EQ(status, kStatusOk);
        EXPECT_GT(buffer.Length(), 0u);
    }
}

// What the engine reads (the help flags of the compiled definitions) against what the help file holds.
TEST_F(ShippedHelp, EveryFieldWithHelpOfItsOwnHasItsAnchorOnTheFormsTaxPage) {
    zhpIndexList items;
    index.ReadIndexRecords(status, items);
    ASSERT_EQ(status, kStatusOk);
    const auto tax = std::find_if(items.begin(), items.end(),
                                  [](const auto& item) { return item->GetName() == "Steuerliche Hilfe"; });
    ASSERT_NE(tax, items.end());
    const auto* taxPages = dynamic_cast<const zhpTopicTable*>(tax->get());
    ASSERT_NE(taxPages, nullptr);
    size_t flagged = 0;
    for (const zfdFormDef* form : formSet.GetDefinition()->GetFormDefs()) {
        zccFlagsBlock block(form);
        if (block.Load() != kStatusOk)
            continue; // no block: no field has help
        uint16_t topic = 0;
        ASSERT_TRUE(taxPages->FindTopic(form->GetName(), topic)) << form->GetName().ToText();
        std::vector<zccNameKey> anchors;
        index.ReadPageAnchors(status, static_cast<int16_t>(topic), anchors);
        const zfdTableLock lock(*form);
        for (uint16_t field = 1; field <= form->GetFieldCount(); ++field) {
            zccFlagsRecord flags;
            const zccStatus found = block.Find(field, flags);
            if (found == kStatusOk && !flags.Flag0())
                continue;
            const zccNameKey name = form->GetFieldRecord(field)->name;
            EXPECT_THAT(anchors, testing::Contains(name)) << form->GetName().ToText() << "." << name.ToText();
            ++flagged;
        }
    }
    EXPECT_GE(flagged, 25u);
}

TEST_F(ShippedHelp, TheKeywordsOfBothFilesAreThere) {
    zhpKeywordList keywords;
    index.LoadKeywords(status, keywords);
    ASSERT_EQ(status, kStatusOk);
    bool found = false;
    const size_t at = keywords.Find("Vorsorgepauschale", found);
    ASSERT_TRUE(found);
    EXPECT_EQ(keywords.At(at).value, 1031);
    keywords.Find("Mantelbogen ESt 1 A", found); // the title of a form's page, from the index
    EXPECT_TRUE(found);
}

} // namespace
