// KxWshFile: the CARD/1 WSH export against a golden file written from the record layout alone
// (tests/data/obs/make-wsh-golden.py, Python's atan2 and printf; names of 2, 3 and 16 characters right-aligned),
// and the targets it cannot express.

#include "obs/KxObsFile.h"
#include "obs/KxWshFile.h"

#include "KxTestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// The flags tell which values were measured; the others are passed as 0. dH takes a height
// difference or, with kxObsZenith, the zenith reading, such as 98.123456 for P4.
KxObsTarget WshTarget(const char* name, uint32_t flags, double e, double hz, double dH, double ih, double th,
                      const char* info = "")
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.e = e;
    t.hz = hz;
    t.dH = dH;
    t.ih = ih;
    t.th = th;
    t.objInfo = QString::fromLatin1(info);
    return t;
}

// P3 has its target height above the instrument height (1.7 - 1.9 = -0.2), S3 has no targets, and
// the last target's name is 16 characters long. The golden file depends on these values, so a
// change here must be made there too.
QList<KxObsStationRecord> WshStations()
{
    const uint32_t polar = kxObsDistance | kxObsDirection | kxObsHeight | kxObsHeights;
    KxObsTarget levelled = WshTarget("L1", kxObsDistance | kxObsHeight, 35, 0, 0.5, 0, 0);
    // L1 has a distance and a height but no direction, and it is the target that the export skips.
    levelled.sigmaE = -2;
    return {
        {QStringLiteral("S1"), QString(),
         {WshTarget("P1", polar, 123.4567, 12.34567, 1.2345, 1.55, 1.3, "2003 H=1"),
          WshTarget("P2", polar, 80.0, 50.0, -0.5, 1.5502, 1.3),
          WshTarget("P3", polar, 45.0, 300.0, 0.25, 1.7, 1.9, "12"),
          WshTarget("P4", kxObsDirection | kxObsZenith, 0, 77.7, 98.123456, 0, 0)}},
        {QStringLiteral("S2"), QString(), {levelled, WshTarget("Q1", kxObsDirection | kxObsZenith, 0, 10, 101, 0, 0)}},
        {QStringLiteral("S3"), QString(), {}},
        {QStringLiteral("S10"), QString(),
         {WshTarget("Grenzstein-12345", polar, 64.25, 250.125, -0.75, 1.62, 1.5, "2003")}},
    };
}
} // namespace

TEST(KxWshFile, MatchesTheGoldenFile)
{
    const KxWshFile::Output out = KxWshFile::Lines(WshStations(), QStringLiteral("Folgende Daten wurden erzeugt."));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.wsh"));
    ASSERT_EQ(KxObsFile::WriteLines(path, out.lines), KxObsFile::Status::Ok);
    QFile written(path);
    QFile golden(kxtest::DataPath(QStringLiteral("obs/expected.wsh")));
    // Both opens are asserted, since two unopened files would each read as empty and compare
    // equal. Neither uses text mode, so line endings count as well.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), golden.readAll());
}

TEST(KxWshFile, LevelledTargetIsNamedAndLeftOut)
{
    const KxWshFile::Output out = KxWshFile::Lines(WshStations(), QString());
    // Q1 at the same station gives no message, so one skipped target does not take its station
    // along. The count is asserted before the entry is read.
    ASSERT_EQ(out.skipped.size(), 1);
    EXPECT_EQ(out.skipped[0], QStringLiteral("Die polare Messung von Standpunkt S2 nach Zielpunkt L1 kann nicht auf "
                                             "WSH-Datei gespeichert werden."));
}
