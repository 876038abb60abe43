// A fresh temporary folder for one test.
#include "Support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDevice/MDeviceLib/Core/Paths.h"

namespace pw::test {

TempDir::TempDir()
{
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder; when that fails, the
    // path stays empty and the destructor removes nothing.
    std::string pattern = (std::filesystem::temp_directory_path() / "pairwick-test-XXXXXX").string();
    m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(File(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(const std::string& name) const
{
    // A missing file reads as the empty string.
    std::ifstream in(File(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

ScopedUserDir::ScopedUserDir()
{
    // m_dir is already made when this body runs, so the three settings point at one existing
    // folder.
    SetExecutableDirOverride(m_dir.Path());
    SetUserDataDirOverride(m_dir.Path());
    LogSettings settings;
    settings.folder = m_dir.Path();
    SetLogSettings(settings);
}

ScopedUserDir::~ScopedUserDir()
{
    // Resets to no override and to default log settings, not to whatever was set before.
    SetExecutableDirOverride("");
    SetUserDataDirOverride("");
    SetLogSettings(LogSettings{});
}

}  // namespace pw::test
