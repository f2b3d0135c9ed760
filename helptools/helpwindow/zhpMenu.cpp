#include "helptools/helpwindow/zhpMenu.h"

#include "app/uikit/zafProfileValue.h"
#include "app/ztfDocument.h"
#include "foundation/zccResString.h"
#include "helptools/helpwindow/helpwindowconstants.h"
#include "helptools/helpwindow/zhpHelpWindow.h"
#include "helptools/helpwindow/zhpTopicsWindow.h"
#include "platform/kernel/module.h"
#include "platform/mfc/menu.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsForm.h"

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

BEGIN_MESSAGE_MAP(zhpMenu, zafCmdTarget)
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
    if (!m_helpLoaded)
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
