#pragma once

// Writes return data files as the US product exports them, from tables of forms and items.

#include <string>
#include <utility>
#include <vector>

struct ExportForm {
    std::string nameLine;
    std::vector<std::pair<std::string, std::string>> items;
};

struct ExportHeader {
    std::string signature = "TALDOR97 US PERSONAL";
    std::string formSet = "S1995US1040PER";
    std::string errors = "0";
};

std::string ExportReturn(const std::vector<ExportForm>& forms, const ExportHeader& header = {});

// A single return with a balance due: the filing worksheet, Form 1040 and the forms the fixture module prints.
std::vector<ExportForm> SingleReturn();
