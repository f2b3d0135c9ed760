#pragma once

// Finds the continued tables of a list of forms, in order: a table whose line holds more rows than the form shows.
// Body tables continue from the last row the form shows (which prints the carry), or from row 1 for a form that
// prints only its tables; worksheet tables from the line's row count on the form.

#include "foundation/status.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class zfsForm;
class zflPrintLayout;
class zweFormLayout;

enum class zflContinuationVariant : uint8_t { Body, Worksheet };

// Which forms a scan takes.
inline constexpr uint16_t kAllForms = 0;
inline constexpr uint16_t kFormsWithFollowing = 1;    // continuation pages right after the form's own
inline constexpr uint16_t kFormsWithoutFollowing = 2; // continuation pages after all forms

struct zflContinuedTable {
    zfsForm* form = nullptr;
    size_t section = 0;
    uint16_t line = 0;
    uint16_t firstRow = 0;
    uint16_t usedRows = 0;
};

class zflContinuationScan {
public:
    zflContinuationScan(std::span<zfsForm* const> forms, zflContinuationVariant variant, uint16_t filter,
                        zflPrintLayout& layout);
    ~zflContinuationScan();

    // Back to the first form; nothing pending.
    void Reset();
    // Makes the next continued table pending, or none at the end. A form that cannot be attached is passed over.
    zccStatus FindNext();
    bool HasPending() const { return m_found; }
    const zflContinuedTable& GetPending() const { return m_pending; }

private:
    // The layout blocks of the form being scanned, and its print layout for the rows a table shows: read once for
    // each form, not again for each continued table found in it.
    struct FormBlocks;

    bool Passes(const zfsForm* form) const;
    zccStatus ScanForm(zfsForm* form, bool& found);
    zccStatus LoadBlocks(zfsForm* form);
    zccStatus GetCapacity(zfsForm* form, uint16_t line, uint16_t& capacity);

    std::vector<zfsForm*> m_forms;
    zflContinuationVariant m_variant;
    uint16_t m_filter;
    zflPrintLayout& m_layout;
    size_t m_form = 0;
    size_t m_section = 0;
    size_t m_record = 0;
    bool m_found = false;
    zflContinuedTable m_pending;
    std::unique_ptr<FormBlocks> m_blocks;
};

// The rows that the form's table of the line shows on paper (the print variant preferred): 10256 without a table
// record, 103 without a form.
zccStatus GetTableCapacity(zfsForm* form, uint16_t line, uint16_t& capacity);
