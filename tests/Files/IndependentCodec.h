// A second implementation of the data-file format, written from its description alone and
// sharing no code with the library, so the two can be checked against each other. Its encoder
// deliberately makes other (valid) choices: oldest matches, a minimum copy length, literals only,
// chosen block sizes and raw blocks that would have compressed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace indep {

struct EncodeChoices {
    size_t blockSize = 65536;    // plain bytes per block (1..65536)
    size_t minCopy = 3;          // shortest copy used; 0 turns copies off (literals only)
    bool preferOldest = true;    // among equally long matches take the earliest offset
    bool rawEveryOther = false;  // store every second block raw even when it compresses
};

// One block's token stream (no header). Never fails.
std::vector<uint8_t> EncodeBlock(const uint8_t* data, size_t size, const EncodeChoices& choices);
// Decodes one block's stream into exactly size bytes; nothing on any fault.
std::optional<std::vector<uint8_t>> DecodeBlock(const uint8_t* stream, size_t streamSize, size_t size);

// A whole data file: header, then blocks.
std::vector<uint8_t> WriteDataFile(const std::vector<uint8_t>& plain, const EncodeChoices& choices);
std::optional<std::vector<uint8_t>> ReadDataFile(const std::vector<uint8_t>& file);

// The token list of one block stream, for checking the encoder's choices.
struct Token {
    bool copy;
    uint32_t value;   // literal byte, or copy offset
    uint32_t length;  // 1 for a literal
};
std::optional<std::vector<Token>> Tokens(const uint8_t* stream, size_t streamSize, size_t size);

}  // namespace indep

namespace indep {
// The reference matcher written out plainly from its description (pair chains with run
// merging, newest first, first longest wins, copies of 2 and more), to check the library's
// faster version makes exactly the same choices. Returns the stream, or nothing when it would
// not be shorter than the block.
std::optional<std::vector<uint8_t>> ReferenceEncodeBlock(const uint8_t* data, size_t size);
}  // namespace indep
