// The INI store: parse rules, the cache, look-ups and number parsing, the reading family with
// its fatal message, section enumeration and the save format.
#include <gtest/gtest.h>

#include "MDevice/MDeviceLib/File/MFile.h"
#include "MDevice/MDeviceLib/File/private/MFolderFileSys.h"
#include "MDevice/MDeviceLib/Ini/IniValues.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"
#include "Support/FatalCatcher.h"
#include "Support/MemoryFiles.h"
#include "Support/TempDir.h"

namespace {

using pw::test::MemoryFiles;

// Each line of the sample tests one parse rule: a comment and a key that come before any section,
// a header padded with spaces, a key repeated as "WIDTH" in another case, a value that holds '=',
// a line with no key, a line with no '=', several number forms, a header that is only "[]", a
// second "[block]" that merges into BLOCK, an empty section, and a last line that has no newline
// and follows an LF-only line.
const char* const kSample =
    "; leading comment\r\n"
    "orphan = before any section\r\n"
    "[ Block ]\r\n"
    "Width = 40\r\n"
    "  height=  50  \r\n"
    "Note = a;b \"quoted\"\r\n"
    "Twice==x\r\n"
    "=no key\r\n"
    "no equals here\r\n"
    "WIDTH = 99\r\n"
    "Hex = 0x1F\r\n"
    "UpperHex = 0X1F\r\n"
    "BareHex = 0x\r\n"
    "Trailing = -12abc\r\n"
    "Point = 10 , 20\r\n"
    "Single = 7\r\n"
    "Half = 5,\r\n"
    "[]\r\n"
    "[block]\r\n"
    "Merged = yes\r\n"
    "[Zeta]\r\n"
    "[alpha]\n"
    "last = no newline";

class IniStore : public ::testing::Test {
protected:
    // Each test gets a new MemoryFiles and a new MIniFile. The file is stored as "GAME.INI", but
    // the tests ask for "game.ini", so every look-up also checks that file names are normalized.
    void SetUp() override
    {
        files.Put("GAME.INI", kSample);
        files.AcceptSaves();
        store.SetMFile(&files);
    }
    // Returns "<missing>" when GetStr fails. The buffer starts as "<untouched>", so a call that
    // succeeds but writes nothing would show up in the result.
    std::string Str(const char* app, const char* key)
    {
        char buffer[260] = "<untouched>";
        if (!store.GetStr("game.ini", app, key, buffer, sizeof buffer)) return "<missing>";
        return buffer;
    }
    MemoryFiles files;
    MIniFile store;
};

}  // namespace

// Only ASCII letters change case. High bytes stay as they are, so multibyte text keeps its
// meaning. All six ASCII whitespace kinds are trimmed, and a null pointer gives an empty name.
TEST(NormalizeName, UpperCasesAsciiAndTrimsWhitespace)
{
    EXPECT_EQ(NormalizeName(" \t\r\nini/Loading.ini\v\f "), "INI/LOADING.INI");
    EXPECT_EQ(NormalizeName("\xC4\xE3z"), "\xC4\xE3Z") << "GBK bytes pass unchanged";
    EXPECT_EQ(NormalizeName(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(NormalizeName("  "), "");
}

TEST_F(IniStore, ParseRules)
{
    struct Case {
        const char* app;
        const char* key;
        const char* value;
    };
    // Each row gives a section and a key as a caller would spell them, and the exact value
    // expected; "<missing>" means GetStr returned 0.
    const Case cases[] = {
        {"BLOCK", "Width", "40"},             // first value wins over "WIDTH = 99"
        {" block ", " HEIGHT ", "50"},        // names normalized, value trimmed
        {"Block", "Note", "a;b \"quoted\""},  // no inline comments or quotes
        {"Block", "Twice", "=x"},
        {"Block", "Merged", "yes"},  // repeated section merges
        {"alpha", "last", "no newline"},
        {"Block", "orphan", "<missing>"},
        {"Block", "no equals here", "<missing>"},
        {"Block", "", "<missing>"},
        {"Missing", "Width", "<missing>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Str(c.app, c.key), c.value) << c.app << "/" << c.key;
    // "[ Block ]" and "[block]" both normalize to BLOCK and count once. Adding ZETA and ALPHA
    // gives 3. Neither the orphan key nor "[]" adds a section.
    EXPECT_EQ(store.GetAppCount("game.ini"), 3) << "BLOCK, ZETA, ALPHA; the empty header is no section";
}

TEST_F(IniStore, GetIntReadsHexOnlyWithLowerCasePrefix)
{
    struct Case {
        const char* key;
        int value;
    };
    // A "0x" prefix reads as hex, so "0x1F" gives 31. With "0X1F", reading stops at the 'X' after
    // the 0, so the result is 0. "0x" with no digits gives 0, and "-12abc" keeps its leading -12.
    // GetInt still returns 1 in every case, because the key exists.
    for (const Case& c :
         {Case{"Width", 40}, Case{"Hex", 31}, Case{"UpperHex", 0}, Case{"BareHex", 0}, Case{"Trailing", -12}}) {
        // The output starts at 12345, so the test would catch a call that returns success without
        // writing it.
        int value = 12345;
        EXPECT_EQ(store.GetInt("game.ini", "Block", c.key, &value), 1) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
    // A missing key returns 0 and leaves the output as it was.
    int untouched = 777;
    EXPECT_EQ(store.GetInt("game.ini", "Block", "nothing", &untouched), 0);
    EXPECT_EQ(untouched, 777);
}

TEST_F(IniStore, GetStrNeverWritesPastTheBuffer)
{
    char small[4] = {'x', 'x', 'x', 'x'};
    // With a 4-byte buffer, three characters of the value are copied plus the terminator, and the
    // call still reports success. GetValue below returns the whole value, so only the copy was cut
    // short.
    EXPECT_EQ(store.GetStr("game.ini", "Block", "Note", small, sizeof small), 1);
    EXPECT_STREQ(small, "a;b");
    std::string whole;
    EXPECT_EQ(store.GetValue("game.ini", "Block", "Note", whole), 1);
    EXPECT_EQ(whole, "a;b \"quoted\"");
}

TEST_F(IniStore, FileNamesDifferingInCaseOrSpacesShareOneCacheEntry)
{
    EXPECT_EQ(Str("Block", "Width"), "40");
    char buffer[8];
    // " GAME.ini " normalizes to the same cache key as "game.ini", so the file is loaded only once
    // (loadCalls stays 1).
    EXPECT_EQ(store.GetStr(" GAME.ini ", "Block", "Width", buffer, sizeof buffer), 1);
    EXPECT_EQ(files.loadCalls, 1);
    files.Put("INI/A.INI", "[S]\nk=slash\n");
    files.Put("INI\\A.INI", "[S]\nk=backslash\n");
    // '/' and '\' are not treated as the same in the cache key, so these two names load two
    // different files.
    EXPECT_EQ(store.GetStr("ini/a.ini", "S", "k", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "slash");
    EXPECT_EQ(store.GetStr("ini\\a.ini", "S", "k", buffer, sizeof buffer), 1);
    // An 8-byte buffer holds 7 characters plus the terminator, so "backslash" comes back as
    // "backsla".
    EXPECT_STREQ(buffer, "backsla") << "a different entry, cut to the buffer";
}

TEST_F(IniStore, FailedLoadsAreRetriedAndSectionlessFilesAreMissing)
{
    files.Put("NOSECTION.INI", "; comment\nkey = value\n");
    // A file with no section counts as missing: there are zero sections and enumeration starts
    // with null.
    EXPECT_EQ(store.GetAppCount("nosection.ini"), 0);
    EXPECT_EQ(store.FindFirstApp("nosection.ini"), nullptr);
    // The first look-up of LATER.INI fails. The failure is not cached, so once the file exists the
    // next call loads it.
    EXPECT_EQ(store.GetAppCount("later.ini"), 0);
    files.Put("LATER.INI", "[Now]\n");
    EXPECT_EQ(store.GetAppCount("later.ini"), 1);
    EXPECT_EQ(store.GetAppCount(""), 0);
    // A store that was never given a file system answers 0 and does not fail.
    MIniFile noFiles;
    EXPECT_EQ(noFiles.GetAppCount("game.ini"), 0);
}

TEST_F(IniStore, SectionEnumerationIsSortedAndUpperCase)
{
    std::vector<std::string> names;
    // FindFirstApp starts the walk and FindNextApp goes on until it returns null. Names come back
    // sorted and in upper case.
    for (const char* name = store.FindFirstApp("game.ini"); name; name = store.FindNextApp()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"ALPHA", "BLOCK", "ZETA"}));
    // Calling again after the end keeps returning null. So does a store on which FindFirstApp was
    // never called.
    EXPECT_EQ(store.FindNextApp(), nullptr);
    MIniFile fresh;
    EXPECT_EQ(fresh.FindNextApp(), nullptr);
}

TEST_F(IniStore, ReadingFamilyUsesTheCurrentFileAndSection)
{
    // The three-argument readers take a key, a required flag and a default, and use the file and
    // section set here. The four-argument forms name their own section.
    store.SetIniFileName("game.ini");
    store.SetAppName("block");
    EXPECT_EQ(store.ReadInt("Width", 1, 0), 40);
    EXPECT_EQ(store.ReadInt("Absent", 0, -3), -3);
    // "Single = 7" reads as 1, so any nonzero value counts as true.
    EXPECT_EQ(store.ReadBool("Single", 0, 0), 1);
    EXPECT_EQ(store.ReadBool("Absent", 0, 0), 0);
    // The result is kept here and checked only after more ReadStr calls, which shows that each
    // call returns its own string.
    const std::string note = store.ReadStr("Note", 1, "dflt");
    EXPECT_EQ(store.ReadStr("Absent", 0, "dflt"), "dflt");
    // A null default for a missing key gives an empty string.
    EXPECT_EQ(store.ReadStr("Absent", 0, nullptr), "");
    EXPECT_EQ(note, "a;b \"quoted\"") << "a later read leaves an earlier result alone";
    // The four-argument ReadInt looks only in the section it names. ZETA has no Width, so the
    // result is the default 5 and not BLOCK's 40.
    EXPECT_EQ(store.ReadInt("Zeta", "Width", 0, 5), 5);
    // A null file or section name leaves the current one in place, so the next read still uses
    // game.ini/BLOCK.
    store.SetAppName(nullptr);
    store.SetIniFileName(nullptr);
    EXPECT_EQ(store.ReadInt("Width", 0, 0), 40) << "null leaves the current names";

    struct PointCase {
        const char* key;
        int x, y;
    };
    // "10 , 20" splits at the comma into 10 and 20. "5," gives y = 0. A value with no comma
    // ("Single"), like a missing key, leaves the defaults -1 and -2.
    for (const PointCase& c : {PointCase{"Point", 10, 20}, PointCase{"Single", -1, -2}, PointCase{"Half", 5, 0},
                               PointCase{"Absent", -1, -2}}) {
        const MIniPoint p = store.ReadPoint(c.key, 0, -1, -2);
        EXPECT_EQ(p.x, c.x) << c.key;
        EXPECT_EQ(p.y, c.y) << c.key;
    }
}

TEST(IniValues, PointsSplitAtTheFirstCommaAsDecimalNumbers)
{
    struct Case {
        const char* text;
        bool found;
        int x, y;
    };
    // x and y each keep only the low 32 bits. 4294967297 is 2^32 + 1, so x becomes 1, and the
    // negative value becomes -1. "1,2,3" splits at the first comma, and "2,3" is then read as 2.
    // "+3x" stops at the 'x'. Input with no comma returns false and leaves x and y as they were.
    for (const Case& c :
         {Case{"10,20", true, 10, 20}, Case{"120, 45", true, 120, 45}, Case{" -7 \t, +3x", true, -7, 3},
          Case{"5,", true, 5, 0}, Case{",9", true, 0, 9}, Case{"1,2,3", true, 1, 2},
          Case{"4294967297,-4294967297", true, 1, -1}, Case{"12", false, -1, -2}, Case{"", false, -1, -2}}) {
        int x = -1;
        int y = -2;
        EXPECT_EQ(pw::ParseIniPoint(c.text, x, y), c.found) << c.text;
        EXPECT_EQ(x, c.x) << c.text;
        EXPECT_EQ(y, c.y) << c.text;
    }
}

TEST(IniValues, MissingKeyReportNamesFileSectionAndKey)
{
    // The message always has the form "file : section : key  not find!!", with two spaces before
    // "not". Null names print as empty strings.
    EXPECT_EQ(pw::test::ExpectFatal([] { pw::ReportMissingIniKey("a.ini", "Sec", "Key"); }),
              "a.ini : Sec : Key  not find!!");
    EXPECT_EQ(pw::test::ExpectFatal([] { pw::ReportMissingIniKey(nullptr, nullptr, nullptr); }), " :  :   not find!!");
}

TEST_F(IniStore, MissingRequiredKeyIsFatalWithFileSectionAndKey)
{
    store.SetIniFileName("game.ini");
    store.SetAppName("Block");
    // The message names the file and section exactly as they were set ("game.ini", "Block"), not
    // in their normalized form. The four-argument ReadStr names its own section "Other" instead of
    // the current one.
    EXPECT_EQ(pw::test::ExpectFatal([&] { store.ReadInt("Depth", 1, 0); }), "game.ini : Block : Depth  not find!!");
    EXPECT_EQ(pw::test::ExpectFatal([&] { store.ReadStr("Other", "Key", 1, ""); }),
              "game.ini : Other : Key  not find!!");
    EXPECT_EQ(pw::test::ExpectFatal([&] { store.ReadPoint("Nope", 1, 0, 0); }), "game.ini : Block : Nope  not find!!");
}

TEST_F(IniStore, WriteStrRewritesTheWholeFileSortedAndNormalized)
{
    // Any write rewrites the whole file from the cache. Sections and keys are sorted and
    // upper-cased and written as "KEY = value". Lines end in CRLF and each section ends with a
    // blank line. Keys outside any section and all comments are dropped.
    store.WriteStr("Game.ini", "block", "Width", "41");
    store.WriteInt("Game.ini", "New Section", "count", -7);
    ASSERT_EQ(files.saved.count("Game.ini"), 1u) << "saved under the name as given";
    const std::string text = files.saved["Game.ini"];
    // ALPHA sorts first, so the text before "[BLOCK]" is just that section.
    EXPECT_EQ(text.substr(0, text.find("[BLOCK]")), "[ALPHA]\r\nLAST = no newline\r\n\r\n");
    // BAREHEX is BLOCK's first key in sorted order. WIDTH is its last, which is why the check
    // below finds "WIDTH = 41" directly followed by the new section.
    EXPECT_NE(text.find("[BLOCK]\r\nBAREHEX = 0x\r\n"), std::string::npos);
    EXPECT_NE(text.find("WIDTH = 41\r\n\r\n[NEW SECTION]\r\nCOUNT = -7\r\n\r\n[ZETA]\r\n\r\n"), std::string::npos)
        << text;
    // "NOTE = a" is 8 characters, so this checks that the first ';' left in the file is the one
    // inside the Note value.
    EXPECT_EQ(text.find(";"), text.find("NOTE = a;b") + 8) << "comments are gone";
    // The write also updates the cache, so a read in the same store sees 41 without loading again.
    EXPECT_EQ(Str("Block", "Width"), "41");
    // A second run reads the same values back from the saved text.
    MemoryFiles next;
    next.Put("GAME.INI", text);
    MIniFile again;
    again.SetMFile(&next);
    int value = 0;
    EXPECT_EQ(again.GetInt("game.ini", "new section", "COUNT", &value), 1);
    EXPECT_EQ(value, -7);
    char buffer[64];
    EXPECT_EQ(again.GetStr("game.ini", "Block", "Note", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "a;b \"quoted\"");
}

TEST_F(IniStore, WritingAFileThatCannotBeLoadedIsFatal)
{
    // A file that cannot be loaded aborts through an assertion, whose text is returned by
    // ExpectFatal.
    const std::string message = pw::test::ExpectFatal([&] { store.WriteStr("absent.ini", "A", "B", "C"); });
    EXPECT_NE(message.find("ASSERT(bIsSuccess)"), std::string::npos) << message;
}

TEST_F(IniStore, ClearAllForgetsTheCache)
{
    EXPECT_EQ(Str("Block", "Width"), "40");
    store.ClearAll();
    // After ClearAll the cache is empty, so the next read loads the replaced file.
    files.Put("GAME.INI", "[Block]\nWidth=1\n");
    EXPECT_EQ(Str("Block", "Width"), "1");
}

TEST(IniStoreOnDisk, WriteStrSavesThroughTheFolderFileSystem)
{
    pw::test::TempDir dir;
    dir.Write("Options.ini", "[Sound]\nVolume = 3\n");
    MFolderFileSys folder;
    MIniFile store;
    store.SetMFile(&folder);
    const std::string path = dir.File("Options.ini");
    // Through the folder file system the full path is written in place. The LF-only input comes
    // back in the normalized CRLF format.
    store.WriteInt(path.c_str(), "Sound", "Volume", 5);
    EXPECT_EQ(dir.Read("Options.ini"), "[SOUND]\r\nVOLUME = 5\r\n\r\n");
}
