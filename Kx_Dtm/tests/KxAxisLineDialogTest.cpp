// The best-fit line task over a project: its list of support points, "&Berechnen" with the deviations, a change
// that drops the result, OK with the report and the new alignment, and the refusals at the start.

#include "axistasks/ui/KxAxisLineDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kxaxislinedialogtest
{
// Keeps the text fields of a report and the name of the last template. The overloads for numbers
// drop their values, so a check on a numeric field would find nothing here.
class CountingReports : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        templ = name;
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override { fields.insert(name, text); }
    void SetListValue(const QString&, double) override {}
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return ++outputs; }
    QString templ;
    // A multimap, because a field that is set once per row has to keep each of its values: the
    // test counts the $NAME entries to get the number of listed points.
    QMultiMap<QString, QString> fields;
    int outputs = 0;
};

using D = KxAxisLineDialog;

class KxAxisLineDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog was given the view, the feedback and the reports of this fixture, so it goes
        // while they still exist. The event rounds then run what is still posted, before the
        // members are destroyed.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The pattern balances only over whole groups of four: the offsets +1, -1, -1, +1 cm sum to
    // zero, and so do their products with 0, 1, 2, 3. Another count would turn or shift the fitted
    // line. A spread of 10 gives (0, 0.01), (10, 4.99), (20, 9.99), (30, 15.01).
    void AddPoints(int count, double spread)
    {
        int mode = 0;
        for (int i = 0; i < count; ++i) {
            // Near the line y = 0.5 x, 1 cm to either side in the pattern + - - +, which leaves the line's fit
            // on y = 0.5 x: every deviation is 1 cm across the line, 0.01 / sqrt(1.25) = 0.0089 m.
            const double x = spread * i, y = 0.5 * x + (i % 4 == 0 || i % 4 == 3 ? 0.01 : -0.01);
            project->AddTaskPoint(QStringLiteral("P%1").arg(i + 1, 4, 10, QLatin1Char('0')), KxPoint3D(x, y, 0.0), 3u,
                                  tag_OBJINFO(), &mode, feedback);
        }
    }
    // The fixture keeps ownership and the caller gets a plain pointer, valid until the next Open
    // or TearDown. Feedback and reports are set before any button is pressed.
    D* Open()
    {
        dialog = std::make_unique<D>(project.base(), &view);
        dialog->SetFeedback(feedback);
        dialog->SetReports(&reports);
        return dialog.get();
    }

    KxTaskEndHost view;
    KxRecordingFeedback feedback;
    KxTestProject project;
    CountingReports reports;
    std::unique_ptr<D> dialog;
};

// One run in which each step builds on the state before it: the row unchecked in the middle stays
// out, so the report and the stored line rest on three points, not four.
TEST_F(KxAxisLineDialogTest, ComputesShowsDeviationsAndStoresTheLineOnOk)
{
    AddPoints(4, 10.0);
    D* d = Open();
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Ausgleichende Gerade"));
    ASSERT_EQ(d->GetList()->GetItemCount(), 4) << "every point of a small project";
    EXPECT_EQ(ui.text(D::kUsedCount), QStringLiteral("Ausgewählte Stützpunkte: 4"));
    EXPECT_FALSE(ui.enabled(IDOK)) << "no result yet";
    ui.click(D::kCompute);
    ASSERT_TRUE(d->Computation().HasResult());
    EXPECT_TRUE(ui.enabled(IDOK));
    EXPECT_FALSE(ui.enabled(D::kCompute));
    EXPECT_TRUE(ui.text(D::kDirection).startsWith(QStringLiteral("RiWi = ")));
    // The points lie 1 cm to either side: the deviations are ±0.01 m (right positive).
    for (int row = 0; row < 4; ++row)
        EXPECT_NEAR(std::fabs(d->GetList()->GetItemText(row, 2).toDouble()), 0.0089, 0.0011) << row;

    // A changed check drops the result.
    d->GetList()->SetCheck(3, 0);
    // The test sends the check message itself after setting the box, so that the dialog handles
    // the change with the list already in its new state.
    d->SendMessage(kxm::ListCheck, kxw::ListCheck{3, 0, 1, false}.encode(), d->GetList()->GetSafeHwnd().toLParam());
    EXPECT_FALSE(d->Computation().HasResult());
    EXPECT_TRUE(ui.enabled(D::kCompute));
    EXPECT_EQ(d->GetList()->GetItemText(0, 2), QString());
    EXPECT_EQ(ui.text(D::kUsedCount), QStringLiteral("Ausgewählte Stützpunkte: 3"));
    ui.click(D::kCompute);
    // Row 3 is unchecked, so the second computation gives it no deviation but this mark, while the
    // dropped result before had left the column empty.
    EXPECT_EQ(d->GetList()->GetItemText(3, 2), QStringLiteral("?")) << "an unused row";

    // A click on a listed point in the view without Ctrl only makes its row current.
    EXPECT_EQ(d->CatchPoint(std::int64_t(d->GetList()->GetKey(1))), 1);
    EXPECT_EQ(d->GetList()->GetCurSel(), 1);
    EXPECT_EQ(d->GetList()->GetCheck(1), 1);
    EXPECT_TRUE(d->Computation().HasResult());

    ui.type(D::kName, QStringLiteral("Gerade"));
    ui.type(D::kStart, QStringLiteral("1+000.000"));
    // A click toggles the box, so it is pressed only when off; the test then does not depend on
    // the state the dialog starts with.
    if (!ui.check(D::kReport)) ui.click(D::kReport);
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(reports.templ, QStringLiteral("Axis.CreateLine"));
    EXPECT_EQ(reports.fields.values(QStringLiteral("$NAME")).size(), 3);
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    ASSERT_EQ(axes->GetCount(), 1);
    const KxAxis* axis = axes->GetAxis(QStringLiteral("Gerade"));
    ASSERT_NE(axis, nullptr);
    double first = 0.0, last = 0.0;
    axis->GetMinMaxStation(&first, &last, 1);
    EXPECT_NEAR(first, 1000.0, 1e-9);
    // Without row 3 the points span x = 0 to 20 and y = 0 to 10, about 22.36 m. The three
    // remaining offsets no longer balance and tilt the line slightly, to a slope of about 0.499,
    // hence the tolerance of 2 cm.
    EXPECT_NEAR(last - first, std::hypot(20.0, 10.0), 0.02);
    project.Undo();
    EXPECT_EQ(axes->GetCount(), 0);
}

// Each case has its own project and host, so points and end counts do not add up from one case to
// the next.
TEST_F(KxAxisLineDialogTest, TooFewPointsOrALargeProjectWithoutSelectionEndTheTask)
{
    struct Case
    {
        int points;
        QString text;
    };
    const Case cases[] = {{1, QStringLiteral("Zu wenige oder ungeeignete Stützpunkte für eine Gerade.")},
                          {2500, QStringLiteral("Das Projekt enthält 2500 Punkte.")}};
    for (const Case& c : cases) {
        KxTestProject local;
        int mode = 0;
        for (int i = 0; i < c.points; ++i)
            local->AddTaskPoint(QStringLiteral("Q%1").arg(i), KxPoint3D(i, 2.0 * i, 0.0), 3u, tag_OBJINFO(), &mode,
                                feedback);
        KxTaskEndHost host;
        host.Create(new QWidget);
        // Separate from the feedback that goes to AddTaskPoint, so the count of questions below
        // covers the dialog alone.
        KxRecordingFeedback asked;
        auto d = std::make_unique<D>(local.base(), &host);
        d->SetFeedback(asked);
        kxw::test::UiProbe ui(d.get());
        // The refusal comes from a posted message. It is delivered only here, after SetFeedback,
        // so the question reaches the recorder.
        ui.pumpPosted();
        ASSERT_EQ(asked.Questions().size(), 1) << c.points;
        EXPECT_TRUE(asked.Questions()[0].question.Formatted().startsWith(c.text)) << c.points;
        EXPECT_EQ(host.ended, 1) << "the task closes";
        d.reset();
    }
}
} // namespace kxaxislinedialogtest
