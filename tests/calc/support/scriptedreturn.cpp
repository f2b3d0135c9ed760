/*
 * Puts one return under the engine and works it through reference names, with text going in and
 * text coming out. Entering a value only leaves work pending; Calculate steps the scheduler until
 * none is left, and reading values or messages calculates first. Engine warnings are gathered by a
 * hook and thrown by the next Calculate. All methods work on the current form set, which Reopen
 * replaces, so references to forms taken before it must not be used afterwards.
 */
#include "tests/calc/support/scriptedreturn.h"

#include "calc/zCalcRecalcManager.h"
#include "foundation/zccFileStream.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "returndata/zfdRefName.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsMessageList.h"
#include "returndata/zfsProductContext.h"
#include "returndata/zfsReturnFile.h"
#include "tests/returndata/support/testreturn.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr int kMaxSteps = 100'000;

// Turns an engine status into an exception; what names the step or the reference that failed.
void Require(zccStatus status, std::string_view what) {
    if (status != kStatusOk)
        throw std::runtime_error(std::string(what) + ": status " + std::to_string(status));
}

zfdFieldRefName FieldName(zfsFormSet& formSet, std::string_view text) {
    zccStatus status = kStatusOk;
    zfdFieldRefName name(status, &formSet, text);
    Require(status, text);
    return name;
}

zfdRefName FormName(zfsFormSet& formSet, std::string_view text) {
    zccStatus status = kStatusOk;
    zfdRefName name(status, &formSet);
    Require(name.SetText(text), text);
    return name;
}

} // namespace

// Entries hold plain form pointers, which Texts dereferences, so a form's entries have to be
// removed before the form is gone. Equal messages are not merged: adding one twice gives two
// entries.
class ScriptedReturn::MessageList : public zfsMessageList {
public:
    zccStatus AddMessage(uint16_t item, zfsForm& form, uint16_t field, uint16_t row, uint16_t number) override {
        // A message given by number is kept as its digits, so number 27 reads "27".
        return AddMessageText(item, form, field, row, std::to_string(number));
    }
    zccStatus AddMessageText(uint16_t item, zfsForm& form, uint16_t field, uint16_t row,
                             std::string_view text) override {
        m_entries.push_back({item, &form, field, row, AnsiToUtf8(text)});
        return kStatusOk;
    }
    void RemoveForCode(zfsForm& form, uint16_t item) override {
        // Matches the item in the whole form, whatever the field or row.
        std::erase_if(m_entries, [&](const Entry& entry) { return entry.form == &form && entry.item == item; });
    }
    void RemoveForField(zfsForm& form, uint16_t field, uint16_t row) override {
        std::erase_if(m_entries, [&](const Entry& entry) { return entry.IsAt(form, field, row); });
    }
    void RemoveForForm(zfsForm& form) override { ForgetForm(form); }
    void ForgetForm(const zfsForm& form) override {
        std::erase_if(m_entries, [&](const Entry& entry) { return entry.form == &form; });
    }
    void Refresh() override { ++refreshCount; }
    uint16_t Count() const override { return static_cast<uint16_t>(m_entries.size()); }
    bool HasMessage(const zfsForm& form, uint16_t field, uint16_t row) const override {
        return std::any_of(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.IsAt(form, field, row); });
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Entry& entry : m_entries) {
            zccStatus status = kStatusOk;
            zfdFieldRefName name(status, *entry.form);
            Require(name.SetFieldByIndex(entry.field, entry.row), "place of message " + entry.text);
            zccString place;
            name.FormatDotted(status, place);
            texts.push_back(std::string(place.View()) + ": " + entry.text);
        }
        // Sorted so that results can be compared without regard to the order in which the engine
        // reported them.
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    int refreshCount = 0;

private:
    struct Entry {
        // Compares the form by address, and the row exactly: row 0 does not stand for all rows.
        bool IsAt(const zfsForm& f, uint16_t index, uint16_t r) const {
            return form == &f && field == index && row == r;
        }

        uint16_t item;
        zfsForm* form;
        uint16_t field;
        uint16_t row;
        std::string text;
    };

    std::vector<Entry> m_entries;
};

ScriptedReturn::ScriptedReturn(const TestProgram& program) {
    SetProgramDirectory(program.Path());
    auto messages = std::make_unique<MessageList>();
    // Kept as a plain pointer because the environment takes over the list on the next line.
    m_messages = messages.get();
    m_environment.SetAlertingErrorList(std::move(messages));
    m_environment.SetRecalcManagerFactory(zCalcRecalcManager::Create);
    // The warning hook hands back the answer it was offered and only collects the text, as
    // Calculate does the throwing. The last hook looks up yield at each call, so a test can
    // replace yield at any time.
    m_environment.SetHooks({[this](zccStatus&, const zccString& text, const zccString&, uint16_t, int16_t answer) {
                                m_warnings += AnsiToUtf8(text.View());
                                return answer;
                            },
                            {},
                            [this] { return yield(); }});
    // A status other than OK is accepted as long as the environment did open.
    const zccStatus opened = m_environment.Open(nullptr, true);
    if (!m_environment.IsOpen())
        Require(opened, "opening the product");

    zccStatus status = kStatusOk;
    zfsProductContext& context = *m_environment.GetProductContext();
    auto* file = new zfsReturnFile(status, context);
    m_formSet = new zfsFormSet(status, *file, *context.GetCatalogue()->GetFormSetDefs().front());
    // One status runs through both constructors and is checked once, after the second.
    Require(status, "starting a return");
    Activate();
}

ScriptedReturn::~ScriptedReturn() {
    // The hooks capture this. m_warnings is declared after m_environment and so destroyed before
    // it; a warning during the environment's own destruction must no longer reach the string.
    m_environment.SetHooks({});
}

void ScriptedReturn::SaveAndReopen(zccStreamMode layout) {
    // Lives until the function returns, so the file is still there while Reopen reads it.
    const TempDirectory directory;
    const std::string path = directory.File("RETURN.STE");
    zccStatus status = kStatusOk;
    {
        // The inner block closes the output stream before Reopen opens the same path.
        zccFileOutStream stream(status, path, layout);
        zfsReturnFile& file = *m_formSet->GetReturnFile();
        Require(stream.IsText() ? file.SaveText(stream, true, false) : file.SaveBinary(stream), "saving");
        Require(stream.Commit(), "writing");
        // A text save leaves the shared forms alone.
        Require(stream.IsText() ? file.SaveSharedFile() : kStatusOk, "saving the shared forms");
    }
    Reopen(path);
}

void ScriptedReturn::Reopen(const std::string& path) {
    // m_formSet is stale from here until CreateFormSet has delivered the new one.
    delete m_formSet->GetReturnFile();
    zccStatus status = kStatusOk;
    zccFileInStream stream(status, path, zccStreamMode::Binary);
    auto* file = new zfsReturnFile(status, *m_environment.GetProductContext());
    file->AttachStream(stream);
    zfsNamedList stored;
    Require(file->ListStoredFormSets(stored), "listing the file");
    // Only the first stored form set is loaded.
    m_formSet = file->CreateFormSet(status, stored.GetAt(0));
    // The stream is a local, so the file has to let go of it before this function ends.
    file->DetachStream(status);
    Require(status, "loading");
    Activate();
}

// Has to follow every change of m_formSet, since the context and the file each keep their own
// notion of what is active.
void ScriptedReturn::Activate() {
    m_environment.GetProductContext()->SetActiveReturn(m_formSet->GetReturnFile());
    m_formSet->GetReturnFile()->SetActiveFormSet(m_formSet);
}

zfsForm& ScriptedReturn::Form(std::string_view path) {
    zccStatus status = kStatusOk;
    zfsForm* form = FormName(*m_formSet, path).Parse(status);
    Require(status, path);
    return *form;
}

// Asks with HasParts where Form uses Parse, because a question must not add forms. A path that
// cannot be parsed still throws, from FormName.
bool ScriptedReturn::Has(std::string_view path) {
    zccStatus status = kStatusOk;
    return FormName(*m_formSet, path).HasParts(status);
}

zfsForm& ScriptedReturn::Itemize(std::string_view field) {
    const zfdFieldRefName name = FieldName(*m_formSet, field);
    return AddItemization(Form(name.GetTextPtr()), name.GetFieldNameKey(), name.GetRow());
}

// Blanks separate entries, so a text with a blank in it needs Store. The first "=" splits:
// "N[1].KIST=500" stores "500" in KIST of form N[1], which is created if missing.
void ScriptedReturn::Enter(std::string_view entries) {
    std::istringstream words{std::string(entries)};
    for (std::string entry; words >> entry;) {
        const size_t equals = entry.find('=');
        const zfdFieldRefName name = FieldName(*m_formSet, entry.substr(0, equals));
        Store(Form(name.GetTextPtr()), name.GetFieldNameKey(), name.GetRow(), entry.substr(equals + 1));
    }
}

// The call is qualified with :: because the member Enter would otherwise hide the free function of
// that name.
void ScriptedReturn::Store(zfsForm& form, const zccNameKey& field, uint16_t row, std::string_view text,
                           uint16_t cellFlags) {
    ::Enter(form, field, text, row, cellFlags);
}

void ScriptedReturn::Calculate() {
    // A step may stop early when yield says so, so the loop goes by the pending count and not by
    // what a step reports. The step limit turns an endless calculation into an error.
    for (int steps = 0; m_environment.GetRecalcScheduler()->GetPendingCount() > 0; ++steps) {
        zccStatus status = kStatusOk;
        m_environment.RunRecalc(status, false, false);
        Require(status, "calculating");
        if (steps > kMaxSteps)
            throw std::runtime_error("the calculation does not come to rest");
    }
    // Also reached when nothing was pending, so warnings from opening or loading surface here. The
    // text is not cleared, so later calls throw again.
    if (!m_warnings.empty())
        throw std::runtime_error(m_warnings);
}

std::string ScriptedReturn::Read(std::string_view field) {
    Calculate();
    zccStatus status = kStatusOk;
    const zfdFieldRefName name = FieldName(*m_formSet, field);
    // ParseParts gives null for a missing form, which reads as ""; Form would create it.
    const zfsForm* form = name.ParseParts(status);
    return form ? Shown(*form, name.GetFieldNameKey(), name.GetRow()) : "";
}

int ScriptedReturn::RefreshCount() const {
    return m_messages->refreshCount;
}

std::vector<std::string> ScriptedReturn::Messages() {
    Calculate();
    return m_messages->Texts();
}
