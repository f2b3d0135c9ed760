#include "helptools/helpwindow/zhpMenu.h"

#include "app/uikit/zafProfileValue.h"
#include "app/ztfDocument.h"
#include "foundation/zccResString.h"
#include "helptools/helpwindow/helpwindowconstants.h"
#include "helptools/helpwindow/zhpHelpWindow.h"
#include "helptools/helpwindow/zhpTopicsWindow.h"
#include "platform/kernel/module.h"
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
