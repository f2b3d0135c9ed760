/*
 * Sets up a product with the calculation manager and the program's message list, so that tests can
 * type values and read the resulting messages as text. Both constructors install the list once the
 * base environment exists, and List finds it there again. Typing enters a value and then works off
 * the pending calculation; only after that do the entries and cell marks reflect it.
 */
#include "tests/interview/messagereturn.h"

#include "calc/zCalcRecalcManager.h"
#include "interview/znvFormSetRecords.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsCalcServices.h"

#include <gtest/gtest.h>

#include <stdexcept>

// ANLAGE is declared second but has the lower number, so sorting by number differs from the order
// of declaration.
const std::string kMessageDefinitions = R"(
set TEST
form MAIN main {
    title "Hauptvordruck"
    number 20
    field KINDER integer "Kinder"
    field NAME text "Name"
    calc RULES { check KINDER < 10 }
    second_part
    field SUMME money "Summe"
}
form ANLAGE attachment {
    title "Anlage"
    number 10
    field BETRAG money "Betrag"
    line POSTEN rows 3 { field WERT integer "Wert" }
    calc RULES { check BETRAG < 100 }
    calc ROWS { for r in POSTEN { check WERT < 5 } }
}
)";

MessageProduct::MessageProduct(std::string_view definitions)
    : TestEnvironment(definitions, zCalcRecalcManager::Create) {
    InstallMessageList(environment);
}

MessageProduct::MessageProduct(ShippedDefinitions) : TestEnvironment(ShippedDefinitions{}, zCalcRecalcManager::Create) {
    InstallMessageList(environment);
}

zfdCalcMessageList& MessageProduct::List() {
    return *dynamic_cast<zfdCalcMessageList*>(environment.GetAlertingErrorList());
}

void MessageProduct::Calculate() {
    // One run may leave or create further work, so it repeats until nothing is pending; past
    // 10,000 rounds it throws rather than hang the test.
    for (int steps = 0; environment.GetRecalcScheduler()->GetPendingCount() > 0; ++steps) {
        if (steps > 10'000)
            throw std::runtime_error("the calculation does not come to rest");
        zccStatus status = kStatusOk;
        environment.RunRecalc(status, false, false);
    }
}

void MessageProduct::Type(zfsForm& form, const zccNameKey& field, std::string_view text, uint16_t row) {
    Enter(form, field, text, row);
    Calculate();
}

std::vector<std::string> MessageProduct::Entries() {
    std::vector<std::string> entries;
    for (uint16_t i = 0; i < List().Count(); ++i) {
        const zfeCalcMessage& entry = List().At(i);
        zccString text;
        EXPECT_EQ(List().GetMessageText(text, i, false), kStatusOk);
        zccNameKey field;
        entry.GetForm()->GetFieldName(entry.field, field);
        // Row 0 is written without brackets, as in "MAIN.KINDER ist zu groß"; row 2 gives
        // "ANLAGE[1].WERT[2] ...".
        entries.push_back(PathOf(*entry.GetForm()) + "." + field.ToText() +
                          (entry.row ? "[" + std::to_string(entry.row) + "]" : "") + " " + AnsiToUtf8(text));
    }
    return entries;
}

bool MessageProduct::IsMarked(const zfsForm& form, const zccNameKey& field, uint16_t row) {
    // A cell that does not exist counts as unmarked.
    const zfsFieldCell* cell = form.FindCell(FieldOf(form, field), row, true);
    return cell && (cell->GetValue().GetFlags() & kValueInError) != 0;
}
