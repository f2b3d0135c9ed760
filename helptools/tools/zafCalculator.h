#pragma once

#include "uikit/zafCmdTarget.h"

class zafCalculatorDialog;
class zafDialog;

// The application's calculator: "Rechner" makes its dialog once and shows it again on later commands.
class zafCalculator : public zafCmdTarget {
public:
    static constexpr char kName[] = "zafCalculator";

    zafCalculator();
    ~zafCalculator() override;

    void OnCalculator();
    zafCalculatorDialog* GetDialog() const;

protected:
    DECLARE_MESSAGE_MAP()

private:
    zafDialog* m_dialog = nullptr; // the modeless instance, which forgets itself when it goes
};
