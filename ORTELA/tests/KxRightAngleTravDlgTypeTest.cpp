// The right-angle traverse's object type: "&Objektart..." chooses it in the line dialog, the dialog shows its
// description and paints its line sample, and "Übernehmen" gives it to the new points and the polyline; a cancelled
// choice keeps the type.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "KxTraverseTestSupport.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxLineInfosDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "traverse/ui/KxRightAngleTravDlg.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxrightangletypetest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Text;
using kxpointdialogtest::Type;
using Dialog = KxRightAngleTravDlg;

// Follows one object type from the shared type table through the dialog into the project. SetUp
// adds a red type with a solid line to the table and starts the traverse task; the tests pick the
// type in the nested line dialog by a script registered before the click, then check the
// description, the painted sample, the model and the stored objects. TearDown fails a test whose
// scripts were left over, which proves that the nested dialog really opened.
class KxRightAngleTravDlgTypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        KxObjectTypes& types = *KxCoreServices::Get().GetObjectTypes();
        std::unique_ptr<KxObjectType> type = types.CreateNewObjectType(QStringLiteral("GZAUN"));
        type->SetDescription(QStringLiteral("Gartenzaun"));
        // The solid line matters for the preview check: gaps in a dashed sample would lower the
        // count of red pixels.
        KxLineType* solid = KxCoreServices::Get().GetLineTypes()->GetLineType(1, 0);
        ASSERT_NE(solid, nullptr);
        type->SetLineType(solid->GetName(), solid);
        // Red sits in the low byte here, so 0x0000FF is the colour that RedAlongThePreview
        // compares with Qt::red.
        type->SetPen(KxLayer::ComposeWeightColor(0x0000FFu, 0, 0, 0, 1)); // own red
        // The table takes the type over and the local pointer is empty afterwards, so everything
        // must be set before this line and the type is fetched again by its code.
        ASSERT_TRUE(types.AddObjectType(std::move(type), 4));
        fence = types.GetObjectType(QStringLiteral("GZAUN"), 0, 1);
        ASSERT_NE(fence, nullptr);
        kxpointdialogtest::AddPoint(project, "A", 1000, 1000, 0, 3);
        kxpointdialogtest::AddPoint(project, "B", 900, 1000, 0, 3);
        dialog = dynamic_cast<Dialog*>(kxtraversetest::StartTask(project, host, "RunTraverseDialog", 4));
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        EXPECT_TRUE(modal.unusedScripts().isEmpty());
        app.SetMainWnd(nullptr);
    }
    /// Chooses the row of the code in the line dialog and confirms.
    void ChooseInLineDialog(const QString& code, QString* caption)
    {
        // The script runs later, inside the click that opens the dialog. The code is therefore
        // captured by value, while the caption is written through the pointer, whose string must
        // live until then.
        modal.onModal(KxLineInfosDialog::kTemplateId, [code, caption](kxw::test::UiProbe& d) {
            *caption = d.caption();
            KxListCtrl& list = *static_cast<KxLineInfosDialog*>(d.dialog())->GetList();
            for (int row = 0; row < list.GetItemCount(); ++row) {
                if (list.GetItemText(row, 0) != code) continue;
                list.SetCurSel(row);
                d.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(), 0);
            }
            // Confirms even if no row carried the code; the caller notices this by the unchanged
            // description.
            d.click(IDOK);
        });
    }
    /// Red pixels along the middle row of the line preview.
    int RedAlongThePreview() const
    {
        // The control's rectangle is in screen coordinates, but the grabbed picture starts at the
        // dialog's client corner.
        const QRect frame = dialog->ScreenToClient(dialog->GetDlgItem(Dialog::kLinePreview)->GetWindowRect());
        const QImage shot = dialog->GetWidget()->grab().toImage();
        // The picture may hold more pixels than the dialog has units. The loop steps in dialog
        // units and scales each position, so at a ratio of 2 the unit 10 reads pixel 20, and the
        // result stays comparable with the control's width.
        const double ratio = shot.devicePixelRatio();
        const int y = int((frame.top() + frame.height() / 2) * ratio);
        int red = 0;
        for (int x = frame.left(); x < frame.left() + frame.width(); ++x)
            red += shot.pixelColor(int(x * ratio), y) == QColor(Qt::red) ? 1 : 0;
        return red;
    }
    // Gives an empty string when the point has no info to read, which cannot equal the expected
    // code.
    QString Code(std::int64_t point)
    {
        tag_OBJINFO info;
        return project.GetPointArray()->GetInfo(point, &info) ? KxObjectTypes::CodeFromObjInfo(info) : QString();
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    // Borrowed from the type table; the tests compare this pointer to prove that the very same
    // type arrives.
    KxObjectType* fence = nullptr;
    Dialog* dialog = nullptr;
    kxw::test::ModalDriver modal;
};

TEST_F(KxRightAngleTravDlgTypeTest, TheChosenLineTypeIsShownAndGoesToThePointsAndThePolyline)
{
    Type(*dialog, Dialog::kStart, QStringLiteral("A"));
    Type(*dialog, Dialog::kBack, QStringLiteral("B"));
    // Shows that nothing red is there beforehand, so the later count comes from the chosen type.
    EXPECT_EQ(RedAlongThePreview(), 0);
    QString caption;
    ChooseInLineDialog(QStringLiteral("GZAUN"), &caption);
    Click(*dialog, Dialog::kObjectType);
    EXPECT_EQ(caption, QStringLiteral("Objektart für Linie A"));
    EXPECT_EQ(Text(*dialog, Dialog::kObjectTypeText), QStringLiteral("Gartenzaun"));
    const int width = dialog->GetDlgItem(Dialog::kLinePreview)->GetWindowRect().width();
    // The two free ends take 4 pixels, and one more is allowed for rounding.
    EXPECT_GE(RedAlongThePreview(), width - 5) << "the solid sample, 2 pixels inside each end";
    const char* names[4] = {"R1", "R2", "R3", "A"};
    const char* distances[4] = {"10", "20", "10", "20"};
    for (int k = 0; k < 4; ++k) {
        Type(*dialog, Dialog::kName, QString::fromLatin1(names[k]));
        Type(*dialog, Dialog::kDistance, QString::fromLatin1(distances[k]));
        // Set for each row because the dialog moves the word on by itself: left alone, the third
        // row would turn right and the traverse would not close on A.
        dialog->GetDlgItemAs<kxw::ComboBox>(int(Dialog::kDirection))->SetCurSel(k == 0 ? 0 : 1);
        Click(*dialog, Dialog::kNext);
    }
    modal.onBoxContaining(QStringLiteral("gibt es schon"), 1, -1);
    Click(*dialog, Dialog::kCalculate);
    ASSERT_EQ(dialog->IsComputed(), 1);
    Click(*dialog, IDOK);
    ASSERT_EQ(host.task, nullptr) << "the task ended";
    for (const char* name : {"R1", "R2", "R3"})
        EXPECT_EQ(Code(project.GetPointIndex(QString::fromLatin1(name), nullptr)), QStringLiteral("GZAUN")) << name;
    // The project started without lines, so the single one, index 0, is the stored polyline; the
    // fatal check guards the access to it.
    ASSERT_EQ(project.GetLineCount(0), 1);
    tag_OBJINFO info;
    project.GetLine(0)->GetCode(&info);
    EXPECT_EQ(info.pObjType, fence) << "the polyline's type";
}

TEST_F(KxRightAngleTravDlgTypeTest, ACancelledChoiceKeepsTheType)
{
    QString caption;
    ChooseInLineDialog(QStringLiteral("GZAUN"), &caption);
    Click(*dialog, Dialog::kObjectType);
    // Registered after the first choice is done, so that each click meets its own script. This one
    // closes the dialog without confirming.
    modal.onModal(KxLineInfosDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.close(); });
    Click(*dialog, Dialog::kObjectType);
    EXPECT_EQ(Text(*dialog, Dialog::kObjectTypeText), QStringLiteral("Gartenzaun"));
    // The text alone could be stale, so the model's type, which the new points receive, is checked
    // too.
    EXPECT_EQ(dialog->Model().GetPointType().pObjType, fence);
}
} // namespace kxrightangletypetest
