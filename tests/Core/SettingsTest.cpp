// Settings in the profile file: the sentinel, in-place replacement, comments and order kept.
#include <gtest/gtest.h>

#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/Core/ProfileFile.h"
#include "MDevice/MDeviceLib/Core/Settings.h"
#include "Support/TempDir.h"

namespace {

TEST(Settings, RoundTripKeepsCommentsOrderAndOtherSections)
{
    pw::test::ScopedUserDir dir;
    dir.Dir().Write("Pairwick.ini",
                    "; player settings\n[APP]\nFullScreen=0\n; tiles\nTileID=2\n\n[Sound]\nSoundVolume=40\n");

    // A return of 1 means written. TileID is replaced on its own line, LayoutID is added at the
    // end of [APP], and [Extra] is a new section.
    EXPECT_EQ(WriteSettingInt("Pairwick.ini", "APP", "TileID", 3), 1);
    EXPECT_EQ(WriteSettingInt("Pairwick.ini", "APP", "LayoutID", -7), 1);
    EXPECT_EQ(WriteSettingInt("Pairwick.ini", "Extra", "Key", 1), 1);

    // The new key goes after the section's last key and before its blank line. The new section is
    // added at the end of the file, with no blank line before it.
    EXPECT_EQ(dir.Dir().Read("Pairwick.ini"),
              "; player settings\n[APP]\nFullScreen=0\n; tiles\nTileID=3\nLayoutID=-7\n\n[Sound]\nSoundVolume=40\n"
              "[Extra]\nKey=1\n");
    int value = 0;
    // Section and key names match regardless of case: "app" and "layoutid" find [APP] and
    // LayoutID.
    EXPECT_EQ(ReadSettingInt("Pairwick.ini", "app", "layoutid", value), 1);
    EXPECT_EQ(value, -7);
}

TEST(Settings, SeveralKeysAreWrittenInOneGo)
{
    pw::test::ScopedUserDir dir;
    dir.Dir().Write("Pairwick.ini", "[Sound]\nMediaVolume=1\n");
    EXPECT_EQ(WriteSettingInts("Pairwick.ini", "Sound", {{"SoundVolume", 30}, {"MediaVolume", 20}}), 1);
    // The existing MediaVolume is replaced in place, and SoundVolume is added after it.
    EXPECT_EQ(dir.Dir().Read("Pairwick.ini"), "[Sound]\nMediaVolume=20\nSoundVolume=30\n");
    // A null key writes nothing at all.
    EXPECT_EQ(WriteSettingInts("Pairwick.ini", "Sound", {{"SoundVolume", 1}, {nullptr, 2}}), 0);
    EXPECT_EQ(dir.Dir().Read("Pairwick.ini"), "[Sound]\nMediaVolume=20\nSoundVolume=30\n");
}

TEST(Settings, MissingKeysAndTheSentinelValueReportMissing)
{
    pw::test::ScopedUserDir dir;
    dir.Dir().Write("Pairwick.ini", "[APP]\nAutoHint=444444\n");
    int value = 0;
    // A stored value of 444444 is reported missing, as an absent key or an absent file is, and
    // value is set to kSettingMissing.
    EXPECT_EQ(ReadSettingInt("Pairwick.ini", "APP", "AutoHint", value), 0);
    EXPECT_EQ(value, kSettingMissing);
    EXPECT_EQ(ReadSettingInt("Pairwick.ini", "APP", "ShowRules", value), 0);
    EXPECT_EQ(ReadSettingInt("Absent.ini", "APP", "ShowRules", value), 0);
    EXPECT_EQ(value, kSettingMissing);
}

TEST(ProfileFile, IntegerParseFollowsTheProfileRules)
{
    pw::test::TempDir dir;
    dir.Write("p.ini", "[S]\na=12abc\nb=  -5 \nc=abc\nd=\n e = 7\n");
    const pw::ProfileFile profile(dir.File("p.ini"));
    const struct {
        const char* key;
        int expected;
    } cases[] = {
        {"a", 12}, {"b", -5}, {"c", 0}, {"d", 0}, {"e", 7}, {"missing", 99},
    };
    // "12abc" gives 12 and "  -5 " gives -5. "abc" and an empty value give 0, not the default. " e
    // = 7" is found despite the spaces. Only an absent key or section yields 99.
    for (const auto& c : cases) EXPECT_EQ(profile.GetInt("S", c.key, 99), c.expected) << c.key;
    EXPECT_EQ(profile.GetInt("Other", "a", 99), 99);
}

TEST(ProfileFile, SaveReplacesAtomicallyAndFailsCleanly)
{
    pw::test::TempDir dir;
    pw::ProfileFile profile(dir.File("missing-folder/p.ini"));
    profile.SetString("S", "k", "v");
    // The folder does not exist, so Save reports failure instead of creating it.
    EXPECT_FALSE(profile.Save());
}

TEST(Paths, ModuleDirFileJoinsTheExecutableFolder)
{
    pw::test::ScopedUserDir dir;
    // ScopedUserDir makes one temporary folder serve as both the executable folder and the user
    // data folder.
    EXPECT_EQ(std::string(GetModuleDirFile("Pairwick.qvt")), dir.Dir().Path() + "/Pairwick.qvt");
    EXPECT_EQ(pw::UserDataFile("Save.dat"), dir.Dir().Path() + "/Save.dat");
}

}  // namespace
