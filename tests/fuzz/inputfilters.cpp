// Keys, pastes, deletions and selections chosen by the bytes, against the input filter of a field kind that the first
// bytes choose. The edits that the filters answer must stay inside the text, and what they build must keep the
// filters' own rules.

#include "formview/formviewconstants.h"
#include "formview/zweCellText.h"
#include "formview/zweInputFilter.h"
#include "formview/zweInputViewCell.h"
#include "foundation/zccString.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace {

struct Kind {
    uint8_t type;
    uint8_t attribute;
};

constexpr std::array kKinds{Kind{4, 3},  Kind{4, 5},  Kind{4, 1}, Kind{4, 2},  Kind{5, 0},  Kind{6, 1},
                            Kind{6, 3},  Kind{8, 0},  Kind{9, 3}, Kind{21, 2}, Kind{10, 0}, Kind{11, 0},
                            Kind{12, 2}, Kind{18, 1}, Kind{7, 0}, Kind{7, 3},  Kind{7, 6},  Kind{7, 9}};
constexpr size_t kMaxOperations = 300;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

class Field {
public:
    Field(zweInputViewCell& cell) : m_cell(cell) {}

    void Apply(const zweCellText& edit) {
        if (!edit.apply)
            return;
        const uint16_t low = std::min(edit.firstEnd, edit.secondEnd);
        const uint16_t high = std::max(edit.firstEnd, edit.secondEnd);
        Check(high <= m_text.size());
        m_text.replace(low, high - low, edit.text.View());
        m_start = m_end = static_cast<uint16_t>(low + edit.text.Length());
        if (edit.caretSet)
            m_start = m_end = edit.caret;
        Check(m_end <= m_text.size());
    }

    void Run(const uint8_t* data, size_t size) {
        size_t at = 0;
        const auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
        for (size_t count = 0; at < size && count < kMaxOperations; ++count) {
            zweCellText edit;
            zccStatus status = kStatusOk;
            switch (next() % 5) {
            case 0:
                status = m_cell.KeyTyped(m_text, m_start, m_end, static_cast<char>(next()), edit);
                break;
            case 1: {
                const size_t length = std::min<size_t>(next(), size - at);
                const std::string pasted(reinterpret_cast<const char*>(data + at), length);
                at += length;
                status = m_cell.ReplaceSelection(m_text, m_start, m_end, pasted, edit);
                break;
            }
            case 2:
                status = m_cell.DeleteKey(m_text, m_start, m_end, next() % 3, edit);
                break;
            case 3:
                m_start = static_cast<uint16_t>(next() % (m_text.size() + 1));
                m_end = static_cast<uint16_t>(next() % (m_text.size() + 1));
                if (m_start > m_end)
                    std::swap(m_start, m_end);
                continue;
            default: {
                uint16_t code = 0;
                zfsValuePtr value;
                m_cell.ParseText(m_text, code, value);
                Check(code <= kCodeInvalidIdNumber);
                continue;
            }
            }
            if (status == kStatusOk)
                Apply(edit);
        }
    }

    const std::string& Text() const { return m_text; }

private:
    zweInputViewCell& m_cell;
    std::string m_text;
    uint16_t m_start = 0;
    uint16_t m_end = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    const Kind kind = kKinds[data[0] % kKinds.size()];
    const uint16_t maxLength = data[1] % 4 == 0 ? 0 : data[1] % 24;
    zweInputViewCell cell;
    zccString text;
    if (cell.Format(nullptr, text, kind.type, kind.attribute, data[2] % 2, maxLength) != kStatusOk)
        return 0;
    Field field(cell);
    field.Run(data + 3, size - 3);
    const std::string& result = field.Text();
    if (cell.HasMaxLength())
        Check(result.size() <= std::max<size_t>(cell.GetMaxLength(), 0) || GetFilterKind(kind.type) == kFilterMask);
    if (GetFilterKind(kind.type) == kFilterNumeric)
        Check(std::count(result.begin(), result.end(), ',') <= 1);
    if (auto* filter = dynamic_cast<zweTextFilter*>(cell.GetActiveFilter())) {
        for (const char character : result)
            Check(filter->IsCharAllowed(character));
    }
    return 0;
}
