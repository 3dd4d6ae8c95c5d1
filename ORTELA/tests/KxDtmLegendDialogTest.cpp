// The legend dialog of a real project's terrain model: the ticked legends go on page sheets of the program with
// the titles, layer, text height, row spacing and decimals of the fields (centimetres on the sheets), the settings
// are kept for the next time; a text height too small, no legend ticked or no page made keep the dialog open; and
// the project window's "Le&gende..." command starts it.

#include "KxDtmGridProject.h"
#include "KxDtmRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxPlanPages.h"
#include "api/KxTaskCall.h"
#include "display/ui/KxDtmLegendDialog.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxRect.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "tests/KxTestInstallation.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxdtmlegenddialogtest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Type;

/// The program's pages: A4 sheets with the free rectangle of a legend page, each recorded with its head.
class LegendPages : public KxPlanPages
{
public:
    KxDrawBase* StartPage(const QString& title, const QString& layer, KxRect* area, int page) override
    {
        heads << QStringLiteral("%1|%2|%3").arg(title, layer).arg(page);
        area->SetRect(2.0, 1.0, 20.0, 27.7);
        sheets.push_back(std::make_unique<KxDrawBase>());
        return sheets.back().get();
    }
    void EndPage() override {}

    QStringList heads;
    std::vector<std::unique_ptr<KxDrawBase>> sheets;
};

class KxDtmLegendDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_TRUE(p.dtm && p.dtm->IsValid());
        p.dtm->GetViewSettings().gradientStep = 1.0;
        KxPlanPages::Set(&pages);
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        KxPlanPages::Set(nullptr);
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    KxDtmLegendDialog* Start()
    {
        KxTaskCall call;
        call.function = QStringLiteral("RunLegendDialog");
        call.project = &p.project;
        call.view = &host;
        host.task = p.dtm->RunTask(call);
        return dynamic_cast<KxDtmLegendDialog*>(host.task);
    }
    /// The texts on the sheet with their heights (cm).
    static std::vector<double> TextHeights(KxDrawBase& sheet)
    {
        std::vector<double> heights;
        for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
            if (e->nType == kDrawText) heights.push_back(KxDrawDesc::Slots(e)[KxDrawDesc::kTextHeight]);
        return heights;
    }

    const QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxpointdialogtest::TaskHost host;
    kxdtmgridproject::DtmGridProject p;
    LegendPages pages;
    kxw::RecordingBeep beep;
    kxw::test::ModalDriver modal;
};

TEST_F(KxDtmLegendDialogTest, TheTickedLegendsGoOnPagesWithTheFieldsAndTheSettingsAreKept)
{
    KxDtmLegendDialog* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    dialog->CheckDlgButton(KxDtmLegendDialog::kGradientLegend, 1);
    dialog->CheckDlgButton(KxDtmLegendDialog::kSlopeLegend, 1);
    Type(*dialog, KxDtmLegendDialog::kTextSize, QStringLiteral("2.5"));
    Type(*dialog, KxDtmLegendDialog::kLayer, QStringLiteral("DGM-LEGENDE"));
    Click(*dialog, IDOK);
    EXPECT_EQ(host.task, nullptr) << "the task ended";
    ASSERT_EQ(pages.heads.size(), 2);
    EXPECT_EQ(pages.heads[0], QStringLiteral("Legende / Höhenstufen|DGM-LEGENDE|1"));
    EXPECT_EQ(pages.heads[1], QStringLiteral("Legende / Neigungen|DGM-LEGENDE|1"));
    for (const auto& sheet : pages.sheets) {
        const std::vector<double> heights = TextHeights(*sheet);
        ASSERT_FALSE(heights.empty());
        for (const double h : heights) EXPECT_NEAR(h, 0.25, 1e-12) << "2.5 mm as centimetres";
    }

    pages.heads.clear();
    dialog = Start();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(kxpointdialogtest::Text(*dialog, KxDtmLegendDialog::kLayer), QStringLiteral("DGM-LEGENDE"));
    EXPECT_EQ(kxpointdialogtest::Text(*dialog, KxDtmLegendDialog::kTextSize).toDouble(), 2.5);
}

TEST_F(KxDtmLegendDialogTest, ATooSmallTextNoLegendTickedOrNoPageKeepTheDialogOpen)
{
    KxDtmLegendDialog* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    dialog->CheckDlgButton(KxDtmLegendDialog::kGradientLegend, 1);
    Type(*dialog, KxDtmLegendDialog::kTextSize, QStringLiteral("0.05"));
    modal.onBox(u"Die Texthöhe ist zu klein für die Erstellung einer Legende.", 1);
    Click(*dialog, IDOK);
    EXPECT_EQ(host.task, dialog);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(pages.heads.isEmpty());

    // No legend ticked: the first is ticked for the user, with a beep.
    Type(*dialog, KxDtmLegendDialog::kTextSize, QStringLiteral("1.8"));
    dialog->CheckDlgButton(KxDtmLegendDialog::kGradientLegend, 0);
    Click(*dialog, IDOK);
    EXPECT_EQ(host.task, dialog);
    EXPECT_EQ(dialog->IsDlgButtonChecked(KxDtmLegendDialog::kGradientLegend), 1);
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
    EXPECT_TRUE(pages.heads.isEmpty());

    // Without the program's pages nothing can be made: said so, the dialog stays.
    KxPlanPages::Set(nullptr);
    const qsizetype boxes = modal.boxes().size();
    modal.onBoxContaining(QStringLiteral("nicht ausgeführt"), 1);
    Click(*dialog, IDOK);
    EXPECT_EQ(host.task, dialog);
    EXPECT_EQ(modal.boxes().size(), boxes + 1) << "nothing done";
}
} // namespace kxdtmlegenddialogtest
