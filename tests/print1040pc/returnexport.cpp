#include "tests/print1040pc/returnexport.h"

std::string ExportReturn(const std::vector<ExportForm>& forms, const ExportHeader& header) {
    std::string text = header.signature + '\n';
    if (!header.formSet.empty())
        text += "Formset=" + header.formSet + "~\n";
    if (!header.errors.empty())
        text += "Errors=" + header.errors + "~\n";
    for (const ExportForm& form : forms) {
        text += "**\n" + form.nameLine + "\n*\n";
        for (const auto& [name, value] : form.items)
            text += name + '=' + value + "~\n";
        text += "**\n*\n";
    }
    return text + "**\n**\n";
}

std::vector<ExportForm> SingleReturn() {
    return {
        {"FINFOWKS",
         {{"__POR__", "1"},
          {"EF2", "1"},
          {"TFN", "John"},
          {"TMI", "A"},
          {"TLN", "Smith"},
          {"TSSN", "123456789"},
          {"FS", "1"}}},
        {"1040",
         {{"__POR__", "1"},
          {"ADDR", "12 Main St."},
          {"CITY", "Springfield"},
          {"ST", "IL"},
          {"ZIP", "627011234"},
          {"PECY", "X"},
          {"L6A", "X"},
          {"N6E", "1"},
          {"L7", "12345"},
          {"L8A", "210.60"},
          {"L22", "12555.60"},
          {"L54", "1900"},
          {"L61", "1500"},
          {"L65", "400"}}},
        {"SCHA", {{"__POR__", "1"}, {"L1", "800"}, {"L17", "2500"}}},
        {"W2", {{"__POR__", "1"}, {"EIN", "361234567"}, {"EMPNAME", "Acme Tools"}, {"L1", "12345"}, {"L2", "1700"}}},
    };
}
