#pragma once

#include "uikit/zafDialog.h"

// "Import von Pennlow" (12406): whether the finance program writes the file (mode 1) or the user names a TXF file of
// another program (mode 0), with the kind of file, which the import remembers but does not use. Its twin 12407 offers
// the link feature (mode 2) in place of the finance program; its variant names the programs the link reaches.
class zimImportSourceDialog : public zafDialog {
public:
    static constexpr int kPennlow = 1004;
    static constexpr int kOtherPrograms = 1005;
    static constexpr int kFileKind = 1006;
    static constexpr int kExplanation = 1007;
    static constexpr int kHelp = 1011;
    static constexpr int kBridgewell = 1003;
    static constexpr UINT kBridgewellTemplate = 12407;
    static constexpr uint16_t kModeBridgewell = 2;

    // The mode is the import target's, changed as the radio buttons are.
    zimImportSourceDialog(uint16_t& mode, uint16_t fileKind);
    // On template 12407; variant 0 keeps the template's text, 1 names the accounting program, 2 both programs.
    zimImportSourceDialog(uint16_t& mode, uint16_t fileKind, uint16_t variant);

    BOOL OnInitDialog() override;
    uint16_t GetFileKind() const { return m_fileKind; }

protected:
    void OnOK() override { EndDialog(IDOK); }
    void OnCancel() override { EndDialog(IDCANCEL); }
    void OnPennlow();
    void OnOtherPrograms();
    void OnFileKind();
    void OnBridgewell();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    uint16_t& m_mode;
    uint16_t m_fileKind;
    uint16_t m_variant = 0;
};
