// Heights of the terrain model for a real project's points: which points each scope takes (heights the model
// points already have stay, selected ones are overwritten), the message about points without a height, the one
// undo group that gives the old heights back, and a cancelled dialog.

#include "KxDtmGridProject.h"
#include "OrtelaLibraryFixtures.h"
#include "app/KxReports.h"
#include "api/KxTaskCall.h"
#include "app/ui/KxCoreApp.h"
#include "display/KxDtmHeightsDecision.h"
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
/// A core application in a temporary folder with the program's templates and a reproducible list file.
class ListFileApp
{
public:
    ListFileApp()
    {
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        kxtest::ReproducibleListFile(app);
        copied = QFile::copy(
            ortelatest::LibraryDataPath(QStringLiteral("Kx_Dtm"), QStringLiteral("../../../data/ORTELA.GON")),
            folders.program + QStringLiteral("ORTELA.GON"));
    }
    ~ListFileApp() { QDir::setCurrent(previousFolder); }

    bool Ready() const { return temp.isValid() && !folders.work.isEmpty() && copied; }
    KxReports* Reports() { return app.GetReports(1); }
    /// The rows of the list written that name one of the points, each with its blanks collapsed.
    QStringList Rows(const QStringList& names)
    {
        app.GetReports(1)->CloseFiles();
        QFile file(folders.work + QStringLiteral("ORTELA.LST"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList rows;
        for (const QString& line : QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split(u'\n')) {
            const QString row = line.simplified();
            if (names.contains(row.section(u' ', 0, 0))) rows << row;
        }
        return rows;
    }

private:
    const QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxCoreApp app;
    kxtest::DataFolders folders;
    bool copied = false;
};

TEST(KxDtmPlaneHeights, TheListShowsEachConsideredPointWithItsNewHeightOrWhyItHasNone)
{
    ListFileApp list;
    ASSERT_TRUE(list.Ready());
    {
        PlaneHeightsProject p;
        ASSERT_EQ(p.Run(3, true, list.Reports()), 11) << "heights given and listed";
    }
    const QStringList rows = list.Rows({QStringLiteral("P1"), QStringLiteral("P2")});
    ASSERT_EQ(rows.size(), 2) << rows.join(u'\n').toStdString();
    EXPECT_EQ(rows[0], QStringLiteral("P1 20.300 12.100 7.03000000")) << rows[0].toStdString();
    EXPECT_EQ(rows[1], QStringLiteral("P2 45.000 12.000 Ausserhalb")) << rows[1].toStdString();
}

TEST(KxDtmPlaneHeights, HeightDifferencesListTheTriangleAndSlopeClassOrDashesOutsideTheModel)
{
    ListFileApp list;
    ASSERT_TRUE(list.Ready());
    {
        PlaneHeightsProject p;
        tag_OBJINFO info;
        info.attributes = QStringLiteral("Eiche|12.5");
        p.project.GetPointArray()->SetPointCode(p.inner, &info);
        p.dtm->GetViewSettings().slopeClasses = {{0.05, QStringLiteral("5%"), QStringLiteral("flach"), 255},
                                                 {0.2, QStringLiteral("20%"), QStringLiteral("mittel"), 65280}};
        p.answers.DecideWith([](KxDecision& decision) {
            auto& diff = dynamic_cast<KxDtmHeightDiffDecision&>(decision);
            diff.scope = 2;
            diff.list = true;
            diff.accepted = true;
            return true;
        });
        bool listed = false;
        ASSERT_EQ(p.dtm->HeightDiffToDtm(list.Reports(), p.answers, &listed), 1);
        EXPECT_TRUE(listed);
        EXPECT_TRUE(p.answers.Questions().isEmpty());
    }
    // Only the two measured points that are no model points: the inner one (height 9 over the plane's 6.46, on a
    // slope of 10 %, with two attributes) and the one east of the model.
    const QStringList rows = list.Rows({QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("P1")});
    ASSERT_EQ(rows.size(), 2) << rows.join(u'\n').toStdString();
    const QStringList inner = rows[0].split(u' ');
    ASSERT_GE(inner.size(), 13) << rows[0].toStdString();
    EXPECT_EQ(inner.mid(0, 6).join(u' '), QStringLiteral("17 14.600 16.300 9.000 6.460000 2.540000"));
    for (int k = 6; k < 10; ++k)
        EXPECT_GT(inner[k].toInt(), 0) << "corner names and triangle number: " << rows[0].toStdString();
    EXPECT_EQ(inner.mid(10, 3).join(u' '), QStringLiteral("10.000000 20% mittel"));
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral(" Eiche 12.5"))) << "the point's attributes: " << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("18 42.000 13.800 9.200 - - - - - - - - -")))
        << rows[1].toStdString();
}
} // namespace kxdtmplaneheightstest

namespace kxdtmplaneheightstest
{
// The terrain model's commands reach both: the window's task call runs them with its feedback.
TEST(KxDtmPlaneHeights, TheModelsCommandsRunThem)
{
    PlaneHeightsProject p;
    p.project.SetPointSel(p.plain, 1);
    p.answers.DecideWith([](KxDecision& decision) {
        // The height differences' dialog is cancelled.
        auto* heights = dynamic_cast<KxDtmPlaneHeightsDecision*>(&decision);
        if (!heights) return false;
        heights->scope = 1;
        heights->accepted = true;
        return true;
    });
    KxTaskCall complete;
    complete.function = QStringLiteral("CompletePlanePoints");
    complete.feedback = &p.answers;
    p.dtm->RunTask(complete);
    EXPECT_TRUE(complete.available);
    EXPECT_EQ(complete.result, 1);
    EXPECT_TRUE(p.HasHeight(p.plain));

    KxTaskCall differences;
    differences.function = QStringLiteral("HeightDiffToDtm");
    differences.feedback = &p.answers;
    p.dtm->RunTask(differences);
    EXPECT_TRUE(differences.available) << "the command is known";
    EXPECT_EQ(p.answers.Decisions().size(), 2) << "its dialog was asked for";
}
} // namespace kxdtmplaneheightstest

namespace kxdtmplaneheightstest
{
// Without a valid model both are offered all the same; they ask nothing and say that nothing was done.
TEST(KxDtmPlaneHeights, WithoutAModelNothingIsDoneAndTheUserHearsIt)
{
    KxDtmRegisterComputationResources();
    KxCoorBase project;
    project.GetPointArray()->AddPoint(u"P1", 0x3, 20.3, 12.1, 0.0, nullptr, nullptr, -1, nullptr, 1);
    auto* dtm = dynamic_cast<KxDtmFacade*>(project.GetDtm(1));
    ASSERT_NE(dtm, nullptr);
    ASSERT_EQ(dtm->IsValid(), 0);
    KxRecordingFeedback answers;
    EXPECT_EQ(dtm->CompletePlanePoints(0, answers), 0);
    EXPECT_EQ(dtm->HeightDiffToDtm(answers), 0);
    EXPECT_TRUE(answers.Decisions().isEmpty()) << "no dialog";
    ASSERT_EQ(answers.Questions().size(), 2);
    EXPECT_EQ(answers.Questions()[0].question.textId, 1004u);
    EXPECT_EQ(answers.Questions()[1].question.textId, 1004u);
}
} // namespace kxdtmplaneheightstest

namespace kxdtmplaneheightstest
{
// The dialogs open with what the project holds: the points without height, the measured points less the model's,
// the selected ones of each, and the visibility switch only for a model with border or holes (the triangulated
// grid has its outer border until it is removed).
TEST(KxDtmPlaneHeights, TheDialogsAreGivenTheProjectsCountsAndTheModelsContent)
{
    PlaneHeightsProject p;
    p.project.SetPointSel(p.plain, 1);
    p.project.SetPointSel(p.inner, 1);
    struct Given
    {
        std::int64_t all = -1, selected = -1, matching = -1;
        bool bordered = true;
        QString active = QStringLiteral("?");
    } plane, difference;
    const auto take = [](Given& given, const auto& decision) {
        given = {decision.allCount, decision.selectedCount, decision.selectedMatching, decision.bordered,
                 decision.activePoint};
    };
    p.answers.DecideWith([&](KxDecision& decision) {
        if (auto* heights = dynamic_cast<KxDtmPlaneHeightsDecision*>(&decision)) take(plane, *heights);
        if (auto* diff = dynamic_cast<KxDtmHeightDiffDecision*>(&decision)) take(difference, *diff);
        return false;
    });
    EXPECT_EQ(p.dtm->CompletePlanePoints(0, p.answers), 0);
    EXPECT_EQ(p.dtm->HeightDiffToDtm(p.answers), 0);
    ASSERT_EQ(p.answers.Decisions().size(), 2);
    EXPECT_EQ(plane.all, 2) << "P1 and P2";
    EXPECT_EQ(plane.selected, 2);
    EXPECT_EQ(plane.matching, 1) << "P1";
    EXPECT_TRUE(plane.bordered);
    EXPECT_EQ(difference.all, 2) << "18 points with height less the model's 16";
    EXPECT_EQ(difference.selected, 2);
    EXPECT_EQ(difference.matching, 1) << "the inner point";
    EXPECT_TRUE(difference.bordered);
    EXPECT_TRUE(difference.active.isEmpty());

    ASSERT_NE(p.dtm->RemoveAllBorders(0, 0), 0);
    ASSERT_EQ(p.dtm->HasBorder(), 0);
    EXPECT_EQ(p.dtm->CompletePlanePoints(0, p.answers), 0);
    EXPECT_EQ(p.dtm->HeightDiffToDtm(p.answers), 0);
    EXPECT_FALSE(plane.bordered);
    EXPECT_FALSE(difference.bordered);
}
} // namespace kxdtmplaneheightstest
