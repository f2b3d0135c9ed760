#include "returndata/zfsTextIO.h"
#include "tests/returndata/filingtest.h"

#include <set>
#include <tuple>

namespace {

class TextFile : public FilingTest {
protected:
    std::string SaveFilled() { return SaveAndClose(FilledReturn(), zccStreamMode::Text); }

    static std::string Section(std::string_view keys, std::string_view body) {
        return "Fiscalon\nFormat=WIN\nVersion=13\nEngineVersStr=6.00.1\nFormset=BUND\n" + std::string(keys) + "**\n" +
               std::string(body);
    }
    // A section with one form, MAIN.
    static std::string MainWith(std::string_view cells, std::string_view keys = {}) {
        return Section(keys, "MAIN-1\n*\n" + std::string(cells) + "**\n0\n**\n**\n[FORMSET OBJECT COUNT]\n0\n**\n**\n");
    }
    // MAIN's table COSTS made one of unlimited rows, numbered alike, with the fields WHAT (12), COST (13) and DAY (14).
    void UseUnlimitedCosts() {
        ChangeDefinitions({{"line COSTS rows 5 label \"a\" { field WHAT text; field COST money }",
                            "line COSTS rows unlimited { field WHAT text; field COST money; field DAY date }"}});
    }
    // The part of a cell line of COSTS between the field's number and its type: "-7/7:" for row 7.
    static std::string RowAddress(int row) { return "-" + std::to_string(row) + "/" + std::to_string(row) + ":"; }
};

TEST_F(TextFile, RoundTripKeepsValuesLinksAndRecordsOfEveryLevel) {
    const std::string expected = SaveFilled();
    ExpectGolden("filled.txt", ReadWholeFile(m_path));

    m_product.Calc().TakeEvents();
    const OpenedReturn opened = Open();
    ASSERT_EQ(opened.status, kStatusOk);
    EXPECT_EQ(DescribeFile(*opened.file), expected);
    EXPECT_EQ(opened.formSet->GetIdCounter(), 8u);
    EXPECT_TRUE(WasQueued("queue all of BUND"));

    ASSERT_EQ(SaveReturn(*opened.file, m_path), kStatusOk);
    EXPECT_EQ(DescribeFile(*Open().file), expected);
}

// The forms of a file come one definition after the other, and what each takes from its definition is looked up once
// for all forms of it: every form must still have its own definition's tables and standing.
TEST_F(TextFile, FormsReadOfSeveralDefinitionsTakeEachTheirOwnDefinitionsTablesAndStanding) {
    for (const zccStreamMode mode : {zccStreamMode::Text, zccStreamMode::Binary}) {
        SCOPED_TRACE(mode == zccStreamMode::Text ? "text" : "binary");
        SaveAndClose(FilledReturn(), mode);

        const OpenedReturn opened = Open();
        ASSERT_EQ(opened.status, kStatusOk);
        std::set<std::string> names;
        for (zfsForm* form : opened.formSet->GetForms()) {
            const std::string name = form->GetNameKey().ToText();
            names.insert(name);
            SCOPED_TRACE(name + ":" + std::to_string(form->GetCopyNumber()));
            EXPECT_EQ((form->GetState() & kStateLeadForm) != 0, name == "MAIN");
            zfsMemberList built;
            ASSERT_EQ(built.BuildFromDefinition(form->GetDefinition()), kStatusOk);
            const auto& members = form->GetMemberList()->GetMembers();
            ASSERT_EQ(members.size(), built.GetMembers().size());
            for (size_t i = 0; i < members.size(); ++i) {
                const zfsMember& read = members[i];
                const zfsMember& fresh = built.GetMembers()[i];
                EXPECT_EQ(std::tie(read.name, read.line, read.firstField, read.lastField, read.rowCapacity),
                          std::tie(fresh.name, fresh.line, fresh.firstField, fresh.lastField, fresh.rowCapacity));
                // A binary file keeps its list, which does not say how the tables lie.
                if (mode == zccStreamMode::Text) {
                    EXPECT_EQ(read.tableHasFields, fresh.tableHasFields);
                }
            }
        }
        EXPECT_EQ(names, (std::set<std::string>{"FAHRT", "ITEM", "KIND", "LEER", "MAIN"}));
    }
}

// Within a scope the strings come from memory from the second time on, and so does the failure of a missing one.
TEST_F(TextFile, MarkersAnswerTheSameInsideAScope) {
    zccStatus outside = kStatusOk;
    const std::string separator = LoadSeparator(outside);
    zccStatus missingOutside = kStatusOk;
    LoadMarker(missingOutside, UINT16_MAX);
    ASSERT_EQ(outside, kStatusOk);
    ASSERT_FALSE(separator.empty());
    EXPECT_EQ(missingOutside, kStatusOutOfMemory);
    const zfsMarkerScope scope;
    for (int time = 0; time < 2; ++time) {
        const zfsMarkerScope nested;
        zccStatus status = kStatusOk;
        EXPECT_EQ(LoadSeparator(status), separator);
        EXPECT_EQ(status, kStatusOk);
        zccStatus missing = kStatusOk;
        EXPECT_EQ(LoadMarker(missing, UINT16_MAX), "");
        EXPECT_EQ(missing, kStatusOutOfMemory);
    }
}

TEST_F(TextFile, SeveralFormSetsGetATrailer) {
    zfsFormSet& bund = FilledReturn();
    zfsFormSet& land = AddFormSet(*bund.GetReturnFile(), "LAND");
    land.SetLoading(true); // its forms have no calculation text
    Enter(AddForm(land, "LMAIN"), "TOWN", "Ulm");
    const std::string expected = SaveAndClose(bund, zccStreamMode::Text);
    const std::string text = ReadWholeFile(m_path);
    ExpectGolden("twosets.txt", text);
    EXPECT_TRUE(text.ends_with("BUND           0\r\nLAND           " + std::to_string(text.rfind("Fiscalon")) +
                               "\r\n2\r\n" + std::to_string(text.rfind("BUND ")) + "\r\n"));

    const OpenedReturn opened = Open();
    EXPECT_EQ(opened.status, kStatusOk);
    EXPECT_EQ(opened.stored.Count(), 1u);
    EXPECT_EQ(DescribeFile(*opened.file), expected);
}

// Only the end of a large file is read for its trailer, unless the end does not show it.
TEST_F(TextFile, TheTrailerOfALargeFileIsFoundBehindAnyBlankEnd) {
    zfsFormSet& bund = FilledReturn();
    for (uint16_t copy = 0; copy < 120; ++copy)
        Enter(AddForm(bund, "KIND"), "NAME", "Kind mit einem langen Namen " + std::to_string(copy));
    zfsFormSet& land = AddFormSet(*bund.GetReturnFile(), "LAND");
    land.SetLoading(true);
    Enter(AddForm(land, "LMAIN"), "TOWN", "Ulm");
    const std::string expected = SaveAndClose(bund, zccStreamMode::Text);
    const std::string text = ReadWholeFile(m_path);
    ASSERT_GT(text.size(), 3 * 4096u);

    for (const std::string& end : {std::string(), std::string(5000, ' ') + "\r\n", std::string(3000, '\n')}) {
        SCOPED_TRACE(end.size());
        WriteWholeFile(m_path, text + end);
        zccStatus status = kStatusOk;
        zccFileInStream stream(status, m_path, zccStreamMode::Text);
        zfsNamedList sections;
        uint32_t trailerStart = 0;
        ASSERT_EQ(zfsFormSetFile::ReadTextDirectory(stream, sections, &trailerStart), kStatusOk);
        ASSERT_EQ(sections.Count(), 2u);
        EXPECT_EQ(sections.GetAt(1)->name.ToStdString(), "LAND");
        EXPECT_EQ(sections.GetAt(1)->position, text.rfind("Fiscalon"));
        EXPECT_EQ(trailerStart, text.rfind("BUND "));

        const OpenedReturn opened = Open();
        EXPECT_EQ(opened.status, kStatusOk);
        EXPECT_EQ(DescribeFile(*opened.file), expected);
    }
}

TEST_F(TextFile, CalculatedValuesAreKeptOnlyWhereNothingCalculates) {
    WriteWholeFile(m_path, MainWith("BETRAG/2:11=1,00~c\nTOTAL/10:11=2,00~co\n"));
    EXPECT_EQ(Describe(*Open().formSet), "MAIN\nMAIN.TOTAL = 2,00 overridden\n");

    zccStatus status = kStatusOk;
    const zfsFormSet source(status, m_product.NewEmptyReturn(), zccPath(status, m_path), nullptr, true);
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(Describe(source), "MAIN\nMAIN.BETRAG = 1,00 calculated\nMAIN.TOTAL = 2,00 overridden\n");
}

TEST_F(TextFile, NumbersCountOnlyWithTheWritersDefinitions) {
    const std::string keys = "WrittenBy=1\nFormFileSum=" + std::to_string(Checksum()) + "\n";
    EXPECT_EQ(Describe(*OpenBytes(MainWith("NAME/12-a/4:7=Bahn~\nBETRAG=5,00~c\n", keys)).formSet),
              "MAIN\nMAIN.BETRAG = 5,00 calculated\nMAIN.WHAT[4] = Bahn\n");
    EXPECT_FALSE(WasQueued("queue all of BUND"));
    // A field found by its name takes each line's own type, however the lines before it ended.
    EXPECT_EQ(Describe(*OpenBytes(MainWith("COST/0-a/1:11=1,50~\nCOST/0-b/2:10=2,50~\nCOST/0-c/3:11=3,50~\n"
                                           "COST/0-d/4:1=4,50~\nCOST/0-e/5:10=5,50~\n",
                                           keys))
                            .formSet),
              "MAIN\nMAIN.COST[1] = 1,50\nMAIN.COST[2] = 3\nMAIN.COST[3] = 3,50\nMAIN.COST[4] = 5\nMAIN.COST[5] = 6\n");
    EXPECT_EQ(Describe(*OpenBytes(MainWith("WHAT/1-b/4:11=Bahn~\n", "WrittenBy=1\nFormFileSum=7\n")).formSet),
              "MAIN\nMAIN.WHAT[2] = Bahn\n");
}

// A load counts a change for each entry that it stores by the definitions of now, and none for one that it takes as
// the writer left it; the count is the form set's data version, which a save writes.
TEST_F(TextFile, ALoadCountsAChangeForEachEntryItStoresByTheDefinitionsOfNow) {
    const std::string trusted = "WrittenBy=1\nFormFileSum=" + std::to_string(Checksum()) + "\n";
    const auto countAfterLoad = [&](std::string_view cells, std::string_view keys) {
        const OpenedReturn opened = OpenBytes(MainWith(cells, keys));
        EXPECT_NE(opened.formSet, nullptr) << cells; // a field it does not know is a load error, not a failure
        return opened.formSet ? opened.formSet->GetSetting(kKindClassOwn) : 0;
    };
    const uint32_t none = countAfterLoad("", {});
    EXPECT_EQ(countAfterLoad("", trusted), none);
    const struct {
        const char* cells;
        uint32_t stored;
    } cases[] = {
        {"NAME/1:7=Otto~\n", 1},
        {"NAME/1:7=Otto~\nNAME/1:7=Anna~\n", 2},
        {"NAME/1:7=Otto~\nNOSUCH/99:7=x~\n", 1},
        {"WHAT/12-a/1:7=one~\nCOST/13-a/1:11=1,00~\nWHAT/12-b/2:7=two~\nCOST/13-b/2:11=2,00~\n", 4},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(countAfterLoad(entry.cells, {}), none + entry.stored) << entry.cells;
        EXPECT_EQ(countAfterLoad(entry.cells, trusted), none) << entry.cells;
    }
}

// The lines of a table mostly go row by row; a name spelled otherwise than the line before, or a field that comes
// back out of turn, is still found by its key, and each row by its label.
TEST_F(TextFile, FieldsAreFoundHoweverTheLinesSpellAndOrderThem) {
    const OpenedReturn opened = OpenBytes(MainWith(
        "WHAT/12-a/1:7=one~\nCOST/13-a/1:11=1,00~\nwhat/12-b/2:7=two~\nCOST/13-b/2:11=2,00~\nWhat/12-c/3:7=three~\n"
        "WHAT/12-d/4:7=four~\nCOST/13-c/3:11=3,00~\nNAME/1:7=Otto~\nCOST/13-d/4:11=4,00~\n"));
    ASSERT_EQ(opened.status, kStatusOk);
    EXPECT_EQ(
        Describe(*opened.formSet),
        "MAIN\nMAIN.COST[1] = 1,00\nMAIN.COST[2] = 2,00\nMAIN.COST[3] = 3,00\nMAIN.COST[4] = 4,00\nMAIN.NAME = Otto\n"
        "MAIN.WHAT[1] = one\nMAIN.WHAT[2] = two\nMAIN.WHAT[3] = three\nMAIN.WHAT[4] = four\n");
}

// A numbered row's label is read as TextToLong reads it, whatever the digits of the label next to it; a line of the
// same field that begins otherwise than the one before it is read afresh.
TEST_F(TextFile, RowLabelsAndValuesOfEveryShapeAreReadAlike) {
    ChangeDefinitions({{"line COSTS rows 5 label \"a\"", "line COSTS rows unlimited"}});
    const OpenedReturn opened = OpenBytes(
        MainWith("COST/13-03/9:11=3,00~\nCOST/13- 4/0:11=4,00~\nCOST/1-5x/0:11=5,00~\nCOST/13-6/6:11=1.234,565~\n"
                 "COST/13-7/ 7:11=7,00~\n"
                 "WHAT/12-1/1:7=~~\nWHAT/12-2/2:7=a~b~\nWHAT/12-3/3:7=Band 7\nWHAT/12-4/4:7=~\nWHAT/12-5/5:7=x~o\n"));
    ASSERT_EQ(opened.status, kStatusOk);
    EXPECT_EQ(Describe(*opened.formSet),
              "MAIN\nMAIN.COST[3] = 3,00\nMAIN.COST[4] = 4,00\nMAIN.COST[5] = 5,00\nMAIN.COST[6] = 1234,57\n"
              "MAIN.COST[7] = 7,00\n"
              "MAIN.WHAT[1] = ~\nMAIN.WHAT[2] = a~b\nMAIN.WHAT[3] = Band 7\nMAIN.WHAT[5] = x overridden\n");
}

// The lines of a table's field mostly follow one another row by row; each means what its label says, however many
// digits the label has, where a row is missing or the line is written otherwise than the one before, and up to the last
// row there may be.
TEST_F(TextFile, LinesOfATableReadRowByRowMeanWhatTheirLabelsSay) {
    ChangeDefinitions({{"line COSTS rows 5 label \"a\"", "line COSTS rows unlimited"}});
    const OpenedReturn opened = OpenBytes(MainWith(
        "COST/13-8/8:11=8,00~\nWHAT/12-8/8:7=h~\nCOST/13-9/9:11=9,00~\nWHAT/12-9/9:7=i~\nCOST/13-10/10:11=10,00~\n"
        "WHAT/12-10/10:7=j~\nCOST/13-11/1:11=11,00~\nCOST/13-12/2:11=12,00~\nCOST/13-099/099:11=99,00~\n"
        "COST/13-100/100:11=1,005~\nCOST/13-101/101:11=~\nCOST/13-103/103:11=103,00~\nCOST/13-104/104:11=x~\n"
        "COST/13-65520/65520:11=1,00~\nCOST/13-65521/65521:11=2,00~\n"));
    EXPECT_EQ(opened.status, kStatusNameNotFound);
    EXPECT_EQ(opened.errorForm, "COST");
    EXPECT_EQ(Describe(*opened.formSet),
              "MAIN\nMAIN.COST[100] = 1,01\nMAIN.COST[103] = 103,00\nMAIN.COST[10] = 10,00\nMAIN.COST[11] = 11,00\n"
              "MAIN.COST[12] = 12,00\nMAIN.COST[65520] = 1,00\nMAIN.COST[8] = 8,00\nMAIN.COST[99] = 99,00\n"
              "MAIN.COST[9] = 9,00\nMAIN.WHAT[10] = j\nMAIN.WHAT[8] = h\nMAIN.WHAT[9] = i\n");
}

// The lines of a table read in turn, row by row, each of them where the field's line before leads to expect it, mean
// what they mean in any other order: with every line end, a field outside the table between two rows, and values that
// a line of the expected address may hold in every shape (flags, a "~" inside a text, a rounding, a sign, group marks,
// a text that does not end as a date, a date with its marker, a calculated value that a load drops), down to the last
// line before the separator.
TEST_F(TextFile, LinesOfATableInTurnMeanWhatTheyMeanInAnyOrder) {
    UseUnlimitedCosts();
    const std::vector<std::string> lines = {"NAME/1:7=Otto~",           "WHAT/12-1/1:7=Band 1~",
                                            "COST/13-1/1:11=1.234,50~", "DAY/14-1/1:4=07.03.1996",
                                            "WHAT/12-2/2:7=Band 2~",    "COST/13-2/2:11=2,00~o",
                                            "DAY/14-2/2:4=08.03.1996",  "BETRAG/2:11=5,00~",
                                            "WHAT/12-3/3:7=a~b~",       "COST/13-3/3:11=1,005~",
                                            "DAY/14-3/3:4=09.03.1996~", "WHAT/12-4/4:7=Band x",
                                            "COST/13-4/4:11=-4,00~",    "DAY/14-4/4:4=10.03.1996",
                                            "WHAT/12-5/5:7=Band 5~",    "COST/13-5/5:11=1.234.567,89~",
                                            "DAY/14-5/5:4=11.03.1996",  "WHAT/12-6/6:7=~",
                                            "COST/13-6/6:11=6,00~c",    "DAY/14-6/6:4=12.03.1996"};
    const std::string expected =
        "MAIN\nMAIN.BETRAG = 5,00\nMAIN.COST[1] = 1234,50\nMAIN.COST[2] = 2,00 overridden\nMAIN.COST[3] = 1,01\n"
        "MAIN.COST[4] = -4,00\nMAIN.COST[5] = 1234567,89\n"
        "MAIN.DAY[1] = 07.03.1996\nMAIN.DAY[2] = 08.03.1996\nMAIN.DAY[3] = 09.03.1996\nMAIN.DAY[4] = 10.03.1996\n"
        "MAIN.DAY[5] = 11.03.1996\nMAIN.DAY[6] = 12.03.1996\nMAIN.NAME = Otto\nMAIN.WHAT[1] = Band 1\n"
        "MAIN.WHAT[2] = Band 2\nMAIN.WHAT[3] = a~b\nMAIN.WHAT[4] = Band x\nMAIN.WHAT[5] = Band 5\n";
    const auto read = [&](const std::vector<std::string>& order, std::string_view lineEnd) {
        std::string cells;
        for (const std::string& line : order)
            cells += line + std::string(lineEnd);
        const OpenedReturn opened = OpenBytes(MainWith(cells));
        EXPECT_EQ(opened.status, kStatusOk);
        return opened.formSet ? Describe(*opened.formSet) : std::string();
    };
    for (const std::string_view lineEnd : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::Message() << "line end " << (lineEnd == "\n" ? "LF" : lineEnd == "\r" ? "CR" : "CR LF"));
        EXPECT_EQ(read(lines, lineEnd), expected);
        EXPECT_EQ(read({lines.rbegin(), lines.rend()}, lineEnd), expected);
    }
}

// The forms of one definition read one after the other, each of them with fields and rows of its own: a form's lines
// begin where they like, leave fields and rows out, add a field the definition does not have, or swap the order of
// the fields, and each form holds what its own lines say, whatever the forms of the definition before it held.
TEST_F(TextFile, FormsOfOneDefinitionReadEachTheirOwnFieldsAndRows) {
    ChangeDefinitions(
        {{"field NAME text; field AGE integer }",
          "field NAME text; field AGE integer; line ROWS rows unlimited { field WHAT text; field COST money } }"}});
    const auto form = [](int copy, std::string_view cells) {
        return "KIND-" + std::to_string(copy + 1) + ":" + std::to_string(copy) + "\n*\n" + std::string(cells) +
               "**\n0\n**\n";
    };
    const std::vector<std::string> forms = {
        form(1,
             "NAME/1:7=Anna~\nWHAT/3-1/1:7=a1~\nCOST/4-1/1:11=1,00~\nWHAT/3-2/2:7=a2~\nCOST/4-2/2:11=2,00~\n"
             "WHAT/3-3/3:7=a3~\nCOST/4-3/3:11=3,00~\n"),
        // From row 2 on, a row without COST, a field the definition lacks, rows that carry to more digits.
        form(2,
             "WHAT/3-2/2:7=b2~\nCOST/4-2/2:11=20,00~\nWHAT/3-3/3:7=b3~\nGONE/9-3/3:7=x~\nWHAT/3-9/9:7=b9~\n"
             "COST/4-9/9:11=90,00~\nWHAT/3-10/10:7=b10~\nCOST/4-10/10:11=100,00~\n"),
        // COST before WHAT, the name last.
        form(3, "COST/4-1/1:11=0,50~\nWHAT/3-1/1:7=c1~\nCOST/4-2/2:11=0,60~\nWHAT/3-2/2:7=c2~\nNAME/1:7=Carl~\n"),
        // As the first form's lines begin, with other values, and a row past those of the first.
        form(4,
             "NAME/1:7=Dora~\nWHAT/3-1/1:7=d1~\nCOST/4-1/1:11=4,00~\nWHAT/3-2/2:7=d2~\nCOST/4-2/2:11=5,00~\n"
             "WHAT/3-3/3:7=d3~\nCOST/4-3/3:11=6,00~\nWHAT/3-4/4:7=d4~\nCOST/4-4/4:11=7,00~\n"),
        // The rows' lines without their row numbers, and a row label of another number than its row.
        form(5, "WHAT/3-1:7=e1~\nCOST/4-1:11=8,00~\nWHAT/3-7/2:7=e7~\n"),
        // A form of another definition whose table has fields of the same names.
        "MAIN-1\n*\nWHAT/12-a/1:7=m1~\nCOST/13-a/1:11=9,00~\nWHAT/12-b/2:7=m2~\n**\n0\n**\n",
    };
    const std::vector<std::string> described = {
        "KIND[1]\nKIND[1].COST[1] = 1,00\nKIND[1].COST[2] = 2,00\nKIND[1].COST[3] = 3,00\nKIND[1].NAME = Anna\n"
        "KIND[1].WHAT[1] = a1\nKIND[1].WHAT[2] = a2\nKIND[1].WHAT[3] = a3\n",
        "KIND[2]\nKIND[2].COST[10] = 100,00\nKIND[2].COST[2] = 20,00\nKIND[2].COST[9] = 90,00\nKIND[2].WHAT[10] = b10\n"
        "KIND[2].WHAT[2] = b2\nKIND[2].WHAT[3] = b3\nKIND[2].WHAT[9] = b9\n",
        "KIND[3]\nKIND[3].COST[1] = 0,50\nKIND[3].COST[2] = 0,60\nKIND[3].NAME = Carl\nKIND[3].WHAT[1] = c1\n"
        "KIND[3].WHAT[2] = c2\n",
        "KIND[4]\nKIND[4].COST[1] = 4,00\nKIND[4].COST[2] = 5,00\nKIND[4].COST[3] = 6,00\nKIND[4].COST[4] = 7,00\n"
        "KIND[4].NAME = Dora\nKIND[4].WHAT[1] = d1\nKIND[4].WHAT[2] = d2\nKIND[4].WHAT[3] = d3\nKIND[4].WHAT[4] = d4\n",
        "KIND[5]\nKIND[5].COST[1] = 8,00\nKIND[5].WHAT[1] = e1\nKIND[5].WHAT[7] = e7\n",
        "MAIN\nMAIN.COST[1] = 9,00\nMAIN.WHAT[1] = m1\nMAIN.WHAT[2] = m2\n",
    };
    const auto load = [&](const std::vector<size_t>& order) {
        std::string body;
        for (const size_t index : order)
            body += forms[index];
        const OpenedReturn opened = OpenBytes(Section({}, body + "**\n[FORMSET OBJECT COUNT]\n0\n**\n**\n"));
        const bool hasGone = std::ranges::find(order, size_t{1}) != order.end();
        EXPECT_EQ(opened.status, hasGone ? kStatusNameNotFound : kStatusOk);
        EXPECT_EQ(opened.errorForm, hasGone ? "GONE" : "");
        return opened.formSet ? Describe(*opened.formSet) : std::string();
    };
    const size_t main = forms.size() - 1;
    std::string all;
    for (size_t index = 0; index < main; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(load({index, main}), described[index] + described[main]);
        all += described[index];
    }
    all += described[main];
    EXPECT_EQ(load({0, 1, 2, 3, 4, main}), all);
    EXPECT_EQ(load({4, 3, 2, 1, 0, main}), all);
    EXPECT_EQ(load({3, 0, main, 2, 1, 4}), all);
}

// A stream whose buffer holds a part of the text at a time reads the lines in turn up to the end of each part, and
// those that its end cuts one by one: what it loads is what the stream of a file, which holds the whole text, loads.
TEST_F(TextFile, ATableReadInPartsOfTheTextLoadsAsTheWholeTextDoes) {
    UseUnlimitedCosts();
    std::string cells;
    for (int row = 1; row <= 400; ++row) {
        const std::string address = RowAddress(row);
        const std::string day = std::to_string(10 + row % 18) + ".0" + std::to_string(1 + row % 9) + ".1996";
        cells += "WHAT/12" + address + "7=Band " + std::to_string(row) + "~\n";
        const int whole = row * 37;
        const std::string grouped =
            whole < 1000 ? std::to_string(whole)
                         : std::to_string(whole / 1000) + "." + std::to_string(whole % 1000 + 1000).substr(1);
        cells += "COST/13" + address + "11=" + grouped + "," + std::to_string(10 + row % 90) + "~" +
                 (row % 7 == 0 ? "o" : "") + "\n";
        cells += "DAY/14" + address + "4=" + day + "\n";
    }
    const std::string text = MainWith(cells);
    const OpenedReturn whole = OpenBytes(text);
    ASSERT_EQ(whole.status, kStatusOk);
    const std::string described = DescribeFile(*whole.file);
    EXPECT_NE(described.find("MAIN.COST[400] = 14800,50\n"), std::string::npos);
    EXPECT_NE(described.find("MAIN.COST[28] = 1036,38 overridden\n"), std::string::npos);
    EXPECT_NE(described.find("MAIN.COST[7] = 259,17 overridden\n"), std::string::npos);
    EXPECT_NE(described.find("MAIN.DAY[400] = 14.05.1996\n"), std::string::npos);

    BytesInStream parts(text, zccStreamMode::Text);
    const std::unique_ptr<zfsReturnFile> file(&m_product.NewEmptyReturn());
    ASSERT_EQ(file->LoadText(parts, nullptr, kLoadModeNormal), kStatusOk);
    EXPECT_EQ(DescribeFile(*file), described);
}

// A file's first read ends somewhere in its text: wherever that falls among the CR LFs of a table's lines, each line is
// stored once, so that the load counts the changes, and means what, the same text with LFs does.
TEST_F(TextFile, ATableWithCrLfsLoadsAsWithLfsWhereverTheFirstReadEnds) {
    UseUnlimitedCosts();
    std::string cells;
    for (int row = 1; row <= 120; ++row) {
        const std::string address = RowAddress(row);
        cells += "WHAT/12" + address + "7=Band " + std::to_string(row) + "~\n";
        cells += "COST/13" + address + "11=" + std::to_string(row) + ",50~\n";
    }
    const auto load = [&](const std::string& text) {
        const OpenedReturn opened = OpenBytes(text);
        EXPECT_EQ(opened.status, kStatusOk);
        return opened.formSet
                   ? std::to_string(opened.formSet->GetSetting(kKindClassOwn)) + "\n" + Describe(*opened.formSet)
                   : std::string();
    };
    for (size_t name = 1; name <= 30; ++name) {
        SCOPED_TRACE(name);
        const std::string lf = MainWith("NAME/1:7=" + std::string(name, 'x') + "~\n" + cells);
        std::string crLf;
        for (const char byte : lf)
            crLf += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
        EXPECT_EQ(load(crLf), load(lf));
    }
}

TEST_F(TextFile, HeaderKeysAndValuesIgnoreCase) {
    const OpenedReturn opened =
        OpenBytes(MainWith("",
                           "cents=yES\nShowCommmas=ja\nFehler=3\nWegstufe=65538\nInterviewMode=4\nInterviewVers=5\n"
                           "ShowCollapsibleWorkSheets=No\nEngineVersID=x\n"));
    ASSERT_EQ(opened.status, kStatusOk);
    EXPECT_TRUE(opened.formSet->GetCents());
    EXPECT_FALSE(opened.formSet->GetShowCommas());
    EXPECT_FALSE(opened.formSet->GetShowCollapsibleWorksheets());
    EXPECT_EQ(opened.formSet->GetInterviewStep(), 2);
    EXPECT_EQ(opened.formSet->GetInterviewValue(), 5);
}

TEST_F(TextFile, ReadsOlderVersions) {
    const std::string version6 =
        "Fiscalon\nFormat=MPC\nVersion=6\nEngineVersStr=5.01\nFormset=BUND\n**\n"
        "KIND:1\n*\nNAME=Anna CNV\n**\nFAHRT:1\nKIND\n*\nKM=15 ovr\n**\n**\n";
    const OpenedReturn opened = OpenBytes(version6);
    ASSERT_EQ(opened.status, kStatusOk);
    EXPECT_EQ(Describe(*opened.formSet),
              "KIND[1]\nKIND[1].NAME = Anna\nKIND[1]:FAHRT[1]\nKIND[1]:FAHRT[1].KM = 15 overridden\n");
    EXPECT_TRUE(opened.formSet->FindFormById(1) && opened.formSet->FindFormById(2));

    const std::string version12 =
        "Fiscalon\nFormat=WIN\nVersion=12\nEngineVersStr=6.00.0\nFormset=BUND\n**\n"
        "LEER-4:1\n*\n**\n**\n\n[FORM OBJECT COUNT]\n2\n**\n[OBJECT]\nOther\n*\nx\n**\n"
        "[OBJECT]\nNoteForm\n*\nalt\n**\n[FORM VALUE OBJECT COUNT]\n0\n**\n";
    EXPECT_EQ(DescribeFile(*OpenBytes(version12).file), "BUND cents commas\nLEER[1]\nLEER[1] note 0/0 alt\n");
}

TEST_F(TextFile, GoesOnPastWhatTheDefinitionsNoLongerHave) {
    SaveFilled();
    ChangeDefinitions({{"form KIND", "form CHILD"},
                       {"of KIND", "of CHILD"},
                       {"opens KIND", "opens CHILD"},
                       {"opens KIND", "opens CHILD"},
                       {"field RATE", "field SHARE"}});
    const OpenedReturn opened = Open();
    EXPECT_EQ(opened.status, kStatusFormDefNotFound);
    EXPECT_EQ(opened.errorForm, "KIND");
    EXPECT_EQ(opened.formSet->FormCount(), 4u);
    zfsForm& main = *opened.formSet->FindForm("MAIN");
    EXPECT_EQ(Shown(main, "WHAT", 3), "Bücher");
    EXPECT_EQ(main.KeyedRecords().Count(), 1u);
    EXPECT_EQ(opened.file->Records().Count(), 1u);
}

TEST_F(TextFile, DamageGivesAStatus) {
    const std::string good = MainWith("NAME/1:7=Otto~\n");
    const struct {
        std::string from;
        std::string to;
        zccStatus status;
        bool kept = false;
    } cases[] = {
        {"Version=13", "Version=14", 511},
        {"Format=WIN\n", "", 512},
        {"Format=WIN", "Format", 507},
        {"Format=WIN", "Colour=red", 507},
        {"Formset=BUND", "Formset=NONE", 539},
        {"Formset=BUND", "FORMSET=BUND", 507},
        {"MAIN-1", "MAIN-x", 510},
        {"MAIN-1", "MAIN-1:0:", 507},
        {"MAIN-1", std::string(1025, 'M'), 509},
        {"MAIN-1\n*", "MAIN-1\nKIND-1\nx", 507},
        {"NAME/1:7=Otto~", "NAME", 507},
        {"MAIN-1", "MAIN-1:2", 542, true},
        {"NAME/1:7=", "BETRAG/2:11=", 213, true},
        {"NAME/1:7=", "NOSUCH/1:7=", 213, true},
        {"[FORMSET OBJECT COUNT]", "[FORMSET]", 523, true},
        {"COUNT]\n0\n**\n**\n", "COUNT]\n1\n**\n[OBJECT]\nOther\n*\n**\n**\n", 0, true},
        {"COUNT]\n0\n**\n**\n", "COUNT]\n1\n**\n[OBJECT]\nOther\n*\n", 507},
        {"COUNT]\n0\n**\n**\n", "COUNT]\n0\n**\n", 507},
        {"NAME/1:7=", "NAME-3/3:7=", 213, true},
        {"COUNT]\n0\n**\n**\n", "COUNT]\n0\n**\n**\nBUND 0\n1\n5\n", 507},
    };
    for (const auto& [from, to, status, kept] : cases) {
        SCOPED_TRACE(to.substr(0, 40));
        const OpenedReturn opened = OpenBytes(Replaced(good, from, to));
        EXPECT_EQ(opened.status, status);
        EXPECT_EQ(opened.file->FormSetCount(), kept ? 1u : 0u);
    }
}

// The records of a form that has none are mostly passed over as the text they are written as; lines that only look
// like it are read line by line, as they always were. Each change is made for every form.
TEST_F(TextFile, FormsWithoutRecordsReadAlikeHoweverTheirLinesAreWritten) {
    const std::string expected = SaveFilled();
    const std::string text = ReadWholeFile(m_path);
    const auto replacedEverywhere = [&](std::string_view from, std::string_view to) {
        std::string changed = text;
        for (size_t at = 0; (at = changed.find(from, at)) != std::string::npos; at += to.size())
            changed.replace(at, from.size(), to);
        return changed;
    };
    const std::string empty = "[FORM OBJECT COUNT]\r\n0\r\n**\r\n";
    const std::string dependencies = "**\r\n\r\n*\r\n**\r\n";
    const struct {
        std::string from;
        std::string to;
        zccStatus status;
    } cases[] = {
        {"", "", kStatusOk},
        {"\r\n", "\n", kStatusOk},
        {empty, "[FORM OBJECT COUNT]\r\n00\r\n**\r\n", kStatusOk},
        {empty, "[FORM OBJECT COUNT]\r0\r**\r", kStatusOk},
        {empty, "[FORM OBJECT COUNT]\r\n0\r\n", kStatusOk},
        {dependencies, "**\r\n\r\n*\r\nmore\r\n**\r\n", kStatusOk},
        {empty, "[FORM OBJECT COUNT]\r\n0\r\n**x\r\n", kStatusMarkerMissing},
        {empty, "[FORM OBJECT COUNT ]\r\n0\r\n**\r\n", kStatusMarkerMissing},
    };
    for (const auto& [from, to, status] : cases) {
        SCOPED_TRACE(to);
        const std::string changed = from.empty() ? text : replacedEverywhere(from, to);
        ASSERT_NE(changed == text, !from.empty());
        const OpenedReturn opened = OpenBytes(changed);
        EXPECT_EQ(opened.status, status);
        if (status == kStatusOk) {
            EXPECT_EQ(DescribeFile(*opened.file), expected);
        }
    }
}

TEST_F(TextFile, ATextThatEndsAmongItsFormsIsABadRecord) {
    SaveFilled();
    const std::string text = ReadWholeFile(m_path);
    for (size_t length = text.find("**") + 2; length < text.find("**\r\n[FORMSET") - 1; ++length) {
        BytesInStream stream(
            [&] {
                std::string cut = text.substr(0, length);
                std::erase(cut, '\r');
                return cut;
            }(),
            zccStreamMode::Text);
        const std::unique_ptr<zfsReturnFile> file(&m_product.NewEmptyReturn());
        const zccStatus status = file->LoadText(stream, nullptr, kLoadModeNormal);
        ASSERT_TRUE(status == kStatusBadRecord || status == kStatusTagMismatch) << length << ": " << status;
        ASSERT_EQ(file->FormSetCount(), 0u);
    }
}

// A text cut short anywhere in the records behind its forms is refused as a whole, not read as far as it goes. Only
// a cut right before the return's own records leaves a text that is whole without them.
TEST_F(TextFile, ATextCutInItsRecordsIsRefused) {
    SaveFilled();
    const std::string text = ReadWholeFile(m_path);
    const size_t returnRecords = text.find("[RETURN OBJECT COUNT]");
    ASSERT_NE(returnRecords, std::string::npos);
    for (size_t length = text.find("**\r\n[FORMSET"); length < text.size() - 2; ++length) {
        if (length + 2 >= returnRecords && length <= returnRecords)
            continue;
        const OpenedReturn opened = OpenBytes(text.substr(0, length));
        ASSERT_NE(opened.status, kStatusOk) << length;
        ASSERT_EQ(opened.file->FormSetCount(), 0u) << length;
    }
    EXPECT_EQ(OpenBytes(text.substr(0, returnRecords)).status, kStatusOk);
    EXPECT_EQ(OpenBytes(text).status, kStatusOk);
}

// A row of a field that lies in no table has no place in the form, whether the line names the field or, with the
// writer's definitions, gives its number: the line is reported under the field's name, and the field keeps nothing
// of it.
TEST_F(TextFile, ARowOfAFieldOutsideEveryTableIsReportedAndStoredNowhere) {
    const std::string sameDefinitions = "FormFileSum=" + std::to_string(Checksum()) + "\nWrittenBy=1\n";
    const std::string others = "BETRAG/2:11=5,00~\nWHAT/12-b/2:7=Bahn~\n";
    const struct {
        std::string line;
        std::string keys;
    } cases[] = {
        {"NAME-3/3:7=Otto~\n", ""},
        {"NAME/1-c/3:7=Otto~\n", ""},
        {"NAME/1-3/3:7=Otto~\n", sameDefinitions},
        {"NAME/1-c/0:7=Otto~\n", sameDefinitions},
    };
    for (const auto& [line, keys] : cases) {
        SCOPED_TRACE(line + keys);
        const OpenedReturn whole = OpenBytes(MainWith(others, keys));
        ASSERT_EQ(whole.status, kStatusOk);
        const std::string expected = DescribeFile(*whole.file);
        const OpenedReturn opened = OpenBytes(MainWith(line + others, keys));
        EXPECT_EQ(opened.status, kStatusNameNotFound);
        EXPECT_EQ(opened.errorForm, "NAME");
        ASSERT_NE(opened.formSet, nullptr);
        EXPECT_EQ(DescribeFile(*opened.file), expected);
    }
}

TEST_F(TextFile, AFailedLoadDeletesOnlyItsOwnFormSets) {
    const std::string first = MainWith("");
    const std::string sections = first + Replaced(first, "MAIN-1", "MAIN-x");
    BytesInStream stream(sections + "BUND           0\nBUND           " + std::to_string(first.size()) + "\n2\n" +
                             std::to_string(sections.size()) + "\n",
                         zccStreamMode::Text);
    zfsFormSet& land = m_product.NewReturn("LAND");
    zfsReturnFile& file = *land.GetReturnFile();
    file.SetActiveFormSet(nullptr);
    EXPECT_EQ(file.LoadText(stream, nullptr, kLoadModeNormal), kStatusTagMismatch);
    ASSERT_EQ(file.FormSetCount(), 1u);
    EXPECT_EQ(file.FormSetAt(0), &land);
}

// The writer and the reader of a cell line each take shortcuts for the common values; the extremes must come back.
TEST_F(TextFile, ValuesAtTheEdgesOfTheirRangesComeBackAsTheyWere) {
    zfsFormSet& formSet = m_product.NewReturn("BUND");
    zfsForm& main = AddForm(formSet, "MAIN");
    const struct {
        const char* field;
        const char* text;
        uint16_t row = 0;
        uint16_t flags = 0;
    } entries[] = {
        {"BETRAG", "9.999.999,99"}, {"TOTAL", "-9999999,99", 0, kCellOverridden},
        {"RATE", "-0,0001"},        {"NAME", "~co ~e! Band 7~"},
        {"BORN", "29.02.1996"},     {"WHAT", "ends in letters oc", 1},
        {"WHAT", "   ", 2},         {"COST", "0,01", 5},
        {"TAXNO", "123-45-6789"},
    };
    for (const auto& [field, text, row, flags] : entries)
        Enter(main, field, text, row, flags);
    m_product.Calc().TakeChanges();
    const std::string expected = SaveAndClose(formSet, zccStreamMode::Text);
    // The header counts the changes, which loading makes again; the forms must come out the same.
    const auto forms = [](const std::string& file) { return file.substr(file.find("**\r\nMAIN-1")); };
    const std::string written = forms(ReadWholeFile(m_path));
    EXPECT_EQ(written.substr(0, written.find("\r\n**\r\n0\r\n")),
              "**\r\nMAIN-1\r\n*\r\nBETRAG/2:11=9.999.999,99~\r\nTOTAL/10:11=-9.999.999,99~o\r\n"
              "RATE/9:16=-0,0001~\r\nNAME/1:7=~co ~e! Band 7~\r\nBORN/3:4 3=29.02.1996\r\n"
              "WHAT/12-a/1:7=ends in letters oc~\r\nWHAT/12-b/2:7=   ~\r\nCOST/13-e/5:11=0,01~\r\n"
              "TAXNO/7:8=123-45-6789~");

    const OpenedReturn opened = Open();
    ASSERT_EQ(opened.status, kStatusOk);
    EXPECT_EQ(DescribeFile(*opened.file), expected);
    ASSERT_EQ(SaveReturn(*opened.file, m_path, zccStreamMode::Text), kStatusOk);
    EXPECT_EQ(forms(ReadWholeFile(m_path)), written);
}

// The labels of low rows are made once for all forms; a row beyond them gets its label all the same.
TEST_F(TextFile, EveryRowOfAnUnlimitedLineIsWrittenWithItsLabel) {
    ChangeDefinitions({{"line COSTS rows 5 label \"a\"", "line COSTS rows unlimited"}});
    zfsFormSet& formSet = m_product.NewReturn("BUND");
    zfsForm& main = AddForm(formSet, "MAIN");
    Enter(main, "COST", "1,00", 7);
    Enter(main, "COST", "2,00", 1030);
    m_product.Calc().TakeChanges();
    SaveAndClose(formSet, zccStreamMode::Text);
    const std::string written = ReadWholeFile(m_path);
    EXPECT_NE(written.find("\r\nCOST/13-7/7:11=1,00~\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\r\nCOST/13-1030/1030:11=2,00~\r\n"), std::string::npos) << written;
    const OpenedReturn opened = Open();
    ASSERT_EQ(opened.status, kStatusOk);
    zfsForm& read = *opened.formSet->FindForm("MAIN");
    const zfsFieldCell* far = read.FindCell(read.FindField("COST"), 1030);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->GetValue().GetPayload(), 200);
}

// What the cell lines keep of a definition holds for one save: after the definitions have changed, a save names the
// rows as the new ones label them, however often the old ones were saved before.
TEST_F(TextFile, ASaveAfterTheDefinitionsChangedLabelsTheRowsAsTheyDoNow) {
    const auto saved = [this] {
        zfsFormSet& formSet = m_product.NewReturn("BUND");
        zfsForm& main = AddForm(formSet, "MAIN");
        Enter(main, "COST", "1,00", 1);
        Enter(main, "COST", "2,00", 2);
        m_product.Calc().TakeChanges();
        SaveAndClose(formSet, zccStreamMode::Text);
        return ReadWholeFile(m_path);
    };
    for (int i = 0; i < 2; ++i) {
        const std::string lettered = saved();
        EXPECT_NE(lettered.find("\r\nCOST/13-a/1:11=1,00~\r\nCOST/13-b/2:11=2,00~\r\n"), std::string::npos) << lettered;
    }
    ChangeDefinitions({{"line COSTS rows 5 label \"a\"", "line COSTS rows 5"}});
    const std::string numbered = saved();
    EXPECT_NE(numbered.find("\r\nCOST/13-1/1:11=1,00~\r\nCOST/13-2/2:11=2,00~\r\n"), std::string::npos) << numbered;
}

// A text is read without a heap and stored once, into its form's heap, with the writer's definitions or without them.
// A cell that is given a text again lets its old text go first, so the new one takes the freed handle; the shared heap
// is left as it was.
TEST_F(TextFile, TextsGoStraightIntoTheFormsHeapAndReplaceTheirOldOnes) {
    for (const std::string& keys : {std::string(), "WrittenBy=1\nFormFileSum=" + std::to_string(Checksum()) + "\n"}) {
        SCOPED_TRACE(keys);
        const OpenedReturn opened =
            OpenBytes(MainWith(std::string("NAME/1:7=Otto~\nBORN/3:4 3=1.2.60~e\nNAME/1:7=An\0na~\n", 51), keys));
        ASSERT_EQ(opened.status, kStatusOk);
        zfsForm& main = *opened.formSet->FindForm("MAIN");
        EXPECT_EQ(main.GetValueHeap()->GetItemCount(), 2);
        const zfsValueCell& name = main.FindCell(main.FindField("NAME"))->GetValue();
        EXPECT_EQ(name.TextView(), "An");
        EXPECT_EQ(name.GetHandle(), 0);
        const zfsValueCell& born = main.FindCell(main.FindField("BORN"))->GetValue();
        EXPECT_EQ(std::pair(born.TextView(), born.GetHeapId()),
                  std::pair(std::string_view("1.2.60"), main.GetHeapId()));
        EXPECT_EQ(born.GetFlags() & kValueEstimated, kValueEstimated);
        EXPECT_EQ(GetSharedValueHeap().GetItemCount(), 0);
    }
}

// Without the writer's definitions a value is checked as it is stored: one that fails is marked and becomes a
// message, whatever came before it in the form. With them it is taken as the writer checked it. Either way a value is
// in error where the file says so.
TEST_F(TextFile, ValuesAreCheckedAsTheyAreReadUnlessTheWriterDidSo) {
    const std::string cells =
        "NAME/1:7=Otto~\nBORN/3:4 3=29.02.1960~\nWHAT/12-a/1:7=ok~\nBETRAG/2:11=5,00~\n"
        "NAME/1:7=einundzwanzig Zeichen~\nBORN/3:4 3=29.02.1961~\nWHAT/12-b/2:7=x~!\n";
    const std::string writersKeys = "WrittenBy=1\nFormFileSum=" + std::to_string(Checksum()) + "\n";
    for (const bool withWriters : {false, true}) {
        SCOPED_TRACE(withWriters);
        const OpenedReturn opened = OpenBytes(MainWith(cells, withWriters ? writersKeys : std::string()));
        ASSERT_EQ(opened.status, kStatusOk);
        zfsForm& main = *opened.formSet->FindForm("MAIN");
        const auto inError = [&main](const char* field, uint16_t row) {
            return (main.FindCell(main.FindField(field), row)->GetValue().GetFlags() & kValueInError) != 0;
        };
        EXPECT_EQ(inError("NAME", 0), !withWriters);
        EXPECT_EQ(inError("BORN", 0), !withWriters);
        EXPECT_FALSE(inError("WHAT", 1));
        EXPECT_TRUE(inError("WHAT", 2));
        EXPECT_FALSE(inError("BETRAG", 0));
        std::vector<std::pair<uint16_t, zccStatus>> messages;
        for (const RecordingCalc::Message& message : m_product.Calc().messages)
            messages.emplace_back(message.field, message.code);
        const std::vector<std::pair<uint16_t, zccStatus>> checked = {{main.FindField("NAME"), kStatusTextTooLong},
                                                                     {main.FindField("BORN"), kStatusInvalid}};
        EXPECT_EQ(messages, withWriters ? decltype(checked){} : checked);
        m_product.Calc().messages.clear();
    }
}

// The numbers of a cell line are read as TextToLong reads them; one that gives 0 must start with 0.
TEST(LineTokens, NumbersAreReadAsTextToLongReadsThem) {
    for (const std::string_view token :
         {"7", "007", "0", "0x", " 7", "\t+12", "-3", "999999999", "4294967302", "12345678901234", "", "x", "-0", "+",
          "1234567890", "123456789", "12x", "0000000001"}) {
        SCOPED_TRACE(token);
        const std::string line = "A/" + std::string(token) + ":7=";
        zfsLineTokens tokens(line);
        zccStatus status = kStatusOk;
        tokens.ReadToken<'/'>(status);
        const uint32_t number = tokens.ReadNumberToken<':'>(status);
        EXPECT_EQ(number, static_cast<uint32_t>(TextToLong(token)));
        EXPECT_EQ(status, number == 0 && !token.starts_with('0') ? kStatusTagMismatch : kStatusOk);
        EXPECT_EQ(tokens.Separator(), ':');
    }
}

// Lines are made in the stream's buffer; one longer than the buffer is written whole all the same, between them.
TEST_F(TextFile, ALineLongerThanTheStreamsBufferIsWrittenWhole) {
    zfsFormSet& formSet = m_product.NewReturn("BUND");
    zfsForm& main = AddForm(formSet, "MAIN");
    const std::string longText(zccStream::kBufferSize + 100, 'w');
    Enter(main, "WHAT", "vorher", 1);
    Enter(main, "WHAT", longText, 2);
    Enter(main, "WHAT", "nachher", 3);
    m_product.Calc().TakeChanges();
    SaveAndClose(formSet, zccStreamMode::Text);
    EXPECT_NE(ReadWholeFile(m_path).find("\r\nWHAT/12-a/1:7=vorher~\r\nWHAT/12-b/2:7=" + longText +
                                         "~\r\nWHAT/12-c/3:7=nachher~\r\n"),
              std::string::npos);
    const OpenedReturn opened = Open();
    ASSERT_EQ(opened.status, kStatusOk);
    EXPECT_EQ(Shown(*opened.formSet->FindForm("MAIN"), "WHAT", 2), longText);
}

TEST_F(TextFile, RefusesAValueThatWouldBreakItsLine) {
    zfsFormSet& formSet = m_product.NewReturn("BUND");
    Enter(AddForm(formSet, "MAIN"), "NAME", "a\n**");
    EXPECT_EQ(SaveReturn(*formSet.GetReturnFile(), m_path, zccStreamMode::Text), kStatusNoFormat);
}

TEST_F(TextFile, SharedSectionsCanBeWrittenCopiedAndMerged) {
    zfsFormSet& formSet = m_product.NewReturn("BUND");
    Enter(AddForm(formSet, "ADVISER"), "NAME", "Huber");
    Enter(AddForm(formSet, "OFFICE"), "TOWN", "Ulm");
    zfsReturnFile& file = *formSet.GetReturnFile();
    zfsImageStream written(zccStreamMode::Text);
    zfsNamedList sections;
    for (const uint16_t part : {kKindClassSharedBySet, kKindClassSharedByAll})
        ASSERT_EQ(file.WriteTextSection(written, sections, formSet, part), kStatusOk);
    ASSERT_EQ(file.WriteTextTrailer(written, sections), kStatusOk);

    BytesInStream old(AsText(written.Image()), zccStreamMode::Text);
    zfsFormSet& other = m_product.NewReturn("BUND");
    EXPECT_EQ(other.GetReturnFile()->LoadTextSections(old, sections, other), kStatusOk);
    EXPECT_EQ(Describe(other), Describe(formSet));

    zfsImageStream copy(zccStreamMode::Text);
    zfsNamedList copied;
    zfsNamedList leftOut;
    leftOut.Add({.name = "BUND"});
    ASSERT_EQ(file.CopyTextSections(copy, copied, old, leftOut), kStatusOk);
    const std::string_view all = AsText(written.Image());
    const size_t start = sections.GetAt(1)->position;
    EXPECT_EQ(AsText(copy.Image()), all.substr(start, all.rfind("BUND ") - start));
}

} // namespace

// The heads of cell lines are kept for all forms: a head is taken again only where its field has the same name, number
// and row labels, and the cell the same type and kind, and a field without a value, or another row, type or kind, has
// its own. The forms are written in the order of their names, each copy after the other, so that each finds the heads
// the one before left, and a form's first line of a field, which finds the field's heads, is not its only one.
TEST(TextFileHeads, EachFormsLinesNameItsOwnFieldRowTypeAndKind) {
    TestEnvironment product{R"(set T
        form ONE attachment { line L rows 3 label "a" { field X money; field Y text } }
        form TWO attachment { line L rows 3 { field X money; field Y text } }
        form THREE attachment { field Z integer; field X text attribute 3 }
        form FOUR attachment { line L rows 3 label "a" { field X integer; field Y date } }
        form ONEKIND attachment { line L rows 3 label "a" { field X money attribute 4; field Y text } }
        form TWONAME attachment { line L rows 3 { field W money; field Y text } })"};
    zfsFormSet& formSet = product.NewReturn();
    const auto fill = [&formSet](const char* name, uint16_t copy) {
        zfsForm& form = AddForm(formSet, name, copy);
        const std::string_view kind = name;
        if (kind == "THREE") {
            Enter(form, "Z", "12");
            Enter(form, "X", "drei");
            return;
        }
        const char* const x = kind == "TWONAME" ? "W" : "X";
        Enter(form, x, kind == "FOUR" ? "1234" : "1,50", 1);
        Enter(form, x, kind == "FOUR" ? "-7" : "2,50", 2);
        Enter(form, "Y", kind == "FOUR" ? "1.2.96" : "zwei", 2, kCellCalculated);
        Enter(form, x, "", 3, kCellOverridden);
    };
    for (const uint16_t copy : {1, 2})
        for (const char* name : {"ONE", "ONEKIND", "TWO", "TWONAME", "THREE", "FOUR"})
            fill(name, copy);
    product.Calc().TakeChanges();
    const std::string path = product.program.Path() / "heads.ste";
    ASSERT_EQ(SaveReturn(*formSet.GetReturnFile(), path, zccStreamMode::Text), kStatusOk);
    const std::string written = ReadWholeFile(path);
    const std::string_view lines[] = {
        "*\r\nX/1-a/1:11=1,50~\r\nX/1-b/2:11=2,50~\r\nY/2-b/2:7=zwei~c\r\nX/1-c/3:11=~o\r\n**",
        "*\r\nX/1-1/1:11=1,50~\r\nX/1-2/2:11=2,50~\r\nY/2-2/2:7=zwei~c\r\nX/1-3/3:11=~o\r\n**",
        "*\r\nW/1-1/1:11=1,50~\r\nW/1-2/2:11=2,50~\r\nY/2-2/2:7=zwei~c\r\nW/1-3/3:11=~o\r\n**",
        "*\r\nZ/1:10=12~\r\nX/2:7 3=drei~\r\n**",
        "*\r\nX/1-a/1:10=1.234~\r\nX/1-b/2:10=-7~\r\nY/2-b/2:4=01.02.1996c\r\nX/1-c/3:10=~o\r\n**",
        "*\r\nX/1-a/1:11 4=1,50~\r\nX/1-b/2:11 4=2,50~\r\nY/2-b/2:7=zwei~c\r\nX/1-c/3:11 4=~o\r\n**",
    };
    for (const std::string_view form : lines) {
        SCOPED_TRACE(form);
        const size_t first = written.find(form);
        ASSERT_NE(first, std::string::npos) << written;
        EXPECT_NE(written.find(form, first + 1), std::string::npos) << written;
    }
}
