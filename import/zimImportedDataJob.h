#pragma once

// Imported data as a whole: the linked items of the link feature applied by reference number, all imported data
// removed, and the imported values of one field unlinked when the user changes them.

#include "foundation/zccDate.h"
#include "import/zimImportServices.h"
#include "import/zimLinkTree.h"
#include "import/zimLinkValueJob.h"

class zafDocTarget;

#include <functional>
#include <memory>
#include <string>
#include <vector>

class zimImportedDataJob : public zimLinkValueJob {
public:
    // `services` may be null: then no form is removed.
    zimImportedDataJob(zfsFormSet& formSet, uint8_t kinds, zimImportServices* services);

    // Applies the linked items of the tree: kStatusOk, the status of a failing step, or kStatusNoLinkedItem.
    zccStatus Run(const zimLinkTree& tree);
    zccStatus RemoveAllImportedData();
    // The reference numbers whose values the field (of the form, or of the form an itemization chain hangs on) holds.
    bool CollectLinkedItems(const zfsForm& form, uint16_t field, std::vector<uint16_t>& codes);
    zccStatus UnlinkItems(const std::vector<uint16_t>& codes);
    // What an editor does once the user agreed to change a linked amount: the values of every reference number the
    // field holds lose their link mark. The return's source kind says whose marks they are. False when the field
    // holds none.
    static bool UnlinkField(zfsFormSet& formSet, const zfsForm& form, uint16_t field, zafDocTarget* document = nullptr);
    // The document whose link feature unlinks the codes in the outside program too.
    void SetDocument(zafDocTarget* document) { m_document = document; }

    zccStatus VisitForm(zfsForm& form) override;
    void ApplySign(const zccCodeRecord& record, std::string& text) override;

    // Hundredths as "-0.05".
    static std::string AmountText(int64_t hundredths);
    // Adds to the first value of a group item.
    static void AddAmount(zimImportItem& item, int32_t hundredths);

private:
    std::unique_ptr<zimImportItem> MakeItem(const zimLinkNode& node);
    void AddLinkedItem(const zimLinkNode& node);
    zccStatus FlushCode();

    uint8_t m_kinds;
    zimImportServices* m_services;
    zafDocTarget* m_document = nullptr;
    uint16_t m_currentCode = 0;
    std::vector<std::unique_ptr<zimImportItem>> m_items;
    std::string m_previousName;
    std::string m_previousCopy;
    std::unique_ptr<zimImportItem> m_group;
    bool m_us = false;
};
