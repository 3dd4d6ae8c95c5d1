// The copy of points from a second project: which points, the fit on the shared points against numpy's lstsq
// (data/ptcalc/loaddb_oracle.py), the messages of too few control points, one undo group and all or nothing.

#include "ptcalc/KxLoadDb.h"

#include "KxMultiPtProjectDouble.h"
#include "KxObsListFiles.h"
#include "KxPythonOracle.h"
#include "api/KxProject.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

namespace kxloaddbtest
{
// One point as the oracle script prints it: the name and three coordinates.
struct LoadDbRow
{
    QString name;
    double x, y, z;
};

/// Adds a point straight into the store (validity 7 unless given).
void LoadDbAdd(KxProject& project, const QString& name, double x, double y, double z, std::uint32_t validity = 7)
{
    // AddPoint takes the mode by address, so it needs a variable; each point starts again from 0.
    int mode = 0;
    project.GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), validity, x, y, z, nullptr,
                                      nullptr, -1, &mode, 1);
}

// Fills two projects with the points of the oracle script and keeps the coordinates that the
// script expects for the new ones. The tests thus compare the fit with a separate calculation.
class KxLoadDbTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        // The two texts are kept apart: something missing for the script skips the tests, while an
        // error in its run fails them.
        QString missing, error;
        const QStringList lines =
            kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("ptcalc/loaddb_oracle.py")), {}, missing, error);
        // A skip in SetUp also keeps the body of the test from running, so no test works on empty
        // projects.
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const QString& line : lines) {
            // A line holds a tag, the name, x, y and z, separated by single blanks. All five
            // fields are read before the tag is looked at, so a shorter line isn't allowed.
            const QStringList f = line.split(u' ');
            const LoadDbRow row{f[1], f[2].toDouble(), f[3].toDouble(), f[4].toDouble()};
            // ACT rows go to the active project, SRC rows to the source, and EXP rows hold the
            // expected result.
            if (f[0] == QLatin1String("ACT")) m_activeRows.append(row);
            if (f[0] == QLatin1String("SRC")) m_sourceRows.append(row);
            if (f[0] == QLatin1String("EXP")) m_expected.append(row);
        }
        // Without this check an empty output would let the loop over the expected points pass
        // without comparing anything.
        ASSERT_EQ(m_expected.size(), 4);
        // Added while the views are locked, as a load does: unlocking counts the points.
        m_active->LockView(1);
        m_source->LockView(1);
        for (const LoadDbRow& r : m_activeRows)
            LoadDbAdd(*m_active, r.name, r.x, r.y, r.z);
        for (const LoadDbRow& r : m_sourceRows)
            LoadDbAdd(*m_source, r.name, r.x, r.y, r.z);
        m_active->LockView(0);
        m_source->LockView(0);
        // Messages of an undo join those of the load in one recorder.
        m_active.SetUndoFeedback(&m_feedback);
    }

    // The active rows keep the order of the script, which the first test relies on when it takes
    // row 0 for C1.
    QList<LoadDbRow> m_activeRows, m_sourceRows, m_expected;
    KxTestProject m_active;
    KxTestProject m_source;
    KxRecordingFeedback m_feedback;
};
/// The program installed, for the messages of the string table.
class KxLoadDbMessagesTest : public KxObsListFiles
{
};
} // namespace kxloaddbtest

using kxloaddbtest::KxLoadDbMessagesTest;
using kxloaddbtest::KxLoadDbTest;

TEST_F(KxLoadDbTest, AllPointsFittedAutomaticallyMatchTheLstsqReferenceAndOneUndoTakesThemBack)
{
    KxLoadDb load(*m_active, m_feedback);
    // Both fits go into this one object, first the position and then the height, and Load applies
    // them together.
    KxTransformation fit;
    // The flag is true for the position and false for the height. Each part is checked before it
    // is fitted, and 1 means that the control points suffice.
    ASSERT_EQ(load.CheckControlPoints(*m_source, true), 1);
    ASSERT_EQ(load.FitTransformation(*m_source, true, false, fit), 1);
    ASSERT_EQ(load.CheckControlPoints(*m_source, false), 1);
    ASSERT_EQ(load.FitTransformation(*m_source, false, false, fit), 1);
    const std::int64_t before = m_active->GetPointCount();
    ASSERT_EQ(load.Load(*m_source, KxLoadDb::kAllPoints, &fit), 1) << m_feedback.Messages().join(u'\n').toStdString();
    // The shared points stay as the active project has them; only the new ones arrive.
    EXPECT_EQ(load.LoadedCount(), 4);
    EXPECT_EQ(m_active->GetPointCount(), before + 4);
    for (const kxloaddbtest::LoadDbRow& e : m_expected) {
        const std::int64_t index = m_active->GetPointIndex(e.name, nullptr);
        // Stops at a missing point, because a negative index can't be used to read coordinates.
        ASSERT_GE(index, 0) << e.name.toStdString();
        const KxPoint3D p = m_active->GetPoint3D(index);
        // A tolerance is needed because the two sides come from separate calculations.
        EXPECT_NEAR(p.x, e.x, 1e-4) << e.name.toStdString();
        EXPECT_NEAR(p.y, e.y, 1e-4) << e.name.toStdString();
        EXPECT_NEAR(p.z, e.z, 1e-4) << e.name.toStdString();
    }
    const KxPoint3D c1 = m_active->GetPoint3D(m_active->GetPointIndex(QStringLiteral("C1"), nullptr));
    // Compared exactly: a control point must keep the active project's own value, not a
    // transformed one that merely comes close.
    EXPECT_DOUBLE_EQ(c1.x, m_activeRows[0].x);
    m_active.Undo();
    EXPECT_EQ(m_active->GetPointCount(), before);
    // The count alone could hide an exchange of points, so a loaded name is looked up as well.
    EXPECT_LT(m_active->GetPointIndex(QStringLiteral("N1"), nullptr), 0);
}

// The fit may leave a control point out of its calculation, but it must not mark that in the
// source, which belongs to the user.
TEST_F(KxLoadDbTest, TheEliminatedControlPointKeepsItsDataInTheSecondProject)
{
    KxPointArray* store = m_source->GetPointArray();
    std::int64_t outlier = -1;
    for (std::int64_t i = 0; i < store->GetCount(); ++i) {
        // Gives each source point a known value in field 0, so a fit that used this field for its
        // own notes would be noticed.
        store->SetUserData(i, 3, 0);
        if (store->GetName(i).trimmed() == QLatin1String("C6")) outlier = i;
    }
    // Makes sure that the data still contain C6, without which the test would say nothing about an
    // outlier.
    ASSERT_GE(outlier, 0);
    KxLoadDb load(*m_active, m_feedback);
    KxTransformation fit;
    ASSERT_EQ(load.FitTransformation(*m_source, true, false, fit), 1);
    // All points are compared, not C6 alone: the fit must leave the user data of the others as
    // they were, too.
    for (std::int64_t i = 0; i < store->GetCount(); ++i)
        EXPECT_EQ(store->GetUserData(i, 0), 3u) << store->GetName(i).toStdString();
}

TEST_F(KxLoadDbTest, WithoutATransformationThePointsArriveAsTheyAreControlPointsIncluded)
{
    KxLoadDb load(*m_active, m_feedback);
    // Freshly constructed and never fitted, so it has no effect although a pointer to it is
    // passed.
    KxTransformation none;
    ASSERT_EQ(load.Load(*m_source, KxLoadDb::kAllPoints, &none), 1);
    // A transformation without effect is none: the shared points are handed over too.
    EXPECT_EQ(load.LoadedCount(), m_sourceRows.size());
    const KxPoint3D n2 = m_active->GetPoint3D(m_active->GetPointIndex(QStringLiteral("N2"), nullptr));
    // The source's own coordinates. Both numbers are exact in binary, so an exact comparison is
    // possible.
    EXPECT_DOUBLE_EQ(n2.x, 310.5);
    EXPECT_DOUBLE_EQ(n2.z, 90.125);
}

// Three different points are picked as active and selected, so each kind of choice can be told
// from the other by the names that arrive.
TEST_F(KxLoadDbTest, TheActivePointOrTheSelectedPointsAlone)
{
    const std::int64_t n3 = m_source->GetPointIndex(QStringLiteral("N3"), nullptr);
    const std::int64_t n1 = m_source->GetPointIndex(QStringLiteral("N1"), nullptr);
    const std::int64_t n4 = m_source->GetPointIndex(QStringLiteral("N4"), nullptr);
    // Checked before a point is activated: no active point gives an empty choice, not an invalid
    // index.
    EXPECT_TRUE(KxLoadDb::ChosenPoints(*m_source, KxLoadDb::kActivePoint).empty());
    m_source.ActivateItem(0, n3);
    m_source->SetPointSel(n1, 1);
    m_source->SetPointSel(n4, 1);
    EXPECT_EQ(KxLoadDb::ActivePoint(*m_source), n3);
    EXPECT_EQ(KxLoadDb::SelectedCount(*m_source), 2);
    KxLoadDb load(*m_active, m_feedback);
    ASSERT_EQ(load.Load(*m_source, KxLoadDb::kActivePoint, nullptr), 1);
    // The count belongs to one call of Load. The second load gives 2, not 3.
    EXPECT_EQ(load.LoadedCount(), 1);
    EXPECT_GE(m_active->GetPointIndex(QStringLiteral("N3"), nullptr), 0);
    ASSERT_EQ(load.Load(*m_source, KxLoadDb::kSelectedPoints, nullptr), 1);
    EXPECT_EQ(load.LoadedCount(), 2);
    EXPECT_GE(m_active->GetPointIndex(QStringLiteral("N1"), nullptr), 0);
    EXPECT_GE(m_active->GetPointIndex(QStringLiteral("N4"), nullptr), 0);
    // N2 was neither active nor selected, so neither load may bring it.
    EXPECT_LT(m_active->GetPointIndex(QStringLiteral("N2"), nullptr), 0);
}

// The list handed over contains the active project itself and one without points; both have to
// drop out.
TEST_F(KxLoadDbTest, AProjectWithPointsOtherThanTheActiveOneIsASource)
{
    KxTestProject empty;
    const std::vector<KxProject*> sources =
        KxLoadDb::Sources(m_active.get(), {m_active.get(), empty.get(), m_source.get()});
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0], m_source.get());
}

TEST_F(KxLoadDbMessagesTest, TooFewOrNoControlPointsAreTold)
{
    const QString none = QStringLiteral("Es wurde kein Passpunkt (gleichnamiges Punktepaar) gefunden.");
    const QString few =
        QStringLiteral("Zu wenig oder ungenügende Passpunkte zur Durchführung der gewünschten Transformation.");
    // One row for each situation. The active project has full validity throughout, so the validity
    // in the source decides. Validity 4 lacks the position and 3 lacks the height.
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, std::uint32_t>> shared; ///< names in both, validity in the source
        // True asks for control points in position, false for the height.
        bool position;
        int result;
        // Left empty where no message may appear.
        QString message;
    } cases[] = {
        {"no common name", {}, true, 0, none},
        {"no common name, height", {}, false, 0, none},
        {"one common point in position", {{"A", 7}}, true, 0, few},
        {"two common points, one without position in the source", {{"A", 7}, {"B", 4}}, true, 0, few},
        {"two common points in position", {{"A", 7}, {"B", 3}}, true, 1, QString()},
        {"one common point with heights", {{"A", 7}}, false, 1, QString()},
        {"common points without heights", {{"A", 3}, {"B", 3}}, false, 0, few},
    };
    for (const Case& c : cases) {
        KxMultiPtProjectDouble active, source;
        // Z and Y give each project a point without a partner. The rows without a common name
        // therefore test projects that have points, not empty ones.
        active.Add(QStringLiteral("Z"), 7, 1.0, 1.0, 1.0);
        source.Add(QStringLiteral("Y"), 7, 2.0, 2.0, 2.0);
        // Keeps the shared points 10 apart. The first pair is (10, 20) and (1, 2), the second (20,
        // 20) and (11, 2), so two control points never coincide.
        double offset = 0.0;
        for (const auto& [name, validity] : c.shared) {
            active.Add(QString::fromLatin1(name), 7, 10.0 + offset, 20.0, 5.0);
            source.Add(QString::fromLatin1(name), validity, 1.0 + offset, 2.0, 3.0);
            offset += 10.0;
        }
        KxRecordingFeedback feedback;
        KxLoadDb load(active, feedback);
        // With A at 7 and B at 4 only A has a position in the source: one usable pair is too few,
        // so the result is 0. With B at 3 there are two, and the result is 1.
        EXPECT_EQ(load.CheckControlPoints(source, c.position), c.result) << c.what;
        EXPECT_EQ(feedback.Messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.what;
    }
}

// A load is all or nothing: the points added before the refusal must disappear again.
TEST_F(KxLoadDbMessagesTest, APointRefusedPartWayLeavesNoPointBehind)
{
    KxMultiPtProjectDouble active, source;
    active.Add(QStringLiteral("A"), 7, 1.0, 1.0, 1.0);
    for (int i = 1; i <= 4; ++i)
        source.Add(QStringLiteral("P%1").arg(i), 7, 10.0 * i, 5.0, 1.0);
    // Makes the active project refuse a point while the four are being loaded.
    active.failAt = 3;
    KxRecordingFeedback feedback;
    KxLoadDb load(active, feedback);
    EXPECT_EQ(load.Load(source, KxLoadDb::kAllPoints, nullptr), 0);
    // Only A is left, the point that was there before the load.
    EXPECT_EQ(active.GetPointCount(), 1);
    // Points that were added and taken back don't count as loaded.
    EXPECT_EQ(load.LoadedCount(), 0);
    // The whole load runs in one group, so taking back that group is enough to restore the
    // project.
    EXPECT_EQ(active.groupsStarted, 1);
    // Nothing of the failed load is left to undo.
    EXPECT_EQ(active.GetUndoMemory()->CanUndo(), 0);
}
