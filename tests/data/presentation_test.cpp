#include "formdefs/zfdListCache.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/calc/support/scriptrunner.h"
#include "tests/formdefs/support/paintedlayout.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

constexpr int kA4Width = 826; // hundredths of an inch
constexpr int kA4Height = 1169;

class ShippedPresentation : public testing::Test {
protected:
    ShippedPresentation() {
        program.InstallShipped();
        taxReturn.emplace(program);
    }
    const zfdFormSetDef& Set() { return *taxReturn->FormSet().GetDefinition(); }

    TestProgram program;
    std::optional<ScriptedReturn> taxReturn;
};

// The names of the boxes that the form must have; of a table, those of its first row.
std::multiset<std::string> VisibleFields(const zfdFormDef& form) {
    const zfdTableLock lock(form);
    std::multiset<std::string> names;
    for (uint16_t index = 1; index <= form.GetFieldCount(); ++index) {
        const zfdFieldRecord& field = *form.GetFieldRecord(index);
        const std::string name = field.name.ToText();
        if (field.type > zfdFieldType::kSeveralChoiceGroup && !name.starts_with("__") && name != "KOPF" &&
            name != "SPLIT" && name != "ELTERN" && name != "PERSONEN")
            names.insert(name + (field.Has(zfdFieldRecord::kOnLine) ? "[1]" : ""));
    }
    return names;
}

bool Overlap(const zfsGridRect& a, const zfsGridRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Printing finds no section for a page that does not start where a section does.
void ExpectPagesOfWholeSections(const zfsBlock9125View& header) {
    zfdFixedRecordArray pages, sections;
    ASSERT_EQ(header.CopyEntriesTo(sections), kStatusOk);
    ASSERT_EQ(header.AttachPages(pages), kStatusOk);
    std::set<int> sectionEnds;
    for (size_t i = 1; i <= sections.GetCount(); ++i)
        sectionEnds.insert(header.GetFirstRow(i, false));
    int bottom = 0;
    for (zfsBlock9125PageRecord page; pages.Next(page);) {
        bottom += page.GetHeight();
        EXPECT_TRUE(sectionEnds.contains(bottom));
        EXPECT_LE((page.GetLeft() + page.GetWidth()) * 100 / header.GetUnitsPerInchX(), kA4Width);
        EXPECT_LE((page.GetTop() + page.GetHeight()) * 100 / header.GetUnitsPerInchY(), kA4Height);
    }
    EXPECT_EQ(bottom, header.GetFirstRow(sections.GetCount(), false));
}

TEST_F(ShippedPresentation, EveryVisibleFieldHasOneBoxOnItsPageThatNothingOverlaps) {
    for (const zfdFormDef* form : Set().GetFormDefs()) {
        SCOPED_TRACE(form->GetSummary().name);
        RecordingDevice device;
        ASSERT_EQ(PaintLayout(*form, device), kStatusOk);
        std::multiset<std::string> placed;
        for (const RecordingDevice::Item& box : device.boxes) {
            if (!box.text.ends_with(']') || box.text.ends_with("[1]"))
                placed.insert(box.text);
        }
        EXPECT_EQ(placed, VisibleFields(*form));

        zccStatus status = kStatusOk;
        zfsBlock9125View header(status, form, zfsLayoutVariant::kScreen);
        ASSERT_EQ(header.Load(), kStatusOk);
        ExpectPagesOfWholeSections(header);
        std::vector<RecordingDevice::Item> items = device.boxes;
        items.insert(items.end(), device.texts.begin(), device.texts.end());
        for (auto item = items.begin(); item != items.end(); ++item) {
            const zfsGridRect& rect = item->rect;
            size_t section = 0;
            while (section < UINT8_MAX && header.GetFirstRow(section + 1, true) <= rect.y)
                ++section;
            EXPECT_LE(rect.y + rect.height, header.GetFirstRow(section + 1, true)) << item->text;
            EXPECT_TRUE(rect.x >= 0 && rect.height > 0 && rect.x + rect.width <= header.GetFormWidth()) << item->text;
            for (auto other = items.begin(); other != item; ++other)
                EXPECT_FALSE(Overlap(rect, other->rect)) << item->text << " and " << other->text;
        }

        zfsBlock9140View navigation(form);
        ASSERT_EQ(navigation.Load(), kStatusOk);
        EXPECT_EQ(navigation.GetCount(navigation.kEntries), device.boxes.size());
    }
}

TEST_F(ShippedPresentation, TheListCachesKnowTheInterviewAndTheAudit) {
    EXPECT_THAT(ReadWholeFile(program.Path() / "grpcache"), HasSubstr("Erkl\xE4rung"));
    EXPECT_THAT(ReadWholeFile(program.Path() / "dgcache"), HasSubstr("EST1A"));
    zccStatus status = kStatusOk;
    uint16_t groups[1];
    size_t count = 0;
    EXPECT_TRUE(zfdFcCache::Lookup(status, Set())->LookupFormNumbers(status, "KSO", groups, count));
}

TEST_F(ShippedPresentation, TheInterviewOpensAnAnlageNForWhoeverHasWages) {
    ScriptRunner runner(taxReturn->FormSet());
    constexpr std::string_view kGroup = "Erkl\xE4rung";
    taxReturn->Enter("EST1A.ZUSAMMEN=X");
    taxReturn->Calculate();
    EXPECT_THAT(runner.RunNode(kGroup, "Arbeit", {"Nein", "Ja"}),
                ElementsAre(HasSubstr("Hat der Steuerpflichtige 1996"), HasSubstr("Hat die Ehefrau 1996"),
                            "call 1 Erklärung/Lohnsteuerkarte(1)", "done Einkünfte/Arbeitslohn"));
    EXPECT_NE(taxReturn->Read("N[1].EHEFRAU"), "");
    EXPECT_EQ(taxReturn->Read("N[1].STPFL"), "");

    taxReturn->Enter("N[1].BRUTTO=10000 N[1].LST=120");
    taxReturn->Calculate();
    EXPECT_THAT(runner.RunNode(kGroup, "Ergebnis").front(), HasSubstr("voraussichtlich 120,00 DM erstattet"));
    for (const char* node : {"Person", "Ehegatte", "Kapital"})
        EXPECT_THAT(runner.RunNode(kGroup, node, {"Ja"}).back(), StartsWith("done")) << node;
}

} // namespace
