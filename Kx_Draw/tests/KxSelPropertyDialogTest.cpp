// The selection dialog by point properties as the user drives it: conditions taken into the table, the selection
// of the fixture project, the definition kept for the next opening, the typed term, the checks of a condition,
// the filter files and the clicks in the view.

#include "ptselect/ui/KxSelPropertyDialog.h"
#include "KxCoorTestSupport.h"
#include "KxPointTaskHost.h"
#include "KxTestEnv.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "project/KxTaskDispatch.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include "tests/KxDataFoldersFixture.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace kxselpropertydialogtest
{
using D = KxSelPropertyDialog;

/// A core application with its own settings folder, so that the dialog's settings are kept between openings.
class KxSelPropertyDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        host.Create(new QWidget);
        kxcoortest::AddPoints(project, kxcoortest::SmallProjectPoints());
    }
    void TearDown() override
    {
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    /// Starts the dialog as the task function "SelectByProperties" does, through the project's dialog family.
    D* Start()
    {
        KxTaskCall call;
        call.function = QStringLiteral("KxSelPropertyDialog");
        call.taskId = 34417;
        call.project = &project;
        call.view = &host;
        host.task = KxTaskDispatch::GetDialogFamily()->RunTask(call);
        auto* dialog = dynamic_cast<D*>(host.task);
        if (dialog) dialog->SetFeedback(&feedback);
        return dialog;
    }

    /// Puts a condition into the controls and takes it into the list.
    static void Take(kxw::test::UiProbe& ui, int field, int op, const QString& value)
    {
        ui.select(D::kField, field);
        ui.select(D::kOperator, op);
        ui.type(field == 4 ? D::kCode : D::kValue, value);
        ui.click(D::kTake);
    }

    std::vector<std::int64_t> Selected()
    {
        std::vector<std::int64_t> selected;
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
            if (project.IsSelPoint(i)) selected.push_back(i);
        return selected;
    }

    KxPointTaskHost host;
    KxCoorBase project;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};

TEST_F(KxSelPropertyDialogTest, TakenConditionsSelectTheirPointsAndComeBackAtTheNextOpening)
{
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    dialog->OnDeleteAll();
    Take(ui, 3, 2, QStringLiteral("101"));  // [HE] > 101
    Take(ui, 4, 1, QStringLiteral("BAUM")); // [CO] # "BAUM"
    ASSERT_EQ(dialog->GetList()->GetItemCount(), 3) << "two conditions and the empty row";
    EXPECT_EQ(dialog->GetList()->GetCurSel(), 2);
    EXPECT_EQ(dialog->Term(), QStringLiteral("[HE] > 101  & [CO] # \"BAUM\""));
    EXPECT_EQ(ui.text(D::kTermEdit).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QStringLiteral("[HE] > 101  & \n[CO] # \"BAUM\""));

    ui.click(IDOK);
    EXPECT_EQ(Selected(), (std::vector<std::int64_t>{2, 3, 4, 5})) << "points 3 to 6 (GEB) above 101 m";
    EXPECT_TRUE(host.ended);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    D* again = Start();
    ASSERT_NE(again, nullptr);
    const std::vector<KxPointPropertyRow> rows = again->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (KxPointPropertyRow{"Höhe [HE]", ">", "101"}));
    EXPECT_EQ(rows[1], (KxPointPropertyRow{"Code [CO]", "#", "BAUM"}));
    EXPECT_EQ(rows[2], KxPointPropertyRow{});
}

TEST_F(KxSelPropertyDialogTest, ASelectionThatChangesNothingSaysSoAndStaysOpen)
{
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    ui.click(D::kText);
    EXPECT_TRUE(ui.enabled(D::kTermEdit));
    EXPECT_FALSE(ui.enabled(D::kField));
    ui.type(D::kTermEdit, QStringLiteral("[VA] = 3\r\n| [PN] = 'A7'"));
    ui.click(D::kDeselect);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die Punktauswahl wurde nicht verändert.")));
    EXPECT_FALSE(host.ended);

    ui.click(IDOK);
    EXPECT_EQ(Selected(), (std::vector<std::int64_t>{6}));
    EXPECT_TRUE(host.ended);
}

TEST_F(KxSelPropertyDialogTest, AnIncompleteOrNonNumericConditionIsNotTaken)
{
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    dialog->OnDeleteAll();
    ui.select(D::kField, 3);
    ui.type(D::kValue, QString());
    ui.click(D::kTake);
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 1) << "no value: nothing taken";
    EXPECT_EQ(ui.focusId(), D::kValue);

    ui.type(D::kValue, QStringLiteral("hoch"));
    ui.click(D::kTake);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0],
              QStringLiteral("Der Filter für Höhe [HE] muss eine Zahl sein.\n\nBitte ändern Sie die Eingabe."));
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 1);

    ui.select(D::kField, 5);
    EXPECT_EQ(ui.comboItems(D::kOperator), (QStringList{"=", "#"})) << "the validity class offers = and # only";
    EXPECT_TRUE(ui.visible(D::kValidity));
    EXPECT_FALSE(ui.visible(D::kValue));
    ui.select(D::kField, 4);
    EXPECT_TRUE(ui.visible(D::kCode));
    ui.type(D::kCode, QString());
    ui.click(D::kTake);
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 2) << "a code condition without value is complete";
    EXPECT_EQ(dialog->Term(), QStringLiteral("[CO] = \"\""));
}

TEST_F(KxSelPropertyDialogTest, AFilterFileComesBackIntoTheDialog)
{
    QTemporaryDir dir;
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    dialog->OnDeleteAll();
    Take(ui, 0, 0, QStringLiteral("A*"));
    ui.click(D::kOr);
    const QString path = dir.filePath(QStringLiteral("PKTFILTER.FLT"));
    ASSERT_EQ(dialog->SaveFilter(path), 1);
    dialog->OnDeleteAll();
    ui.click(D::kAnd);
    ASSERT_EQ(dialog->LoadFilter(path), 1);
    EXPECT_EQ(dialog->Rows(), (std::vector<KxPointPropertyRow>{{"Punktname [PN]", "=", "A*"}, {}}));
    EXPECT_EQ(ui.check(D::kOr), 1);
    EXPECT_EQ(dialog->Term(), QStringLiteral("[PN] = \"A*\""));

    QFile both(dir.filePath(QStringLiteral("both.FLT")));
    ASSERT_TRUE(both.open(QIODevice::WriteOnly));
    both.write("TAB=[HE]|>|5\r\nTERM=[VA] = 7\r\n");
    both.close();
    ASSERT_EQ(dialog->LoadFilter(both.fileName()), 1);
    EXPECT_EQ(ui.check(D::kText), 1);
    EXPECT_EQ(ui.text(D::kTermEdit), QStringLiteral("[VA] = 7"));
    EXPECT_EQ(dialog->Rows().front(), (KxPointPropertyRow{"Höhe [HE]", ">", "5"})) << "the table rows stay";
}

TEST_F(KxSelPropertyDialogTest, AClickFillsTheValueOfTheCurrentField)
{
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    ui.select(D::kField, 0);
    dialog->CatchCoords(1010.01, 2010.02, 1.0, 1);
    EXPECT_EQ(ui.text(D::kValue), QStringLiteral("4"));
    ui.select(D::kField, 3);
    dialog->CatchCoords(1010.01, 2010.02, 1.0, 1);
    EXPECT_EQ(ui.text(D::kValue), QStringLiteral("103.000000"));
    ui.select(D::kField, 2);
    EXPECT_EQ(dialog->CatchCoords(1010.01, 2010.02, 1.0, 1), 1);
    EXPECT_NEAR(ui.text(D::kValue).toDouble(), 2010.02, 0.05) << "the click's north in the coordinate decimals";
    EXPECT_EQ(dialog->Rows()[dialog->GetList()->GetCurSel()].field, QStringLiteral("Hochwert [NO]"));
    EXPECT_EQ(dialog->CatchCoords(1010.01, 2010.02, 1.0, 0), 0) << "only a left button press counts";
}
TEST_F(KxSelPropertyDialogTest, ADefinitionThatChangedNothingIsNotKeptAndTheOnlyRowStays)
{
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    dialog->OnDeleteAll();
    dialog->OnDeleteCondition();
    EXPECT_EQ(dialog->Rows(), (std::vector<KxPointPropertyRow>{{}})) << "deleting the only row leaves an empty one";
    ui.click(D::kText);
    ui.type(D::kTermEdit, QStringLiteral("[VA] = 0"));
    ui.click(IDOK);
    ASSERT_EQ(feedback.Messages().size(), 1) << "no point without position and height";
    dialog->Close();
    EXPECT_TRUE(host.ended);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    D* again = Start();
    ASSERT_NE(again, nullptr);
    kxw::test::UiProbe reopened(again);
    EXPECT_EQ(reopened.check(D::kTable), 1) << "the unchanged selection kept nothing";
    EXPECT_EQ(reopened.text(D::kTermEdit), QString());
}

TEST_F(KxSelPropertyDialogTest, ThePreviewDrawsTheConditionsOnEastAndNorthAcrossTheProject)
{
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    dialog->OnDeleteAll();
    Take(ui, 1, 2, QStringLiteral("1005"));
    Take(ui, 4, 0, QStringLiteral("GEB"));
    Take(ui, 2, 3, QStringLiteral("2015"));
    kxw::RecordingDC dc;
    dialog->Draw(&dc, 1.0, 1000.0, 1.0, 2100.0, 0x0000FF, 1.0);
    const auto lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    ASSERT_EQ(lines.size(), 2) << "one line for east, one for north, none for the code";
    EXPECT_EQ(lines[0].from.x(), 5);
    EXPECT_EQ(lines[0].to.x(), 5);
    EXPECT_LT(lines[0].to.y(), lines[0].from.y()) << "from the smallest to the largest north";
    EXPECT_EQ(lines[1].from.y(), 85);
    EXPECT_EQ(lines[1].to.y(), 85);
    EXPECT_LT(lines[1].from.x(), lines[1].to.x());
}
} // namespace kxselpropertydialogtest
