// CBestTimes: the best-times tables, their ordering rule, their file and the merge with what
// another writer put there.
#include "Game/Data/BestTimes.h"

#include <algorithm>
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

bool HoldableTime(int nSeconds) { return nSeconds >= 0 && nSeconds <= CBestTimes::kLongestTime; }

using Entry = CBestTimes::Entry;
using Table = std::vector<Entry>;

bool SameEntry(const Entry& a, const Entry& b) { return a.nSeconds == b.nSeconds && a.strName == b.strName; }

// The filled entries of a, less one equal entry for every filled entry of b: the entries a has
// beyond b, counting repeats.
Table Beyond(const Table& a, const Table& b)
{
    Table rest;
    for (const Entry& entry : a)
        if (entry.nSeconds != 0) rest.push_back(entry);
    for (const Entry& entry : b) {
        if (entry.nSeconds == 0) continue;
        const auto found = std::find_if(rest.begin(), rest.end(), [&](const Entry& e) { return SameEntry(e, entry); });
        if (found != rest.end()) rest.erase(found);
    }
    return rest;
}

// Mine with the file's changes since known applied: entries another writer removed go, entries
// it added come in. Then fastest first (mine before theirs at equal times), cut to ten.
Table MergeTable(const Table& known, const Table& mine, const Table& theirs)
{
    Table merged = Beyond(mine, Beyond(known, theirs));
    const Table added = Beyond(theirs, known);
    merged.insert(merged.end(), added.begin(), added.end());
    std::stable_sort(merged.begin(), merged.end(),
                     [](const Entry& a, const Entry& b) { return a.nSeconds < b.nSeconds; });
    merged.resize(CBestTimes::kEntryCount);
    return merged;
}

}  // namespace

CBestTimes& CBestTimes::Instance()
{
    static CBestTimes instance;
    return instance;
}

std::string CBestTimes::ScoreFilePath() { return pw::UserDataFile(kScoreFileName); }

int CBestTimes::TableIndex(int nLayout) const { return Wrap(nLayout, GetTableCount()); }

CBestTimes::Table& CBestTimes::TableFor(int nLayout)
{
    if (m_vecTables.empty()) m_vecTables.assign(1, Table(kEntryCount));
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
    m_vecKnown = m_vecTables;
    std::vector<uint8_t> data;
    if (!ReadDataFile(ScoreFilePath().c_str(), data)) return;
    if (Decode(data))
        m_vecKnown = m_vecTables;
    else
        Save();
}

int CBestTimes::Save()
{
    Refresh();
    return Write();
}

void CBestTimes::Refresh()
{
    std::vector<uint8_t> data;
    Tables theirs;
    if (m_vecKnown.size() != m_vecTables.size() || !ReadDataFile(ScoreFilePath().c_str(), data) ||
        !DecodeTables(data, theirs))
        return;
    for (size_t i = 0; i < m_vecTables.size(); ++i)
        m_vecTables[i] = MergeTable(m_vecKnown[i], m_vecTables[i], theirs[i]);
    // Until a write succeeds, the file holds theirs: a later merge must not count the changes
    // only this object has made as removals by another writer.
    m_vecKnown = std::move(theirs);
}

int CBestTimes::Write()
{
    const std::vector<uint8_t> data = Encode();
    if (!WriteDataFile(ScoreFilePath().c_str(), data.data(), static_cast<int>(data.size()))) return 0;
    m_vecKnown = m_vecTables;
    return 1;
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
            for (int i = 0; i < 4; ++i) data[offset + kTimeOffset + i] = static_cast<uint8_t>(time >> (8 * i));
            offset += kEntryBytes;
        }
    return data;
}

bool CBestTimes::Decode(const std::vector<uint8_t>& data)
{
    Tables tables;
    if (!DecodeTables(data, tables)) return false;
    m_vecTables = std::move(tables);
    return true;
}

bool CBestTimes::DecodeTables(const std::vector<uint8_t>& data, Tables& out) const
{
    if (data.size() != m_vecTables.size() * kTableBytes) return false;
    out.assign(m_vecTables.size(), Table(kEntryCount));
    size_t offset = 0;
    for (Table& table : out)
        for (Entry& entry : table) {
            const char* field = reinterpret_cast<const char*>(data.data() + offset);
            // A damaged name field may lack its zero: never read past the 33 bytes.
            entry.strName.assign(field, strnlen(field, kNameField));
            entry.strName = CutName(entry.strName);
            pw::data::ByteReader time(data.data() + offset + kTimeOffset, 4);
            int32_t seconds = 0;
            time.Int32(seconds);
            // A well-formed file with an impossible time was not written by this table: it
            // is damaged like one of the wrong size.
            if (!HoldableTime(seconds)) return false;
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
    if (!HoldableTime(nSeconds)) return 0;
    const Entry& last = TableFor(nLayout).back();
    return last.nSeconds == 0 || last.nSeconds > nSeconds ? 1 : 0;
}

int CBestTimes::Insert(int nLayout, const std::string& strName, int nSeconds)
{
    // Merged first, so the position returned is the one the entry has in the file.
    Refresh();
    Table& table = TableFor(nLayout);
    const Entry entry{CutName(strName), nSeconds};
    int position = HoldableTime(nSeconds) ? 0 : kEntryCount;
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
    Write();
    return position;
}

void CBestTimes::ClearTable(int nLayout)
{
    // Merged first, so the clear also takes what another writer had entered.
    Refresh();
    for (Entry& entry : TableFor(nLayout)) entry = Entry{};
    Write();
}
