#include "calc/zCalcItem.h"

#include "calc/zCalcFieldInterpreter.h"
#include "calc/zCalcFormState.h"
#include "returndata/zfsForm.h"

#include <algorithm>

namespace {

// For a longer table it is cheaper to go through the cells that exist than to ask for every row.
constexpr uint16_t kMaxRowsToLookUp = 100;

// Never destroyed: a return that is still open at exit gives its items back late.
zccObjectPool& ItemPool() {
    static auto& s_pool = *new zccObjectPool(sizeof(zCalcItem));
    return s_pool;
}

// The form's tables must be locked. The list is the caller's, so that it keeps its memory from item to item.
void FindOutputCells(zfsForm& form, const zCalcItemFields& fields, std::vector<zfsFieldCell*>& cells) {
    cells.clear();
    const zfdFormDef& definition = *form.GetDefinition();
    zfsFieldCellTable& table = *form.GetCellTable();
    const bool rowsKnown = fields.outputRows.size() == fields.outputs.size();
    const auto rowsOf = [&](size_t output) {
        return rowsKnown ? fields.outputRows[output] : definition.GetRowCountOfField(fields.outputs[output]);
    };
    bool inLongTable = false;
    for (size_t output = 0; output < fields.outputs.size() && !inLongTable; ++output)
        inLongTable = rowsOf(output) > kMaxRowsToLookUp;
    if (inLongTable) {
        for (size_t number = 0; number < table.GetCount(); ++number) {
            if (fields.Computes(table.CellAt(number)->GetFieldIndex()))
                cells.push_back(table.CellAt(number));
        }
        return;
    }
    for (size_t output = 0; output < fields.outputs.size(); ++output) {
        const uint16_t rows = rowsOf(output);
        for (uint16_t row = 0; row <= rows; ++row) {
            if (zfsFieldCell* cell = table.Find(fields.outputs[output], row))
                cells.push_back(cell);
        }
    }
}

// One list for all items: an item's outputs are only looked at while it is calculated, and never by another at the
// same time.
std::vector<zfsFieldCell*>& OutputCells(zfsForm& form, const zCalcItemFields& fields) {
    static std::vector<zfsFieldCell*> s_cells;
    FindOutputCells(form, fields, s_cells);
    return s_cells;
}

bool IsOwnResult(const zfsFieldCell& cell) {
    return (cell.GetFlags() & (kCellCalculated | kCellOverridden | kCellItemized)) == kCellCalculated;
}

} // namespace

std::unique_ptr<zCalcItem> zCalcItem::Create(zCalcFormState& state, uint16_t number) {
    return std::unique_ptr<zCalcItem>(new (ItemPool()) zCalcItem(state, number));
}

zCalcItem::zCalcItem(zCalcFormState& state, uint16_t number)
    : m_state(state), m_form(state.GetForm()), m_number(number) {}

zCalcItem::~zCalcItem() = default;

const zCalcItemFields& zCalcItem::Fields() const {
    return m_state.Tables().items[m_number - 1u];
}

void zCalcItem::AddLink(zCalcItem& reader) {
    if (IsReadBy(reader))
        return;
    if (ListFor(reader) == zCalcLinkList::SameForm) {
        m_readers.insert(m_readers.begin() + m_sameFormReaders, &reader);
        ++m_sameFormReaders;
    } else {
        m_readers.push_back(&reader);
    }
    if (m_sortedReadersValid)
        m_sortedReaders.insert(std::ranges::lower_bound(m_sortedReaders, &reader), &reader);
}

void zCalcItem::RemoveLink(const zCalcItem& reader) {
    const bool sameForm = ListFor(reader) == zCalcLinkList::SameForm;
    const auto first = m_readers.begin() + (sameForm ? 0 : m_sameFormReaders);
    const auto last = sameForm ? m_readers.begin() + m_sameFormReaders : m_readers.end();
    const auto kept = std::remove(first, last, &reader);
    if (sameForm)
        m_sameFormReaders = static_cast<uint16_t>(m_sameFormReaders - (last - kept));
    m_readers.erase(kept, last);
    if (m_sortedReadersValid)
        std::erase(m_sortedReaders, &reader);
}

void zCalcItem::RemoveLinksTo(const zCalcFormState& readerForm) {
    const auto kept = std::remove_if(m_readers.begin() + m_sameFormReaders, m_readers.end(),
                                     [&](const zCalcItem* reader) { return &reader->m_state == &readerForm; });
    m_readers.erase(kept, m_readers.end());
    m_sortedReadersValid = false;
}

void zCalcItem::RemoveOtherFormLinks() {
    m_readers.resize(m_sameFormReaders);
    m_sortedReadersValid = false;
}

bool zCalcItem::IsListedReader(const zCalcItem& reader) const {
    if (!m_sortedReadersValid) {
        m_sortedReaders.assign(m_readers.begin(), m_readers.end());
        std::ranges::sort(m_sortedReaders);
        m_sortedReadersValid = true;
    }
    // A reader is only ever in the list of its own form's kind.
    return std::ranges::binary_search(m_sortedReaders, &reader);
}

bool zCalcItem::ReadsField(const zfsForm& form, uint16_t field, const zccNameKey& fieldName) const {
    const zfsForm& own = GetForm();
    const zCalcItemFields& fields = Fields();
    return (own.GetNameKey() == form.GetNameKey() && fields.ReadsOwn(field)) ||
           fields.ReadsOther({form.GetNameKey(), fieldName}) ||
           (own.GetParentForm() == &form && fields.ReadsOther({kParentFormName, fieldName}));
}

bool zCalcItem::RefersToForm(const zfsForm& form) const {
    return GetForm().GetNameKey() == form.GetNameKey() || !Fields().InputsFrom(form.GetNameKey()).empty();
}

zccStatus zCalcItem::Calculate(zCalcFieldInterpreter& interpreter, bool yieldAllowed) {
    zccStatus status = kStatusOk;
    const zfsDefinitionLock tables(status, GetForm());
    const zfsCellLock cells(status, GetForm());
    if (status != kStatusOk)
        return status;
    zfsFieldCell* output = nullptr;
    status = ResetOutputs(output);
    if (status == kStatusOk)
        status = RunCode(interpreter, yieldAllowed, output);
    if (status != kStatusOk && status != kStatusCancelled)
        DropUnstoredOutputs();
    return status;
}

// A result that the code does not store again must not live on, so each loses its flags first.
zccStatus zCalcItem::ResetOutputs(zfsFieldCell*& onlyCell) {
    zfsForm& form = GetForm();
    const zCalcItemFields& fields = Fields();
    // Most items compute one field outside the tables, whose cell needs no list.
    if (fields.outputs.size() == 1 && fields.outputRows.size() == 1 && fields.outputRows.front() == 0) {
        onlyCell = form.GetCellTable()->Find(fields.outputs.front(), 0);
        return onlyCell ? ResetOutput(form, *onlyCell) : kStatusOk;
    }
    bool touchedTable = false;
    for (zfsFieldCell* cell : OutputCells(form, fields)) {
        touchedTable = touchedTable || (IsOwnResult(*cell) && cell->GetRow() != 0);
        if (const zccStatus status = ResetOutput(form, *cell))
            return status;
    }
    return touchedTable ? form.RecountTables(zfsRowCountMode::Remembered) : kStatusOk;
}

zccStatus zCalcItem::ResetOutput(zfsForm& form, zfsFieldCell& cell) {
    if (!IsOwnResult(cell))
        return kStatusOk;
    cell.SetFlags(0);
    cell.GetValue().SetFlags(0);
    return IsGroupHeadType(cell.GetValue().GetType())
               ? form.ClearGroupMembers(cell.GetFieldIndex(), cell.GetRow(), kCellCalculated)
               : kStatusOk;
}

zccStatus zCalcItem::RunCode(zCalcFieldInterpreter& interpreter, bool yieldAllowed, zfsFieldCell* output) {
    CalcClearInterruptLatch();
    CalcClearNoYieldFlag();
    const zfdFormDef* definition = GetForm().GetDefinition();
    zfdFormulaBlock& code = m_state.Tables().CodeOf(m_number, definition, m_state.GetFormKinds());
    // A handle that is loaded is running already, as a calculation inside another's would find it.
    if (code.IsLoaded())
        return RunOwnCode(interpreter, yieldAllowed, output);
    interpreter.Prepare(&code, nullptr, yieldAllowed);
    interpreter.KnowOutputCell(output);
    return interpreter.Run();
}

zccStatus zCalcItem::RunOwnCode(zCalcFieldInterpreter& interpreter, bool yieldAllowed, zfsFieldCell* output) {
    zfdFormulaBlock code(GetForm().GetDefinition());
    code.Bind(m_number, m_state.GetCodeNames(), m_state.GetFormKinds());
    interpreter.Prepare(&code, nullptr, yieldAllowed);
    interpreter.KnowOutputCell(output);
    return interpreter.Run();
}

void zCalcItem::DropUnstoredOutputs() {
    for (zfsFieldCell* cell : OutputCells(GetForm(), Fields())) {
        if (cell->GetFlags() != 0)
            continue;
        GetForm().ReleaseCell(*cell, true);
        if (!cell->GetValue().IsHeapValue())
            cell->GetValue().SetPayload(0);
    }
}
