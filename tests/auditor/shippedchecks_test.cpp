// The audit of the shipped 1996 forms: each check finds what it is there for, and nothing on a return without it.

#include "auditor/zrvFindingCursor.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsFormSet.h"
#include "tests/auditor/support/auditorsupport.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

enum Check : uint16_t { kBank, kWages, kPerson, kChurch, kHints, kMessages };

// A return of the shipped forms that none of the checks has anything to say about.
struct ShippedReturn {
    ShippedReturn() {
        est1a = formSet.FindForm("EST1A");
        if (!est1a)
            est1a = &AddForm(formSet, "EST1A");
        product.Type(*est1a, "NAME", "Muster");
        product.Type(*est1a, "VORNAME", "Max");
        product.Type(*est1a, "GEBURT", "01.02.1960");
        n = &AddForm(formSet, "N", 1);
        product.Type(*n, "BRUTTO", "40000");
        product.Type(*n, "LST", "12000");
        product.Type(*est1a, "KONTO", "123456");
    }

    // "check: text" of every finding, up to its first line break; a text that ends in a link to its field has the
    // link's path too.
    std::vector<std::string> Findings() {
        zccStatus status = kStatusOk;
        zrvAuditorCursor cursor(status, &formSet, &product.List());
        EXPECT_EQ(status, kStatusOk);
        EXPECT_EQ(cursor.GetEvaluator()->GetResultCount(), 6u);
        std::vector<std::string> found;
        while (std::unique_ptr<zhpTextBuffer> text = cursor.NextTextFinding(status)) {
            std::string plain(text->Text());
            plain = plain.substr(0, plain.find("\n\n<<") == std::string::npos ? plain.find("\n")
                                                                              : plain.find(">", plain.find("\n\n<<")));
            found.push_back(std::to_string(cursor.GetCurrentFinding()->GetNumber()) + ": " + AnsiToUtf8(plain));
        }
        EXPECT_EQ(status, kStatusOk);
        EXPECT_EQ(cursor.TakeCheckFailure(), kStatusOk);
        return found;
    }

    MessageProduct product{ShippedDefinitions{}};
    zfsFormSet& formSet = product.NewReturn();
    zfsForm* est1a = nullptr;
    zfsForm* n = nullptr;
};

TEST(ShippedChecks, AReturnInOrderHasNoFindings) {
    EXPECT_THAT(ShippedReturn().Findings(), ElementsAre());
}

TEST(ShippedChecks, EachCheckFindsWhatItIsThereFor) {
    struct Case {
        const char* what;
        std::function<void(ShippedReturn&)> change;
        std::string finding;
    };
    const Case cases[] = {
        {"refund without an account", [](ShippedReturn& t) { t.product.Type(*t.est1a, "KONTO", ""); },
         "0: Sie erhalten voraussichtlich eine Erstattung, haben aber keine Bankverbindung angegeben."},
        {"wages without wage tax", [](ShippedReturn& t) { t.product.Type(*t.n, "LST", ""); },
         "1: Zum Bruttoarbeitslohn der Anlage N 1 ist keine Lohnsteuer angegeben."},
        {"no date of birth", [](ShippedReturn& t) { t.product.Type(*t.est1a, "GEBURT", ""); },
         "2: Das Geburtsdatum fehlt."},
        {"joint without the spouse",
         [](ShippedReturn& t) {
             t.product.Type(*t.est1a, "ZUSAMMEN", "X");
             t.product.Type(*t.est1a, "E_VORNAM", "Eva");
         },
         "2: Sie haben die Zusammenveranlagung gewählt, aber die Angaben zum Ehegatten sind unvollständig:"},
        {"church tax without religion", [](ShippedReturn& t) { t.product.Type(*t.est1a, "KIST", "500"); },
         "3: Sie haben Kirchensteuer gezahlt, aber keine Religion angegeben."},
        {"expenses below the lump sum", [](ShippedReturn& t) { t.product.Type(*t.n, "VERBAND", "300"); },
         "4: Ihre Werbungskosten in der Anlage N 1 liegen unter dem Arbeitnehmer-Pauschbetrag von 2.000 DM, der "
         "ohnehin abgezogen wird. Sie ändern an der Steuer nichts:"},
        {"an overridden amount", [](ShippedReturn& t) { Enter(*t.n, "WK", "2500", 0, kCellOverridden); },
         "4: Überschriebener Betrag.:"},
        {"a calculation message", [](ShippedReturn& t) { t.product.Type(*t.n, "SOLZ", "13000"); },
         "5: ist zu groß:\n\n<<N[1].SOLZ"},
    };
    for (const Case& test : cases) {
        ShippedReturn fresh;
        test.change(fresh);
        EXPECT_THAT(fresh.Findings(), Contains(StartsWith(test.finding))) << test.what;
    }
}

} // namespace
