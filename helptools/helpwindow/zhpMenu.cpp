#include "helptools/helpwindow/zhpMenu.h"

#include "formdefs/zfdFormDef.h"
#include "formdefs/zfdFormSetDef.h"
#include "foundation/zccResString.h"
#include "helptools/help/helpconstants.h"
#include "helptools/helpwindow/helpwindowconstants.h"
#include "helptools/helpwindow/zhpHelpWindow.h"
#include "helptools/helpwindow/zhpTopicsWindow.h"
#include "platform/kernel/module.h"
#include "platform/mfc/menu.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "shell/ztfDocument.h"
#include "uikit/zafProfileValue.h"

#include <algorithm>
#include <filesystem>

namespace {

// The item of a kind: the first whose name, without its first "&", holds the kind's text.
constexpr const char* kKindTexts[] = {"Steuerliche Hilfe", "Anleitung", "Referenz", "Programm"};

std::string WithoutFirstAmpersand(std::string text) {
    if (const size_t at = text.find('&'); at != std::string::npos)
        text.erase(at, 1);
    return text;
}

} // namespace

namespace {

constexpr size_t kMaxCachedForms = 10;
constexpr uint8_t kDefinitionTypeContinued = 3; // a field that takes its help from the field before it
constexpr uint16_t kIdsIrsInstructionsItem = 11256;
constexpr uint16_t kIdsGovtInstructionsItem = 11257;
constexpr uint16_t kIdsAbout = 11258;
constexpr UINT kCmdInstructions = 11202;
constexpr UINT kCmdAboutForm = 11205;
constexpr UINT kCmdAboutField = 11206;
constexpr UINT kCmdBestHelp = 11219;

} // namespace

BEGIN_MESSAGE_MAP(zhpMenu, zafCmdTarget)
    ON_COMMAND(kCmdTaxHelp, OnTaxHelp)
    ON_UPDATE_COMMAND_UI(kCmdTaxHelp, OnUpdateTaxHelp)
    ON_COMMAND(kCmdInstructions, OnInstructions)
    ON_UPDATE_COMMAND_UI(kCmdInstructions, OnUpdateInstructions)
    ON_COMMAND(kCmdFormHelp, OnReference)
    ON_UPDATE_COMMAND_UI(kCmdFormHelp, OnUpdateReference)
    ON_COMMAND(kCmdProgramHelp, OnProgramHelp)
    ON_UPDATE_COMMAND_UI(kCmdProgramHelp, OnUpdateFound)
    ON_COMMAND(kCmdAboutForm, OnTaxHelp)
    ON_UPDATE_COMMAND_UI(kCmdAboutForm, OnUpdateAboutForm)
    ON_COMMAND(kCmdAboutField, OnTaxHelp)
    ON_UPDATE_COMMAND_UI(kCmdAboutField, OnUpdateAboutField)
    ON_COMMAND(kCmdBestHelp, OnBestHelp)
    ON_UPDATE_COMMAND_UI(kCmdBestHelp, OnUpdateFound)
    ON_COMMAND(kCmdSearchHelp, OnSearch)
    ON_UPDATE_COMMAND_UI(kCmdSearchHelp, OnUpdateSearch)
    ON_UPDATE_COMMAND_UI(kCmdFirstHelpEntry, OnUpdateHelpEntries)
    ON_COMMAND_RANGE(kCmdFirstHelpEntry, kCmdLastHelpEntry, OnHelpEntry)
END_MESSAGE_MAP()

zhpMenu::zhpMenu(ztfDocument* document, bool tax) : zafCmdTarget(kName), m_document(document), m_tax(tax) {}

zhpMenu::~zhpMenu() {
    zhpHelpWindow::Close();
    if (m_topicsWindow)
        m_topicsWindow->DestroyWindow();
}

zccStatus zhpMenu::Initialize() {
    const zafProfileValue configured(zafProfileValue::kProgramProfile, kIdsHelpSection, kIdsHelpDirectoryKey);
    std::string directory(configured.View());
    if (directory.empty())
        directory = ProgramDirectory();
    m_index = std::make_unique<zhpHelpIndex>();
    zccStatus status = kStatusOk;
    m_index->SetDirectory(status, directory);
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".hlp")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        status = kStatusOk;
        m_index->OpenHelpFile(status, file.string());
        if (status == kStatusOk) {
            m_helpFound = true;
            return kStatusOk;
        }
    }
    m_index.reset();
    return kStatusFileNotFound;
}

zccStatus zhpMenu::SwitchHelpContext(zfsFormSet* formSet) {
    if (!m_index) {
        m_helpFound = m_helpLoaded = false;
        return kStatusOk;
    }
    if (formSet == m_formSet && (m_helpLoaded || !formSet))
        return kStatusOk;
    m_helpLoaded = false;
    zhpHelpWindow::Close();
    m_formSet = formSet;
    m_formCache.clear();
    zccStatus status = kStatusOk;
    m_index->SetFormSet(status, formSet);
    m_helpLoaded = status == kStatusOk && formSet;
    m_items.clear();
    if (m_helpLoaded)
        m_index->ReadIndexRecords(status, m_items);
    return status;
}

const zhpIndexItem* zhpMenu::ItemOfKind(int kind) const {
    const std::string wanted = kKindTexts[kind - 1];
    for (const auto& item : m_items) {
        if (WithoutFirstAmpersand(item->GetName()).find(wanted) != std::string::npos)
            return item.get();
    }
    return nullptr;
}

void zhpMenu::GetFormHelpTopics(const zfsForm* form, Topics& topics) const {
    if (!m_helpLoaded)
        return;
    for (int kind = kHelpKindTax; kind <= kHelpKindReference; ++kind) {
        const auto* table = dynamic_cast<const zhpTopicTable*>(ItemOfKind(kind));
        uint16_t topic = 0;
        // The reference only where the current field has one.
        if (kind == kHelpKindReference && !const_cast<zhpMenu*>(this)->HasHelpOfKind(kind))
            continue;
        if (table && form && table->FindTopic(form->GetNameKey(), topic))
            topics[static_cast<size_t>(kind - 1)] = topic;
    }
    if (const auto* entry = dynamic_cast<const zhpMenuEntry*>(ItemOfKind(kHelpKindProgram)))
        topics[kHelpKindProgram - 1] = entry->GetTopic();
}

zhpHelpIndex* zhpMenu::AddRef() {
    ++m_useCount;
    return m_index.get();
}

void zhpMenu::Release() {
    m_useCount = std::max(m_useCount - 1, 0);
}

zhpHelpWindow* zhpMenu::CreateHelpWindow(CWnd*) {
    if (!m_index)
        return nullptr;
    return new (std::nothrow) zhpHelpWindow(*this, m_document, IsTax());
}

void zhpMenu::OpenTopicsWindow() {
    if (m_topicsWindow) {
        m_topicsWindow->BringWindowToTop();
        return;
    }
    // The keywords belong to a tax return's form set.
    if (!m_helpLoaded || !m_tax)
        return;
    auto* window = new (std::nothrow) zhpTopicsWindow(*this);
    if (window && !window->CreateModeless(&m_topicsWindow, AfxGetMainWnd())) {
        m_topicsWindow = nullptr;
        delete window;
    }
}

std::vector<const zhpMenuEntry*> zhpMenu::HelpEntries() const {
    std::vector<const zhpMenuEntry*> entries;
    const zhpIndexItem* program = ItemOfKind(kHelpKindProgram);
    for (const auto& item : m_items) {
        const auto* entry = dynamic_cast<const zhpMenuEntry*>(item.get());
        // The commands after the fifth would be those of other help commands.
        if (entry && entry != program && entries.size() < kMaxHelpEntries)
            entries.push_back(entry);
    }
    return entries;
}

void zhpMenu::OnUpdateHelpEntries(CCmdUI* item) {
    CMenu* menu = item->m_pMenu;
    if (!menu) {
        item->Enable(!HelpEntries().empty());
        return;
    }
    for (UINT command = kCmdFirstHelpEntry; command <= kCmdLastHelpEntry; ++command)
        menu->DeleteMenu(command, MF_BYCOMMAND);
    const std::vector<const zhpMenuEntry*> entries = HelpEntries();
    if (entries.empty()) {
        menu->InsertMenu(item->m_nIndex, MF_BYPOSITION | MF_GRAYED, kCmdFirstHelpEntry,
                         zccResString(static_cast<uint16_t>(kCmdFirstHelpEntry)).CStr());
        return;
    }
    for (size_t n = 0; n < entries.size(); ++n)
        menu->InsertMenu(item->m_nIndex + static_cast<UINT>(n), MF_BYPOSITION,
                         kCmdFirstHelpEntry + static_cast<UINT>(n), entries[n]->GetName().c_str());
    item->m_nIndex += static_cast<UINT>(entries.size()) - 1;
    item->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
}

void zhpMenu::OnHelpEntry(UINT command) {
    const std::vector<const zhpMenuEntry*> entries = HelpEntries();
    const size_t n = command - kCmdFirstHelpEntry;
    if (n < entries.size())
        zhpHelpWindow::ShowTopicOfKind(entries[n]->GetTopic(), kHelpKindProgram, this);
}

zfsForm* zhpMenu::CurrentForm() const {
    const zfsFormSet* formSet = m_document ? m_document->GetReturnData() : m_formSet;
    return formSet ? formSet->GetCurrentForm() : nullptr;
}

// The field's name; a field that continues the one before it takes the name of the nearest one that does not.
zccNameKey zhpMenu::CurrentFieldName(const zfsForm& form) const {
    uint16_t field = 0;
    uint16_t row = 0;
    if (form.GetCursor(field, row) != kStatusOk || field == 0)
        return {};
    zccStatus status = kStatusOk;
    while (field > 1 && form.GetFieldType(status, field) == kDefinitionTypeContinued && status == kStatusOk)
        --field;
    zccNameKey name;
    return form.GetFieldName(field, name) == kStatusOk ? name : zccNameKey();
}

const zhpMenu::FormRecord* zhpMenu::RecordOf(const zfsForm& form) {
    const std::string name = form.GetNameKey().ToText();
    if (name.empty())
        return nullptr;
    if (const auto found = m_formCache.find(name); found != m_formCache.end())
        return &found->second;
    if (m_formCache.size() >= kMaxCachedForms)
        m_formCache.clear();
    FormRecord record;
    for (const auto& item : m_items) {
        record.emplace_back();
        const auto* table = dynamic_cast<const zhpTopicTable*>(item.get());
        uint16_t topic = 0;
        if (!table || !table->FindTopic(form.GetNameKey(), topic))
            continue;
        zccStatus status = kStatusOk;
        m_index->ReadPageAnchors(status, static_cast<int16_t>(topic), record.back());
        std::sort(record.back().begin(), record.back().end());
    }
    return &m_formCache.emplace(name, std::move(record)).first->second;
}

bool zhpMenu::HasHelpOfKind(int kind) {
    const zhpIndexItem* item = ItemOfKind(kind);
    if (!item || !m_helpLoaded)
        return false;
    if (item->GetTypeCode() == kTypeMenuEntry)
        return true;
    zfsForm* form = CurrentForm();
    if (!dynamic_cast<const zhpTopicTable*>(item) || !m_tax || !form)
        return false;
    const FormRecord* record = RecordOf(*form);
    if (!record)
        return false;
    const auto position = static_cast<size_t>(
        std::find_if(m_items.begin(), m_items.end(), [&](const auto& each) { return each.get() == item; }) -
        m_items.begin());
    const std::vector<zccNameKey>& anchors = (*record)[position];
    if (item->GetTypeCode() == kTypeFormTopicTable)
        return !anchors.empty();
    const zccNameKey field = CurrentFieldName(*form);
    return !field.IsBlank() && std::binary_search(anchors.begin(), anchors.end(), field);
}

void zhpMenu::ShowHelpOfKind(int kind, int32_t topic) {
    Topics topics{kTopicTaxHelp, kTopicInstructions, kTopicReference, kTopicDefault};
    zfsForm* form = CurrentForm();
    if (m_helpLoaded)
        GetFormHelpTopics(form, topics);
    if (topic != 0)
        topics[static_cast<size_t>(kind - 1)] = topic;
    OpenHelpWindow(kind, topics, form, form ? CurrentFieldName(*form) : zccNameKey());
}

void zhpMenu::OpenHelpWindow(int kind, const Topics& topics, const zfsForm* form, const zccNameKey& field) {
    if (zhpHelpWindow::GetOpenWindow()) {
        zhpHelpWindow::ShowTopicOfKind(topics[static_cast<size_t>(kind - 1)], kind, this, form, field);
        return;
    }
    zhpHelpWindow::CreateOrActivate(this, kind, topics, form, field);
}

void zhpMenu::OnBestHelp() {
    for (const int kind : {kHelpKindReference, kHelpKindTax, kHelpKindInstructions}) {
        if (HasHelpOfKind(kind)) {
            ShowHelpOfKind(kind);
            return;
        }
    }
    ShowHelpOfKind(kHelpKindProgram);
}

void zhpMenu::OnUpdateTaxHelp(CCmdUI* item) {
    item->Enable(HasHelpOfKind(kHelpKindTax));
}

void zhpMenu::OnUpdateInstructions(CCmdUI* item) {
    if (!m_helpLoaded) {
        item->Enable(FALSE);
        return;
    }
    const bool federal =
        !m_formSet || !m_formSet->GetDefinition() || m_formSet->GetDefinition()->GetDisplayName().EqualsText("Federal");
    item->SetText(zccResString(federal ? kIdsIrsInstructionsItem : kIdsGovtInstructionsItem).CStr());
    item->Enable(HasHelpOfKind(kHelpKindInstructions));
}

void zhpMenu::OnUpdateReference(CCmdUI* item) {
    item->Enable(HasHelpOfKind(kHelpKindReference));
}

void zhpMenu::OnUpdateFound(CCmdUI* item) {
    item->Enable(m_helpFound);
}

void zhpMenu::OnUpdateAboutForm(CCmdUI* item) {
    zfsForm* form = CurrentForm();
    if (!m_helpLoaded || !form) {
        item->Enable(FALSE);
        return;
    }
    zccStatus status = kStatusOk;
    item->SetText((std::string(zccResString(kIdsAbout).View()) + form->GetDisplayName(status).CStr()).c_str());
    item->Enable(HasHelpOfKind(kHelpKindTax));
}

void zhpMenu::OnUpdateAboutField(CCmdUI* item) {
    zfsForm* form = CurrentForm();
    uint16_t field = 0;
    uint16_t row = 0;
    if (!m_helpLoaded || !form || form->GetCursor(field, row) != kStatusOk || !form->GetDefinition()) {
        item->Enable(FALSE);
        return;
    }
    item->SetText(
        (std::string(zccResString(kIdsAbout).View()) + form->GetDefinition()->GetFieldDescription(field).CStr())
            .c_str());
    item->Enable(HasHelpOfKind(kHelpKindTax));
}

void zhpMenu::OnUpdateSearch(CCmdUI* item) {
    item->Enable(!m_items.empty());
}
