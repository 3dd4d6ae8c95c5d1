// KxProfVolumeReb: the control data file of a volume run after REB 21.013, byte for byte against
// data/profvolume/REB21013.6D that data/profvolume/make-reb21013-fixture.py writes from the file's layout: the 67
// record with the largest extension 0.25 m (250 in columns 56-58), only the second of three positions (number 20)
// with its 068 records, the horizon lines "0 -> 90" and 3 of the first project and "0 -> 91" of the second, the 050
// record of the alignment, the 066 records of the sections and "99"; a section 0.5 m before the alignment's start is
// written and noted.

#include "KxProfilePlanFixture.h"

#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxProfVolume.h"
#include "profile_plans/KxProfVolumeReb.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kxprofvolumerebtest
{
using kxprofileplantest::Point;

// A file that cannot be opened and an empty one both come back as an empty array. Two missing
// files would therefore compare as equal, which is why the golden file is tested for content
// first.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace kxprofvolumerebtest

class KxProfVolumeRebTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_projects.Project(0)->SetNameAlias(QStringLiteral("Bestand"));
        m_projects.Project(1)->SetNameAlias(QStringLiteral("Aushub"));
        // The points lie 0.5 m before station 0, where the alignment begins, so this section alone
        // ends up in the text of outside stations.
        m_sections.push_back(m_projects.AddProfile(0, KxProfile::kCrossSection, -0.5,
                                                   {{"1", -5.0, -0.5, 100.0}, {"2", 5.0, -0.5, 100.0}}));
        // Both projects get a section at 10 and at 20. The first holds a surface at 100.0 without
        // code and HZ03 at 99.0, the second only a surface at 99.5.
        for (const double station : {10.0, 20.0}) {
            m_sections.push_back(m_projects.AddProfile(
                0, KxProfile::kCrossSection, station,
                {{"1", -5.0, station, 100.0}, {"2", 5.0, station, 100.0}, {"3", -4.0, station, 99.0, "HZ03"},
                 {"4", 4.0, station, 99.0, "HZ03"}}));
            m_sections.push_back(m_projects.AddProfile(1, KxProfile::kCrossSection, station,
                                                       {{"1", -5.0, station, 99.5}, {"2", 5.0, station, 99.5}}));
        }
        m_set.SetAxis(QStringLiteral("A"), QString());
        // The order is fixed by what follows: the intervals and the 068 records below name these
        // entries by index, 0 for "Bestand" and 2 for "Aushub".
        m_set.GetHorizons() = {{QStringLiteral("Bestand"), 0, &m_projects.Profiles(0)},
                               {QStringLiteral("Oberboden"), 3, &m_projects.Profiles(0)},
                               {QStringLiteral("Aushub"), 0, &m_projects.Profiles(1)}};
        for (const char* name : {"Mutterboden", "Aushub Baugrube", "Kies"}) {
            auto position =
                std::make_unique<KxPosition>(m_set.GetHorizons(), &m_projects.Profiles(0), QStringLiteral("A"),
                                             m_feedback, KxCoreServices::Get().GetReports(1));
            position->SetName(QString::fromUtf8(name));
            KxPosition::Interval interval;
            interval.end = 100.0;
            interval.horizons = {0, KxPosition::kAutoVertical, 2, KxPosition::kAutoVertical};
            // The four values differ in size and sign, so a record built from another side than
            // the first would no longer match the golden file.
            interval.extensions = {0.25, 0.1, -0.2, 0.1};
            position->AddInterval(interval);
            position->SetSelected(std::string(name) == "Aushub Baugrube");
            // A null result means that the set has taken the position; a refused one would be
            // handed back. A failure here ends SetUp, and GoogleTest then skips the test body.
            ASSERT_EQ(m_set.AddPosition(std::move(position)), nullptr);
        }
        KxPosition& selected = *m_set.GetPosition(1);
        selected.SetProjects({m_projects.Project(0).get(), m_projects.Project(1).get()});
        const unsigned upperLower = KxPosition::kFlagUpper | KxPosition::kFlagLower;
        // Two records of the stations 10 and 20 with upper and lower flagged, then one at 25
        // without a flag, so the golden file covers both forms.
        selected.AddRecord068(10.0, 10.0, upperLower, {0, -2, 2, -2}, 0.0, 0.0);
        selected.AddRecord068(20.0, 20.0, upperLower, {0, -2, 2, -2}, 0.0, 0.0);
        selected.AddRecord068(25.0, 25.0, 0, {0, -2, 2, -2}, 0.0, 0.0);
    }
    // The input points into the fixture's members and owns none of the data, so each test can
    // build it afresh after changing the set, for example after deselecting positions.
    KxProfVolumeReb::Input Input()
    {
        KxProfVolumeReb::Input input;
        input.title = QString::fromUtf8("Musterstraße");
        input.date = QStringLiteral("01.01.2027");
        input.time = QStringLiteral("12:00:00");
        input.projects = {&m_projects.Profiles(0), &m_projects.Profiles(1)};
        input.axis = &m_axis;
        input.set = &m_set;
        input.sections.assign(m_sections.begin(), m_sections.end());
        return input;
    }

    // Declared first and so destroyed last, because the horizons, the positions and the section
    // pointers below refer to the projects' profiles.
    kxprofileplantest::Projects m_projects{2};
    KxRecordingFeedback m_feedback;
    KxAxis m_axis{QStringLiteral("A"), 1000.0, 2000.0, 1000.0, 2100.0, 0.0, 0.0, 0};
    KxProfVolume m_set{m_feedback, KxCoreServices::Get().GetReports(1)};
    std::vector<const KxProfile*> m_sections;
};

TEST_F(KxProfVolumeRebTest, TheFileEqualsTheGoldenFileOfTheLayoutAndNotesTheSectionBeforeTheAlignment)
{
    QString outside;
    // MakeLines only builds the text and collects the outside stations; Write puts the lines on
    // disk. The comparison below therefore covers line ends and encoding too, including the "ß" of
    // the title.
    const QStringList lines = KxProfVolumeReb::MakeLines(Input(), outside);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Musterstrasse.6D"));
    ASSERT_TRUE(KxProfVolumeReb::Write(path, lines, m_feedback));
    const QByteArray golden = kxprofvolumerebtest::Bytes(kxtest::DataPath(QStringLiteral("profvolume/REB21013.6D")));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(kxprofvolumerebtest::Bytes(path).toStdString(), golden.toStdString());
    // -0.5 is written as kilometre, sign and metres with a line end. The sections at 10 and 20 are
    // absent, so they count as inside.
    EXPECT_EQ(outside, QStringLiteral("0-000.500\n"));
    EXPECT_TRUE(m_feedback.Questions().empty());
}

TEST_F(KxProfVolumeRebTest, WithoutExtensionsThe67RecordCarriesZeroInColumn58AndNoPositionOnlyTheSeparator)
{
    for (std::int64_t i = 0; i < m_set.GetPositionCount(); ++i) m_set.GetPosition(i)->SetSelected(false);
    QString outside;
    const QStringList lines = KxProfVolumeReb::MakeLines(Input(), outside);
    // The search wants a whole line equal to "**", from index 8 on. Without a hit indexOf gives -1
    // and the sum is 0, which the next check catches.
    const qsizetype record = lines.indexOf(QStringLiteral("**"), 8) + 1;
    ASSERT_GT(record, 0);
    ASSERT_TRUE(lines[record].startsWith(QStringLiteral("67")));
    // mid counts from 0, so 51 with length 7 covers columns 52 to 58: six blanks and the zero in
    // the last one.
    EXPECT_EQ(lines[record].mid(51, 7), QStringLiteral("      0"));
    const qsizetype positions = lines.indexOf(QStringLiteral("**  Positionen:"));
    ASSERT_GT(positions, 0);
    EXPECT_EQ(lines[positions + 1], QStringLiteral("**"));
    EXPECT_EQ(lines[positions + 2], QStringLiteral("**")) << "17729 follows at once";
}
