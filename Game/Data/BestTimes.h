// CBestTimes: the ten best completion times of every layout, kept in "Score.dat". Every write
// first merges what another writer put in the file since this table last read or wrote it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CBestTimes {
public:
    static constexpr int kEntryCount = 10;
    static constexpr size_t kNameLength = 32;  // characters kept of a player's name
    static constexpr size_t kNameField = 33;   // the name with its terminating zero
    static constexpr size_t kEntryBytes = 40;  // name field, 3 zero bytes, time
    static constexpr size_t kTableBytes = kEntryCount * kEntryBytes;
    // The longest time a table holds: 99:59:59, the most its hh:mm:ss text can show. A file
    // with a negative or longer time is damaged.
    static constexpr int kLongestTime = 99 * 3600 + 59 * 60 + 59;

    struct Entry {
        std::string strName;
        int nSeconds = 0;  // 0 marks an empty entry
    };

    // The program's one table set.
    static CBestTimes& Instance();

    // Makes nTableCount empty tables (one per layout, at least one) and reads the file into
    // them. A missing or unreadable file keeps them empty; a damaged one (wrong size, a time
    // outside 0 .. kLongestTime) is replaced by the empty tables.
    void Load(int nTableCount);
    // Merges the file's changes by other writers into the tables, then writes every table;
    // 0 when the file could not be written.
    int Save();

    int GetTableCount() const { return static_cast<int>(m_vecTables.size()); }
    int GetEntryCount() const { return kEntryCount; }
    // Entry i mod 10 of table nLayout mod the table count.
    const Entry& GetEntry(int nLayout, int i) const;
    // 1 when the table's last entry is empty or slower than nSeconds, and nSeconds is a time
    // the table can hold.
    int Qualifies(int nLayout, int nSeconds) const;
    // Enters the time into the table as merged with the file; returns its position 0 .. 9,
    // or 10 when it was not entered (also for times outside 0 .. kLongestTime). Names longer
    // than 32 characters are cut to 32. Saves in either case.
    int Insert(int nLayout, const std::string& strName, int nSeconds);
    // Empties the ten entries of one table (as merged with the file) and saves.
    void ClearTable(int nLayout);

    // The file's plain data: every table, layout 0 first, 400 bytes each.
    std::vector<uint8_t> Encode() const;
    // Fills the tables from plain data of exactly GetTableCount() * 400 bytes holding only
    // times from 0 to kLongestTime; false (tables untouched) otherwise.
    bool Decode(const std::vector<uint8_t>& data);

    static std::string ScoreFilePath();

private:
    using Table = std::vector<Entry>;
    using Tables = std::vector<Table>;
    Table& TableFor(int nLayout);
    const Table& TableFor(int nLayout) const;
    int TableIndex(int nLayout) const;
    bool DecodeTables(const std::vector<uint8_t>& data, Tables& out) const;
    // Reads the file and merges into the tables what changed in it since m_vecKnown. A missing,
    // unreadable or damaged file has nothing to merge.
    void Refresh();
    // Writes the tables as they are; on success they are what the file is known to hold.
    int Write();

    Tables m_vecTables;
    // The tables as this object last read them from the file or wrote them to it: what the
    // file holds beyond these another writer added, what it lacks another writer removed.
    Tables m_vecKnown;
};
