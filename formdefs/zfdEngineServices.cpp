#include "formdefs/zfdEngineServices.h"

#include "formdefs/zfdEngineOptions.h"

zfdEngineServices::zfdEngineServices() {
    s_current = this;
}

zfdEngineServices::~zfdEngineServices() {
    if (s_current == this)
        s_current = nullptr;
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

uint32_t GetCurrentDefinitionChecksum() {
    const zfdEngineServices* const services = GetEngineServices();
    return services ? services->GetDefinitionChecksum() : 0;
}

zccString LoadEngineString(uint16_t id, const char* argument) {
    zfdEngineServices* const services = GetEngineServices();
    if (!services)
        return {};
    return services->GetResourceModule()->LoadString(id, argument).value_or(zccString());
}

std::string FormatEngineString(uint16_t id, std::initializer_list<std::string_view> arguments) {
    const std::string pattern = LoadEngineString(id).ToStdString();
    std::string text;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        const size_t number = static_cast<size_t>(next - '1');
        if (pattern[at] == '%' && next >= '1' && next <= '9' && number < arguments.size()) {
            text += arguments.begin()[number];
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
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
    if (zfdEngineServices* const services = GetEngineServices())
        services->ReportMessage(status, text, nullptr, zfdMessageKind::kWarning, zfdAnswer::kYes);
}
