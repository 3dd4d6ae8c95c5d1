// Outer paper formats of the sheet-cut table with the formats of the data folder's "PLANFORM.DAT": the formats
// fill the chooser; switched on, the format less the frame's margins R1, R2, R5, R6 is the cut's size (84.1 x
// 59.4 cm with 1, 2.5, 0.5, 0.5 cm give 80.6 x 58.4 cm) and width and height are fixed; a format smaller than the
// margins is refused with 12527 and the previous one chosen again.

#include "sheet/ui/KxPlanAreasDialog.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxPlanDocument.h"
#include "engine/ui/KxRightView.h"
#include "files/ui/KxFileDialog.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace kxplanareasformattest
{
using D = KxPlanAreasDialog;

// Each test starts with the dialog already running on a fresh site plan. SetUp writes a format
// table and a margin file, opens and closes one sheet, and creates a view before D::Start ties
// them to the dialog. The test then works through the dialog's controls, and the feedback object
// collects messages that would otherwise need an answer.
class KxPlanAreasFormatTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        settings.Reset();
        // The table is on disk before D::Start, so the test finds its two formats straight away.
        // "Klein" is there to be refused: the margins take 1 + 2.5 = 3.5 cm across, more than its
        // width of 3.0, although its height of 10.0 would be enough.
        Write(folders.dat + QStringLiteral("PLANFORM.DAT"), "! Formate\r\nA1|84.1|59.4\r\nKlein|3.0|10.0\r\n");
        margins = Write(folders.work + QStringLiteral("RAND.FRM"),
                        "R001      1\r\nR002    2.5\r\nR005    0.5\r\nR006    0.5\r\n");
        // The numerator is a double, so 100.0 / 500 gives 0.2; with two integers it would be 0.
        const double params[8] = {0.0, 0.0, 100.0 / 500, 0.0, 0.0, 100.0 / 500, 100.0, 50.0};
        plan = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("Lageplan"), -1);
        doc.EndSheet();
        ASSERT_TRUE(view.CreateView(nullptr, 0));
        task = D::Start(&view, &doc, plan, feedback);
        ASSERT_NE(task, nullptr);
    }
    void TearDown() override
    {
        // The dialog goes first, while the view and document it was started with still exist. The
        // event passes then work off what its closing has posted, and the settings are restored
        // last.
        task.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        settings.Restore();
    }
    static QString Write(const QString& path, const QByteArray& text)
    {
        // The local QFile closes when the function returns, so the text is complete on disk before
        // the path is used.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    KxStoredSettings settings{QStringLiteral("PlanAreasDialog"), {{"FACTOR", "1.1"}}, {{"GRAB", 0}}};
    KxPlanDocument doc;
    KxRightView view;
    KxDrawSheet* plan = nullptr;
    QString margins;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
    // Declared last and therefore destroyed first, before the feedback, view and document handed
    // to D::Start.
    std::unique_ptr<D> task;
};

TEST_F(KxPlanAreasFormatTest, TheFormatLessTheMarginsIsTheCutsSizeAndASmallerOneIsRefused)
{
    kxw::test::UiProbe ui(task.get());
    ASSERT_EQ(task->GetFormats().size(), 2u);
    EXPECT_EQ(ui.comboItems(D::kFormatBox), (QStringList{QStringLiteral("A1"), QStringLiteral("Klein")}));
    EXPECT_FALSE(ui.enabled(D::kOuterFormatCheck)) << "not without frame parameters";
    // The answer to the file dialog is registered before the click that opens it, because the
    // click returns only after that dialog has ended. The selection is the margin file's path with
    // a zero character appended.
    modal.onModal(KxFileDialog::kTemplateId, [this](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxFileDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        dialog->m_Selection = margins + QChar(0);
        dialog->m_nSelected = 1;
        dialog->EndDialog(IDOK);
    });
    ui.click(D::kParamsFileButton);
    ASSERT_TRUE(ui.enabled(D::kOuterFormatCheck));
    ui.click(D::kOuterFormatCheck);
    EXPECT_EQ(ui.text(D::kWidthId), QStringLiteral("80.600"));
    EXPECT_EQ(ui.text(D::kHeightId), QStringLiteral("58.400"));
    EXPECT_FALSE(ui.enabled(D::kWidthId));
    EXPECT_FALSE(ui.enabled(D::kHeightId));
    // The format's name is the last field of the cut's row.
    EXPECT_TRUE(task->GetRow(0).endsWith(QStringLiteral("|A1"))) << task->GetRow(0).toStdString();

    ui.select(D::kFormatBox, 1);
    // Comparing the whole list also proves that choosing A1 gave no message.
    ASSERT_EQ(feedback.Messages(), QStringList{QStringLiteral("Die Rahmenparameter übertreffen bereits das gewünschte "
                                                              "Format!")});
    EXPECT_EQ(ui.comboSel(D::kFormatBox), 0) << "the previous format is chosen again";
    EXPECT_EQ(ui.text(D::kWidthId), QStringLiteral("80.600"));
}
} // namespace kxplanareasformattest
