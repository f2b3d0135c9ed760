// Decodes arbitrary bytes as the category, class and transaction records of the link library, and builds the link
// tree of the transactions: every text stays within its field, and every record lands in the tree once.

#include "import/zimLinkRecords.h"
#include "import/zimLinkTree.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteSpan bytes(data, size);
    for (const zimCategoryRecord& record : DecodeCategories(bytes))
        if (record.name.size() > 26)
            __builtin_trap();
    for (const zimClassRecord& record : DecodeClasses(bytes))
        if (record.name.size() > 16)
            __builtin_trap();
    zimLinkTree tree;
    size_t added = 0;
    for (const zimTransactionRecord& transaction : DecodeTransactions(bytes)) {
        if (transaction.payee.size() > 76 || transaction.copyText.size() > 16 || transaction.secondText.size() > 16)
            __builtin_trap();
        zimLinkRecord record;
        record.name = transaction.payee;
        record.amount = transaction.amount;
        record.secondAmount = transaction.secondAmount;
        record.copyText = transaction.copyText;
        record.className = transaction.secondText;
        record.classNumber = transaction.classNumber;
        record.lineCode = transaction.lineCode;
        record.categoryNumber = transaction.category;
        record.transaction = transaction.number;
        added += tree.AddRecord(record) != nullptr;
    }
    std::vector<int32_t> transactions;
    tree.ForEachNode([&](const zimLinkNode& node) {
        if (node.level == zimLinkRecord::kLevelTransaction)
            transactions.push_back(node.transaction);
    });
    if (transactions.size() != added)
        __builtin_trap();
    // Numbers may repeat: each removal takes one node of the number away.
    for (const int32_t transaction : transactions)
        if (!tree.RemoveTransaction(transaction))
            __builtin_trap();
    size_t left = 0;
    tree.ForEachNode([&](const zimLinkNode& node) { left += node.level == zimLinkRecord::kLevelTransaction; });
    if (left != 0)
        __builtin_trap();
    return 0;
}
