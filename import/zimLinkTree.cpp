/*
 * Sorts incoming records into a tree of categories, optional classes and transactions, keeping a
 * count and a total on each node. AddRecord uses Find to locate or place a node at each level and
 * MakeNode to create it. m_nodes owns the nodes, while the roots, the child lists and the parent
 * links are plain pointers into it, so a node has to leave its list before it is destroyed.
 */
#include "import/zimLinkTree.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

void TrimEnd(std::string& text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
}

// Where one text begins the other, the shorter comes first: "Smith" before "Smithson".
int CompareNoCase(const std::string& a, const std::string& b) {
    const size_t size = std::min(a.size(), b.size());
    for (size_t i = 0; i < size; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

template <typename T>
int Compare(T a, T b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// The visitor must not add or remove nodes, as that would change the vectors being walked.
void Visit(const std::vector<zimLinkNode*>& list, const std::function<void(const zimLinkNode&)>& visit) {
    for (const zimLinkNode* node : list) {
        visit(*node);
        Visit(node->children, visit);
    }
}

} // namespace

void zimLinkRecord::FormatDate(std::string& text) const {
    // 49263 is 96 * 512 + 3 * 32 + 15 and gives "3/15/96". Nothing is padded or checked: 0 gives
    // "0/0/0".
    text = std::to_string((packedDate >> 5) & 0x0F) + "/" + std::to_string(packedDate & 0x1F) + "/" +
           std::to_string(packedDate >> 9);
}

zimLinkTree::~zimLinkTree() = default;

void zimLinkTree::ForEachNode(const std::function<void(const zimLinkNode&)>& visit) const {
    Visit(m_roots, visit);
}

zimLinkNode* zimLinkTree::MakeNode(const zimLinkRecord& record, uint16_t level, zimLinkNode* parent) {
    auto node = std::make_unique<zimLinkNode>();
    // Copies only the record part; count, total and children keep their defaults. A category or
    // class node thus carries the texts and numbers of the record that first opened it.
    static_cast<zimLinkRecord&>(*node) = record;
    node->level = level;
    node->parent = parent;
    if (level != zimLinkRecord::kLevelTransaction)
        node->transaction = zimLinkRecord::kNoTransaction;
    // When the vector grows it moves the owning pointers, not the nodes, so the plain pointers to
    // them stay valid.
    m_nodes.push_back(std::move(node));
    return m_nodes.back().get();
}

zimLinkNode* zimLinkTree::Find(std::vector<zimLinkNode*>& list, const zimLinkRecord& record, uint16_t level,
                               size_t& place) const {
    // A category's list holds its class nodes and the transactions without a class: a node is compared only with
    // those of its own level, and goes before the first of them that is greater, else at the end.
    for (place = 0; place < list.size(); ++place) {
        // With a transaction "Bell" and then a class node in the list, a new transaction "Adams"
        // gets place 0 and "Cole" place 2, the end.
        const zimLinkNode& node = *list[place];
        if (node.level != level)
            continue;
        int order = 0;
        if (level == zimLinkRecord::kLevelCategory) {
            order = m_categoryOnly ? 0 : Compare(record.lineCode, node.lineCode);
            if (order == 0)
                order = Compare(record.categoryNumber, node.categoryNumber);
        } else if (level == zimLinkRecord::kLevelClass) {
            // Copies compare as numbers, so "10" follows "9"; a text without leading digits counts
            // as 0.
            order = Compare(std::atoi(record.copyText.c_str()), std::atoi(node.copyText.c_str()));
            if (order == 0)
                order = Compare(record.classNumber, node.classNumber);
        } else {
            // Transactions never equal one another.
            order = CompareNoCase(record.name, node.name) <= 0 ? -1 : 1;
        }
        if (order == 0)
            return list[place];
        if (order < 0)
            return nullptr;
    }
    return nullptr;
}

zimLinkNode* zimLinkTree::AddRecord(const zimLinkRecord& given) {
    // Both amounts must be 0 for a refusal; a record with only a second amount is added and puts 0
    // into the totals.
    if (given.amount == 0 && given.secondAmount == 0)
        return nullptr;
    // Trimming comes before the searches, so trailing blanks do not affect the order of names, and
    // a class name of blanks alone makes no class node.
    zimLinkRecord record = given;
    for (std::string* text : {&record.name, &record.className, &record.formText, &record.lineText, &record.secondText})
        TrimEnd(*text);

    size_t place = 0;
    zimLinkNode* category = Find(m_roots, record, zimLinkRecord::kLevelCategory, place);
    if (!category) {
        category = MakeNode(record, zimLinkRecord::kLevelCategory, nullptr);
        m_roots.insert(m_roots.begin() + static_cast<std::ptrdiff_t>(place), category);
    }
    ++category->count;
    category->total += record.amount;

    zimLinkNode* parent = category;
    if (!record.className.empty()) {
        zimLinkNode* classNode = Find(category->children, record, zimLinkRecord::kLevelClass, place);
        if (!classNode) {
            classNode = MakeNode(record, zimLinkRecord::kLevelClass, category);
            category->children.insert(category->children.begin() + static_cast<std::ptrdiff_t>(place), classNode);
        }
        ++classNode->count;
        classNode->total += record.amount;
        parent = classNode;
    }

    zimLinkNode* node = MakeNode(record, zimLinkRecord::kLevelTransaction, parent);
    node->count = 1;
    node->total = record.amount;
    // Called for the place alone: for a transaction Find answers null in every case.
    Find(parent->children, record, zimLinkRecord::kLevelTransaction, place);
    parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(place), node);
    m_current = node;
    return node;
}

zimLinkNode* zimLinkTree::FindTransaction(int32_t transaction) const {
    // If a number occurs twice, the node added first is found.
    for (const auto& node : m_nodes)
        if (node->level == zimLinkRecord::kLevelTransaction && node->transaction == transaction)
            return node.get();
    return nullptr;
}

bool zimLinkTree::RemoveTransaction(int32_t transaction) {
    zimLinkNode* node = FindTransaction(transaction);
    if (!node)
        return false;
    std::vector<zimLinkNode*>& list = node->parent ? node->parent->children : m_roots;
    std::erase(list, node);
    // Runs while the node still exists, as its parent link is needed. If a class and its category
    // both count 1, the class drops to 0 and clears its list, then the category does the same and
    // lets go of the class node. The emptied category stays among the roots, where a later
    // matching record finds it.
    for (zimLinkNode* above = node->parent; above; above = above->parent) {
        if (above->count > 0 && --above->count == 0)
            above->children.clear();
    }
    if (m_current == node)
        m_current = nullptr;
    std::erase_if(m_nodes, [node](const std::unique_ptr<zimLinkNode>& owned) { return owned.get() == node; });
    return true;
}

// Node pointers handed out earlier are invalid after this; the choice of ordering is kept.
void zimLinkTree::Clear() {
    m_roots.clear();
    m_nodes.clear();
    m_current = nullptr;
}
