#include "foundation/zccMemoryStream.h"
#include "import/zbwPersistFileData.h"
#include "import/zimConversionSource.h"
#include "import/zimImportedDataJob.h"
#include "tests/import/importfixture.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/support/files.h"

namespace {

using RecordsTest = ImportFixture;

template <typename Record>
Record* RecordOf(const zfsFormSet& formSet) {
    return dynamic_cast<Record*>(formSet.FindRecordByType(Record::kClassId));
}

TEST_F(RecordsTest, TheImportKindsSurviveABinarySaveOnly) {
    for (uint16_t kind = 0; kind < 32; ++kind)
        EXPECT_FALSE(zimConversionSource::WasImportedBy(kind));
    zimConversionSource::MarkImportedBy(zimImportKind::kLastYear);
    zimConversionSource::MarkImportedBy(zimImportKind::kLastYear);
    EXPECT_TRUE(zimConversionSource::WasImportedBy(zimImportKind::kLastYear));
    EXPECT_FALSE(zimConversionSource::WasImportedBy(zimImportKind::kFinanceProgram));
    EXPECT_EQ(RecordOf<zimConversionSource>(formSet)->GetKinds(), 1u << zimImportKind::kLastYear);
    EXPECT_EQ(formSet.GetRecordList().Count(), 1u) << "the second mark finds the first record";

    const TempDirectory directory;
    for (const auto mode : {zccStreamMode::Binary, zccStreamMode::Text}) {
        const std::string path = directory.File(mode == zccStreamMode::Binary ? "r.bin" : "r.txt");
        ASSERT_EQ(SaveReturn(*formSet.GetReturnFile(), path, mode), kStatusOk);
        OpenedReturn opened(env, path);
        ASSERT_EQ(opened.status, kStatusOk);
        const zimConversionSource* record = RecordOf<zimConversionSource>(*opened.formSet);
        const uint32_t kinds = record ? record->GetKinds() : 0;
        EXPECT_EQ(kinds, mode == zccStreamMode::Binary ? 1u << zimImportKind::kLastYear : 0u);
    }
}

TEST_F(RecordsTest, TheImportRecordsGettersAnswerTheDefaultsAndMakeNothing) {
    EXPECT_EQ(GetImportSourceKind(&formSet), 0);
    EXPECT_EQ(GetLinkTime(&formSet), 0u);
    EXPECT_EQ(GetImportFileName(&formSet), "");
    EXPECT_EQ(GetPeriodStart(&formSet).Year(), kTaxYear);
    EXPECT_EQ(GetPeriodEnd(&formSet).Month(), 12);
    EXPECT_EQ(GetPeriodEnd(&formSet).Day(), 31);
    EXPECT_EQ(RecordOf<zbwPersistFileData>(formSet), nullptr);
    EXPECT_EQ(GetImportSourceKind(nullptr), 0);
    EXPECT_EQ(SetLinkTime(nullptr, 5), kStatusOk);

    ASSERT_EQ(SetImportFileName(&formSet, "/home/anna/finanzen.pen"), kStatusOk);
    ASSERT_EQ(SetImportSourceKind(&formSet, 2), kStatusOk);
    ASSERT_EQ(SetSourceVersion(&formSet, 5), kStatusOk);
    ASSERT_EQ(SetCashOrAccrual(&formSet, 1), kStatusOk);
    zccDate start;
    ASSERT_EQ(start.Set(7, 1, kTaxYear), kStatusOk);
    ASSERT_EQ(SetPeriodStart(&formSet, start), kStatusOk);
    const TempDirectory directory;
    ASSERT_EQ(SaveReturn(*formSet.GetReturnFile(), directory.File("r")), kStatusOk);
    OpenedReturn opened(env, directory.File("r"));
    ASSERT_EQ(opened.status, kStatusOk);
    const zbwPersistFileData* record = RecordOf<zbwPersistFileData>(*opened.formSet);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->fileName, "/home/anna/finanzen.pen");
    EXPECT_EQ(record->sourceKind, 2);
    EXPECT_EQ(record->periodStart.Month(), 7);
    EXPECT_EQ(record->periodStart.Year(), kTaxYear);
    EXPECT_EQ(record->sourceVersion, 0) << "kept in memory only";
    EXPECT_EQ(record->cashOrAccrual, 0);
}

TEST_F(RecordsTest, OlderHeaderVersionsHoldLessOfTheImportRecord) {
    // Linked at time 7 to "ab", kind 4, 1/2/95 to 3/4/1996.
    const std::vector<char> bytes = {0, 0, 0, 7,  2, 'a', 'b', 4, 0,    1,
                                     0, 2, 0, 95, 0, 3,   0,   4, 0x07, static_cast<char>(0xCC)};
    const struct {
        uint16_t version;
        uint8_t kind;
        int startYear;
        int endYear;
    } cases[] = {{4, 2, kTaxYear, kTaxYear}, {5, 4, kTaxYear, kTaxYear}, {10, 4, 1995, 1996}};
    for (const auto& c : cases) {
        zccChunkBuffer chunks;
        {
            zccMemoryOutStream out(status, chunks, zccStreamMode::Binary);
            out.PutString(std::string(bytes.begin(), bytes.end()));
            out.Flush();
        }
        zccMemoryInStream in(status, chunks, zccStreamMode::Binary);
        zccArchive archive(status, in);
        zbwPersistFileData record(status, formSet);
        ASSERT_EQ(record.ReadVersion(archive, c.version), kStatusOk) << c.version;
        EXPECT_EQ(record.linkTime, 7u);
        EXPECT_EQ(record.fileName, "ab");
        EXPECT_EQ(record.sourceKind, c.kind) << c.version;
        EXPECT_EQ(record.periodStart.Year(), c.startYear) << c.version;
        EXPECT_EQ(record.periodEnd.Year(), c.endYear) << c.version;
        record.linkTime = 0;
    }
}

// A tree that the test builds, walked in the order of its nodes.
class ListTree : public zimLinkTree {
public:
    void ForEachNode(const std::function<void(const zimLinkNode&)>& visit) const override {
        for (const zimLinkNode& node : nodes)
            visit(node);
    }
    std::vector<zimLinkNode> nodes;
};

zimLinkNode Linked(uint16_t code, int32_t amount, std::string name = "x", std::string copy = "1") {
    zimLinkNode node;
    node.linked = true;
    node.count = 1;
    node.lineCode = code;
    node.amount = amount;
    node.name = std::move(name);
    node.copyText = std::move(copy);
    return node;
}

TEST(LinkedItems, AmountsAreWrittenAndAddedInHundredths) {
    EXPECT_EQ(zimImportedDataJob::AmountText(-5), "-0.05");
    EXPECT_EQ(zimImportedDataJob::AmountText(123456), "1234.56");
    for (const auto& [start, result] : {std::pair{"1.50", "3.75"}, {"1.5", "3.75"}, {"1", "3.25"}, {"-1.", "1.25"}}) {
        zimImportItem item;
        item.AddValue(start);
        zimImportedDataJob::AddAmount(item, 225);
        EXPECT_EQ(item.ValueAt(0), result) << start;
    }
}

class RemovalServices : public zimImportServices {
public:
    zfsForm* GetStartForm() override { return start; }
    bool IsNavigatorActive() override { return navigator; }
    zccStatus DeleteForm(zfsForm& form) override {
        deleted.push_back(PathOf(form));
        delete &form;
        return kStatusOk;
    }
    void RunPendingRecalc() override { ++recalcs; }
    void UpdateFormView() override { ++updates; }
    void Inform(UINT textId) override { told.push_back(textId); }
    zccStatus PrintList(zafNumberedListBox&, UINT, const char*, CWnd*) override { return kStatusNotSupported; }

    zfsForm* start = nullptr;
    bool navigator = false;
    std::vector<std::string> deleted;
    int recalcs = 0;
    int updates = 0;
    std::vector<UINT> told;
};

TEST_F(RecordsTest, TheLinkedItemsOfATreeAreAppliedByTheirCodes) {
    ListTree tree;
    zimLinkNode notATransaction = Linked(110, 999);
    notATransaction.level = 1;
    zimLinkNode notLinked = Linked(110, 999);
    notLinked.linked = false;
    tree.nodes = {Linked(110, 150), notATransaction, Linked(110, 225), notLinked, Linked(100, -700)};
    RemovalServices services;
    zimImportedDataJob job(formSet, zimLinkKind::kFinanceProgram, &services);
    ASSERT_EQ(job.Run(tree), kStatusOk);
    // Code 110 groups nothing: two items itemize; the gift goes in alone.
    zimFormCursor itemization;
    ASSERT_EQ(zimFormCursor(&mainForm).FindItemization("TOLL", 0, itemization), kStatusOk);
    ASSERT_FALSE(itemization.IsEmpty());
    EXPECT_EQ(Shown(*itemization.GetForm(), "BETRAG", 2), "2,25");
    EXPECT_EQ(Shown(mainForm, "GIFTS"), "7,00");
    EXPECT_EQ(zimFormCursor(&mainForm).GetCellFlags(status, "GIFTS", 0) & zimCellMark::kLinked, zimCellMark::kLinked);

    std::vector<uint16_t> codes;
    EXPECT_TRUE(job.CollectLinkedItems(*itemization.GetForm(), FieldOf(*itemization.GetForm(), "BETRAG"), codes));
    EXPECT_EQ(codes, std::vector<uint16_t>{110});
    ASSERT_EQ(job.UnlinkItems(codes), kStatusOk);
    EXPECT_EQ(zimFormCursor(itemization).GetCellFlags(status, "BETRAG", 2) & zimCellMark::kLinked, 0);
    EXPECT_NE(zimFormCursor(&mainForm).GetCellFlags(status, "GIFTS", 0) & zimCellMark::kLinked, 0);

    zimImportedDataJob empty(formSet, zimLinkKind::kFinanceProgram, &services);
    EXPECT_EQ(empty.Run(ListTree{}), kStatusNoLinkedItem);
}

TEST_F(RecordsTest, RemovingAllImportedDataKeepsTypedValuesAndTheFormsThatMustStay) {
    ASSERT_EQ(job.RunOn("V042\nAPennlow\n^\nN200\nC1\n$10.00\n^\nN200\nC2\n$20.00\n^\n"), kStatusOk);
    zfsForm* second = formSet.FindForm("JOB", 2);
    Enter(*second, "NAME", "Bernd");
    Enter(mainForm, "GIFTS", "5,00");
    Enter(mainForm, "TOLL", "6,00", 0, zimCellMark::kLinked);
    RemovalServices services;
    services.start = &mainForm;
    zimImportedDataJob job(formSet, zimLinkKind::kFinanceProgram, &services);
    ASSERT_EQ(job.RemoveAllImportedData(), kStatusOk);
    EXPECT_EQ(services.deleted, std::vector<std::string>{"JOB[1]"});
    // The copy left is numbered 1 again.
    EXPECT_EQ(Values(), "JOB[1].NAME=Bernd\nMAIN.GIFTS=5,00\n");
    EXPECT_EQ(services.recalcs, 1);
    EXPECT_EQ(services.updates, 1);
    EXPECT_EQ(services.told, std::vector<UINT>{24479});
}

} // namespace
