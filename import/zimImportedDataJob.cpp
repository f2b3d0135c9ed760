#include "import/zimImportedDataJob.h"

#include "import/BridgewellTarget.h"
#include "import/importconstants.h"
#include "import/zbwPersistFileData.h"
#include "returndata/zfsFormSet.h"
#include "shell/zafDocTarget.h"

#include <cctype>
#include <cstdio>

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The codes whose node names hold two dates before their description.
bool IsDatedPairCode(uint16_t code) {
    return code == 321 || code == 323 || code == 810;
}

bool IsDatedAmountCode(uint16_t code) {
    return code == 521 || code == 522;
}

constexpr size_t kMaxDescription = 63;
constexpr UINT kIdsAllImportedRemoved = 24479;

} // namespace

zimImportedDataJob::zimImportedDataJob(zfsFormSet& formSet, uint8_t kinds, zimImportServices* services)
    : zimLinkValueJob(formSet, kinds), m_kinds(kinds), m_services(services) {
    m_us = kinds == zimLinkKind::kAccounting && formSet.GetName().ToStdString().find("1040") != std::string::npos;
}

void zimImportedDataJob::ApplySign(const zccCodeRecord& record, std::string& text) {
    ApplySignRule(m_us ? record.Byte12() : record.Byte6(), text);
}

std::string zimImportedDataJob::AmountText(int64_t hundredths) {
    const int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
    char fraction[4];
    std::snprintf(fraction, sizeof fraction, "%02d", static_cast<int>(magnitude % 100));
    return (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

void zimImportedDataJob::AddAmount(zimImportItem& item, int32_t hundredths) {
    if (item.ValueCount() == 0)
        item.AddValue("0");
    std::string text = item.ValueAt(0);
    const size_t point = text.find('.');
    if (point == std::string::npos || point + 1 == text.size())
        text += "00";
    else if (point + 2 == text.size())
        text += "0";
    int64_t value = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    }
    if (!text.empty() && text.front() == '-')
        value = -value;
    item.ValueAt(0) = AmountText(value + hundredths);
}

std::unique_ptr<zimImportItem> zimImportedDataJob::MakeItem(const zimLinkNode& node) {
    auto item = std::make_unique<zimImportItem>();
    item->SetCopyLine(node.copyText);
    item->SetDescription(node.name);
    if (IsDatedPairCode(node.lineCode)) {
        int d[6] = {};
        if (std::sscanf(node.name.c_str(), "%d/%d/%d %d/%d/%d", &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]) == 6) {
            item->AddValue(std::to_string(d[0]) + "/" + std::to_string(d[1]) + "/" + std::to_string(d[2]));
            item->AddValue(std::to_string(d[3]) + "/" + std::to_string(d[4]) + "/" + std::to_string(d[5]));
        }
        const size_t first = node.name.find(' ');
        const size_t second = first == std::string::npos ? first : node.name.find(' ', first + 1);
        item->SetDescription(second == std::string::npos ? std::string()
                                                         : node.name.substr(second + 1, kMaxDescription));
        item->AddValue(AmountText(-int64_t{node.secondAmount}));
        item->AddValue(AmountText(node.amount));
    } else if (IsDatedAmountCode(node.lineCode) && m_kinds != zimLinkKind::kAccounting) {
        item->AddValue(std::to_string(node.date.Month()) + "/" + std::to_string(node.date.Day()) + "/" +
                       std::to_string(node.date.Year()));
        item->AddValue(AmountText(node.amount));
    } else {
        item->AddValue(AmountText(node.amount));
    }
    return item;
}

void zimImportedDataJob::AddLinkedItem(const zimLinkNode& node) {
    switch (GetGroupingMode(node.lineCode)) {
    case zimCodeRule::kGroupingAll:
        if (!m_group)
            m_group = MakeItem(node);
        else
            AddAmount(*m_group, node.amount);
        break;
    case zimCodeRule::kGroupingByName:
    case zimCodeRule::kGroupingByPayee:
        if (m_group && EqualNoCase(node.name, m_previousName) && EqualNoCase(node.copyText, m_previousCopy)) {
            AddAmount(*m_group, node.amount);
        } else {
            if (m_group)
                m_items.push_back(std::move(m_group));
            m_group = MakeItem(node);
            m_previousName = node.name;
            m_previousCopy = node.copyText;
        }
        break;
    default:
        m_items.push_back(MakeItem(node));
        break;
    }
}

zccStatus zimImportedDataJob::FlushCode() {
    if (m_group)
        m_items.push_back(std::move(m_group));
    std::vector<zimImportItem*> items;
    for (const auto& item : m_items)
        items.push_back(item.get());
    const zccStatus status = ApplyValue(m_currentCode, items);
    m_items.clear();
    return status;
}

zccStatus zimImportedDataJob::Run(const zimLinkTree& tree) {
    m_items.clear();
    m_currentCode = 0;
    zccStatus status = RemoveImportedValues(zimLinkKind::kFinanceProgram);
    if (status != kStatusOk)
        return status;
    tree.ForEachNode([&](const zimLinkNode& node) {
        if (status != kStatusOk || node.level != 0 || !node.linked || node.count == 0)
            return;
        if (m_currentCode != 0 && node.lineCode != m_currentCode)
            status = FlushCode();
        m_currentCode = node.lineCode;
        AddLinkedItem(node);
    });
    if (status == kStatusOk)
        status = m_currentCode != 0 ? FlushCode() : kStatusNoLinkedItem;
    if (status == kStatusOk)
        status = VisitAllForms();
    return status;
}

zccStatus zimImportedDataJob::VisitForm(zfsForm& form) {
    if (!m_services || &form == m_services->GetStartForm() ||
        (m_services->IsNavigatorActive() && &form == GetFormSet().GetCurrentForm()))
        return kStatusOk;
    static_cast<void>(m_services->DeleteForm(form));
    return kStatusOk;
}

zccStatus zimImportedDataJob::RemoveAllImportedData() {
    const zccStatus status = RemoveImportedValues(zimLinkKind::kAll);
    if (m_services)
        m_services->RunPendingRecalc();
    const zccStatus visited = VisitAllForms();
    if (m_services && !m_services->IsNavigatorActive())
        m_services->UpdateFormView();
    if (m_services)
        m_services->Inform(kIdsAllImportedRemoved);
    return status != kStatusOk ? status : visited;
}

bool zimImportedDataJob::CollectLinkedItems(const zfsForm& form, uint16_t field, std::vector<uint16_t>& codes) {
    const zfsForm* owner = &form;
    uint16_t ownerField = field;
    while (owner && owner->IsItemization()) {
        ownerField = owner->GetParentField();
        owner = owner->GetParentForm();
    }
    if (!owner)
        return false;
    zccNameKey fieldName;
    owner->GetFieldName(ownerField, fieldName);
    const CodesHold hold(*this);
    if (hold.Status() != kStatusOk)
        return false;
    std::vector<zccCodeRecord> found;
    GetCodes().FindByName(owner->GetNameKey(), fieldName, found);
    for (const zccCodeRecord& record : found)
        codes.push_back(record.Code());
    return !found.empty();
}

zccStatus zimImportedDataJob::UnlinkItems(const std::vector<uint16_t>& codes) {
    // The outside program forgets the lines' links, and the return its marks: a value left marked would ask again
    // at every key and be taken away by the next import.
    if (m_document)
        if (auto* link = m_document->GetTargetList().Find<BridgewellTarget>(BridgewellTarget::kName))
            static_cast<void>(link->UnlinkLines(codes));
    zccStatus status = kStatusOk;
    for (const uint16_t code : codes)
        status = UnlinkCode(code, m_kinds);
    return status;
}

bool zimImportedDataJob::UnlinkField(zfsFormSet& formSet, const zfsForm& form, uint16_t field, zafDocTarget* document) {
    // The editors ask only for values marked as linked; a return whose record names another kind (or none, as one
    // made before its first link) still has those marks taken off, or the user could never change the value.
    constexpr uint8_t kLinkedKinds = zimLinkKind::kFinanceProgram | zimLinkKind::kAccounting;
    uint8_t kinds = GetImportSourceKind(&formSet);
    if (!(kinds & kLinkedKinds))
        kinds = zimLinkKind::kFinanceProgram;
    zimImportedDataJob job(formSet, kinds, nullptr);
    job.SetDocument(document);
    std::vector<uint16_t> codes;
    if (!job.CollectLinkedItems(form, field, codes))
        return false;
    static_cast<void>(job.UnlinkItems(codes));
    return true;
}
