// Last year's return as a user brings it in, in the real program under Xvfb with the SDL2 backend and driven by
// xdotool: Datei > "Import von Fiscalon '96" on a new return, the sample of 1995 chosen in the open dialog, the
// progress window and "Übertragung beendet!"; the saved return then holds each carried value marked as converted,
// and import kind 2. Into a return with typed data the program asks first: Nein keeps all, Ja clears the return
// before the values come, except the adviser's form, which all returns share, whose typed value stays.

#include "import/importconstants.h"
#include "import/zimConversionSource.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsFormIterator.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/shell/support/installedprogram.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;

namespace {

constexpr RECT kMiddle{420, 300, 620, 420};
constexpr RECT kMenu{196, 40, 500, 400};
constexpr RECT kDialog{240, 70, 815, 340};
constexpr RECT kMessageArea{280, 200, 740, 400};
constexpr uint32_t kActiveCaption = 0x000080;

class LastYearRoad : public RealProgram {
protected:
    LastYearRoad() {
        static_cast<void>(zimConversionSource::Info());
        fs::copy_file(ShippedDirectory() / "samples" / "Vorjahr1995.ste", sample);
    }

    Surface WaitForStill(RECT area) {
        Surface last = m_server.Screenshot();
        return WaitForScreen([&](const Surface& now) {
            const bool still = Differing(last, now, area) == 0;
            last = now;
            return still;
        });
    }
    // Datei > "Import von Fiscalon '96".
    Surface OpenTransfer(const Surface& before) {
        Keys({"alt+d"});
        const Surface menu = WaitForChange(before, kMenu, 2000);
        Keys({"f"});
        return WaitForChange(menu, kMiddle, 1000);
    }
    // A message box in the middle of the screen, once it is painted: its active caption, where the progress window
    // has none.
    Surface WaitForMessage() {
        const Surface shown = WaitForScreen([](const Surface& now) { return Captioned(now) > 2000; });
        EXPECT_GT(Captioned(shown), 2000) << "a message box";
        return WaitForStill(kMiddle);
    }
    static int Captioned(const Surface& screen) {
        int count = 0;
        for (int y = kMessageArea.top; y < kMessageArea.bottom; ++y)
            for (int x = kMessageArea.left; x < kMessageArea.right; ++x)
                count += (screen.Pixel(x, y) & 0xFFFFFF) == kActiveCaption;
        return count;
    }
    // The sample's path typed into the open dialog; the screen once the closing message stands.
    Surface ChooseSample(const Surface& dialog, const std::string& shot) {
        KeepShot(m_server, shot + "-open-dialog");
        Keys({"ctrl+a"});
        Type(sample.string());
        Keys({"Return"});
        WaitForChange(dialog, kMiddle, 500);
        KeepShot(m_server, shot + "-progress");
        return WaitForMessage();
    }
    void Save(const Surface& before, bool first) {
        Keys({"ctrl+s"});
        if (!first)
            return;
        const Surface dialog = WaitForChange(before, kDialog, 5000);
        Keys({"ctrl+a"});
        Type(saved.string().substr(0, saved.string().size() - 4));
        WaitForChange(dialog, RECT{246, 112, 438, 130}, 50);
        Keys({"Return"});
        const Surface setup = WaitForChange(before, kMiddle, 2000);
        Keys({"Return"});
        WaitForChange(setup, kMiddle, 500);
        Keys({"Return"});
        ASSERT_FALSE(WaitForWindow("^Vorjahr\\.ste - Fiscalon$").empty());
    }
    struct Stored {
        std::string values;
        std::vector<std::string> converted;
        uint32_t kinds = 0;
    };
    Stored Read() {
        Stored stored;
        for (int look = 0; look < 150 && !fs::exists(saved); ++look)
            m_server.Run({"xdotool", "sleep", "0.2"});
        OpenedReturn opened(product, FileNameToAnsi(saved.string()));
        EXPECT_EQ(opened.status, kStatusOk);
        if (!opened.formSet)
            return stored;
        stored.values = Describe(*opened.formSet);
        zccStatus status = kStatusOk;
        zfsFormIterator forms(status, *opened.formSet, zfsFormOrder{.deep = true});
        for (zfsForm* form = forms.FirstMatch(); form; form = forms.NextMatch()) {
            for (uint16_t number = 0; number < form->GetCellCount(); ++number) {
                const zfsFieldCell& cell = *form->GetCellTable()->CellAt(number);
                zccNameKey field;
                form->GetFieldName(cell.GetFieldIndex(), field);
                if (cell.HasFlags(kCellHasValue | kCellConverted))
                    stored.converted.push_back(PathOf(*form) + "." + field.ToText() + "[" +
                                               std::to_string(cell.GetRow()) + "]");
            }
        }
        if (const auto* source = dynamic_cast<const zimConversionSource*>(
                opened.formSet->FindRecordByType(zimConversionSource::kClassId)))
            stored.kinds = source->GetKinds();
        return stored;
    }

    TempDirectory files;
    fs::path sample = files.Path() / "Vorjahr1995.ste";
    fs::path saved = files.Path() / "Vorjahr.ste";
    TestEnvironment product{ShippedDefinitions{}};
};

TEST_F(LastYearRoad, TheSampleComesInFieldByFieldAndTypedDataIsAskedFor) {
    const std::optional<Surface> start = StartOnTheStartForm();
    ASSERT_TRUE(start);
    const Surface dialog = OpenTransfer(*start);
    const Surface done = ChooseSample(dialog, "lastyear-1");
    KeepShot(m_server, "lastyear-1-done");
    Keys({"Return"});
    const Surface converted = WaitForChange(done, kMiddle, 200);
    KeepShot(m_server, "lastyear-1-converted");

    Save(converted, true);
    const Stored first = Read();
    EXPECT_EQ(first.kinds, 1u << zimImportKind::kLastYear);
    for (const char* value : {"EST1A.NAME = Brandauer\n", "EST1A.ORT = Bonn\n", "EST1A.K_NAME[2] = Jonas\n",
                              "N[1].F_KM[1] = 28\n", "N[2].NAME = Helga Brandauer\n", "KSO.R_BEGINN[2] = 01.07.1993\n",
                              "EST1A:ITEMD(LEBEN).BELEG[3] = Kapitalversicherung - Vertrag 2\n"})
        EXPECT_THAT(first.values, testing::HasSubstr(value));
    EXPECT_THAT(first.values, testing::Not(testing::HasSubstr("BRUTTO"))) << "last year's wages stay behind";
    EXPECT_THAT(first.converted, testing::Contains("EST1A.STEUERNR[0]"));
    EXPECT_THAT(first.converted, testing::Contains("N[2].F_MITTEL[1]"));
    EXPECT_THAT(first.converted, testing::Not(testing::Contains("EST1A.K_FREI[1]"))) << "calculated, not converted";

    // A value typed over the converted Steuernummer; the calculation's alert about the joint assessment is closed.
    Type("99/999/99999");
    Keys({"Tab"});
    WaitForChange(converted, kMiddle, 500);
    Keys({"Return"});
    const Surface typed = WaitForStill(kMiddle);
    KeepShot(m_server, "lastyear-2-typed");
    Save(typed, false);
    const Stored edited = Read();
    EXPECT_THAT(edited.values, testing::HasSubstr("EST1A.STEUERNR = 99/999/99999\n"));

    // The program asks first, and Nein keeps the return as it is.
    const Surface question = OpenTransfer(typed);
    WaitForMessage();
    KeepShot(m_server, "lastyear-2-question");
    Keys({"n"});
    const Surface declined = WaitForStill(kMiddle);
    KeepShot(m_server, "lastyear-2-declined");
    EXPECT_LT(Differing(typed, declined, kMiddle), 50) << "no open dialog after Nein";
    Save(declined, false);
    EXPECT_EQ(Read().values, edited.values);

    // Ja clears the return; the sample's values come again, the typed one gone with the rest.
    OpenTransfer(declined);
    const Surface asked = WaitForMessage();
    Keys({"j"});
    const Surface again = ChooseSample(WaitForChange(asked, kMiddle, 500), "lastyear-3");
    KeepShot(m_server, "lastyear-3-done");
    Keys({"Return"});
    const Surface reconverted = WaitForStill(kMiddle);
    KeepShot(m_server, "lastyear-3-converted");
    Save(reconverted, false);
    const Stored last = Read();
    EXPECT_THAT(last.values, testing::HasSubstr("EST1A.STEUERNR = 203/5818/0427\n"));
    EXPECT_EQ(last.converted, first.converted);
}

TEST_F(LastYearRoad, ACutOffOrForeignFileIsRefusedAndTheReturnStaysAsItWas) {
    const std::string whole = ReadWholeFile(sample);
    WriteWholeFile(sample, whole.substr(0, whole.size() * 2 / 3));
    const fs::path foreign = files.Path() / "Brief.ste";
    WriteWholeFile(foreign, "Sehr geehrte Damen und Herren,\r\n");
    const std::optional<Surface> start = StartOnTheStartForm();
    ASSERT_TRUE(start);
    Type("12/345/67890");
    Keys({"Tab"});
    const Surface typed = WaitForChange(*start, RECT{232, 196, 772, 240}, 50);
    Save(typed, true);
    const Stored before = Read();
    ASSERT_THAT(before.values, testing::HasSubstr("EST1A.STEUERNR = 12/345/67890\n"));

    for (const auto& [file, shot] : {std::pair{sample, "lastyear-4-cut"}, {foreign, "lastyear-5-foreign"}}) {
        const Surface screen = WaitForStill(kMiddle);
        OpenTransfer(screen);
        const Surface asked = WaitForMessage();
        Keys({"j"});
        const Surface dialog = WaitForChange(asked, kMiddle, 500);
        Keys({"ctrl+a"});
        Type(file.string());
        Keys({"Return"});
        WaitForChange(dialog, kMiddle, 500);
        WaitForMessage();
        KeepShot(m_server, shot);
        Keys({"Return"});
        const Surface after = WaitForStill(kMiddle);
        Save(after, false);
        EXPECT_EQ(Read().values, before.values) << shot;
    }
}

} // namespace
