// CGameStats: the statistics records, their updates and their file.
#include "Game/Data/GameStats.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

#include "Game/Data/ByteIo.h"
#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/File/Compress.h"

namespace {
constexpr const char* kStatsFileName = "Stats.dat";
constexpr int32_t kMaxCount = std::numeric_limits<int32_t>::max();

// Maps any n, negative included, into [0, count). The C++ % keeps the sign of n, so a negative
// remainder is moved up by count: Wrap(-1, 5) gives -1 + 5 = 4, and Wrap(7, 5) gives 2. count must
// be above 0.
int Wrap(int n, int count)
{
    const int index = n % count;
    return index < 0 ? index + count : index;
}

// Counters stop at the largest value the file holds rather than wrapping to negative.
void Bump(int32_t& n)
{
    // A counter already at the largest int32_t stays there.
    if (n < kMaxCount) ++n;
}

using Record = CGameStats::Record;

// What this program could have written: every value in range and the values consistent with
// one another.
bool Plausible(const Record& r)
{
    // Every field must be at least 0, because the counters and times are only ever incremented or
    // set from non-negative seconds.
    if (r.nStarted < 0 || r.nFinished < 0 || r.nAbandoned < 0 || r.nBestSeconds < 0 || r.nLastSeconds < 0 ||
        r.nTotalSeconds < 0 || r.nStreak < 0 || r.nBestStreak < 0 || r.nHints < 0 || r.nShuffles < 0 || r.nUndos < 0)
        return false;
    // With no finished game, OnFinished has never run, so every time and streak field must still
    // be 0.
    if (r.nFinished == 0)
        return r.nBestSeconds == 0 && r.nLastSeconds == 0 && r.nTotalSeconds == 0 && r.nStreak == 0 &&
               r.nBestStreak == 0;
    // Every finished time is at least the best one, and the last one is among them.
    return r.nBestSeconds <= r.nLastSeconds && r.nTotalSeconds >= int64_t{r.nBestSeconds} * r.nFinished &&
           r.nTotalSeconds >= r.nLastSeconds && r.nStreak <= r.nBestStreak && r.nBestStreak <= r.nFinished;
}

void WriteInt64(pw::data::ByteWriter& out, int64_t value)
{
    // Going through uint64_t keeps the bit pattern of a negative value: -1 is written as two
    // 0xFFFFFFFF words, low first.
    const auto bits = static_cast<uint64_t>(value);
    out.Int32(static_cast<int32_t>(static_cast<uint32_t>(bits)));
    out.Int32(static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)));
}

bool ReadInt64(pw::data::ByteReader& in, int64_t& value)
{
    int32_t low = 0;
    int32_t high = 0;
    if (!in.Int32(low) || !in.Int32(high)) return false;
    // Each half is widened as unsigned so that the low word's sign bit does not spread into the
    // high word.
    value = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 | static_cast<uint32_t>(low));
    return true;
}

}  // namespace

int32_t CGameStats::Record::AverageSeconds() const
{
    if (nFinished <= 0) return 0;
    // Adds half the divisor so that the integer division rounds to nearest: a total of 10 over 4
    // games gives (10 + 2) / 4 = 3, and 9 over 4 gives 11 / 4 = 2.
    return static_cast<int32_t>((nTotalSeconds + nFinished / 2) / nFinished);
}

CGameStats& CGameStats::Instance()
{
    static CGameStats instance;
    return instance;
}

std::string CGameStats::StatsFilePath() { return pw::UserDataFile(kStatsFileName); }

void CGameStats::Load(int nLayoutCount)
{
    // Starts from zeroed records, clamped to 1..kMaxRecords: 0 layouts gives 1 record and 5000
    // gives 1000. These remain whenever the file is missing or rejected.
    m_vecRecords.assign(static_cast<size_t>(std::clamp(nLayoutCount, 1, kMaxRecords)), Record{});
    m_bDirty = false;
    m_bReadOnly = false;
    const std::string path = StatsFilePath();
    std::error_code error;
    // The error_code overload does not throw. A missing file, or one that cannot be checked, keeps
    // the zeroed records.
    if (!std::filesystem::exists(path, error)) return;
    std::vector<uint8_t> data;
    // A copy of the wanted count, because a successful Decode replaces m_vecRecords with the
    // file's own count.
    std::vector<Record> wanted = m_vecRecords;
    if (ReadDataFile(path.c_str(), data) && Decode(data)) {
        // A file with 3 records for 5 layouts grows to 5, and the 2 new ones are zero. A file with
        // 8 keeps all 8.
        if (m_vecRecords.size() < wanted.size()) m_vecRecords.resize(wanted.size());
        return;
    }
    // Decode failed. If the tag matches, the version is read again to tell a newer file from a
    // damaged one. kHeaderBytes guarantees the version word is there.
    if (data.size() >= kHeaderBytes && std::memcmp(data.data(), kTag, sizeof kTag) == 0) {
        pw::data::ByteReader in(data.data() + sizeof kTag, data.size() - sizeof kTag);
        int32_t version = 0;
        if (in.Int32(version) && version > kVersion) {
            LogError("Stats.dat: version %d is newer than this program's %d; statistics are not kept", version,
                     kVersion);
            // The zeroed records still count in memory, but Save never writes them, so the newer
            // file stays as it is.
            m_bReadOnly = true;
            return;
        }
    }
    // m_bDirty stays false, so the damaged file is only replaced at the first change and Save.
    LogError("Stats.dat: the file is damaged; statistics start again");
}

int CGameStats::Save()
{
    // Returns 1 with no write when nothing changed, and 0 when read-only, without writing.
    if (!m_bDirty || m_bReadOnly) return m_bReadOnly ? 0 : 1;
    const std::vector<uint8_t> data = Encode();
    if (!WriteDataFile(StatsFilePath().c_str(), data.data(), static_cast<int>(data.size()))) {
        LogError("Stats.dat: could not be written");
        return 0;
    }
    m_bDirty = false;
    return 1;
}

CGameStats::Record& CGameStats::RecordFor(int nLayout)
{
    // Before Load there are no records. One is made, so every layout wraps onto it and Wrap never
    // gets a count of 0.
    if (m_vecRecords.empty()) m_vecRecords.assign(1, Record{});
    return m_vecRecords[static_cast<size_t>(Wrap(nLayout, GetRecordCount()))];
}

const CGameStats::Record& CGameStats::Get(int nLayout) const
{
    static const Record kNone;
    // Before Load every layout reads a zeroed record that lives for the whole program.
    return m_vecRecords.empty() ? kNone : m_vecRecords[static_cast<size_t>(Wrap(nLayout, GetRecordCount()))];
}

void CGameStats::OnStarted(int nLayout)
{
    Bump(RecordFor(nLayout).nStarted);
    Changed();
    Save();
}

void CGameStats::OnFinished(int nLayout, int nSeconds)
{
    Record& r = RecordFor(nLayout);
    const int32_t seconds = std::max(nSeconds, 0);
    // A full count returns with nothing changed, so the total and the time fields never take a
    // sample that the count does not cover.
    if (r.nFinished == kMaxCount) return;
    // The first finished game sets the best time outright, because the stored 0 would otherwise
    // win every min.
    r.nBestSeconds = r.nFinished == 0 ? seconds : std::min(r.nBestSeconds, seconds);
    ++r.nFinished;
    r.nLastSeconds = seconds;
    r.nTotalSeconds += seconds;
    Bump(r.nStreak);
    r.nBestStreak = std::max(r.nBestStreak, r.nStreak);
    Changed();
    Save();
}

void CGameStats::OnAbandoned(int nLayout)
{
    Record& r = RecordFor(nLayout);
    Bump(r.nAbandoned);
    r.nStreak = 0;
    Changed();
    Save();
}

void CGameStats::OnHint(int nLayout)
{
    Bump(RecordFor(nLayout).nHints);
    Changed();
}

void CGameStats::OnShuffle(int nLayout)
{
    Bump(RecordFor(nLayout).nShuffles);
    Changed();
}

void CGameStats::OnUndo(int nLayout)
{
    Bump(RecordFor(nLayout).nUndos);
    Changed();
}

std::vector<uint8_t> CGameStats::Encode() const
{
    std::vector<uint8_t> data(std::begin(kTag), std::end(kTag));
    data.reserve(kHeaderBytes + m_vecRecords.size() * kRecordBytes);
    pw::data::ByteWriter out(data);
    out.Int32(kVersion);
    out.Int32(static_cast<int32_t>(m_vecRecords.size()));
    for (const Record& r : m_vecRecords) {
        // The field order here must match Decode's, 5 words, the 64-bit total and 5 words, which
        // is 48 bytes per record.
        for (int32_t v : {r.nStarted, r.nFinished, r.nAbandoned, r.nBestSeconds, r.nLastSeconds}) out.Int32(v);
        WriteInt64(out, r.nTotalSeconds);
        for (int32_t v : {r.nStreak, r.nBestStreak, r.nHints, r.nShuffles, r.nUndos}) out.Int32(v);
    }
    return data;
}

bool CGameStats::Decode(const std::vector<uint8_t>& data)
{
    if (data.size() < kHeaderBytes || std::memcmp(data.data(), kTag, sizeof kTag) != 0) return false;
    pw::data::ByteReader in(data.data() + sizeof kTag, data.size() - sizeof kTag);
    int32_t version = 0;
    int32_t count = 0;
    // Both reads succeed because the size check above guarantees 12 bytes: the tag plus these two
    // words.
    in.Int32(version);
    in.Int32(count);
    // The rest must be exactly count records. That is why the reads in the loop need no checks:
    // they cannot run short.
    if (version != kVersion || count < 1 || count > kMaxRecords ||
        in.Remaining() != static_cast<size_t>(count) * kRecordBytes)
        return false;
    // Records are built apart and moved in only once every record is Plausible, so a failure
    // leaves m_vecRecords untouched.
    std::vector<Record> records(static_cast<size_t>(count));
    for (Record& r : records) {
        for (int32_t* v : {&r.nStarted, &r.nFinished, &r.nAbandoned, &r.nBestSeconds, &r.nLastSeconds}) in.Int32(*v);
        ReadInt64(in, r.nTotalSeconds);
        for (int32_t* v : {&r.nStreak, &r.nBestStreak, &r.nHints, &r.nShuffles, &r.nUndos}) in.Int32(*v);
        if (!Plausible(r)) return false;
    }
    m_vecRecords = std::move(records);
    return true;
}
