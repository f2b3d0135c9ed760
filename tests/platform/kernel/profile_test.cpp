#include "platform/kernel/profile.h"

#include <gtest/gtest.h>

#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "tests/support/files.h"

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
        {nullptr, nullptr, nullptr, before.c_str()},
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

TEST(Profile, TheSystemProfileHasValuesOfItsOwn) {
    EXPECT_EQ(GetProfileString("intl", "sDecimal", "."), ",");
    EXPECT_EQ(GetPrivateProfileString("windows", "DEVICE", "", "win.ini"), "PDF-Datei,PDF,FILE:");
    ASSERT_TRUE(WriteProfileString("intl", "sDecimal", "."));
    EXPECT_EQ(GetProfileString("intl", "sDecimal", ""), ".");
}
