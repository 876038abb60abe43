// CGameStats: the player's statistics per layout (games started, finished and abandoned, best,
// average and last time, streaks, hints, shuffles and undos), kept in "Stats.dat".
//
// When a game counts as what (the game layer reports the moments):
// - started: a new deal is played. Resuming a saved game is the same game going on, not a start.
// - finished: the board is cleared. Its time (penalties included) is the best, last and average
//   time's sample, and the streak of finished games grows by one.
// - abandoned: a started game ends without being cleared and can no longer be resumed: it is
//   left with nothing saved (a board with no move left, or a save that could not be written), or
//   a saved game is replaced by a new deal. The streak starts again from 0.
// A game left with its board saved is neither finished nor abandoned yet: it is still open, and
// the counts add up (started = finished + abandoned + the one open game) once it ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CGameStats {
public:
    // The plain data begins with this tag and the format's version; a later version than this
    // one is never overwritten by this program.
    static constexpr char kTag[4] = {'S', 'T', 'A', 'T'};
    static constexpr int32_t kVersion = 1;
    static constexpr size_t kHeaderBytes = 12;  // tag, version, record count
    static constexpr size_t kRecordBytes = 48;  // ten 32-bit values and one 64-bit total
    // Records a file may hold: the plain data of a data file stays below 64 KiB.
    static constexpr int kMaxRecords = 1000;

    struct Record {
        int32_t nStarted = 0;
        int32_t nFinished = 0;
        int32_t nAbandoned = 0;
        int32_t nBestSeconds = 0;  // of the finished games; 0 while none is finished
        int32_t nLastSeconds = 0;
        int64_t nTotalSeconds = 0;  // of every finished game, for the average
        int32_t nStreak = 0;        // finished games since the last abandoned one
        int32_t nBestStreak = 0;
        int32_t nHints = 0;
        int32_t nShuffles = 0;
        int32_t nUndos = 0;

        // The average finished time in whole seconds, rounded; 0 while none is finished.
        int32_t AverageSeconds() const;
        bool operator==(const Record&) const = default;
    };

    // The program's one set of statistics.
    static CGameStats& Instance();

    // Reads the file into one record per layout (at least nLayoutCount; more when the file
    // holds more, so that no layout's statistics are lost). A missing file gives zero records;
    // a damaged one is logged and treated as missing; one of a later version is logged, used
    // as missing and never overwritten.
    void Load(int nLayoutCount);
    // Writes the file when something changed since the last write; 0 when it could not be
    // written (the changes stay and go with the next write).
    int Save();

    int GetRecordCount() const { return static_cast<int>(m_vecRecords.size()); }
    // The record of a layout (numbers wrap at the record count, as the best times' do).
    const Record& Get(int nLayout) const;

    // The moments of a game (see the top of this file). Started, finished and abandoned write
    // the file at once; the tools used are written with the next write.
    void OnStarted(int nLayout);
    void OnFinished(int nLayout, int nSeconds);
    void OnAbandoned(int nLayout);
    void OnHint(int nLayout);
    void OnShuffle(int nLayout);
    void OnUndo(int nLayout);

    // The file's plain data, and its reading: false (records untouched) for anything this
    // version did not write or could not have written.
    std::vector<uint8_t> Encode() const;
    bool Decode(const std::vector<uint8_t>& data);

    static std::string StatsFilePath();

private:
    Record& RecordFor(int nLayout);
    void Changed() { m_bDirty = true; }

    std::vector<Record> m_vecRecords;
    bool m_bDirty = false;
    // A file of a later version: left as it is.
    bool m_bReadOnly = false;
};
