// The text of the status bar's pane for the current field: what kind of field it is and where its value came from.

#include "foundation/zccResString.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"
#include "shell/zafStatusBar.h"
#include "tests/returndata/support/testreturn.h"

#include <gmock/gmock.h>

namespace {

// TOTAL takes its value from another form of the set.
const char kDefinitions[] = R"(
    set BUND { lead_form MAIN; display_name "Federal" }
    form MAIN main {
        field NAME text; field BORN date; field COUNT integer; field PHONE phone
        field CALC money output
        field TOTAL money opens SRC.AMOUNT
    }
    form SRC attachment { field AMOUNT money }
)";

std::string KindOf(const zfsForm& form, const char* field) {
    const UINT id = FieldKindTextId(form, FieldOf(form, field), 0);
    return id ? AnsiToUtf8(zccResString(static_cast<uint16_t>(id)).CStr()) : std::string();
}

TEST(FieldKindPane, TheKindOfTheFieldTheFormItsValueComesFromAndItsOriginInThatOrder) {
    TestEnvironment product(kDefinitions);
    zfsFormSet& formSet = product.NewReturn("BUND");
    zfsForm& main = AddForm(formSet, "MAIN");
    AddForm(formSet, "SRC");
    struct Case {
        const char* field;
        const char* text;
    };
    for (const Case& c :
         {Case{"NAME", "Texteingabefeld"}, Case{"BORN", "Datumsfeld"}, Case{"COUNT", "Numerisches Eingabefeld"},
          Case{"PHONE", "Numerisches Eingabefeld"}, Case{"CALC", "Berechneter Betrag"}, Case{"TOTAL", "Tracera"}})
        EXPECT_EQ(KindOf(main, c.field), c.text) << c.field;

    // An overridden value is named so even in a Tracera field; a value computed into an input field is computed.
    Enter(main, "TOTAL", "12,00", 0, kCellOverridden);
    EXPECT_EQ(KindOf(main, "TOTAL"), "Überschriebener Betrag");
    Enter(main, "COUNT", "3", 0, kCellCalculated);
    EXPECT_EQ(KindOf(main, "COUNT"), "Berechneter Betrag");
    Enter(main, "NAME", "Muster", 0, kCellImported | kCellOverridden);
    EXPECT_EQ(KindOf(main, "NAME"), "Importierter Betrag") << "the first origin that applies";
}

} // namespace
