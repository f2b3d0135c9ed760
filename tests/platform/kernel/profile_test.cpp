#include "platform/kernel/profile.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

std::string ProfilePath() {
    return GetWindowsDirectory() + "/Test.ini";
}

} // namespace

TEST(Profile, Reads) {
    WriteWholeFile(ProfilePath(),
                   "stray=0\r\n  [ Größe ]  x\r\n; a=comment\r\n a = 1 \r\nA=2\r\nempty=\r\nq=\" x \"\r\n"
                   "n=-12px\r\n[other]\nb=c=d\n[größe]\nlate=1"_ansi);
    const char* section = "GRÖßE"_ansi;
    const struct {
        const char *section, *key, *text;
        int number;
    } cases[] = {{section, "a", "1", 1},       {section, "empty", "", 0},      {section, "q", " x ", 0},
                 {section, "n", "-12px", -12}, {section, "b", "default", 7},   {section, "late", "default", 7},
                 {"other", " B ", "c=d", 0},   {"none", "stray", "default", 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "default", "TEST.INI"), c.text) << c.key;
        EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, 7, "TEST.INI"), c.number) << c.key;
    }
    char value[4];
    EXPECT_EQ(GetPrivateProfileString(section, "n", "", value, sizeof value, "TEST.INI"), 3);
    EXPECT_STREQ(value, "-12");
    char keys[7];
    EXPECT_EQ(GetPrivateProfileString(section, nullptr, "", keys, sizeof keys, "TEST.INI"), 5);
    EXPECT_EQ(std::string(keys, sizeof keys), std::string("a\0A\0e\0\0", 7));
}

TEST(Profile, WritingKeepsEveryOtherLine) {
    const std::string before = "; top\r\n[ A ]\r\nOne = 1\r\n\r\n; about B\r\n[B]\nx=y";
    const struct {
        const char *section, *key, *value, *after;
    } cases[] = {
        {"a", "ONE", "2", "; top\r\n[ A ]\r\nOne=2\r\n\r\n; about B\r\n[B]\nx=y"},
        {"a", "two", "", "; top\r\n[ A ]\r\nOne = 1\r\ntwo=\r\n\r\n; about B\r\n[B]\nx=y"},
        {"b", "z", "1", "; top\r\n[ A ]\r\nOne = 1\r\n\r\n; about B\r\n[B]\nx=y\r\nz=1\r\n"},
        {"C", "k", "v", "; top\r\n[ A ]\r\nOne = 1\r\n\r\n; about B\r\n[B]\nx=y\r\n[C]\r\nk=v\r\n"},
        {"a", "one", nullptr, "; top\r\n[ A ]\r\n\r\n; about B\r\n[B]\nx=y"},
        {"a", nullptr, nullptr, "; top\r\n\r\n; about B\r\n[B]\nx=y"},
        {"a", "absent", nullptr, before.c_str()},
        {"absent", nullptr, nullptr, before.c_str()},
    };
    for (const auto& c : cases) {
        WriteWholeFile(ProfilePath(), before);
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, "test.ini"));
        EXPECT_EQ(ReadWholeFile(ProfilePath()), c.after);
    }
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "v\n[Preferences]", "test.ini"));
    EXPECT_FALSE(WritePrivateProfileString("a", "k=", "v", "test.ini"));
    EXPECT_EQ(ReadWholeFile(ProfilePath()), before);
}

TEST(Profile, ARemovalFromAMissingFileLeavesItEmpty) {
    const struct { const char *key, *value; } cases[] = {{nullptr, nullptr}, {"k", nullptr}, {nullptr, "v"}};
    for (const auto& c : cases) {
        std::filesystem::remove(ProfilePath());
        EXPECT_TRUE(WritePrivateProfileString("a", c.key, c.value, "Test.ini"));
        ASSERT_TRUE(std::filesystem::exists(ProfilePath())) << (c.key ? c.key : "no key");
        EXPECT_EQ(ReadWholeFile(ProfilePath()), "");
    }
}

TEST(Profile, ALoneCarriageReturnEndsALine) {
    WriteWholeFile(ProfilePath(), "[a]\rx=1\r\ry = 2\r[b]\rx=3");
    const struct {
        const char *section, *key, *text;
    } cases[] = {{"a", "x", "1"}, {"a", "y", "2"}, {"b", "x", "3"}, {"b", "y", "none"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "none", "test.ini"), c.text) << c.section << c.key;
    ASSERT_TRUE(WritePrivateProfileString("a", "z", "4", "test.ini"));
    EXPECT_EQ(ReadWholeFile(ProfilePath()), "[a]\rx=1\r\ry = 2\rz=4\r[b]\rx=3");
}

TEST(Profile, DefaultsLoseTrailingBlanks) {
    WriteWholeFile(ProfilePath(), "[a]\r\nx=1\r\n");
    const struct {
        const char *fallback, *text;
    } cases[] = {{"  left  ", "  left"}, {"none   ", "none"}, {"   ", ""}, {"", ""}, {nullptr, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetPrivateProfileString("a", "y", c.fallback, "test.ini"), c.text);
        char buffer[16] = "garbage";
        EXPECT_EQ(GetPrivateProfileString("a", "y", c.fallback, buffer, sizeof buffer, "test.ini"),
                  int(strlen(c.text)));
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST(Profile, NumbersReadAsTheSystemReadsThem) {
    const struct {
        const char* value;
        int number;
    } cases[] = {{"+12", 12},
                 {"-12", -12},
                 {"+", 0},
                 {"-", 0},
                 {"12 34", 12},
                 {"2147483647", 2147483647},
                 {"2147483648", int(0x80000000u)},
                 {"4294967297", 1},
                 {"-4294967295", 1},
                 {"+-1", 0},
                 {"0x10", 0},
                 {"007", 7},
                 {"x1", 0}};
    for (const auto& c : cases) {
        WriteWholeFile(ProfilePath(), std::string("[a]\r\nn=") + c.value + "\r\n");
        EXPECT_EQ(GetPrivateProfileInt("a", "n", 99, "test.ini"), c.number) << c.value;
    }
}

TEST(Profile, NullArgumentsFindAndWriteNothing) {
    const std::string before = "[a]\r\nx=1\r\n[b]\r\ny=2\r\n";
    WriteWholeFile(ProfilePath(), before);
    const struct {
        const char *section, *key, *file;
    } reads[] = {{nullptr, "x", "test.ini"},
                 {"a", "x", nullptr},
                 {nullptr, nullptr, "test.ini"},
                 {"a", nullptr, nullptr},
                 {nullptr, nullptr, nullptr}};
    for (const auto& c : reads) {
        EXPECT_EQ(GetPrivateProfileInt(c.section, c.key ? c.key : "x", 5, c.file), 5);
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "none", c.file), "none");
        char buffer[8] = "garbage";
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "none", buffer, sizeof buffer, c.file), 4);
        EXPECT_STREQ(buffer, "none");
    }
    EXPECT_EQ(GetPrivateProfileString("a", nullptr, "none", "test.ini"), "none");
    EXPECT_EQ(GetPrivateProfileInt("a", nullptr, 5, "test.ini"), 5);
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, nullptr, nullptr, 0, nullptr), 0);

    const struct {
        const char *section, *key, *value, *file;
    } writes[] = {{nullptr, nullptr, nullptr, "test.ini"}, {nullptr, "x", "3", "test.ini"},
                  {nullptr, nullptr, "3", "test.ini"},     {"a", "x", "3", nullptr},
                  {"a", nullptr, nullptr, nullptr},        {nullptr, nullptr, nullptr, nullptr}};
    for (const auto& c : writes) {
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, c.file));
        EXPECT_EQ(ReadWholeFile(ProfilePath()), before);
    }
    EXPECT_EQ(GetProfileString(nullptr, "sDecimal", "none"), "none");
    EXPECT_FALSE(WriteProfileString(nullptr, "x", "1"));
}

TEST(Profile, TheSystemProfileHasValuesOfItsOwn) {
    EXPECT_EQ(GetProfileString("intl", "sDecimal", "."), ",");
    EXPECT_EQ(GetPrivateProfileString("windows", "DEVICE", "", "win.ini"), "PDF-Datei,PDF,FILE:");
    ASSERT_TRUE(WriteProfileString("intl", "sDecimal", "."));
    EXPECT_EQ(GetProfileString("intl", "sDecimal", ""), ".");
}
