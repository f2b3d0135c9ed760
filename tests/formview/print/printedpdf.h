#pragma once

// A printed PDF as poppler reads it: its pages with their sizes in points and the words on them.

#include "tests/support/files.h"

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

struct PrintedWord {
    double left = 0;
    double top = 0;
    std::string text;
};

struct PrintedPage {
    double width = 0;
    double height = 0;
    std::vector<PrintedWord> words;

    std::string Text() const {
        std::string text;
        for (const PrintedWord& word : words)
            text += (text.empty() ? "" : " ") + word.text;
        return text;
    }
    bool Has(const std::string& phrase) const { return Text().find(phrase) != std::string::npos; }
};

// Empty when the file is missing or poppler cannot read it.
inline std::vector<PrintedPage> ReadPrintedPdf(const std::string& pdf) {
    std::vector<PrintedPage> pages;
    if (!std::filesystem::exists(pdf))
        return pages;
    const std::string html = pdf + ".html";
    if (std::system(("pdftotext -bbox '" + pdf + "' '" + html + "' 2>/dev/null").c_str()) != 0)
        return pages;
    const std::string text = ReadWholeFile(html);
    static const std::regex kItem(
        R"x(<page width="([0-9.]+)" height="([0-9.]+)">|<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)x");
    for (std::sregex_iterator item(text.begin(), text.end(), kItem), end; item != end; ++item) {
        const std::smatch& match = *item;
        if (match[1].matched) {
            pages.push_back({std::stod(match[1]), std::stod(match[2]), {}});
        } else if (!pages.empty()) {
            std::string word = match[5];
            for (const auto& [entity, character] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}}) {
                for (size_t at; (at = word.find(entity)) != std::string::npos;)
                    word.replace(at, std::string_view(entity).size(), character);
            }
            pages.back().words.push_back({std::stod(match[3]), std::stod(match[4]), word});
        }
    }
    return pages;
}

// The page count that pdfinfo reports, or -1.
inline int PdfInfoPageCount(const std::string& pdf) {
    const std::string info = pdf + ".info";
    if (std::system(("pdfinfo '" + pdf + "' > '" + info + "' 2>/dev/null").c_str()) != 0)
        return -1;
    std::smatch match;
    const std::string text = ReadWholeFile(info);
    return std::regex_search(text, match, std::regex(R"x(Pages:\s+([0-9]+))x")) ? std::stoi(match[1]) : -1;
}
