// KxPolarPtDialog offscreen on the point stack's field day (KxPointStackFixture): the stations on the given points
// A, B and C are fitted onto them and drawn in the view with their sights once they are computed, and only then.

#include "ptcalc/ui/KxPolarPtDialog.h"

#include "KxObsListFiles.h"
#include "KxPointStackFixture.h"
#include "facade/KxGeoFacade.h"
#include "platform/KxDC.h"
#include "platform/KxIds.h"
#include "ptcalc/KxPolarPoints.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxpolarptdialogtest
{
/// The pixels of the view's colour (red, 0x0000ff as the view gives it) in a picture of the dialog's drawing.
int RedPixels(KxPolarPtDialog& dialog)
{
    // east 1000 .. 1600 and north 5000 .. 5600 at one pixel per metre
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        kxw::DC dc(&painter);
        dialog.Draw(&dc, 1.0, 1000.0, 1.0, 5600.0, 0x0000ff, 1.0);
    }
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    return red;
}
} // namespace kxpolarptdialogtest

class KxPolarPtDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        m_host.Create(new QWidget);
        KxPointStackFixture::Fill(*m_project->GetPointArray(), m_geo, KxPointStackFixture::kAll, true, true);
        m_project.CountStorePoints(); // the project counts the points filled into its store
        m_dialog = new KxPolarPtDialog(&m_host, m_project.base(), &m_geo);
        m_dialog->SetFeedback(m_feedback);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        delete m_dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }

    KxTestProject m_project;
    KxGeoFacade m_geo{*m_project};
    KxRecordingFeedback m_feedback;
    KxTaskEndHost m_host;
    KxPolarPtDialog* m_dialog = nullptr;
};

TEST_F(KxPolarPtDialogTest, TheComputedStationsAreDrawnWithTheirSights)
{
    EXPECT_EQ(kxpolarptdialogtest::RedPixels(*m_dialog), 0) << "nothing before a computation";
    // without the fit shown; the stations left over (on new points) are summed up in the error box, closed
    m_dialog->CheckDlgButton(KxPolarPtDialog::kShowFit, 0);
    kxw::test::ModalDriver modal;
    modal.onModal(5250, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    m_dialog->OnCalculate();
    ASSERT_NE(m_dialog->LastRun(), nullptr) << m_feedback.Messages().join(u'\n').toStdString();
    ASSERT_FALSE(m_dialog->LastRun()->Computed().empty()) << m_feedback.Messages().join(u'\n').toStdString();
    // every computed station's sights, from a few hundred metres of lines
    EXPECT_GT(kxpolarptdialogtest::RedPixels(*m_dialog), 200);
}
