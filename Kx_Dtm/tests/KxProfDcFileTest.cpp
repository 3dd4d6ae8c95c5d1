// The cross sections of Trimble DC files: the fixtures in tests/data/profformats/dc/ are written from the record
// columns by make-dc-fixtures.py (python3 make-dc-fixtures.py in that folder). The alignments of a file come from
// a reader of the test's own: each "28" name a straight alignment with the gradient 100 + 0.02 x station.

#include "profile/formats/KxProfDcFile.h"

#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Takes the bare file name in the dc fixture folder. The name is read as Latin-1, so it should
// stay within that character set.
QString DcFixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/profformats/dc/") + QString::fromLatin1(name);
}

// A file that cannot be opened gives an empty array, so comparing it with a file that has content
// ends in a failed expectation, not in a crash.
QByteArray DcBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a straight line of 5000 m along the second coordinate. Its gradient is one vertical
// element between the two stations, and the range passed in limits only that element.
std::unique_ptr<KxAxis> DcAxis(const QString& name, double from, double to)
{
    auto axis = std::make_unique<KxAxis>(name, std::vector<KxPoint>{{1000.0, 2000.0}, {1000.0, 7000.0}}, -1000.0);
    // The heights come first and the stations after them. From -1000 to 5000 the heights are 80
    // and 200, which gives 103 at station 150.
    axis->AddVtElement(100.0 + 0.02 * from, 100.0 + 0.02 * to, from, to, 0.0, 0.0);
    return axis;
}

/// The alignments of the "28" records of the file (A3 without a gradient).
int DcReadAxes(const QString& path, KxFeedback&, std::vector<std::unique_ptr<KxAxis>>& axes)
{
    // Returns 0 only when the file cannot be opened. A file without a "28" record still returns 1
    // and leaves the list as it was.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.startsWith("28")) continue;
        // The name field is 16 characters from the fifth on. Splitting at the line feed leaves a
        // carriage return on the line, and trimming removes it when a short name lets it into the
        // field: "28KIA1\r" gives "A1".
        const QString name = QString::fromLatin1(line.mid(4, 16)).trimmed();
        axes.push_back(name == QLatin1String("A3") ? std::make_unique<KxAxis>(name) : DcAxis(name, -1000.0, 5000.0));
    }
    return 1;
}

// Station and flags are not part of the expectation, because ExpectDcPoints checks them against
// the section itself and a fixed value.
struct DcPoint
{
    double offset;
    double elevation;
};

// Compares the points in order, so the expected list must run in the section's own point order,
// from left to right in these tests. The ASSERTs leave only this helper; the calling test goes on
// after them.
void ExpectDcPoints(const KxProfile* section, const std::vector<DcPoint>& expected)
{
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->GetPointCount(), static_cast<std::int64_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PTPROF& point = section->GetPoint(static_cast<std::int64_t>(i));
        EXPECT_NEAR(point.offset, expected[i].offset, 1e-9) << i;
        EXPECT_NEAR(point.elevation, expected[i].elevation, 1e-9) << i;
        // Every point must carry the station of its section, including stations that are not
        // round, such as 99.99995.
        EXPECT_NEAR(point.station, section->GetStation(), 1e-9) << i;
        // 7 marks a point with position and height. A point with position only has 3, as the last
        // point of the export test.
        EXPECT_EQ(point.flags, 7u) << i;
    }
}

// The alignment reader and writer are registered statically in KxProfDcFile, so they outlive a
// single test. The fixture exchanges them for its own reader before each test and puts the old
// ones back afterwards.
class KxProfDcFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Both must be fetched before SetAxisRecords replaces them, otherwise TearDown would put
        // the test's own reader back.
        m_reader = KxProfDcFile::GetAxisReader();
        m_writer = KxProfDcFile::GetAxisWriter();
        // The writer stays empty, so the exports of these tests run without a registered one.
        KxProfDcFile::SetAxisRecords(&DcReadAxes, {});
    }
    void TearDown() override { KxProfDcFile::SetAxisRecords(m_reader, m_writer); }
    QString Temp(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // A fixed moment for the head record. It appears there as "05-Mär-26 09:07" and makes the
    // written files comparable byte for byte.
    static KxTime Moment()
    {
        KxTime time;
        time.SetTime(2026, 3, 5, 9, 7, 0);
        return time;
    }

    QTemporaryDir m_dir;
    KxRecordingFeedback m_feedback;
    KxProfilesFacade m_profiles{nullptr};
    KxProfDcFile::AxisReader m_reader;
    KxProfDcFile::AxisWriter m_writer;
};
} // namespace

TEST_F(KxProfDcFileTest, CheckOffersTheAlignmentsWithAssignmentsAndAGradient)
{
    KxProfDcFile file(m_feedback);
    ASSERT_TRUE(file.CheckFile(DcFixture("templates.dc")));
    EXPECT_DOUBLE_EQ(file.GetUnitFactor(), 1.0);
    ASSERT_EQ(file.Offers().size(), 2u);
    EXPECT_EQ(file.Offers()[0].axis->GetName().trimmed(), QStringLiteral("A1"));
    EXPECT_EQ(file.Offers()[0].stations, (std::vector<double>{100.0, 200.0}));
    // The flags run parallel to the stations, one for each. After the check all of them are set,
    // so an unchanged offer imports every station it can.
    EXPECT_EQ(file.Offers()[0].flags, (std::vector<int>{1, 1}));
    EXPECT_EQ(file.Offers()[1].axis->GetName().trimmed(), QStringLiteral("A2"));
    EXPECT_EQ(file.Offers()[1].stations, (std::vector<double>{50.0}));
    // The version of this file is accepted silently; version.dc shows the question that another
    // version raises.
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

TEST_F(KxProfDcFileTest, TemplatesInterpolatedBetweenAssignmentsHangAtTheGradient)
{
    KxProfDcFile file(m_feedback);
    ASSERT_TRUE(file.CheckFile(DcFixture("templates.dc")));
    // This is a copy, so the changed stations and flags do not touch the list that the file object
    // keeps.
    KxProfDcFile::Offer offer = file.Offers()[0];
    // 150 between the assignments, 99.99995 on the one at 100, 50 before the first (skipped), 200 unchecked.
    offer.stations = {50.0, 99.99995, 150.0, 200.0};
    offer.flags = {1, 1, 1, 0};
    ASSERT_EQ(file.ImportAxis(m_profiles, offer), 1);
    // Of the four stations 50 is skipped and 200 is not ticked, which leaves two cross sections.
    EXPECT_EQ(m_profiles.GetCount(), 2);
    // With 0 as the last argument a missing profile gives nullptr. The export test passes 1 and
    // gets a profile to fill.
    EXPECT_EQ(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 50.0, 0), nullptr);
    EXPECT_EQ(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 200.0, 0), nullptr);
    // At 150 the left templates (2 and 3 steps) give 2 steps, halfway; the hinge points of both sides are one.
    const double h150 = 100.0 + 0.02 * 150.0;
    ExpectDcPoints(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 150.0, 0),
                   {{-5.0, h150 - 1.0}, {-3.0, h150 - 0.06}, {0.0, h150}, {4.0, h150 - 0.08}, {6.0, h150 - 1.5}});
    // This is 101.999999. The tolerance of 1e-9 tells it from 102, so the template may be taken
    // from station 100, but the gradient must be read at the station that was asked for.
    const double h100 = 100.0 + 0.02 * 99.99995;
    ExpectDcPoints(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 99.99995, 0),
                   {{-4.0, h100 - 0.5}, {-2.0, h100 - 0.04}, {0.0, h100}, {3.0, h100 - 0.06}, {5.0, h100 - 1.0}});
    const KxProfile* section = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 150.0, 0);
    // Points of one section must not share a name.
    EXPECT_NE(section->GetPoint(0).name, section->GetPoint(1).name);
}

TEST_F(KxProfDcFileTest, EachAlignmentUsesTheTemplatesOfItsOwnSection)
{
    KxProfDcFile file(m_feedback);
    ASSERT_TRUE(file.CheckFile(DcFixture("templates.dc")));
    // ImportAll takes the offers as the check left them, with all flags set, so A1 also gets the
    // section at 200 that the test before had unticked.
    ASSERT_EQ(file.ImportAll(m_profiles), 1);
    // This is 101, and the section of A2 must therefore have the heights 102, 101 and 103.
    const double h50 = 100.0 + 0.02 * 50.0;
    ExpectDcPoints(m_profiles.GetProfile(QStringLiteral("A2"), KxProfile::kCrossSection, 50.0, 0),
                   {{-1.0, h50 + 1.0}, {0.0, h50}, {1.5, h50 + 2.0}});
    EXPECT_NE(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 200.0, 0), nullptr);
}

TEST_F(KxProfDcFileTest, FeetHeaderScalesStationsDistancesAndHeights)
{
    KxProfDcFile file(m_feedback);
    ASSERT_TRUE(file.CheckFile(DcFixture("feet.dc")));
    EXPECT_DOUBLE_EQ(file.GetUnitFactor(), 0.3048);
    ASSERT_EQ(file.Offers().size(), 1u);
    // A station of 100 feet becomes 100 x 0.3048 = 30.48 m.
    EXPECT_NEAR(file.Offers()[0].stations[0], 30.48, 1e-9);
    ASSERT_EQ(file.ImportAll(m_profiles), 1);
    // The height of the alignment is not scaled, since the test's reader sets the gradient in
    // metres. Only the distances from it are: -10 feet give -3.048 and 2 feet give 0.6096.
    const double h = 100.0 + 0.02 * 30.48;
    ExpectDcPoints(m_profiles.GetProfile(QStringLiteral("F1"), KxProfile::kCrossSection, 30.48, 0),
                   {{-3.048, h - 0.3048}, {0.0, h}, {6.096, h + 0.6096}});
}

TEST_F(KxProfDcFileTest, OtherVersionIsAskedAndRefusedOffersNothing)
{
    struct Case
    {
        std::int64_t answer;
        bool offered;
    };
    // Answer 2 refuses the file and answer 1 goes on with it. Each case has its own feedback, so
    // exactly one question can be expected.
    for (const Case c : {Case{2, false}, Case{1, true}}) {
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        KxProfDcFile file(feedback);
        EXPECT_EQ(file.CheckFile(DcFixture("version.dc")), c.offered);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfDcFile::kVersionText);
        EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("V9-00")));
    }
}

TEST_F(KxProfDcFileTest, FileWithoutAlignmentsIsNotOffered)
{
    // Without a reader no alignment can be found, and so the same fixture that is offered
    // elsewhere must be refused. TearDown restores the registered reader.
    KxProfDcFile::SetAxisRecords({}, {});
    KxProfDcFile file(m_feedback);
    EXPECT_FALSE(file.CheckFile(DcFixture("templates.dc")));
    EXPECT_TRUE(file.Offers().empty());
}

TEST_F(KxProfDcFileTest, ExportWritesTheLayout)
{
    // The gradient ends at 100, so the section at 150 lies beyond it.
    std::unique_ptr<KxAxis> axis = DcAxis(QStringLiteral("A1"), 0.0, 100.0);
    KxProfile* first = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 0.0004, 1);
    // The section gets a raw pointer, so the alignment has to live until Write has finished.
    first->SetAxis(axis.get());
    first->AddPoint(QStringLiteral("1"), -3.0, 0.0004, 99.0, nullptr, 7);
    first->AddPoint(QStringLiteral("2"), 0.0, 0.0004, 100.5, nullptr, 7);
    first->AddPoint(QStringLiteral("3"), 2.5, 0.0004, 100.25, nullptr, 7);
    // Flags 3 make this a point without a height; its elevation of 0 is no real value.
    first->AddPoint(QStringLiteral("4"), 4.0, 0.0004, 0.0, nullptr, 3);
    KxProfile* outside = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 150.0, 1);
    outside->SetAxis(axis.get());
    outside->AddPoint(QStringLiteral("1"), -3.0, 150.0, 99.0, nullptr, 7);
    // Without an alignment a cross section is not written.
    m_profiles.GetProfile(QStringLiteral("B"), KxProfile::kCrossSection, 10.0, 1)
        ->AddPoint(QStringLiteral("1"), 1.0, 10.0, 1.0, nullptr, 7);
    // Both sections of A1 count, also the one beyond the gradient. B has no alignment and does
    // not.
    EXPECT_EQ(KxProfDcFile::CountCrossSections(m_profiles), 2);

    KxTime time = Moment();
    const QString path = Temp("export.dc");
    ASSERT_EQ(KxProfDcFile(m_feedback).Write(m_profiles, path, 4, time), 1);
    EXPECT_EQ(DcBytes(path), DcBytes(DcFixture("export.dc")));
}

TEST_F(KxProfDcFileTest, ExportImportExportIsByteForByte)
{
    KxProfDcFile file(m_feedback);
    ASSERT_TRUE(file.CheckFile(DcFixture("templates.dc")));
    ASSERT_EQ(file.ImportAll(m_profiles), 1);
    // The cross sections lie on the project's alignments of the file's names.
    std::vector<std::unique_ptr<KxAxis>> axes;
    axes.push_back(DcAxis(QStringLiteral("A1"), -1000.0, 5000.0));
    axes.push_back(DcAxis(QStringLiteral("A2"), -1000.0, 5000.0));
    for (std::int64_t i = 0; i < m_profiles.GetCount(); ++i) {
        KxProfile* profile = m_profiles.GetProfile(i);
        // Write leaves out sections without an alignment, so each one needs its alignment before
        // the export.
        profile->SetAxis(profile->GetAxisName() == QLatin1String("A1") ? axes[0].get() : axes[1].get());
    }
    KxTime time = Moment();
    const QString first = Temp("first.dc");
    ASSERT_EQ(file.Write(m_profiles, first, 4, time), 1);

    // A separate store takes the second import, so the two exports start from independent data.
    KxProfilesFacade again(nullptr);
    KxProfDcFile reread(m_feedback);
    ASSERT_TRUE(reread.CheckFile(first));
    ASSERT_EQ(reread.ImportAll(again), 1);
    ASSERT_EQ(again.GetCount(), m_profiles.GetCount());
    for (std::int64_t i = 0; i < again.GetCount(); ++i) {
        KxProfile* profile = again.GetProfile(i);
        EXPECT_EQ(profile->GetPointCount(), m_profiles.GetProfile(i)->GetPointCount());
        // The second import gets the same alignments as the first, so a difference in the bytes
        // can only come from the sections.
        profile->SetAxis(profile->GetAxisName() == QLatin1String("A1") ? axes[0].get() : axes[1].get());
    }
    const QString second = Temp("second.dc");
    ASSERT_EQ(reread.Write(again, second, 4, time), 1);
    EXPECT_EQ(DcBytes(second), DcBytes(first));
    // \xe4 is the single Latin-1 byte of "ä", so the head is written in that encoding and not in
    // UTF-8. Comparing the two exports alone would not notice an encoding that is wrong in both.
    EXPECT_TRUE(DcBytes(first).startsWith("00NMSC       V10-70 000005-M\xe4r-26 09:07 211121\r\n28KIA1"));
}

TEST(KxProfDcFileRecords, FieldsAndNames)
{
    // The name is the side and the station in whole millimetres, rounded: 123.4567 gives 123457,
    // and 0.0004 gives 0.
    EXPECT_EQ(KxProfDcFile::TemplateName(u'L', 123.4567), QStringLiteral("L123457"));
    EXPECT_EQ(KxProfDcFile::TemplateName(u'R', 0.0004), QStringLiteral("R0"));
    EXPECT_EQ(KxProfDcFile::FormatField(-2.5, 6), QStringLiteral("-2.500000"));
    EXPECT_EQ(KxProfDcFile::FormatField(1.0 / 3.0, 10), QStringLiteral("0.3333333333"));
    // Ten decimals would make 17 characters here. One is dropped, which keeps the text at 16.
    EXPECT_EQ(KxProfDcFile::FormatField(123456.789, 10), QStringLiteral("123456.789000000"));
    EXPECT_EQ(KxProfDcFile::VersionOf(QStringLiteral("00NMSC       V10-70 0000")), QStringLiteral("V10-70"));
    // This is the US survey foot, about 6e-7 m longer than the 0.3048 of feet.dc, so the two kinds
    // of feet must be told apart.
    EXPECT_DOUBLE_EQ(KxProfDcFile::UnitOf(QStringLiteral("00NMSC       V10-70 000001-Jan-26 12:00 231121")),
                     0.3048006096);
}
