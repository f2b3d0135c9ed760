#pragma once

// The link tree: the transactions (or accounts) of the link feature's outside program, below a node for each
// category and, where they have a class, one for each class. The link windows list it, and the imported-data job
// walks it depth first, parents before their children, to write the linked amounts into the return.
//
// Order within a list, by the level of its nodes:
//   3 category nodes: ascending line code, then category number (the accounting program: category number alone)
//   2 class nodes:    ascending copy number, then class number
//   0 transactions:   by name without regard to case; equal names never merge, a new one stands before them

#include "foundation/zccDate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One transaction or account as the link feature reads it.
struct zimLinkRecord {
    static constexpr uint16_t kLevelCategory = 3;
    static constexpr uint16_t kLevelClass = 2;
    static constexpr uint16_t kLevelTransaction = 0;
    static constexpr int32_t kNoTransaction = -1;

    std::string name;
    int32_t amount = 0; // cents
    int32_t secondAmount = 0;
    std::string copyText = "1";
    std::string className;
    uint16_t classNumber = 0;
    std::string formText;
    std::string lineText;
    bool linked = false;
    uint16_t lineCode = 0;
    uint16_t categoryNumber = 0;
    int32_t transaction = 0;
    std::string secondText;
    uint16_t level = kLevelTransaction;
    uint16_t packedDate = 0; // bits 0-4 day, 5-8 month, 9-15 year as the library gives it
    zccDate date;
    int16_t programKind = 0;

    // Month, day and year of the packed date, "3/15/96".
    void FormatDate(std::string& text) const;
};

struct zimLinkNode : zimLinkRecord {
    uint16_t count = 0; // records below; 1 for a transaction
    int64_t total = 0;  // of amounts of 32 bits each: their sum needs more
    zimLinkNode* parent = nullptr;
    std::vector<zimLinkNode*> children; // owned by the tree
    bool lastVisibleChild = false;
};

class zimLinkTree {
public:
    virtual ~zimLinkTree();

    // Depth first, parents before their children.
    virtual void ForEachNode(const std::function<void(const zimLinkNode&)>& visit) const;

    // A record without amounts is not added. Answers its transaction node, or null.
    zimLinkNode* AddRecord(const zimLinkRecord& record);
    zimLinkNode* FindTransaction(int32_t transaction) const;
    // Takes the transaction's node out; the ancestors count one less and lose their children at 0.
    bool RemoveTransaction(int32_t transaction);
    void Clear();

    const std::vector<zimLinkNode*>& Roots() const { return m_roots; }
    zimLinkNode* Current() const { return m_current; }
    // The accounting program's categories are ordered by their number alone.
    void SetOrdersByCategoryOnly(bool only) { m_categoryOnly = only; }

private:
    zimLinkNode* MakeNode(const zimLinkRecord& record, uint16_t level, zimLinkNode* parent);
    // The node of the list that equals the record at that level, or null and the place a new one goes.
    zimLinkNode* Find(std::vector<zimLinkNode*>& list, const zimLinkRecord& record, uint16_t level,
                      size_t& place) const;

    std::vector<std::unique_ptr<zimLinkNode>> m_nodes;
    std::vector<zimLinkNode*> m_roots;
    zimLinkNode* m_current = nullptr;
    bool m_categoryOnly = false;
};
