#include "tests/returndata/support/recordingcalc.h"

#include "foundation/zccStream.h"
#include "tests/returndata/support/testreturn.h"

#include <algorithm>

namespace {

std::string FieldPath(const zfsForm& form, uint16_t field) {
    zccNameKey name;
    form.GetFieldName(field, name);
    return PathOf(form) + "." + name.ToText();
}

} // namespace

// A form without calculation items.
class RecordingCalc::FormState : public zfsFormCalcState {
public:
    ~FormState() override {
        if (RecordingCalc* calc = Engine()) {
            std::erase_if(calc->changes, [this](const Change& change) { return change.form == m_form; });
            std::erase_if(calc->messages, [this](const Message& message) { return message.form == m_form; });
        }
    }

    zccStatus Attach(zfsForm& form, bool loaded, bool build) override {
        m_form = &form;
        return Engine()->Record(
            [&] { return "attach " + PathOf(form) + (loaded ? " loaded" : "") + (build ? "" : " without build"); });
    }

    zccStatus WriteItemCount(zccStream& stream) override { return stream.PutString("0\n").Status(); }
    zccStatus DumpText(zccStream& stream) override { return stream.PutString("\n*\n**\n").Status(); }

    zccStatus ReadItemCount(zccStream& stream) override {
        stream.SkipLine();
        return stream.ReadStatus();
    }

    zccStatus ReadDependencies(zccStream& stream) override {
        while (stream.ReadLine(kMaxLineLength) != "**") {
            if (stream.Status() != kStatusOk)
                return stream.Status();
        }
        return kStatusOk;
    }

private:
    static constexpr size_t kMaxLineLength = 80;

    static RecordingCalc* Engine() { return dynamic_cast<RecordingCalc*>(zfsCalcServices::Current()); }

    zfsForm* m_form = nullptr;
};

std::vector<std::string> RecordingCalc::TakeChanges() {
    std::vector<std::string> names;
    for (const Change& change : std::exchange(changes, {}))
        names.push_back(FieldPath(*change.form, change.field));
    changesOffered = 0;
    return names;
}

std::vector<std::string> RecordingCalc::TakeEvents() {
    return std::exchange(events, {});
}

std::unique_ptr<zfsFormCalcState> RecordingCalc::NewFormState() {
    return std::make_unique<FormState>();
}

zccStatus RecordingCalc::AddChange(zfsFormSet&, zfsForm& form, uint16_t field) {
    ++changesOffered;
    if (std::ranges::find(changes, Change{&form, field}) == changes.end())
        changes.push_back({&form, field});
    return kStatusOk;
}

zccStatus RecordingCalc::NoteFieldEntered(zfsForm& form, uint16_t field) {
    return Record([&] { return "entered " + FieldPath(form, field); });
}

zccStatus RecordingCalc::CalcQueueAllForms(zfsFormSet& formSet) {
    return Record([&] { return "queue all of " + formSet.GetName().ToStdString(); });
}

zccStatus RecordingCalc::CalcQueueFormItems(zfsForm& form, bool) {
    return Record([&] { return "queue " + PathOf(form); });
}

zccStatus RecordingCalc::CalcQueueFieldItem(zfsForm& form, uint16_t field) {
    return Record([&] { return "queue " + FieldPath(form, field); });
}

zccStatus RecordingCalc::CalcMarkDependentsOfForm(zfsFormSet&, zfsForm& form) {
    return Record([&] { return "dependents of " + PathOf(form); });
}

zccStatus RecordingCalc::CalcAnnounceFormChange(zfsForm& form) {
    return Record([&] { return "moved " + PathOf(form); });
}

zccStatus RecordingCalc::CalcRefreshAllContexts() {
    return Record([] { return std::string("refresh contexts"); });
}

zccStatus RecordingCalc::ForgetFormSet(zfsFormSet& formSet) {
    std::erase_if(changes, [&](const Change& change) { return change.form->GetFormSet() == &formSet; });
    return Record([&] { return "forget " + formSet.GetName().ToStdString(); });
}

zccStatus RecordingCalc::CalcClampValue(zfsForm& form, uint16_t, uint16_t field, uint16_t row, zfsValueCell*,
                                        zccStatus code) {
    messages.push_back({&form, field, row, code});
    return kStatusOk;
}

void RecordingCalc::CalcRemoveFieldMessages(zfsForm& form, uint16_t field, uint16_t row) {
    const size_t removed = std::erase_if(messages, [&](const Message& message) {
        return message.form == &form && message.field == field && message.row == row;
    });
    if (removed != 0)
        form.EnsureCell(false, field, row);
}

zccStatus RecordingCalc::Run(zfsForm*& changedForm, bool, bool) {
    changedForm = nullptr;
    changes.clear();
    return kStatusOk;
}
