#include "tests/returndata/support/returnfiles.h"
#include "tests/returndata/support/samplereturn.h"

#include <gtest/gtest.h>

namespace {

TEST(SampleFile, SurvivesBothLayoutsAndNewDefinitions) {
    TestEnvironment product{ShippedDefinitions()};
    const std::string binary = product.program.Path() / "sample.ste";
    const std::string text = product.program.Path() / "sample.txt";
    zfsFormSet& formSet = product.NewReturn();
    FillSampleReturn(formSet);
    Enter(AddForm(formSet, "BERATER"), "NAME", "Kanzlei Huber");
    const std::string expected = DescribeFile(*formSet.GetReturnFile());
    ASSERT_EQ(SaveReturn(*formSet.GetReturnFile(), binary), kStatusOk);
    ASSERT_EQ(SaveReturn(*formSet.GetReturnFile(), text, zccStreamMode::Text), kStatusOk);

    // Under another checksum, every cell has to find its field by name.
    const std::string foreign = product.program.Path() / "foreign.ste";
    WriteWholeFile(foreign, WithPlaceholder(ReadWholeFile(binary), product.Context().GetCatalogue()->GetChecksum()));
    for (const std::string& path : {binary, text, foreign}) {
        SCOPED_TRACE(path);
        const OpenedReturn opened(product, path);
        ASSERT_EQ(opened.status, kStatusOk);
        EXPECT_EQ(opened.formSet->IsUpToDate(), path == binary);
        EXPECT_EQ(DescribeFile(*opened.file), expected);
    }
}

} // namespace
