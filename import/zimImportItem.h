#pragma once

#include <string>
#include <string_view>
#include <vector>

// One imported item: a record of a TXF file or a transaction of the link feature, as the import reads it. Its values
// are dates and amounts in the notation of the file, in the order in which they were read.
class zimImportItem {
public:
    // The copy or line number of the item, as text; empty when the source gave neither.
    const std::string& GetCopyLine() const { return m_copyLine; }
    void SetCopyLine(std::string_view text) { m_copyLine = text; }
    const std::string& GetDescription() const { return m_description; }
    void SetDescription(std::string_view text) { m_description = text; }

    void AddValue(std::string_view text) { m_values.emplace_back(text); }
    size_t ValueCount() const { return m_values.size(); }
    const std::string& ValueAt(size_t index) const { return m_values[index]; }
    std::string& ValueAt(size_t index) { return m_values[index]; }
    const std::vector<std::string>& GetValues() const { return m_values; }

private:
    std::string m_copyLine;
    std::string m_description;
    std::vector<std::string> m_values;
};
