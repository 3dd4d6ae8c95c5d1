// The editing of a system's geoid behind the geoid point editors: the support points of a point-file geoid listed
// in their reference system, the comparison with the previous geoid (same points unchanged, an undulation 0.01 m
// off changed), saving the typed points byte for byte as the point file fixture (data/geoid/make_point_fixtures.py)
// and the system redirected to it, and the previous geoid given back when the editing ends without redirecting.

#include "geoid/KxGeoidEditSession.h"

#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "geoid/KxGeoid.h"
#include "refsys/KxRefSystems.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxgeoideditdialogtest
{
QString Fixture(const char* file)
{
    return kxtest::DataPath(QStringLiteral("geoid/") + QString::fromLatin1(file));
}

const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|0.000000000|500000.000|0.000||0.000|0.000|6371000|0.13|");

QString PointFileGeoid(const QString& file)
{
    return QStringLiteral("6|ETRS89|14|0.000|0.000|0.000|0.000|0.0000|0.0000|0.0000|") + file +
           QStringLiteral("|500000.0|5695000.0|506000.0|5706000.0|2000.0|");
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Native files without their comment block while it lives.
struct NoComments
{
    NoComments() : previous(KxCoreServices::Get().GetSetting(27)) { KxCoreServices::Get().SetSetting(0, 27); }
    ~NoComments() { KxCoreServices::Get().SetSetting(previous, 27); }
    int previous;
};

class KxGeoidEditSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        systems.Load();
        etrs = systems.FindByNumber(2);
        ASSERT_NE(etrs, nullptr);
        ASSERT_EQ(datum.SetDefinition(kUtm32, PointFileGeoid(Fixture("geoid_points.DAT"))), 1);
    }
    QString GeoidText() const
    {
        QString geoid;
        datum.GetDefinition(geoid);
        return geoid;
    }

    KxRefSystems systems;
    KxRefSystem* etrs = nullptr;
    KxDatum datum;
    KxRecordingFeedback feedback;
};
} // namespace kxgeoideditdialogtest

using kxgeoideditdialogtest::KxGeoidEditSessionTest;

TEST_F(KxGeoidEditSessionTest, UnchangedPointsAreNoChangeAndAChangedUndulationIs)
{
    KxGeoidEditSession session(datum, &feedback, &systems);
    ASSERT_EQ(session.PreviousKind(), KxGeoid::kPointFile);
    std::vector<KxGeoidEditSession::Entry> entries = KxGeoidEditSession::SupportEntries(session.Edited());
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].name, QStringLiteral("G1"));
    ASSERT_TRUE(session.ApplyEntries(etrs, {}));
    EXPECT_FALSE(session.IsChanged(entries));
    entries[2].undulation += 0.001;
    EXPECT_FALSE(session.IsChanged(entries)) << "within 0.0015 m";
    entries[2].undulation += 0.01;
    EXPECT_TRUE(session.IsChanged(entries));
    entries.pop_back();
    EXPECT_TRUE(session.IsChanged(entries)) << "another count";
}

TEST_F(KxGeoidEditSessionTest, SavedPointsFollowTheLayoutAndTheSystemIsRedirected)
{
    const kxgeoideditdialogtest::NoComments noComments;
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("edited.DAT"));
    {
        KxGeoidEditSession session(datum, &feedback, &systems);
        const std::vector<KxGeoidEditSession::Entry> entries = KxGeoidEditSession::SupportEntries(session.Edited());
        ASSERT_TRUE(session.ApplyEntries(etrs, entries));
        EXPECT_NEAR(datum.GetGeoidHeight(500000, 5696161), 47.1234, 1e-4) << "the system answers from the edit";
        ASSERT_EQ(session.Save(saved, etrs), 1);
        EXPECT_EQ(kxgeoideditdialogtest::Bytes(saved),
                  kxgeoideditdialogtest::Bytes(kxgeoideditdialogtest::Fixture("geoid_points_saved.DAT")));
        ASSERT_EQ(session.Redirect(etrs, saved), 1);
    }
    const QString text = GeoidText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("6|ETRS89|"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u'|' + saved + u'|')) << text.toStdString();
}

TEST_F(KxGeoidEditSessionTest, EndingWithoutRedirectGivesThePreviousGeoidBack)
{
    const QString before = GeoidText();
    {
        KxGeoidEditSession session(datum, &feedback, &systems);
        ASSERT_TRUE(session.ApplyEntries(etrs, {{QStringLiteral("A"), 9.0, 51.25, 10.0},
                                                {QStringLiteral("B"), 9.05, 51.25, 10.0},
                                                {QStringLiteral("C"), 9.0, 51.3, 10.0}}));
        EXPECT_TRUE(GeoidText().startsWith(QStringLiteral("8|"))) << "typed points while editing";
    }
    EXPECT_EQ(GeoidText(), before);
}

TEST_F(KxGeoidEditSessionTest, APointFileGivesItsEntriesAndItsSystem)
{
    std::vector<KxGeoidEditSession::Entry> entries;
    KxRefSystem* system = nullptr;
    ASSERT_TRUE(KxGeoidEditSession::ReadPointFile(kxgeoideditdialogtest::Fixture("geoid_points.DAT"), entries, &system,
                                                  &systems, feedback));
    EXPECT_EQ(system, etrs);
    ASSERT_EQ(entries.size(), 5u) << "the record without height is left out";
    EXPECT_EQ(entries[1].name, QStringLiteral("G2"));
    EXPECT_NEAR(entries[1].longitude, 9.0 + 5.0 / 60.0, 1e-12);
    EXPECT_NEAR(entries[1].undulation, 47.2345, 1e-9);
    EXPECT_FALSE(
        KxGeoidEditSession::ReadPointFile(QStringLiteral("/nonexistent.DAT"), entries, &system, &systems, feedback));
}
