// Dates typed into the real program as a German user types them, under Xvfb with the SDL2 backend: Geburtsdatum
// takes day, month and year with or without the points, a year of four digits or of two, and each way is saved and
// read back from the file. A year of three digits is refused with the field's message, and Esc gives the date that
// was stored back; a postcode takes five digits alone, and a letter in an amount is refused with the field's message.

#include "tests/calc/support/scriptedreturn.h"
#include "tests/shell/support/installedprogram.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Where things stand on the 1024 by 768 screen, with the main window where the program puts it.
constexpr RECT kMiddle{440, 320, 750, 430};
constexpr RECT kDateField{234, 346, 310, 356};
constexpr RECT kSaveDialog{250, 70, 810, 340};
constexpr RECT kPasswordDialog{340, 300, 690, 470};

class TypedDates : public RealProgram {
protected:
    TypedDates() { fs::create_directories(m_directory); }
    ~TypedDates() override {
        std::error_code error;
        fs::remove_all(m_directory, error);
    }

    Surface WaitForChange(const Surface& from, RECT area, int pixels) {
        return WaitForScreen([&](const Surface& now) { return Differing(from, now, area) > pixels; });
    }
    // The first save asks for the file and offers a password, which is declined; the note that the return is not
    // protected is answered.
    void SaveAs(const std::string& path) {
        const Surface before = m_server.Screenshot();
        Keys({"ctrl+s"});
        WaitForChange(before, kSaveDialog, 5000);
        Type(path);
        Keys({"Return"});
        const Surface password = WaitForChange(before, kPasswordDialog, 3000);
        Keys({"Escape"});
        WaitForChange(password, kMiddle, 1000);
        Keys({"Return"});
    }
    // Saving once the file has a name.
    bool Save(const std::string& path) {
        std::error_code error;
        const auto before = fs::last_write_time(path, error);
        if (error)
            SaveAs(path);
        else
            Keys({"ctrl+s"});
        for (int look = 0; look < 150; ++look) {
            const auto now = fs::last_write_time(path, error);
            if (!error && now != before && fs::file_size(path, error) > 0)
                return true;
            m_server.Run({"xdotool", "sleep", "0.2"});
        }
        return false;
    }
    std::string StoredDate(const std::string& path) {
        ScriptedReturn saved(m_installed.Program());
        saved.Reopen(path);
        return saved.Read("EST1A.GEBURT");
    }

    // The file dialog takes names of at most eight letters, so the directory has a short one.
    fs::path m_directory = fs::temp_directory_path() / ("td" + std::to_string(::getpid() % 1000000));
};

TEST_F(TypedDates, EveryWayOfTypingIsStoredAsMeant) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started) << "the program starts";
    // Steuernummer, Finanzamt, Name, Vorname, then Geburtsdatum.
    Type("12/345/67890");
    Keys({"Tab", "Tab"});
    Type("Mustermann");
    Keys({"Tab"});
    Type("Erika");
    Keys({"Tab"});

    const std::string path = (m_directory / "DATES.STE").string();
    const struct {
        const char* typed;
        const char* stored;
        const char* shot;
    } cases[] = {
        {"15031960", "15.03.1960", "digits-four"},   {"150361", "15.03.1961", "digits-two"},
        {"16.03.1962", "16.03.1962", "points-four"}, {"1.4.63", "01.04.1963", "points-two"},
        {"24121955", "24.12.1955", "digits-again"},
    };
    Surface shown = *started;
    for (const auto& [typed, stored, shot] : cases) {
        SCOPED_TRACE(typed);
        Type(typed);
        const Surface typedIn = WaitForChange(shown, kDateField, 20);
        KeepShot(m_server, std::string("typeddates-") + shot + "-typed");
        Keys({"Tab"});
        const bool saved = Save(path);
        KeepShot(m_server, std::string("typeddates-") + shot + "-saved");
        ASSERT_TRUE(saved) << "the return was saved";
        EXPECT_EQ(StoredDate(path), stored);
        // Back to the date, whose editor opens with its text selected.
        Keys({"shift+Tab"});
        shown = WaitForChange(typedIn, kDateField, 0);
    }

    // A year of three digits is no year the user meant: the field says so and keeps the typed text.
    const Surface before = m_server.Screenshot();
    Type("15.03.196");
    Keys({"Tab"});
    const Surface message = WaitForChange(before, kMiddle, 2000);
    KeepShot(m_server, "typeddates-three-digit-year");
    Keys({"Return"});
    const Surface answered = WaitForChange(message, kMiddle, 2000);
    // Esc gives the stored date back, and the field is left without a message.
    Keys({"Escape"});
    const Surface reverted = WaitForChange(answered, kDateField, 20);
    KeepShot(m_server, "typeddates-reverted");
    Keys({"Tab"});
    m_server.Run({"xdotool", "sleep", "1"});
    EXPECT_LT(Differing(reverted, m_server.Screenshot(), kMiddle), 200) << "no message";
    // On past Religion to the profession, the street and the postcode, which takes five digits and nothing else.
    Keys({"Tab"});
    Type("Metzger");
    Keys({"Tab", "Tab"});
    Type("80a3316");
    KeepShot(m_server, "typeddates-postcode");
    Keys({"Tab"});
    ASSERT_TRUE(Save(path));
    EXPECT_EQ(StoredDate(path), "24.12.1955") << "the refused year stored nothing";
    ScriptedReturn saved(m_installed.Program());
    saved.Reopen(path);
    EXPECT_EQ(saved.Read("EST1A.PLZ"), "80331");
    EXPECT_EQ(saved.Read("EST1A.BERUF"), "Metzger");
}

// Anlage N's wage in the real program: a letter typed into it stays in the field, the field refuses the entry with its
// message, and Esc gives the field back as it was; a wage typed after is stored.
TEST_F(TypedDates, AnAmountWithALetterIsRefusedWithTheFieldsMessage) {
    const std::optional<Surface> started = StartOnTheStartForm();
    ASSERT_TRUE(started) << "the program starts";
    // Anlage N from the forms list; the copy chooser offers a new one, named in its box.
    Keys({"ctrl+a"});
    const Surface list = WaitForChange(*started, kMiddle, 2000);
    m_server.Run({"xdotool", "mousemove", "400", "306", "click", "1"});
    Keys({"Return"});
    const Surface chooser = WaitForChange(list, kMiddle, 2000);
    Type("Erika");
    Keys({"Return"});
    const Surface anlageN = WaitForChange(chooser, RECT{220, 124, 770, 136}, 1000);
    constexpr RECT kWage{681, 330, 771, 340};
    m_server.Run({"xdotool", "mousemove", "725", "335", "click", "1"});
    Type("12x3");
    const Surface typed = WaitForChange(anlageN, kWage, 20);
    KeepShot(m_server, "typedamount-letter");
    Keys({"Tab"});
    const Surface message = WaitForChange(typed, kMiddle, 2000);
    KeepShot(m_server, "typedamount-message");
    EXPECT_GT(Differing(typed, message, kMiddle), 2000) << "the field's message shows";
    Keys({"Return"});
    const Surface answered = WaitForChange(message, kMiddle, 2000);
    Keys({"Escape"});
    const Surface reverted = WaitForChange(answered, kWage, 20);
    KeepShot(m_server, "typedamount-reverted");
    Type("20000");
    Keys({"Tab"});
    const std::string path = (m_directory / "AMOUNT.STE").string();
    ASSERT_TRUE(Save(path));
    ScriptedReturn saved(m_installed.Program());
    saved.Reopen(path);
    EXPECT_EQ(saved.Read("N[1].BRUTTO"), "20000");
}

} // namespace
