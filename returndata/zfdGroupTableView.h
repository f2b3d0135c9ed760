#pragma once

#include "formdefs/zfdInterviewBlocks.h"

class zccStream;
class zfdFormSetDef;
class zfsFormSet;

// Finds the programs of the interview by group and node name. A record found stays valid until the next search, a
// change of the form set, or the end of the view.
class zfdGroupTableView {
public:
    explicit zfdGroupTableView(const zfdFormSetDef* definition = nullptr) : m_definition(definition) {}
    explicit zfdGroupTableView(const zfsFormSet& formSet) { SetFormSet(formSet); }

    void SetFormSet(const zfsFormSet& formSet);

    // A node that other nodes call.
    bool Contains(zccStatus& status, zccTextView group, zccTextView node, zfdOffsetListRec& record);
    // A top-level node; its mode byte becomes the found value.
    bool Find(zccStatus& status, zccTextView group, zccTextView node, zfdOffsetListRecE& record);

    uint16_t GetFoundValue() const { return m_foundValue; }
    // As one line of a text stream.
    zccStatus ReadFoundValue(zccStream& stream);
    zccStatus WriteFoundValue(zccStream& stream) const;

private:
    bool Locate(zccStatus& status, zccTextView group, zccTextView node, bool topLevel, zfdRecord& record);

    const zfdFormSetDef* m_definition = nullptr;
    zfdBlock3310 m_table;
    uint16_t m_foundValue = 0;
};
