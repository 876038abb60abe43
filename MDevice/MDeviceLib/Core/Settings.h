// Player settings in the profile file beside the program (or in the user data folder).
#pragma once

#include <initializer_list>
#include <string>

// Sentinel default: a stored value equal to it counts as missing.
inline constexpr int kSettingMissing = 444444;

// Reads an integer from [section] key of the named settings file. The value read (444444 when
// missing) is always stored in value; returns 1 when found, 0 when missing.
int ReadSettingInt(const char* fileName, const char* section, const char* key, int& value);
// Writes the value with "%ld"; returns 1 on success.
int WriteSettingInt(const char* fileName, const char* section, const char* key, int value);

// Reads a text value; returns 1 when found (value set), 0 when missing (value untouched).
int ReadSettingString(const char* fileName, const char* section, const char* key, std::string& value);
// Writes a text value as it stands; returns 1 on success.
int WriteSettingString(const char* fileName, const char* section, const char* key, const std::string& value);

// One key and its value for WriteSettingInts.
struct SettingInt {
    const char* key;
    int value;
};
// Writes several keys of one section in a single rewrite of the file (each value with "%ld");
// returns 1 on success.
int WriteSettingInts(const char* fileName, const char* section, std::initializer_list<SettingInt> values);
