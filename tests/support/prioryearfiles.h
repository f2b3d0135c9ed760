#pragma once

// Files of the US product's prior year, written from tables for tests, benchmarks and fuzz targets: the data file
// (".94F", ".CA4") and the three side files. Numbers go least significant byte first, the text heaps are combined
// with the product's key, reals take six bytes, the amounts are packed behind a presence bitmap.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

using PriorYearBytes = std::vector<uint8_t>;

struct PriorYearData {
    struct Slot {
        uint16_t count, source, target;
    };
    struct ListEntry {
        std::string description;
        double amount;
    };

    uint16_t version = 9450;
    uint16_t testMode = 0;
    std::map<uint16_t, int32_t> amounts{};                           // line (1 to 7500): amount; 0 stays unset
    std::map<uint16_t, double> reals{};                              // real line (1 to 1000)
    std::map<uint16_t, std::string> texts{};                         // text line (1 to 3300) of every copy
    std::map<std::pair<uint16_t, uint8_t>, std::string> copyTexts{}; // (text line, copy 1 to 9): that copy's text
    std::vector<std::pair<uint8_t, uint8_t>> present{};              // (form 1 to 108, copy 1 to 9)
    std::map<uint16_t, uint8_t> lineFlags{};                         // line: itemization list (1 to 127)
    std::map<uint16_t, uint8_t> realFlags{};
    std::map<uint16_t, int32_t> copyStore{}; // entry 1 to 5400
    std::map<uint16_t, uint8_t> copyStoreFlags{};
    std::vector<Slot> slots{};                   // slot 1 onward
    std::vector<std::vector<ListEntry>> lists{}; // itemization list 1 onward
};

std::array<uint8_t, 6> EncodeReal48(double value);
PriorYearBytes WritePriorYearFile(const PriorYearData& data);

// PERXLOC.DAT: each record is a form number and the slots of its copies 1 to 10; the rest ends the table.
PriorYearBytes WriteLocationFile(const std::vector<std::array<uint8_t, 11>>& records, size_t size = 308);
// PERName.X15: (name, prior-year form number) a line.
PriorYearBytes WriteNameList(const std::vector<std::pair<std::string, uint8_t>>& lines);

struct TransferField {
    std::string target{}; // field name, "-" and a row allowed
    uint16_t line = 0;
    uint8_t parameter = 0;
    uint8_t kind = 0;
    uint8_t mode = 0;
};
struct TransferForm {
    std::string name{};
    std::string parent{};
    uint8_t priorForm = 0;
    uint8_t copyMode = 0;
    uint8_t required = 0;
    std::vector<TransferField> fields{};
};
// PERXFER.TBL: the form-set record, then each form record with its field records.
PriorYearBytes WriteTransferTable(const std::string& formSetName, const std::vector<TransferForm>& forms);
