// The shipped data, walked as the game reads it: every required key, picture, font, sound,
// layout and animation is there and sound, every control lies on the screen, nothing is unused.
#include <gtest/gtest.h>

#include <memory>

#include "DataWalker.h"

namespace {

using pw::datawalk::DataWalker;
using pw::datawalk::Kind;

DataWalker& Walked()
{
    static std::unique_ptr<DataWalker> walker = [] {
        auto w = std::make_unique<DataWalker>(std::string(PAIRWICK_SOURCE_DIR) + "/data");
        w->WalkAll();
        return w;
    }();
    return *walker;
}

struct Case {
    const char* name;
    Kind kind;
};

class DataWalk : public ::testing::TestWithParam<Case> {};

TEST_P(DataWalk, HasNoProblems)
{
    DataWalker& w = Walked();
    EXPECT_TRUE(w.Problems(GetParam().kind).empty()) << GetParam().name << ":\n" << w.Report(GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Data, DataWalk,
                         ::testing::Values(Case{"Keys", Kind::Keys}, Case{"Pictures", Kind::Pictures},
                                           Case{"Fonts", Kind::Fonts}, Case{"Screens", Kind::Screens},
                                           Case{"Layouts", Kind::Layouts}, Case{"Sounds", Kind::Sounds},
                                           Case{"Animations", Kind::Animations}, Case{"Unused", Kind::Unused}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
