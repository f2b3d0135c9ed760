#pragma once

// The TXF file (Tax Exchange Format) as the import reads it: plain text of one-letter lines.
//
//   V042                 header: every line up to the first "^"; only "A" lines count (the writing program)
//   APennlow 4.0M        the last non-empty "A" line is the header text
//   D 01/31/1997         (other header lines are ignored)
//   ^
//   TD / TS              a record: "TS" makes it a summary of the details of its number
//   N287                 the reference number: the digits of the line
//   C1  L1               copy and line number: the first five characters after the letter, digits only
//   P / X text           the description; a run of more than four blanks is cut to four
//   D 1 / 2 / 96         a date, all blanks removed
//   $-625.00             an amount
//   ^                    ends the record, as the end of the file does
//
// Lines end at CR, LF or NUL, and at the end of the file, so a last line without an end is read as well. A line is
// taken up to 255 characters; the rest of a longer one is skipped. After a line, one CR, one LF and one NUL are taken
// when they follow. The reader trusts nothing of the file: every byte may be anything.

#include "foundation/status.h"
#include "import/zimImportItem.h"

#include <string>
#include <string_view>

class zimTxfReader {
public:
    static constexpr size_t kMaxLineLength = 255;

    // Reads the file and its header: kStatusTxfNoRecords when the file ends in the header or right after it,
    // kStatusTxfNoHeader when the header has no "A" line; the file's own statuses otherwise.
    zimTxfReader(zccStatus& status, std::string_view path);
    // The same over the bytes of a file that are at hand.
    struct Bytes {
        std::string text;
    };
    zimTxfReader(zccStatus& status, Bytes bytes);

    // The next record into the item. kStatusOk, or the status of the record: kStatusTxfHeaderInRecord,
    // kStatusTxfNoCode, kStatusTxfNoValue, kStatusTxfShortSale.
    zccStatus ReadRecord(zimImportItem& item, uint16_t& code, bool& summary);
    bool AtEnd() const { return m_at >= m_bytes.size(); }

    const std::string& GetHeaderText() const { return m_header; }
    // A finance program that writes the two amounts of a four-value record in the other order.
    bool SwapsAmounts() const { return m_swapsAmounts; }
    // A finance program whose details take the copy/line text of their summary.
    bool RenamesSummaries() const { return m_renamesSummaries; }

private:
    zccStatus ReadHeader();
    // The next line without its end; false at the end of the file.
    bool NextLine(std::string_view& line);
    void NoteHeaderText(std::string_view text);

    std::string m_bytes;
    size_t m_at = 0;
    std::string m_header;
    bool m_swapsAmounts = false;
    bool m_renamesSummaries = false;
};
