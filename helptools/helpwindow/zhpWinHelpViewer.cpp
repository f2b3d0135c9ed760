#include "helptools/helpwindow/zhpWinHelpViewer.h"

#include "helptools/help/helpconstants.h"
#include "helptools/helpwindow/helpwindowconstants.h"
#include "helptools/helpwindow/zhpHelpWindow.h"
#include "helptools/helpwindow/zhpMenu.h"
#include "platform/kernel/module.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "shell/zafAppBase.h"
#include "shell/ztfDocument.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr char kHelpFileName[] = "taldor97.hlp";
constexpr char kContextMapName[] = "TALDOR97.MAP";
constexpr char kSearchMacro[] = "Search()";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsProgramHelpFile(const std::string& file) {
    const std::filesystem::path path(file);
    return Lower(path.filename().string()) == kHelpFileName &&
           std::filesystem::path(ProgramDirectory()).lexically_normal() == path.parent_path().lexically_normal();
}

// The form of the key's left part and the field of its right: the first "_" whose left part names a form of the set.
bool SplitKey(const std::string& key, zfsFormSet& formSet, zfsForm*& form, zccNameKey& field) {
    for (size_t at = key.find('_'); at != std::string::npos; at = key.find('_', at + 1)) {
        const zccNameKey name(key.substr(0, at));
        if (!formSet.FindFormDef(name))
            continue;
        zfsForm* current = formSet.GetCurrentForm();
        form = current && current->GetNameKey() == name ? current : formSet.FindFirstForm(name);
        field = zccNameKey(key.substr(at + 1));
        return true;
    }
    return false;
}

std::unique_ptr<zhpWinHelpViewer> s_viewer;

} // namespace

zhpWinHelpViewer::zhpWinHelpViewer() = default;
zhpWinHelpViewer::~zhpWinHelpViewer() = default;

void zhpWinHelpViewer::Install() {
    s_viewer = std::make_unique<zhpWinHelpViewer>();
    ConnectHelpViewer([](const HelpRequest& request) { return s_viewer && s_viewer->Show(request); });
}

zhpMenu* zhpWinHelpViewer::CurrentMenu() {
    zafAppBase* app = GetAppBase();
    auto* document = app ? dynamic_cast<ztfDocument*>(app->GetActiveDocument()) : nullptr;
    // Documents that are gone take their targets along.
    std::erase_if(m_menus, [&](const auto& entry) {
        if (!entry.first || !app)
            return false;
        for (const zafDocTarget* open : app->GetDocumentList()) {
            if (open == entry.first)
                return false;
        }
        return true;
    });
    auto& menu = m_menus[document];
    if (!menu) {
        menu = std::make_unique<zhpMenu>(document);
        menu->Initialize();
    }
    menu->SwitchHelpContext(document ? document->GetReturnData() : nullptr);
    return menu.get();
}

bool zhpWinHelpViewer::Show(const HelpRequest& request) {
    if (!IsProgramHelpFile(request.file))
        return false;
    if (request.command == HELP_QUIT) {
        zhpHelpWindow::Close();
        return true;
    }
    zhpMenu* menu = CurrentMenu();
    switch (request.command) {
    case HELP_CONTENTS:
        return zhpHelpWindow::OpenAtTopic(menu, kTopicProgramHelp) == kStatusOk;
    case HELP_CONTEXT: {
        if (!m_contextsRead) {
            m_contexts.Read((std::filesystem::path(ProgramDirectory()) / kContextMapName).string());
            m_contextsRead = true;
        }
        uint16_t page = kTopicProgramHelp;
        if (!m_contexts.Find(request.context, page))
            page = kTopicProgramHelp;
        return zhpHelpWindow::OpenAtTopic(menu, page) == kStatusOk;
    }
    case HELP_MULTIKEY: {
        zfsFormSet* formSet = menu->GetHelpIndex() ? menu->GetHelpIndex()->GetFormSet() : nullptr;
        zfsForm* form = nullptr;
        zccNameKey field;
        if (!formSet || !SplitKey(request.text, *formSet, form, field))
            return zhpHelpWindow::OpenAtTopic(menu, kTopicProgramHelp) == kStatusOk;
        zhpMenu::Topics topics{kTopicDefault, kTopicDefault, kTopicDefault, kTopicDefault};
        menu->GetFormHelpTopics(form, topics);
        const int kind = request.keyList == 'C' ? kHelpKindReference : kHelpKindTax;
        return zhpHelpWindow::ShowTopicOfKind(topics[static_cast<size_t>(kind - 1)], kind, menu, form, field) ==
               kStatusOk;
    }
    case HELP_COMMAND:
        if (request.text == kSearchMacro)
            menu->OpenTopicsWindow();
        return true;
    default:
        return false;
    }
}
