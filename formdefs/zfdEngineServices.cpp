#include "formdefs/zfdEngineServices.h"

#include "formdefs/zfdEngineOptions.h"

namespace {

zfdEngineServices* currentServices = nullptr;

} // namespace

zfdEngineServices::zfdEngineServices() {
    currentServices = this;
}

zfdEngineServices::~zfdEngineServices() {
    if (currentServices == this)
        currentServices = nullptr;
}

void zfdEngineServices::SetEngineOptions(std::unique_ptr<zfdEngineOptions> options) {
    m_options = std::move(options);
}

int16_t zfdEngineServices::ReportMessage(zccStatus& status, const zccString& text, const zccString* caption,
                                         uint16_t kind, int16_t defaultAnswer) {
    if (!m_hooks.message)
        return defaultAnswer;
    const zccString shownCaption = caption ? *caption : LoadEngineString(zfdStringId::kMessageCaption);
    return m_hooks.message(status, text, shownCaption, kind, defaultAnswer);
}

void zfdEngineServices::Beep() const {
    if (m_hooks.beep)
        m_hooks.beep();
}

const zfdYieldHook& zfdEngineServices::GetCalcCallback() const {
    static const zfdYieldHook neverStop = [] { return false; };
    return m_hooks.yield ? m_hooks.yield : neverStop;
}

zfdEngineServices* GetEngineServices() {
    return currentServices;
}

uint32_t GetCurrentDefinitionChecksum() {
    return currentServices ? currentServices->GetDefinitionChecksum() : 0;
}

zccString LoadEngineString(uint16_t id, const char* argument) {
    if (!currentServices)
        return {};
    return currentServices->GetResourceModule()->LoadString(id, argument).value_or(zccString());
}

zccString RequireEngineString(zccStatus& status, uint16_t id) {
    if (status != kStatusOk)
        return {};
    const zccString text = LoadEngineString(id);
    if (text.IsEmpty())
        status = kStatusConfigFileFailed;
    return text;
}

void ReportEngineWarning(std::string_view text) {
    zccStatus status = kStatusOk;
    if (currentServices)
        currentServices->ReportMessage(status, text, nullptr, zfdMessageKind::kWarning, zfdAnswer::kYes);
}
