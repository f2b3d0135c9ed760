// The message list under the real engine, and its record in the return file.

#include "interview/status.h"
#include "interview/zfePersistentErrorList.h"
#include "interview/zinInterview.h"
#include "interview/zinNavigator.h"
#include "interview/znvFormSetRecords.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsFormSet.h"
#include "tests/interview/messagereturn.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <functional>

using namespace testing;

namespace {

// Members are built in the order they are declared: the product makes the return and the return
// gets its MAIN form, so neither reference may move above the member it comes from. The return
// starts with MAIN alone; a test that needs ANLAGE adds it.
class Messages : public Test {
protected:
    MessageProduct product;
    zfsFormSet& formSet = product.NewReturn();
    zfsForm& main = AddForm(formSet, "MAIN");
};

TEST_F(Messages, ABrokenRuleIsListedAndMarkedUntilTheValueIsCorrected) {
    // KINDER must stay below 10, so 12 breaks the rule and 3 keeps it. Type runs the calculation
    // to its end before it returns, so the list can be read right away.
    product.Type(main, "KINDER", "12");
    EXPECT_THAT(product.Entries(), ElementsAre("MAIN.KINDER ist zu groß"));
    EXPECT_TRUE(product.IsMarked(main, "KINDER"));
    EXPECT_TRUE(product.List().HasMessage(main, FieldOf(main, "KINDER"), 0));

    product.Type(main, "KINDER", "3");
    EXPECT_THAT(product.Entries(), IsEmpty());
    EXPECT_FALSE(product.IsMarked(main, "KINDER"));
}

TEST_F(Messages, TextsWithAndWithoutLocation) {
    zfdCalcMessageList& list = product.List();
    const uint16_t kinder = FieldOf(main, "KINDER");
    // A null own text selects AddMessage with the number, otherwise AddMessageText takes the text
    // and the number is not used. With location, the title of the form and the label of the field
    // come first and a period closes the sentence; SUMME reads the same both ways.
    const struct {
        uint16_t field;
        uint16_t number;
        const char* own;
        const char* withLocation;
        const char* without;
    } cases[] = {
        {kinder, 27, nullptr, "Hauptvordruck: Kinder muß eingegeben werden.", "muß eingegeben werden"},
        {kinder, 0, "eigener Text", "Hauptvordruck: Kinder eigener Text.", "eigener Text"},
        {kinder, 34, nullptr,
         "Hauptvordruck: Kinder Die Beträge sind zu groß oder zu klein!  Einige der errechneten Resultate sind falsch.",
         "Die Beträge sind zu groß oder zu klein!  Einige der errechneten Resultate sind falsch"},
        // The second part of the fields holds amounts that are not the user's: a sentence of its own.
        {FieldOf(main, "SUMME"), 34, nullptr, "Einige Beträge sind zu groß und haben Berechnungsfehler verursacht.",
         "Einige Beträge sind zu groß und haben Berechnungsfehler verursacht."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.without);
        // The literals are UTF-8 and the list works with ANSI text, so own texts are converted on
        // the way in and the results on the way out.
        ASSERT_EQ(c.own ? list.AddMessageText(0, main, c.field, 0, Utf8ToAnsi(c.own))
                        : list.AddMessage(0, main, c.field, 0, c.number),
                  kStatusOk);
        zccString text;
        // Adding appends and nothing sorts in this loop, so the last index is the message just
        // added.
        ASSERT_EQ(list.GetMessageText(text, list.Count() - 1, true), kStatusOk);
        EXPECT_EQ(AnsiToUtf8(text), c.withLocation);
        ASSERT_EQ(list.GetMessageText(text, list.Count() - 1, false), kStatusOk);
        EXPECT_EQ(AnsiToUtf8(text), c.without);
    }
    zccString text;
    // Count() is one past the last index. The two calls report it differently: GetMessageText with
    // kStatusNoObject, GetEntry with kStatusNoMessageEntry.
    EXPECT_EQ(list.GetMessageText(text, list.Count(), true), kStatusNoObject);
    zfdCalcMessageList::Entry entry;
    EXPECT_EQ(list.GetEntry(list.Count(), entry), kStatusNoMessageEntry);
    // Index 1 is the second case. Its text is plain ASCII, so it compares without conversion.
    ASSERT_EQ(list.GetEntry(1, entry), kStatusOk);
    EXPECT_EQ(entry.form, &main);
    EXPECT_EQ(entry.text, "eigener Text");
}

TEST_F(Messages, AddingAppendsAndRefreshOrdersBySortNumber) {
    zfsForm& anlage = AddForm(formSet, "ANLAGE");
    zfdCalcMessageList& list = product.List();
    // MAIN has number 20 and ANLAGE number 10, so the order of adding is the reverse of the sorted
    // one. Messages 8, 9 and 27 read "ist zu klein", "ist zu groß" and "muß eingegeben werden".
    list.AddMessage(0, main, 1, 0, 8);
    list.AddMessage(0, anlage, 1, 0, 9);
    // The sorting of the base; the program's list refreshes the error list window instead.
    list.zfdCalcMessageList::Refresh();
    // Added after the sort, this one stands last, where sorting would put it too. The ANLAGE
    // message further down is the one that has to move, from the end to second place.
    list.AddMessage(0, main, 2, 0, 27);
    EXPECT_THAT(product.Entries(), ElementsAre("ANLAGE[1].BETRAG ist zu groß", "MAIN.KINDER ist zu klein",
                                               "MAIN.NAME muß eingegeben werden"));
    list.AddMessage(0, anlage, 1, 0, 27);
    // Naming the class calls the base version directly instead of the override.
    list.zfdCalcMessageList::Refresh();
    EXPECT_THAT(product.Entries(), ElementsAre("ANLAGE[1].BETRAG ist zu groß", "ANLAGE[1].BETRAG muß eingegeben werden",
                                               "MAIN.KINDER ist zu klein", "MAIN.NAME muß eingegeben werden"));
}

TEST_F(Messages, RemovalsMatchCodeFieldRowOrForm) {
    zfsForm& anlage = AddForm(formSet, "ANLAGE");
    zfdCalcMessageList& list = product.List();
    const uint16_t wert = FieldOf(anlage, "WERT");
    // Every case starts from the same four messages: WERT in rows 0 and 1 with code 0, WERT in row
    // 2 with code 7, and MAIN.KINDER with code 7.
    const auto fill = [&] {
        // Each pass removes at least the first entry, since it is that entry's form that is
        // cleared, so the loop ends with an empty list whatever the case before left.
        while (list.Count() > 0)
            list.RemoveForForm(*list.At(0).GetForm());
        for (uint16_t row : {0, 1, 2}) {
            // The cell has to exist before its message is added, because the mark sits on the cell
            // and IsMarked reports false where there is none.
            anlage.EnsureCell(true, wert, row);
            list.AddMessage(row == 2 ? 7 : 0, anlage, wert, row, 8);
        }
        main.EnsureCell(true, 1, 0);
        // MAIN shares code 7 with row 2 of ANLAGE, so removing code 7 from ANLAGE shows that the
        // form has to match as well as the code.
        list.AddMessage(7, main, 1, 0, 8);
    };
    // The lambdas hold references and run only after fill, so each removal meets the fresh list.
    // What is left is compared in list order.
    const struct {
        const char* what;
        std::function<void()> remove;
        std::vector<std::string> left;
    } cases[] = {
        {"code of one form",
         [&] { list.RemoveForCode(anlage, 7); },
         {"ANLAGE[1].WERT ist zu klein", "ANLAGE[1].WERT[1] ist zu klein", "MAIN.KINDER ist zu klein"}},
        {"code 0 is no item",
         [&] { list.RemoveForCode(anlage, 0); },
         {"ANLAGE[1].WERT ist zu klein", "ANLAGE[1].WERT[1] ist zu klein", "ANLAGE[1].WERT[2] ist zu klein",
          "MAIN.KINDER ist zu klein"}},
        {"row 0 is a row of its own",
         [&] { list.RemoveForField(anlage, wert, 0); },
         {"ANLAGE[1].WERT[1] ist zu klein", "ANLAGE[1].WERT[2] ist zu klein", "MAIN.KINDER ist zu klein"}},
        {"form", [&] { list.RemoveForForm(anlage); }, {"MAIN.KINDER ist zu klein"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fill();
        c.remove();
        EXPECT_EQ(product.Entries(), c.left);
        // A message that goes takes the mark of its cell with it.
        for (uint16_t row : {0, 1, 2})
            EXPECT_EQ(product.IsMarked(anlage, "WERT", row), list.HasMessage(anlage, wert, row)) << row;
    }
}

TEST_F(Messages, AFormThatGoesTakesItsMessagesWithItAndSoDoesAClosedReturn) {
    zfsForm& anlage = AddForm(formSet, "ANLAGE");
    // 150 breaks BETRAG < 100 and 11 breaks KINDER < 10, which gives one message on each form.
    product.Type(anlage, "BETRAG", "150");
    product.Type(main, "KINDER", "11");
    ASSERT_EQ(product.List().Count(), 2);
    // The reference anlage is dead from here on; only main and the list are used afterwards.
    delete &anlage;
    EXPECT_THAT(product.Entries(), ElementsAre("MAIN.KINDER ist zu groß"));
    EXPECT_TRUE(product.IsMarked(main, "KINDER"));

    // Both returns feed the same list, so its count goes back to 2 although the ANLAGE message is
    // gone.
    zfsFormSet& other = product.NewReturn();
    product.Type(AddForm(other, "MAIN"), "KINDER", "13");
    ASSERT_EQ(product.List().Count(), 2);
    delete formSet.GetReturnFile();
    EXPECT_THAT(product.Entries(), ElementsAre("MAIN.KINDER ist zu groß"));
    // The message left reads the same as the one just removed; only the return its form belongs to
    // tells them apart.
    EXPECT_EQ(product.List().At(0).GetForm()->GetFormSet(), &other);
    delete other.GetReturnFile();
    EXPECT_EQ(product.List().Count(), 0);
}

// Both returns are saved and reopened at once; each keeps only its own messages, on its own forms.
class StoredMessages : public TestWithParam<zccStreamMode> {
protected:
    // The layout comes from the test parameter. The check is an EXPECT because an ASSERT returns
    // without a value and cannot stand in a function that returns a string.
    std::string Save(zfsFormSet& formSet, const std::string& name) {
        const std::string path = product.program.Path() / name;
        EXPECT_EQ(SaveReturn(*formSet.GetReturnFile(), path, GetParam()), kStatusOk);
        return path;
    }

    MessageProduct product;
};

TEST_P(StoredMessages, ComeBackOnTheFormsOfTheirOwnReturn) {
    zfsFormSet& first = product.NewReturn();
    zfsForm& main = AddForm(first, "MAIN");
    // The first copy stays without messages, so an entry that came back on the wrong copy would
    // read ANLAGE[1] instead of ANLAGE[2].
    AddForm(first, "ANLAGE");
    zfsForm& anlage = AddForm(first, "ANLAGE");
    // 7 in row 2 breaks WERT < 5, so the row has to survive the file as well.
    product.Type(anlage, "WERT", "7", 2);
    product.Type(main, "KINDER", "12");
    product.List().AddMessageText(0, main, FieldOf(main, "NAME"), 0, Utf8ToAnsi("Name fehlt, bitte ergänzen"));

    zfsFormSet& second = product.NewReturn();
    product.Type(AddForm(second, "MAIN"), "KINDER", "40");
    const std::vector<std::string> firstEntries = {"ANLAGE[2].WERT[2] ist zu groß", "MAIN.KINDER ist zu groß",
                                                   "MAIN.NAME Name fehlt, bitte ergänzen"};
    // The list also holds the KINDER message of the second return, so only the presence of the
    // three is checked, not the order.
    ASSERT_THAT(product.Entries(), IsSupersetOf(firstEntries));

    const std::string firstPath = Save(first, "first.ste");
    const std::string secondPath = Save(second, "second.ste");
    // With both returns gone the list is empty, and whatever appears later must have come from the
    // files.
    delete first.GetReturnFile();
    delete second.GetReturnFile();
    ASSERT_EQ(product.List().Count(), 0);

    // The second return is opened first and alone, which shows that its file did not take along
    // the three messages of the first.
    const OpenedReturn reopenedSecond(product, secondPath);
    ASSERT_EQ(reopenedSecond.status, kStatusOk);
    EXPECT_THAT(product.Entries(), ElementsAre("MAIN.KINDER ist zu groß"));
    const OpenedReturn reopenedFirst(product, firstPath);
    ASSERT_EQ(reopenedFirst.status, kStatusOk);
    product.List().zfdCalcMessageList::Refresh();
    EXPECT_THAT(product.Entries(), ElementsAre("ANLAGE[2].WERT[2] ist zu groß", "MAIN.KINDER ist zu groß",
                                               "MAIN.KINDER ist zu groß", "MAIN.NAME Name fehlt, bitte ergänzen"));
    // After sorting, the two KINDER messages stand at 1 and 2. The one at 1 belongs to the second
    // return, which was read first; all the others must sit on forms of the first.
    for (uint16_t i = 0; i < product.List().Count(); ++i) {
        const zfeCalcMessage& entry = product.List().At(i);
        EXPECT_EQ(entry.GetForm()->GetFormSet() == reopenedSecond.formSet, i == 1) << i;
        // The mark has to be back on the cell too, not just the message in the list.
        const zfsFieldCell* cell = entry.GetForm()->FindCell(entry.field, entry.row, true);
        ASSERT_TRUE(cell);
        EXPECT_TRUE(cell->GetValue().GetFlags() & kValueInError);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, StoredMessages, Values(zccStreamMode::Binary, zccStreamMode::Text));

// The record read on its own, from bytes that end where the record ends.
TEST_F(Messages, ARecordWhoseCountsTheBytesCannotHoldIsBad) {
    const uint32_t id = main.GetFormId();
    // Sixteen big-endian bytes come before the text. The length is passed apart from the text, so
    // a case can claim 5 bytes where only 4 follow.
    const auto entry = [&](uint16_t number, uint16_t length, std::string text) {
        ByteWriter bytes(ByteOrder::Big);
        bytes.U16(0).U32(id).U16(1).U16(0).U16(number).U16(20).U16(length);
        return std::string(AsText(bytes.Data())) + text;
    };
    const auto count = [](uint16_t n) { return std::string(AsText(ByteWriter(ByteOrder::Big).U16(n).Data())); };
    // A count of 2 with a single entry adds nothing, not even the entry that is whole. A text of
    // 1023 bytes is accepted and one of 1024 refused, although all its bytes are there.
    const struct {
        std::string bytes;
        zccStatus status;
        uint16_t added;
    } cases[] = {
        {count(1) + entry(27, 0, ""), kStatusOk, 1},
        {count(1) + entry(0, 4, "Text"), kStatusOk, 1},
        {count(2) + entry(27, 0, ""), kStatusBadRecord, 0},
        {count(60'000), kStatusBadRecord, 0},
        {count(1) + entry(0, 5, "Text"), kStatusBadRecord, 0},
        {count(1) + entry(0, 1024, std::string(1024, 'x')), kStatusBadRecord, 0},
        {count(1) + entry(0, 1023, std::string(1023, 'x')), kStatusOk, 1},
    };
    // The return already has this record; the class id used for the search is what makes the
    // static_cast valid.
    zfePersistentErrorList& record =
        *static_cast<zfePersistentErrorList*>(formSet.FindRecordByType(zfePersistentErrorList::kClassId));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        const std::string path = product.program.Path() / "record";
        WriteWholeFile(path, c.bytes);
        zccStatus status = kStatusOk;
        zccFileInStream stream(status, path, zccStreamMode::Binary);
        zccArchive archive(status, stream);
        // The limit equals the size of the case, so the archive knows where the record ends.
        archive.SetReadLimit(static_cast<uint32_t>(c.bytes.size()));
        // Cases that succeed leave their message in the list, so each case is measured against the
        // count before it.
        const uint16_t before = product.List().Count();
        bool valid = false;
        EXPECT_EQ(record.Read(archive, valid), c.status);
        // The flag starts as false and must come back true even when the status is bad.
        EXPECT_TRUE(valid);
        EXPECT_EQ(product.List().Count(), before + c.added);
    }
}

} // namespace

namespace {

// The messages of a filled return in both layouts, kept as fixtures that also seed the fuzzing of return files.
class StoredMessageBytes : public TestWithParam<std::pair<zccStreamMode, const char*>> {
protected:
    // The body runs after product is built, so the environment exists when the list is installed.
    // The path also depends on product and has to stay below it.
    StoredMessageBytes() { InstallMessageList(product.environment); }

    TestEnvironment product{kFilingDefinitions};
    std::string path = product.program.Path() / "test.ste";
};

TEST_P(StoredMessageBytes, MatchTheirFixtureAndReadBack) {
    const auto [mode, name] = GetParam();
    zfsFormSet& formSet = product.NewReturn("BUND");
    FillFilingReturn(formSet);
    zfdCalcMessageList& list = *GetProgramMessageList();
    // Both forms are dereferenced unchecked, so FillFilingReturn has to create MAIN and the copy
    // of KIND at index 2.
    zfsForm& main = *formSet.FindForm("MAIN", 0);
    zfsForm& kind = *formSet.FindForm("KIND", 2);
    main.EnsureCell(true, FieldOf(main, "BETRAG"), 0);
    // One message has a code and a number but no text, the other a text with code and number 0, so
    // both kinds are in the fixture.
    list.AddMessage(3, main, FieldOf(main, "BETRAG"), 0, 9);
    kind.EnsureCell(true, FieldOf(kind, "AGE"), 0);
    list.AddMessageText(0, kind, FieldOf(kind, "AGE"), 0, Utf8ToAnsi("Alter prüfen"));
    // An interview at its question, so that the file holds its state and its (empty) checklists too.
    zccStatus status = kStatusOk;
    auto interview = std::make_unique<zinInterview>(status, formSet, 5);
    auto builder = std::make_unique<zinNavigator>(formSet);
    zinQuestion question;
    question.SetTitle(zccString("Frage"));
    builder->AddTopic(std::make_unique<zinQuestionTopic>(question));
    interview->Start(status, std::move(builder));
    uint16_t stepMode = 0, finished = 0, marked = 0;
    ASSERT_EQ(status, kStatusOk);
    // This step brings the interview to its question; the binary file is expected to bring it back
    // in that state.
    ASSERT_EQ(interview->Step(zccString(), stepMode, finished, marked), kStatusOk);

    ASSERT_EQ(SaveReturn(*formSet.GetReturnFile(), path, mode), kStatusOk);
    const std::filesystem::path fixture = SourcePath("tests/fixtures/returnfiles") / name;
    // The checksum belongs to the loaded catalogue, so the fixture holds a placeholder and need
    // not change whenever the checksum does.
    const uint32_t checksum = product.Context().GetCatalogue()->GetChecksum();
    // The text dumps of the interview records write the checksum as a number of their own.
    std::string saved = WithPlaceholder(ReadWholeFile(path), checksum);
    // The search starts over after each replacement, so it ends only as long as the placeholder
    // does not itself contain the digits.
    for (size_t at; (at = saved.find(std::to_string(checksum))) != std::string::npos;)
        saved.replace(at, std::to_string(checksum).size(), kChecksumPlaceholder);
    // With the variable set, the fixture is written anew and the comparison below reads back what
    // was just stored.
    if (std::getenv("TALDOR_UPDATE_GOLDEN"))
        WriteWholeFile(fixture, saved);
    EXPECT_TRUE(saved == ReadWholeFile(fixture)) << fixture << " differs";
    // The interview was built on this return, so it goes first.
    interview.reset();
    delete formSet.GetReturnFile();
    ASSERT_EQ(list.Count(), 0);

    // The fixture is what gets reopened, not the file saved above, with the current checksum put
    // back in place of the placeholder.
    WriteWholeFile(path, WithChecksum(ReadWholeFile(fixture), checksum));
    const OpenedReturn opened(product, path, "BUND");
    ASSERT_EQ(opened.status, kStatusOk);
    ASSERT_EQ(list.Count(), 2);
    // The entries are expected in the order they were added, as nothing has sorted the list.
    const struct {
        const char* form;
        uint16_t copy;
        const char* field;
        uint16_t code;
        uint16_t number;
        const char* text;
    } expected[] = {{"MAIN", 0, "BETRAG", 3, 9, ""}, {"KIND", 2, "AGE", 0, 0, "Alter prüfen"}};
    for (size_t i = 0; i < 2; ++i) {
        const zfeCalcMessage& entry = list.At(i);
        EXPECT_EQ(entry.GetForm(), opened.formSet->FindForm(expected[i].form, expected[i].copy)) << i;
        EXPECT_EQ(entry.field, FieldOf(*entry.GetForm(), expected[i].field));
        EXPECT_EQ(std::tie(entry.code, entry.messageNumber), std::tie(expected[i].code, expected[i].number));
        EXPECT_EQ(AnsiToUtf8(entry.text), expected[i].text);
    }
    // The text form of a return does not keep the interview.
    zinInterview reopened(status, *opened.formSet, 5);
    // Restoring succeeds in both layouts; without stored state the interview simply stays at
    // kReset.
    ASSERT_EQ(reopened.RestoreState(), kStatusOk);
    if (mode == zccStreamMode::Binary) {
        EXPECT_EQ(reopened.GetStepState(), zinStepState::kQuestion);
        ASSERT_TRUE(reopened.GetCurrentQuestion());
        EXPECT_EQ(reopened.GetCurrentQuestion()->GetTitle(), "Frage");
    } else {
        EXPECT_EQ(reopened.GetStepState(), zinStepState::kReset);
    }
}

// Each layout is tied to its own fixture file, as the bytes differ.
INSTANTIATE_TEST_SUITE_P(BothLayouts, StoredMessageBytes,
                         Values(std::pair(zccStreamMode::Binary, "messages.ste"),
                                std::pair(zccStreamMode::Text, "messages.txt")));

} // namespace
