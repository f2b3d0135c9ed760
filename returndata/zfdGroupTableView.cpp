#include "returndata/zfdGroupTableView.h"

#include "formdefs/zfdListCache.h"
#include "returndata/zfsFormSet.h"

void zfdGroupTableView::SetFormSet(const zfsFormSet& formSet) {
    if (m_definition != formSet.GetDefinition())
        m_table.Unload();
    m_definition = formSet.GetDefinition();
}

bool zfdGroupTableView::Contains(zccStatus& status, zccTextView group, zccTextView node, zfdOffsetListRec& record) {
    return Locate(status, group, node, false, record);
}

bool zfdGroupTableView::Find(zccStatus& status, zccTextView group, zccTextView node, zfdOffsetListRecE& record) {
    if (!Locate(status, group, node, true, record))
        return false;
    m_foundValue = record.GetByte();
    return true;
}

bool zfdGroupTableView::Locate(zccStatus& status, zccTextView group, zccTextView node, bool topLevel,
                               zfdRecord& record) {
    record.Detach();
    m_table.Unload();
    const zfdNameListEntry* groups = m_definition ? GetGroupEntry(status, *m_definition) : nullptr;
    uint16_t index = 0;
    if (!groups || !groups->IndexOf(group, index))
        return false;

    zfdBlock3305 description;
    description.SelectEntry(m_definition, index);
    status = description.Load();
    uint16_t number = 0;
    if (!(topLevel ? description.FindTextA(node, number) : description.FindTextB(node, number)))
        return false;

    m_table.SelectEntry(m_definition, index);
    status = m_table.Load();
    if (topLevel ? m_table.LocateEntry(number, record) : m_table.Locate(number, record))
        return true;
    m_table.Unload();
    return false;
}

zccStatus zfdGroupTableView::ReadFoundValue(zccStream& stream) {
    stream.GetUShort(m_foundValue).SkipLine();
    return stream.ReadStatus();
}

zccStatus zfdGroupTableView::WriteFoundValue(zccStream& stream) const {
    return stream.PutUShort(m_foundValue).PutChar('\n').Status();
}
