// KxSonarFilterDialog offscreen on the sounding fixture of tests/data/sonar: the defaults and the fields that follow
// their boxes, OK through the decision's answer filtering the project in one undo step with the list written and
// the limits kept for the next time, and the refusals (minimum above maximum 17451, a field that is no number,
// nothing to filter) that leave the dialog open with their message and the project unchanged.

#include "sonar/ui/KxSonarFilterDialog.h"

#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterResources.h"
#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "facade/KxDtmSonarFilterDecision.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTestProject.h"

#include <QFile>
#include <QWidget>

namespace kxsonarfilterdialogtest
{
using Probe = kxw::test::UiProbe;
using D = KxSonarFilterDialog;

// Gives each test a project filled with the soundings, a main window for the dialog to open over
// and stored dialog settings in a known state. A test hands its handler to modal first and only
// then calls DoModal or KxSonarFilterAnswer: the handler works on the open dialog and has to end
// it, since the modal call does not return before that.
class KxSonarFilterDialogTest : public dtmlistfile::Fixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first because the lines below already use its app. TearDown
        // undoes the steps in the opposite order.
        dtmlistfile::Fixture::SetUp();
        KxDtmRegisterResources();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // The filter test leaves 4000 as the stored distance limit. Without the reset, what the
        // defaults test sees could depend on the order of the run.
        settings.Reset();
        QFile file(kxtest::DataPath(QStringLiteral("sonar/soundings.csv")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList rows = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // Row 0 is not a point and is skipped; each later row holds name, east, north and height.
        for (qsizetype k = 1; k < rows.size(); ++k) {
            const QStringList cells = rows[k].split(u',');
            const std::u16string name = cells[0].toStdU16String();
            project->GetPointArray()->AddPoint(name.c_str(), 7, cells[1].toDouble(), cells[2].toDouble(),
                                               cells[3].toDouble(), nullptr, nullptr, -1, nullptr, 1);
        }
        project.CountStorePoints();
    }
    void TearDown() override
    {
        settings.Restore();
        app.SetMainWnd(nullptr);
        dtmlistfile::Fixture::TearDown();
    }
    // Seventeen significant digits identify a double uniquely, so equal snapshots mean equal
    // coordinates and not just equal rounding. Names, validity and the order of the points are
    // compared as well.
    QStringList Snapshot() const
    {
        QStringList points;
        for (std::int64_t k = 0; k < project->GetPointCount(); ++k) {
            const KxPoint3D p = project->GetPoint3D(k);
            points << QString::asprintf("%s %.17g %.17g %.17g %u", qPrintable(project->GetPointName(k, 0)), p.x, p.y,
                                        p.z, project->GetPointValidity(k));
        }
        return points;
    }

    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    // The texts match what the defaults test expects letter by letter, including the blank before
    // 100.0, so both have to change together.
    KxStoredSettings settings{QStringLiteral("SonarFilterDialog"),
                              {{QStringLiteral("HMIN"), QStringLiteral("-100.0")},
                               {QStringLiteral("HMAX"), QStringLiteral(" 100.0")},
                               {QStringLiteral("AMAX"), QStringLiteral("5000.0")},
                               {QStringLiteral("SMAX"), QStringLiteral("500")},
                               {QStringLiteral("HDIF"), QStringLiteral("10.0")},
                               {QStringLiteral("AMIN"), QStringLiteral("1.0")}},
                              {{QStringLiteral("CHMIN"), 1},
                               {QStringLiteral("CHMAX"), 1},
                               {QStringLiteral("CAMAX"), 1},
                               {QStringLiteral("CDIFF"), 1},
                               {QStringLiteral("CAMIN"), 1},
                               {QStringLiteral("LIST"), 1}}};
};

TEST_F(KxSonarFilterDialogTest, TheDefaultsShowAndEachFieldFollowsItsBox)
{
    KxSonarFilterDialog dialog(*project, 2, feedback);
    modal.onModal(D::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Punkte filtern"));
        const std::pair<int, const char*> fields[] = {
            {D::kMinHeight, "-100.0"}, {D::kMaxHeight, " 100.0"},         {D::kMaxDistance, "5000.0"},
            {D::kMaxSlope, "500"},     {D::kMaxHeightDifference, "10.0"}, {D::kAveragingDistance, "1.0"}};
        for (const auto& [id, text] : fields)
            EXPECT_EQ(d.text(id), QString::fromUtf8(text)) << id;
        for (const int box : {D::kMinimum, D::kMaximum, D::kDistance, D::kSlope, D::kAveraging, D::kList})
            EXPECT_EQ(d.check(box), 1) << box;
        EXPECT_FALSE(d.visible(IDCANCEL));
        EXPECT_FALSE(d.visible(D::kPhase));
        EXPECT_TRUE(d.visible(IDOK));

        // The slope box governs two fields, the slope limit and the height difference. The list
        // box is left out because no field belongs to it.
        const std::pair<int, std::vector<int>> boxes[] = {{D::kMinimum, {D::kMinHeight}},
                                                          {D::kMaximum, {D::kMaxHeight}},
                                                          {D::kDistance, {D::kMaxDistance}},
                                                          {D::kSlope, {D::kMaxSlope, D::kMaxHeightDifference}},
                                                          {D::kAveraging, {D::kAveragingDistance}}};
        for (const auto& [box, edits] : boxes) {
            // OK is checked before the click, when the box of this pass is still ticked, so it
            // must be enabled even on the last pass. The boxes stay cleared from pass to pass,
            // which leaves only the list box ticked after the loop.
            EXPECT_TRUE(d.enabled(IDOK)) << box;
            d.click(box);
            // The idle pass lets the dialog bring its enabled states up to date before they are
            // read.
            d.kickIdle();
            for (const int edit : edits)
                EXPECT_FALSE(d.enabled(edit)) << edit;
        }
        EXPECT_FALSE(d.enabled(IDOK)) << "no filter ticked; the list box does not count";
        // A single filter is enough to bring OK back, and ticking the box frees its field again.
        d.click(D::kDistance);
        d.kickIdle();
        EXPECT_TRUE(d.enabled(IDOK));
        EXPECT_TRUE(d.enabled(D::kMaxDistance));
        // Closing counts as a cancel although the cancel button is hidden, hence the IDCANCEL
        // below.
        d.close();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(KxSonarFilterDialogTest, OkFiltersInOneUndoStepListsAndKeepsTheLimits)
{
    const QStringList before = Snapshot();
    KxDtmSonarFilterDecision decision(*project, 2);
    modal.onModal(D::kTemplateId, [](Probe& d) {
        d.type(D::kMaxDistance, QStringLiteral("4000"));
        d.click(IDOK);
    });
    ASSERT_TRUE(KxSonarFilterAnswer(decision));
    EXPECT_TRUE(decision.accepted);
    // Of the 55 soundings 25, 50, 54 and 55 are deleted, and 51 to 53 become one mean point: 55 -
    // 4 - 2 = 49. Point 50 lies 6 km from the others, so the limit of 4000 m still catches it.
    EXPECT_EQ(project->GetPointCount(), 49);
    EXPECT_EQ(project->GetPointIndex(QStringLiteral("25"), nullptr), -1) << "the spike is gone";
    const QString list = Written(QStringLiteral("sonar-dialog.lst"));
    EXPECT_TRUE(list.contains(QStringLiteral("4000.000 m"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Mittel aus 3 Punkten"))) << list.toStdString();
    // One Undo has to bring back the deleted points and the averaged ones together; a second step
    // would leave the snapshots different.
    project.Undo();
    EXPECT_EQ(Snapshot(), before);

    KxSonarFilterDialog again(*project, 2, feedback);
    modal.onModal(D::kTemplateId, [](Probe& d) {
        // The typed limit is still there although the change to the project was undone, so the
        // limits are kept apart from the undo memory.
        EXPECT_EQ(d.text(D::kMaxDistance), QStringLiteral("4000"));
        d.close();
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(Snapshot(), before);

    KxDtmSonarFilterDecision cancelled(*project, 2);
    modal.onModal(D::kTemplateId, [](Probe& d) { d.close(); });
    EXPECT_FALSE(KxSonarFilterAnswer(cancelled));
    EXPECT_FALSE(cancelled.accepted);
}

TEST_F(KxSonarFilterDialogTest, RefusalsKeepTheDialogOpenAndTheProjectUnchanged)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, const char*>> typed;
        std::vector<int> unticked;
        const char* message;
    };
    // The first case clears the minimum box and is refused all the same: the two heights are
    // compared even when only the maximum filter is on. The last case leaves the distance as the
    // only filter, and 7000 m is more than the 6 km to the isolated point, so nothing is marked.
    const Case cases[] = {
        {"minimum above maximum",
         {{D::kMinHeight, "20"}, {D::kMaxHeight, "10"}},
         {D::kMinimum},
         "Die minimale Höhe 20.000 ist größer als die maximale Höhe 10.000."},
        {"no number", {{D::kMaxDistance, "fünf"}}, {}, "Der Wert „fünf“ ist keine Zahl."},
        {"nothing to filter",
         {{D::kMaxDistance, "7000"}},
         {D::kMinimum, D::kMaximum, D::kSlope, D::kAveraging},
         "Die gewünschte(n) Operation(en) wurde(n) nicht ausgeführt"},
    };
    const QStringList before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A recorder of its own for each case makes the count of one message below belong to that
        // case alone.
        KxRecordingFeedback told;
        KxSonarFilterDialog dialog(*project, 2, told);
        modal.onModal(D::kTemplateId, [&](Probe& d) {
            // The texts go in before the boxes are cleared, because clearing a box disables its
            // field.
            for (const auto& [id, text] : c.typed)
                d.type(id, QString::fromUtf8(text));
            for (const int box : c.unticked)
                d.click(box);
            d.click(IDOK);
            EXPECT_TRUE(d.visible(IDOK)) << "idle again";
            EXPECT_FALSE(d.visible(IDCANCEL));
            d.close();
        });
        // The result comes from the close in the handler; an accepted OK would have ended the
        // dialog before it.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        ASSERT_EQ(told.Questions().size(), 1);
        EXPECT_TRUE(told.Messages().front().startsWith(QString::fromUtf8(c.message)))
            << told.Messages().front().toStdString();
        EXPECT_EQ(told.Questions().front().question.module, QStringLiteral("Sonar"));
        EXPECT_EQ(Snapshot(), before);
    }
}
} // namespace kxsonarfilterdialogtest
