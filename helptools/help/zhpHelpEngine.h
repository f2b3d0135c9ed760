#pragma once

// Help for a field, a form or a topic, asked of the help viewer through WinHelp with the application's help file.
//
// A form's definition may carry help flags (block 2175, a byte per field index): bit 0, the field has its own topic;
// bit 1, the form's help applies to it. A field without a record in an existing block has both, a form without the
// block neither. The topic of a field is keyed "FORM_FIELD" (the two names without their trailing blanks). Every
// request that cannot be built falls back to the help contents; the engine shows no message of its own.

#include "foundation/status.h"
#include "foundation/zccString.h"
#include "platform/kernel/wintypes.h"

#include <string>

class ztfDocument;
class zfsForm;
class zfsFormSet;

class zhpHelpEngine {
public:
    // Bound to the application's active return document, or to none.
    zhpHelpEngine();
    explicit zhpHelpEngine(ztfDocument* document);
    virtual ~zhpHelpEngine() = default;

    // Field help when the current field has it, else form help, else the contents.
    virtual void ShowContextHelp();
    // 0 and null stand for the current field and form; without a window name the application's help is asked.
    virtual void ShowFieldHelp(uint16_t field, zfsForm* form, const char* window);
    virtual void ShowFormHelp(uint16_t field, zfsForm* form, const char* window);
    virtual void ShowContext(DWORD context, const char* window);

    bool HasFieldHelp(uint16_t field, zfsForm* form);
    bool HasFormHelp(uint16_t field, zfsForm* form);
    zccStatus BuildTopicKey(std::string& key, uint16_t field, zfsForm* form) const;
    // The contents, then the search.
    void SearchHelp();
    // kStatusHelpWithoutReturn without a return, kStatusHelpWithoutCurrentForm without a current form.
    zfsForm* GetCurrentForm(zccStatus& status) const;
    uint16_t GetCurrentField(zccStatus& status, zfsForm* form) const;

    ztfDocument* GetDocument() const { return m_document; }

private:
    enum class Kind : char { Field = 'T', Form = 'C' };

    void ShowKeyedHelp(Kind kind, uint16_t field, zfsForm* form, const char* window);
    bool HasHelpFlag(uint16_t field, zfsForm* form, uint8_t bit);
    const char* HelpFilePath();
    HWND ActiveWindowHandle() const;
    void ShowContents();

    ztfDocument* m_document = nullptr;
    zfsFormSet* m_returnData = nullptr;
    zccString m_helpFilePath;
};
