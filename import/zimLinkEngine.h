#pragma once

// The working object of one session of the link feature: it opens and closes the link library's sessions, reads the
// tax-line map beside the program, the categories, classes and transactions (or accounts) of the outside program for
// the tax period, and puts each transaction into the link tree with its form and line. The changes of links go to
// the outside program through it; the link windows reload it after each. One engine serves one run.

#include "foundation/status.h"
#include "foundation/zccDate.h"
#include "import/zimLinkLibrary.h"
#include "import/zimLinkPrintJob.h"
#include "import/zimLinkRecords.h"
#include "import/zimLinkTree.h"
#include "import/zimTaxLineMap.h"

#include <memory>
#include <string>
#include <vector>

struct zimLinkCategory {
    uint16_t number = 0;
    uint16_t lineCode = 0;
    std::string name;
};

struct zimLinkClass {
    uint16_t number = 0;
    uint16_t copy = 0;
    std::string name;
};

class zimLinkEngine : public zimLinkTree {
public:
    static constexpr int16_t kFinanceProgram = zimLinkLibrary::kFinanceProgram;
    static constexpr int16_t kAccountingProgram = zimLinkLibrary::kAccountingProgram;
    // The finance program keeps a tax-line code times 16; a category's code above this is kept so.
    static constexpr uint16_t kCodeScale = 16;
    static constexpr uint16_t kScaledAbove = 1000;
    static constexpr uint16_t kAccountWithoutLine = 9920;
    static constexpr uint16_t kCapitalGainsLine = 810;
    static constexpr uint16_t kCapitalGainsType = 2;
    // More records than a 16-bit transaction number counts are not taken from the library.
    static constexpr int32_t kMaxRecords = 0x7FFF;

    zimLinkEngine(int16_t version, std::string formType, int16_t kind);
    ~zimLinkEngine() override;

    zccStatus OpenTaxSession();
    zccStatus OpenApplicationSession(const std::string& dataFile);
    void CloseApplicationSession();
    void CloseSessions();

    bool Load();
    bool Reload();
    zccStatus GetDataFileName(std::string& name);
    // Prints the list under the report's facts, the outside program's data file named as the library has it.
    zccStatus PrintList(zimLinkTreeListBox& list, zimLinkReportFacts facts, zimLinkPrintRunner& runner, CWnd* parent);

    void SetLineForCategory(uint16_t category, uint16_t lineCode);
    void SetCategoryForTransaction(uint16_t transaction, uint16_t category);
    void SetClassForTransaction(uint16_t transaction, uint16_t classNumber);
    int32_t AddCategory(uint16_t lineCode, const std::string& name);
    int32_t AddClass(uint16_t copy, const std::string& name);
    void UnlinkLine(uint16_t lineCode);
    int32_t GetCashOrAccrual();
    void SetCashOrAccrual(int16_t value);

    void GetPeriod(zccDate& begin, zccDate& end) const;
    void SetPeriod(const zccDate& begin, const zccDate& end);
    // Null for 0 and for a number no class has.
    const std::string* FindClassName(uint16_t number) const;

    int16_t GetProgramKind() const { return m_kind; }
    int32_t GetModificationTime() const { return m_modificationTime; }
    // The time stamp of the outside program's data, asked anew.
    int32_t ReadModificationTime();
    const zimTaxLineMap* GetMap() const { return m_map.get(); }
    const std::vector<zimLinkCategory>& GetCategories() const { return m_categories; }
    const std::vector<zimLinkClass>& GetClasses() const { return m_classes; }
    zimLinkLibrary& GetLibrary() { return *m_library; }

    // The link record of a transaction record, normalised and placed by the map.
    zimLinkRecord MakeRecord(const zimTransactionRecord& transaction) const;

protected:
    // Says that a map file is missing or damaged; the message box by default.
    virtual void ReportMissingMap(const std::string& text);

private:
    bool LoadMapFiles();
    bool LoadData();
    bool LoadCategories();
    bool LoadClasses();
    bool LoadTransactions();

    std::unique_ptr<zimLinkLibrary> m_library;
    std::unique_ptr<zimTaxLineMap> m_map;
    int16_t m_kind;
    int16_t m_version;
    std::string m_formType;
    zccDate m_periodBegin;
    zccDate m_periodEnd;
    int32_t m_modificationTime = 0;
    std::vector<zimLinkCategory> m_categories;
    std::vector<zimLinkClass> m_classes;
};
