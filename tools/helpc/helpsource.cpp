/*
 * Compiles the help sources of one form set into a help file, its index and a map from contexts to
 * pages. Compiler::Read goes through a source line by line: statements after "@" open pages or
 * attach something to the page that is open, and other lines become that page's text. Finish adds
 * the reference pages, which it derives from what the forms' fields read, then checks links and
 * anchors and writes the output. It therefore has to come after the last Read. Wrong input throws
 * std::invalid_argument, with source name and line where these are known.
 */
#include "tools/helpc/helpsource.h"

#include "formdefs/zfdFormDef.h"
#include "platform/kernel/codepage.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

namespace helpc {
namespace {

// CheckPages refuses a help that lacks a page for one of these four numbers.
constexpr uint16_t kTaxDefault = 999;
constexpr uint16_t kInstructionsDefault = 12999;
constexpr uint16_t kReferenceDefault = 13999;
constexpr uint16_t kProgramHelp = 8600;
constexpr size_t kMaxMenuEntries = 5; // besides the program help
constexpr uint8_t kOwnTopicFlag = 1;
constexpr uint8_t kFormHelpFlag = 2;
constexpr char kProgramMenuEntry[] = "&Programmhilfe";

enum class Kind { Plain, Tax, Instructions, Reference };

// A page starts with one empty chunk, and each @field adds another. Since chunks is not empty at
// any time, front() and back() can be used on it without a check.
struct PageSource {
    Kind kind = Kind::Plain;
    uint16_t number = 0;
    std::string form;
    std::string title;
    std::vector<Chunk> chunks{Chunk{}};
    // Kept as digits and looked up in CheckPages, because a link may name a page that comes later.
    std::vector<std::string> links;
    std::string where;
    bool headingLast = false;
};

[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw std::invalid_argument(where + ": " + message);
}

std::string ToAnsi(std::string_view text, const std::string& where) {
    std::string ansi;
    while (!text.empty()) {
        const auto character = UnicodeToAnsi(codepage::TakeUtf8(text));
        if (!character)
            Fail(where, "a character that code page 1252 does not have");
        ansi += *character;
    }
    return ansi;
}

// The words of a statement: names, numbers and "quoted texts".
std::vector<std::string> Words(std::string_view line, const std::string& where) {
    // A quote opens a text only at the start of a word, and there is no escape for a quote inside
    // one. Two quotes in a row give an empty word, which counts as an argument.
    std::vector<std::string> words;
    for (size_t at = 0; at < line.size();) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
        } else if (line[at] == '"') {
            const size_t end = line.find('"', at + 1);
            if (end == std::string_view::npos)
                Fail(where, "a text without its closing quote");
            words.emplace_back(line.substr(at + 1, end - at - 1));
            at = end + 1;
        } else {
            const size_t end = std::min(line.find_first_of(" \t", at), line.size());
            words.emplace_back(line.substr(at, end - at));
            at = end;
        }
    }
    return words;
}

// Parts joined by "+" are added, and base 0 lets each part choose its own notation: "0x20+5" is
// 37.
uint32_t Number(const std::string& text, const std::string& where) {
    uint32_t sum = 0;
    std::stringstream parts(text);
    for (std::string part; std::getline(parts, part, '+');) {
        try {
            size_t used = 0;
            sum += static_cast<uint32_t>(std::stoul(part, &used, 0));
            // stoul stops at the first character it cannot use, so "12x" would pass as 12. The
            // throw lands in the handler below, which gives the same message for a part that stoul
            // refuses itself.
            if (used != part.size())
                throw std::invalid_argument(part);
        } catch (const std::exception&) {
            Fail(where, "\"" + text + "\" is not a number");
        }
    }
    return sum;
}

uint16_t PageNumber(const std::string& text, const std::string& where) {
    const uint32_t number = Number(text, where);
    // Page stores its number as int16_t, so a larger one would not survive the cast in Finish.
    if (number == 0 || number > INT16_MAX)
        Fail(where, "a page number is between 1 and 32767");
    return static_cast<uint16_t>(number);
}

// The link targets of a text: "[" text "^" digits "]".
void CollectLinks(const std::string& text, PageSource& page, const std::string& where) {
    // Text hands over single lines, so a link has to close on the line where it starts.
    // "[Seite^8600]" adds "8600"; a "[" that starts no link fails.
    for (size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
        const size_t caret = text.find('^', at);
        const size_t end = text.find(']', at);
        if (caret == std::string::npos || end == std::string::npos || caret > end)
            Fail(where, "a link is written \"[text^page]\"");
        page.links.push_back(text.substr(caret + 1, end - caret - 1));
        if (page.links.back().empty() || page.links.back().find_first_not_of("0123456789") != std::string::npos)
            Fail(where, "a link is written \"[text^page]\"");
    }
}

// Collects the pages of all sources and writes them at the end. The open page stays open from one
// Read to the next, so a source that starts with text continues the last page of the source before
// it.
class Compiler {
public:
    Compiler(const std::vector<formc::FormSummary>& forms, const std::string& setName) : m_setName(setName) {
        // The map keeps pointers into forms, which therefore has to outlive the Compiler.
        for (const formc::FormSummary& form : forms) {
            if (form.setName == setName)
                m_forms[form.name] = &form;
        }
    }

    void Read(const Source& source) {
        std::stringstream lines(source.text);
        size_t number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            const std::string where = source.name + ":" + std::to_string(number);
            // std::getline leaves the carriage return of a CRLF line end in place.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Once a page is open, an empty line counts, because it ends a paragraph in Text. A
            // line that starts with "#" vanishes without ending one.
            if (line.starts_with("#") || (line.empty() && !m_current))
                continue;
            // Names of forms and fields are compared as they stand in the source, so a statement's
            // words are not converted here; Statement converts titles, keywords and menu entries
            // itself.
            if (line.starts_with("@"))
                Statement(Words(std::string_view(line).substr(1), where), where);
            else
                Text(ToAnsi(line, where), where);
        }
    }

    Output Finish() {
        // Has to come before the check, since reference pages can be link targets and fields with
        // form help need their anchors there.
        for (const auto& [name, form] : m_forms)
            AddReferencePage(*form);
        CheckPages();
        Output output;
        std::vector<Page> pages;
        for (const auto& [number, page] : m_pages) {
            Page written{static_cast<int16_t>(number), page.chunks};
            for (Chunk& chunk : written.chunks) {
                if (!chunk.text.empty() && chunk.text.back() != '\r')
                    chunk.text += '\r';
            }
            if (!page.title.empty())
                written.chunks.front().text = "|" + page.title + "|\r\r" + written.chunks.front().text;
            pages.push_back(std::move(written));
        }
        output.helpFile = WriteHelpFile(std::move(pages), m_keywords);
        output.indexFile = WriteIndexFile(BuildIndex());
        output.contextMap = WriteContextMap(m_contexts);
        return output;
    }

private:
    void Statement(const std::vector<std::string>& words, const std::string& where) {
        if (words.empty())
            Fail(where, "a statement after \"@\"");
        const std::string& keyword = words[0];
        // The count includes the keyword itself, so need(3) asks for two arguments.
        const auto need = [&](size_t count) {
            if (words.size() != count)
                Fail(where, "@" + keyword + " takes " + std::to_string(count - 1) + " arguments");
        };
        if (keyword == "page") {
            need(3);
            StartPage(Kind::Plain, PageNumber(words[1], where), "", ToAnsi(words[2], where), where);
        } else if (keyword == "form" || keyword == "instructions") {
            need(4);
            const std::string& form = FormNamed(words[1], where).name;
            StartPage(keyword == "form" ? Kind::Tax : Kind::Instructions, PageNumber(words[2], where), form,
                      ToAnsi(words[3], where), where);
        } else if (keyword == "reference") {
            // Only noted here; Finish builds the page from the form's fields. The current page
            // does not change, so text after this line still goes to the page opened before.
            need(4);
            m_referencePages[FormNamed(words[1], where).name] = {PageNumber(words[2], where), ToAnsi(words[3], where)};
        } else if (keyword == "field") {
            need(2);
            PageSource& page = Current(where);
            // The form of a tax page was looked up by FormNamed when the page was opened, so at()
            // below finds it.
            if (page.kind != Kind::Tax)
                Fail(where, "@field belongs in a form's page");
            const auto& fields = m_forms.at(page.form)->fields;
            if (std::none_of(fields.begin(), fields.end(), [&](const auto& f) { return f.name == words[1]; }))
                Fail(where, "form " + page.form + " has no field " + words[1]);
            // The text that follows goes into this chunk, and the field's name is the anchor that
            // HasAnchor looks for.
            page.chunks.push_back({words[1], ""});
            page.headingLast = false;
        } else if (keyword == "context") {
            need(2);
            const uint32_t context = Number(words[1], where);
            // emplace leaves an existing entry alone and reports false, so a context cannot
            // silently move to another page.
            if (!m_contexts.emplace(context, Current(where).number).second)
                Fail(where, "context " + words[1] + " has a page already");
        } else if (keyword == "keyword") {
            if (words.size() != 2 && words.size() != 3)
                Fail(where, "@keyword takes a text and perhaps a sub-entry");
            AddKeyword(m_keywords, ToAnsi(words[1], where), words.size() == 3 ? ToAnsi(words[2], where) : "",
                       Current(where).number);
        } else if (keyword == "menu") {
            need(2);
            m_menuEntries.push_back({ToAnsi(words[1], where), Current(where).number});
            if (m_menuEntries.size() > kMaxMenuEntries)
                Fail(where, "the help menu takes at most " + std::to_string(kMaxMenuEntries) + " entries");
        } else {
            Fail(where, "unknown statement @" + keyword);
        }
    }

    void Text(const std::string& line, const std::string& where) {
        PageSource& page = Current(where);
        CollectLinks(line, page, where);
        if (line.find('<') != std::string::npos || line.find('>') != std::string::npos)
            Fail(where, "\"<\" and \">\" start field references, which the pages of forms get by themselves");
        std::string& text = page.chunks.back().text;
        // Lines of a paragraph flow together; an empty line ends the paragraph, and a line that starts with
        // markup (a bold heading, a link, italics) or follows a heading starts a line of its own.
        const bool open = !text.empty() && text.back() != '\r';
        // The lines "Ein Satz", "geht weiter", an empty line and "Neu" give "Ein Satz geht
        // weiter\r\rNeu". When the paragraph has ended already, a further empty line adds one more
        // blank line.
        if (line.empty()) {
            text += open ? "\r\r" : "\r";
            page.headingLast = false;
            return;
        }
        const bool ownLine = std::string_view("|[\\").find(line.front()) != std::string_view::npos;
        if (open)
            text += ownLine || page.headingLast ? "\r" : " ";
        text += line;
        // The size test keeps a lone "|" from counting as a heading, as it is both the first and
        // the last character. After "|Titel|" the line "Text" is added as "\rText", not with a
        // space.
        page.headingLast = line.size() > 1 && line.front() == '|' && line.back() == '|';
    }

    void StartPage(Kind kind, uint16_t number, const std::string& form, std::string title, const std::string& where) {
        if (m_pages.contains(number))
            Fail(where, "page " + std::to_string(number) + " is there already");
        // m_pages is a std::map, whose elements keep their address when others are added, so
        // m_current stays valid.
        PageSource& page = m_pages[number];
        page = {kind, number, form, std::move(title), {Chunk{}}, {}, where, false};
        m_current = &page;
        // The index table has room for one page per form, so a second one is refused.
        if (kind == Kind::Tax && !m_taxPages.emplace(form, number).second)
            Fail(where, "form " + form + " has a tax page already");
        if (kind == Kind::Instructions && !m_instructionPages.emplace(form, number).second)
            Fail(where, "form " + form + " has instructions already");
        if (kind != Kind::Plain)
            AddKeyword(m_formKeywords, page.title, "", number);
    }

    static void AddKeyword(std::vector<Keyword>& keywords, const std::string& text, const std::string& subEntry,
                           uint16_t value) {
        // A repeated text keeps the page of its first use. "Haus" on page 10 and then "Haus" with
        // the sub-entry "Dach" on page 20 leave one entry with page 10, and below it "Dach" with
        // page 20.
        auto found = std::find_if(keywords.begin(), keywords.end(), [&](const Keyword& k) { return k.text == text; });
        if (found == keywords.end()) {
            keywords.push_back({text, value, {}});
            // push_back may move the entries, so the iterator has to be taken again.
            found = keywords.end() - 1;
        }
        if (!subEntry.empty())
            found->subEntries.emplace_back(subEntry, value);
    }

    PageSource& Current(const std::string& where) {
        if (!m_current)
            Fail(where, "text or a statement before the first page");
        return *m_current;
    }

    const formc::FormSummary& FormNamed(const std::string& name, const std::string& where) const {
        const auto found = m_forms.find(name);
        if (found == m_forms.end())
            Fail(where, "the set " + m_setName + " has no form " + name);
        return *found->second;
    }

    // A reference that the text buffer resolves from a page of the form: its own fields, the fields of main forms,
    // of every copy of an attachment, and of its own associated forms. Nothing for other forms.
    std::string ReferenceTo(const formc::FormSummary& form, const std::string& read) const {
        const size_t dot = read.find('.');
        const std::string fieldName = dot == std::string::npos ? read : read.substr(dot + 1);
        // Stays null when the read names a form; that form is looked up below.
        const formc::FormSummary* target = dot == std::string::npos ? &form : nullptr;
        std::string prefix;
        // An own field named as a form would be read as that form: a main form can name itself instead.
        if (target && m_forms.contains(fieldName)) {
            if (form.kind != zfdFormKind::kMain)
                return "";
            prefix = form.name + ".";
        }
        if (!target) {
            const auto other = m_forms.find(read.substr(0, dot));
            if (other == m_forms.end())
                return "";
            target = other->second;
            if (target->kind == zfdFormKind::kMain)
                prefix = target->name + ".";
            else if (target->kind == zfdFormKind::kAttachment)
                prefix = target->name + "[0].";
            else if (target->kind == zfdFormKind::kAssociated && target->parentName == form.name)
                prefix = target->name + ".";
            else
                return "";
        }
        const auto field = std::find_if(target->fields.begin(), target->fields.end(),
                                        [&](const formc::FieldSummary& f) { return f.name == fieldName; });
        if (field == target->fields.end() || field->name.starts_with("__"))
            return "";
        // If HAUPT is a main form, the read "HAUPT.SUMME" gives "<HAUPT.SUMME" and a carriage
        // return, or "<HAUPT.SUMME[0]" when the field is on a line. For an attachment ANLAGE the
        // index follows the form: "<ANLAGE[0].SUMME".
        return "<" + prefix + field->name + (field->onLine ? "[0]" : "") + "\r";
    }

    void AddReferencePage(const formc::FormSummary& form) {
        // A form gets a reference page only when a source asks for it with @reference.
        const auto asked = m_referencePages.find(form.name);
        if (asked == m_referencePages.end())
            return;
        const std::string where = "@reference " + form.name;
        if (m_pages.contains(asked->second.first))
            Fail(where, "page " + std::to_string(asked->second.first) + " is there already");
        PageSource page{
            Kind::Reference, asked->second.first, form.name, asked->second.second, {Chunk{}}, {}, where, false};
        // The other page texts have been converted to code page 1252 by now, hence the escape for
        // the umlaut.
        page.chunks.front().text = "Woraus sich die berechneten Betr\xE4ge dieses Formulars ergeben.\r";
        for (const formc::FieldSummary& field : form.fields) {
            if (field.input || field.reads.empty() || field.name.starts_with("__"))
                continue;
            std::string lines;
            // Different reads can come to the same reference, as when a main form reads a field
            // both with and without its own name. It is listed once, at its first place.
            std::set<std::string> written;
            for (const std::string& read : field.reads) {
                const std::string reference = ReferenceTo(form, read);
                if (!reference.empty() && written.insert(reference).second)
                    lines += reference;
            }
            // Without lines there is no chunk and so no anchor either; if the field has
            // kFormHelpFlag, CheckPages then fails.
            if (lines.empty())
                continue;
            const std::string title = field.description.empty() ? field.name : field.description;
            page.chunks.push_back({field.name, "\r|" + title + "| ergibt sich aus:\r" + lines});
        }
        m_referenceTopics.emplace(form.name, page.number);
        m_pages.emplace(page.number, std::move(page));
    }

    void CheckPages() const {
        for (const uint16_t needed : {kTaxDefault, kInstructionsDefault, kReferenceDefault, kProgramHelp}) {
            if (!m_pages.contains(needed))
                Fail("help", "page " + std::to_string(needed) + " is missing");
        }
        for (const auto& [number, page] : m_pages) {
            for (const std::string& link : page.links) {
                if (!m_pages.contains(static_cast<uint16_t>(std::stoul(link))))
                    Fail(page.where, "a link to page " + link + ", which is not there");
            }
        }
        for (const auto& [context, number] : m_contexts) {
            if (!m_pages.contains(number))
                Fail("help", "a context without page");
        }
        // Every field that says it has help of its own has its anchor on its form's tax page, and every field that
        // says its form help applies has one on the form's reference page.
        for (const auto& [name, form] : m_forms) {
            for (const formc::FieldSummary& field : form->fields) {
                if ((field.helpFlags & kOwnTopicFlag) && !HasAnchor(m_taxPages, name, field.name))
                    Fail("help", "field " + name + "." + field.name + " has help of its own but no anchor");
                if ((field.helpFlags & kFormHelpFlag) && !HasAnchor(m_referenceTopics, name, field.name))
                    Fail("help", "field " + name + "." + field.name + " has form help but no reference");
            }
        }
    }

    bool HasAnchor(const std::map<std::string, uint16_t>& topics, const std::string& form,
                   const std::string& field) const {
        // A form without such a page gives false, so the caller's error covers a missing page as
        // well as a missing anchor.
        const auto topic = topics.find(form);
        if (topic == topics.end())
            return false;
        const auto& chunks = m_pages.at(topic->second).chunks;
        return std::any_of(chunks.begin(), chunks.end(), [&](const Chunk& chunk) { return chunk.anchor == field; });
    }

    Index BuildIndex() const {
        Index index{m_setName, 1, kHelpFileName, {}, m_formKeywords};
        index.records.push_back({kProgramMenuEntry, RecordType::MenuEntry, kProgramHelp, {}});
        for (const auto& [name, topic] : m_menuEntries)
            index.records.push_back({name, RecordType::MenuEntry, topic, {}});
        // The pairs of form name and page come out of the map sorted by name. The record's own
        // topic stays 0, as the pages stand in the pairs.
        const auto table = [&](const char* name, RecordType type, const std::map<std::string, uint16_t>& topics) {
            index.records.push_back({name, type, 0, {topics.begin(), topics.end()}});
        };
        // Tax and reference pages have chunks for single fields, while @field is refused on an
        // instructions page; the record types follow this difference.
        table("Steuerliche Hilfe", RecordType::FieldTopics, m_taxPages);
        table("Anleitung", RecordType::FormTopics, m_instructionPages);
        table("Referenz", RecordType::FieldTopics, m_referenceTopics);
        return index;
    }

    std::string m_setName;
    std::map<std::string, const formc::FormSummary*> m_forms;
    std::map<uint16_t, PageSource> m_pages;
    PageSource* m_current = nullptr;
    std::map<std::string, uint16_t> m_taxPages;
    std::map<std::string, uint16_t> m_instructionPages;
    std::map<std::string, uint16_t> m_referenceTopics;
    // Number and title by form name, held from @reference until Finish builds the page.
    std::map<std::string, std::pair<uint16_t, std::string>> m_referencePages;
    std::map<uint32_t, uint16_t> m_contexts;
    std::vector<Keyword> m_keywords;
    // Titles of tax and instructions pages. They go into the index, while m_keywords goes into the
    // help file.
    std::vector<Keyword> m_formKeywords;
    std::vector<std::pair<std::string, uint16_t>> m_menuEntries;
};

} // namespace

// Errors leave as exceptions, so a result is returned only when all sources were read and the
// checks passed.
Output CompileHelp(const std::vector<formc::FormSummary>& forms, const std::string& setName,
                   const std::vector<Source>& sources) {
    Compiler compiler(forms, setName);
    for (const Source& source : sources)
        compiler.Read(source);
    return compiler.Finish();
}

} // namespace helpc
