/*
 * Checks how ErlaubeVerbindungen adjusts the process's soft limit on open descriptors: raised when
 * too low, left when sufficient, capped at the hard limit. The limit belongs to the whole process,
 * so the fixture saves it before each test and restores it afterwards.
 */
#include "web/DeskriptorGrenze.h"

#include <sys/resource.h>

#include <gmock/gmock.h>

namespace {

class DeskriptorGrenze : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &vorher_), 0); }
    void TearDown() override { setrlimit(RLIMIT_NOFILE, &vorher_); }

    static rlim_t Jetzt()
    {
        rlimit grenze{};
        getrlimit(RLIMIT_NOFILE, &grenze);
        return grenze.rlim_cur;
    }
    // Changes the soft limit only; an unprivileged process could not raise a lowered hard limit
    // again.
    static void Setze(rlim_t weich)
    {
        rlimit grenze{};
        getrlimit(RLIMIT_NOFILE, &grenze);
        grenze.rlim_cur = weich;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &grenze), 0);
    }

    rlimit vorher_{};
};

TEST_F(DeskriptorGrenze, ALimitTooLowForTheConnectionsIsRaisedWithRoomForTheRest)
{
    if (vorher_.rlim_max < 1256)
        GTEST_SKIP() << "the hard limit, " << vorher_.rlim_max << ", leaves nothing to raise";
    Setze(512);
    ErlaubeVerbindungen(1000);
    // 1000 connections and 256 descriptors for everything else.
    EXPECT_EQ(Jetzt(), 1256u);
}

TEST_F(DeskriptorGrenze, ALimitThatSufficesIsLeftAsItIs)
{
    if (vorher_.rlim_max < 4096)
        GTEST_SKIP() << "the hard limit is " << vorher_.rlim_max;
    Setze(4096);
    ErlaubeVerbindungen(100);
    EXPECT_EQ(Jetzt(), 4096u) << "never lowered";
}

TEST_F(DeskriptorGrenze, NoMoreThanTheHardLimitIsAskedFor)
{
    if (vorher_.rlim_max == RLIM_INFINITY || vorher_.rlim_max < 64)
        GTEST_SKIP() << "no finite hard limit to meet";
    Setze(64);
    // The cap keeps the conversion within int. With a hard limit of 4096, 4352 would be needed and
    // 4096 is set.
    ErlaubeVerbindungen(int(std::min<rlim_t>(vorher_.rlim_max, 1 << 30)));
    EXPECT_EQ(Jetzt(), vorher_.rlim_max);
}

} // namespace
