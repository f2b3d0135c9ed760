/*
 * Feeds broken sources to formc::Compile and checks that each is refused at the right line with
 * the right message. The tables pair a source with its expected error, and ExpectError compiles
 * one entry at a time, so a failing expectation does not hide the entries after it. InForm wraps
 * statements in a valid set of forms and Repeated builds sources that pass a size limit, so that
 * the fault under test is the first one the compiler meets. The last tests cover errors across
 * several sources and errors of reading and writing files.
 */
#include "tests/support/files.h"
#include "tools/formc/compiler.h"

#include <gmock/gmock.h>

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

// One broken source with the error it must give. Since Compile throws at one error, a source
// should hold no other fault that would be reported earlier.
struct Case {
    std::string source;
    int line;
    // A literal part of the message, not a pattern, so brackets and quotes in it need no escaping.
    const char* message;
};

// Passes only if a CompileError arrives with the expected position and text. An exception of
// another type is not caught here: it leaves the test and ends the whole table, while a wrong
// message only marks the test as failed.
void ExpectError(const Case& broken) {
    // Some sources run to tens of thousands of characters, so the trace shows just the beginning,
    // which is enough to find the entry.
    SCOPED_TRACE(broken.source.substr(0, 400));
    try {
        formc::Compile(broken.source);
        ADD_FAILURE() << "compiled";
    } catch (const formc::CompileError& error) {
        EXPECT_THAT(error.what(),
                    AllOf(StartsWith("forms:" + std::to_string(broken.line) + ": "), HasSubstr(broken.message)));
    }
}

// Joins count copies of text and replaces the first '@' in each copy by its index from 0, so that
// repeated definitions get different names. "calc P@ { };" taken 301 times gives P0 to P300;
// without the index the second copy would be refused as a duplicate before any limit is reached. A
// count of 0 gives an empty string.
std::string Repeated(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) {
        // Text without the mark, such as "a {", is appended unchanged.
        const size_t mark = text.find('@');
        result += mark == std::string::npos ? text : std::string(text).replace(mark, 1, std::to_string(i));
    }
    return result;
}

// The statements start on line 2, in a form with some fields and some neighbours.
std::string InForm(const std::string& statements) {
    return "set S; form F main { field A amount; field B amount; line L rows 3 { field C money }\n" + statements +
           "\n}\nform N attachment { field W amount; field V amount = F.A }; form K associated of N { field X amount }"
           "\nform ITEM itemization { field BETRAG money }";
}

TEST(CompileErrors, Syntax) {
    const Case cases[] = {
        {"set S\nform F main {\n title \"open\n}", 3, "text is not closed"},
        {"set S\nform F main {\n\n title \"x\"", 2, "'{' is not closed"},
        {"set S\n}", 2, "'}' closes nothing"},
        {"set S\nform F main\n{\n}", 3, "belongs on the line of its statement"},
        {"set S { title \"Жук\" }", 1, "outside code page 1252"},
        {"set S { title \"\\q\" }", 1, "unknown escape"},
        {"set S # comment\nset Ü", 2, "unexpected character"},
        {"set S { revision 12x }", 1, "malformed number"},
        {"field A text", 1, "expected 'set', 'form', 'extend' or 'file'"},
        {"set S { title \"a\" \"b\" }", 1, "unexpected 'b'"},
        {"set S { title \"a\" { } }", 1, "takes no body"},
        {InForm("field X amount = (A +\n B"), 2, "bracket is not closed"},
        {InForm("field X amount = A +\n\n nothing"), 4, "unknown name 'nothing'"},
        {Repeated("a {", 100), 1, "nested too deeply"},
    };
    for (const Case& broken : cases)
        ExpectError(broken);
}

TEST(CompileErrors, DefinitionsThatTheProgramWouldRefuseOrMisread) {
    const Case cases[] = {
        {"form F main", 1, "belongs to no set"},
        {"set S\nset S", 2, "set S is defined twice"},
        {"set S\nform F main\nform F attachment", 3, "form F is defined twice"},
        {"set SIXTEENCHARACTER", 1, "1 to 15 characters"},
        {"set S\nform NINECHARS main", 2, "longer than 8 characters"},
        {"set S\nform F big", 2, "expected a form kind"},
        {"set S { revision 0 }", 1, "0 is not between 1 and 32767"},
        {"set S {\n lead_form F\n}", 2, "set S has no form F"},
        {"set S\nform K associated of F", 2, "set S has no form F"},
        {"set S\nform A associated of B\nform B associated of A", 2, "among its own parents"},
        {"file \"../X.1PA\"", 1, "a file name has"},
        {InForm("copies 2"), 1, "a main form has no copies"},
        {InForm("colour 3"), 2, "unknown statement 'colour' in a form"},
        {InForm("title \"a\"\ntitle \"b\""), 3, "'title' is given twice"},
        {InForm("flags auditor"), 2, "expected a flag of a form"},
        {InForm("title_field X"), 2, "form F has no field X"},
        {InForm("master N.L"), 2, "form N has no line L"},
        {InForm("field A text"), 2, "field A is defined twice"},
        {InForm("field \"a\" text"), 2, "field A is defined twice"},
        {InForm("field X float"), 2, "expected a type"},
        {InForm("field X money round_up round_down"), 2, "cannot round both"},
        {InForm("field X money min 2 max 1.99"), 2, "above its maximum"},
        {InForm("field X money max 1.999"), 2, "more than 2 decimal places"},
        {InForm("field X money max 30_000_000"), 2, "too large for its type"},
        {InForm("field X text { }"), 2, "empty list of choices"},
        {InForm("field X link opens F"), 2, "must open an attachment"},
        {InForm("field X amount opens N.Q"), 2, "form N has no field Q"},
        {InForm("field G one_of; field X check; field Y text\nfield Z check"), 3, "must follow the head"},
        {InForm("line M rows 2 { }"), 2, "has no fields"},
        {InForm("line M rows 0 { field X text }"), 2, "0 is not between"},
        {InForm("line M rows 2 sort A { field X text }"), 2, "is not on line M"},
        {InForm("line M rows 2 continued N { field X text opens N }"), 2, "cannot open another form"},
        {InForm("order A B A"), 2, "listed twice"},
        {InForm("after C[4] goto A"), 2, "4 is not between 1 and 3"},
        {InForm("texts 2110 \"x\""), 1, "block 2110 of F is defined twice"},
        {InForm(Repeated("field X@ text \"" + std::string(250, 'x') + "\";", 300)), 1, "larger than 65535 bytes"},
        {InForm("block 7 { u8 256 }"), 2, "256 is not between"},
    };
    for (const Case& broken : cases)
        ExpectError(broken);
}

TEST(CompileErrors, Calculations) {
    const Case cases[] = {
        {InForm("field X amount = Q"), 2, "form F has no field Q"},
        {InForm("field X amount = C"), 2, "field C needs a row"},
        {InForm("field X amount = A[1]"), 2, "field A has no rows"},
        {InForm("field X amount = C[4]"), 2, "4 is not between 1 and 3"},
        {InForm("field X amount = N.W"), 2, "form N needs a copy number"},
        {InForm("field X amount = F[1].A"), 2, "form F takes no copy number"},
        {InForm("field X amount = N[*].W"), 2, "only in sum()"},
        {InForm("field X amount = K.X"), 2, "is reached from here as N:K"},
        {InForm("field X amount = F:K.X"), 2, "form K does not belong to F"},
        {InForm("field X amount = ITEM.BETRAG"), 2, "only through the field it fills"},
        {InForm("field X amount = parent.A"), 2, "has no parent"},
        {InForm("field X amount = abs(A, B)"), 2, "'abs' takes 1 argument"},
        {InForm("field X amount = sqrt(A)"), 2, "unknown function 'sqrt'"},
        {InForm("field X amount = lookup(t, A)"), 2, "has no table 't'"},
        {InForm("field X amount = 3_000_000_000"), 2, "too many digits"},
        {InForm("field Y check\nfield X amount = Y"), 3, "has no group head"},
        {InForm("line M rows 2 {\nfield X amount = 1 }"), 3, "has no field for entry"},
        {InForm("table t integer integer { 2 1\n 2 3 }"), 3, "keys of a table must ascend"},
        {InForm("table t text integer { 1 1 }"), 2, "holds numbers"},
        {InForm("calc P { N[1].W = 1 }"), 2, "only its own fields"},
        {InForm("calc P { parent = 1 }"), 2, "only an itemization"},
        {InForm("calc P { check A sensible }"), 2, "expected a check rule"},
        {InForm("calc P { if A { var v amount }\n B = v }"), 3, "unknown name 'v'"},
        {InForm("calc P { var v amount\n var v text }"), 3, "'v' is defined twice"},
        {InForm("calc P { else { } }"), 2, "expected a statement"},
        {InForm("calc P { return 1 }"), 2, "unexpected '1'"},
        {InForm("function f(n integer) { return f(n - 1) }"), 2, "unknown function 'f'"},
        {InForm("calc P { B = 1 }\ncalc Q { B = 2 }"), 3, "field B is computed by P too"},
        {InForm("field G one_of; field X check = A\nfield Y check = B"), 3, "field G is computed by X too"},
        {InForm("field X amount = Y\nfield Y amount = X"), 2, "circular calculation: F.X needs F.Y needs F.X"},
        {InForm("calc P { A = N[1].V }"), 2, "circular calculation: F.P needs N.V needs F.P"},
        {"set S; form N attachment {\nfield X amount = N[copy() - 1].X; independent X of N.X }", 2, "N.X needs N.X"},
        {InForm("independent P of N.V"), 2, "form F has no item P"},
        {InForm(Repeated("calc P@ { };", 301)), 2, "at most 300"},
        {InForm("field X text = A" + Repeated(" & A", 199)), 2, "more than 200 places"},
        {InForm("function f() { return A" + Repeated(" & A", 150) + " }\nfield X text = " + Repeated("A & ", 50) +
                "f()"),
         3, "more than 200 places"},
        {InForm("field X amount = " + Repeated("(", 200) + "1" + Repeated(")", 200)), 2, "nested too deeply"},
        {InForm("asm P { jump nowhere }"), 2, "label 'nowhere' is not defined"},
        {InForm("asm P { fly }"), 2, "expected an instruction"},
    };
    for (const Case& broken : cases)
        ExpectError(broken);
}

TEST(CompileErrors, Layouts) {
    const auto section = [](const std::string& elements) { return InForm("layout { section {\n" + elements + " } }"); };
    // Places A, B and L, the fields and the line of form F. An entry that should fail at the end
    // of the layout needs this, or it would stop at a field that is not placed.
    const std::string complete = "section { row A B; table L }";
    // Faults in an element are reported before the check that every field is placed, which is why
    // "row A A" can leave out B and L. The lower limit of "table L rows 1" is 2, the upper one
    // comes from the 3 rows of L. The note has 20 asterisks, each of which switches the font.
    const Case cases[] = {
        {section("row A; table L"), 2, "field B is neither placed nor 'hidden'"},
        {section("row A A"), 3, "field A is placed twice"},
        {section("row C"), 3, "belongs in a table"},
        {section("table L { column A }"), 3, "not on line L"},
        {section("table L rows 1"), 3, "1 is not between 2 and 3"},
        {section("table L across \"one\""), 3, "a text for each of its rows"},
        {section("boxes A width 50 B width 50"), 3, "too wide"},
        {section("row A" + Repeated(" blank", 5)), 3, "too wide"},
        {section(Repeated("space;", 70)), 3, "longer than a page"},
        {section("note \"" + Repeated("*a*b", 10) + "\""), 3, "font too often"},
        {InForm("field H amount hidden; layout { section { row H } }"), 2, "not one that is shown"},
        {InForm("line U rows unlimited { field D text }; layout { section { table U } }"), 2, "how many 'rows'"},
        {InForm("layout { " + complete + "\n" + Repeated("masthead \"x\";", 16) + " }"), 3, "page is full"},
        {InForm("layout { " + complete + "; page; worksheet { } }"), 2, "every page needs"},
        {"set S\nextend form F in S { }", 2, "no such definition"},
    };
    for (const Case& broken : cases)
        ExpectError(broken);
}

TEST(CompileErrors, ScriptsAndConversions) {
    const auto inSet = [](const std::string& statements) {
        return "extend set S {\n" + statements + " }\n" + InForm("");
    };
    const auto node = [&](const std::string& statements) {
        return inSet("group \"g\" { node \"n\"(p) { " + statements + " } }");
    };
    // The flat sum of 71 ones is refused as nested too deeply: here a chain of operators uses up
    // depth even without brackets.
    const Case cases[] = {
        {node("call \"n\"(1)"), 2, "there is no subnode 'n' of 'g'"},
        {node("goto \"n\""), 2, "takes 1 argument(s)"},
        {node("done \"t\" \"i\""), 2, "there is no item 'i' of 't'"},
        {node("x = 1"), 2, "unknown name 'x'"},
        {node("var p"), 2, "declared twice"},
        {node("A = 1"), 2, "as FORM.A"},
        {node("p = F.C"), 2, "needs a row"},
        {node("p = 1" + Repeated(" + 1", 70)), 2, "nested too deeply"},
        {node("ask \"t\" { edit \"e\" into A }"), 2, "not 'on' a form"},
        {node("report"), 2, "a statement of the interview"},
        {inSet("audit \"a\" \"b\" { pause 1 }"), 2, "a statement of the audit"},
        {inSet("topic \"t\" { item \"i\" \"g\" \"n\" }"), 2, "there is no node"},
        {inSet("group \"g\" { }; group \"g\" { }"), 2, "defined twice"},
        {inSet("conversion update \"T\" \"t\" { reads F }"), 2, "give its kind and fields"},
        {inSet("conversion update \"T\" \"t\" { fills F F }"), 2, "listed twice"},
        {inSet("conversion transfer \"S\" \"t\" { carry G.A }"), 2, "set converted from is not known"},
        {inSet("conversion transfer \"S\" \"t\" { carry F.Z }"), 2, "no field or line Z"},
        {inSet("conversion transfer \"S\" \"t\" { carry F.C to F.C }"), 2, "carried with its line"},
        {inSet("conversion transfer \"S\" \"t\" { carry F.A; asm block 16000 conversion { nothing } }"), 2,
         "either 'carry' or its own program"},
    };
    for (const Case& broken : cases)
        ExpectError(broken);
}

TEST(CompileErrors, NameTheSourceTheyAreIn) {
    const formc::Source sources[] = {{"a/good.form", "set S"}, {"a/bad.form", "\nform F main in S { copies x }"}};
    // The missing number is reported although a main form may have no copies at all, as the value
    // is read before that rule is applied.
    EXPECT_THAT([&] { formc::Compile(sources); },
                testing::ThrowsMessage<formc::CompileError>(StartsWith("a/bad.form:2: expected a whole number")));
}

TEST(CompileErrors, ADirectoryIsNotAnEmptySource) {
    const TempDirectory directory;
    // On some systems a directory can be opened like a file and only reading from it fails. A
    // reader that checked just the opening would return an empty text, which would then compile as
    // an empty source.
    EXPECT_THROW(formc::ReadSource(directory.Path()), std::runtime_error);
}

TEST(CompileErrors, AFileThatCannotBeWrittenIsReported) {
    const TempDirectory directory;
    // Kept as an object of its own, so it does not depend on how long the result of Compile lives.
    const formc::Resources resources = formc::Compile("set S").at("FORMS.1PA");
    // The parent directory does not exist, so the file cannot be created whatever rights the user
    // has. A write-protected directory would not stop an administrator.
    EXPECT_THROW(formc::WriteDefinitionFile(resources, directory.Path() / "missing" / "X.1PA"), std::runtime_error);
}

} // namespace
