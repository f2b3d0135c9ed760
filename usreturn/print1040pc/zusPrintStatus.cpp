/*
 * Turns a status code into a text for the user and lets a sequence of steps keep its first
 * failure. Lookup goes through the caller's extra table before the built-in one, so an extra entry
 * can replace a standard text. Both tables are held by pointer, so an extra table must live as
 * long as the status.
 */
#include "usreturn/print1040pc/zusPrintStatus.h"

#include "usreturn/print1040pc/print1040pcconstants.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kInvalidFile[] = "The file does not appear to be a valid 1040PC data file";
constexpr char kNotProcessed[] = "An error has prevented the processing of this 1040PC formatted return";

constexpr zusStatusText kBuiltInTexts[] = {
    {kPcNoError, "No Error"},
    {kPcInvalidFile, kInvalidFile},
    {kPcInvalidFile2, kInvalidFile},
    {kPcInvalidFile3, kInvalidFile},
    {kPcTaxError, "The file has a tax error, and therefore can not be filed in 1040PC format"},
    {kPcNotSetUp, "The file is not setup to be filed in 1040PC format"},
    {kPcNoMemory, "The program does not have enough memory to process 1040PC format returns"},
    {kPcDiskError, "A disk drive error has prevented the processing of this 1040PC formatted return"},
    {kPcFailed, kNotProcessed},
    {kPcProcessingError, "A processing error has prevented the processing of this 1040PC formatted return"},
    {kPcDefineTooLong, "Define has too many characters"},
    {kPcNoDefines, "Define file was not found"},
    {kPcInternalError, kNotProcessed},
    {kPcCancelled, "Action Canceled"},
    {kPcPrinted, "Successfully sent to the printer"},
    {0, nullptr},
};

// The null text ends the walk, not the code, so an entry with code 0 can still be found. A null
// table gives null, which is how a status without extra texts works.
const zusStatusText* FindIn(const zusStatusText* table, int16_t code) {
    for (; table && table->text; ++table)
        if (table->code == code)
            return table;
    return nullptr;
}

} // namespace

const zusStatusText* zusStatusTexts::Find(int16_t code) const {
    if (const zusStatusText* entry = FindIn(m_extra, code))
        return entry;
    return FindIn(m_builtIn, code);
}

zusPrintStatus::zusPrintStatus(const zusStatusText* extra) : zusStatusTexts(kBuiltInTexts, extra) {}

// With 0 here and 5 in the other, 5 is stored and returned; with 5 here and 7 in the other, 5
// stays and 0 is returned.
int16_t zusPrintStatus::TakeFrom(const zusPrintStatus& other) {
    if (!IsOk())
        return 0;
    m_code = other.m_code;
    return m_code;
}

size_t zusPrintStatus::GetText(char* buffer) const {
    const zusStatusText* entry = Find(m_code);
    int written = entry ? std::snprintf(buffer, kTextBufferSize, "%s", entry->text)
                        : std::snprintf(buffer, kTextBufferSize, "Error %ld", static_cast<long>(m_code));
    // snprintf gives the length the full text would need: for 300 characters the buffer holds 255,
    // and 255 is returned.
    return static_cast<size_t>(written) < kTextBufferSize ? static_cast<size_t>(written) : kTextBufferSize - 1;
}
