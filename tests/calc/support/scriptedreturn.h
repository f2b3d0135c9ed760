#pragma once

#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsForm.h"
#include "tests/formdefs/support/testproduct.h"

#include <string>
#include <vector>

// A return under the whole engine, filled and read by reference names such as "N[1]:REISE[2].KM" and "EST1A.K_GELD[2]".
// Texts are UTF-8. Whatever fails throws, also a warning of the engine.
class ScriptedReturn {
public:
    // Opens the product that is installed in the program, and starts a return of its first form set.
    explicit ScriptedReturn(const TestProgram& program);
    ~ScriptedReturn();

    zfdProductEnvironment& Environment() { return m_environment; }
    zfsFormSet& FormSet() { return *m_formSet; }
    // Through a binary file. The messages are not kept, and every form is a new object afterwards.
    void SaveAndReopen(zccStreamMode layout = zccStreamMode::Binary);
    // The return of a binary file in place of this one, such as one the program saved.
    void Reopen(const std::string& path);
    // Creates the forms on the path that are missing.
    zfsForm& Form(std::string_view path);
    bool Has(std::string_view path);
    // Creates the itemization of a field; its rows are filled with Store.
    zfsForm& Itemize(std::string_view field);

    // Entries "FORM.FIELD=text", separated by blanks, as a user would type them; no text empties the field.
    void Enter(std::string_view entries);
    static void Store(zfsForm& form, const zccNameKey& field, uint16_t row, std::string_view text,
                      uint16_t cellFlags = 0);
    // Works off all pending calculation in the steps of the idle loop.
    void Calculate();

    // Both calculate first. The text is "" for an empty field or a missing form.
    std::string Read(std::string_view field);
    // "FORM.FIELD[row]: 27" or "FORM.FIELD[row]: text", sorted.
    std::vector<std::string> Messages();
    // How often the message list has been told that the calculation is at rest.
    int RefreshCount() const;

    // Asked whether a step should stop.
    zfdYieldHook yield = [] { return false; };

private:
    class MessageList;

    void Activate();

    zfdProductEnvironment m_environment;
    MessageList* m_messages = nullptr;
    zfsFormSet* m_formSet = nullptr;
    std::string m_warnings;
};
