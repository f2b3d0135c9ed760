#pragma once

// Applying imported items to a return through the import map of its form-set definition (the code records of block
// 4410). The record of a reference number names the target form, the value field and the description field, how many
// values an item carries and how several items share the copies, table rows and itemizations of the form:
//
//   byte 5   1: the copies are told apart by a copy key (the item's copy/line text and text 1)
//   byte 6   the sign rule of the values: '+' absolute, '-' negative, 'R' reversed, anything else as it stands
//   word 7   the first row of the target fields
//   byte 9   the grouping of the link feature's items: 'C' all, 'A' by name, 'P' by payee
//   byte 11  the method: 1 one value, 8 a date and an amount placed by date ranges, n: value i to part i
//   byte 13  'E' rows one after another; 'C' the copy/line number splits into a copy and a row
//   names    target form, value field, description field; texts: key suffix, form line, date range of a part
//
// An import never overwrites a value: an occupied field becomes an itemization with the old value as its first line.
// Every value written carries the job's field-cell flag, by which it is found, unlinked or removed again.

#include "formdefs/zccCodeRecord.h"
#include "import/zimFormVisitor.h"
#include "import/zimImportItem.h"
#include "import/zimLinkPath.h"

#include <span>
#include <string>
#include <unordered_map>

class zimLinkValueJob : public zimFormVisitor {
public:
    zimLinkValueJob(zfsFormSet& formSet, uint8_t kinds);

    // Applies every item of one reference number. Problems of single items go to the report; the result is a status
    // that ends the run.
    virtual zccStatus ApplyValue(uint16_t code, std::span<zimImportItem* const> items);
    virtual void ApplySign(const zccCodeRecord& record, std::string& text);

    // Clears the values of each kind of the set, in every form.
    zccStatus RemoveImportedValues(uint8_t kinds);
    // Takes the origin marks off the values of one reference number; RemoveCodeValues clears the values instead.
    zccStatus UnlinkCode(uint16_t code, uint8_t kinds);
    zccStatus RemoveCodeValues(uint16_t code, uint8_t kinds, uint16_t partCount);

    bool UsesCopyKeys(uint16_t code);
    bool SplitsByLines(uint16_t code);
    uint16_t GetRowsPerCopy(uint16_t code);
    uint16_t GetGroupingMode(uint16_t code);
    // Unchanged when the form-set definition has no such form.
    void GetFormTitle(const zccNameKey& formName, std::string& title) const;

    static void ApplySignRule(uint8_t rule, std::string& text);

protected:
    zccCodeRecordHandle& GetCodes() { return m_codes; }

    // Holds the code table loaded for its lifetime; nested holds share one load.
    class CodesHold {
    public:
        explicit CodesHold(zimLinkValueJob& job);
        ~CodesHold();
        CodesHold(const CodesHold&) = delete;
        CodesHold& operator=(const CodesHold&) = delete;
        zccStatus Status() const { return m_status; }

    private:
        zimLinkValueJob& m_job;
        zccStatus m_status = kStatusOk;
    };

private:
    struct Target {
        std::string key;
        uint16_t copy = 0;
        bool itemize = false;
    };

    uint16_t RowsOfLine(const zccCodeRecord& record) const;
    zccStatus BuildPath(const zccCodeRecord& record, const zimImportItem& item, uint8_t parts);
    zccStatus ApplyWithKeys(const zccCodeRecord& record, std::span<zimImportItem* const> items, uint8_t parts);
    zccStatus ApplyWithoutKeys(const zccCodeRecord& record, std::span<zimImportItem* const> items, uint8_t parts);
    zccStatus ApplyDated(const zccCodeRecord& record, std::span<zimImportItem* const> items);
    // Writes the path and reports what fails for the item; only a status that ends the run comes back.
    zccStatus WriteAndReport(const zccCodeRecord& record, const Target& target, bool severalParts);
    zccStatus WritePath(const Target& target);
    zccStatus FindTargetForm(const Target& target);
    zccStatus FindTopForm(const zfdFormDef& definition, const Target& target, zfsForm*& form);
    zccStatus FindChildForm(zfsForm& main, const zfdFormDef& definition, uint16_t mainKind, const Target& target,
                            zfsForm*& form);
    zccStatus WriteTitle(zimFormCursor& cursor);
    bool AreStepsEmpty(zccStatus& status, zimFormCursor& cursor) const;
    zccStatus WriteSteps(zimFormCursor& cursor);
    zccStatus AddItemizationLine(zimFormCursor& itemization);
    // The first row of the itemization whose amount is empty, 0 when every row is taken.
    zccStatus FindFreeItemizationRow(zimFormCursor& itemization, uint16_t& row);
    // The occupied (field, row) becomes an itemization with its value as the first line and the path as the next.
    zccStatus TurnIntoItemization(zimFormCursor& cursor, bool markDescription);
    zccStatus WriteRowBased(zimFormCursor& cursor, uint16_t rows);
    zccStatus ChangeCodeMarks(uint16_t code, uint8_t kinds, uint16_t partCount, bool clearValues);

    zccCodeRecordHandle m_codes;
    int m_codeHolds = 0;
    zimLinkPath m_path;
    // The row the last item of a row-based code went to.
    uint16_t m_lastRow = 0;
    // For each itemization this job wrote into: the row its search for a free row starts at, as the rows before it
    // were taken when it last looked. The job owns it for its run, in which nothing but the job changes the return;
    // without it, a run that itemizes n items looks at n * n / 2 rows.
    std::unordered_map<const zfsForm*, uint16_t> m_freeRowFrom;
};
