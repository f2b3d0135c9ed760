#include "tests/returndata/support/testreturn.h"

#include "platform/kernel/codepage.h"

#include <set>
#include <stdexcept>

namespace {

void Check(zccStatus status, const std::string& what) {
    if (status != kStatusOk)
        throw std::runtime_error(what + " failed with status " + std::to_string(status));
}

std::string Bracketed(uint16_t number) {
    return number == 0 ? "" : "[" + std::to_string(number) + "]";
}

std::string TextOf(const zfsFieldCell& cell) {
    zccString text;
    if (cell.HasValue())
        Check(FormatFieldValueMode3(text, cell), "formatting a value");
    return AnsiToUtf8(text);
}

} // namespace

TestEnvironment::TestEnvironment(std::string_view definitions, Factory engine) : program(definitions) {
    Open(std::move(engine));
}

TestEnvironment::TestEnvironment(ShippedDefinitions, Factory engine) {
    program.InstallShipped();
    Open(std::move(engine));
}

void TestEnvironment::Open(Factory engine) {
    m_engine = engine ? std::move(engine) : [](zccStatus&) -> std::unique_ptr<zfsCalcServices> {
        return std::make_unique<RecordingCalc>();
    };
    environment.SetRecalcManagerFactory(m_engine);
    const zccStatus status = environment.Open(nullptr, true);
    if (!environment.IsOpen())
        Check(status, "opening the environment");
}

void TestEnvironment::Restart(std::string_view definitions) {
    Check(environment.Shutdown(), "shutting down");
    program.Install(definitions);
    Open(m_engine);
}

zfsReturnFile& TestEnvironment::NewEmptyReturn() {
    zccStatus status = kStatusOk;
    auto* file = new zfsReturnFile(status, Context());
    Check(status, "making a return");
    Context().SetActiveReturn(file);
    return *file;
}

zfsFormSet& TestEnvironment::NewReturn(std::string_view formSetName) {
    zfsReturnFile& file = NewEmptyReturn();
    const zccString name =
        formSetName.empty() ? file.GetCatalogue().GetFormSetDefs().front()->GetNameString() : zccString(formSetName);
    zccStatus status = kStatusOk;
    auto formSet = std::make_unique<zfsFormSet>(status, file, name);
    Check(status, "making the form set " + name.ToStdString());
    Check(environment.AttachFormSet(*formSet), "attaching the form set");
    file.SetActiveFormSet(formSet.get());
    return *formSet.release();
}

zfsForm& AddForm(zfsFormSet& formSet, const zccNameKey& name, uint16_t copyNumber) {
    zccStatus status = kStatusOk;
    zfsForm* form = zfsForm::Create(status, formSet, name, copyNumber);
    Check(status, "making the form " + name.ToText());
    return *form;
}

zfsForm& AddChild(zfsForm& parent, const zccNameKey& name, uint16_t copyNumber) {
    zccStatus status = kStatusOk;
    zfsForm* form = zfsForm::zfsFormChild(status, parent, name, copyNumber);
    Check(status, "making the child form " + name.ToText());
    return *form;
}

zfsForm& AddItemization(zfsForm& parent, const zccNameKey& field, uint16_t row) {
    const uint16_t index = FieldOf(parent, field);
    zccNameKey name;
    zccStatus status = parent.GetDefinition()->GetItemizationFormName(index, name);
    zfsForm* form = zfsForm::zfsFormForParentField(status, parent, name, index, row);
    Check(status, "itemizing " + field.ToText());
    return *form;
}

uint16_t FieldOf(const zfsForm& form, const zccNameKey& field) {
    zccStatus status = kStatusOk;
    const uint16_t index = form.FindFieldByName(status, field);
    Check(status, "finding the field " + PathOf(form) + "." + field.ToText());
    return index;
}

uint16_t LineOf(const zfsForm& form, const zccNameKey& line) {
    uint16_t index = 0;
    Check(form.FindLineByName(line, index), "finding the line " + line.ToText());
    return index;
}

zfsValuePtr TypedValue(const zfsForm& form, const zccNameKey& field, std::string_view text) {
    zccStatus status = kStatusOk;
    zfsValuePtr value = MakeValue();
    value->SetText(status, form.GetFieldType(status, FieldOf(form, field)), Utf8ToAnsi(text));
    Check(status, "reading \"" + std::string(text) + "\" for " + field.ToText());
    return value;
}

void Enter(zfsForm& form, const zccNameKey& field, std::string_view text, uint16_t row, uint16_t cellFlags) {
    zfsValuePtr value = text.empty() ? nullptr : TypedValue(form, field, text);
    Check(form.SetFieldValue(FieldOf(form, field), row, std::move(value), {.cellFlags = cellFlags}),
          "storing " + field.ToText());
}

std::string Shown(const zfsForm& form, const zccNameKey& field, uint16_t row) {
    const zfsFieldCell* cell = form.FindCell(FieldOf(form, field), row);
    return cell ? TextOf(*cell) : "";
}

std::string PathOf(const zfsForm& form) {
    std::string path = form.GetParentForm() ? PathOf(*form.GetParentForm()) + ":" : "";
    path += form.GetNameKey().ToText() + Bracketed(form.GetCopyNumber());
    if (form.IsItemization())
        path += "(" + form.GetParentFieldName().ToText() + Bracketed(form.GetParentRow()) + ")";
    return path;
}

std::string Describe(const zfsFormSet& formSet) {
    std::multiset<std::string> lines;
    for (zfsForm* form : formSet.GetForms()) {
        lines.insert(PathOf(*form));
        for (uint16_t number = 0; number < form->GetCellCount(); ++number) {
            const zfsFieldCell& cell = *form->GetCellTable()->CellAt(number);
            if (!cell.HasValue() && !cell.HasFlags(kCellOverridden))
                continue;
            zccNameKey field;
            form->GetFieldName(cell.GetFieldIndex(), field);
            lines.insert(PathOf(*form) + "." + field.ToText() + Bracketed(cell.GetRow()) + " = " + TextOf(cell) +
                         (cell.IsPurelyCalculated() ? " calculated" : "") +
                         (cell.HasFlags(kCellOverridden) ? " overridden" : "") +
                         (cell.HasFlags(kCellItemized) ? " itemized" : "") +
                         (cell.GetValue().GetFlags() & kValueEstimated ? " provisional" : ""));
        }
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}
