#pragma once

#include "calc/zCalcItemTables.h"
#include "foundation/zccObjectPool.h"

#include <algorithm>
#include <span>

class zCalcFieldInterpreter;
class zCalcFormState;
class zfdFormulaBlock;
class zfsFieldCell;
class zfsForm;

enum class zCalcLinkList { SameForm = 0, OtherForm = 1 };

// One compiled formula block applied to one form: the unit of recalculation.
class zCalcItem : public zccPooledObject {
public:
    static constexpr int kNotQueued = -1;

    static std::unique_ptr<zCalcItem> Create(zCalcFormState& state, uint16_t number);
    ~zCalcItem() override;

    zCalcFormState& GetState() const { return m_state; }
    zfsForm& GetForm() const { return m_form; }
    // The item's number in its form, from 1.
    uint16_t GetCodeId() const { return m_number; }
    const std::string& GetName() const { return Fields().name; }
    const zCalcItemFields& Fields() const;

    // The items that read what this one computes, and so must run after it.
    std::span<zCalcItem* const> GetItemList(zCalcLinkList list) const {
        const std::span<zCalcItem* const> all(m_readers);
        return list == zCalcLinkList::SameForm ? all.first(m_sameFormReaders) : all.subspan(m_sameFormReaders);
    }
    // The reader joins the list that goes with its form, once.
    void AddLink(zCalcItem& reader);
    void RemoveLink(const zCalcItem& reader);
    void RemoveLinksTo(const zCalcFormState& readerForm);
    void RemoveOtherFormLinks();
    bool IsReadBy(const zCalcItem& reader) const {
        const std::span<zCalcItem* const> readers = GetItemList(ListFor(reader));
        if (readers.empty())
            return false;
        if (m_readers.size() <= kReadersToSearch)
            return std::find(readers.begin(), readers.end(), &reader) != readers.end();
        return IsListedReader(reader);
    }

    // The field by number and by name, which a caller that tests many items looks up once.
    bool ReadsField(const zfsForm& form, uint16_t field, const zccNameKey& fieldName) const;
    bool RefersToForm(const zfsForm& form) const;

    // kStatusCancelled when the yield stopped it. After any other failure the outputs it has not stored are empty.
    zccStatus Calculate(zCalcFieldInterpreter& interpreter, bool yieldAllowed);

    // ---- For the item queue

    // The position in the queue, from 1.
    int GetMark() const { return m_mark; }
    bool IsQueued() const { return m_mark != kNotQueued; }
    void SetMark(int mark) {
        m_mark = mark;
        m_promoted = m_promoted && IsQueued();
    }
    bool IsOnWalk() const { return m_onWalk; }
    void SetOnWalk(bool onWalk) { m_onWalk = onWalk; }
    bool IsPromoted() const { return m_promoted; }
    void SetPromoted() { m_promoted = true; }

private:
    // Up to this many readers a search through the lists is quicker than keeping them sorted.
    static constexpr size_t kReadersToSearch = 16;

    zCalcItem(zCalcFormState& state, uint16_t number);

    zCalcLinkList ListFor(const zCalcItem& reader) const {
        return &reader.m_state == &m_state ? zCalcLinkList::SameForm : zCalcLinkList::OtherForm;
    }
    bool IsListedReader(const zCalcItem& reader) const;
    // The cell of an item's only output outside the tables, if it has one, comes back for the stores of its run.
    zccStatus ResetOutputs(zfsFieldCell*& onlyCell);
    static zccStatus ResetOutput(zfsForm& form, zfsFieldCell& cell);
    zccStatus RunCode(zCalcFieldInterpreter& interpreter, bool yieldAllowed, zfsFieldCell* output);
    // With a handle of its own, where the shared one is in use.
    [[gnu::noinline]] zccStatus RunOwnCode(zCalcFieldInterpreter& interpreter, bool yieldAllowed, zfsFieldCell* output);
    void DropUnstoredOutputs();

    // What the queue reads of every item in each of its walks comes first, in few bytes: the walks of a large return
    // go through thousands of items.
    zCalcFormState& m_state;
    // The state's form, which is there before its items and stays for as long as they do.
    zfsForm& m_form;
    // The readers of the item's own form, then those of other forms.
    std::vector<zCalcItem*> m_readers;
    int m_mark = kNotQueued;
    uint16_t m_sameFormReaders = 0;
    uint16_t m_number;
    bool m_onWalk = false;
    bool m_promoted = false;
    mutable bool m_sortedReadersValid = false;
    // The readers of both lists in the order of their addresses, for an item that many read; made when first asked.
    mutable std::vector<const zCalcItem*> m_sortedReaders;
};
