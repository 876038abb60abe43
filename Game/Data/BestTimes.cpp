// CBestTimes: the best-times tables, their ordering rule and their file.
#include "Game/Data/BestTimes.h"

#include <cstring>

#include "Game/Data/ByteIo.h"
#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/File/Compress.h"

namespace {
constexpr const char* kScoreFileName = "Score.dat";
constexpr size_t kTimeOffset = 36;

int Wrap(int n, int count)
{
    const int index = n % count;
    return index < 0 ? index + count : index;
}

std::string CutName(const std::string& name)
{
    const std::string terminated(name.c_str());
    return terminated.size() > CBestTimes::kNameLength ? terminated.substr(0, CBestTimes::kNameLength) : terminated;
}
}  // namespace

CBestTimes& CBestTimes::Instance()
{
    static CBestTimes instance;
    return instance;
}

std::string CBestTimes::ScoreFilePath()
{
    return pw::UserDataFile(kScoreFileName);
}

int CBestTimes::TableIndex(int nLayout) const
{
    return Wrap(nLayout, GetTableCount());
}

CBestTimes::Table& CBestTimes::TableFor(int nLayout)
{
    if (m_vecTables.empty())
        m_vecTables.assign(1, Table(kEntryCount));
    return m_vecTables[static_cast<size_t>(TableIndex(nLayout))];
}

const CBestTimes::Table& CBestTimes::TableFor(int nLayout) const
{
    static const Table kEmpty(kEntryCount);
    return m_vecTables.empty() ? kEmpty : m_vecTables[static_cast<size_t>(TableIndex(nLayout))];
}

void CBestTimes::Load(int nTableCount)
{
    m_vecTables.assign(static_cast<size_t>(nTableCount < 1 ? 1 : nTableCount), Table(kEntryCount));
    std::vector<uint8_t> data;
    if (!ReadDataFile(ScoreFilePath().c_str(), data))
        return;
    if (!Decode(data))
        Save();
}

int CBestTimes::Save() const
{
    const std::vector<uint8_t> data = Encode();
    return WriteDataFile(ScoreFilePath().c_str(), data.data(), static_cast<int>(data.size()));
}

std::vector<uint8_t> CBestTimes::Encode() const
{
    std::vector<uint8_t> data(m_vecTables.size() * kTableBytes, 0);
    size_t offset = 0;
    for (const Table& table : m_vecTables)
        for (const Entry& entry : table) {
            const std::string name = CutName(entry.strName);
            std::memcpy(data.data() + offset, name.data(), name.size());
            const auto time = static_cast<uint32_t>(entry.nSeconds);
            for (int i = 0; i < 4; ++i)
                data[offset + kTimeOffset + i] = static_cast<uint8_t>(time >> (8 * i));
            offset += kEntryBytes;
        }
    return data;
}

bool CBestTimes::Decode(const std::vector<uint8_t>& data)
{
    if (data.size() != m_vecTables.size() * kTableBytes)
        return false;
    size_t offset = 0;
    for (Table& table : m_vecTables)
        for (Entry& entry : table) {
            const char* field = reinterpret_cast<const char*>(data.data() + offset);
            // A damaged name field may lack its zero: never read past the 33 bytes.
            entry.strName.assign(field, strnlen(field, kNameField));
            entry.strName = CutName(entry.strName);
            pw::data::ByteReader time(data.data() + offset + kTimeOffset, 4);
            int32_t seconds = 0;
            time.Int32(seconds);
            entry.nSeconds = seconds;
            offset += kEntryBytes;
        }
    return true;
}

const CBestTimes::Entry& CBestTimes::GetEntry(int nLayout, int i) const
{
    return TableFor(nLayout)[static_cast<size_t>(Wrap(i, kEntryCount))];
}

int CBestTimes::Qualifies(int nLayout, int nSeconds) const
{
    const Entry& last = TableFor(nLayout).back();
    return last.nSeconds == 0 || last.nSeconds > nSeconds ? 1 : 0;
}

int CBestTimes::Insert(int nLayout, const std::string& strName, int nSeconds)
{
    Table& table = TableFor(nLayout);
    const Entry entry{CutName(strName), nSeconds};
    int position = 0;
    for (; position < kEntryCount; ++position) {
        Entry& slot = table[static_cast<size_t>(position)];
        if (slot.nSeconds == 0) {
            slot = entry;
            break;
        }
        if (slot.nSeconds > nSeconds) {
            table.insert(table.begin() + position, entry);
            table.pop_back();
            break;
        }
    }
    Save();
    return position;
}

void CBestTimes::ClearTable(int nLayout)
{
    for (Entry& entry : TableFor(nLayout))
        entry = Entry{};
    Save();
}
