#include "import/zimImportProblem.h"

#include "formdefs/zfdEngineServices.h"
#include "import/importconstants.h"

namespace {

struct ProblemText {
    zccStatus status;
    uint16_t stringId;
};

// The description of each error code; any other code cannot be imported.
constexpr ProblemText kProblemTexts[] = {
    {kStatusFormDefNotFound, 2432},
    {kStatusNameNotFound, 2433},
    {kStatusInvalid, 2434},
    {kStatusCopyLimitReached, 2435},
    {kStatusWrongValueCount, 2436},
    {kStatusTxfNoCode, 2437},
    {kStatusTxfNoValue, 2438},
    {kStatusTxfShortSale, 2440},
    {kStatusValuesNotWritten, 2447},
    {kStatusNoDateRange, 2448},
    {kStatusTagMismatch, 2451},
    {10406, 2441},
    {10407, 2442},
    {10408, 2443},
    {10409, 2444},
    {10410, 2445},
    {10411, 2446},
};

} // namespace

uint16_t ProblemStringId(zccStatus status, uint16_t code) {
    if (status == kStatusNoImportLink)
        return code == zimString::kRentalAutoCode ? zimString::kNotInMapRental : zimString::kNotInMapEmpty;
    for (const ProblemText& text : kProblemTexts) {
        if (text.status == status)
            return text.stringId;
    }
    return zimString::kCannotImport;
}

zccStatus FormatProblem(std::string_view separator, std::string& text, const zimImportProblem& entry) {
    zccStatus status = kStatusOk;
    const auto load = [&](uint16_t id) {
        const zccString loaded = RequireEngineString(status, id);
        return loaded.ToStdString();
    };
    std::string description;
    const uint16_t descriptionId = ProblemStringId(entry.GetStatus(), entry.GetCode());
    // The family file's text for a code that the map lacks is empty on purpose.
    if (descriptionId == zimString::kNotInMapEmpty)
        description = LoadEngineString(descriptionId).ToStdString();
    else
        description = load(descriptionId);
    const std::string descriptionHead = load(zimString::kDescription);
    const std::string lineHead = load(zimString::kFormLine);
    const std::string lineText = entry.GetLineText().empty() ? load(zimString::kCannotImport) : entry.GetLineText();
    const std::string amountsHead = entry.GetTexts().empty() ? std::string() : load(zimString::kAmounts);
    if (status != kStatusOk)
        return kStatusReportString;

    text.append("  ").append(descriptionHead).append(description).append(separator);
    text.append("  ").append(lineHead).append("(").append(std::to_string(entry.GetCode())).append(") ");
    if (!entry.GetFormTitle().empty())
        text.append(entry.GetFormTitle()).append(", ");
    text.append(lineText).append(separator);
    if (!entry.GetTexts().empty()) {
        text.append("  ").append(amountsHead);
        for (size_t i = 0; i < entry.GetTexts().size(); ++i)
            text.append(i ? ", " : "").append(entry.GetTexts()[i]);
        text.append(separator);
    }
    text.append(separator);
    return kStatusOk;
}
