// Heights of the terrain model for a real project's points: which points each scope takes (heights the model
// points already have stay, selected ones are overwritten), the message about points without a height, the one
// undo group that gives the old heights back, and a cancelled dialog.

#include "KxDtmGridProject.h"
#include "OrtelaLibraryFixtures.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "display/KxDtmPlaneHeightsDecision.h"
#include "tests/KxListFileSettings.h"
#include "tests/KxTestInstallation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace kxdtmplaneheightstest
{
using kxdtmgridproject::DtmGridProject;

/// The grid model is the plane z = 5 + 0.1 x; three plane points: one inside without height, one east of the model
/// without height, and the grid project's inner point, whose height 9 is off the model.
struct PlaneHeightsProject : DtmGridProject
{
    PlaneHeightsProject()
    {
        KxPointArray& points = *project.GetPointArray();
        plain = points.AddPoint(u"P1", 0x3, 20.3, 12.1, 0.0, nullptr, nullptr, -1, nullptr, 1);
        outside = points.AddPoint(u"P2", 0x3, 45.0, 12.0, 0.0, nullptr, nullptr, -1, nullptr, 1);
        double position[3] = {14.6, 16.3, 9.0};
        points.SetPointPos(inner, position, 0x7);
        // The project counts the points the store got behind its back when its view is unlocked.
        project.LockView(0);
    }

    /// Runs with the dialog answered by scope (visible only off, a list when reports are given); confirm false
    /// cancels.
    int Run(int scope, bool confirm, KxReports* reports = nullptr)
    {
        answers.DecideWith([=](KxDecision& decision) {
            auto& heights = dynamic_cast<KxDtmPlaneHeightsDecision&>(decision);
            heights.scope = scope;
            heights.list = reports != nullptr;
            heights.accepted = confirm;
            return confirm;
        });
        bool listed = false;
        return reports ? dtm->CompletePlanePoints(reports, answers, &listed) + (listed ? 10 : 0)
                       : dtm->CompletePlanePoints(0, answers);
    }

    double Z(std::int64_t index) { return project.GetPoint3D(index).z; }
    bool HasHeight(std::int64_t index) { return (project.GetPointValidity(index) & KxPointArray::kHeight) != 0; }

    KxRecordingFeedback answers;
    std::int64_t plain = -1;
    std::int64_t outside = -1;
};

TEST(KxDtmPlaneHeights, EachScopeTakesItsPointsAndOneUndoGivesTheOldHeightsBack)
{
    struct Case
    {
        const char* name;
        int scope;
        bool innerSet; ///< inner (selected, with a height off the model) gets the model's height
    };
    const Case cases[] = {{"active point", 0, false},
                          {"selected", 1, true},
                          {"selected without height", 2, false},
                          {"all without height", 3, false}};
    for (const Case& c : cases) {
        PlaneHeightsProject p;
        ASSERT_TRUE(p.dtm) << c.name;
        p.project.SetPointSel(p.plain, 1);
        p.project.SetPointSel(p.inner, 1);
        p.project.ActivateItem(0, p.plain);
        ASSERT_EQ(p.Run(c.scope, true), 1) << c.name;
        EXPECT_TRUE(p.HasHeight(p.plain)) << c.name;
        EXPECT_NEAR(p.Z(p.plain), 5.0 + 0.1 * 20.3, 1e-9) << c.name;
        EXPECT_NEAR(p.Z(p.inner), c.innerSet ? 5.0 + 0.1 * 14.6 : 9.0, 1e-9) << c.name;
        EXPECT_FALSE(p.HasHeight(p.outside)) << c.name;
        // Only the scope that takes every point without height meets the one outside the model.
        ASSERT_EQ(p.answers.Questions().size(), c.scope == 3 ? 1u : 0u) << c.name;
        if (c.scope == 3) {
            EXPECT_TRUE(p.answers.Questions()[0].question.Formatted().startsWith(
                QStringLiteral("Für 1 Punkt(e) von 2 Punkt(en) konnte die Höhe nicht interpoliert werden.")))
                << p.answers.Questions()[0].question.Formatted().toStdString();
        }
        p.project.Undo();
        EXPECT_FALSE(p.HasHeight(p.plain)) << c.name;
        EXPECT_EQ(p.Z(p.inner), 9.0) << c.name;
    }
}

TEST(KxDtmPlaneHeights, NothingChangesWhenCancelledOrWhenNoPointGetsAHeight)
{
    PlaneHeightsProject p;
    p.project.SetPointSel(p.plain, 1);
    EXPECT_EQ(p.Run(1, false), 0);
    EXPECT_FALSE(p.HasHeight(p.plain));
    EXPECT_TRUE(p.answers.Questions().isEmpty());

    PlaneHeightsProject q;
    q.project.SetPointSel(q.outside, 1);
    EXPECT_EQ(q.Run(2, true), 0);
    EXPECT_FALSE(q.HasHeight(q.outside));
    ASSERT_EQ(q.answers.Questions().size(), 1) << "nothing done is said";
    EXPECT_EQ(q.answers.Questions()[0].question.textId, 1004u);
}
TEST(KxDtmPlaneHeights, TheListShowsEachConsideredPointWithItsNewHeightOrWhyItHasNone)
{
    const QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    KxCoreApp app;
    const kxtest::DataFolders folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
    ASSERT_FALSE(folders.work.isEmpty());
    kxtest::ReproducibleListFile(app);
    ASSERT_TRUE(
        QFile::copy(ortelatest::LibraryDataPath(QStringLiteral("Kx_Dtm"), QStringLiteral("../../../data/ORTELA.GON")),
                    folders.program + QStringLiteral("ORTELA.GON")));
    {
        PlaneHeightsProject p;
        ASSERT_EQ(p.Run(3, true, app.GetReports(1)), 11) << "heights given and listed";
    }
    app.GetReports(1)->CloseFiles();
    QFile file(folders.work + QStringLiteral("ORTELA.LST"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split(u'\n');
    QDir::setCurrent(previousFolder);
    QStringList rows;
    for (const QString& line : lines) {
        if (line.contains(QStringLiteral("P1")) || line.contains(QStringLiteral("P2"))) rows << line.simplified();
    }
    ASSERT_EQ(rows.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_EQ(rows[0], QStringLiteral("P1 20.300 12.100 7.03000000")) << rows[0].toStdString();
    EXPECT_EQ(rows[1], QStringLiteral("P2 45.000 12.000 Ausserhalb")) << rows[1].toStdString();
}
} // namespace kxdtmplaneheightstest
