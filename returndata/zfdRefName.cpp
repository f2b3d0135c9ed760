#include "returndata/zfdRefName.h"

#include "returndata/zfsForm.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char kPartSeparator = ':';
constexpr char kFieldSeparator = '.';
constexpr size_t kMaxIndexDigits = 5;

// A form with its copy number, or a field with its row.
struct IndexedName {
    zccNameKey name;
    uint32_t index = 0;
};

std::string FormatIndexedName(const zccNameKey& name, uint16_t index) {
    return index == 0 ? name.ToText() : name.ToText() + '[' + std::to_string(index) + ']';
}

zccStatus ReadIndexedName(std::string_view text, IndexedName& result) {
    const size_t bracket = std::min(text.find('['), text.size());
    if (bracket == 0 || bracket > zccNameKey::kSize)
        return kStatusRefSyntax;
    result = {zccNameKey(text.substr(0, bracket))};
    if (bracket == text.size())
        return kStatusOk;

    if (!text.ends_with(']'))
        return kStatusRefSyntax;
    const std::string_view digits = text.substr(bracket + 1, text.size() - bracket - 2);
    if (digits.size() > kMaxIndexDigits || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return kStatusRefSyntax;
    result.index = static_cast<uint32_t>(TextToLong(digits));
    return result.index <= UINT16_MAX ? kStatusOk : kStatusRefMismatch;
}

// The parts before the first malformed one.
std::vector<IndexedName> ReadPath(zccStatus& status, std::string_view text) {
    std::vector<IndexedName> parts;
    while (status == kStatusOk && !text.empty()) {
        const std::string_view part = text.substr(0, text.find(kPartSeparator));
        text.remove_prefix(std::min(part.size() + 1, text.size()));
        if (IndexedName read; (status = ReadIndexedName(part, read)) == kStatusOk)
            parts.push_back(read);
    }
    return parts;
}

bool AllowsCopy(const zfdFormDef& definition, uint32_t copy) {
    const bool withinLimit = definition.GetMaxCopies() == 0 || copy <= definition.GetMaxCopies();
    switch (definition.GetFormKind()) {
    case zfdFormKind::kMain:
        return copy == 0;
    case zfdFormKind::kAttachment:
        return copy > 0 && withinLimit;
    case zfdFormKind::kAssociated:
        return withinLimit;
    default:
        return false;
    }
}

} // namespace

zfdRefName::zfdRefName(zccStatus&, zfsFormSet* owner) : m_owner(owner) {}

zfdRefName::zfdRefName(zccStatus& status, const zfsForm& form) : m_owner(form.GetFormSet()) {
    if (status != kStatusOk)
        return;
    std::string path = FormatIndexedName(form.GetNameKey(), form.GetCopyNumber());
    for (const zfsForm* parent = form.GetParentForm(); parent; parent = parent->GetParentForm())
        path.insert(0, FormatIndexedName(parent->GetNameKey(), parent->GetCopyNumber()) + kPartSeparator);
    status = SetText(path);
}

zccStatus zfdRefName::SetText(std::string_view text, bool skipValidation) {
    m_text = text;
    m_partCount = 0;
    return skipValidation ? kStatusOk : Validate();
}

zccStatus zfdRefName::AppendPart(const zccNameKey& name, uint16_t copy) {
    if (!m_text.IsEmpty())
        m_text += kPartSeparator;
    m_text += FormatIndexedName(name, copy);
    return Validate();
}

void zfdRefName::Reset() {
    SetText({}, true);
}

const char* zfdRefName::GetTextPtr() const {
    return m_text.CStr();
}

zccStatus zfdRefName::Validate() {
    zccStatus status = kStatusOk;
    m_partCount = 0;
    for (const IndexedName& part : ReadPath(status, m_text)) {
        const zfdFormDef* definition = m_owner ? m_owner->FindFormDef(part.name) : nullptr;
        if (!definition || !AllowsCopy(*definition, part.index))
            return kStatusRefMismatch;
        ++m_partCount;
    }
    return status;
}

uint16_t zfdRefName::GetFormName(zccNameKey& name) const {
    zccStatus status = kStatusOk;
    const std::vector<IndexedName> parts = ReadPath(status, m_text);
    const IndexedName last = status == kStatusOk && !parts.empty() ? parts.back() : IndexedName();
    name = last.name;
    return static_cast<uint16_t>(last.index);
}

zfdFormDef* zfdRefName::FindFormDef(zccStatus& status) const {
    const std::vector<IndexedName> parts = ReadPath(status, m_text);
    return status == kStatusOk && m_owner && !parts.empty() ? m_owner->FindFormDef(parts.back().name) : nullptr;
}

zfsForm* zfdRefName::ParseParts(zccStatus& status) const {
    return Resolve(status, false);
}

zfsForm* zfdRefName::Parse(zccStatus& status) const {
    return Resolve(status, true);
}

zfsForm* zfdRefName::Resolve(zccStatus& status, bool create) const {
    zfsForm* form = nullptr;
    for (const IndexedName& part : ReadPath(status, m_text)) {
        if (status != kStatusOk || !m_owner)
            return nullptr;
        const auto copy = static_cast<uint16_t>(part.index);
        zfsForm* parent = form;
        form = parent ? parent->FindChildForm(part.name, copy) : m_owner->FindForm(part.name, copy);
        if (!form && create)
            form = parent ? zfsForm::zfsFormChild(status, *parent, part.name, copy)
                          : zfsForm::Create(status, *m_owner, part.name, copy);
        if (!form)
            return nullptr;
    }
    return form;
}

zfdFieldRefName::zfdFieldRefName(zccStatus& status, zfsFormSet* owner, std::string_view text, bool skipValidation)
    : zfdRefName(status, owner) {
    if (status != kStatusOk)
        return;
    const size_t point = text.find(kFieldSeparator);
    status = point == 0 || point == std::string_view::npos ? kStatusRefSyntax
                                                           : SetText(text.substr(0, point), skipValidation);
    IndexedName field;
    if (status == kStatusOk)
        status = ReadIndexedName(text.substr(point + 1), field);
    if (status == kStatusOk)
        status = SetField(field.name, static_cast<uint16_t>(field.index));
}

void zfdFieldRefName::Clear() {
    m_fieldName = {};
    m_row = 0;
    Reset();
}

zccStatus zfdFieldRefName::SetField(const zccNameKey& name, uint16_t row) {
    zccStatus status = kStatusOk;
    const uint16_t field = FindField(status, name);
    if (status != kStatusOk)
        return status;
    return field != 0 ? SetFieldByIndex(field, row) : kStatusRefMismatch;
}

zccStatus zfdFieldRefName::SetFieldByIndex(uint16_t fieldIndex, uint16_t row) {
    zccStatus status = kStatusOk;
    const zfdFormDef* definition = FindFormDef(status);
    if (!definition)
        return status != kStatusOk ? status : kStatusRefMismatch;
    const zfdTableLock lock(*definition);
    const zfdFieldRecord* field = definition->GetFieldRecord(fieldIndex);
    if (!field)
        return kStatusBadFieldIndex;
    if (row > definition->GetRowCountOfField(fieldIndex))
        return kStatusRefMismatch;
    m_fieldName = field->name;
    m_row = row;
    return kStatusOk;
}

uint16_t zfdFieldRefName::ResolveFieldIndex(zccStatus& status) const {
    return FindField(status, m_fieldName);
}

uint16_t zfdFieldRefName::FindField(zccStatus& status, const zccNameKey& name) const {
    const zfdFormDef* definition = FindFormDef(status);
    if (!definition)
        return 0;
    const zfdTableLock lock(*definition);
    status = lock.GetStatus();
    return definition->FindField(name);
}

void zfdFieldRefName::FormatDotted(zccStatus& status, zccString& text) const {
    if (status == kStatusOk)
        text = std::string(GetTextPtr()) + kFieldSeparator + FormatIndexedName(m_fieldName, m_row);
}
