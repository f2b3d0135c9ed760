#pragma once

// One way in which a stored form set of another version, of last year or of another form set of the same return is
// converted into a form set of this program: a record of the target definition's conversion list. Its conversion
// program and its two name tables are stored under the same definition with the entry's index.

#include "foundation/zccString.h"

class zfdFormSetDef;

class zimProductNames {
public:
    // The kinds of entry.
    static constexpr uint16_t kTransfer = 0;
    static constexpr uint16_t kUpdate = 1;

    void Assign(const zccString& sourceName, zfdFormSetDef* definition, const zccString& displayText, uint16_t index,
                uint16_t kind, uint16_t wordB, uint16_t wordC);
    void CopyTo(zimProductNames& other) const { other = *this; }

    const zccString& GetSourceName() const { return m_sourceName; }
    zfdFormSetDef* GetTargetDefinition() const { return m_definition; }
    const zccString& GetDisplayText() const { return m_displayText; }
    uint16_t GetIndex() const { return m_index; }
    uint16_t GetKind() const { return m_kind; }
    // Whether the target is recalculated at once afterwards.
    uint16_t GetWordB() const { return m_wordB; }
    // Whether the values it writes carry a mark of their own, by which only they are cleared before it runs again.
    uint16_t GetWordC() const { return m_wordC; }

private:
    zccString m_sourceName;
    zfdFormSetDef* m_definition = nullptr;
    zccString m_displayText;
    uint16_t m_index = 0;
    uint16_t m_kind = 0;
    uint16_t m_wordB = 0;
    uint16_t m_wordC = 0;
};
