// KxNivPart: the sections of a native levelling file as the levelling data reads them and their plain levelled
// height differences (hand calculations from the readings of tests/data/nivfile/written.z: back minus fore
// readings, distance sums, set-up counts), and the lines of the levelling data they make.

#include "niv/KxNivPart.h"
#include "app/KxCoreServices.h"
#include "niv/KxNivData.h"

#include "KxTestEnv.h"
#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"
#include "rawfile/KxNivFile.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace nivparttest
{
struct Expected
{
    const char* station;
    const char* target;
    double distance; ///< m
    double dH;       ///< m
    double setUps;
};

KxNivPart::Sight Sight(int kind, const char* name, double distance, double reading)
{
    KxNivPart::Sight sight;
    sight.kind = kind;
    sight.name = QString::fromLatin1(name).rightJustified(16);
    sight.distance = distance;
    sight.reading = reading;
    return sight;
}

void ExpectTarget(const KxObsTarget& t, const Expected& e)
{
    EXPECT_EQ(t.name, QString::fromLatin1(e.target));
    EXPECT_EQ(t.flags, kxObsDistance | kxObsHeight) << e.target;
    EXPECT_NEAR(t.e, e.distance, 1e-9) << e.target;
    EXPECT_NEAR(t.dH, e.dH, 1e-9) << e.target;
    EXPECT_DOUBLE_EQ(t.sigmaE, -e.setUps) << e.target;
    EXPECT_TRUE(t.IsLevelled()) << e.target;
}
/// The sections of the levelling file at `path` as the levelling data reads them, in file order.
std::vector<const KxNivPart*> SectionsOf(const KxNivData& data)
{
    std::vector<const KxNivPart*> sections;
    for (std::int64_t l = 0; l < data.GetLineCount(); ++l)
        for (std::int64_t p = 0; p < data.GetLine(l)->GetPartCount(); ++p)
            sections.push_back(data.GetLine(l)->GetPart(p));
    return sections;
}

/// A reading line of the levelling file (the layout of tests/data/nivfile/make-niv-fixtures.py).
QString Reading(int line, int code, const char* name, double distance, double value)
{
    return QStringLiteral("%1 %2 0000000 %3 %4 %5      0.0000  |\r\n")
        .arg(line, 4)
        .arg(code, 2, 10, QChar(u'0'))
        .arg(QString::fromLatin1(name), 16)
        .arg(QString::number(distance, 'f', 4), 11)
        .arg(QString::number(value, 'f', 5), 11);
}

/// Writes the text as the levelling file `name` of the folder.
QString WriteFile(const QTemporaryDir& dir, const QString& text)
{
    const QString path = dir.filePath(QStringLiteral("line.z"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return QString();
    out.write(text.toLatin1());
    return path;
}
} // namespace nivparttest

TEST(KxNivPart, TargetsSumTheSightsOverChangePoints)
{
    using nivparttest::Reading;
    const QString text = Reading(1, 25, "BM1", 20, 1.5) + Reading(2, 26, "0", 20, 0.8) + Reading(3, 25, "0", 25, 1.2) +
                         Reading(4, 27, "S1", 10, 1.1) + Reading(5, 28, "P1", 5, 0.7) + Reading(6, 26, "BM2", 25, 0.9);
    QTemporaryDir dir;
    const QString path = nivparttest::WriteFile(dir, text);
    KxRecordingFeedback feedback;
    KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(data.Read(path, feedback));
    const auto sections = nivparttest::SectionsOf(data);
    ASSERT_EQ(sections.size(), 1u);
    const KxNivPart& part = *sections[0];
    EXPECT_EQ(part.GetName(), QStringLiteral("BM1")) << "the station is the section's first point";
    ASSERT_EQ(part.GetTargetCount(), 2) << "change points and profile points give no target";
    // S1: 20 + 20 + 25 + 10 m, 1.5 - 0.8 + 1.2 - 1.1 m; BM2: 20 + 20 + 25 + 25 m, 1.5 - 0.8 + 1.2 - 0.9 m.
    const nivparttest::Expected expected[] = {{"BM1", "S1", 75, 0.8, 2}, {"BM1", "BM2", 90, 1.0, 2}};
    KxObsTarget t;
    for (qsizetype i = 0; i < 2; ++i) {
        part.GetTargetRecord(i, t);
        nivparttest::ExpectTarget(t, expected[i]);
    }
}

TEST(KxNivPart, SectionsOfTheLevellingFile)
{
    KxRecordingFeedback feedback;
    KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(data.Read(kxtest::DataPath(QStringLiteral("nivfile/written.z")), feedback));
    const auto sections = nivparttest::SectionsOf(data);
    // BM1-BM2: 25.5 + 24.0 m, 1.2345 - 0.9876 m; BM2-Z1 (side shot): 30 + 30 m, 1.1111 - 1.5 m; BM2-BM3: 30 + 20 m,
    // 1.1111 - 1.4 m; BM3-BM4 on an inverted staff (code 36): 30 + 30 m, 1.3 + 1.0 m.
    const nivparttest::Expected expected[] = {{"BM1", "BM2", 49.5, 0.2469, 1},
                                              {"BM2", "Z1", 60, -0.3889, 1},
                                              {"BM2", "BM3", 50, -0.2889, 1},
                                              {"BM3", "BM4", 60, 2.3, 1}};
    ASSERT_EQ(sections.size(), 3u);
    qsizetype row = 0;
    for (const KxNivPart* section : sections) {
        KxObsTarget t;
        for (qsizetype i = 0; i < section->GetTargetCount(); ++i, ++row) {
            ASSERT_LT(row, 4);
            EXPECT_EQ(section->GetName(), QString::fromLatin1(expected[row].station));
            section->GetTargetRecord(i, t);
            nivparttest::ExpectTarget(t, expected[row]);
        }
    }
    EXPECT_EQ(row, 4);

    // Read alone forms one line per section, named after its first point.
    ASSERT_EQ(data.GetLineCount(), 3);
    EXPECT_EQ(data.GetLine(1)->GetName(), QStringLiteral("BM2"));
    ASSERT_EQ(data.GetLine(1)->GetPartCount(), 1);
    EXPECT_EQ(data.GetLine(1)->GetPart(0)->GetTargetCount(), 2);
    EXPECT_EQ(data.GetLine(3), nullptr);
    EXPECT_EQ(data.GetLine(1)->GetPart(1), nullptr);
}

// Without the damaged fore sight on BM2 (line 7 of nivfile/damaged.z) the first section ran on over the back sight
// on BM2 to BM3 and gave BM1-BM3 = 1.2345 + 1.1111 - 1.4 m; it is dropped, the other sections stay as in
// written.z.
TEST(KxNivPart, ADamagedSightDropsItsSection)
{
    KxRecordingFeedback feedback;
    KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(data.Read(kxtest::DataPath(QStringLiteral("nivfile/damaged.z")), feedback));
    const auto sections = nivparttest::SectionsOf(data);
    const nivparttest::Expected expected[] = {
        {"BM2", "Z1", 60, -0.3889, 1}, {"BM2", "BM3", 50, -0.2889, 1}, {"BM3", "BM4", 60, 2.3, 1}};
    ASSERT_EQ(sections.size(), 2u);
    ASSERT_EQ(sections[0]->GetTargetCount(), 2);
    ASSERT_EQ(sections[1]->GetTargetCount(), 1);
    KxObsTarget t;
    for (qsizetype i = 0; i < 3; ++i) {
        const KxNivPart* section = sections[i < 2 ? 0 : 1];
        EXPECT_EQ(section->GetName(), QString::fromLatin1(expected[i].station));
        section->GetTargetRecord(i < 2 ? i : 0, t);
        nivparttest::ExpectTarget(t, expected[i]);
    }
}

TEST(KxNivPart, ALineRecordDropsAnUnfinishedSection)
{
    // BM1 to a change point, then a new line (code 15) from BM5 to BM6.
    using nivparttest::Reading;
    const QString text = Reading(1, 25, "BM1", 20, 1.5) + Reading(2, 26, "0", 20, 0.5) +
                         QStringLiteral("   3 15 0004711               L8\r\n") + Reading(4, 25, "BM5", 10, 1.25) +
                         Reading(5, 26, "BM6", 12, 1.0);
    QTemporaryDir dir;
    const QString path = nivparttest::WriteFile(dir, text);
    KxRecordingFeedback feedback;
    KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(data.Read(path, feedback));
    const auto sections = nivparttest::SectionsOf(data);
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0]->GetTargetCount(), 1);
    KxObsTarget t;
    sections[0]->GetTargetRecord(0, t);
    nivparttest::ExpectTarget(t, {"BM5", "BM6", 22, 0.25, 1});
    EXPECT_EQ(sections[0]->GetName(), QStringLiteral("BM5"));
}
