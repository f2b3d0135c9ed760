#include "helptools/letters/zclLetterMerge.h"

#include "formdefs/zccLayoutRecords.h"
#include "helptools/letters/letterconstants.h"
#include "helptools/letters/zclBuiltinInsertCodes.h"
#include "helptools/letters/zclLetter.h"
#include "helptools/letters/zclPersistentInsertCodeCache.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"

#include <algorithm>

namespace {

constexpr char kFormFeed = '\f';
constexpr uint16_t kAmountClass = 1;

bool IsCodeCharacter(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '&')
        return true;
    // The letters of code page 1252.
    return c == 0x8A || c == 0x8C || c == 0x9A || c == 0x9C || c == 0x9F || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || c >= 0xF8;
}

zccString Trimmed(std::string_view name) {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return zccString(name.substr(first, name.find_last_not_of(' ') - first + 1));
}

// A number has no value when all its digits are zero, however it is written ("0,50" has one).
bool IsZero(std::string_view number) {
    return std::none_of(number.begin(), number.end(), [](char c) { return c >= '1' && c <= '9'; });
}

void AddCarriageReturns(zccString& text) {
    std::string lines;
    lines.reserve(text.Length() + text.Length() / 32);
    for (const char c : text.View()) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    text = zccString(lines);
}

std::string WithoutCarriageReturns(std::string_view text) {
    std::string plain(text);
    std::erase(plain, '\r');
    return plain;
}

} // namespace

std::optional<zclCodeAt> FindInsertCode(std::string_view text, size_t at, char open) {
    if (at + 1 >= text.size() || text[at] != open || text[at + 1] != '@')
        return std::nullopt;
    size_t end = at + 2;
    while (end < text.size() && IsCodeCharacter(static_cast<unsigned char>(text[end])))
        ++end;
    const char close = open == '<' ? '>' : ']';
    if (end == text.size() || text[end] != close)
        return std::nullopt;
    const std::string_view name = text.substr(at + 2, end - at - 2);
    if (name.find_first_not_of(' ') == std::string_view::npos)
        return std::nullopt;
    return zclCodeAt{name, name.size() + 3};
}

zclLetterMerge::zclLetterMerge(zccStatus& status, zclLetter& letter) : m_letter(letter) {
    if (status != kStatusOk)
        return;
    const zfsReturnFile* returnFile = letter.GetLetterReturnFile();
    m_cache = returnFile ? zclPersistentInsertCodeCache::Of(*returnFile) : nullptr;
    if (!m_cache)
        status = kStatusNoInsertCodeCache;
}

zccStatus zclLetterMerge::Merge(uint16_t type, zccString& text, zfsForm* form) {
    zccStatus status = kStatusOk;
    if (m_letter.HasFile())
        status = m_letter.ReadFile();
    std::string merged(m_letter.GetText().View());
    if (status == kStatusOk)
        status = MergeOwnText(type, merged, form);
    text = zccString(merged);
    AddCarriageReturns(text);
    return status;
}

zccStatus zclLetterMerge::MergeText(uint16_t type, const zccString& in, zccString& out, zfsForm* form) {
    std::string merged = WithoutCarriageReturns(in.View());
    const zccStatus status = MergeOwnText(type, merged, form);
    out = zccString(merged);
    AddCarriageReturns(out);
    return status;
}

zccStatus zclLetterMerge::MergeOwnText(uint16_t type, std::string& text, zfsForm* form) {
    if (type == kMergeAsIs)
        return kStatusOk;
    if (type != kMergeDescriptions && type != kMergeValues)
        return kStatusUnknownMergeType;
    zccStatus status = RefreshValues(form);
    if (status == kStatusOk) {
        if (type == kMergeDescriptions) {
            status = RenamePass(text);
        } else {
            const zccStatus conditions = ConditionPass(text);
            const zccStatus values = ValuePass(text);
            status = values != kStatusOk ? values : conditions;
        }
    }
    ClearValues();
    return status;
}

zccStatus zclLetterMerge::SetText(const zccString& text, bool write) {
    m_letter.TakeText(zccString(WithoutCarriageReturns(text.View())));
    zccStatus status = kStatusOk;
    if (write && m_letter.HasFile())
        status = m_letter.WriteFile();
    m_letter.NotifyReturnFile();
    return status;
}

zccStatus zclLetterMerge::Lookup(const zccString& name, zclCodeRecord& record) const {
    const zccStatus status = m_cache->Lookup(name, record);
    if (status != kStatusNoSuchCode)
        return status;
    zclBuiltinInsertCodes builtIn;
    if (builtIn.Build() != kStatusOk)
        return kStatusNoSuchCode;
    return builtIn.Find(name, record);
}

void zclLetterMerge::SubstitutePrefix(zccString& name) const {
    constexpr std::string_view kPrefix = zclPersistentInsertCodeCache::kSpecialName;
    const zclCodeRecord* special = m_cache ? m_cache->GetSpecialRecord() : nullptr;
    if (name.Length() <= kPrefix.size() || !name.View().starts_with(kPrefix) || !special || !special->HasValue() ||
        special->GetValueText().IsEmpty())
        return;
    name = zccString(std::string(special->GetValueText().View()) + std::string(name.View().substr(kPrefix.size())));
}

zccStatus zclLetterMerge::LookupValue(const zclCodeAt& code, zccString& name, zclCodeRecord& record,
                                      zccString& value) const {
    name = Trimmed(code.name);
    SubstitutePrefix(name);
    zccStatus status = Lookup(name, record);
    if (status == kStatusOk)
        status = record.GetValue(value);
    return status;
}

zccStatus zclLetterMerge::ConditionPass(std::string& text) {
    zccStatus result = kStatusOk;
    for (size_t p = 0; (p = text.find('[', p)) != std::string::npos;) {
        const std::optional<zclCodeAt> code = FindInsertCode(text, p, '[');
        if (!code) {
            ++p;
            continue;
        }
        zccString name;
        zclCodeRecord record;
        zccString value;
        const zccStatus status = LookupValue(*code, name, record, value);
        if (status != kStatusOk && status != kStatusNoSuchCode && status != kStatusCodeHasNoValue) {
            result = status;
            ++p;
            continue;
        }
        const size_t width = code->width;
        std::fill_n(text.begin() + static_cast<ptrdiff_t>(p), width, ' ');
        const bool empty = status != kStatusOk || (record.IsNumeric() ? IsZero(value.View()) : value.IsEmpty());
        if (!empty) {
            p += width;
            continue;
        }
        size_t stop = p;
        while (stop < text.size() && text[stop] != kFormFeed && text.compare(stop, 2, "\n\n") != 0 &&
               text.compare(stop, 2, "[@") != 0)
            ++stop;
        const bool paragraphEnd = stop < text.size() && text[stop] == '\n';
        text.erase(p, stop - p + (paragraphEnd ? 1 : 0));
    }
    return result;
}

zccStatus zclLetterMerge::ValuePass(std::string& text) {
    zccStatus result = kStatusOk;
    for (size_t p = 0; (p = text.find('<', p)) != std::string::npos;) {
        const std::optional<zclCodeAt> code = FindInsertCode(text, p, '<');
        if (!code) {
            ++p;
            continue;
        }
        zccString name;
        zclCodeRecord record;
        zccString value;
        if (const zccStatus status = LookupValue(*code, name, record, value)) {
            result = status;
            ++p;
            continue;
        }
        std::string inserted(value.View());
        if (code->width != name.Length() + 3 && inserted.size() < code->width) {
            const std::string padding(code->width - inserted.size(), ' ');
            inserted = FieldTypeClass(record.GetMode()) == kAmountClass ? padding + inserted : inserted + padding;
        }
        text.replace(p, code->width, inserted);
        p += inserted.size();
    }
    return result;
}

zccStatus zclLetterMerge::RenamePass(std::string& text) {
    zccStatus result = kStatusOk;
    for (const char open : {'[', '<'}) {
        const char close = open == '<' ? '>' : ']';
        for (size_t p = 0; (p = text.find(open, p)) != std::string::npos; ++p) {
            const std::optional<zclCodeAt> code = FindInsertCode(text, p, open);
            if (!code)
                continue;
            zccString name = Trimmed(code->name);
            SubstitutePrefix(name);
            zclCodeRecord record;
            if (const zccStatus status = Lookup(name, record)) {
                result = status;
                continue;
            }
            text.replace(p, code->width, std::string{open, '@'} + std::string(record.GetDescription().View()) + close);
        }
    }
    return result;
}

zccStatus zclLetterMerge::RefreshValues(zfsForm* form) {
    zfsReturnFile* returnFile = m_letter.GetLetterReturnFile();
    for (size_t i = 0, count = returnFile->GetFormSetList().Count(); i < count; ++i) {
        if (const zccStatus status = m_cache->RefreshFromFormSet(*returnFile->GetFormSetList().At(i)))
            return status;
    }
    return form ? m_cache->RefreshFromForm(*form) : kStatusOk;
}

zccStatus zclLetterMerge::ClearValues() {
    const zfsReturnFile* returnFile = m_letter.GetLetterReturnFile();
    for (size_t i = 0, count = returnFile->GetFormSetList().Count(); i < count; ++i) {
        if (const zccStatus status = m_cache->ClearValues(*returnFile->GetFormSetList().At(i)))
            return status;
    }
    return kStatusOk;
}
