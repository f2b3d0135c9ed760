// The engine's results must not change when its insides are made faster. Random formulas over random entries are
// computed, and every field is compared with what the engine gave before (tests/fixtures/calc/differential.txt).
// After a change that is meant to alter results, write the file anew with TALDOR_REWRITE_FIXTURES=1 and read the
// difference before committing it.

#include "formdefs/zfdFormDef.h"
#include "returndata/zfsForm.h"
#include "tests/calc/support/itemrunner.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>

namespace {

constexpr int kForms = 40;
constexpr int kInputs = 4;
constexpr int kFormulas = 12;
constexpr int kEntries = 6;

constexpr const char* kTypes[] = {"money", "amount", "integer", "decimal2", "decimal4"};

class FormulaMaker {
public:
    explicit FormulaMaker(unsigned seed) : m_random(seed) {}

    int Below(int limit) { return static_cast<int>(m_random() % static_cast<unsigned>(limit)); }

    // Reads the inputs and the formulas before `field`.
    std::string Expression(int field, int depth) {
        if (depth == 0 || Below(4) == 0)
            return Leaf(field);
        const std::string a = Expression(field, depth - 1);
        const std::string b = Expression(field, depth - 1);
        switch (Below(12)) {
        case 0:
            return "(" + a + " + " + b + ")";
        case 1:
            return "(" + a + " - " + b + ")";
        case 2:
            return "(" + a + " * " + b + ")";
        case 3:
            return "(" + a + " / " + b + ")";
        case 4:
            return "(" + a + " mod " + b + ")";
        case 5:
            return "min(" + a + ", " + b + ")";
        case 6:
            return "max(" + a + ", " + b + ")";
        case 7:
            return std::string(Below(2) ? "abs(" : "round(") + a + ")";
        case 8:
            return std::string(Below(2) ? "floor(" : "ceiling(") + a + ")";
        case 9:
            return "(if " + a + (Below(2) ? " < " : " >= ") + b + " then " + a + " else " + b + ")";
        case 10:
            return "(if " + a + " = " + b + " then " + b + " else " + Leaf(field) + ")";
        default:
            return "(0 - " + a + ")";
        }
    }

    std::string Entry(const std::string& type) {
        const int whole = Below(200'001) - 100'000;
        if (type == "integer" || type == "amount")
            return std::to_string(whole);
        return std::to_string(whole) + "," + std::to_string(Below(100));
    }

private:
    std::string Leaf(int field) {
        switch (Below(5)) {
        case 0:
            return std::to_string(Below(1000));
        case 1:
            return std::to_string(Below(100)) + "." + std::to_string(Below(1000));
        case 2:
            if (field > 0)
                return "F" + std::to_string(Below(field));
            [[fallthrough]];
        default:
            return "I" + std::to_string(Below(kInputs));
        }
    }

    std::mt19937 m_random;
};

std::string Compute(int formIndex) {
    FormulaMaker maker(static_cast<unsigned>(formIndex) * 7919u + 17u);
    std::string source = "set S\nform MAIN main {\n";
    std::vector<std::string> inputTypes;
    for (int i = 0; i < kInputs; ++i) {
        inputTypes.emplace_back(kTypes[maker.Below(std::size(kTypes))]);
        source += "field I" + std::to_string(i) + " " + inputTypes.back() + "\n";
    }
    for (int i = 0; i < kFormulas; ++i)
        source += "field F" + std::to_string(i) + " " + kTypes[maker.Below(std::size(kTypes))] + " = " +
                  maker.Expression(i, 1 + maker.Below(4)) + "\n";
    source += "}";

    if (std::getenv("TALDOR_SHOW_FORMULAS"))
        std::cerr << source << "\n";
    ItemRunner runner(source);
    std::string results = "form " + std::to_string(formIndex) + "\n";
    for (int entry = 0; entry < kEntries; ++entry) {
        for (int i = 0; i < kInputs; ++i) {
            zfsForm& form = runner.Main();
            const zccNameKey name(("I" + std::to_string(i)).c_str());
            const zfdTableLock lock(*form.GetDefinition());
            const uint8_t type = form.GetDefinition()->GetFieldRecord(form.FindField(name))->type;
            ItemRunner::Enter(form, name, std::to_string(type) + ":" + maker.Entry(inputTypes[i]));
        }
        const zccStatus status = runner.RunAll(runner.Main());
        results += std::to_string(status);
        for (int i = 0; i < kFormulas; ++i)
            results += " " + ItemRunner::Read(runner.Main(), ("F" + std::to_string(i)).c_str());
        results += "\n";
    }
    return results;
}

TEST(Differential, RandomFormulasGiveWhatTheyGaveBefore) {
    std::string results;
    for (int form = 0; form < kForms; ++form)
        results += Compute(form);
    const std::filesystem::path fixture = SourcePath("tests/fixtures/calc/differential.txt");
    if (std::getenv("TALDOR_REWRITE_FIXTURES"))
        WriteWholeFile(fixture.string(), results);
    const std::string before = ReadWholeFile(fixture.string());
    ASSERT_FALSE(before.empty());
    // Line by line, so that a difference names its form and entry.
    std::istringstream expected(before), actual(results);
    std::string want, got;
    for (int line = 1; std::getline(expected, want); ++line) {
        std::getline(actual, got);
        EXPECT_EQ(got, want) << "line " << line;
    }
    EXPECT_EQ(results.size(), before.size());
}

} // namespace
