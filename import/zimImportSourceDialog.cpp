#include "import/zimImportSourceDialog.h"

#include "foundation/zccResString.h"
#include "import/importconstants.h"
#include "import/zimImport.h"
#include "platform/mfc/winapp.h"

namespace {

constexpr UINT kIdsPennlowExplanation = 12559;
constexpr UINT kIdsOtherExplanation = 12560;
constexpr UINT kIdsPennlowFiles = 12561;
constexpr UINT kIdsOtherFiles = 12562;
// The link feature's button and explanation: for the accounting program, and for both programs.
constexpr UINT kIdsBridgewellAccounting = 12607;
constexpr UINT kIdsBridgewellAccountingExplanation = 12608;
constexpr UINT kIdsBridgewellBoth = 12609;
constexpr UINT kIdsBridgewellBothExplanation = 12610;
constexpr uint16_t kVariantAccounting = 1;
constexpr uint16_t kVariantBoth = 2;
// The help topic of the dialog: file 2 of the help, context 8685.
constexpr DWORD kHelpContext = (2u << 16) | 8685u;

} // namespace

BEGIN_MESSAGE_MAP(zimImportSourceDialog, zafDialog)
    ON_BN_CLICKED(kPennlow, OnPennlow)
    ON_BN_CLICKED(kOtherPrograms, OnOtherPrograms)
    ON_CBN_SELCHANGE(kFileKind, OnFileKind)
    ON_BN_CLICKED(kBridgewell, OnBridgewell)
    ON_BN_CLICKED(kHelp, OnHelp)
END_MESSAGE_MAP()

zimImportSourceDialog::zimImportSourceDialog(uint16_t& mode, uint16_t fileKind)
    : zafDialog(zimResource::kDlgSourceChoice), m_mode(mode), m_fileKind(fileKind) {}

zimImportSourceDialog::zimImportSourceDialog(uint16_t& mode, uint16_t fileKind, uint16_t variant)
    : zafDialog(kBridgewellTemplate), m_mode(mode), m_fileKind(fileKind), m_variant(variant) {}

BOOL zimImportSourceDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    if (CWnd* kinds = GetDlgItem(kFileKind)) {
        const auto add = [&](UINT id) {
            const zccResString text(static_cast<uint16_t>(id));
            return kinds->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.CStr()));
        };
        if (add(kIdsPennlowFiles) >= 0)
            add(kIdsOtherFiles);
        kinds->SendMessage(CB_SETCURSEL, m_fileKind);
    }
    if (m_mode == zimImport::kModeChoice && GetDlgItem(kPennlow)) {
        CheckRadioButton(kPennlow, kOtherPrograms, kPennlow);
        OnPennlow();
    } else if (GetDlgItem(kBridgewell)) {
        CheckRadioButton(kBridgewell, kOtherPrograms, kBridgewell);
        OnBridgewell();
    } else {
        CheckRadioButton(kPennlow, kOtherPrograms, kOtherPrograms);
        OnOtherPrograms();
    }
    CenterWindow();
    return TRUE;
}

void zimImportSourceDialog::OnPennlow() {
    m_mode = zimImport::kModeChoice;
    SetDlgItemText(kExplanation, zccResString(static_cast<uint16_t>(kIdsPennlowExplanation)).CStr());
    EnableItem(kFileKind, FALSE);
}

void zimImportSourceDialog::OnOtherPrograms() {
    m_mode = zimImport::kModeFile;
    SetDlgItemText(kExplanation, zccResString(static_cast<uint16_t>(kIdsOtherExplanation)).CStr());
    EnableItem(kFileKind, TRUE);
    OnFileKind();
}

void zimImportSourceDialog::OnBridgewell() {
    m_mode = kModeBridgewell;
    if (m_variant == kVariantAccounting || m_variant == kVariantBoth)
        SetDlgItemText(kBridgewell,
                       zccResString(static_cast<uint16_t>(m_variant == kVariantBoth ? kIdsBridgewellBoth
                                                                                    : kIdsBridgewellAccounting))
                           .CStr());
    SetDlgItemText(kExplanation,
                   zccResString(static_cast<uint16_t>(m_variant == kVariantBoth ? kIdsBridgewellBothExplanation
                                                                                : kIdsBridgewellAccountingExplanation))
                       .CStr());
    EnableItem(kFileKind, FALSE);
}

void zimImportSourceDialog::OnFileKind() {
    const CWnd* kinds = GetDlgItem(kFileKind);
    const LRESULT selected = kinds ? kinds->SendMessage(CB_GETCURSEL) : -1;
    if (selected >= 0)
        m_fileKind = static_cast<uint16_t>(selected);
}

void zimImportSourceDialog::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpContext, HELP_CONTEXT);
}
