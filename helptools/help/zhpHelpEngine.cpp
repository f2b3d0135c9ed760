/*
 * Asks the help viewer for the topic of a field or a form, or for a context number. Field and form
 * requests share one path: ShowKeyedHelp fills in a missing form or field from the document's
 * return, checks the form's help flag, has BuildTopicKey join the two names and sends the key to
 * the viewer. Status codes travel between these steps but do not reach the caller of a Show
 * method, who gets the help contents instead.
 */
#include "helptools/help/zhpHelpEngine.h"

#include "formdefs/zfdFieldBlocks.h"
#include "helptools/help/helpconstants.h"
#include "platform/services/winhelp.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "shell/zafAppBase.h"
#include "shell/zafTargetWnd.h"
#include "shell/ztfDocument.h"

#include <vector>

namespace {

constexpr size_t kMultiKeyHead = 3; // the size word and the key list

ztfDocument* ActiveReturnDocument() {
    zafAppBase* app = GetAppBase();
    return app ? dynamic_cast<ztfDocument*>(app->GetActiveDocument()) : nullptr;
}

} // namespace

zhpHelpEngine::zhpHelpEngine() : zhpHelpEngine(ActiveReturnDocument()) {}

// Both pointers are borrowed and the return data is fetched once: the engine must not outlive the
// document, and a return that the document takes up later is not seen.
zhpHelpEngine::zhpHelpEngine(ztfDocument* document)
    : m_document(document), m_returnData(document ? document->GetReturnData() : nullptr) {}

const char* zhpHelpEngine::HelpFilePath() {
    // Fetched on first use and then kept; without an application it stays empty and is tried again
    // at the next call.
    if (m_helpFilePath.IsEmpty() && AfxGetApp())
        m_helpFilePath = std::string_view(static_cast<LPCSTR>(AfxGetApp()->m_pszHelpFilePath));
    return m_helpFilePath.Text();
}

void zhpHelpEngine::ShowContents() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0, HELP_CONTENTS);
}

zfsForm* zhpHelpEngine::GetCurrentForm(zccStatus& status) const {
    if (!m_returnData) {
        status = kStatusHelpWithoutReturn;
        return nullptr;
    }
    zfsForm* form = m_returnData->GetCurrentForm();
    status = form ? kStatusOk : kStatusHelpWithoutCurrentForm;
    return form;
}

uint16_t zhpHelpEngine::GetCurrentField(zccStatus& status, zfsForm* form) const {
    uint16_t field = 0;
    uint16_t row = 0;
    status = form ? form->GetCursor(field, row) : kStatusHelpWithoutCurrentForm;
    return field;
}

zccStatus zhpHelpEngine::BuildTopicKey(std::string& key, uint16_t field, zfsForm* form) const {
    if (!form)
        return kStatusHelpWithoutCurrentForm;
    zccNameKey fieldName;
    if (const zccStatus status = form->GetFieldName(field, fieldName); status != kStatusOk)
        return status;
    key = form->GetNameKey().ToText() + "_" + fieldName.ToText();
    return kStatusOk;
}

// A missing form, field, definition or flags block ends as false, just like a cleared flag, so
// callers cannot tell them apart. A field of 0 is resolved against the form in hand, which need
// not be the current one.
bool zhpHelpEngine::HasHelpFlag(uint16_t field, zfsForm* form, uint8_t bit) {
    zccStatus status = kStatusOk;
    if (!form)
        form = GetCurrentForm(status);
    if (form && field == 0)
        field = GetCurrentField(status, form);
    if (!form || field == 0 || status != kStatusOk || !form->GetDefinition())
        return false;
    zccFlagsBlock block(form->GetDefinition());
    if (block.Load() != kStatusOk)
        return false;
    zccFlagsRecord flags;
    status = block.Find(field, flags);
    if (status == kStatusKeyNotFound)
        return true;
    return status == kStatusOk && (bit == kHelpFlagOwnTopic ? flags.Flag0() : flags.Flag1());
}

bool zhpHelpEngine::HasFieldHelp(uint16_t field, zfsForm* form) {
    return HasHelpFlag(field, form, kHelpFlagOwnTopic);
}

bool zhpHelpEngine::HasFormHelp(uint16_t field, zfsForm* form) {
    return HasHelpFlag(field, form, kHelpFlagFormHelp);
}

void zhpHelpEngine::ShowContextHelp() {
    if (HasFieldHelp(0, nullptr))
        ShowFieldHelp(0, nullptr, nullptr);
    else if (HasFormHelp(0, nullptr))
        ShowFormHelp(0, nullptr, nullptr);
    else
        ShowContents();
}

void zhpHelpEngine::ShowFieldHelp(uint16_t field, zfsForm* form, const char* window) {
    ShowKeyedHelp(Kind::Field, field, form, window);
}

void zhpHelpEngine::ShowFormHelp(uint16_t field, zfsForm* form, const char* window) {
    ShowKeyedHelp(Kind::Form, field, form, window);
}

void zhpHelpEngine::ShowKeyedHelp(Kind kind, uint16_t field, zfsForm* form, const char* window) {
    zccStatus status = kStatusOk;
    if (!form)
        form = GetCurrentForm(status);
    if (form && field == 0)
        field = GetCurrentField(status, form);
    const bool flagged =
        form && status == kStatusOk && (kind == Kind::Field ? HasFieldHelp(field, form) : HasFormHelp(field, form));
    std::string key;
    if (!flagged || BuildTopicKey(key, field, form) != kStatusOk) {
        ShowContents();
        return;
    }
    // size word, key list, key, terminating zero
    std::vector<uint8_t> block(kMultiKeyHead + key.size() + 1);
    // The size covers the whole block and is stored low byte first. For the key AB_C it is 4 + 4 =
    // 8: two size bytes, the key list letter, four characters and the zero that the vector was
    // filled with.
    const size_t size = key.size() + 4;
    block[0] = static_cast<uint8_t>(size);
    block[1] = static_cast<uint8_t>(size >> 8);
    block[2] = static_cast<uint8_t>(kind);
    std::copy(key.begin(), key.end(), block.begin() + kMultiKeyHead);
    // WinHelp takes the address as a number, so the block must stay alive through the call; the
    // local vector does.
    const auto data = reinterpret_cast<uintptr_t>(block.data());
    if (window) {
        // WinHelp reads the name after the > as the window in which to show the topic.
        const std::string file = std::string(HelpFilePath()) + ">" + window;
        ::WinHelp(ActiveWindowHandle(), file.c_str(), HELP_MULTIKEY, data);
    } else if (CWinApp* app = AfxGetApp()) {
        app->WinHelp(data, HELP_MULTIKEY);
    }
}

void zhpHelpEngine::ShowContext(DWORD context, const char* window) {
    if (window) {
        const std::string file = std::string(HelpFilePath()) + ">" + window;
        ::WinHelp(ActiveWindowHandle(), file.c_str(), HELP_CONTEXT, context);
    } else if (CWinApp* app = AfxGetApp()) {
        app->WinHelp(context, HELP_CONTEXT);
    }
}

void zhpHelpEngine::SearchHelp() {
    ShowContents();
    // HELP_COMMAND has the viewer run this text as a macro; being static, it outlives the call.
    static constexpr char kSearch[] = "Search()";
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(reinterpret_cast<uintptr_t>(kSearch), HELP_COMMAND);
}

HWND zhpHelpEngine::ActiveWindowHandle() const {
    // Without a document or an active window the viewer is called with a null window handle.
    zafTargetWnd* window = m_document ? m_document->GetActiveWindow() : nullptr;
    return window ? window->m_hWnd : nullptr;
}
