#pragma once

#include "import/importconstants.h"
#include "import/zimTxfImportJob.h"
#include "returndata/zfdCellIterator.h"
#include "tests/returndata/support/testreturn.h"

#include <gmock/gmock.h>

// A small set with an import map of one code for each way of applying.
inline constexpr std::string_view kImportDefinitions = R"(
    set DEMO {
        lead_form MAIN; display_name "Federal"; flags import
        import_link 100 MAIN GIFTS "" byte6 "+" texts "" "Spenden"
        import_link 101 MAIN GIFTS "" byte6 "-"
        import_link 102 MAIN GIFTS "" byte6 "R"
        import_link 110 MAIN TOLL NOTE texts "" "Maut"
        import_link 200 JOB WAGE "" byte5 1 texts "N" "Arbeitslohn"
        import_link 210 JOB WAGE "" byte5 1 byte13 "C" texts "L" "Zeilen"
        import_link 220 LOAN SUM BANK byte5 1 texts "D"
        import_link 300 MAIN COST WHAT byte13 "E" word7 1 texts "" "Kosten"
        import_link 400 MAIN FROM "" byte11 2 texts "" "Zeitraum"
        import_link 400 MAIN UNTIL "" part 2
        import_link 401 MAIN A1 "" byte11 2
        import_link 401 MAIN A2 "" part 2
        import_link 500 MAIN D1 "" byte11 8 texts "" "" "1/1/96" "3/31/96"
        import_link 500 MAIN Q1 "" part 2
        import_link 500 MAIN D2 "" part 3 texts "" "" "4/1/96" "6/30/96"
        import_link 500 MAIN Q2 "" part 4
        import_link 500 MAIN D3 "" part 5 texts "" "" "7/1/96" "12/31/96"
        import_link 500 MAIN OPEN "" part 6
        import_link 500 MAIN D4 "" part 7 texts "" "" "1/1/97" "1/1/97"
        import_link 500 MAIN Q4 "" part 8
        import_link 600 NOFORM X ""
        import_link 601 MAIN NOFIELD "" texts "" "Fehlt"
    }
    form MAIN main {
        title "Mantelbogen"
        field GIFTS money "Spenden"; field TOLL money; field NOTE text
        line COSTS rows 3 { field WHAT text; field COST money }
        field FROM date; field UNTIL date; field A1 money; field A2 money
        field D1 date; field Q1 money; field D2 date; field Q2 money; field D3 date; field Q3 money
        field D4 date; field Q4 money; field OPEN money
    }
    form JOB attachment { title "Lohn"; copies 2; title_field NAME; field NAME text; line WAGES rows 2 { field WAGE money } }
    form LOAN associated of JOB { title "Darlehen"; copies 2; title_field BANK; field BANK text; field SUM money }
    form ITEM itemization {
        field TTL text output
        line POSTEN rows 3 { field BELEG text; field BETRAG money }
    }
)";

class ImportFixture : public testing::Test {
protected:
    ImportFixture() { calc.TakeChanges(); }

    // Every value of the return, one a line: path.field[row] = value, with " *" for a value the TXF import marked.
    std::string Values() const {
        std::string text;
        zccStatus status = kStatusOk;
        const zfsFormOrder order{true, zfsAnchorMode::SortOnly, zfsFormOrder::kHeaderTexts,
                                 zfdFormHeader::kMessageNumber};
        std::vector<std::string> lines;
        zfsFormIterator forms(status, formSet, order);
        for (zfsForm* form = forms.FirstMatch(); form; form = forms.NextMatch()) {
            for (uint16_t number = 0; number < form->GetCellCount(); ++number) {
                const zfsFieldCell& cell = *form->GetCellTable()->CellAt(number);
                if (!cell.HasValue() || cell.IsPurelyCalculated())
                    continue;
                zccNameKey field;
                form->GetFieldName(cell.GetFieldIndex(), field);
                // The title a new copy is given.
                if (Shown(*form, field, cell.GetRow()) == "ohne Titel")
                    continue;
                std::string line = PathOf(*form) + "." + field.ToText();
                if (cell.GetRow())
                    line += "[" + std::to_string(cell.GetRow()) + "]";
                line += "=" + Shown(*form, field, cell.GetRow());
                if (cell.HasFlags(zimCellMark::kTxf))
                    line += " *";
                lines.push_back(line);
            }
        }
        std::sort(lines.begin(), lines.end());
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    }

    // One item of a record.
    static std::unique_ptr<zimImportItem> Item(std::vector<std::string> values, std::string copyLine = "1",
                                               std::string description = {}) {
        auto item = std::make_unique<zimImportItem>();
        item->SetCopyLine(copyLine);
        item->SetDescription(description);
        for (const std::string& value : values)
            item->AddValue(value);
        return item;
    }

    zccStatus Apply(uint16_t code, const std::vector<std::unique_ptr<zimImportItem>>& items) {
        std::vector<zimImportItem*> pointers;
        for (const auto& item : items)
            pointers.push_back(item.get());
        return job.ApplyValue(code, pointers);
    }

    std::vector<zccStatus> Problems() const {
        std::vector<zccStatus> statuses;
        for (size_t i = 0; i < job.GetReport().Count(); ++i)
            statuses.push_back(job.GetReport().At(i)->GetStatus());
        return statuses;
    }

    TestEnvironment env{kImportDefinitions};
    RecordingCalc& calc = env.Calc();
    zfsFormSet& formSet = env.NewReturn();
    zfsForm& mainForm = AddForm(formSet, "MAIN");
    zimTxfImportJob job{formSet};
    zccStatus status = kStatusOk;
};
