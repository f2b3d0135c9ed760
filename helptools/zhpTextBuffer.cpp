/*
 * Builds the marked-up text of a page in one growing byte block and replaces field references by
 * finished lines with path, label and value. AppendRaw collects a reference up to its carriage
 * return, ExpandReference makes it absolute with the help of the context form, and ExpandAbsolute
 * walks down the form set and writes a line for each field row it meets. The status is passed
 * through the calls: once it is no longer kStatusOk, further appends do nothing, so a caller may
 * chain them and look at the end.
 */
#include "helptools/zhpTextBuffer.h"

#include "formdefs/zfdFieldInfo.h"
#include "helptools/helpids.h"
#include "returndata/zfdRefName.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <functional>

namespace {

// Taken out of plain text and link captions, so that their content cannot switch fonts or open and
// close links.
constexpr std::string_view kMarkupBytes = "<>[\\]^|~";
// For field types from 10 to 20, both included, a missing cell is shown as "0".
constexpr uint16_t kFirstNumericType = 10;
constexpr uint16_t kLastNumericType = 20;

std::string WithoutBytes(std::string_view text, std::string_view bytes) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        if (bytes.find(c) == std::string_view::npos)
            kept += c;
    }
    return kept;
}

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A name of at most eight characters and an optional "[...]" behind it, taken from the front of the text.
struct Component {
    std::string name;
    std::optional<std::string> index;
};

// Consumes what it reads: "KIND[2].NAME" gives the name KIND, the index 2 and leaves ".NAME". An
// empty name, one that is too long, an unclosed bracket and "[]" fail, and the text may then be
// partly consumed.
bool TakeComponent(std::string_view& text, Component& component) {
    size_t end = 0;
    while (end < text.size() && IsNameChar(text[end]))
        ++end;
    component.name = std::string(text.substr(0, end));
    text.remove_prefix(end);
    if (component.name.empty() || component.name.size() > zccNameKey::kSize)
        return false;
    if (!text.starts_with('['))
        return true;
    const size_t close = text.find(']');
    if (close == std::string_view::npos)
        return false;
    component.index = std::string(text.substr(1, close - 1));
    text.remove_prefix(close + 1);
    return !component.index->empty();
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects digits only. Clamping at each step keeps the product small enough for 32 bits: "70000"
// becomes 65535 instead of wrapping to a low number.
uint16_t ToNumber(std::string_view digits) {
    uint32_t value = 0;
    for (const char c : digits)
        value = std::min<uint32_t>(value * 10 + static_cast<uint32_t>(c - '0'), UINT16_MAX);
    return static_cast<uint16_t>(value);
}

std::string FullReference(const zfsForm& form) {
    zccStatus status = kStatusOk;
    const zfdRefName name(status, form);
    return status == kStatusOk ? std::string(name.GetTextPtr()) : std::string();
}

} // namespace

zhpTextBuffer::zhpTextBuffer(uint32_t initialSize, uint32_t growthStep)
    : m_initialSize(initialSize), m_growthStep(growthStep) {}

// Grows to exactly the size asked for, without the growth step, and never shrinks. On failure the
// old block and its content stay.
void zhpTextBuffer::EnsureCapacity(zccStatus& status, uint32_t size) {
    if (status != kStatusOk || size <= m_capacity)
        return;
    if (size > kMaxSize) {
        status = kStatusFull;
        return;
    }
    auto bytes = std::make_unique<char[]>(size);
    if (m_length > 0)
        std::memcpy(bytes.get(), m_bytes.get(), m_length);
    m_bytes = std::move(bytes);
    m_capacity = size;
}

void zhpTextBuffer::ShrinkToFit() {
    if (m_length == m_capacity)
        return;
    // Without text the block is given up altogether, and an unfinished reference goes with it.
    if (m_length == 0) {
        Clear();
        return;
    }
    auto bytes = std::make_unique<char[]>(m_length);
    std::memcpy(bytes.get(), m_bytes.get(), m_length);
    m_bytes = std::move(bytes);
    m_capacity = m_length;
}

void zhpTextBuffer::Clear() {
    m_bytes.reset();
    m_length = 0;
    m_capacity = 0;
    m_pendingReference.reset();
}

void zhpTextBuffer::Append(zccStatus& status, std::string_view bytes) {
    if (status != kStatusOk || bytes.empty())
        return;
    // The sums are made in 64 bits, so a huge count reaches the limit check instead of wrapping
    // past it.
    const uint64_t count = bytes.size();
    if (m_length + count > m_capacity) {
        // The step is never cut back to what would still fit under the limit.
        uint64_t capacity = m_capacity == 0 ? m_initialSize : uint64_t{m_capacity} + m_growthStep;
        // With capacity 2000 and step 1000, an append of 2500 bytes that does not fit needs more
        // than 3000, so the block grows to 4500.
        if (capacity < m_capacity + count)
            capacity = m_capacity + count;
        if (capacity > kMaxSize) {
            status = kStatusFull;
            return;
        }
        EnsureCapacity(status, static_cast<uint32_t>(capacity));
        if (status != kStatusOk)
            return;
    }
    std::memcpy(m_bytes.get() + m_length, bytes.data(), bytes.size());
    m_length += static_cast<uint32_t>(count);
}

// Text outside references is copied in runs, not byte by byte. From "<" on, bytes go to
// m_pendingReference, which is a member, so a reference may begin in one call and end in a later
// one. "See <KIND.NAME>" and a carriage return append "See " and then expand "KIND.NAME"; the ">"
// is dropped.
void zhpTextBuffer::AppendRaw(zccStatus& status, std::string_view text, const zfsForm* context) {
    size_t runStart = 0;
    auto flush = [&](size_t end) {
        if (end > runStart)
            Append(status, text.substr(runStart, end - runStart));
    };
    for (size_t i = 0; i < text.size() && status == kStatusOk; ++i) {
        const char c = text[i];
        if (c == '<') {
            flush(i);
            m_pendingReference.emplace();
        } else if (c == '>') {
            flush(i);
        } else if (m_pendingReference) {
            if (c == '\r') {
                const std::string reference = std::move(*m_pendingReference);
                m_pendingReference.reset();
                ExpandReference(status, reference, context);
            } else {
                *m_pendingReference += c;
            }
        } else {
            continue;
        }
        runStart = i + 1;
    }
    // With a reference still open, its bytes are already in the member and must not be appended as
    // text as well.
    if (!m_pendingReference)
        flush(text.size());
}

// The switches toggle, so they are written in pairs and leave the state as it was. Bold and italic
// "A|B" becomes "|\AB\|".
void zhpTextBuffer::AppendText(zccStatus& status, std::string_view text, bool bold, bool italic) {
    std::string markup = bold ? "|" : "";
    if (italic)
        markup += '\\';
    markup += WithoutBytes(text, kMarkupBytes);
    if (italic)
        markup += '\\';
    if (bold)
        markup += '|';
    Append(status, markup);
}

void zhpTextBuffer::AppendLink(zccStatus& status, int32_t target, std::string_view text) {
    Append(status, "[" + WithoutBytes(text, kMarkupBytes) + "^" + std::to_string(target) + "]");
}

void zhpTextBuffer::AppendBuffer(zccStatus& status, const zhpTextBuffer& other) {
    // The copy lets a buffer be appended to itself, as Append may replace the block that is being
    // read.
    Append(status, std::string(other.Text()));
}

void zhpTextBuffer::ExpandReference(zccStatus& status, std::string_view reference, const zfsForm* context) {
    if (status != kStatusOk)
        return;
    if (!m_formSet) {
        status = kStatusReferenceWithoutFormSet;
        return;
    }
    if (!context) {
        ExpandAbsolute(status, reference);
        return;
    }
    // The leading name decides how the reference is completed. Form names are tried first, so a
    // name that is both a form and a field counts as the form.
    size_t nameEnd = 0;
    while (nameEnd < reference.size() && IsNameChar(reference[nameEnd]))
        ++nameEnd;
    const std::string_view name = reference.substr(0, nameEnd);
    const zfdFormDef* definition =
        name.empty() || name.size() > zccNameKey::kSize ? nullptr : m_formSet->FindFormDef(zccNameKey(name));
    // If the context's full reference is "KIND[2]", the reference "NAME" becomes "KIND[2].NAME".
    if (!definition) {
        // A field of the context form.
        ExpandAbsolute(status, FullReference(*context) + "." + std::string(reference));
        return;
    }
    // These references already start at the top of the form set and are taken as they stand.
    const uint16_t kind = definition->GetFormKind();
    if (kind == zfdFormKind::kMain ||
        (kind == zfdFormKind::kAttachment && reference.substr(nameEnd).starts_with('['))) {
        ExpandAbsolute(status, reference);
        return;
    }
    // A form directly below the context is reached through it, with ":" between the two.
    if (context->GetDefinition() && definition->GetParentFormName() == context->GetNameKey()) {
        ExpandAbsolute(status, FullReference(*context) + ":" + std::string(reference));
        return;
    }
    // The context itself or one of its ancestors: the bare name is replaced by that form's full
    // reference, which adds the copy numbers, and the rest is kept.
    for (const zfsForm* form = context; form; form = form->GetParentForm()) {
        if (form->GetNameKey() == zccNameKey(name)) {
            ExpandAbsolute(status, FullReference(*form) + std::string(reference.substr(nameEnd)));
            return;
        }
    }
    status = kStatusBadFieldReference;
}

void zhpTextBuffer::ExpandAbsolute(zccStatus& status, std::string_view reference) {
    assert(m_formSet);
    // One reference line: the path, the label and the value.
    auto writeLine = [&](const std::string& path, const std::string& label, const std::string& value) {
        // Angle brackets divide the parts of the line, so label and value must not contain any.
        const std::string line =
            "<<" + path + ">" + WithoutBytes(label, "<>") + "<" + WithoutBytes(value, "<>") + ">>\r";
        // Reserves the line and 8 bytes more, so the Append that follows finds room and does not
        // take its growth step.
        EnsureCapacity(status, m_length + static_cast<uint32_t>(line.size()) + 8);
        Append(status, line);
    };
    auto join = [](const std::string& label, const std::string& part) {
        return label.empty() ? part : label + " -- " + part;
    };

    auto expandField = [&](std::string_view rest, const zfdFormDef& definition, const zfsForm* form,
                           const std::string& path, const std::string& label) {
        Component field;
        // A field ends the reference; anything behind it is an error.
        if (!TakeComponent(rest, field) || !rest.empty()) {
            status = kStatusBadFieldReference;
            return;
        }
        const zfdFieldInfo info(status, &definition, zccNameKey(std::string_view(field.name)));
        if (status != kStatusOk || info.index == 0) {
            status = kStatusBadFieldReference;
            return;
        }
        uint16_t rowCount = info.onLine ? info.rowCount : 0;
        std::optional<uint16_t> row;
        if (field.index) {
            const std::string& index = *field.index;
            // Rows may be given as letters: "c" is row 3.
            if (index.size() == 1 && index[0] >= 'a' && index[0] <= 'z')
                row = static_cast<uint16_t>(index[0] - 'a' + 1);
            else if (AllDigits(index))
                row = ToNumber(index);
            else {
                status = kStatusBadFieldReference;
                return;
            }
        }
        // A line without a fixed row count has as many rows as the form uses, but at least one, so
        // row 1 can be referred to while the line is empty.
        if (rowCount == zfdLineRecord::kUnlimitedRows)
            rowCount = form && row ? std::max<uint16_t>(1, form->CountUsedRows(status, info.lineIndex)) : 1;
        // A field on a line needs a row, and a field outside a line must not have one.
        if ((rowCount == 0) == row.has_value() || (row && *row > rowCount)) {
            status = kStatusBadFieldReference;
            return;
        }
        // Row 0 stands for the whole line. With four rows, [0] runs from 1 to 4 and [3] from 3 to
        // 3; a field outside a line makes one pass with row 0.
        const uint16_t first = rowCount == 0 ? 0 : *row == 0 ? 1 : *row;
        const uint16_t last = rowCount == 0 ? 0 : *row == 0 ? rowCount : *row;
        const std::string description = definition.GetFieldDescription(info.index).ToStdString();
        // The counter is wider than the 16-bit bounds, so the loop still ends when the last row is
        // 65535.
        for (uint32_t r = first; r <= last && status == kStatusOk; ++r) {
            std::string fieldPath = path + "." + field.name;
            std::string part = description;
            if (rowCount != 0) {
                fieldPath += "[" + std::to_string(r) + "]";
                part += "-" + (info.HasNonDigitLineCode()
                                   ? std::string(1, info.GetLineCodeChar(static_cast<uint16_t>(r)))
                                   : std::to_string(info.GetLineCodeIndex(static_cast<uint16_t>(r))));
            }
            zccString value;
            const zfsFieldCell* cell = form ? form->FindCell(info.index, static_cast<uint16_t>(r)) : nullptr;
            if (cell)
                FormatFieldValue(value, kFormatDisplay, *cell, *form);
            else if (info.type >= kFirstNumericType && info.type <= kLastNumericType)
                value = "0";
            writeLine(fieldPath, join(label, part), value.ToStdString());
        }
    };

    // A std::function, because the lambda has to call itself for each further form in the path.
    std::function<void(std::string_view, const zfsForm*, const std::string&, const std::string&)> expandForm =
        [&](std::string_view rest, const zfsForm* parent, const std::string& path, const std::string& label) {
            Component component;
            // Letters are accepted as rows of a field, not as copy numbers of a form.
            if (!TakeComponent(rest, component) || (component.index && !AllDigits(*component.index))) {
                status = kStatusBadFieldReference;
                return;
            }
            const zccNameKey name(std::string_view(component.name));
            const zfdFormDef* definition = m_formSet->FindFormDef(name);
            if (!definition) {
                status = kStatusBadFieldReference;
                return;
            }
            const std::string prefix = path.empty() ? component.name : path + ":" + component.name;
            // Goes on with what follows the form: ":" leads to a form below it, "." to its field.
            // A reference that stops at a form is an error.
            auto next = [&](const zfsForm* form, const std::string& formPath, const std::string& part) {
                if (rest.starts_with(':'))
                    expandForm(rest.substr(1), form, formPath, join(label, part));
                else if (rest.starts_with('.'))
                    expandField(rest.substr(1), *definition, form, formPath, join(label, part));
                else
                    status = kStatusBadFieldReference;
            };
            const std::string longTitle = definition->GetLongTitle().ToStdString();
            const uint16_t copy = component.index ? ToNumber(*component.index) : 0;
            // Copy [0] stands for every existing copy: the rest of the reference is expanded once
            // for each, under that copy's own number.
            if (component.index && copy == 0) {
                std::vector<const zfsForm*> copies;
                if (parent) {
                    for (const zfsForm* child : parent->GetChildren())
                        if (child->GetNameKey() == name)
                            copies.push_back(child);
                } else {
                    for (const zfsForm* form : m_formSet->GetForms())
                        if (form->GetNameKey() == name && !form->GetParentForm())
                            copies.push_back(form);
                }
                for (size_t i = 0; i < copies.size() && status == kStatusOk; ++i) {
                    // A separate status, so a title that cannot be made does not stop the
                    // expansion.
                    zccStatus titleStatus = kStatusOk;
                    next(copies[i], prefix + "[" + std::to_string(copies[i]->GetCopyNumber()) + "]",
                         copies[i]->GetDisplayName(titleStatus, false, false).ToStdString());
                }
                // Without a copy the reference still gives a line, for copy 1 and without a form,
                // so the value is "0" or empty.
                if (copies.empty())
                    next(nullptr, prefix + "[1]", longTitle + " (Copy 1)");
                return;
            }
            const zfsForm* form = parent ? parent->FindChildForm(name, copy) : m_formSet->FindForm(name, copy);
            // A form that is not found is no error here: for "KIND[2].NAME" the path stays the
            // same, and the label is the long title with " (Copy 2)".
            const std::string formPath = component.index ? prefix + "[" + std::to_string(copy) + "]" : prefix;
            zccStatus titleStatus = kStatusOk;
            const std::string part = form              ? form->GetDisplayName(titleStatus, false, false).ToStdString()
                                     : component.index ? longTitle + " (Copy " + std::to_string(copy) + ")"
                                                       : longTitle;
            next(form, formPath, part);
        };

    // A bad reference may show up after some lines are written, so the length is set back and they
    // vanish as a whole; the block keeps its size. Other failures leave the finished lines in
    // place.
    const uint32_t before = m_length;
    expandForm(reference, nullptr, {}, {});
    if (status == kStatusBadFieldReference)
        m_length = before;
}
