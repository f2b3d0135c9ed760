// A stand-in for the link library of the link feature, for the tests: the finance and the accounting program it
// reaches are a data file of text, which it reads when the application session opens and writes again at every link
// change. A running program (the stand-ins of both) leaves a note in $XDG_RUNTIME_DIR: its pid on the first line, the
// data file it has open on the second. Every call is appended, by its name, to $XDG_RUNTIME_DIR/bwtrans.log.
//
// The data file, one record a line, fields split by '|':
//   stamp <n>                      the modification time, one more at every change
//   cash <0|1>                     0 cash basis, 1 accrual
//   lastyear <0|1>                 links of last year are there to be taken over
//   category <number>|<line code>|<name>
//   class <number>|<copy>|<name>
//   transaction <number>|<type>|<month/day/year>|<cents>|<second cents>|<category>|<class>|<copy text>|
//               <second text>|<payee or account>|<line code of an account>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The code is kept as a number from 0 to 65535 when it is set through the calls below, which take
// it as a signed 16-bit value and convert it.
struct Category {
    int number = 0;
    int code = 0;
    std::string name;
};

struct Class {
    int number = 0;
    int copy = 0;
    std::string name;
};

// The defaults matter when loading: a date that is missing or cut short keeps them for the parts
// it lacks. The code is the line code of the transaction's own account, which counts only for kind
// 1.
struct Transaction {
    int number = 0;
    int type = 1;
    int month = 1;
    int day = 1;
    int year = 96;
    int32_t amount = 0;
    int32_t second = 0;
    int category = 0;
    int classNumber = 0;
    std::string copy;
    std::string secondText;
    std::string payee;
    int code = 0;
};

struct State {
    // Until OpenTaxSession is called the kind is -1, and AnyRunning then looks for both programs.
    int kind = -1; // the program of the tax session
    bool taxOpen = false;
    bool appOpen = false;
    std::string dataFile;
    long stamp = 1;
    int cash = 0;
    int lastYear = 0;
    std::vector<Category> categories;
    std::vector<Class> classes;
    std::vector<Transaction> transactions;
    std::map<int, int> remap;
    // These own the memory behind the pointers that the Get...Data calls return. A pointer stays
    // good until the same call is made again, which refills its buffer.
    std::vector<uint8_t> categoryBytes, classBytes, transactionBytes;
    int32_t transactionCount = 0;
};

// The library's one session state, owned by the library while it is loaded: opening the application session loads it
// from the data file anew, closing a session only clears its flag; it goes when the program unloads the library.
State& S() {
    static State state;
    return state;
}

std::string RuntimeFile(const char* name) {
    const char* directory = std::getenv("XDG_RUNTIME_DIR");
    // An empty variable is treated like an unset one, and the files then go to /tmp.
    return std::string(directory && *directory ? directory : "/tmp") + "/" + name;
}

void Log(const char* call) {
    // Opened and closed for each call, so that a test can read the entry at once. If the log
    // cannot be opened, the call goes on without it.
    if (FILE* log = std::fopen(RuntimeFile("bwtrans.log").c_str(), "a")) {
        std::fprintf(log, "%s\n", call);
        std::fclose(log);
    }
}

// The note of a running program: its data file, when the pid still lives.
bool RunningNote(const char* program, std::string& dataFile) {
    std::ifstream note(RuntimeFile(program));
    long pid = 0;
    // A pid of 0 or below must not reach kill, which would take it for a process group or for many
    // processes.
    if (!(note >> pid) || pid <= 0)
        return false;
    std::string rest;
    // The extraction stops right after the digits, so the rest of the pid line is read away before
    // the data file's line.
    std::getline(note, rest);
    std::getline(note, dataFile);
    // Signal 0 sends nothing and only tests whether the process exists. EPERM means that it does,
    // but belongs to another user.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool AnyRunning(std::string& dataFile) {
    // Kind 0 looks only at the first note and kind 1 only at the second. With another kind the
    // first is tried before the second.
    const int kind = S().kind;
    if (kind != 1 && RunningNote("pennlow.note", dataFile))
        return true;
    return kind != 0 && RunningNote("kontorix.note", dataFile);
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, '|'))
        fields.push_back(field);
    // getline gives no field after a final separator, so it is added here: "5|2|" gives "5", "2"
    // and an empty text. An empty text gives no fields at all.
    if (!text.empty() && text.back() == '|')
        fields.emplace_back();
    return fields;
}

int Int(const std::vector<std::string>& fields, size_t at) {
    // A missing field counts as 0, as does one that is no number, so a line with too few fields
    // still loads.
    return at < fields.size() ? std::atoi(fields[at].c_str()) : 0;
}

std::string Text(const std::vector<std::string>& fields, size_t at) {
    return at < fields.size() ? fields[at] : std::string();
}

bool Load(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return false;
    State& s = S();
    // Cleared only once the file is open, so a failed load leaves the earlier records in place.
    // The stamp, cash and last-year values are not cleared: a file without those lines keeps what
    // the state held.
    s.categories.clear();
    s.classes.clear();
    s.transactions.clear();
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t blank = line.find(' ');
        const std::string word = line.substr(0, blank);
        // Only the first blank separates the word from its fields, so names may contain blanks.
        const std::vector<std::string> f = Split(blank == std::string::npos ? "" : line.substr(blank + 1));
        if (word == "stamp")
            s.stamp = Int(f, 0);
        else if (word == "cash")
            s.cash = Int(f, 0);
        else if (word == "lastyear")
            s.lastYear = Int(f, 0);
        else if (word == "category")
            s.categories.push_back({Int(f, 0), Int(f, 1), Text(f, 2)});
        else if (word == "class")
            s.classes.push_back({Int(f, 0), Int(f, 1), Text(f, 2)});
        else if (word == "transaction") {
            Transaction t;
            t.number = Int(f, 0);
            t.type = Int(f, 1);
            // Parts that are not read keep their defaults: "4/15" gives April 15 of year 96.
            std::sscanf(Text(f, 2).c_str(), "%d/%d/%d", &t.month, &t.day, &t.year);
            t.amount = Int(f, 3);
            t.second = Int(f, 4);
            t.category = Int(f, 5);
            t.classNumber = Int(f, 6);
            t.copy = Text(f, 7);
            t.secondText = Text(f, 8);
            t.payee = Text(f, 9);
            t.code = Int(f, 10);
            s.transactions.push_back(t);
        }
    }
    // Set after a successful load only, since Save writes to this path and GetModificationTime
    // reads it again.
    s.dataFile = path;
    return true;
}

// Every change goes to the data file at once, with a new time stamp.
void Save() {
    State& s = S();
    // Raised before writing, so that the file and the state agree on the new stamp.
    ++s.stamp;
    std::ofstream out(s.dataFile, std::ios::trunc);
    out << "stamp " << s.stamp << "\ncash " << s.cash << "\nlastyear " << s.lastYear << "\n";
    for (const Category& c : s.categories)
        out << "category " << c.number << "|" << c.code << "|" << c.name << "\n";
    for (const Class& c : s.classes)
        out << "class " << c.number << "|" << c.copy << "|" << c.name << "\n";
    for (const Transaction& t : s.transactions)
        out << "transaction " << t.number << "|" << t.type << "|" << t.month << "/" << t.day << "/" << t.year << "|"
            << t.amount << "|" << t.second << "|" << t.category << "|" << t.classNumber << "|" << t.copy << "|"
            << t.secondText << "|" << t.payee << "|" << t.code << "\n";
}

void Put16(std::vector<uint8_t>& bytes, size_t at, int value) {
    // Low byte first, and only the low 16 bits are kept: 4096 is 0x1000 and is stored as 00 10.
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    // Low byte first as well: 123456 is 0x0001E240 and is stored as 40 E2 01 00. The unsigned cast
    // lets a negative amount be shifted as its plain bit pattern.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// A text in its field, cut to fit; a field it fills has no zero byte.
void PutText(std::vector<uint8_t>& bytes, size_t at, size_t size, const std::string& text) {
    // Writes no padding. The buffer must already be zeroed, which the callers do with assign.
    std::memcpy(&bytes[at], text.data(), text.size() < size ? text.size() : size);
}

// The pointer leads into the vector, so adding a category or loading again makes it invalid. With
// duplicate numbers the first one is found.
Category* FindCategory(int number) {
    for (Category& c : S().categories)
        if (c.number == number)
            return &c;
    return nullptr;
}

Transaction* FindTransaction(int number) {
    for (Transaction& t : S().transactions)
        if (t.number == number)
            return &t;
    return nullptr;
}

int DateKey(int year, int month, int day) {
    // Orders dates as year, month, day: April 15, 1996 gives 960415. Only the last two digits of
    // the year count, so 96 and 1996 give the same key.
    return (year % 100) * 10000 + month * 100 + day;
}

} // namespace

extern "C" {

#ifndef BWTRANS_WITHOUT_OPEN_TAX_SESSION
int32_t OpenTaxSession(int16_t kind, int16_t version) {
    Log("OpenTaxSession");
    (void)version;
    // The kind is stored even when it is refused. Only 0 and 1 open the session, and without an
    // open tax session OpenApplicationSession cannot succeed.
    S().kind = kind;
    S().taxOpen = kind == 0 || kind == 1;
    return S().taxOpen;
}
#endif

int32_t VerifyTaxSession() {
    Log("VerifyTaxSession");
    return S().taxOpen;
}

void CloseTaxSession() {
    Log("CloseTaxSession");
    // An application session that is open stays open; only its own close call clears that flag.
    S().taxOpen = false;
}

int32_t OpenApplicationSession(uint16_t window, const char* dataFile) {
    Log("OpenApplicationSession");
    (void)window;
    std::string path = dataFile ? dataFile : "";
    // A path from the caller is used as it is, whether or not a program runs. Without one, the
    // running program's note supplies it, and with no such program the call fails and leaves the
    // session state unchanged.
    if (path.empty() && !AnyRunning(path))
        return 0;
    // The tax session is tested first, so without it the file is not read and the loaded records
    // stay.
    S().appOpen = S().taxOpen && Load(path);
    return S().appOpen;
}

int32_t VerifyApplicationSession() {
    Log("VerifyApplicationSession");
    return S().appOpen;
}

void CloseApplicationSession() {
    Log("CloseApplicationSession");
    // The records and the data file's path stay, so GetModificationTime goes on working after
    // this.
    S().appOpen = false;
}

int32_t ApplicationIsStillRunning() {
    Log("ApplicationIsStillRunning");
    std::string path;
    return AnyRunning(path);
}

int32_t GetApplicationFileName(char* buffer) {
    Log("GetApplicationFileName");
    std::string path;
    // At most 254 characters and the closing zero are copied, so the caller's buffer must hold 255
    // bytes.
    if (!AnyRunning(path) || path.size() > 254)
        return 0;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return 1;
}

int32_t GetModificationTime(int16_t year) {
    Log("GetModificationTime");
    // Reads the file again, so a change made to it from outside shows in the stamp and in the
    // records.
    if (!S().dataFile.empty())
        Load(S().dataFile);
    // The stamp and the two-digit year share one number: stamp 3 and year 1996 give 396.
    return static_cast<int32_t>(S().stamp * 100 + year % 100);
}

const uint8_t* GetApplicationData(int16_t beginDay, int16_t beginMonth, int16_t beginYear, int16_t endDay,
                                  int16_t endMonth, int16_t endYear) {
    Log("GetApplicationData");
    State& s = S();
    if (!s.appOpen)
        return nullptr;
    const int from = DateKey(beginYear, beginMonth, beginDay);
    const int to = DateKey(endYear, endMonth, endDay);
    // Room for each loaded transaction at 128 bytes, even if the dates leave some out. The extra
    // byte keeps the buffer from being empty, so that no transactions still gives a pointer that
    // is not null.
    s.transactionBytes.assign(s.transactions.size() * 128 + 1, 0);
    size_t count = 0;
    for (const Transaction& t : s.transactions) {
        const int key = DateKey(t.year, t.month, t.day);
        // Both end dates belong to the range. Skipped records leave no gap, because the count
        // moves on only for those written.
        if (key < from || key > to)
            continue;
        const size_t at = count++ * 128;
        const Category* category = FindCategory(t.category);
        // For kind 1 the line code comes from the transaction itself, for the others from its
        // category, with 0 when the category is not found.
        const int code = s.kind == 1 ? t.code : category ? category->code : 0;
        PutText(s.transactionBytes, at, 76, t.payee);
        Put16(s.transactionBytes, at + 76, code);
        Put16(s.transactionBytes, at + 78, t.category);
        Put16(s.transactionBytes, at + 80, t.classNumber);
        PutText(s.transactionBytes, at + 82, 16, t.copy);
        PutText(s.transactionBytes, at + 98, 16, t.secondText);
        Put16(s.transactionBytes, at + 114, t.number);
        Put32(s.transactionBytes, at + 116, t.amount);
        Put32(s.transactionBytes, at + 120, t.second);
        Put16(s.transactionBytes, at + 124, t.type);
        // Day in bits 0 to 4, month in bits 5 to 8, year from bit 9: April 15, 1996 gives 15 + 128
        // + 49152 = 49295.
        Put16(s.transactionBytes, at + 126, t.day | t.month << 5 | (t.year % 100) << 9);
    }
    s.transactionCount = static_cast<int32_t>(count);
    return s.transactionBytes.data();
}

int32_t GetTransactionCount() {
    Log("GetTransactionCount");
    // The count of the last successful GetApplicationData call, so it must be asked for after that
    // call; before the first one it is 0.
    return S().transactionCount;
}

const uint8_t* GetCategoryData() {
    Log("GetCategoryData");
    State& s = S();
    if (!s.appOpen)
        return nullptr;
    s.categoryBytes.assign(s.categories.size() * 32 + 1, 0);
    for (size_t i = 0; i < s.categories.size(); ++i) {
        // Records of 32 bytes whose first two bytes stay zero; the name takes the last 26.
        Put16(s.categoryBytes, i * 32 + 2, s.categories[i].number);
        Put16(s.categoryBytes, i * 32 + 4, s.categories[i].code);
        PutText(s.categoryBytes, i * 32 + 6, 26, s.categories[i].name);
    }
    return s.categoryBytes.data();
}

int32_t GetCategoryCount() {
    Log("GetCategoryCount");
    return S().appOpen ? static_cast<int32_t>(S().categories.size()) : 0;
}

const uint8_t* GetClassData() {
    Log("GetClassData");
    State& s = S();
    if (!s.appOpen)
        return nullptr;
    s.classBytes.assign(s.classes.size() * 20 + 1, 0);
    for (size_t i = 0; i < s.classes.size(); ++i) {
        // Records of 20 bytes: number, copy, then 16 bytes of name.
        Put16(s.classBytes, i * 20, s.classes[i].number);
        Put16(s.classBytes, i * 20 + 2, s.classes[i].copy);
        PutText(s.classBytes, i * 20 + 4, 16, s.classes[i].name);
    }
    return s.classBytes.data();
}

int32_t GetClassCount() {
    Log("GetClassCount");
    return S().appOpen ? static_cast<int32_t>(S().classes.size()) : 0;
}

void SetSCDNumForCategory(int16_t category, int16_t lineCode) {
    Log("SetSCDNumForCategory");
    if (Category* c = FindCategory(category)) {
        // A code above 32767 arrives as a negative number; the cast restores it, so -25536 becomes
        // 40000. An unknown category changes nothing, and the stamp stays as it was.
        c->code = static_cast<uint16_t>(lineCode);
        Save();
    }
}

void SetCategoryForTransaction(int16_t transaction, int16_t category) {
    Log("SetCategoryForTransaction");
    if (Transaction* t = FindTransaction(transaction)) {
        t->category = category;
        Save();
    }
}

void SetClassForTransaction(int16_t transaction, int16_t classNumber) {
    Log("SetClassForTransaction");
    if (Transaction* t = FindTransaction(transaction)) {
        t->classNumber = classNumber;
        Save();
    }
}

int32_t AddCategory(const char* name, int16_t lineCode) {
    Log("AddCategory");
    int number = 4096; // above the numbers of transfers
    // Ends one above the highest number from 4096 up: with 12 and 4097 present, the new one is
    // 4098. Gaps are not filled.
    for (const Category& c : S().categories)
        number = c.number >= number ? c.number + 1 : number;
    S().categories.push_back({number, static_cast<uint16_t>(lineCode), std::string(name ? name : "").substr(0, 27)});
    Save();
    return number;
}

int32_t AddClass(const char* name, int16_t copy) {
    Log("AddClass");
    int number = 1;
    // As in AddCategory, but counting from 1, so the first class gets number 1.
    for (const Class& c : S().classes)
        number = c.number >= number ? c.number + 1 : number;
    S().classes.push_back({number, copy, std::string(name ? name : "").substr(0, 17)});
    Save();
    return number;
}

void ReMapSCD(int16_t lineCode, int16_t newCode) {
    Log("ReMapSCD");
    for (Category& c : S().categories)
        if (c.code == static_cast<uint16_t>(lineCode))
            c.code = static_cast<uint16_t>(newCode);
    for (Transaction& t : S().transactions)
        if (t.code == static_cast<uint16_t>(lineCode))
            t.code = static_cast<uint16_t>(newCode);
    // Saves even when no code matched, so the stamp rises with each call.
    Save();
}

void ZoomToItem(int16_t transaction) {
    Log("ZoomToItem");
    (void)transaction;
}

int32_t GetCashOrAccrual() {
    Log("GetCashOrAccrual");
    return S().cash;
}

void SetCashOrAccrual(int16_t accrual) {
    Log("SetCashOrAccrual");
    // A value other than 0 is kept as 1. Without an open application session the change stays in
    // memory, and a later load takes the value from the file if it has one.
    S().cash = accrual != 0;
    if (S().appOpen)
        Save();
}

int32_t DidImportIn1994() {
    Log("DidImportIn1994");
    return S().lastYear;
}

// The remap file: "old=new" a line, the codes of last year's links and those that take their place.
void UpdateMaps(const char* remapFile) {
    Log("UpdateMaps");
    // Each call replaces the whole map, and a file that cannot be opened leaves it empty. Lines
    // without two numbers are skipped; for a repeated old code the last line wins.
    S().remap.clear();
    std::ifstream in(remapFile ? remapFile : "");
    std::string line;
    while (std::getline(in, line)) {
        int from = 0;
        int to = 0;
        if (std::sscanf(line.c_str(), "%d=%d", &from, &to) == 2)
            S().remap[from] = to;
    }
}

void MergeAndUpdate() {
    Log("MergeAndUpdate");
    State& s = S();
    for (Category& c : s.categories) {
        // For kind 0 the category codes are the map's codes times 16, and only exact multiples are
        // changed. With "20=31", 320 becomes 496 while 321 stays; for kind 1, 20 simply becomes
        // 31.
        const int scale = s.kind == 0 ? 16 : 1;
        if (const auto found = s.remap.find(c.code / scale); found != s.remap.end() && c.code % scale == 0)
            c.code = found->second * scale;
    }
    // Transaction codes are looked up unscaled. Each code is replaced once at most, so "20=31" and
    // "31=20" together swap the two instead of chaining.
    for (Transaction& t : s.transactions)
        if (const auto found = s.remap.find(t.code); found != s.remap.end())
            t.code = found->second;
    // The links now count as taken over, so DidImportIn1994 answers 0 from here on.
    s.lastYear = 0;
    if (s.appOpen)
        Save();
}

} // extern "C"
