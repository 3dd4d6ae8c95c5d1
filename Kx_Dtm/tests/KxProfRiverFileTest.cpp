// The river profile export: the golden files in tests/data/profformats/river/ are written from the record layout
// by make-river-fixtures.py (python3 make-river-fixtures.py in that folder), which also reads them back with
// python's csv module.

#include "profile/formats/KxProfRiverFile.h"

#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace
{
QByteArray RiverBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString RiverGolden(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/profformats/river/") + QString::fromLatin1(name);
}

/// The project of make-river-fixtures.py: alignments A1, "12.5" and "Main" with their profiles, and a cross
/// section of an alignment the project does not have (never written).
class KxProfRiverFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        m_previous = KxCoreServices::Install(&m_services);
        ASSERT_TRUE(m_dir.isValid());
        auto* axes = dynamic_cast<KxAxesFacade*>(m_project->MakeFacade(KxCoorFacadeKind::Axes));
        ASSERT_NE(axes, nullptr);
        Axis(*axes, "A1", KxPoint(1000, 2000), KxPoint(3000, 2000));
        Axis(*axes, "12.5", KxPoint(0, 0), KxPoint(100, 0));
        Axis(*axes, "Main", KxPoint(0, 100), KxPoint(0, 200));
        m_profiles = dynamic_cast<KxProfilesFacade*>(m_project->MakeFacade(KxCoorFacadeKind::Profiles));
        ASSERT_NE(m_profiles, nullptr);
        KxProfile* first = Section("A1", 1234.5);
        Add(first, "P1", -3.25, 1234.5, 101.2, "47");
        Add(first, "P2", 2.0, 1234.5, 100.8, "3");
        Add(first, "P3", 0.5, 1234.5, 100.0, "3", 3);
        KxProfile* second = Section("A1", 1300.0);
        Add(second, "Q1", -1.0, 1300.0, 99.5, "3");
        Add(second, "Q2", 1.5, 1300.0, 99.7, "5");
        Add(Section("Fremd", 10.0), "F1", 0.0, 10.0, 1.0, "47");
        KxProfile* numbered = m_profiles->GetProfile(QStringLiteral("12.5"), KxProfile::kLongSection, 0.0, 1);
        Add(numbered, "L1", 0.0, 10.0, 50.0, "");
        Add(numbered, "L2", 0.0, 20.0, 51.25, "");
        Add(m_profiles->GetProfile(QStringLiteral("Main"), KxProfile::kLongSection, 0.0, 1), "M1", 0.0, 5.0, 60.0, "");
    }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    static void Axis(KxAxesFacade& axes, const char* name, const KxPoint& from, const KxPoint& to)
    {
        axes.AddAxis(std::make_unique<KxAxis>(QString::fromLatin1(name), std::vector<KxPoint>{from, to}, 0.0), 0);
    }
    KxProfile* Section(const char* axis, double station)
    {
        return m_profiles->GetProfile(QString::fromLatin1(axis), KxProfile::kCrossSection, station, 1);
    }
    void Add(KxProfile* profile, const char* name, double offset, double station, double elevation, const char* code,
             unsigned flags = 7)
    {
        tag_OBJINFO info;
        if (*code) info.pObjType = m_services.GetObjectTypes()->GetObjectType(QString::fromLatin1(code), 1, 1);
        profile->AddPoint(QString::fromLatin1(name), offset, station, elevation, &info, flags);
    }
    /// Writes with the options and answers the bytes written.
    QByteArray Export(const KxProfRiverFile::Options& options, std::int64_t expectedLines)
    {
        KxProfRiverFile file(m_feedback);
        file.SetOptions(options);
        const QString path = m_dir.filePath(QStringLiteral("out.prf"));
        EXPECT_EQ(file.Write(*m_profiles, path, 4), expectedLines);
        return RiverBytes(path);
    }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    QTemporaryDir m_dir;
    KxRecordingFeedback m_feedback;
    KxTestProject m_project;
    KxProfilesFacade* m_profiles = nullptr;
};
} // namespace

TEST_F(KxProfRiverFileTest, OptionsGiveTheirGoldenFiles)
{
    struct Case
    {
        const char* golden;
        bool longSections, crossSections, shift, mirror;
        const char* separator;
        std::int64_t lines;
    };
    const Case cases[] = {{"default.prf", false, true, false, false, ";", 4},
                          {"shift.prf", false, true, true, false, ";", 4},
                          {"mirror.prf", false, true, false, true, ";", 4},
                          {"long.prf", true, false, false, false, "||", 3}};
    for (const Case& c : cases) {
        KxProfRiverFile::Options options;
        options.longSections = c.longSections;
        options.crossSections = c.crossSections;
        options.shift = c.shift;
        options.mirror = c.mirror;
        options.separator = QString::fromLatin1(c.separator);
        EXPECT_EQ(Export(options, c.lines), RiverBytes(RiverGolden(c.golden))) << c.golden;
    }
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

TEST_F(KxProfRiverFileTest, TheDefaultsAreCrossSectionsOnlyWithSemicolonAndCode47)
{
    const KxProfRiverFile::Options options;
    EXPECT_FALSE(options.longSections);
    EXPECT_TRUE(options.crossSections);
    EXPECT_EQ(options.separator, QStringLiteral(";"));
    EXPECT_FALSE(options.shift);
    EXPECT_EQ(options.zeroCode, QStringLiteral("47"));
    EXPECT_FALSE(options.mirror);
}

TEST_F(KxProfRiverFileTest, NeitherKindChosenShowsItsMessageAndWritesNothing)
{
    KxProfRiverFile::Options options;
    options.crossSections = false;
    KxProfRiverFile file(m_feedback);
    file.SetOptions(options);
    const QString path = m_dir.filePath(QStringLiteral("none.prf"));
    EXPECT_EQ(file.Write(*m_profiles, path, 4), -1);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxProfRiverFile::kNothingChosenText);
    EXPECT_EQ(m_feedback.Questions()[0].question.picture, 1085u);
    EXPECT_TRUE(m_feedback.Messages()[0].startsWith(u"Es können keine Profile ausgegeben werden."));
}

TEST_F(KxProfRiverFileTest, AProfileWithoutCompletePointsDoesNotEndTheExport)
{
    // An empty cross section before the others in the list: passed over, the later ones are still written.
    Section("A1", 1000.0)->AddPoint(QStringLiteral("E1"), 0.0, 1000.0, 0.0, nullptr, 3);
    EXPECT_EQ(Export(KxProfRiverFile::Options(), 4), RiverBytes(RiverGolden("default.prf")));
}

TEST_F(KxProfRiverFileTest, APointWithoutPlanPositionGetsEmptyEastAndNorth)
{
    KxProfRiverFile file(m_feedback);
    KxProfile loose(nullptr, QStringLiteral("A9"), KxProfile::kCrossSection, 5.0);
    loose.AddPoint(QStringLiteral("X"), 1.0, 5.0, 2.0, nullptr, 7);
    EXPECT_EQ(file.LinesOf(loose), QStringList{QStringLiteral("       5.000;     1.000;               X;        ;;;"
                                                              "    2.000;              A9")});
}
