/*
 * Prints returns as 1040PC page images on a device. Open begins the document and reads the
 * Defines, PrintReturn handles one return, and Close ends what is still open. PrintReturn loads
 * and checks the data file, then calls RunPass twice over the same data: a counting pass gathers
 * pages, copies and reports, and a drawing pass uses those totals. RunPass does page 1 and leaves
 * the rest to RunWhatToDo, which runs the define files named in the WhatToDo list, with Callback
 * for their special lines. Text reaches the device through Output and PutCell.
 */
#include "usreturn/print1040pc/zus1040PCPrinter.h"

#include "usreturn/print1040pc/print1040pcconstants.h"
#include "usreturn/print1040pc/zus1040PCDevice.h"
#include "usreturn/print1040pc/zusDefineFile.h"
#include "usreturn/print1040pc/zusPageImage.h"
#include "usreturn/print1040pc/zusPageOutput.h"
#include "usreturn/print1040pc/zusReturnData.h"
#include "usreturn/print1040pc/zusRunContext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

constexpr char kWhatToDo[] = "WhatToDo";
constexpr char kDefines[] = "Defines";
constexpr char kNotice[] = "Note_974";
constexpr const char* kSignatures[] = {"TALDOR97 US PERSONAL", "TALDOR97 US PROFESSIONAL", "TALDOR97 US NETWORK"};
constexpr const char* kFormSets[] = {"S1995US1040PER", "S1995US1040PRO"};
constexpr char kInfoForm[] = "FINFOWKS";
constexpr char kMainForm[] = "F1040";
constexpr char kShownItem[] = "__POR__";
constexpr size_t kMaxIndexNames = 70;
constexpr size_t kMaxIndexName = 80;
constexpr size_t kMaxLastName = 50;
constexpr uint32_t kMaxDataBytes = 16u << 20;
// Rows 4 to 59 hold text, the end row being exclusive, so a page of the notice takes 56 lines.
constexpr int kNoticeFirstRow = 4;
constexpr int kNoticeEndRow = 60;
constexpr int kNoticeColumn = 6;
constexpr size_t kNoticeWidth = 70;
// These are values of the seventh field of a WhatToDo line; changing one here means changing that
// file too.
constexpr int kTypeSecondPage = 1;
constexpr int kTypeFirstCopyOnly = 9;
constexpr int kTypeCarsA = 13;
constexpr int kTypeCarsB = 14;
constexpr int kTypeChecks = 19;
constexpr int kTypeCopiesOverRun = 22;
constexpr int kTypeTitle = 23;

constexpr const char* kCarLines[] = {
    "41\tD3\tDTPS-1",
    "42A\tNM6\tL5-1",
    "42B\tNM6\tL6-1",
    "42C\tNM6\tL7-1",
    "43\tYN\tL11Y-1\tL11N-1",
    "44\tYN\tL12Y-1\tL12N-1",
    "45A\tYN\tL14Y\tL14N\tHV\tDTPS-1",
    "45B\tYN\tL14AY\tL14AN\tHV\tDTPS-1",
};

std::string Path(const std::string& directory, std::string_view name) {
    return directory.empty() ? std::string(name) : directory + '/' + std::string(name);
}

// The lines of a module file, each with whether it ended with its line end; false when the file cannot be read.
bool ReadModuleLines(const std::string& path, std::vector<std::pair<std::string, bool>>& lines) {
    // Opened as binary so that line ends arrive unchanged and are dealt with below. Example: the
    // bytes A, CR, LF, B give A with true and B with false. An empty file gives no lines and the
    // answer true.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string text = bytes.str();
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.emplace_back(std::move(line), end != std::string::npos);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return true;
}

// Keeps empty fields, so field numbers stay fixed: two tabs in a row give an empty field between
// them, and an empty line gives one empty field.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t at = 0;
    while (true) {
        const size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos)
            return fields;
        at = tab + 1;
    }
}

} // namespace

// The page image's way to the device, through the grid of the run.
class zus1040PCPrinter::Output : public zusPageOutput {
public:
    explicit Output(zus1040PCPrinter& printer) : m_printer(printer) {}

    void PutCellText(int column, int row, std::string_view text) override { m_printer.PutCell(column, row, text); }
    void NextDevicePage() override {
        m_printer.EndDevicePage();
        m_printer.NewDevicePage(false);
    }
    bool IsCounting() const override { return m_printer.m_counting; }

private:
    zus1040PCPrinter& m_printer;
};

zus1040PCPrinter::~zus1040PCPrinter() {
    // Closes what an unfinished print left open, from the inside out, so the device has to outlive
    // the printer. The Defines block is left to the derived destructor, because a derived
    // FreeBlock can no longer be reached from here.
    while (m_pageLevel > 0)
        EndDevicePage();
    if (m_groupLevel > 0)
        Level(m_groupLevel, false, &zus1040PCDevice::BeginPageGroup, &zus1040PCDevice::EndPageGroup);
    if (m_documentLevel > 0)
        Level(m_documentLevel, false, &zus1040PCDevice::BeginDocument, &zus1040PCDevice::EndDocument);
}

// Counts nesting: begin is sent as the counter goes from 0 to 1 and end as it returns from 1 to 0.
// A close at 0 does nothing, which lets End run after an Open that began no document.
void zus1040PCPrinter::Level(int& counter, bool open, void (zus1040PCDevice::*begin)(),
                             void (zus1040PCDevice::*end)()) {
    if (open) {
        if (counter++ == 0)
            (m_device.*begin)();
    } else if (counter > 0 && --counter == 0) {
        (m_device.*end)();
    }
}

void zus1040PCPrinter::NewDevicePage(bool notice) {
    if (m_pageLevel++ == 0)
        m_device.BeginPage(notice);
}

void zus1040PCPrinter::EndDevicePage() {
    if (m_pageLevel > 0 && --m_pageLevel == 0)
        m_device.EndPage();
}

// Works out the device position of the columns and rows ahead of the drawing. With sx 10 and a
// width of 100 a column step is 10 * 100 / 1000 = 1 unit; with sy 6 and a height of 100 a row step
// is 6 * 100 / 600 = 1. The sums stay in float and only the stored cells are cut to int, so
// rounding does not add up: from 0, steps of 0.75 give 0, 0, 1, 2.
void zus1040PCPrinter::ComputeGrid() {
    const zus1040PCDevice::Metrics metrics = m_device.PageMetrics();
    const Margins margins = PageMargins();
    const float columnStep = metrics.sx * margins.width / 1000.0f;
    const float rowStep = metrics.sy * margins.height / 600.0f;
    float x = metrics.x0 + metrics.sx * margins.left;
    for (int& cell : m_gridX) {
        cell = static_cast<int>(x);
        x += columnStep;
    }
    float y = metrics.y0 + metrics.sy * margins.top;
    for (int& cell : m_gridY) {
        cell = static_cast<int>(y);
        y += rowStep;
    }
}

// Draws nothing in the counting pass or at a negative place. Places beyond the grid are pulled to
// its last row or column, which keeps the array index in range; in character mode, text past the
// right edge piles up in the last column.
void zus1040PCPrinter::PutCell(int column, int row, std::string_view text) {
    if (m_counting || column < 0 || row < 0)
        return;
    row = std::min(row, kGridRows - 1);
    if (!m_characterMode) {
        m_device.PutText(m_gridX[std::min(column, kGridColumns - 1)], m_gridY[row], text);
        return;
    }
    for (char c : text)
        m_device.PutChar(m_gridX[std::min(column++, kGridColumns - 1)], m_gridY[row], c);
}

// Each counted WhatToDo line is a step in both passes, and 4 more belong to the calls of Step for
// checking, drawing, voucher and notice. Example: 30 lines give 64 units a return, and 2 returns
// give 128. The line filter has to match the one in RunWhatToDo. An unreadable file counts as no
// lines here and is reported there.
void zus1040PCPrinter::SetupProgress(zusPrintStatus&, int returnCount) {
    m_position = 0;
    int lines = 0;
    std::vector<std::pair<std::string, bool>> todo;
    if (ReadModuleLines(Path(m_directory, kWhatToDo), todo))
        for (const auto& [line, ended] : todo)
            lines += !line.empty() && line[0] != '#';
    m_units = 2 * lines + 4;
    m_total = returnCount * m_units;
}

void zus1040PCPrinter::Step(std::string_view step) {
    m_position = std::min(m_position + 1, m_total);
    Progress(m_dataFile, step, m_form, {}, m_position, m_total);
}

void zus1040PCPrinter::Begin(zusPrintStatus& status, int returnCount) {
    SetupProgress(status, returnCount);
    Level(m_documentLevel, true, &zus1040PCDevice::BeginDocument, &zus1040PCDevice::EndDocument);
    ComputeGrid();
}

void zus1040PCPrinter::End() {
    Level(m_groupLevel, false, &zus1040PCDevice::BeginPageGroup, &zus1040PCDevice::EndPageGroup);
    Level(m_documentLevel, false, &zus1040PCDevice::BeginDocument, &zus1040PCDevice::EndDocument);
}

void zus1040PCPrinter::Open(zusPrintStatus& status, int returnCount, std::string_view directory) {
    m_cancelled = false;
    // The directory must be set before Begin, which reads WhatToDo from it to size the progress.
    // With no returns no document is begun, and Close then finds no level to end.
    m_directory = std::string(directory);
    m_returnCount = returnCount;
    m_opened = true;
    if (returnCount > 0) {
        Begin(status, returnCount);
        ReadDefines(status);
    }
}

void zus1040PCPrinter::Close(zusPrintStatus&) {
    if (!m_opened)
        return;
    while (m_pageLevel > 0)
        EndDevicePage();
    End();
    m_opened = false;
    m_directory.clear();
    m_returnCount = 0;
    FreeDefines();
}

// Fills one block of fixed slots with the names from the Defines file. Lines that start with #,
// are blank or hold a space between words are passed over, tabs counting as spaces. One name that
// is too long ends the reading with no names kept at all.
void zus1040PCPrinter::ReadDefines(zusPrintStatus& status) {
    FreeDefines();
    std::vector<std::pair<std::string, bool>> lines;
    if (!ReadModuleLines(Path(m_directory, kDefines), lines)) {
        status.SetCode(kPcNoDefines);
        return;
    }
    std::vector<std::string> names;
    for (auto& [line, ended] : lines) {
        if (!line.empty() && line[0] == '#')
            continue;
        std::string name = line.substr(0, kMaxModuleLine);
        std::replace(name.begin(), name.end(), '\t', ' ');
        name = zusFieldFormatter::Trim(name);
        if (name.empty() || name.find(' ') != std::string::npos)
            continue;
        // A name must leave at least one byte of its slot, which is zeroed first, as terminator;
        // IsDefined reads a slot up to that zero.
        if (name.size() >= kDefineSlot) {
            status.SetCode(kPcDefineTooLong);
            return;
        }
        names.push_back(name);
    }
    if (names.empty())
        return;
    m_defines = static_cast<char*>(AllocateBlock(static_cast<uint32_t>(names.size() * kDefineSlot)));
    if (!m_defines) {
        status.SetCode(kPcNoMemory);
        return;
    }
    m_defineCount = names.size();
    for (size_t i = 0; i < names.size(); ++i) {
        char* slot = m_defines + i * kDefineSlot;
        std::memset(slot, 0, kDefineSlot);
        std::memcpy(slot, names[i].data(), names[i].size());
    }
}

void zus1040PCPrinter::FreeDefines() {
    if (m_defines)
        FreeBlock(m_defines);
    m_defines = nullptr;
    m_defineCount = 0;
}

bool zus1040PCPrinter::IsDefined(std::string_view name) const {
    for (size_t i = 0; i < m_defineCount; ++i)
        if (name == std::string_view(m_defines + i * kDefineSlot))
            return true;
    return false;
}

int16_t zus1040PCPrinter::ReadData(std::string_view dataFile, std::string& text) {
    std::ifstream file(std::string(dataFile), std::ios::binary | std::ios::ate);
    if (!file)
        return kPcFailed;
    const std::streamoff size = file.tellg();
    if (size < 0 || size > static_cast<std::streamoff>(kMaxDataBytes))
        return size < 0 ? kPcFailed : kPcNoMemory;
    // One byte more than the size lets an empty file through, as zus1040PCDevicePrinter refuses a
    // request for 0 bytes. The block only carries the bytes into text and is freed whether the
    // read succeeds or not.
    void* block = AllocateDataBlock(static_cast<uint32_t>(size) + 1);
    if (!block)
        return kPcNoMemory;
    file.seekg(0);
    const bool read = static_cast<bool>(file.read(static_cast<char*>(block), size));
    if (read)
        text.assign(static_cast<char*>(block), static_cast<size_t>(size));
    FreeDataBlock(block);
    return read ? kPcNoError : kPcFailed;
}

// The order of the tests decides which code is reported. Example: a return with errors that also
// lacks the filing worksheet gives kPcTaxError, because the error count is looked at first;
// without a known signature it gives kPcInvalidFile whatever else is wrong.
int16_t zus1040PCPrinter::CheckData(zusRunContext& context) {
    Step("Formating Data");
    const zusReturnData& data = context.data;
    bool signed_ = false;
    for (const char* signature : kSignatures)
        signed_ = signed_ || data.Signature() == signature;
    const std::string* formSet = data.HeaderItem("Formset");
    if (!signed_ || !formSet)
        return kPcInvalidFile;
    const std::string* errors = data.HeaderItem("Errors");
    if (!errors)
        return kPcNotSetUp;
    if (zusFieldFormatter::ParseAmount(zusReturnData::Value(errors)) > 0)
        return kPcTaxError;
    const int info = data.FindForm(kInfoForm);
    if (info < 0 || !data.Item(info, "EF2"))
        return kPcNotSetUp;
    const std::string_view set = zusReturnData::Value(formSet);
    if (set != kFormSets[0] && set != kFormSets[1])
        return kPcNotSetUp;
    return kPcNoError;
}

void zus1040PCPrinter::PrintReturn(zusPrintStatus& status, std::string& message, int returnNumber,
                                   std::string_view dataFile, bool notice) {
    message.clear();
    m_reports.clear();
    m_index.clear();
    m_type22Copies = 0;
    m_pagesCounted = 0;
    m_dataFile = std::string(dataFile);
    m_form.clear();
    char text[zusPrintStatus::kTextBufferSize];
    if (m_cancelled) {
        status.SetCode(kPcCancelled);
        status.GetText(text);
        message = text;
        return;
    }
    m_formatter = zusFieldFormatter();
    // Returns count from 1: with 64 units each, the second of two starts at 64 and is set to 128
    // at its end, even when it stopped early.
    m_position = std::min((returnNumber - 1) * m_units, m_total);
    int16_t code = m_opened ? kPcNoError : kPcFailed;
    std::string internalError;
    zusReturnData data;
    std::string bytes;
    if (code == kPcNoError)
        code = ReadData(dataFile, bytes);
    if (code == kPcNoError)
        code = data.Read(bytes);
    if (code == kPcNoError) {
        Output output(*this);
        zusPageImage page(output, m_formatter);
        zusRunContext context{
            data,
            m_formatter,
            page,
            [this](std::string_view name) { return IsDefined(name); },
            [this](std::string_view line) { Progress(m_dataFile, {}, m_form, line, m_position, m_total); },
            m_reports,
            false,
            {}};
        // Points to a local, so it is cleared before the block ends; the error text is copied out
        // for the same reason.
        m_context = &context;
        code = CheckData(context);
        if (code == kPcNoError) {
            Level(m_groupLevel, true, &zus1040PCDevice::BeginPageGroup, &zus1040PCDevice::EndPageGroup);
            // Counting comes first because the drawing pass needs its results: the page total and
            // the copies per index name. A failure or a cancel while counting skips the drawing
            // pass.
            code = RunPass(context, true, notice);
            if (code == kPcNoError && !m_cancelled)
                code = RunPass(context, false, notice);
            Level(m_groupLevel, false, &zus1040PCDevice::BeginPageGroup, &zus1040PCDevice::EndPageGroup);
        }
        internalError = context.internalError;
        m_context = nullptr;
    }
    if (code == kPcNoError && m_cancelled)
        code = kPcCancelled;
    m_position = std::min(returnNumber * m_units, m_total);
    Progress(m_dataFile, {}, {}, {}, m_position, m_total);
    status.SetCode(code == kPcNoError ? kPcPrinted : code);
    if (status.IsCode(kPcInternalError) && !internalError.empty()) {
        message = internalError;
    } else {
        status.GetText(text);
        message = text;
    }
}

int16_t zus1040PCPrinter::RunPass(zusRunContext& context, bool counting, bool notice) {
    m_counting = counting;
    // Both passes must start from the same state, or the totals counted in the first would not fit
    // the second.
    context.e2Asked = false;
    context.internalError.clear();
    m_formatter.ResetFieldState();
    zusReturnData& data = context.data;
    zusPageImage& page = context.page;
    // The filing worksheet and Form 1040 give the names and page 1 whether or not they print pages of their own.
    const int info = data.FindAnyForm(kInfoForm);
    const int main = data.FindAnyForm(kMainForm);
    auto value = [&](const char* name) { return std::string(zusReturnData::Value(data.Item(info, name))); };
    zusPageImage::Taxpayer taxpayer;
    {
        std::string last = value("TLN");
        std::string suffix = zusFieldFormatter::RemoveCharacters(value("TSF"), ".,");
        // Example: a last name of 5 letters with the suffix Jr. loses the point and takes 5 + 1 +
        // 2 = 8 characters. A suffix that would bring the name to 50 or more is left out;
        // taxpayer.lastName stays without it in any case.
        if (!suffix.empty() && last.size() + 1 + suffix.size() < kMaxLastName)
            last += ' ' + suffix;
        std::string spouseLast = value("SLN");
        std::string spouseSuffix = zusFieldFormatter::RemoveCharacters(value("SSF"), ".,");
        if (!spouseSuffix.empty() && spouseLast.size() + 1 + spouseSuffix.size() < kMaxLastName)
            spouseLast += ' ' + spouseSuffix;
        const std::string* fs = data.Item(info, "FS");
        // Kept within 1 to 5, with 1 for a missing item; atoi gives 0 for text without a number,
        // which also ends as 1. Only 2 leads to the joint name line.
        taxpayer.filingStatus =
            fs ? std::max(1, std::min(5, std::atoi(std::string(zusReturnData::Value(fs)).c_str()))) : 1;
        taxpayer.number = value("TSSN");
        taxpayer.spouseNumber = value("SSSN");
        taxpayer.lastName = value("TLN");
        taxpayer.nameLine = taxpayer.filingStatus == 2
                                ? m_formatter.FormatJointNameLine(value("TFN"), value("TMI"), last, value("SFN"),
                                                                  value("SMI"), spouseLast)
                                : m_formatter.FormatNameLine(value("TFN"), value("TMI"), last);
    }
    page.SetTaxpayer(taxpayer);
    if (counting) {
        for (zusReturnData::Form& form : data.Forms()) {
            const size_t index = static_cast<size_t>(&form - data.Forms().data());
            const std::string* shown = data.Item(static_cast<int>(index), kShownItem);
            // Set in the counting pass and still there in the drawing pass, so both see the same
            // forms. A form without the item, or with a value of 0 or less, is hidden.
            form.hidden = !shown || zusFieldFormatter::ParseAmount(zusReturnData::Value(shown)) <= 0;
        }
    } else {
        Step("Drawing");
        NewDevicePage(false);
    }
    page.StartEntryPages(counting ? 0 : m_pagesCounted);
    m_form = "1040 PAGE 1";
    page.BeginFormEntries(m_form);
    const bool voucher = page.DrawPageOne([&](std::string_view name) { return data.Item(main, name); });
    if (!context.Failed())
        RunWhatToDo(context, counting);
    if (!context.Failed())
        page.FinishEntryPages();
    if (counting) {
        m_pagesCounted = page.PageNumber();
        // Tested while counting, so that a missing notice stops the return before the drawing
        // pass.
        if (notice && !context.Failed() && !std::ifstream(Path(m_directory, kNotice)))
            context.internalError = "Could Not Find The 'Note_974' File (Please reinstall the program)";
    } else if (!context.Failed()) {
        if (voucher) {
            EndDevicePage();
            NewDevicePage(false);
            m_form = "Payment Voucher";
            Step(m_form);
            page.DrawVoucherPage();
        }
        if (notice) {
            m_form = "Notice 974";
            Step(m_form);
            PrintNotice(context);
        }
        m_form.clear();
        EndDevicePage();
    }
    // PutCell drops all text while this is set, so it must not stay on after the pass.
    m_counting = false;
    if (context.Failed())
        return kPcInternalError;
    return m_cancelled ? kPcCancelled : kPcNoError;
}

// Works through the list line by line. A line needs at least 9 fields split by tabs: define file,
// title, index name with a dot standing for the title, copy number with an optional letter, form
// name, joint only, type, whether the number grows, and copies allowed. Shorter lines are skipped,
// though they still count as progress.
void zus1040PCPrinter::RunWhatToDo(zusRunContext& context, bool counting) {
    std::vector<std::pair<std::string, bool>> lines;
    if (!ReadModuleLines(Path(m_directory, kWhatToDo), lines)) {
        context.internalError = "Could Not Find The 'WhatToDo' File (Please reinstall the program)";
        return;
    }
    const int filingStatus = [&] {
        const int info = context.data.FindAnyForm(kInfoForm);
        const std::string* fs = context.data.Item(info, "FS");
        return fs ? std::atoi(std::string(zusReturnData::Value(fs)).c_str()) : 1;
    }();
    std::string lastIndexName;
    size_t indexEntry = 0;
    for (const auto& [line, ended] : lines) {
        if (context.Failed() || m_cancelled)
            return;
        // Tested before comments are skipped, so an overlong comment or a last line without its
        // line end fails the return as well.
        if (!ended || line.size() >= kMaxModuleLine) {
            context.internalError = "WhatToDo buf is too small";
            return;
        }
        if (line.empty() || line[0] == '#')
            continue;
        m_position = std::min(m_position + 1, m_total);
        const std::vector<std::string> fields = SplitTabs(line);
        if (fields.size() < 9)
            continue;
        const std::string& defineFile = fields[0];
        const std::string& title = fields[1];
        const std::string indexName = fields[2] == "." ? title : fields[2];
        int copyNumber = 0;
        char copyLetter = 0;
        // Example: 2B gives number 2 and letter B; 2 alone leaves the letter at 0.
        std::sscanf(fields[3].c_str(), "%d%c", &copyNumber, &copyLetter);
        const std::string& formName = fields[4];
        const bool jointOnly = std::atoi(fields[5].c_str()) != 0;
        const int type = std::atoi(fields[6].c_str());
        const bool numberGrows = fields[7] != "0";
        const int allowed = std::atoi(fields[8].c_str());
        if (indexName.size() >= kMaxIndexName) {
            context.internalError = "form_thing_name buffer is too small";
            return;
        }
        // Lines with the same index name share one entry, and with it a copy count and the report
        // mark. The entry is made before the joint test, so lines then left out for a single filer
        // take up room among the 70 too.
        if (m_index.empty() || indexName != lastIndexName) {
            auto found = std::find_if(m_index.begin(), m_index.end(),
                                      [&](const IndexEntry& entry) { return entry.name == indexName; });
            if (found == m_index.end() || !counting) {
                if (counting && m_index.size() >= kMaxIndexNames) {
                    context.internalError = "form index buffer is too small";
                    return;
                }
                if (found == m_index.end())
                    found = m_index.insert(m_index.end(), IndexEntry{indexName, 0, false});
            }
            indexEntry = static_cast<size_t>(found - m_index.begin());
            lastIndexName = indexName;
        }
        if (jointOnly && filingStatus != 2)
            continue;
        m_form = title;
        Progress(m_dataFile, {}, m_form, {}, m_position, m_total);
        int position = 0;
        int copyIndex = 1;
        int counted = 0;
        zusDefineFile file(context);
        // The function asks for the current form at each call, so it follows SetCurrentForm in
        // Callback. It refers to file, which ends with this round of the loop, and is therefore
        // taken out again below.
        m_formatter.SetHasItem(
            [&](std::string_view name) { return context.data.Item(file.CurrentForm(), name) != nullptr; });
        // The define file is run again for each copy until OpenDefineFile answers false. The total
        // of copies is known in the drawing pass only, hence 0 while counting.
        while (!context.Failed() && !m_cancelled &&
               file.OpenDefineFile(Path(m_directory, defineFile), title, copyNumber, copyLetter,
                                   counting ? 0 : m_index[indexEntry].copies, copyIndex, formName, position)) {
            file.RunDefineFile([this, type](zusDefineFile& f, zusDefineLine& l) { Callback(type, f, l); });
            file.CloseDefineFile();
            if (context.page.FormEntries() > 0) {
                ++copyIndex;
                ++counted;
                if (counting)
                    ++m_index[indexEntry].copies;
                if (type == kTypeCopiesOverRun)
                    ++m_type22Copies;
                if (numberGrows)
                    ++copyNumber;
                // Example: with 2 allowed, the third copy is reported, once per index name, and
                // the run goes on. Type 22 also compares the copies of all its lines together.
                const bool tooMany = counted > allowed || (type == kTypeCopiesOverRun && m_type22Copies > allowed);
                if (tooMany && counting && !m_index[indexEntry].reported) {
                    char buffer[400];
                    std::snprintf(buffer, sizeof buffer, "Too Many Copies of '%s' to File 1040PC, %d Allowed",
                                  title.c_str(), allowed);
                    m_reports.push_back(buffer);
                    m_index[indexEntry].reported = true;
                }
            }
            if (type == kTypeFirstCopyOnly)
                break;
        }
        m_formatter.SetHasItem({});
    }
}

// The type from WhatToDo and line.special together pick the action; lines with other pairs pass
// through unchanged.
void zus1040PCPrinter::Callback(int type, zusDefineFile& file, zusDefineLine& line) {
    zusRunContext& context = file.Context();
    const zusReturnData& data = context.data;
    if (type == kTypeSecondPage && line.special == 20) {
        context.page.BeginFormEntries("1040 PAGE 2");
        line.special = 0;
    } else if ((type == kTypeCarsA || type == kTypeCarsB) && line.special == 1) {
        const int current = file.CurrentForm();
        // The part before the colon of the current form's line, in capitals, is what a car's owner
        // is compared with. A car without an owner goes with any form.
        const std::string owner =
            zusFieldFormatter::Upper(data.Forms()[current].line.substr(0, data.Forms()[current].line.find(':')));
        for (int car = data.FindForm("FAUTOCW"); car >= 0 && !context.Failed();
             car = data.FindForm("FAUTOCW", car + 1)) {
            if (!data.Forms()[car].owner.empty() && data.Forms()[car].owner != owner)
                continue;
            // HasItem looks at the current form, so each car takes that place for its 3 * 8 = 24
            // lines, and the old form returns afterwards.
            file.SetCurrentForm(car);
            for (const char* element : {"-1", "-2", "-3"}) {
                for (const char* carLine : kCarLines) {
                    std::string text = carLine;
                    // Example: in the second round L11Y-1 and L11N-1 become L11Y-2 and L11N-2. The
                    // search goes on after the replaced part, or a -1 replaced by itself would be
                    // found for ever.
                    for (size_t at = text.find("-1"); at != std::string::npos; at = text.find("-1", at + 2))
                        text.replace(at, 2, element);
                    file.ProcessDefineText(text);
                }
            }
            file.SetCurrentForm(current);
        }
    } else if (type == kTypeChecks && (line.special == 10 || line.special == 20 || line.special == 30)) {
        if (line.special == 10) {
            // Ten marks for the places 0 to 9. Example: a W2 form sets place 0 and the item CK5
            // place 2, which gives 1010000000.
            std::string row(10, '0');
            const int checks = data.FindForm("PCWK");
            const std::pair<int, const char*> marks[] = {{1, "CK2"}, {2, "CK5"}, {3, "CK8"}, {4, "CK3"},
                                                         {7, "CK9"}, {8, "CK7"}, {9, "CK0"}};
            for (const auto& [at, item] : marks)
                if (data.Item(checks, item))
                    row[at] = '1';
            if (data.FindForm("W2") >= 0)
                row[0] = '1';
            if (data.FindForm("F1099R") >= 0 || data.FindForm("F1099RB") >= 0)
                row[5] = '1';
            if (data.FindForm("W2G") >= 0)
                row[6] = '1';
            line.value.text = row;
        } else if (line.special == 20) {
            if (!line.leftGiven)
                line.value.text = "-";
        } else {
            line.value.text = line.value.menu.size() > 2 ? line.value.menu[2] : std::string();
            line.value.hasMenu = false;
        }
        // The text may have been replaced, so what describes it has to follow: the width becomes
        // 10 for the row of marks and 1 for a dash.
        line.value.found = !line.value.text.empty();
        line.left = true;
        line.leftGiven = true;
        line.value.opcode.clear();
        if (line.entries == 0)
            line.value.kind = zusFieldFormatter::kAlphaNumeric;
        line.value.width = static_cast<int>(line.value.text.size());
        line.special = 0;
    } else if (type == kTypeTitle && line.special == 1) {
        context.page.PrintTitleLine(line.text.text);
    }
}

void zus1040PCPrinter::PrintNotice(zusRunContext& context) {
    std::vector<std::pair<std::string, bool>> lines;
    if (!ReadModuleLines(Path(m_directory, kNotice), lines)) {
        context.internalError = "Could Not Find The 'Note_974' File (Please reinstall the program)";
        return;
    }
    m_device.Emphasis(false);
    // Starting at the end row makes the first line close the last page of the return and open a
    // notice page; the final page is left for RunPass to end. A notice of 57 lines takes two
    // pages, with 56 and 1.
    int row = kNoticeEndRow;
    for (const auto& [full, ended] : lines) {
        if (row >= kNoticeEndRow) {
            EndDevicePage();
            NewDevicePage(true);
            row = kNoticeFirstRow;
        }
        std::string line = full.substr(0, kMaxModuleLine);
        const bool emphasis = !line.empty() && line[0] == '*';
        if (emphasis) {
            // The star is only a mark and is taken off before the cut to 70 characters.
            line.erase(0, 1);
            m_device.Emphasis(true);
        }
        PutCell(kNoticeColumn, row++, std::string_view(line).substr(0, kNoticeWidth));
        if (emphasis)
            m_device.Emphasis(false);
    }
}
