// The sections of a line loaded one after another share the date and weather values worked out from their
// context records (KxNivContextMemo): a section whose context records are other lines gets their own values,
// never the ones carried from the section before, and a section loaded through the memo gets the same sights as
// one loaded without it.

#include "niv/KxNivContextMemo.h"
#include "niv/KxNivPart.h"
#include "rawfile/KxNivFile.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxnivcontextmemotest
{
/// Two sections, each after a date and a weather record of its own.
constexpr const char* kFile = "   1 05 0000815       19.12.2026\r\n"
                              "   2 06 0000000         00181005\r\n"
                              "   3 25 0000000                A     25.3000     1.52341      0.0000  |\r\n"
                              "   4 26 0000000                B     24.8000     0.98712      0.0000  |\r\n"
                              "   5 06 0000000         00221010\r\n"
                              "   6 05 0000930       20.12.2026\r\n"
                              "   7 25 0000000                B     30.1000     1.41230      0.0000  |\r\n"
                              "   8 26 0000000                C     29.7000     1.12001      0.0000  |\r\n";

struct Context
{
    std::int64_t first;
    std::int64_t last;
    std::vector<int> kinds;
    std::vector<std::int64_t> lines;
    double temperature;
    double pressure;
    int day;
    int hour;
    int minute;
};

double TimeOf(int day, int hour, int minute)
{
    KxTime time;
    EXPECT_TRUE(time.SetTime(2026, 12, day, hour, minute, 0));
    return time.GetTime(0);
}
} // namespace kxnivcontextmemotest

TEST(KxNivContextMemo, EverySectionGetsTheValuesOfItsOwnContextRecords)
{
    using namespace kxnivcontextmemotest;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memo.z"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(kFile);
    out.close();
    KxRecordingFeedback feedback;
    KxNivFile file(feedback);
    ASSERT_EQ(file.Open(path, 1), 1);
    const Context first{3, 4, {5, 6}, {1, 2}, 18.0, 1005.0, 19, 8, 15};
    const Context second{7, 8, {6, 5}, {5, 6}, 22.0, 1010.0, 20, 9, 30};
    // Back to the first records after the second ones, then the same records twice in a row.
    const Context order[] = {first, second, first, first, second, second};
    KxNivContextMemo memo;
    for (const Context& c : order) {
        KxNivPart part(c.first, c.last, &c.kinds, &c.lines);
        KxNivPart alone(c.first, c.last, &c.kinds, &c.lines);
        ASSERT_EQ(part.Load(file, nullptr, 0, 100, 0, &memo), 1);
        ASSERT_EQ(alone.Load(file, nullptr, 0, 100, 0), 1);
        ASSERT_EQ(part.GetSightCount(), 2);
        ASSERT_EQ(alone.GetSightCount(), 2);
        for (std::int64_t i = 0; i < 2; ++i) {
            const NIVSIGHT& s = *part.GetSightPtr(i);
            EXPECT_DOUBLE_EQ(s.temperature, c.temperature) << c.first << " " << i;
            EXPECT_DOUBLE_EQ(s.pressure, c.pressure) << c.first << " " << i;
            EXPECT_NEAR(s.time, TimeOf(c.day, c.hour, c.minute), 1e-6) << c.first << " " << i;
            EXPECT_EQ(s.time, alone.GetSightPtr(i)->time) << c.first << " " << i;
            EXPECT_EQ(s.temperature, alone.GetSightPtr(i)->temperature) << c.first << " " << i;
        }
    }
    file.Close(0);
}
