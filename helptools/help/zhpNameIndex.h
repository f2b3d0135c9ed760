#pragma once

// A sorted list of named entries, searched by halving without regard to case: upper-case letters count as their
// lower-case ones, character by character; the first difference decides, and the shorter text comes first.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

int CompareHelpNames(std::string_view first, std::string_view second);

template <typename Entry>
class zhpNameIndex {
public:
    size_t Count() const { return m_entries.size(); }
    Entry& At(size_t position) const { return *m_entries[position]; }

    // The position of the text among [first, last), or where it would be inserted.
    size_t Find(std::string_view text, size_t first, size_t last, bool& found) const {
        found = false;
        while (first < last) {
            const size_t middle = first + (last - first) / 2;
            const int order = CompareHelpNames(m_entries[middle]->text, text);
            if (order == 0) {
                found = true;
                return middle;
            }
            if (order < 0)
                first = middle + 1;
            else
                last = middle;
        }
        return first;
    }
    size_t Find(std::string_view text, bool& found) const { return Find(text, 0, Count(), found); }
    // The first entry whose first characters are the text; Count() when there is none.
    size_t FindPrefix(std::string_view text) const {
        size_t first = 0;
        size_t last = Count();
        while (first < last) {
            const size_t middle = first + (last - first) / 2;
            const std::string_view name = m_entries[middle]->text;
            if (CompareHelpNames(name.substr(0, text.size()), text) < 0)
                first = middle + 1;
            else
                last = middle;
        }
        return first < Count() &&
                       CompareHelpNames(std::string_view(m_entries[first]->text).substr(0, text.size()), text) == 0
                   ? first
                   : Count();
    }
    // The entry found, else the one before the place it would go (0 at the start).
    size_t FindNearest(std::string_view text) const {
        bool found = false;
        const size_t position = Find(text, found);
        return found || position == 0 ? position : position - 1;
    }
    void InsertAt(size_t position, std::unique_ptr<Entry> entry) {
        m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(position), std::move(entry));
    }
    void RemoveAll() { m_entries.clear(); }

private:
    std::vector<std::unique_ptr<Entry>> m_entries;
};
