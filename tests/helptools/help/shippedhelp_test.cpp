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
    for (uint32_t dialog : {8684, 8685, 8688, 8690, 8692, 8694, 8698, 8699, 8700, 8666, 8680, 8681, 30122, 30123,
                            30124, 30135, 30141})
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
