// The three intersection tasks (a line and a circle, two circles, two lines) opened offscreen side by side on one
// small project: the start their shared base gives each (the view hands them points, the parallels read 0.000, the
// definition buttons are worded as the task says), and a definition sub-dialog that, once open, stays the one open
// when the other definition or "Berechnen" is asked for.

#include "linecons/ui/KxCircleCutDialog.h"
#include "linecons/ui/KxCirclesCutDialog.h"
#include "linecons/ui/KxLineCutDialog.h"

#include "KxObsListFiles.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kxcuttaskdialogstest
{
struct CutTaskCase
{
    const char* name;
    std::function<KxCutBaseDialog*(kxw::Wnd*, KxCoorBase*)> make;
    unsigned first;
    unsigned second;
    const char16_t* firstCaption;
    const char16_t* secondCaption;
    /// "Berechnen" may be pressed before anything is defined.
    bool computeAtStart;
};

std::vector<CutTaskCase> CutTaskCases()
{
    return {
        {"line and circle",
         [](kxw::Wnd* host, KxCoorBase* base) -> KxCutBaseDialog* { return new KxCircleCutDialog(host, base); },
         KxCircleCutDialog::kLine, KxCircleCutDialog::kCircle, u"&Linie...", u"&Kreis...", false},
        {"two circles",
         [](kxw::Wnd* host, KxCoorBase* base) -> KxCutBaseDialog* { return new KxCirclesCutDialog(host, base); },
         KxCirclesCutDialog::kCircle1, KxCirclesCutDialog::kCircle2, u"Kreis &1...", u"Kreis &2...", false},
        {"two lines",
         [](kxw::Wnd* host, KxCoorBase* base) -> KxCutBaseDialog* { return new KxLineCutDialog(host, base); },
         KxLineCutDialog::kLine1, KxLineCutDialog::kLine2, u"Linie &1 ...", u"Linie &2 ...", true},
    };
}

class KxCutTaskDialogsTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        m_project.SetUndoFeedback(&m_feedback);
        m_host.Create(new QWidget);
    }

    KxTestProject m_project;
    KxRecordingFeedback m_feedback;
    KxTaskEndHost m_host;
};

TEST_F(KxCutTaskDialogsTest, EachTaskStartsAlikeAndKeepsItsOpenDefinition)
{
    for (const CutTaskCase& c : CutTaskCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<KxCutBaseDialog> dialog(c.make(&m_host, m_project.base()));
        kxw::test::UiProbe probe(dialog.get());
        EXPECT_EQ(dialog->Wanted(), unsigned(KxTaskDialog::kWantPoint));
        EXPECT_EQ(probe.text(KxCutBaseDialog::kParallel1), QStringLiteral("0.000"));
        EXPECT_EQ(probe.text(KxCutBaseDialog::kParallel2), QStringLiteral("0.000"));
        EXPECT_EQ(probe.text(int(c.first)), QString::fromUtf16(c.firstCaption));
        EXPECT_EQ(probe.text(int(c.second)), QString::fromUtf16(c.secondCaption));
        EXPECT_EQ(probe.enabled(IDOK), c.computeAtStart);
        EXPECT_EQ(dialog->GetSubDialog(), nullptr);

        probe.click(int(c.first));
        KxTaskDialog* opened = dialog->GetSubDialog();
        ASSERT_NE(opened, nullptr) << "the first definition opens";
        probe.click(int(c.second));
        EXPECT_EQ(dialog->GetSubDialog(), opened) << "the open definition stays while the other is asked for";
        dialog->OnOK();
        EXPECT_EQ(dialog->GetSubDialog(), opened) << "Berechnen computes nothing while a definition is open";
        dialog.reset();
        QCoreApplication::processEvents();
    }
}
} // namespace kxcuttaskdialogstest
