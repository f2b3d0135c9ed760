#pragma once

#include "formdefs/enginestrings.h"
#include "foundation/status.h"
#include "foundation/zccObject.h"
#include "foundation/zccResourceModule.h"
#include "foundation/zccString.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

class zfdEngineOptions;
class zfdProductEnvironment;

// What a message offers: the application picks icon and buttons by it.
namespace zfdMessageKind {
constexpr uint16_t kNote = 0;
constexpr uint16_t kWarning = 10;
constexpr uint16_t kConfirm = 20;
constexpr uint16_t kConfirmError = 30;
constexpr uint16_t kYesNo = 40;
constexpr uint16_t kYesNoCancel = 50;
} // namespace zfdMessageKind

namespace zfdAnswer {
constexpr int16_t kYes = 1; // also OK
constexpr int16_t kNo = 0;
constexpr int16_t kCancel = -1;
} // namespace zfdAnswer

// Answers true when a long calculation should stop and hand control back.
using zfdYieldHook = std::function<bool()>;

// How the engine reaches the user without knowing the user interface. Any hook may be left empty.
struct zfdEngineHooks {
    std::function<int16_t(zccStatus& status, const zccString& text, const zccString& caption, uint16_t kind,
                          int16_t defaultAnswer)>
        message = {};
    std::function<void()> beep = {};
    zfdYieldHook yield = {};
};

// The part of the product environment that every layer of the engine may use: the family file with the engine
// strings, the options and the application's hooks. The one living object is found through GetEngineServices.
class zfdEngineServices : public zccObject {
public:
    zfdEngineServices();
    zfdEngineServices(const zfdEngineServices&) = delete;
    zfdEngineServices& operator=(const zfdEngineServices&) = delete;
    ~zfdEngineServices() override;

    // The environment these services are, if they are one; asked on every calculation step, so no cast.
    virtual zfdProductEnvironment* AsProductEnvironment() { return nullptr; }

    // The family file; OpenFamilyFile opens it.
    zccResourceModule* GetResourceModule() { return &m_familyModule; }

    void SetEngineOptions(std::unique_ptr<zfdEngineOptions> options);
    zfdEngineOptions* GetEngineOptions() const { return m_options.get(); }

    void SetHooks(zfdEngineHooks hooks) { m_hooks = std::move(hooks); }
    // A null caption stands for the standard one. Without a message hook the answer is the default answer.
    int16_t ReportMessage(zccStatus& status, const zccString& text, const zccString* caption, uint16_t kind,
                          int16_t defaultAnswer);
    void Beep() const;
    // What the yield hook answers; false without one. Asked at every poll of the calculation, so without a call.
    bool AskCalcYield() const { return m_hooks.yield && m_hooks.yield(); }

    // That of the catalogue in use; 0 while there is none.
    virtual uint32_t GetDefinitionChecksum() const { return 0; }

private:
    friend zfdEngineServices* GetEngineServices();
    // The one living object, which its constructor and destructor set.
    static inline zfdEngineServices* s_current = nullptr;

    zccResourceModule m_familyModule;
    std::unique_ptr<zfdEngineOptions> m_options;
    zfdEngineHooks m_hooks;
};

// Null while no environment exists.
inline zfdEngineServices* GetEngineServices() {
    return zfdEngineServices::s_current;
}
uint32_t GetCurrentDefinitionChecksum();

// The engine string, with every "%1" replaced by the argument when one is given. Empty when the family file has no
// such string or is not open.
zccString LoadEngineString(uint16_t id, const char* argument = nullptr);
// The engine string with "%1", "%2" ... "%9" replaced by the arguments in turn (an argument's own text is not looked
// into); empty like LoadEngineString.
std::string FormatEngineString(uint16_t id, std::initializer_list<std::string_view> arguments);
// For a string the caller cannot do without: an empty one sets the status to kStatusConfigFileFailed.
zccString RequireEngineString(zccStatus& status, uint16_t id);

// Tells the user of a problem that the engine has worked around.
void ReportEngineWarning(std::string_view text);
