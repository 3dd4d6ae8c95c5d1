// The trace lines of the alignment editor's element panel: the step, its element type, input mode and element
// number, and the result of each build of an element by its law.

#include "axistasks/ui/KxAxisEditDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axistasks/KxAxisPanel.h"
#include "axistasks/ui/KxAxisElementPanel.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxaxiseditdialogtracetest
{
using D = KxAxisEditDialog;
using P = KxAxisPanel;
using E = KxAxisElementPanel;

// Opens the editor on two elements, a straight and an arc, so that both the step from one element
// to the next and two different laws can be traced.
class KxAxisEditDialogTraceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        // A straight east over 100 m, then an arc of R 100 m over 50 m.
        auto axis = std::make_unique<KxAxis>(QStringLiteral("A1"));
        axis->AddHzElement(0.0, 0.0, 100.0, 0.0, 100.0, 0.0, 0.0, kHzLinear);
        // Starts where the straight ends, at (100, 0) and station 100; the curvature 0.01 is 1 /
        // 100 m.
        axis->AddHzElement(100.0, 0.0, 100.0, 100.0, 150.0, 0.01, 0.01, kHzLinear);
        axes->AddAxis(std::move(axis), 0);
        dialog = std::make_unique<D>(project.base(), *axes, axes->GetAxis(std::int64_t{0}), &view);
        dialog->SetFeedback(feedback);
    }
    void TearDown() override
    {
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Builds the expected line from the type and mode the panel has at the moment of the call, so
    // it must be called while the panel is in the state meant. The element number is zero-based.
    QString Step(const char* step, std::int64_t element) const
    {
        return QString::asprintf("AxisDlg.%s: m_iType=%d m_iMode=%d m_iElNo=%lld", step, dialog->Panel().GetType(),
                                 dialog->Panel().GetMode(), static_cast<long long>(element));
    }

    KxTaskEndHost view;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    std::unique_ptr<D> dialog;
};

TEST_F(KxAxisEditDialogTraceTest, NextTracesItsStepsAndTheNextElementShown)
{
    kxw::test::UiProbe ui(dialog.get());
    // Created after the dialog was opened, so the first recorded line belongs to the click.
    KxRecordingTrace trace;
    // Taken before the click, while the panel still shows the straight; afterwards the type would
    // be that of the arc.
    const QString before = Step("PanelToAxis", 0);
    ui.click(D::kNext);
    // The field counts from 1 and the trace from 0, so number 2 here is element 1 in the
    // AxisToPanel line below.
    ASSERT_EQ(ui.text(E::kNumber), QStringLiteral("2"));
    ASSERT_GE(trace.Lines().size(), 3);
    EXPECT_EQ(trace.Lines()[0], QStringLiteral("AxisDlg.OnNext"));
    EXPECT_EQ(trace.Lines()[1], before);
    // Searched for and not expected at a fixed index, as other lines may come in between; Step now
    // reads the panel after the change.
    EXPECT_TRUE(trace.Lines().contains(Step("AxisToPanel", 1))) << trace.Lines().join(u'\n').toStdString();
}

TEST_F(KxAxisEditDialogTraceTest, EveryBuildFromTheFieldsTracesItsElementAndResultByLaw)
{
    kxw::test::UiProbe ui(dialog.get());
    struct Case
    {
        int row;
        const char* length;
        const char* result;
    };
    // Row 0 is the straight and is built by SetLine, row 1 is the arc and is built by SetCircle.
    // Length 0 gives no straight, so that build has to report OK=0.
    const Case cases[] = {
        {0, "120", "AxisDlg.GetElement/SetLine: OK=1"},
        {0, "0", "AxisDlg.GetElement/SetLine: OK=0"},
        {1, "60", "AxisDlg.GetElement/SetCircle: OK=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // Moves before the recorder exists, so the lines of the row change do not mix with those
        // of the build.
        dialog->GotoRow(c.row);
        KxRecordingTrace trace;
        ui.type(E::IdOf(P::kLength), QString::fromLatin1(c.length));
        const QString number = QStringLiteral("AxisDlg.GetElement: m_iElNo=%1").arg(c.row);
        // indexOf gives -1 when the line is missing, which the assertion turns into a failure with
        // the whole trace.
        const qsizetype at = trace.Lines().indexOf(number);
        ASSERT_GE(at, 0) << trace.Lines().join(u'\n').toStdString();
        // The alignment model traces its own steps in between.
        QString result;
        // Takes the first line of a law after the element's line. Without one the result stays
        // empty and the comparison fails.
        for (qsizetype i = at + 1; i < trace.Lines().size() && result.isEmpty(); ++i)
            if (trace.Lines()[i].startsWith(QStringLiteral("AxisDlg.GetElement/"))) result = trace.Lines()[i];
        EXPECT_EQ(result, QString::fromLatin1(c.result));
    }
}

} // namespace kxaxiseditdialogtracetest
