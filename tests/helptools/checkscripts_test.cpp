#include "calc/status.h"
#include "helptools/helpids.h"
#include "helptools/zclInsertCodeContext.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsMessageList.h"
#include "tests/returndata/support/testreturn.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const std::string kChecks = R"(
set PRUEF {
    lead_form MAIN
    display_name "Federal"
    audit "Betrag" "Betrag prüfen" {
        call MAIN.ZURUECK()
        call MAIN.LEER()
        call MAIN.HOCH()
    }
    audit "Kinder" "Kinder prüfen" words 0 1 0 {
        call KIND.ALTER(1)
        call KIND.ALTER(2)
    }
    audit "Streng" "Streng prüfen" words 0 0 1 { call MAIN.LEER() }
    audit "Info" "Hinweise" { call MAIN.INFO() }
    audit "Nichts" "Nichts" { var i = 1 }
    audit "Ende" "Ende im Ablauf" {
        return
        call MAIN.LEER()
    }
    audit "Meldungen" "Alle Meldungen" { report_messages }
    audit "MeldKind" "Meldungen eines Kindes" { report_messages KIND[2] }
    audit "Ueber" "Überschriebene Beträge" { report_overrides }
    audit "UeberM" "Überschriebene Beträge des Hauptvordrucks" { report_overrides MAIN }
    audit "UeberF" "Ein fehlendes Kind" { report_overrides KIND[5] }
    audit "Tief" "Zu tief" { call MAIN.SELBST() }
    audit "Endlos" "Endlos" {
        var i = 0
        while 1 { i = i + 1 }
    }
    audit "Offen" "Offen" { call MAIN.OFFEN() }
    group "G" { node "Betrag"(n) { } }
    scripts MAIN {
        script ZURUECK about MAIN.BETRAG says "nie" {
            return
            report
        }
        script LEER about MAIN.BETRAG says "Der Betrag <MAIN.BETRAG> fehlt." {
            if not present(MAIN.BETRAG) { report }
        }
        script HOCH about MAIN.ZINS says "Die Zinsen sind hoch." {
            if MAIN.ZINS > 1000 { report }
        }
        script INFO about MAIN.ZINS says "Nur ein Hinweis." { report information }
        script SELBST { call SELBST() }
        script OFFEN about MAIN.BETRAG says "Offen <MAIN.BETRAG" { report }
        script FRAGE about MAIN.BETRAG says "Frage" leads_to "G" "Betrag"(7) {
            report
            report
        }
    }
    scripts KIND {
        script ALTER(n) about KIND[n].ALTER says "Das Alter fehlt." { report }
    }
}
form MAIN main in PRUEF {
    field BETRAG money "Betrag"
    field ZINS money "Zinsen"
}
form KIND attachment in PRUEF {
    title "Kind"
    field ALTER integer "Alter"
}
)";

enum Group : uint16_t {
    kBetrag,
    kKinder,
    kStreng,
    kInfo,
    kNichts,
    kEnde,
    kMeldungen,
    kMeldKind,
    kUeber,
    kUeberM,
    kUeberF,
    kTief,
    kEndlos,
    kOffen
};

// The program's list as far as the evaluator reads it.
class Messages : public zfsMessageList {
public:
    struct Message {
        zfsForm* form;
        uint16_t field;
        std::string text;
    };
    zccStatus AddMessage(uint16_t, zfsForm&, uint16_t, uint16_t, uint16_t) override { return kStatusOk; }
    zccStatus AddMessageText(uint16_t, zfsForm&, uint16_t, uint16_t, std::string_view) override { return kStatusOk; }
    void RemoveForCode(zfsForm&, uint16_t) override {}
    void RemoveForField(zfsForm&, uint16_t, uint16_t) override {}
    void RemoveForForm(zfsForm&) override {}
    void ForgetForm(const zfsForm&) override {}
    void Refresh() override {}
    uint16_t Count() const override { return static_cast<uint16_t>(messages.size()); }
    bool HasMessage(const zfsForm&, uint16_t, uint16_t) const override { return false; }
    void VisitMessages(const Visitor& visit) const override {
        for (const Message& message : messages)
            if (!visit(*message.form, message.field, 0, message.text))
                return;
    }
    std::vector<Message> messages;
};

class CheckScripts : public testing::Test {
protected:
    zclInsertCodeContext& Open(uint16_t mode = zclInsertCodeContext::kModeAuditor) {
        zccStatus status = kStatusOk;
        context = std::make_unique<zclInsertCodeContext>(status, &formSet, &messages, mode, 1);
        EXPECT_EQ(status, kStatusOk);
        return *context;
    }
    // The plain text of each finding of the group, until it has no more; the status stays in `status`.
    std::vector<std::string> Texts(uint16_t group) {
        std::vector<std::string> texts;
        while (zclCodeItem* item = context->SelectEntry(status, group))
            texts.push_back(TextOf(*item));
        return texts;
    }
    static std::string TextOf(const zclCodeItem& item) {
        if (item.GetTypeCode() == kItemField)
            return AnsiToUtf8(std::string(static_cast<const zclFieldItem&>(item).GetText().Text()));
        if (item.GetTypeCode() == kItemEntry)
            return AnsiToUtf8(static_cast<const zclCodeEntry&>(item).GetName().ToStdString());
        return static_cast<const zclTextItem&>(item).GetText().ToStdString();
    }

    TestEnvironment product{kChecks};
    zfsFormSet& formSet = product.NewReturn("PRUEF");
    zfsForm& main = AddForm(formSet, "MAIN");
    Messages messages;
    std::unique_ptr<zclInsertCodeContext> context;
    zccStatus status = kStatusOk;
};

TEST_F(CheckScripts, TheGroupsAreListedByNumberWithTheirNamesAndTexts) {
    Open();
    ASSERT_EQ(context->GetResultCount(), 14u);
    EXPECT_EQ(context->GetResult(kKinder)->GetName().ToStdString(), "Kinder");
    EXPECT_EQ(AnsiToUtf8(context->GetResult(kKinder)->GetText().ToStdString()), "Kinder prüfen");
    EXPECT_EQ(context->GetResult(kKinder)->GetWord(2), 1);
    EXPECT_EQ(context->GetResult(kOffen)->GetNumber(), kOffen);
    EXPECT_EQ(context->GetResult(14), nullptr);
}

TEST_F(CheckScripts, OpeningWantsAFormSetAQuestionSourceAndAMode) {
    struct Case {
        bool formSet;
        bool questions;
        uint16_t mode;
        zccStatus expected;
    };
    for (const Case& test :
         {Case{false, true, 1, kStatusNoEvaluationFormSet}, Case{true, false, 1, kStatusNoQuestionSource},
          Case{true, true, 0, kStatusNoEvaluationMode}, Case{true, true, 2, kStatusOk}}) {
        zccStatus opened = kStatusOk;
        zclInsertCodeContext fresh(opened, test.formSet ? &formSet : nullptr, test.questions ? &messages : nullptr,
                                   test.mode, 1);
        EXPECT_EQ(opened, test.formSet ? test.expected : kStatusOutOfMemory) << test.expected;
    }
    // What a context keeps counts for a later Open without it.
    Open();
    EXPECT_EQ(context->Open(nullptr, nullptr, 0, 1), kStatusOk);
    EXPECT_EQ(context->GetResultCount(), 14u);
}

TEST_F(CheckScripts, ACalledScriptThatReturnsResumesItsCallerAndTheGroupGoesOn) {
    Open();
    Enter(main, "ZINS", "5000");
    EXPECT_THAT(Texts(kBetrag),
                ElementsAre(testing::StartsWith("Der Betrag \n<<MAIN.BETRAG>"), "Die Zinsen sind hoch."));
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(context->GetCurrentGroup(), zclInsertCodeContext::kNone);
}

TEST_F(CheckScripts, AMessageRendersItsReferenceAsAFieldLinkOnALineOfItsOwn) {
    Open();
    zclCodeItem* item = context->SelectEntry(status, kStreng);
    ASSERT_NE(item, nullptr);
    const std::string text = TextOf(*item);
    EXPECT_THAT(text, testing::MatchesRegex("Der Betrag \n<<MAIN\\.BETRAG>.*Betrag<0>>\r fehlt\\."));
    EXPECT_EQ(static_cast<zclFieldItem*>(item)->GetFormRef(), &main);
    EXPECT_EQ(static_cast<zclFieldItem*>(item)->GetFieldNumber(), FieldOf(main, "BETRAG"));

    EXPECT_EQ(context->SelectEntry(status, kOffen), nullptr);
    EXPECT_EQ(status, kStatusTagMismatch);
}

TEST_F(CheckScripts, AReturnInTheGroupScriptEndsTheGroupAndAnEmptyGroupGivesNothing) {
    Open();
    EXPECT_THAT(Texts(kEnde), ElementsAre());
    EXPECT_THAT(Texts(kNichts), ElementsAre());
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(context->GetCandidateCount(), 0u);
}

TEST_F(CheckScripts, TheKindComesFromTheGroupsWordsOrTheStatementAndSetsTheFlags) {
    struct Case {
        Group group;
        uint16_t kind;
        bool mustFixFlag;
        bool shouldFixFlag;
    };
    AddForm(formSet, "KIND", 1);
    Enter(main, "ZINS", "10", 0, kCellOverridden);
    for (const Case& test :
         {Case{kBetrag, zclCodeItem::kKindShouldFix, false, false},
          Case{kKinder, zclCodeItem::kKindMustFix, false, true}, Case{kStreng, zclCodeItem::kKindMustFix, true, false},
          Case{kInfo, zclCodeItem::kKindInformation, false, false},
          Case{kUeber, zclCodeItem::kKindInformation, false, false}}) {
        Open();
        zclCodeItem* item = context->SelectEntry(status, test.group);
        ASSERT_NE(item, nullptr) << test.group;
        EXPECT_EQ(item->GetKind(), test.kind) << test.group;
        EXPECT_EQ(item->GetNumber(), test.group);
        EXPECT_EQ(context->GetMustFixFlag(), test.mustFixFlag) << test.group;
        EXPECT_EQ(context->GetShouldFixFlag(), test.shouldFixFlag) << test.group;
    }
}

TEST_F(CheckScripts, TheSameGroupContinuesAndAnotherGroupAndBackStartsItAnew) {
    AddForm(formSet, "KIND", 1);
    AddForm(formSet, "KIND", 2);
    Open();
    ASSERT_NE(context->SelectEntry(status, kKinder), nullptr);
    ASSERT_NE(context->SelectEntry(status, kStreng), nullptr);
    EXPECT_EQ(context->GetCandidateCount(), 2u);
    // Back to the first: its item goes, and it starts at its beginning again.
    zclCodeItem* again = context->SelectEntry(status, kKinder);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetFormId(), formSet.FindForm("KIND", 1)->GetFormId());
    EXPECT_EQ(context->GetCandidateCount(), 2u);
    zclCodeItem* second = context->SelectEntry(status, kKinder);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetFormId(), formSet.FindForm("KIND", 2)->GetFormId());
    EXPECT_EQ(context->SelectEntry(status, kKinder), nullptr);
    EXPECT_EQ(context->GetCandidateCount(), 3u);
    EXPECT_EQ(status, kStatusOk);
}

TEST_F(CheckScripts, ItemsOfAVanishedFormAreSkippedEverywhere) {
    zfsForm& first = AddForm(formSet, "KIND", 1);
    zfsForm& second = AddForm(formSet, "KIND", 2);
    zfsForm& third = AddForm(formSet, "KIND", 3);
    for (zfsForm* form : {&first, &second, &third})
        Enter(*form, "ALTER", "4", 0, kCellOverridden);
    const uint32_t firstId = first.GetFormId(), thirdId = third.GetFormId();
    Open();
    // The overrides are listed when the statement runs; a form that goes before its item is handed out is passed.
    ASSERT_NE(context->SelectEntry(status, kUeber), nullptr);
    ASSERT_EQ(formSet.RemoveForm(second), kStatusOk);
    zclCodeItem* next = context->SelectEntry(status, kUeber);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetFormId(), thirdId);
    EXPECT_EQ(context->SelectEntry(status, kUeber), nullptr);
    EXPECT_EQ(context->GetCandidateCount(), 3u);

    ASSERT_NE(context->FindNextMatch(status), nullptr);
    EXPECT_EQ(context->FindNextMatch(status)->GetFormId(), thirdId);
    EXPECT_EQ(context->GetCandidatePosition(), 2);
    EXPECT_EQ(context->FindNextMatch(status), nullptr);
    EXPECT_EQ(context->GetCandidatePosition(), 2);
    ASSERT_EQ(formSet.RemoveForm(first), kStatusOk);
    EXPECT_EQ(context->FindPrevMatch(status), nullptr);
    EXPECT_EQ(context->GetCandidatePosition(), 2);
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(formSet.FindFormById(firstId), nullptr);
}

TEST_F(CheckScripts, CalculationMessagesAreReportedForAllFormsOrOneCopy) {
    zfsForm& first = AddForm(formSet, "KIND", 1);
    zfsForm& second = AddForm(formSet, "KIND", 2);
    messages.messages = {{&main, FieldOf(main, "BETRAG"), "Zu hoch"},
                         {&first, FieldOf(first, "ALTER"), "Zu alt"},
                         {&second, FieldOf(second, "ALTER"), "Zu |jung|"}};
    Open();
    EXPECT_THAT(Texts(kMeldungen), ElementsAre(testing::StartsWith("Zu hoch:\n\n<<MAIN.BETRAG>"),
                                               testing::StartsWith("Zu alt:\n\n<<KIND[1].ALTER>"),
                                               testing::StartsWith("Zu jung:\n\n<<KIND[2].ALTER>")));
    EXPECT_THAT(Texts(kMeldKind), ElementsAre(testing::StartsWith("Zu jung")));
    EXPECT_EQ(status, kStatusOk);
}

TEST_F(CheckScripts, OverriddenAmountsOfAllFormsOfOneOrOfAnAbsentOne) {
    zfsForm& child = AddForm(formSet, "KIND", 1);
    Enter(main, "ZINS", "10", 0, kCellOverridden);
    Enter(main, "BETRAG", "20");
    Enter(child, "ALTER", "3", 0, kCellOverridden);
    Open();
    // In the order of the form set's forms.
    EXPECT_THAT(Texts(kUeber), ElementsAre(testing::StartsWith("Überschriebener Betrag.:\n\n<<KIND[1].ALTER>"),
                                           testing::StartsWith("Überschriebener Betrag.:\n\n<<MAIN.ZINS>")));
    EXPECT_THAT(Texts(kUeberM), ElementsAre(testing::StartsWith("Überschriebener Betrag.:\n\n<<MAIN.ZINS>")));
    EXPECT_EQ(status, kStatusOk);
    EXPECT_THAT(Texts(kUeberF), ElementsAre());
    EXPECT_EQ(status, kStatusFormDefNotFound);
}

TEST_F(CheckScripts, InTheInterviewAFormAndFieldGivesItsQuestionsAndOverrides) {
    Open(zclInsertCodeContext::kModeInterview);
    std::vector<std::string> nodes;
    while (zclCodeItem* item = context->FindByFormAndField(status, "main", "frage")) {
        ASSERT_EQ(item->GetTypeCode(), kItemText);
        auto& text = static_cast<zclTextItem&>(*item);
        nodes.push_back(text.GetLabel().ToStdString() + "/" + text.GetText().ToStdString());
        size_t count = 0;
        const std::vector<zfsValuePtr>& values = text.BuildValueArray(status, count);
        ASSERT_EQ(count, 1u);
        EXPECT_EQ(values[0]->GetPayload(), 7);
    }
    EXPECT_THAT(nodes, ElementsAre("G/Betrag", "G/Betrag"));
    // The pair is forgotten once its script ends, so asking again starts it again.
    EXPECT_NE(context->FindByFormAndField(status, "MAIN", "FRAGE"), nullptr);
    EXPECT_EQ(context->FindByFormAndField(status, "MAIN", "NOSUCH"), nullptr);
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(context->FindByFormAndField(status, "NOFORM", "FRAGE"), nullptr);
    EXPECT_EQ(status, kStatusNoCacheEntry);

    // An override in the interview is an entry of the field.
    status = kStatusOk;
    Enter(main, "ZINS", "10", 0, kCellOverridden);
    zclCodeItem* entry = context->SelectEntry(status, kUeberM);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetTypeCode(), kItemEntry);
    uint16_t row = 9, field = 0;
    zccString name;
    EXPECT_EQ(static_cast<zclCodeEntry*>(entry)->GetParts(row, field, name), &main);
    EXPECT_EQ(field, FieldOf(main, "ZINS"));
    EXPECT_EQ(row, 0);
}

TEST_F(CheckScripts, ScriptsThatCallTooDeeplyOrNeverEndStopWithABadProgram) {
    Open();
    for (const Group group : {kTief, kEndlos}) {
        status = kStatusOk;
        EXPECT_EQ(context->SelectEntry(status, group), nullptr) << group;
        EXPECT_EQ(status, kStatusBadProgram) << group;
        EXPECT_EQ(context->GetCurrentGroup(), zclInsertCodeContext::kNone);
    }
    // Another group runs as before.
    status = kStatusOk;
    EXPECT_NE(context->SelectEntry(status, kStreng), nullptr);
}

} // namespace
