// The Zeiss recording files: tachymeter and DiNi levelling records in the REC 500 and REC-E layouts. The fixtures in
// tests/data/profformats/zeiss/ are written from the record layout by make-zeiss-fixtures.py (python3
// make-zeiss-fixtures.py in that folder).

#include "profile/formats/KxProfZeissFile.h"

#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "app/KxReports.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
QString ZeissFixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/profformats/zeiss/") + QString::fromLatin1(name);
}

/// The error-file entries, kept instead of written.
class ZeissTestReports : public KxReports
{
public:
    // The entry becomes "type sender: text". Passing sender and text in one arg call replaces both
    // in a single pass, so a percent sign inside a file path is not taken for a place marker.
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        entries.append(QStringLiteral("%1 %2: %3").arg(type).arg(sender, text));
        return 1;
    }
    void StartSumReport() override {}
    int EndSumReport(const QString&) override { return 1; }
    QStringList entries;
};

/// A point as "name offset/station/elevation" with three decimals.
QString ZeissPoint(const PTPROF& point)
{
    // Point names come padded with blanks on the left to 16 characters, so they are trimmed to
    // keep the expected texts short.
    return QStringLiteral("%1 %2/%3/%4")
        .arg(point.name.trimmed())
        .arg(point.offset, 0, 'f', 3)
        .arg(point.station, 0, 'f', 3)
        .arg(point.elevation, 0, 'f', 3);
}

// A null profile gives an empty list, so a lookup that finds nothing shows up as a failed
// comparison and not as a crash. An existing profile without points gives the same list; where the
// difference matters, a test has to check the pointer as well.
QStringList ZeissPoints(const KxProfile* profile)
{
    QStringList points;
    for (std::int64_t k = 0; profile && k < profile->GetPointCount(); ++k)
        points.append(ZeissPoint(profile->GetPoint(k)));
    return points;
}

/// Every profile as "alignment type value".
QStringList ZeissProfiles(const KxProfilesFacade& profiles)
{
    // The list follows the index order of the facade, so the expected lists fix the order of the
    // profiles too. Type 2 is the longitudinal profile, with value 0, and type 3 a cross section,
    // with its station as the value.
    QStringList all;
    for (std::int64_t k = 0; k < profiles.GetCount(); ++k) {
        const KxProfile* profile = profiles.GetProfile(k);
        all.append(QStringLiteral("%1 %2 %3")
                       .arg(profile->GetAxisName())
                       .arg(profile->GetType())
                       .arg(profile->GetAxisDist(), 0, 'f', 3));
    }
    return all;
}

class KxProfZeissFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        ASSERT_TRUE(m_dir.isValid());
        // The blanks around the name are deliberate: the tests look the profiles up under "A1",
        // which works only if the reader trims the name.
        m_file.SetAxisName(QStringLiteral(" A1 "));
        m_file.SetReports(&m_reports);
    }

    QTemporaryDir m_dir;
    KxRecordingFeedback m_feedback;
    ZeissTestReports m_reports;
    KxProfilesFacade m_profiles{nullptr};
    // m_file is declared last because it works with m_feedback and m_reports; it is built after
    // them and destroyed before them.
    KxProfZeissFile m_file{m_feedback};
};
} // namespace

TEST_F(KxProfZeissFileTest, TheCheckTellsTheVariant)
{
    const QString levelRecE = m_dir.filePath(QStringLiteral("level-rece.dat"));
    {
        // The inner block closes the file at its end, so the line is on disk before CheckFile
        // opens the same path.
        QFile file(levelRecE);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("For M5               zugbeginn\r\n");
    }
    // A file that can be read but matches no layout and a path that does not exist both give
    // kNoVariant; the check does not tell them apart.
    const struct
    {
        QString path;
        int variant;
    } cases[] = {{ZeissFixture("tachymeter.dat"), KxProfZeissFile::kTachymeterRec500},
                 {ZeissFixture("level.dat"), KxProfZeissFile::kLevelRec500},
                 {ZeissFixture("tachymeter-rece.dat"), KxProfZeissFile::kTachymeterRecE},
                 {levelRecE, KxProfZeissFile::kLevelRecE},
                 {ZeissFixture("none.dat"), KxProfZeissFile::kNoVariant},
                 {m_dir.filePath(QStringLiteral("missing.dat")), KxProfZeissFile::kNoVariant}};
    for (const auto& c : cases)
        EXPECT_EQ(m_file.CheckFile(c.path), c.variant) << c.path.toStdString();
    EXPECT_TRUE(m_feedback.Questions().isEmpty()) << "the check itself shows nothing";
}

TEST_F(KxProfZeissFileTest, RecERecordsAreRearrangedIntoTheRec500Columns)
{
    // Each REC-E field holds its own letter, so that every REC 500 column shows where it came from.
    QString record(128, u'.');
    // The columns count from 1 and include both ends: 11 to 16 are six characters, replaced from
    // index 10. The dots left between the fields stand for columns that the conversion must drop,
    // so none may appear in the result.
    const struct
    {
        int from, to;
        char letter;
    } fields[] = {{11, 16, 'a'}, {22, 48, 'b'}, {50, 51, 'c'}, {55, 67, 'd'},
                  {73, 74, 'e'}, {77, 90, 'f'}, {96, 97, 'g'}, {104, 112, 'h'}};
    for (const auto& f : fields)
        record.replace(f.from - 1, f.to - f.from + 1, QString(f.to - f.from + 1, QChar::fromLatin1(f.letter)));
    // The seven field groups take 6 + 27 + 2 + 13 + 2 + 14 + 2 + 9 characters with the h field, 75
    // in all. With three single blanks and 42 at the end, the 128 characters of the record become
    // 120.
    const QString expected = QStringLiteral(" aaaaaa ") + QString(27, u'b') + u' ' + QStringLiteral("cc") +
                             QString(13, u'd') + QStringLiteral("ee") + QString(14, u'f') + QStringLiteral("gg") +
                             QString(9, u'h') + QString(42, u' ');
    EXPECT_EQ(KxProfZeissFile::ConvertRecE(record), expected);
}

TEST_F(KxProfZeissFileTest, TachymeterPointsGetTheStationCorrection)
{
    // With a tolerance of 0.01, P1 at 99.98 and P3 at 100.02 are each 0.02 off station 100 and get
    // reported, while P2 lies exactly on it. Read still returns true, and the reported points are
    // kept with their measured stations.
    m_file.SetStationCheck(true, 0.01);
    ASSERT_TRUE(m_file.Read(m_profiles, ZeissFixture("tachymeter.dat"), KxProfZeissFile::kTachymeterRec500));
    // No point before the second set-up line or after a new first one.
    EXPECT_EQ(ZeissProfiles(m_profiles), (QStringList{"A1 2 0.000", "A1 3 100.000", "A1 3 200.000"}));
    const KxProfile* section = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 100.0, 0);
    EXPECT_EQ(ZeissPoints(section),
              (QStringList{"P1 -5.000/99.980/101.000", "P2 0.020/100.000/101.500", "P3 5.000/100.020/101.200"}));
    EXPECT_EQ(ZeissPoints(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 200.0, 0)),
              QStringList{"ABCD1000-Q1 -2.500/200.000/99.000"});
    EXPECT_EQ(section->GetPoint(0).flags, 7u);
    // Three points at station 100 and one at 200 make four. P2 also goes into the longitudinal
    // profile, but that copy is not counted, nor is the longitudinal profile among the two
    // sections.
    EXPECT_EQ(m_file.GetPointCount(), 4);
    ASSERT_EQ(m_file.GetSections().size(), 2u);
    // The two outer points lie 0.02 from the station: reported in the error file and summed up in a message.
    ASSERT_EQ(m_reports.entries.size(), 2);
    EXPECT_TRUE(m_reports.entries[0].contains(u"P1")) << m_reports.entries[0].toStdString();
    EXPECT_TRUE(m_reports.entries[1].contains(u"P3")) << m_reports.entries[1].toStdString();
    // Two points are off, yet one message sums them up; each has an entry of its own in the error
    // file.
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_TRUE(m_feedback.Messages()[0].contains(u"0.020")) << m_feedback.Messages()[0].toStdString();
    // The near-axis point of the corrected cross section reaches the longitudinal profile.
    EXPECT_EQ(ZeissPoints(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kLongSection, 0.0, 0)),
              QStringList{"P2 0.020/100.000/101.500"});
}

TEST_F(KxProfZeissFileTest, RecETachymeterFileReadsLikeItsRec500Twin)
{
    // The points have the same coordinates as in the REC 500 file, with names of their own. R1 and
    // R3 are 0.02 off the station as well, but the check is off unless SetStationCheck turns it
    // on, so no message appears.
    ASSERT_TRUE(m_file.Read(m_profiles, ZeissFixture("tachymeter-rece.dat"), KxProfZeissFile::kTachymeterRecE));
    EXPECT_EQ(ZeissPoints(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 100.0, 0)),
              (QStringList{"R1 -5.000/99.980/101.000", "R2 0.020/100.000/101.500", "R3 5.000/100.020/101.200"}));
    EXPECT_TRUE(m_feedback.Questions().isEmpty()) << "no station check asked for";
}

TEST_F(KxProfZeissFileTest, ShortNamesKeepTheirLastEightCharacters)
{
    m_file.SetShortNames(true);
    ASSERT_TRUE(m_file.Read(m_profiles, ZeissFixture("tachymeter.dat"), KxProfZeissFile::kTachymeterRec500));
    const KxProfile* section = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 200.0, 0);
    ASSERT_NE(section, nullptr);
    // The last eight characters of "ABCD1000-Q1" are "D1000-Q1", and eight blanks in front fill
    // the name up to 16. GetPointName returns it with that padding.
    EXPECT_EQ(section->GetPointName(0), QStringLiteral("        D1000-Q1"));
}

TEST_F(KxProfZeissFileTest, LevelSightsTakeStationAndOffsetFromTheCodeLines)
{
    // The near-axis rule applies without being set: N3, at offset 0.05, is within its default
    // limit, while N1 at 3.2 and N2 at 4.0 are not. A sight without a station is recorded as an
    // error but does not make Read fail.
    ASSERT_TRUE(m_file.Read(m_profiles, ZeissFixture("level.dat"), KxProfZeissFile::kLevelRec500));
    EXPECT_EQ(ZeissPoints(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 12.5, 0)),
              (QStringList{"N1 3.200/12.500/101.000", "N2 4.000/12.500/101.500"}));
    EXPECT_EQ(ZeissPoints(m_profiles.GetProfile(QStringLiteral("A2"), KxProfile::kCrossSection, 12.5, 0)),
              QStringList{"N3 0.050/12.500/99.000"});
    // The sight before any station goes to the error file; the one after a long line is passed over.
    const QString expected = QStringLiteral("DiNi-Datei %1, Zeile 3: Profilpunkt ohne Station (66 = Station)")
                                 .arg(ZeissFixture("level.dat"));
    EXPECT_EQ(m_file.Errors(), QStringList{expected});
    // The same text is kept in Errors() and written to the error file, there with type 1 and the
    // sender ProfImEx in front.
    EXPECT_EQ(m_reports.entries, QStringList{QStringLiteral("1 ProfImEx: ") + expected});
    // The near-axis point goes into the longitudinal profile of its own alignment; A1 gets none.
    EXPECT_EQ(ZeissProfiles(m_profiles), (QStringList{"A1 3 12.500", "A2 2 0.000", "A2 3 12.500"}));
    EXPECT_EQ(ZeissPoints(m_profiles.GetProfile(QStringLiteral("A2"), KxProfile::kLongSection, 0.0, 0)),
              QStringList{"N3 0.050/12.500/99.000"});
}

TEST_F(KxProfZeissFileTest, WithoutTheNearAxisRuleTheTachymeterLongitudinalProfileStaysEmpty)
{
    // Once the rule is off its limit of 0.1 has no effect: P2 at 0.02 would be within it and is
    // still not taken over. The tachymeter import leaves its empty longitudinal profile in place,
    // whereas the levelling import makes none.
    m_file.SetNearAxis(false, 0.1);
    ASSERT_TRUE(m_file.Read(m_profiles, ZeissFixture("tachymeter.dat"), KxProfZeissFile::kTachymeterRec500));
    const KxProfile* longSection = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kLongSection, 0.0, 0);
    ASSERT_NE(longSection, nullptr);
    EXPECT_EQ(longSection->GetPointCount(), 0);
    // A second facade keeps the tachymeter profiles out of the comparison. m_file is used again,
    // so this also shows that a reader can take a second file of another variant.
    KxProfilesFacade level(nullptr);
    ASSERT_TRUE(m_file.Read(level, ZeissFixture("level.dat"), KxProfZeissFile::kLevelRec500));
    EXPECT_EQ(ZeissProfiles(level), (QStringList{"A1 3 12.500", "A2 3 12.500"}));
}

TEST_F(KxProfZeissFileTest, NearAxisRuleWithoutAnyPointLeavesNoEmptyLongitudinalProfile)
{
    // P2, the point nearest to the axis, lies at 0.02 and so misses the limit of 0.01. With the
    // rule on and no point found, the longitudinal profile is gone from the list, unlike in the
    // test above, where the rule is off.
    m_file.SetNearAxis(true, 0.01);
    ASSERT_TRUE(m_file.Read(m_profiles, ZeissFixture("tachymeter.dat"), KxProfZeissFile::kTachymeterRec500));
    EXPECT_EQ(ZeissProfiles(m_profiles), (QStringList{"A1 3 100.000", "A1 3 200.000"}));
}

TEST_F(KxProfZeissFileTest, AFieldThatIsNoNumberStopsWithFileLineAndReason)
{
    EXPECT_FALSE(m_file.Read(m_profiles, ZeissFixture("bad-number.dat"), KxProfZeissFile::kTachymeterRec500));
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxProfExchange::kBadLineText);
    const QString message = m_feedback.Messages()[0];
    EXPECT_TRUE(message.contains(ZeissFixture("bad-number.dat"))) << message.toStdString();
    EXPECT_TRUE(message.contains(u" 4")) << message.toStdString();
    // Counted from 0, characters 38 to 50 are the thirteen that ConvertRecE fills from the d field
    // in the rearrangement test.
    EXPECT_TRUE(message.contains(u"38 bis 50")) << message.toStdString();
    // What was read before stays; nothing after the line.
    EXPECT_EQ(ZeissPoints(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 100.0, 0)),
              QStringList{"P1 -5.000/100.000/101.000"});
}
