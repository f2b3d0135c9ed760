#include "formdefs/zfdListCache.h"
#include "returndata/zfdGroupTableView.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/calc/support/scriptrunner.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class CompiledScripts : public testing::Test {
protected:
    void Install(const std::string& statements) {
        program.Install("set S { const rate = 0.05\n" + statements + R"( }
            form F main { field A amount; field T text; field L link opens N; line ROWS rows 5 { field C money } }
            form N attachment { field W amount }; form K associated of N { field X amount })");
        taxReturn.emplace(program);
        runner.emplace(taxReturn->FormSet());
    }
    const zfdFormSetDef& Set() { return *taxReturn->FormSet().GetDefinition(); }

    TestProgram program;
    std::optional<ScriptedReturn> taxReturn;
    std::optional<ScriptRunner> runner;
};

TEST_F(CompiledScripts, ExpressionsMeanWhatTheyDoInFormulas) {
    const std::pair<const char*, const char*> cases[] = {
        {"2 + 3 * 4 - 20 / 5", "10"},
        {"(2 + 3) * -4", "-20"},
        {"-F.A + 100000", "99993"},
        {"17 mod 5", "2"},
        {"rate", "0,05"},
        {"-1.25", "-1,25"},
        {"empty", ""},
        {R"("a" & 1 + 1 & "b")", "a2b"},
        {"(1 < 2) & (1 > 2) & (2 <= 2) & (1 >= 2) & (1 = 1) & (1 <> 1)", "101010"},
        {"(true or true and false) & (not 1 = 2) & (true and false)", "110"},
        {"F.C[1 + 2]", "2,50"},
        {"N[2]:K.X", "9"},
        {"present(F.A) & present(F.T)", "10"},
        {"copies(N)", "2"},
        {"has_rows(F.ROWS) & rows(F.ROWS) & filled_rows(F.ROWS)", "131"},
        {"ceiling(1.2) & floor(1.8) & round(2.5) & abs(-4) & min(5, 6) & max(5, 6)", "213456"},
        {R"(upper("a") & lower("B") & length("abc") & position("abc", "b") & substring("wxyz", 2, 2))", "Ab32xy"},
        {R"(day(date("29.02.1996")) & month(date("29.02.1996")) & year(add_years(date("01.02.1996"), 2)))", "2921998"},
        {R"(days_in_month(add_months(date("01.01.1996"), 1)) & days_in_year(1996))", "29366"},
        {R"(age(date("01.01.1996"), date("02.01.1960")))", "35"},
        {"has_messages()", "0"},
    };
    std::string body;
    for (const auto& [expression, value] : cases)
        body += "call \"show\"(" + std::string(expression) + ")\n";
    Install(R"(group "g" { subnode "show"(x) { }; node "n" { )" + body + "} }");
    taxReturn->Enter("F.A=7 F.C[3]=2,50 N[1].W=1 N[2]:K.X=9");
    const std::vector<std::string> log = runner->RunNode("g", "n");
    ASSERT_EQ(log.size(), std::size(cases));
    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i], "call 1 g/show(" + std::string(cases[i].second) + ")") << cases[i].first;
}

TEST_F(CompiledScripts, BranchLoopAndFillTheReturn) {
    Install(R"(group "g" { node "n" {
        var sum = 0
        for i = 1 to 4 {
            if i = 1 { F.C[i] = 1.5 } else if i = 2 { sum = sum + 10 } else { sum = sum + i }
            if i = 9 { sum = 0 }
        }
        while sum < 100 { sum = sum * 2 }
        evaluate sum
        N[1]:K.X = sum
        link F.L to N[1]
        return
        F.A = 1
    } })");
    runner->RunNode("g", "n");
    EXPECT_EQ(taxReturn->Read("N[1]:K.X"), "136");
    EXPECT_EQ(taxReturn->Read("F.C[1]"), "1,50");
    EXPECT_EQ(taxReturn->Read("F.A"), "");
    EXPECT_NE(taxReturn->Form("F").FindCell(3, 0), nullptr) << "the link";
}

TEST_F(CompiledScripts, InterviewIsFoundByTopicAndByField) {
    Install(R"(topic "Start" { item "First" "b" "main" }
        group "b" {
            node "main" {
                var pick
                ask "Title", "Sub" & 1 on F.C[2] media "clip" focus 2 no_next {
                    text "Read"; edit "Cost" into C[2] width 9 right; check "On" into pick below
                    radio "R" into pick choices "x", 1 + 1; combo "C" into T choices "y"
                    list "L" into pick style 2 new_column choices "z"; button "Go"
                }
                if answer = "Go" { done "Start" "First"; pause 1; pause 2; findings F.CHECK; goto "a" "wage"(2) }
            }
        }
        group "a" {
            node "fixed" { ask on N[1] { edit "" into W } }
            node "wage"(copy) mode 2 { ask on N[copy] { edit "" into W } }
        }
        scripts F { script CHECK { } })");
    EXPECT_THAT(
        runner->RunNode("b", "main", {"Go"}),
        ElementsAre("ask Title/Sub1 F.C[2] media clip focus 1 no_next {2,3,0 Read} {3,1,9 Cost >C[2]} {4,2,0 On >1} "
                    "{5,3,0 R >1 (x, 2)} {6,3,20 C >T (y)} {7,4,2 L >1 (z)} {1,3,0 Go}",
                    "done Start/First", "55", "54", "call 2 F/CHECK()", "call 0 a/wage(2)"));

    zfdBlock3300 topics(&Set());
    zccString topic, item, group, node;
    ASSERT_EQ(topics.Load(), kStatusOk);
    EXPECT_TRUE(topics.Next(topic) && topics.NextInner(item, group, node));
    EXPECT_TRUE(topic == "Start" && item == "First" && group == "b" && node == "main");

    zccStatus status = kStatusOk;
    uint16_t groups[2] = {}, number = 0;
    size_t count = 0;
    ASSERT_TRUE(zfdFcCache::Lookup(status, Set())->LookupFormNumbers(status, "N", groups, count) && count == 1);
    zfdBlock3305 description;
    description.SelectEntry(&Set(), groups[0]);
    ASSERT_EQ(description.Load(), kStatusOk);
    ASSERT_TRUE(description.FindInList("N", "W", number));
    description.FindEntry(number, node);
    EXPECT_EQ(node, "wage") << "the node that takes the copy number";

    zfdGroupTableView table(&Set());
    zfdOffsetListRecE script;
    ASSERT_TRUE(table.Find(status, "a", "wage", script));
    EXPECT_EQ(table.GetFoundValue(), 2);
    EXPECT_THAT(runner->Run(script, {3}), ElementsAre("ask / N[3]. {3,3,20  >W}"));
}

TEST_F(CompiledScripts, AuditsCallTheScriptsOfForms) {
    Install(R"(audit "one" "First" { }
        audit "two" "Second" words 1 2 3 { report_messages; report_overrides N[2]; call N.WAGE(4) }
        group "g" { node "fix"(copy) { } }
        scripts F { script WHOLE about F says "all" { } }
        scripts N {
            script WAGE(copy) about N[3].W says "too ", "low" leads_to "g" "fix"(5) { report; report information; call HELP(copy) }
            script HELP(x) { }
        })");
    zfdBlock3400 audits(&Set());
    zfdScreenEntry audit;
    zccStatus status = audits.Load();
    ASSERT_TRUE(audits.Next(status, audit) && audits.Next(status, audit));
    EXPECT_TRUE(audit.name == "two" && audit.displayText == "Second" && audit.words[2] == 3);
    const auto reader = audits.CreateReader(status, audit.number);
    ASSERT_EQ(reader->Load(), kStatusOk);
    EXPECT_THAT(runner->Run(reader->GetValueA()), ElementsAre("103", "105 N[2]", "call 1 N/WAGE(4)"));

    zfdBlock3405 directory;
    zfdBlock3410 programs;
    zfdOffsetListRecB script;
    uint16_t number = 0;
    const auto find = [&](const char* form, const char* name) {
        uint16_t index = 0;
        const bool listed = zfdDgCache::Lookup(status, Set())->IndexOf(form, index);
        directory.SelectEntry(&Set(), index);
        programs.SelectEntry(&Set(), index);
        return listed && directory.Load() == kStatusOk && programs.Load() == kStatusOk &&
               directory.FindName(name, number) && programs.LocateEntry(number, script);
    };
    ASSERT_TRUE(find("F", "WHOLE"));
    EXPECT_EQ(runner->Describe(*zfdDetachPointer8(script)->GetValueB()), "F");
    ASSERT_TRUE(find("N", "WAGE"));
    EXPECT_THAT(runner->Run(script, {4}), ElementsAre("report 0", "report 1", "call 1 N/HELP(4)"));
    const auto finding = zfdDetachPointer8(script);
    EXPECT_EQ(runner->Describe(*finding->GetValueA()) + runner->Texts(*finding), "N[3].W(too , low)");
    EXPECT_EQ(runner->Describe(*zfdDetachPointer12(script)), "0 g/fix(5)");
    EXPECT_TRUE(!directory.FindName("HELP", number) && directory.FindNameB("HELP", number));
}

} // namespace
