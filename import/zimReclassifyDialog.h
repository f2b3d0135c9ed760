#pragma once

// The class (and with it the form copy) that selected transactions of the finance program get (24205): an existing
// one, or a new one of the name the user types (at most 15 characters) for the copy typed beside it (1 to 15).

#include "import/zimLinkEngine.h"
#include "uikit/zafDialog.h"

#include <functional>
#include <string>
#include <vector>

class zimReclassifyDialog : public zafDialog {
public:
    static constexpr UINT kTemplate = 24205;
    static constexpr int kName = 1017;
    static constexpr int kList = 1018;
    static constexpr int kExisting = 1019;
    static constexpr int kNew = 1020;
    static constexpr int kReclassify = 1021;
    static constexpr int kCopy = 1047;
    static constexpr int kHelp = 1084;
    static constexpr size_t kMaxName = 15;
    static constexpr int kMaxCopy = 15;

    enum class Mode { kExisting, kNew };
    using ConnectionLost = std::function<bool()>;

    zimReclassifyDialog(const std::vector<zimLinkClass>& classes, int16_t program, ConnectionLost lost,
                        CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    Mode GetMode() const { return m_mode; }
    uint16_t ChosenClass() const { return m_class; }
    const std::string& NewName() const { return m_name; }
    uint16_t Copy() const { return m_copy; }

protected:
    void OnNameFocus() { CheckRadioButton(kExisting, kNew, kNew); }
    void OnListFocus() { CheckRadioButton(kExisting, kNew, kExisting); }
    void OnChooseNew();
    void OnChooseExisting();
    void OnReclassify();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    void Refuse(uint16_t textId, int focus, const std::string& limit = {});

    const std::vector<zimLinkClass>& m_classes;
    int16_t m_program;
    ConnectionLost m_lost;
    Mode m_mode = Mode::kExisting;
    uint16_t m_class = 0;
    std::string m_name;
    uint16_t m_copy = 1;
};
