// SAFE_DELETE: a throwing destructor is logged, and the pointer is always cleared.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "MDevice/MDeviceLib/Core/SafeDelete.h"
#include "Support/TempDir.h"

namespace {

struct ThrowingOnDestroy {
    ~ThrowingOnDestroy() noexcept(false) { throw std::runtime_error("destructor failed"); }
};

struct Counted {
    static inline int destroyed = 0;
    ~Counted() { ++destroyed; }
};

TEST(SafeDelete, DeletesAndClears)
{
    Counted* counted = new Counted;
    SAFE_DELETE(counted);
    EXPECT_EQ(counted, nullptr);
    EXPECT_EQ(Counted::destroyed, 1);
    SAFE_DELETE(counted);  // a null pointer is left alone
    EXPECT_EQ(Counted::destroyed, 1);
}

TEST(SafeDelete, ThrowingDestructorIsLoggedWithFileAndLine)
{
    pw::test::ScopedUserDir dir;
    ThrowingOnDestroy* object = new ThrowingOnDestroy;
    SAFE_DELETE(object);
    EXPECT_EQ(object, nullptr);

    std::string log;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Dir().Path()))
        log += dir.Dir().Read(entry.path().filename().string());
    EXPECT_EQ(log.rfind(std::string("CATCH: *** SAFE_DELETE() crash! *** at ") + __FILE__ + ", ", 0), 0u) << log;
}

}  // namespace
