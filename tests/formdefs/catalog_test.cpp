/*
 * Writes definition files into a scratch program directory, scans them into a catalog and compares
 * the result as a short text of sets and forms. A scan either relies on the cache file ctfcache or
 * lists the directories again, and most tests run both to see that they agree. Files whose
 * contents are spoilt while their time stays the same show whether a file was opened, because
 * opening one would fail and leave a message. The fixture holds the current catalog, the messages
 * and a clock for file times, so the order of writing, spoiling and scanning matters in each test.
 */
#include "formdefs/zfdDirCache.h"
#include "formdefs/zfdProductFiles.h"
#include "tests/formdefs/support/testproduct.h"
#include "tools/formc/compiler.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// With kTrust an intact cache is believed and the directories are not listed. With kRebuild they
// are listed and compared with the cache.
constexpr bool kTrust = false;
constexpr bool kRebuild = true;

class Catalog : public testing::Test {
protected:
    // Writes one file, newer than every file before it.
    void Put(const std::string& name, const std::string& definitions) {
        fs::create_directories(File(name).parent_path());
        // The compiler returns its output by file, and the first entry is written under the name
        // given here, so the definitions must describe a single file.
        formc::WriteDefinitionFile(formc::Compile(definitions).begin()->second, File(name));
        // The time is set by hand, one second further for each file, because files written within
        // the same moment could otherwise look unchanged.
        fs::last_write_time(File(name), m_time += std::chrono::seconds(1));
    }
    void PutForm(const std::string& name, const std::string& form, const std::string& body = {}) {
        Put(name, "form " + form + " main in S { " + body + " }");
    }
    // Opening the file would now fail, but nothing shows that it has changed.
    void SpoilUnnoticed(const std::string& name) {
        // Taken before the write, which would move the time and give the change away.
        const auto time = fs::last_write_time(File(name));
        WriteWholeFile(File(name), "spoilt");
        fs::last_write_time(File(name), time);
    }
    fs::path File(const std::string& name) const { return m_program.FormsPath() / name; }

    // "set:form,form set:form", or the status of a scan that fails.
    std::string Scan(bool rebuild) {
        zccStatus status = kStatusOk;
        // Destroys the old catalog before the new one is read. References to its sets and forms
        // end here.
        m_catalog.reset();
        m_catalog = ScanCatalog(status, m_directories, rebuild);
        if (status != kStatusOk)
            return std::to_string(status);
        std::string list;
        for (const zfdFormSetDef* formSet : m_catalog->GetFormSetDefs()) {
            list += (list.empty() ? "" : " ") + formSet->GetSummary().name;
            // The first form follows a colon and the others a comma, as in "S:A,B". A set without
            // forms would appear as its bare name.
            for (const zfdFormDef* form : formSet->GetFormDefs())
                list += (form == formSet->GetFormDefs().front() ? ":" : ",") + form->GetName().ToText();
        }
        return list;
    }
    // Needs a successful scan and a form that exists, as neither lookup is checked. The reference
    // is good until the next Scan.
    const zfdFormDef& Form(const char* name, const char* set = "S") const {
        return *m_catalog->FindFormSetDef(set)->FindFormDef(name);
    }
    // Gives the file names without extension, in the order in which the definition holds its
    // sources.
    static std::vector<std::string> Sources(const zfdDefinition& definition) {
        std::vector<std::string> names;
        for (const zfdResourceRef& ref : definition.GetResourceRefs())
            names.push_back(ref.GetFile().path.Name().ToStdString());
        return names;
    }

    TestProgram m_program;
    TestServices m_services;
    // Must stay below m_program, from which it is initialised.
    std::vector<zccPath> m_directories = m_program.FormDirectories();
    std::unique_ptr<zfdCatalog> m_catalog;
    fs::file_time_type m_time = fs::file_time_type::clock::now();
};

TEST_F(Catalog, NeedsADirectoryAndAFormSet) {
    PutForm("A.1PA", "A");
    EXPECT_EQ(Scan(kTrust), "214") << "without the flag a directory is never listed";
    // A directory that does not exist is passed over, even as the first of the list, while an
    // empty list is an error.
    m_directories.insert(m_directories.begin(), DirectoryPath(File("missing")));
    EXPECT_EQ(Scan(kRebuild), "S:A");
    m_directories.clear();
    EXPECT_EQ(Scan(kRebuild), "216");
}

TEST_F(Catalog, UnchangedFilesAreNotOpenedAndKeepTheChecksum) {
    PutForm("A.1PA", "A", "flags 0x8010; header 10 \"3\"");
    Put("B.1PA", "set S { flags 5 }");
    ASSERT_EQ(Scan(kRebuild), "S:A");
    const uint32_t checksum = m_catalog->GetChecksum();
    const auto written = fs::last_write_time(File("ctfcache"));
    // From here on, opening either file would fail. The results below must therefore come from the
    // cache, for a trusting scan and for a rebuild that finds the file times unchanged.
    SpoilUnnoticed("A.1PA");
    SpoilUnnoticed("B.1PA");

    for (const bool rebuild : {kTrust, kRebuild}) {
        ASSERT_EQ(Scan(rebuild), "S:A");
        EXPECT_EQ(m_catalog->GetChecksum(), checksum);
        EXPECT_EQ(m_catalog->FindFormSetDef("S")->GetFlags(), 5u);
        // Flags of a form are widened from 16 bits with their sign, so 0x8010 becomes 0xFFFF8010.
        EXPECT_EQ(Form("A").GetFlags(), 0xFFFF8010u);
        EXPECT_EQ(Form("A").GetMaxCopies(), 3);
        EXPECT_EQ(Form("A").GetFormKind(), zfdFormKind::kMain);
    }
    // A rebuild that finds no change must not write the cache again, since the checksum includes
    // the time of the cache file.
    EXPECT_EQ(fs::last_write_time(File("ctfcache")), written);
    EXPECT_THAT(m_services.messages, IsEmpty());
}

TEST_F(Catalog, ChangesAreNoticedOnlyWithTheRebuildFlag) {
    for (const char* name : {"B", "D", "F"})
        PutForm(name + ".1PA"s, name);
    std::string before = Scan(kRebuild);

    // The changes build on each other: new contents for a known file, a file sorted before the
    // others, one with the other extension, then the removal of the first and of the last.
    const std::pair<std::function<void()>, std::string> changes[] = {
        {[&] { PutForm("B.1PA", "X"); }, "S:D,F,X"},     {[&] { PutForm("A.1PA", "A"); }, "S:A,D,F,X"},
        {[&] { PutForm("Z.4p7", "Z"); }, "S:A,D,F,X,Z"}, {[&] { fs::remove(File("A.1PA")); }, "S:D,F,X,Z"},
        {[&] { fs::remove(File("Z.4p7")); }, "S:D,F,X"},
    };
    for (const auto& [change, after] : changes) {
        const uint32_t checksum = m_catalog->GetChecksum();
        change();
        // Must run before the rebuild, which renews the cache and would make the change visible
        // here too.
        EXPECT_EQ(Scan(kTrust), before);
        EXPECT_EQ(m_catalog->GetChecksum(), checksum);
        EXPECT_EQ(Scan(kRebuild), after);
        EXPECT_NE(m_catalog->GetChecksum(), checksum) << "even within the same second and at the same size";
        EXPECT_EQ(Scan(kTrust), after);
        before = after;
    }
    EXPECT_THAT(m_services.messages, IsEmpty());
}

TEST_F(Catalog, OnlyNewFilesAndNewerCopiesAreOpened) {
    PutForm("A.1PA", "A");
    PutForm("B.1PA", "B");
    Scan(kRebuild);
    // If the rebuild opened A.1PA again, A would be missing from the list and a message would be
    // left.
    SpoilUnnoticed("A.1PA");
    PutForm("B.1PA", "B", "revision 2");
    PutForm("C.1PA", "C");
    EXPECT_EQ(Scan(kRebuild), "S:A,B,C");
    EXPECT_THAT(m_services.messages, IsEmpty());
}

// A return that carries the current checksum is loaded by field numbers, not by names.
TEST_F(Catalog, OtherDefinitionsGiveAnotherChecksumWhateverTheCachesSizeAndTime) {
    std::set<uint32_t> checksums;
    // The time of the cache file enters the checksum. Setting it to one value for all rounds
    // leaves the contents of the cache as the only source of a difference.
    const auto sameTime = m_time;
    for (const char* fields : {"field X integer", "field NEW integer; field X integer", "field Y integer"}) {
        PutForm("A.1PA", "A", fields);
        Scan(kRebuild);
        fs::last_write_time(File("ctfcache"), sameTime);
        ASSERT_EQ(Scan(kTrust), "S:A");
        // The insertion fails if an earlier round gave the same checksum.
        EXPECT_TRUE(checksums.insert(m_catalog->GetChecksum()).second) << fields;
    }
}

TEST_F(Catalog, WhatAWithdrawnFileHadSupersededComesBack) {
    // Four ways to supersede the form A of the base file: a higher form revision, a titled copy of
    // equal revision, a higher set revision that also drops B and KEPT, and a higher revision in a
    // file whose name sorts before the base.
    const std::pair<const char*, const char*> updates[] = {
        {"Z.1PA", "form A main in S { revision 2 }"},
        {"Z.1PA", "form A main in S { title \"primary\" }"},
        {"Z.1PA", "set S { revision 2 }\nform NEW main { }"},
        {"A.1PA", "form A main in S { revision 2 }"},
    };
    Put("M.1PA", "form KEPT main in S { }");
    WriteWholeFile(File("BAD.1PA"), "no definitions");
    for (const char* base : {"BASE.1PA", "sub/BASE.1PA"}) {
        for (const auto& [name, update] : updates) {
            SCOPED_TRACE(base + " "s + update);
            Put(base, "form A main in S { title \"base\" }\nform B main in S { }");
            Put(name, update);
            // Leaves a cache in which the base file has lost to the update. After the update is
            // removed, the rebuild has to open the base file again although its own time has not
            // changed.
            Scan(kRebuild);
            fs::remove(File(name));
            // BAD.1PA has already been reported by the scan before, and only the messages of the
            // next two scans are of interest.
            m_services.messages.clear();
            for (const bool rebuild : {kRebuild, kTrust}) {
                ASSERT_EQ(Scan(rebuild), "S:A,B,KEPT");
                EXPECT_EQ(Form("A").GetTitle(), "base");
            }
            // One message for both scans: no other file is complained of, and the bad one is not
            // reported twice.
            EXPECT_THAT(m_services.messages, ElementsAre(HasSubstr("BAD.1PA")));
            fs::remove(File(base));
        }
    }
}

TEST_F(Catalog, AFormWhoseFileIsOutOfReachDoesNotPassForOneWithoutFields) {
    PutForm("A.1PA", "A", "field X integer");
    Scan(kRebuild);
    // The new name has no extension, and the scan that follows trusts the cache, so the form stays
    // listed with its file gone.
    fs::rename(File("A.1PA"), File("away"));
    ASSERT_EQ(Scan(kTrust), "S:A");
    // Fields are read when a table lock is taken, not during the scan. The failure must show in
    // the status, as a field count of 0 would look like an empty form.
    EXPECT_EQ(zfdTableLock(Form("A")).GetStatus(), kStatusNoDataToAttach);

    fs::rename(File("away"), File("A.1PA"));
    // Named so that it lives until the lookup below is done. Field numbers begin at 1.
    const zfdTableLock lock(Form("A"));
    EXPECT_EQ(Form("A").FindField("X"), 1);
}

TEST_F(Catalog, ADamagedCacheIsRebuiltWithOrWithoutTheFlag) {
    PutForm("A.1PA", "A");
    Scan(kRebuild);
    const std::string intact = ReadWholeFile(File("ctfcache"));
    // Overwrites bytes in a copy and keeps the length, so these cases differ from the short ones
    // in content alone.
    const auto patched = [&](size_t at, std::string_view bytes) {
        return std::string(intact).replace(at, bytes.size(), bytes);
    };
    // The offsets follow the layout tested below: 3 and 7 lie in the leading eight bytes, and 12
    // is the start of the first file name, where a path is refused. Eight bytes from the end
    // stands the number of sources of the last form, set from 1 to 16001, and six bytes from the
    // end the index of its file, set from 0 to 1 with one file listed.
    const std::pair<std::string, zccStatus> cases[] = {
        {"", kStatusReadError},
        {intact.substr(0, intact.size() - 1), kStatusReadError},
        {patched(3, "1"), kStatusBadFileFormat},
        {patched(7, "x"), kStatusBadFileFormat},
        {patched(12, "../A.1PA"), kStatusBadFileFormat},
        {patched(intact.size() - 6, "\x01"), kStatusBadFileFormat}, // a file that is not listed
        {patched(intact.size() - 8, "\x81\x3E"), kStatusCacheCountTooLarge},
    };
    for (const auto& [damaged, expected] : cases) {
        for (const bool rebuild : {kTrust, kRebuild}) {
            // Written anew for both kinds of scan, because the first one repairs the cache.
            WriteWholeFile(File("ctfcache"), damaged);
            zccStatus status = kStatusOk;
            EXPECT_THAT(zfdDirCache::Read(status, FileInDirectory(m_directories[0], "ctfcache")).GetFiles(), IsEmpty());
            EXPECT_EQ(status, expected);
            EXPECT_EQ(Scan(rebuild), "S:A");
            // The repaired cache equals the first one byte for byte, since the definition file and
            // its time are unchanged.
            EXPECT_EQ(ReadWholeFile(File("ctfcache")), intact);
        }
    }
}

TEST_F(Catalog, CacheFileHasItsLayoutAndGivesTheChecksum) {
    const auto setTime = [&](const char* name, std::tm local) {
        // Lets mktime find out whether summer time applies, so that the local clock time comes out
        // as given.
        local.tm_isdst = -1;
        const auto moment = std::chrono::system_clock::from_time_t(std::mktime(&local));
        fs::last_write_time(File(name), std::chrono::file_clock::from_sys(moment));
    };
    // The last second of a year takes the parts of the time to their usual upper limits, which
    // shows a packing with too small a factor. Months count from 0 and years from 1900.
    std::tm newYearsEve{};
    newYearsEve.tm_sec = newYearsEve.tm_min = 59;
    newYearsEve.tm_hour = 23;
    newYearsEve.tm_mday = 31;
    newYearsEve.tm_mon = 11;
    newYearsEve.tm_year = 96;
    Put("A.1PA", "set FIFTEENLETTERS_ { revision 2; flags 1 }\nform AB attachment { revision 7; copies 4; flags 64 }");
    setTime("A.1PA", newYearsEve);
    Scan(kRebuild);

    // The expected bytes are put together by hand, independent of the code that writes the cache.
    // Names are padded with zeros to 13 bytes for a file and 8 for a form, while the set name of
    // 15 letters needs no padding.
    ByteWriter expected;
    expected.Text("FFC2\x13\x06\x18\x1D").U16(1);
    // The time is packed into one number with the factors 12, 32, 24, 60 and 60. Here 96 * 12 + 11
    // is 1163, and the end result 3218227199 needs all 32 bits without a sign.
    expected.U16(0).Text("A.1PA").Zeros(8).U32(((((96u * 12 + 11) * 32 + 31) * 24 + 23) * 60 + 59) * 60 + 59).U16(1);
    expected.Text("FIFTEENLETTERS_").U16(2).U32(1).U16(18500).U16(0).U16(1).U16(1).U16(0).U16(1).U16(1);
    expected.Text("AB").Zeros(6).U16(7).U32(64).U16(18000).U16(2).U16(4).U16(0).U16(1).U16(0).U16(2).U16(1);
    EXPECT_EQ(ReadWholeFile(File("ctfcache")), AsText(expected.Data()));

    // Fixes the time of the cache itself, whose parts are added to the checksum. The trusting scan
    // then reads the cache with this time and leaves it as it is.
    setTime("ctfcache", newYearsEve);
    EXPECT_EQ(Scan(kTrust), "FIFTEENLETTERS_:AB");
    constexpr uint32_t kHashOfContents = 0x5F4966A2;
    // The sum takes the full year and counts months from 1, so the time adds 1996 + 12 + 31 + 23 +
    // 59 + 59 = 2180 to the hash and the size.
    EXPECT_EQ(m_catalog->GetChecksum(), kHashOfContents + expected.Size() + 1996 + 12 + 31 + 23 + 59 + 59);
}

TEST_F(Catalog, TheHigherRevisionWinsAndEqualOnesMerge) {
    // The highest revision stands in the middle file, so neither the first nor the last one read
    // can win by its place.
    PutForm("A.1PA", "LOW", "revision 3");
    PutForm("B.1PA", "LOW", "revision 5");
    PutForm("C.1PA", "LOW", "revision 4");
    PutForm("D.1PA", "SAME", "title \"first\"; flags 1");
    PutForm("sub/E.1PA", "SAME", "title \"last\"; flags 2");
    PutForm("sub/F.1PA", "SAME", "flags 4; header_count 4");

    for (const bool rebuild : {kRebuild, kTrust}) {
        ASSERT_EQ(Scan(rebuild), "S:LOW,SAME");
        EXPECT_EQ(Form("LOW").GetRevision(), 5);
        EXPECT_THAT(Sources(Form("LOW")), ElementsAre("B"));
        // With equal revisions all three files remain as sources. E, the later of the two with a
        // title, leads and gives title and flags. The flags are not combined, which would give 7
        // instead of 2.
        EXPECT_THAT(Sources(Form("SAME")), ElementsAre("E", "D", "F"));
        EXPECT_EQ(Form("SAME").GetTitle(), "last");
        EXPECT_EQ(Form("SAME").GetFlags(), 2u);
    }
}

TEST_F(Catalog, AHigherFormSetRevisionDropsTheFormsReadBeforeIt) {
    PutForm("A.1PA", "OLD");
    // OLD is dropped although the new file has no form of that name, because the higher revision
    // replaces the set as a whole.
    Put("sub/B.1PA", "set S { revision 2 }\nform NEW main {}");
    EXPECT_EQ(Scan(kRebuild), "S:NEW");
    EXPECT_EQ(Scan(kTrust), "S:NEW");
}

TEST_F(Catalog, TheSetAllGivesItsFormsToEverySetThatLacksThem) {
    // ALL stands between the two other sets, so its form must reach A before it and B after it. A
    // lacks X and receives the common one, B keeps its own, and ALL itself does not appear in the
    // list.
    Put("A.1PA", R"(set A { }
                    form Z main { }
                    set ALL { }
                    form X main { title "common" }
                    set B { }
                    form X main { title "own" })");
    for (const bool rebuild : {kRebuild, kTrust}) {
        ASSERT_EQ(Scan(rebuild), "A:X,Z B:X");
        EXPECT_EQ(Form("X", "A").GetTitle(), "common");
        EXPECT_EQ(Form("X", "B").GetTitle(), "own");
        // Set names are matched with their case.
        EXPECT_EQ(m_catalog->FindFormSetDef("a"), nullptr);
    }
}

TEST_F(Catalog, ADirectoryReachedTwiceCountsOnce) {
    PutForm("sub/A.1PA", "A");
    // The link leads from the subdirectory back to its parent, so a walk that did not recognise a
    // directory again would go round in circles. The subdirectory is also given as a directory of
    // its own.
    fs::create_directory_symlink(m_program.FormsPath(), File("sub/loop"));
    m_directories.push_back(DirectoryPath(File("sub")));
    ASSERT_EQ(Scan(kRebuild), "S:A");
    EXPECT_THAT(Sources(Form("A")), ElementsAre("A"));
}

TEST_F(Catalog, ExtensionsMustMatchThePattern) {
    // Nothing has been written, so the result is of no interest. The scan is needed to have a
    // catalog to ask.
    Scan(kRebuild);
    // Case does not matter, but the length does: the refused ones include one character too few
    // and one too many.
    for (const char* extension : {".1PA", ".4p7", ".1pa"})
        EXPECT_TRUE(m_catalog->MatchesFilePattern(extension)) << extension;
    for (const char* extension : {".2PA", ".1P", ".1PAB", ".1QA", ".,PA", ".", ""})
        EXPECT_FALSE(m_catalog->MatchesFilePattern(extension)) << extension;
}

TEST_F(Catalog, ABadFileIsReportedAndLeftOutAsAWhole) {
    const auto withSecondForm = [this](const char* body) {
        // Copies the text pointer into the function, because the parameter is gone when the
        // function is called later. The bad form comes last, behind a set revision of 9: if the
        // file were taken in part, that revision would drop A and C.
        return [=, this] { Put("B.1PA", "set S { revision 9 }\nform B main { }\nform BAD main { "s + body + " }"); };
    };
    const std::pair<std::function<void()>, std::string> cases[] = {
        {withSecondForm("header 2 \"abc\""), "208"},
        {withSecondForm("header 3 \"0\""), "208"},
        {withSecondForm("header 16 \"G95.1\""), "215"},
        {withSecondForm("header 0 \"NINECHARS\""), "215"},
        {withSecondForm("block 18000 { u16 0 }"), "207"},
        {withSecondForm("block 18000 { u16 17 text \"BAD\" \"S\" \"1\" \"9\" u8 200 }"), "207"},
        {[&] { WriteWholeFile(File("B.1PA"), "this is no definition file"); }, "120"},
    };
    PutForm("A.1PA", "A");
    PutForm("C.1PA", "C");
    Scan(kRebuild);
    // The bad file must leave no trace in the cache either, so this value has to hold through all
    // cases.
    const uint32_t checksum = m_catalog->GetChecksum();
    for (const auto& [putBadFile, status] : cases) {
        // Replaces the file of the case before, so a single bad file exists at a time.
        putBadFile();
        m_services.messages.clear();
        EXPECT_EQ(Scan(kRebuild), "S:A,C");
        EXPECT_EQ(m_catalog->GetChecksum(), checksum);
        EXPECT_THAT(m_services.messages, ElementsAre(AllOf(HasSubstr("B.1PA"), HasSubstr("Fehler " + status))));
    }
}

TEST_F(Catalog, AFileNameTheCacheCannotHoldIsReported) {
    PutForm("A.1PA", "A");
    // The name has 13 characters, as many as the name field of a cache entry has bytes, and nine
    // of them stand before the dot.
    PutForm("NINECHARS.1PA", "B");
    EXPECT_EQ(Scan(kRebuild), "S:A");
    EXPECT_THAT(m_services.messages, ElementsAre(HasSubstr("NINECHARS.1PA")));
}

TEST_F(Catalog, EveryFormAndFieldOfTheShippedSetIsFoundByName) {
    m_program.InstallShipped();
    EXPECT_THAT(Scan(kRebuild), AllOf(HasSubstr("EST96:"), HasSubstr("EST1A"), HasSubstr("ITEMD")));
    EXPECT_THAT(m_services.messages, IsEmpty());
    const zfdFormSetDef& formSet = *m_catalog->FindFormSetDef("EST96");
    for (const zfdFormDef* form : formSet.GetFormDefs()) {
        SCOPED_TRACE(form->GetName().ToText());
        EXPECT_EQ(formSet.FindFormDef(form->GetName()), form);
        // Keeps the fields loaded while the loop below reads them. Its status is checked first, as
        // the field count means nothing without them.
        const zfdTableLock lock(*form);
        ASSERT_EQ(lock.GetStatus(), kStatusOk);
        EXPECT_GT(form->GetFieldCount(), 0);
        // Goes from number to name and back. Two fields of the same name in a form would fail
        // here, since the lookup can return just one of their numbers.
        for (uint16_t field = 1; field <= form->GetFieldCount(); ++field)
            EXPECT_EQ(form->FindField(form->GetFieldRecord(field)->name), field);
    }
}

} // namespace
