// The block codec: an LZ77 bit coder for blocks of up to 64 KiB, the block sequence built from
// it, and the small data-file container ("qvt" header) the saved game and best times use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "MDevice/MDeviceLib/File/CodecLimits.h"

// The encoder keeps its match tables (about 512 KiB) for its whole life, so make one object and
// reuse it rather than one per block. Decoding needs no tables and is a static function.
class Compress {
public:
    Compress();
    ~Compress();
    Compress(const Compress&) = delete;
    Compress& operator=(const Compress&) = delete;

    // Encodes n plain bytes. Returns the encoded length, 0 when the encoding would not be
    // shorter than n (the caller stores the block raw), -1 when n exceeds 65536.
    // dst must have room for n + pw::kEncodeSlack bytes.
    int Encode(const uint8_t* src, int n, uint8_t* dst);

    // Produces exactly n bytes at dst from the s-byte stream at src. Returns 1 on success, 0 when
    // n is above 65536 or the stream is malformed or runs out. Never reads or writes outside
    // src[0, s) and dst[0, n), whatever the bytes.
    static int Decode(uint8_t* dst, int n, const uint8_t* src, int s);

    // The matcher's work memory, opaque outside the codec.
    struct Tables;

private:
    std::unique_ptr<Tables> m_tables;
};

// Bytes PackBlocks may write for n plain bytes (every block raw, plus the encoder's slack).
size_t PackBlocksBound(size_t n);

// Cuts n bytes into blocks of 65536 (the last shorter) and writes each with its 4-byte header,
// compressed when that is smaller, raw otherwise. out needs PackBlocksBound(n) bytes.
// Returns the length of the block sequence (0 for no data).
size_t PackBlocks(const uint8_t* data, size_t n, uint8_t* out);
// The same, reusing the caller's encoder.
size_t PackBlocks(Compress& encoder, const uint8_t* data, size_t n, uint8_t* out);

// Expands the e-byte block sequence at in into exactly n bytes at out. Returns 1 when every
// block decoded and together they produced exactly n bytes; 0 on any damage (a block running
// past e or past n, a stream that does not decode, fewer than n bytes). Never touches memory
// outside in[0, e) and out[0, n).
int UnpackBlocks(const uint8_t* in, size_t e, uint8_t* out, size_t n);

// Data files ("Save.dat", "Score.dat"): "qvt", 0, E and N (16-bit little-endian), then E bytes
// of block sequence.
//
// Builds the bytes of a data file in memory. False for data of 65536 bytes or more (its
// lengths would not fit the header) and for data whose block sequence would not fit; no data
// gives an empty file image.
[[nodiscard]] bool EncodeDataFile(const void* data, size_t n, std::vector<uint8_t>& file);
// Reads the bytes of a data file. True with the plain data; false for a file of 7 bytes or
// fewer, a wrong magic, lengths that do not match the bytes, damaged blocks, or N = 0.
[[nodiscard]] bool DecodeDataFile(const uint8_t* bytes, size_t size, std::vector<uint8_t>& data);

// Writes a data file at path, replacing the old one only once the new one is complete on disk
// (a failure leaves the old file as it was). With no data (n = 0) the file becomes empty.
// Returns 1 on success, 0 on failure or for data of 65536 bytes or more.
int WriteDataFile(const char* path, const void* data, int n);
// Reads a data file at path into data. Returns 1 on success; 0 when the file is missing,
// empty, damaged or not a data file (callers treat that as no file).
int ReadDataFile(const char* path, std::vector<uint8_t>& data);
