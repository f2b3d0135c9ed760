#pragma once

// The 1040PC print engine: turns a US return, exported by the US product as a text data file, into print-image
// pages: page 1 of Form 1040 in its fixed layout, every other form as columns of short entries, the payment voucher
// when tax is owed and the text of Notice 974. It is abstract over its device and its memory, which a derived class
// supplies. A run reads the data file, checks it, counts the pages in a first pass and draws them in a second.
//
// Module files, in the directory given to Open:
//   WhatToDo  the forms to print, one per line, nine tab-separated fields: define file, title, index name ("." =
//             the title), first copy "%d%c", form name in the data, joint flag (only for filing status 2), type
//             (the per-form callback), "0" when the copy number stays, most copies allowed
//   Defines   names for the define files' "defined" condition, 1 to 31 characters, "#" lines are comments
//   Note_974  the text of Notice 974; a line beginning with "*" is emphasised
//   and the define files the WhatToDo lines name.
//
// Life: Open, PrintReturn for each return, Close. Cancel may come between or during returns.

#include "usreturn/print1040pc/zusFieldFormatter.h"
#include "usreturn/print1040pc/zusPrintStatus.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class zus1040PCDevice;
class zusDefineFile;
struct zusDefineLine;
struct zusRunContext;

class zus1040PCPrinter {
public:
    static constexpr size_t kDefineSlot = 32;
    static constexpr size_t kMaxModuleLine = 250;
    static constexpr int kGridColumns = 85;
    static constexpr int kGridRows = 75;

    explicit zus1040PCPrinter(zus1040PCDevice& device) : m_device(device) {}
    virtual ~zus1040PCPrinter();

    virtual void Open(zusPrintStatus& status, int returnCount, std::string_view directory);
    virtual void PrintReturn(zusPrintStatus& status, std::string& message, int returnNumber, std::string_view dataFile,
                             bool notice);
    virtual void Close(zusPrintStatus& status);
    virtual void SetCharacterMode(bool on) { m_characterMode = on; }
    virtual void Cancel() { m_cancelled = true; }
    virtual void SetupProgress(zusPrintStatus& status, int returnCount);
    // Each step text and each WhatToDo line moves the position on; nothing is shown here.
    virtual void Progress(std::string_view /*dataFile*/, std::string_view /*step*/, std::string_view /*form*/,
                          std::string_view /*line*/, int /*position*/, int /*total*/) {}
    virtual bool IsDefined(std::string_view name) const;
    bool IsCharacterMode() const { return m_characterMode; }

    // What the module composes but does not show ("Too Many Copies", the RQ and BD messages), for a caller to show.
    const std::vector<std::string>& Reports() const { return m_reports; }
    int PagesCounted() const { return m_pagesCounted; }

protected:
    struct Margins {
        float left = 0;
        float top = 0;
        float width = 100;
        float height = 100;
    };
    virtual Margins PageMargins() const { return {}; }
    // Blocks for the Defines list, and for the data file; null when there is no memory.
    virtual void* AllocateBlock(uint32_t size) = 0;
    virtual void FreeBlock(void* block) = 0;
    virtual void* AllocateDataBlock(uint32_t size) = 0;
    virtual void FreeDataBlock(void* block) = 0;
    // The Defines list of an engine that was never closed; a derived class that supplies the memory calls it while it
    // can still free blocks, in its destructor.
    void FreeDefines();

private:
    class Output;
    friend class Output;

    void ComputeGrid();
    void Begin(zusPrintStatus& status, int returnCount);
    void End();
    void ReadDefines(zusPrintStatus& status);
    void PutCell(int column, int row, std::string_view text);
    void Level(int& counter, bool open, void (zus1040PCDevice::*begin)(), void (zus1040PCDevice::*end)());
    void NewDevicePage(bool notice);
    void EndDevicePage();

    int16_t ReadData(std::string_view dataFile, std::string& text);
    int16_t CheckData(zusRunContext& context);
    int16_t RunPass(zusRunContext& context, bool counting, bool notice);
    void RunWhatToDo(zusRunContext& context, bool counting);
    void PrintNotice(zusRunContext& context);
    void Callback(int type, zusDefineFile& file, zusDefineLine& line);
    void Step(std::string_view step);

    zus1040PCDevice& m_device;
    bool m_opened = false;
    std::string m_directory;
    int m_returnCount = 0;
    int m_documentLevel = 0;
    int m_groupLevel = 0;
    int m_pageLevel = 0;
    bool m_characterMode = false;
    bool m_cancelled = false;
    char* m_defines = nullptr;
    size_t m_defineCount = 0;
    int m_gridX[kGridColumns] = {};
    int m_gridY[kGridRows] = {};
    bool m_counting = false;

    // The run of one return.
    std::string m_dataFile;
    std::string m_form;
    int m_units = 0;
    int m_position = 0;
    int m_total = 0;
    int m_pagesCounted = 0;
    std::vector<std::string> m_reports;
    struct IndexEntry {
        std::string name;
        int copies = 0;
        bool reported = false;
    };
    std::vector<IndexEntry> m_index;
    int m_type22Copies = 0;
    zusFieldFormatter m_formatter;
    zusRunContext* m_context = nullptr;
};
