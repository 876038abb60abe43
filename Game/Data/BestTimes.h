// CBestTimes: the ten best completion times of every layout, kept in "Score.dat".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CBestTimes {
public:
    static constexpr int kEntryCount = 10;
    static constexpr size_t kNameLength = 32;     // characters kept of a player's name
    static constexpr size_t kNameField = 33;      // the name with its terminating zero
    static constexpr size_t kEntryBytes = 40;     // name field, 3 zero bytes, time
    static constexpr size_t kTableBytes = kEntryCount * kEntryBytes;

    struct Entry {
        std::string strName;
        int nSeconds = 0;  // 0 marks an empty entry
    };

    // The program's one table set.
    static CBestTimes& Instance();

    // Makes nTableCount empty tables (one per layout, at least one) and reads the file into
    // them. A missing or unreadable file keeps them empty; a file of the wrong size is
    // replaced by the empty tables.
    void Load(int nTableCount);
    // Writes every table; 0 when the file could not be written.
    int Save() const;

    int GetTableCount() const { return static_cast<int>(m_vecTables.size()); }
    int GetEntryCount() const { return kEntryCount; }
    // Entry i mod 10 of table nLayout mod the table count.
    const Entry& GetEntry(int nLayout, int i) const;
    // 1 when the table's last entry is empty or slower than nSeconds.
    int Qualifies(int nLayout, int nSeconds) const;
    // Enters the time; returns its position 0 .. 9, or 10 when it was not entered. Names
    // longer than 32 characters are cut to 32. Saves in either case.
    int Insert(int nLayout, const std::string& strName, int nSeconds);
    // Empties the ten entries of one table and saves.
    void ClearTable(int nLayout);

    // The file's plain data: every table, layout 0 first, 400 bytes each.
    std::vector<uint8_t> Encode() const;
    // Fills the tables from plain data of exactly GetTableCount() * 400 bytes; false otherwise.
    bool Decode(const std::vector<uint8_t>& data);

    static std::string ScoreFilePath();

private:
    using Table = std::vector<Entry>;
    Table& TableFor(int nLayout);
    const Table& TableFor(int nLayout) const;
    int TableIndex(int nLayout) const;

    std::vector<Table> m_vecTables;
};
