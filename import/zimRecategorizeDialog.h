#pragma once

// Where selected transactions of the finance program go (24206): an existing category on the chosen line (for
// unlinking: one linked to no line), or a new one of the name the user types (at most 15 characters).

#include "import/zimLinkEngine.h"
#include "uikit/zafDialog.h"

#include <functional>
#include <string>
#include <vector>

class zimRecategorizeDialog : public zafDialog {
public:
    static constexpr UINT kTemplate = 24206;
    static constexpr int kExisting = 1019;
    static constexpr int kNew = 1020;
    static constexpr int kName = 1022;
    static constexpr int kList = 1023;
    static constexpr int kRecategorize = 1024;
    static constexpr int kHelp = 1084;
    static constexpr size_t kMaxName = 15;

    enum class Mode { kExisting, kNew };
    using ConnectionLost = std::function<bool()>;

    zimRecategorizeDialog(const std::vector<zimLinkCategory>& categories, uint16_t lineCode, ConnectionLost lost,
                          CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    Mode GetMode() const { return m_mode; }
    uint16_t ChosenCategory() const { return m_category; }
    const std::string& NewName() const { return m_name; }

protected:
    void OnNameFocus() { CheckRadioButton(kExisting, kNew, kNew); }
    void OnListFocus() { CheckRadioButton(kExisting, kNew, kExisting); }
    void OnChooseNew();
    void OnChooseExisting();
    void OnRecategorize();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    const std::vector<zimLinkCategory>& m_categories;
    uint16_t m_lineCode;
    ConnectionLost m_lost;
    Mode m_mode = Mode::kExisting;
    uint16_t m_category = 0;
    std::string m_name;
};
