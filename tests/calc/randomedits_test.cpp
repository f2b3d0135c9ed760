// The data model must tell the engine of every edit. If it forgets one, calculating everything again gives other
// values than following the edits did.

#include "returndata/zfsCalcServices.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/returndata/support/samplereturn.h"
#include "tests/returndata/support/testreturn.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// One seed gives one fixed run of edits as long as the calls to Below keep their order, so a
// failing round can be repeated from the seed and round that the test prints.
class RandomEditor {
public:
    RandomEditor(zfsFormSet& formSet, unsigned seed) : m_formSet(formSet), m_random(seed) {}

    // Says what it did.
    std::string Edit() {
        zfsForm& form = *m_formSet.FormAt(Below(m_formSet.FormCount()));
        // Taken before the switch because case 1 deletes the form, while the text is still put
        // together afterwards.
        const std::string path = PathOf(form);
        // Of eight draws, one adds a form, one deletes one, two work on rows and four on a field.
        switch (Below(8)) {
        case 0:
            return "add to " + path + ": " + AddCopy(form);
        case 1:
            if (form.GetKind() != zfdFormKind::kMain)
                delete &form;
            return "delete " + path;
        case 2:
        case 3:
            return path + ": " + EditRows(form);
        default:
            return path + ": " + EditField(form);
        }
    }

private:
    static constexpr size_t kRowsInPlay = 3;

    // The limit must not be 0, as the remainder would then be undefined, and results above 65535
    // would be cut by the cast. Limit 8 gives 0 to 7.
    uint16_t Below(size_t limit) { return static_cast<uint16_t>(m_random() % limit); }

    std::string AddCopy(zfsForm& form) {
        zccStatus full = kStatusOk;
        // A form with the key N gets a REISE child. With another form the set gets one more N,
        // numbered one above its highest copy. A null result is an accepted outcome, so the status
        // is not looked at.
        const zfsForm* copy = form.GetNameKey() == "N"
                                  ? zfsForm::zfsFormChild(full, form, "REISE")
                                  : zfsForm::Create(full, m_formSet, "N", m_formSet.GetHighestCopyNumber("N") + 1);
        return copy ? PathOf(*copy) : "no room";
    }

    std::string EditRows(zfsForm& form) {
        const std::vector<zfsMember>& tables = form.GetMemberList()->GetMembers();
        if (tables.empty())
            return "no tables";
        // Copied, so that line and name do not depend on the member list once the edit has run.
        const zfsMember table = tables[Below(tables.size())];
        if (table.rowCapacity < kRowsInPlay)
            return "the rows of the two spouses stay as they are";
        // The two rows may be equal or in falling order. Even for rows 3 and 1 the edit has to
        // report kStatusOk.
        const uint16_t first = RowOf(table.rowCapacity);
        const uint16_t second = RowOf(table.rowCapacity);
        const bool swap = Below(2);
        EXPECT_EQ(swap ? form.SwapRows(table.line, first, second) : form.DeleteRows(table.line, first, second),
                  kStatusOk);
        return (swap ? "swap " : "delete ") + table.name.ToText() + " " + std::to_string(first) + " " +
               std::to_string(second);
    }

    std::string EditField(zfsForm& form) {
        const zfdTableLock lock(*form.GetDefinition());
        const uint16_t field = 1 + Below(form.GetDefinition()->GetFieldCount());
        const uint16_t row = RowOf(form.GetDefinition()->GetRowCountOfField(field));
        const zfdFieldRecord& record = *form.GetDefinition()->GetFieldRecord(field);
        const std::string name = record.name.ToText() + " " + std::to_string(row);
        const bool isAmount = record.type == kTypeAmount || record.type == kTypeWholeAmount;
        if (!record.Has(zfdFieldRecord::kInput) || form.FindItemizationForm(field, row) ||
            (!isAmount && record.type != kTypeCheckMark))
            return "leave " + name;
        // The draw comes last, so it is made just for amounts on forms that are not itemizations
        // themselves.
        if (isAmount && !form.IsItemization() && Below(4) == 0) {
            Enter(AddItemization(form, record.name, row), "BETRAG", "70", 1);
            return "itemize " + name;
        }
        Enter(form, record.name, Below(4) == 0 ? "" : isAmount ? std::to_string(Below(5000)) : "X", row);
        return "enter " + name;
    }

    // Capacity 0 gives row 0, which stands for a field outside a table. Otherwise rows count from
    // 1: capacity 2 gives 1 or 2, capacity 500 gives 1 to 3.
    uint16_t RowOf(size_t capacity) { return capacity == 0 ? 0 : 1 + Below(std::min(capacity, kRowsInPlay)); }

    zfsFormSet& m_formSet;
    std::mt19937 m_random;
};

TEST(RandomEdits, LeaveNothingUncalculated) {
    TestProgram program;
    program.InstallShipped();
    for (unsigned seed = 1; seed <= 4; ++seed) {
        ScriptedReturn taxReturn(program);
        zfsFormSet& formSet = taxReturn.FormSet();
        while (formSet.FormCount() > 0)
            delete formSet.FormAt(0);
        FillSampleReturn(formSet);
        RandomEditor editor(formSet, seed);
        for (int round = 0; round < 60; ++round) {
            const std::string first = editor.Edit();
            // Odd rounds put a second edit on top of the first before anything is calculated, so
            // edits also meet work that is still waiting.
            const std::string edits = round % 2 ? first + "; " + editor.Edit() : first;
            taxReturn.Calculate();
            const std::string followed = Describe(formSet);
            // Queues the whole return without resetting it. The next round then goes on from this
            // state, and the first difference ends the test.
            zfsCalcServices::Current()->CalcQueueAllForms(formSet);
            taxReturn.Calculate();
            ASSERT_EQ(followed, Describe(formSet)) << "seed " << seed << ", round " << round << ": " << edits;
        }
    }
}

} // namespace
