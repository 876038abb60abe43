// Pack path splitting, name records, the scrambling tables and data rotation.
#include "MDevice/MDeviceLib/File/private/PackNames.h"

#include <memory>

namespace pw::pack {
namespace {

// A small seeded generator of rand()'s shape (a 31-bit LCG giving 15-bit draws), written out
// here so the tables are identical on every platform and C library.
class TableRandom {
public:
    explicit TableRandom(uint32_t seed) : m_state(seed) {}
    uint32_t Next()
    {
        // The state wraps modulo 2^32 through unsigned arithmetic, and each draw keeps bits 16 to
        // 30, so every draw is in 0..32767.
        m_state = m_state * 214013u + 2531011u;
        return (m_state >> 16) & 0x7FFFu;
    }

private:
    uint32_t m_state;
};

// table[t] is one permutation of the byte values and inverse[t] undoes it, so
// inverse[t][table[t][v]] == v. The struct is 131072 bytes, which is why MakeTables builds it on
// the heap.
struct SubstitutionTables {
    uint8_t table[256][256];
    uint8_t inverse[256][256];
};

// 256 permutations of the byte values, each drawn from an ordered pool without replacement.
std::unique_ptr<SubstitutionTables> MakeTables()
{
    auto made = std::make_unique<SubstitutionTables>();
    SubstitutionTables& tables = *made;
    TableRandom random(kScrambleSeed);
    // All 256 tables take their draws from one generator in turn, so each table depends on every
    // draw before it. Changing the loop order or the number of draws changes every table.
    for (auto& table : tables.table) {
        uint8_t pool[256];
        for (int v = 0; v < 256; ++v) pool[v] = static_cast<uint8_t>(v);
        uint32_t poolSize = 256;
        for (int i = 0; i < 256; ++i) {
            // For example, with 256 values left and a draw of 1000, the index is 1000 % 256 = 232.
            // That pool value is taken, and the shift below closes the gap so the pool stays in
            // order for the next draw.
            const uint32_t index = random.Next() % poolSize;
            table[i] = pool[index];
            for (uint32_t j = index; j + 1 < poolSize; ++j) pool[j] = pool[j + 1];
            --poolSize;
        }
    }
    // Built only after all permutations are complete, because each inverse row needs its whole
    // table.
    for (int t = 0; t < 256; ++t)
        for (int v = 0; v < 256; ++v) tables.inverse[t][tables.table[t][v]] = static_cast<uint8_t>(v);
    return made;
}

const SubstitutionTables& Tables()
{
    // A function-local static is built once, on the first call, and C++ makes that initialization
    // thread-safe. Every later call reuses the same tables.
    static const std::unique_ptr<SubstitutionTables> tables = MakeTables();
    return *tables;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::optional<std::vector<std::string>> SplitPath(std::string_view path)
{
    // "A/" is refused because it names no file, but "/A" is accepted.
    if (path.empty() || IsSeparator(path.back())) return std::nullopt;
    std::vector<std::string> components;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        // Leading and repeated separators give empty components, which are skipped. For example,
        // "//A\\B" gives {"A", "B"}.
        if (end > start) components.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (components.empty()) return std::nullopt;
    return components;
}

NameFit CheckComponent(std::string_view component)
{
    const size_t firstDot = component.find('.');
    const size_t lastDot = component.rfind('.');
    const size_t nameLength = firstDot == std::string_view::npos ? component.size() : firstDot;
    if (nameLength > kNamePartSize) return NameFit::kNameTooLong;
    if (firstDot == std::string_view::npos) return NameFit::kFits;
    // For "FONT.TGA", lastDot is 4 and the size is 8, so the extension has 8 - 4 - 1 = 3 bytes. A
    // trailing dot gives 0 bytes and fits.
    if (component.size() - lastDot - 1 > kExtensionSize) return NameFit::kExtensionTooLong;
    if (firstDot != lastDot) return NameFit::kMiddleLost;
    return NameFit::kFits;
}

std::optional<NameRecord> PlainNameRecord(std::string_view component)
{
    const NameFit fit = CheckComponent(component);
    // kMiddleLost is accepted here. "A.B.TGA" gets the same record as "A.TGA", so the two would
    // become one entry.
    if (fit == NameFit::kNameTooLong || fit == NameFit::kExtensionTooLong) return std::nullopt;
    // Zero-filled, so unused name and extension bytes stay zero, which ComponentFromRecord treats
    // as the end.
    NameRecord record{};
    const size_t firstDot = component.find('.');
    const std::string_view name = component.substr(0, firstDot);
    for (size_t i = 0; i < name.size(); ++i) record[i] = static_cast<uint8_t>(name[i]);
    if (firstDot != std::string_view::npos) {
        const std::string_view extension = component.substr(component.rfind('.') + 1);
        for (size_t i = 0; i < extension.size(); ++i) record[kNamePartSize + i] = static_cast<uint8_t>(extension[i]);
    }
    return record;
}

NameRecord Scramble(const NameRecord& plain)
{
    const SubstitutionTables& tables = Tables();
    NameRecord scrambled{};
    // Each scrambled byte picks the table for the next byte, so equal plain bytes, the zero
    // padding included, scramble to different values depending on what precedes them.
    uint8_t previous = kInitialTableIndex;
    for (size_t i = 0; i < plain.size(); ++i) {
        scrambled[i] = tables.table[previous][plain[i]];
        previous = scrambled[i];
    }
    return scrambled;
}

NameRecord Unscramble(const NameRecord& scrambled)
{
    const SubstitutionTables& tables = Tables();
    NameRecord plain{};
    uint8_t previous = kInitialTableIndex;
    for (size_t i = 0; i < scrambled.size(); ++i) {
        plain[i] = tables.inverse[previous][scrambled[i]];
        // previous is taken from the scrambled input, exactly the value Scramble chained on, so
        // each byte decodes with the same table that encoded it.
        previous = scrambled[i];
    }
    return plain;
}

std::string ComponentFromRecord(const NameRecord& plain)
{
    std::string component;
    // A name of a full 32 bytes has no zero terminator and stops at the field's end.
    for (size_t i = 0; i < kNamePartSize && plain[i] != 0; ++i) component += static_cast<char>(plain[i]);
    if (plain[kNamePartSize] != 0) {
        component += '.';
        for (size_t i = kNamePartSize; i < kNameRecordSize && plain[i] != 0; ++i)
            component += static_cast<char>(plain[i]);
    }
    return component;
}

std::optional<NameRecord> ScrambledNameRecord(std::string_view component)
{
    std::optional<NameRecord> plain = PlainNameRecord(component);
    if (!plain) return std::nullopt;
    return Scramble(*plain);
}

void RotateForStorage(uint8_t* bytes, size_t size)
{
    // Operands are promoted to int before shifting, and the cast keeps the low 8 bits. For
    // example, 0x01 becomes 0x20, and RotateFromStorage turns 0x20 back into 0x01.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((bytes[i] >> kRotateBits) | (bytes[i] << (8 - kRotateBits)));
}

void RotateFromStorage(uint8_t* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((bytes[i] << kRotateBits) | (bytes[i] >> (8 - kRotateBits)));
}

}  // namespace pw::pack
