#include "import/importconstants.h"
#include "import/zfsConversionTransfer.h"
#include "import/zimConversionJob.h"
#include "import/zimFormListCheck.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

// Last year's set, and this year's with a conversion from it: a renamed form and field, a table with more rows on
// the old form than on the new, copies of an attachment, an itemized amount with a nested itemization.
constexpr std::string_view kDefinitions = R"(
    set ALT { lead_form HAUPT }
    form HAUPT main in ALT {
        field NAME text; field ORT text; field ALT amount
        line KINDER rows 4 { field K_NAME text; field K_GEB date }
        field SPENDEN amount
    }
    form JOB attachment in ALT { copies 2; field LOHN amount }
    form ITEMD itemization in ALT { line POSTEN rows 9 { field BELEG text; field BETRAG amount } }

    set NEU {
        lead_form MAIN; display_name "Federal"
        conversion transfer "ALT" "Vorjahr" {
            carry HAUPT.NAME to MAIN.NAME
            carry HAUPT.ORT to MAIN.WOHNORT
            carry HAUPT.KINDER to MAIN.KINDER
            carry itemized HAUPT.SPENDEN to MAIN.SPENDEN
            carry JOB.LOHN to JOB.BRUTTO
        }
        conversion transfer "NEU" "Sich selbst" { carry MAIN.NAME }
    }
    form MAIN main in NEU {
        field NAME text; field WOHNORT text
        line KINDER rows 3 { field K_NAME text; field K_GEB date }
        field SPENDEN amount
    }
    form JOB attachment in NEU { copies 2; field BRUTTO amount }
    form ITEMD itemization in NEU { line POSTEN rows 9 { field BELEG text; field BETRAG amount } }
)";

class Conversion : public testing::Test {
protected:
    // Last year's return with two jobs, four children and a nested itemization of the donations.
    void WriteSource() {
        zfsFormSet& old = m_product.NewReturn("ALT");
        zfsForm& main = AddForm(old, "HAUPT");
        Enter(main, "NAME", "Meier");
        Enter(main, "ORT", "Bonn");
        Enter(main, "ALT", "99");
        for (uint16_t row = 1; row <= 4; ++row)
            Enter(main, "K_NAME", "Kind " + std::to_string(row), row);
        Enter(main, "SPENDEN", "150");
        zfsForm& items = AddItemization(main, "SPENDEN");
        Enter(items, "BELEG", "Rotes Kreuz", 1);
        Enter(items, "BETRAG", "50", 1);
        Enter(items, "BELEG", "Kirche", 2);
        Enter(items, "BETRAG", "100", 2);
        zfsForm& nested = AddItemization(items, "BETRAG", 2);
        Enter(nested, "BELEG", "Januar", 1);
        Enter(nested, "BETRAG", "40", 1);
        Enter(nested, "BELEG", "Juli", 2);
        Enter(nested, "BETRAG", "60", 2);
        Enter(AddForm(old, "JOB", 1), "LOHN", "40000");
        Enter(AddForm(old, "JOB", 2), "LOHN", "30000");
        ASSERT_EQ(SaveReturn(*old.GetReturnFile(), m_path), kStatusOk);
    }

    zccStatus Convert(zfsFormSet& target) {
        zccStatus status = kStatusOk;
        zimFormListCheck list(status, "ALT", "NEU", zimProductNames::kTransfer, false);
        zimProductNames entry;
        if (status != kStatusOk || (status = list.GetEntry(0, entry)) != kStatusOk)
            return status;
        zimConversionJob job(status, target, entry, m_path);
        return status != kStatusOk ? status : job.Run({}, true);
    }

    TestEnvironment m_product{kDefinitions};
    TempDirectory m_directory;
    std::string m_path = m_directory.File("1995.ste");
};

TEST_F(Conversion, TheEntryListSkipsASetConvertedIntoItselfUnlessAsked) {
    zccStatus status = kStatusOk;
    const zimFormListCheck all(status, "", "NEU", zimFormListCheck::kAnyKind, false);
    ASSERT_EQ(status, kStatusOk);
    zimProductNames entry;
    ASSERT_EQ(all.GetCount(), 1);
    ASSERT_EQ(all.GetEntry(0, entry), kStatusOk);
    EXPECT_EQ(entry.GetSourceName(), "ALT");
    EXPECT_EQ(entry.GetDisplayText(), "Vorjahr");
    EXPECT_EQ(all.GetEntry(1, entry), kStatusBadIndex);
    EXPECT_EQ(entry.GetSourceName(), "ALT") << "unchanged";
    EXPECT_EQ(zimFormListCheck(status, "", "NEU", zimFormListCheck::kAnyKind, true).GetCount(), 2);
    EXPECT_EQ(zimFormListCheck(status, "ALT", "NEU", zimProductNames::kUpdate, true).GetCount(), 0);
    EXPECT_EQ(zimFormListCheck(status, "ALT", "", zimFormListCheck::kAnyKind, false).GetCount(), 1);
    zimFormListCheck(status, "ALT", "KEIN", zimFormListCheck::kAnyKind, false);
    EXPECT_EQ(status, kStatusItemMissing);
}

TEST_F(Conversion, CarriesEachValueToItsPlaceMarkedAsConverted) {
    WriteSource();
    zfsFormSet& target = m_product.NewReturn("NEU");
    ASSERT_EQ(Convert(target), kStatusOk);

    zfsForm* main = target.FindForm("MAIN");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Shown(*main, "NAME"), "Meier");
    EXPECT_EQ(Shown(*main, "WOHNORT"), "Bonn");
    EXPECT_EQ(Shown(*main, "K_NAME", 3), "Kind 3");
    EXPECT_EQ(Shown(*main, "K_NAME", 4), "") << "the new table has three rows";
    EXPECT_EQ(Shown(*main, "SPENDEN"), "150");
    EXPECT_EQ(main->FindCell(main->FindField("NAME"))->GetFlags() & (kCellHasValue | kCellConverted),
              kCellHasValue | kCellConverted);
    EXPECT_EQ(main->FindCell(main->FindField("K_GEB"), 1), nullptr) << "an empty source field makes no cell";
    ASSERT_NE(target.FindForm("JOB", 2), nullptr);
    EXPECT_EQ(Shown(*target.FindForm("JOB", 1), "BRUTTO"), "40000");
    EXPECT_EQ(Shown(*target.FindForm("JOB", 2), "BRUTTO"), "30000");

    // The nested itemization arrives flattened, the row that stood for it gone.
    zfsForm* items = main->FindItemizationForm(main->FindField("SPENDEN"), 0);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(Shown(*items, "BELEG", 1), "Rotes Kreuz");
    EXPECT_EQ(Shown(*items, "BELEG", 2), "Kirche - Januar");
    EXPECT_EQ(Shown(*items, "BETRAG", 2), "40");
    EXPECT_EQ(Shown(*items, "BELEG", 3), "Kirche - Juli");
    EXPECT_EQ(Shown(*items, "BETRAG", 3), "60");
    EXPECT_EQ(Shown(*items, "BETRAG", 4), "");
}

TEST_F(Conversion, NeverOverwritesATypedValueButReplacesAConvertedOne) {
    WriteSource();
    zfsFormSet& target = m_product.NewReturn("NEU");
    zfsForm& main = AddForm(target, "MAIN");
    Enter(main, "NAME", "Schulze");
    Enter(main, "WOHNORT", "Köln", 0, kCellConverted);
    ASSERT_EQ(Convert(target), kStatusOk);
    EXPECT_EQ(Shown(main, "NAME"), "Schulze");
    EXPECT_EQ(Shown(main, "WOHNORT"), "Bonn");

    // A second run clears what the first converted before it converts again.
    Enter(*target.FindForm("JOB", 2), "BRUTTO", "");
    Enter(*target.FindForm("JOB", 2), "BRUTTO", "1", 0, kCellConverted);
    ASSERT_EQ(Convert(target), kStatusOk);
    EXPECT_EQ(Shown(*target.FindForm("JOB", 2), "BRUTTO"), "30000");
    EXPECT_EQ(Shown(main, "NAME"), "Schulze");
}

TEST_F(Conversion, AFileThatIsCutOffOrForeignIsRefused) {
    WriteSource();
    const std::string whole = ReadWholeFile(m_path);
    zfsFormSet& target = m_product.NewReturn("NEU");
    WriteWholeFile(m_path, whole.substr(0, whole.size() / 2));
    EXPECT_EQ(Convert(target), kStatusSourceCutShort) << "its forms end early";
    WriteWholeFile(m_path, "no return at all");
    const zccStatus foreign = Convert(target);
    EXPECT_NE(foreign, kStatusOk);
    EXPECT_EQ(target.FindForm("MAIN"), nullptr);
}

} // namespace

namespace {

// Two sets of 200 forms each, and a conversion that carries a field and a table of every one: the maps of both
// sides need their second half from form 125 on.
std::string TwoHundredForms() {
    std::string text = "set OLD { lead_form F0 }\nset NEW { lead_form F0\n conversion transfer \"OLD\" \"Alt\" {\n";
    std::string forms;
    for (int i = 0; i < 200; ++i) {
        const std::string name = "F" + std::to_string(i);
        text += " carry " + name + ".A\n carry " + name + ".L\n";
        for (const char* set : {"OLD", "NEW"})
            forms += "form " + name + " main in " + set + " { field A amount; line L rows 2 { field X amount } }\n";
    }
    return text + "} }\n" + forms;
}

TEST(ConversionOf200Forms, ReachesTheFormsOnBothHalvesOfEachMap) {
    TestEnvironment product{TwoHundredForms()};
    const TempDirectory directory;
    const std::string path = directory.File("200.ste");
    zfsFormSet& old = product.NewReturn("OLD");
    for (int i = 0; i < 200; ++i) {
        zfsForm& form = AddForm(old, zccNameKey(("F" + std::to_string(i)).c_str()));
        Enter(form, "A", std::to_string(1000 + i));
        Enter(form, "X", std::to_string(i), 2);
    }
    ASSERT_EQ(SaveReturn(*old.GetReturnFile(), path), kStatusOk);

    zfsFormSet& target = product.NewReturn("NEW");
    zccStatus status = kStatusOk;
    const zimFormListCheck list(status, "OLD", "NEW", zimProductNames::kTransfer, false);
    zimProductNames entry;
    ASSERT_EQ(list.GetEntry(0, entry), kStatusOk);
    zimConversionJob job(status, target, entry, path);
    ASSERT_EQ(job.Run({}, true), kStatusOk);
    for (int i : {0, 124, 125, 199}) {
        const zfsForm* form = target.FindForm(zccNameKey(("F" + std::to_string(i)).c_str()));
        ASSERT_NE(form, nullptr) << i;
        EXPECT_EQ(Shown(*form, "A"), std::to_string(1000 + i)) << i;
        EXPECT_EQ(Shown(*form, "X", 2), std::to_string(i)) << i;
    }
    EXPECT_EQ(target.FormCount(), 200u);
}

} // namespace
