/*
 * Sets all fields of a conversion entry in one call; the definition is held by pointer, and the
 * entry never frees it.
 */
#include "import/zimProductNames.h"

void zimProductNames::Assign(const zccString& sourceName, zfdFormSetDef* definition, const zccString& displayText,
                             uint16_t index, uint16_t kind, uint16_t wordB, uint16_t wordC) {
    m_sourceName = sourceName;
    m_definition = definition;
    m_displayText = displayText;
    m_index = index;
    m_kind = kind;
    m_wordB = wordB;
    m_wordC = wordC;
}
