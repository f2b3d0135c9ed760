#include "formdefs/zfdListCache.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/calc/support/scriptrunner.h"
#include "tests/formdefs/support/paintedlayout.h"

#include <gmock/gmock.h>

#include <map>
#include <sstream>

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

// The number in the column at the left of each row, by the boxes that stand in that row.
std::map<std::string, std::string> LineNumbers(const zfdFormDef& form) {
    RecordingDevice device;
    EXPECT_EQ(PaintLayout(form, device), kStatusOk);
    std::map<int, std::string> numbers;
    for (const RecordingDevice::Item& text : device.texts) {
        if (text.rect.x == 0 && text.text.find_first_not_of("0123456789") == std::string::npos)
            numbers[text.rect.y] = text.text;
    }
    std::map<std::string, std::string> lines;
    for (const RecordingDevice::Item& box : device.boxes) {
        const auto number = numbers.find(box.rect.y);
        lines[box.text] = number == numbers.end() ? "none" : number->second;
    }
    return lines;
}

TEST_F(ShippedPresentation, EveryBoxStandsInANumberedLine) {
    for (const zfdFormDef* form : Set().GetFormDefs()) {
        for (const auto& [box, number] : LineNumbers(*form))
            EXPECT_NE(number, "none") << form->GetSummary().name << " " << box;
    }
}

// As on the official forms of 1996; the set's own lines, such as the worksheets, count from 201.
TEST_F(ShippedPresentation, TheOfficialFormsNumberTheirLinesAsThePrintedOnes) {
    const struct {
        const char* form;
        const char* lines;
    } kForms[] = {
        {"EST1A",
         "STEUERNR=1 FINAMT=2 NAME=7 VORNAME=8 GEBURT=9 BERUF=9 STRASSE=10 PLZ=11 LAND=11 HEIRAT=12 "
         "VERWITW=12 GESCHIED=12 DAUERND=12 WIEDERH=12 E_VORNAM=13 E_NAME=14 E_GEBURT=15 ZUSAMMEN=17 "
         "GETRENNT=17 KONTO=18 BANK=19 MITWIRK=29 K_NAME[1]=31 K_FREI[6]=36 GEMELDET=37 SOZIAL=61 "
         "E_SOZIAL=61 KRANKEN=62 HAFTPFL=65 VERSICH=66 KIST=67 KIST_ERS=67 BERATUNG=68 AUSBILD=69 SPEND10=70 "
         "SPENDEN=71 PARTEI=72 UNTERH_G=73 ZUSTIMM=74 U_NAME[1]=75 U_ABZUG[2]=76 AB_NAME[1]=77 AB_FREI[2]=78 "
         "GRAD[1]=81 B_PAUSCH[2]=82 A_ART[1]=91 A_EIGEN[4]=94 A_SUMME=95 E_GESAMT=96 ERSTATT=201 NACHZAHL=202"},
        {"N",
         "NAME=1 STPFL=1 EHEFRAU=1 KLASSE=2 BRUTTO=3 LST=4 SOLZ=5 KIST=6 VERSORG=8 BEAMTER=11 RENTNER=12 "
         "LEIST_LK=25 LEIST_B=26 F_ORT[1]=31 F_BETRAG[3]=33 OEFFENTL=37 VERBAND=39 M_ART[1]=40 M_BETRAG[4]=43 "
         "WEITERE=44 R_ZIEL[1]=47 R_BETRAG[4]=50 WK=51 VERS_FB=201 EINK=203 PROGR=204"},
        {"KSO",
         "ZINSEN=5 E_ZINSEN=5 DIVID=6 EINNAHM=7 WK=14 E_WK=14 KAPEST=19 KST=20 SOLZ=21 R_BETRAG[1]=31 "
         "R_BETRAG[2]=31 R_BEGINN[1]=32 R_PROZ[2]=33 R_ERTRAG[1]=34 R_EINK[2]=35 ABZUG=201 EINK=203"},
        {"V",
         "LAGE=1 E_STPFL=2 E_GEMEIN=2 ANTEIL=3 MIETE=5 UMLAGEN=6 EINNAHM=7 AFA=33 ZINSEN=34 ERHALT=35 SONSTIGE=36 "
         "WK=37 ERGEBNIS=201 EINK_ST=202 EINK_EF=203"},
        {"GSE",
         "NAME=1 STPFL=1 EHEFRAU=1 G_ART[1]=3 G_GEWINN[4]=6 G_VERAEU=9 S_ART[1]=31 S_GEWINN[3]=33 S_VERAEU=36 "
         "VERK_DAT=41 FB_ANTR=42 BERUFSUN=43 G_SUMME=201 S_SUMME=202 FREIBETR=203 VG_STPFL=204 EINK=207"},
    };
    for (const auto& [name, lines] : kForms) {
        const std::map<std::string, std::string> numbers = LineNumbers(*Set().FindFormDef(name));
        std::istringstream words(lines);
        for (std::string word; words >> word;) {
            const std::string box = word.substr(0, word.find('='));
            const auto number = numbers.find(box);
            EXPECT_EQ(box + "=" + (number == numbers.end() ? "no box" : number->second), word) << name;
        }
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
