// The structural check every music file passes before it reaches the synthesizer.
#include <gtest/gtest.h>

#include "MDirect/MDirectLib/Audio/private/MidiFileCheck.h"
#include "SoundTestKit.h"

namespace pw::audio {
namespace {

using test::Bytes;

// Runs the check over the whole buffer, so each test below only has to build bytes.
bool Playable(const Bytes& bytes) { return IsPlayableMidiFile(bytes.data(), bytes.size()); }

TEST(MidiFileCheck, AcceptsAWellFormedFile) { EXPECT_TRUE(Playable(test::MakeMidi(200, 1000))); }

TEST(MidiFileCheck, SkipsForeignChunksAndAcceptsRunningStatus)
{
    // Header chunk: length 6, format 1, one track, division 96 ticks per quarter note.
    Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96};
    // A chunk with an unknown id and a 2-byte body, which the check has to step over by its stated
    // length.
    file.insert(file.end(), {'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 1, 2});
    // Note on 60, then note 62 by running status, note off 60, note 62 at velocity 0 by running
    // status, a 2-byte system-exclusive message, then the end-of-track meta: 23 bytes in all.
    const Bytes track{0x00, 0x90, 60,   100,  0x10, 62,   100,  0x10, 0x80, 60,   0,   0x00,
                      62,   0,    0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xFF, 0x2F, 0x00};
    // The track is 23 bytes long, so its length fits in the lowest length byte and the three above
    // it stay zero.
    file.insert(file.end(), {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<uint8_t>(track.size())});
    file.insert(file.end(), track.begin(), track.end());
    EXPECT_TRUE(Playable(file));
}

TEST(MidiFileCheck, RefusesDamagedFiles)
{
    const Bytes good = test::MakeMidi(200, 1000);
    const size_t trackStart = 22;  // header chunk (14) + track chunk header (8)
    const struct {
        const char* what;
        size_t offset;
        uint8_t value;
    } damage[] = {
        {"header id", 0, 'X'},
        {"format 3", 9, 3},
        {"no tracks", 11, 0},
        {"SMPTE division", 12, 0xE7},
        {"track id", 14, 'X'},
        {"track longer than the file", 19, 0xFF},
        {"tempo meta with a wrong length", trackStart + 3, 2},
        {"system message inside the track", trackStart + 8, 0xF3},
        {"data byte with its top bit set", trackStart + 12, 0x90},
    };
    // Each damage goes into a fresh copy of the good file, so a refusal can only come from that
    // one changed byte.
    for (const auto& d : damage) {
        Bytes file = good;
        file[d.offset] = d.value;
        EXPECT_FALSE(Playable(file)) << d.what;
    }
    // Every proper prefix must be refused, down to the empty buffer.
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(IsPlayableMidiFile(good.data(), size)) << "cut at " << size;
    Bytes noEnd = good;
    noEnd.erase(noEnd.end() - 3, noEnd.end());
    // The three bytes cut from the end are taken off the track length's low byte too, so the chunk
    // still fits the file exactly and only the missing end of the track is left to refuse.
    noEnd[21] = static_cast<uint8_t>(noEnd[21] - 3);
    EXPECT_FALSE(Playable(noEnd)) << "track without its end";
    Bytes runningWithoutStatus = good;
    runningWithoutStatus[trackStart + 1] = 0x10;  // first event's meta byte becomes a data byte
    EXPECT_FALSE(Playable(runningWithoutStatus));
}

}  // namespace
}  // namespace pw::audio
