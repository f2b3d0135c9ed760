#pragma once

// Opens a letter with the program registered for letters (the registration database's command for Write files; the
// desktop's own choice unless REG.INI names another). The command is split into arguments first and the letter's path
// goes into the placeholder "%1" afterwards, or at the end when the command has none, so that no name can add an
// argument.

#include "foundation/zccObject.h"
#include "foundation/zccString.h"
#include "platform/kernel/process.h"

class zcmLetterLauncher : public zccObject {
public:
    static constexpr uint16_t kRegisteredCommand = 0;
    static constexpr char kCommandKey[] = "WRIFILE\\SHELL\\OPEN\\COMMAND";

    zcmLetterLauncher(uint16_t keyMode, const zccString& documentPath, UINT showCommand);

    // kExecStarted or more when the program was started; otherwise why not, as WinExec says it.
    UINT Run();
    const ArgumentList& GetArguments() const { return m_arguments; }
    UINT GetResult() const { return m_result; }

private:
    ArgumentList m_arguments;
    zccString m_documentPath;
    UINT m_showCommand = 0;
    UINT m_result = kExecStarted;
};

// "Fehlernummer n: " and the reason of a start that failed with that result.
zccString DescribeLaunchFailure(UINT result);
