// Return files under the whole engine, with definitions that have what the shipped set lacks: links, itemizations in
// rows and in a shared form, a wholly calculated line and a form that can change its parent.

#include "calc/zCalcRecalcManager.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsFormReparent.h"
#include "tests/returndata/support/returnfiles.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using testing::HasSubstr;

// With spare fields in front, every other field has another number.
std::string Definitions(bool withSpareFields) {
    zccString text;
    // Every SPARE becomes a title, and with spare fields also a money field UNUSED behind it. Both
    // layouts thus share names but not field numbers. TOTAL draws on rows, a calculated line, a
    // second TRIP, all HOUSE copies and the shared ADVISER, so an edit nearly anywhere can reach
    // it.
    text.AssignReplaced(R"(
        set DEMO { lead_form MAIN }
        form MAIN main {
            SPARE
            field NAME text; field BORN date; field UP amount round_up; field COST money; field HOME link opens HOUSE
            field STATUS one_of; field SINGLE check; field MARRIED check
            field EXTRAS any_of; field BLIND check; field OLD check
            line TRIPS rows 4 label "a" continued TRIP {
                field WHERE text; field FARE money; field STAY link opens HOUSE
                field BY one_of; field CAR check; field TRAIN check
                field TWICE money = 2 * FARE
            }
            line RATES rows 3 { field RATE money output }
            calc INSTALL { for r = 1 to 3 { RATE[r] = COST * r } }
            field TOTAL money = sum(TWICE) + sum(RATE) + sum(HOUSE[*].NET) + TRIP[2].KM + ADVISER.GROSS + EXTRAS + UP
        }
        form TRIP associated of MAIN { copies 4; master MAIN.TRIPS; title_field NAME; SPARE; field NAME text; field KM integer }
        form HOUSE attachment {
            copies 3; title_field NAME; SPARE; field NAME text; field RENT money
            field NET money = RENT - LOAN[1].DUE - LOAN[2].DUE
        }
        form LOAN associated of HOUSE { copies 2; siblings LOAN; SPARE; field PAID money; field DUE money = PAID + 1 }
        form ADVISER main { flags shared_by_all; SPARE; field FEE money; field GROSS money = FEE * 2 }
        form ITEM itemization {
            SPARE; field TTL text output
            line LINES rows unlimited { field BETRAG money }
            calc TOTAL { parent = sum(BETRAG) }
        })",
                        "SPARE", withSpareFields ? "title \"Titel\"; field UNUSED money" : "title \"Titel\"");
    return text.ToStdString();
}

// Tests change the return behind formSet and compare its textual description. Reopen destroys that
// return and points formSet at another, so form references must be fetched again afterwards.
class FiledReturn : public testing::Test {
protected:
    // The order counts: Reopen takes everything from BinaryToOtherDefinitions on as a change of
    // definitions, and the random test casts round % 4 to this type.
    enum class Passage { Binary, Text, BinaryToOtherDefinitions, TextToOtherDefinitions };

    FiledReturn() {
        // The name keeps MAIN from being empty, which a text file would leave out.
        Enter(AddForm(*formSet, "MAIN"), "NAME", "Otto");
        AddForm(*formSet, "ADVISER");
    }

    zfsForm& Form(const zccNameKey& name, uint16_t copy = 0) { return *formSet->FindForm(name, copy); }
    std::string Calculated() {
        zccStatus status = kStatusOk;
        product.environment.RunRecalc(status, true, true);
        EXPECT_EQ(status, kStatusOk);
        return DescribeFile(*formSet->GetReturnFile());
    }
    // Queues every form first, so the result doesn't depend on what an edit queued. A difference
    // from a preceding Calculated() shows a dependency that the edit failed to follow.
    std::string Recalculated() {
        zfsCalcServices::Current()->CalcQueueAllForms(*formSet);
        return Calculated();
    }

    void Reopen(Passage passage = Passage::Binary) {
        const bool asText = passage == Passage::Text || passage == Passage::TextToOtherDefinitions;
        // Takes ownership, so the return is gone before the definitions are exchanged and the
        // saved file is opened.
        std::unique_ptr<zfsReturnFile> file(formSet->GetReturnFile());
        EXPECT_EQ(SaveReturn(*file, path, asText ? zccStreamMode::Text : zccStreamMode::Binary), kStatusOk);
        // The text passage writes the shared file by a call of its own; the binary one only checks
        // its status.
        EXPECT_EQ(asText ? file->SaveSharedFile() : file->GetSharedFileStatus(), kStatusOk);
        file.reset();
        // Each such passage flips the layout: round 2 goes to the spare fields in binary, round 3
        // comes back from them as text.
        if (passage >= Passage::BinaryToOtherDefinitions)
            product.Restart(Definitions(m_withSpareFields = !m_withSpareFields));
        Open(path);
    }
    void Open(const std::string& returnPath) {
        OpenedReturn opened(product, returnPath);
        // An exception ends the calling test too, whereas a failed ASSERT would only return from
        // this helper.
        if (opened.status != kStatusOk)
            throw std::runtime_error("opening failed with status " + std::to_string(opened.status));
        // Once released, the file outlives opened; from then on it is reached, and deleted,
        // through formSet->GetReturnFile().
        opened.file.release()->DetachStream(opened.status);
        formSet = opened.formSet;
    }

    // One change that a user could make. Says what it did.
    std::string Edit() {
        zfsForm& form = *formSet->FormAt(Below(formSet->FormCount()));
        // Taken before the edit, which may delete the form.
        const std::string place = PathOf(form) + ": ";
        const uint16_t choice = Below(10);
        return place + (choice < 6 ? EditField(form) : choice < 8 ? EditRows(form) : EditForms(form));
    }

    // Must stay ahead of formSet and path, whose initializers use it.
    TestEnvironment product{Definitions(false), zCalcRecalcManager::Create};
    zfsFormSet* formSet = &product.NewReturn();
    const std::string path = product.program.Path() / "test.ste";
    std::mt19937 random;

private:
    // Gives 0 to limit - 1; a limit of 0 would divide by zero.
    uint16_t Below(size_t limit) { return static_cast<uint16_t>(random() % limit); }

    std::string EditField(zfsForm& form) {
        const zfdFormDef& definition = *form.GetDefinition();
        const zfdTableLock lock(definition);
        const uint16_t field = 1 + Below(definition.GetFieldCount());
        const zfdFieldRecord record = *definition.GetFieldRecord(field);
        // Row 0 stands for a field outside any line; otherwise rows 1 to 3 are drawn.
        const uint16_t row = definition.GetRowCountOfField(field) == 0 ? 0 : 1 + Below(3);
        const std::string name = record.name.ToText() + " " + std::to_string(row);
        const zfsFieldCell* cell = form.FindCell(field, row, true);
        const bool isInput = record.Has(zfdFieldRecord::kInput);
        zccStatus status = kStatusOk;
        // UNUSED exists in one layout only, so a value in it could not survive the passage to the
        // other. An itemized field gets its value from its itemization, and among calculated
        // fields only amounts are overridden.
        if (IsGroupHeadType(record.type) || record.name == "UNUSED" || form.FindItemizationForm(field, row) ||
            (!isInput && record.type != kTypeAmount))
            return "leave " + name;
        if (record.type == kTypeLink) {
            // Copy numbers 0 to 3 are drawn without asking whether such a HOUSE exists; the call
            // must succeed for each.
            EXPECT_EQ(form.ResetLinkField(field, row, formSet->FindForm("HOUSE", Below(4))), kStatusOk);
            return "link " + name;
        }
        // An overridden field that is drawn again goes back to its calculated value.
        if (cell && cell->HasFlags(kCellOverridden)) {
            EXPECT_EQ(form.RemoveOverride(field, row), kStatusOk);
            return "restore " + name;
        }
        if (record.type == kTypeAmount && form.IsItemizedField(status, field, row) && Below(3) == 0) {
            Enter(AddItemization(form, record.name, row), "BETRAG", "7,70", 1);
            return "itemize " + name;
        }
        // The names stay: a text file leaves out a form that holds nothing.
        const std::string text = Below(5) == 0 && record.name != "NAME" ? "" : TextFor(record.type);
        // A calculated amount takes the text as an override, an input field as a plain entry.
        Enter(form, record.name, text, row, isInput ? 0 : kCellOverridden);
        return name + " = " + text;
    }

    std::string TextFor(uint8_t type) {
        if (type == kTypeCheckMark)
            return "X";
        if (type == kTypeText)
            return Below(2) ? "Tivoli" : "**=c";
        return type == kTypeDate ? "1.2.60" : std::to_string(Below(900)) + (Below(4) ? ",25" : "e");
    }

    std::string EditRows(zfsForm& form) {
        const std::vector<zfsMember>& tables = form.GetMemberList()->GetMembers();
        // Also keeps Below from getting a limit of 0.
        if (tables.empty())
            return "no tables";
        // A copy, because the name is still read after the rows have changed.
        const zfsMember table = tables[Below(tables.size())];
        const uint16_t first = 1 + Below(2);
        // May equal first, so a row can be swapped with itself and a deletion takes one or two
        // rows. Rows 2 and 3 are reported as 23.
        const uint16_t second = first + Below(2);
        const bool swap = Below(2);
        EXPECT_EQ(swap ? form.SwapRows(table.line, first, second) : form.DeleteRows(table.line, first, second),
                  kStatusOk);
        return (swap ? "swap " : "delete ") + table.name.ToText() + std::to_string(10 * first + second);
    }

    std::string EditForms(zfsForm& form) {
        zccStatus full = kStatusOk;
        // Main forms return from this branch, so MAIN and ADVISER are never deleted and
        // Form("MAIN") stays valid.
        if (form.GetKind() == zfdFormKind::kMain) {
            zfsForm* added = Below(2)
                                 ? zfsForm::zfsFormChild(full, Form("MAIN"), "TRIP")
                                 : zfsForm::Create(full, *formSet, "HOUSE", formSet->GetHighestCopyNumber("HOUSE") + 1);
            return added ? "add " + PathOf(*added) : "no room";
        }
        if (form.GetNameKey() == "HOUSE" && Below(4) != 0) {
            // The result is ignored because LOAN allows two copies and a further one may be
            // refused.
            zfsForm::zfsFormChild(full, form, "LOAN", form.GetHighestChildCopyNumber("LOAN") + 1);
            return "add a loan";
        }
        if (form.GetNameKey() == "LOAN" && Below(4) != 0) {
            zfsCopyChooser chooser;
            // Changes what LOAN[1] and LOAN[2] mean for the old and the new parent, so NET must
            // follow in both.
            return "move to " + PathOf(*zfsFormReparent(form, chooser).Run(full, &Form("HOUSE", 1)));
        }
        // Reached by TRIP and ITEM whenever they are drawn here, and by HOUSE and LOAN one time in
        // four.
        delete &form;
        return "delete";
    }

    bool m_withSpareFields = false;
};

// Without shuffling the seed is multiplied by 0, so each run repeats the same 240 edits.
TEST_F(FiledReturn, ComesThroughEveryLayoutUnchangedAndStaysUpToDate) {
    // Another user for every seed of --gtest_shuffle.
    random.seed(testing::UnitTest::GetInstance()->random_seed() * GTEST_FLAG_GET(shuffle));
    for (int round = 0; round < 60; ++round) {
        std::string edits = "round " + std::to_string(round);
        for (int edit = 0; edit < 4; ++edit) {
            edits += "; " + Edit();
            // Kept in a variable because the macro's arguments have no fixed order of evaluation,
            // and Recalculated() first would hide a missed update.
            const std::string followed = Calculated();
            ASSERT_EQ(followed, Recalculated()) << edits;
        }
        const std::string saved = Calculated();
        Reopen(static_cast<Passage>(round % 4));
        ASSERT_EQ(Calculated(), saved) << edits;
    }
}

TEST_F(FiledReturn, FollowsWhatAnotherReturnDidToASharedForm) {
    // FEE becomes 10 and GROSS 20; nothing else adds to TOTAL yet.
    Enter(AddItemization(Form("ADVISER"), "FEE"), "BETRAG", "10", 1);
    EXPECT_THAT(Calculated(), HasSubstr("MAIN.TOTAL = 20,00"));
    Reopen();
    delete formSet->GetReturnFile();

    formSet = &product.NewReturn();
    // The new return finds the itemization that the first one made, since ADVISER is shared.
    zfsForm* fees = Form("ADVISER").FindItemizationForm(FieldOf(Form("ADVISER"), "FEE"), 0);
    ASSERT_NE(fees, nullptr);
    Enter(*fees, "BETRAG", "5", 2);
    // Saved before the engine has caught up.
    ASSERT_EQ(SaveReturn(*formSet->GetReturnFile(), path + "2"), kStatusOk);

    // The first return's own file is unchanged, but FEE is now 10 + 5 = 15 and GROSS 30, so TOTAL
    // must be calculated anew on opening.
    Open(path);
    EXPECT_THAT(Calculated(), HasSubstr("MAIN.TOTAL = 30,00"));
}

TEST_F(FiledReturn, ACalculatedLineIsFilledAgainWhenItsRowsAreRearranged) {
    zfsForm& main = Form("MAIN");
    Enter(main, "COST", "10");
    const std::string filled = Calculated();
    // INSTALL had filled the rows with 10, 20 and 30; the deleted third must come back as 30.
    main.DeleteRowsByName("RATES", 3, 3);
    EXPECT_EQ(Calculated(), filled);
    // RATE depends on the row number, so the swapped 20 and 10 must become 10 and 20 again. TOTAL
    // alone would not show this, as the sum stays 60.
    main.SwapRows(LineOf(main, "RATES"), 1, 2);
    EXPECT_EQ(Calculated(), filled);
}

} // namespace
