// Start-up as the player meets it: every start deals from its own seed.
#include <gtest/gtest.h>

#include "EndToEndHarness.h"
#include "Game/Board/Random.h"

namespace {

using pw::test::EndToEndHarness;

// The program's clock counts from its own start, so two starts read nearly the same value
// when the generator is seeded; the seed must not come from it.
TEST(StartUpTest, TwoStartsAtTheSameClockReadingSeedDifferently)
{
    EndToEndHarness h;
    h.Clock().Set(420);
    h.Start(false);
    const uint32_t first = CRandom::Instance().GetState();
    h.Stop();
    h.Clock().Set(420);
    h.Start(false);
    EXPECT_NE(first, CRandom::Instance().GetState());
}

}  // namespace
