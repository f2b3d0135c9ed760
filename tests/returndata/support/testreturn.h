#pragma once

// Returns for tests, benchmarks and fuzz targets. Whatever goes wrong in setting one up throws. Texts are UTF-8.

#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsProductContext.h"
#include "tests/formdefs/support/testproduct.h"
#include "tests/returndata/support/recordingcalc.h"

struct ShippedDefinitions {};

// An opened product environment in a temporary program directory. Its engine is a RecordingCalc unless a factory
// makes another.
class TestEnvironment {
public:
    using Factory = zfdProductEnvironment::RecalcManagerFactory;

    // The definitions are in the language of tools/formc.
    explicit TestEnvironment(std::string_view definitions, Factory engine = {});
    explicit TestEnvironment(ShippedDefinitions, Factory engine = {});

    // The program ends, other definitions are installed, and it starts again. Open returns are gone afterwards.
    void Restart(std::string_view definitions);

    zfsProductContext& Context() const { return *environment.GetProductContext(); }
    RecordingCalc& Calc() const { return dynamic_cast<RecordingCalc&>(*environment.GetRecalcScheduler()); }

    // Without a form set. It becomes the active return, and goes with the environment unless it is deleted before.
    zfsReturnFile& NewEmptyReturn();
    // The one form set of a new return, active and attached; without a name, the catalogue's first.
    zfsFormSet& NewReturn(std::string_view formSetName = {});

    TestProgram program;
    zfdProductEnvironment environment;

private:
    void Open(Factory engine);

    Factory m_engine;
};

zfsForm& AddForm(zfsFormSet& formSet, const zccNameKey& name, uint16_t copyNumber = 0);
zfsForm& AddChild(zfsForm& parent, const zccNameKey& name, uint16_t copyNumber = 0);
zfsForm& AddItemization(zfsForm& parent, const zccNameKey& field, uint16_t row = 0);

uint16_t FieldOf(const zfsForm& form, const zccNameKey& field);
uint16_t LineOf(const zfsForm& form, const zccNameKey& line);
// The text as a value of the field's type, read as the user's typing is.
zfsValuePtr TypedValue(const zfsForm& form, const zccNameKey& field, std::string_view text);
// Stores what the user typed; an empty text empties the field.
void Enter(zfsForm& form, const zccNameKey& field, std::string_view text, uint16_t row = 0, uint16_t cellFlags = 0);
// The value without grouping, "1234,50"; empty when the field has none.
std::string Shown(const zfsForm& form, const zccNameKey& field, uint16_t row = 0);

// "KIND[2]:FAHRT"
std::string PathOf(const zfsForm& form);
// Every form and every cell that holds something, one a line, in an order that does not depend on their history.
// Two form sets with the same contents give the same text.
std::string Describe(const zfsFormSet& formSet);
