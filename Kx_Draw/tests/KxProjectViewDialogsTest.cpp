// The options of the project views and the overlay choice: the options go from the layer table into the dialog and
// back on OK, a click into a colour box chooses its colour and one into the line direction preview does not, the
// preview arrow follows the line direction mode; the overlay list offers the other open projects, asks before it
// takes projects far away, replaces the overlays on OK and keeps its size in section "ProjectOverlay"; the project
// window opens both, and its main view draws the overlays under the project.

#include "project/ui/KxPrjViewSettingsDialog.h"
#include "project/ui/KxProjectOverlayDialog.h"

#include "KxCoorTestSupport.h"
#include "KxProjectTestSupport.h"
#include "app/KxCoreServices.h"
#include "engine/ui/KxSettingsSamples.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorDocTemplate.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverFrame.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
using kxw::test::ModalDriver;
using kxw::test::UiProbe;

/// The application while a project window is the active frame: the layer table's project view settings apply.
class ProjectViewTestApp : public KxProjectTestApp
{
public:
    int GetActiveFrameType() override { return 1; }
};

class KxProjectViewDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The main window and the document template have to be in place before a test starts its
        // first project or dialog.
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        app.AddCoorTemplate(1);
    }
    void TearDown() override
    {
        // A script that was registered but never used means that an expected dialog or box did not
        // open, which the checks inside that script could not report themselves.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        // The window is declared after the application and so destroyed before it; the application
        // must not keep a pointer to it.
        app.SetMainWnd(nullptr);
    }

    /// A new project whose points lie in the square of `size` metres at (x, y).
    KxCoorDoc* NewProject(double x, double y, double size)
    {
        KxCoorDoc* doc = app.StartCoorView();
        // Two opposite corners are enough to span the square: NewProject(1000, 2000, 30) places
        // points at 1000/2000 and 1030/2030.
        kxcoortest::AddPoints(*doc->GetBase(),
                              {{QStringLiteral("1"), x, y, 0.0, 3, QString(), QString()},
                               {QStringLiteral("2"), x + size, y + size, 0.0, 3, QString(), QString()}});
        doc->GetBase()->GetMinMaxBox(&scratch, 0, 1, 0);
        return doc;
    }
    // Meant for scripts registered under the overlay dialog's template id; for another dialog the
    // cast would give null.
    static KxProjectOverlayDialog& Overlay(UiProbe& ui) { return *dynamic_cast<KxProjectOverlayDialog*>(ui.dialog()); }
    /// The row of the project in the overlay list.
    static int RowOf(KxListCtrl& list, const KxCoorDoc* doc)
    {
        // The rows are keyed by the address of the document, so the lookup does not depend on the
        // sort order or on the names. A negative result means that the project is not listed.
        return list.SeekIndexOfKey(reinterpret_cast<quintptr>(doc));
    }

    ProjectViewTestApp app;
    kxw::Wnd mainWindow;
    ModalDriver modal;
    KxRect scratch;
};
} // namespace

TEST_F(KxProjectViewDialogsTest, OptionsGoFromTheLayerTableIntoTheDialogAndBackOnOk)
{
    // The layer table is shared through the core services, so the test sets each option it checks
    // later instead of relying on what it finds.
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // The four colours differ from one another, so a box that is tied to the wrong layer colour
    // shows up.
    layers->SetActiveColor(0x0000FF);
    layers->SetSelColor(0x00FF00);
    layers->SetPrevColor(0xFF0000);
    layers->SetBkColor(0xFFFFFF);
    layers->SetViewLayerVisible(0);
    layers->SetViewLineDirection(1);
    layers->SetViewHyperlink(0);
    // Stands in for the colour chooser: the record arrives with the colour to start from and
    // carries the chosen one back. In 0x123456 the three bytes differ, so swapped colour channels
    // would be noticed.
    modal.onFileDialog([](kxw::FileDialogRecord& record) {
        EXPECT_EQ(record.kind, kxw::FileDialogRecord::Kind::Colour);
        EXPECT_EQ(record.colour, 0x00FF00u) << "the chooser starts from the box's colour";
        record.colour = 0x123456;
        record.accepted = true;
        return true;
    });
    modal.onModal(KxPrjViewSettingsDialog::kTemplateId, [](UiProbe& ui) {
        auto& dialog = *dynamic_cast<KxPrjViewSettingsDialog*>(ui.dialog());
        EXPECT_EQ(ui.caption(), QStringLiteral("Optionen zur Projektansicht"));
        EXPECT_EQ(ui.comboItems(KxPrjViewSettingsDialog::kDirectionList),
                  (QStringList{QStringLiteral("keine"), QStringLiteral("aktive"), QStringLiteral("alle")}));
        // The list index equals the stored direction mode, here 1 for "aktive".
        EXPECT_EQ(ui.comboSel(KxPrjViewSettingsDialog::kDirectionList), 1);
        EXPECT_EQ(dialog.GetColor(0), 0x0000FFu);
        // The button message goes to the dialog itself, with the middle of the box as its
        // position, so the dialog has to find out from the coordinates which box was hit.
        const auto clickAt = [&](int id) {
            const QPoint at = ui.rect(id).center();
            dialog.SendMessage(kxm::WM_LBUTTONDOWN, 0, kxw::MakeLParam(at.x(), at.y()));
        };
        clickAt(KxPrjViewSettingsDialog::kSelectedBox);
        clickAt(KxPrjViewSettingsDialog::kDirectionBox); // no chooser for the line direction preview
        ui.click(KxPrjViewSettingsDialog::kHyperlinkCheck);
        ui.select(KxPrjViewSettingsDialog::kDirectionList, 2);
        EXPECT_EQ(dialog.GetLineDirection(), 2u);
        ui.click(IDOK);
    });
    // The scripts are registered before this point because DoModal returns only after the script
    // has clicked OK.
    KxPrjViewSettingsDialog dialog(&mainWindow);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Two boxes were clicked but only one chooser opened, which proves that the direction preview
    // has none.
    EXPECT_EQ(modal.fileDialogs().size(), 1);
    // Options not touched in the dialog must come back with their old values; only the selection
    // colour, the direction and the hyperlink option change.
    EXPECT_EQ(layers->GetActiveColor(), 0x0000FFu);
    EXPECT_EQ(layers->GetSelColor(), 0x123456u);
    EXPECT_EQ(layers->GetPrevColor(), 0xFF0000u);
    EXPECT_EQ(layers->GetBkColor(), 0xFFFFFFu);
    EXPECT_EQ(layers->GetViewLayerVisible(), 0);
    EXPECT_EQ(layers->GetViewLineDirection(), 2u);
    EXPECT_EQ(layers->GetViewHyperlink(), 1);
}

TEST_F(KxProjectViewDialogsTest, LineDirectionPreviewShowsTheArrowUnlessModeIsNone)
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // Background and arrow colour must differ, because the arrow is recognised only by a pixel
    // that is not white.
    layers->SetBkColor(0xFFFFFF);
    layers->SetPrevColor(0x0000FF);
    for (const unsigned mode : {0u, 1u, 2u}) {
        layers->SetViewLineDirection(mode);
        modal.onModal(KxPrjViewSettingsDialog::kTemplateId, [mode](UiProbe& ui) {
            auto& dialog = *dynamic_cast<KxPrjViewSettingsDialog*>(ui.dialog());
            // The image is as large as the dialog, so the box rectangles taken from the probe are
            // valid in it without any shift. The grey fill makes sure that a white corner was
            // really painted by the dialog.
            QImage image(dialog.GetWidget()->size(), QImage::Format_RGB32);
            image.fill(Qt::gray);
            QPainter painter(&image);
            dialog.PaintPreviews(painter);
            // Painting is ended before the pixels are read.
            painter.end();
            const QRect box = ui.rect(KxPrjViewSettingsDialog::kDirectionBox);
            const QPoint insideArrow = box.center() + QPoint(3, 2);
            EXPECT_EQ(image.pixelColor(box.topLeft()), QColor(Qt::white)) << "the box is filled with the background";
            // Both sides are truth values and must agree: for mode 0 the pixel stays white, for
            // modes 1 and 2 it is covered by the arrow.
            EXPECT_EQ(image.pixelColor(insideArrow) != QColor(Qt::white), mode != 0) << mode;
            ui.click(IDOK);
        });
        KxPrjViewSettingsDialog dialog(&mainWindow);
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
}

TEST_F(KxProjectViewDialogsTest, HyperlinkSymbolFollowsTheBox)
{
    // The centre is (11, 11) and not (12, 12), because the last pixel of a QRect 24 wide is 23 and
    // the centre is rounded down.
    const std::vector<QPolygon> lines = HyperlinkSampleLines(QRect(0, 0, 24, 24));
    ASSERT_EQ(lines.size(), 3u);
    // r = 12 - 2 = 10 about the centre (11, 11); v grows upwards.
    EXPECT_EQ(lines[0], QPolygon({QPoint(10, 7), QPoint(6, 7), QPoint(6, 16), QPoint(15, 16), QPoint(15, 12)}));
    // This line is the shaft from (10, 12) to the tip (16, 6) and one barb down to (16, 10); the
    // next one is the other barb. The tip lies half of r, 5 pixels, to the right of and above the
    // centre.
    EXPECT_EQ(lines[1], QPolygon({QPoint(10, 12), QPoint(16, 6), QPoint(16, 10)}));
    EXPECT_EQ(lines[2], QPolygon({QPoint(16, 6), QPoint(12, 6)}));
}

TEST_F(KxProjectViewDialogsTest, OverlaysAreReplacedByTheCheckedProjectsAndFarOnesAskFirst)
{
    // The extent 1000 .. 1030 has its middle at 1015; doubled it reaches 30 m to each side, hence
    // 985 .. 1045, and in y 1985 .. 2045.
    KxCoorDoc* current = NewProject(1000.0, 2000.0, 30.0); // doubled extent 985 .. 1045
    KxCoorDoc* near = NewProject(1045.0, 2045.0, 10.0);    // touches the doubled extent
    KxCoorDoc* far = NewProject(5000.0, 5000.0, 10.0);
    current->AddOverlay(near, 1);

    // Two answers for the same question, used in the order of registration: the first refuses, the
    // second agrees.
    modal.onBoxContaining(QStringLiteral("liegen weit entfernt"), -2);
    modal.onBoxContaining(QStringLiteral("liegen weit entfernt"), 1);
    modal.onModal(KxProjectOverlayDialog::kTemplateId, [&](UiProbe& ui) {
        KxListCtrl& list = *Overlay(ui).GetList();
        // Three projects are open, but the current one is not offered as its own overlay.
        ASSERT_EQ(list.GetItemCount(), 2) << "the other open projects";
        ASSERT_GE(RowOf(list, near), 0);
        ASSERT_GE(RowOf(list, far), 0);
        EXPECT_EQ(list.GetCheck(RowOf(list, near)), 1) << "already an overlay";
        EXPECT_EQ(list.GetCheck(RowOf(list, far)), 0);
        list.SetCheck(RowOf(list, far), 1);
        ui.click(IDOK); // "Lieber nicht": the dialog stays
        // After the refusal nothing may have been applied, not even in part: only the overlay set
        // before the dialog is there.
        EXPECT_EQ(current->GetOverlayCount(), 1);
        // The check mark of the far project is still set, so this OK asks again and gets the
        // second answer.
        ui.click(IDOK);
    });
    KxProjectOverlayDialog dialog(current, &mainWindow);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_TRUE(modal.boxes().front().text.contains(far->GetBase()->GetName(0)));
    // The name is looked for together with the line end, so that a longer name beginning the same
    // way does not count as a match.
    EXPECT_FALSE(modal.boxes().front().text.contains(near->GetBase()->GetName(0) + QLatin1Char('\n')))
        << "a project touching the doubled extent is not far";
    ASSERT_EQ(current->GetOverlayCount(), 2);
    EXPECT_TRUE(current->IsOverlay(near));
    EXPECT_TRUE(current->IsOverlay(far));
}

TEST_F(KxProjectViewDialogsTest, AloneTheListIsEmptyAndOkClearsTheOverlaysKeepingTheDialogSize)
{
    KxCoorDoc* current = NewProject(1000.0, 2000.0, 30.0);
    // Both projects cover the same square, so no question about distance comes up and no answer
    // has to be registered.
    KxCoorDoc* other = NewProject(1000.0, 2000.0, 30.0);
    current->AddOverlay(other, 1);
    QSize stored;
    modal.onModal(KxProjectOverlayDialog::kTemplateId, [&](UiProbe& ui) {
        KxListCtrl& list = *Overlay(ui).GetList();
        // The project was an overlay before; taking its mark away and confirming must remove it,
        // since OK replaces the whole set.
        list.SetCheck(RowOf(list, other), 0);
        ui.dialog()->GetWidget()->resize(ui.dialog()->GetWidget()->size() + QSize(40, 30));
        // Kept outside the script, because the second dialog is compared with it after the first
        // one is gone.
        stored = Overlay(ui).GetDialogSizeForSave();
        ui.click(IDOK);
    });
    {
        // The inner scope ends the first dialog before the project it listed is closed.
        KxProjectOverlayDialog dialog(current, &mainWindow);
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_EQ(current->GetOverlayCount(), 0);

    // From here on the pointer to the other project must not be used any more.
    app.GetCoorTemplate()->CloseDocument(other);
    modal.onModal(KxProjectOverlayDialog::kTemplateId, [&](UiProbe& ui) {
        EXPECT_EQ(Overlay(ui).GetList()->GetItemCount(), 0);
        // WIDTH and HEIGHT of section "ProjectOverlay" came back: the size grew by 40 x 30 pixels the first time;
        // placing a window may add its frame once more.
        const QSize frame = ui.dialog()->GetWindowRect().size() - ui.dialog()->GetClientRect().size();
        const QSize shown = Overlay(ui).GetDialogSizeForSave();
        // The allowed difference is the frame, window size minus client size; where the window has
        // no frame the sizes must be equal.
        EXPECT_LE(std::abs(shown.width() - stored.width()), frame.width());
        EXPECT_LE(std::abs(shown.height() - stored.height()), frame.height());
        ui.click(IDOK);
    });
    KxProjectOverlayDialog dialog(current, &mainWindow);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(current->GetOverlayCount(), 0);
}

TEST_F(KxProjectViewDialogsTest, TheProjectWindowOpensBothDialogsAndItsMainViewDrawsTheOverlaysUnderTheProject)
{
    // Project windows open under the program's main frame.
    KxOverFrame mainFrame;
    // This replaces the fixture's plain window as the main window, so it has to happen before the
    // first project is made.
    ASSERT_TRUE(ShowMainFrame(mainFrame, app));
    KxCoorDoc* current = NewProject(1000.0, 2000.0, 30.0);
    KxCoorDoc* other = NewProject(1010.0, 2010.0, 10.0); // within the extent: taken without a question
    // Lets the new windows handle their pending events before the view is resized and drawn.
    QCoreApplication::processEvents();
    KxCoorFrame* frame = current->GetFrame();
    KxMainView* view = current->GetMainView();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(view, nullptr);
    view->GetWidget()->resize(360, 240);
    // OnSize is called directly, so the view takes on the new size at once and does not depend on
    // when the resize event arrives.
    view->OnSize(360, 240);
    view->RefreshView(7, 0, nullptr);
    // The picture without an overlay is taken first, as the reference for the one at the end.
    const QImage alone = view->Render();
    const QPoint otherPoint = view->UtmToClient(1010.0, 2010.0);
    // Counts the pixels in a square of 7 x 7 about the point that differ from the corner pixel.
    // This needs the upper left corner of the view to be free of drawing.
    const auto drawnNear = [&](const QImage& image) {
        const QRgb background = image.pixel(0, 0);
        int drawn = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                drawn += image.pixel(otherPoint + QPoint(dx, dy)) != background ? 1 : 0;
        return drawn;
    };
    // Without this check the count at the end would prove nothing, since the project itself might
    // have drawn there.
    ASSERT_EQ(drawnNear(alone), 0) << "nothing of the project lies there";

    modal.onModal(KxPrjViewSettingsDialog::kTemplateId, [](UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Optionen zur Projektansicht"));
        ui.click(IDOK);
    });
    // SendMessage returns only after the command has been handled, so the dialog has been opened
    // and closed by the next statement; its script must therefore be registered beforehand.
    frame->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(34098), 0); // "Ansicht > Optionen..."

    modal.onModal(KxProjectOverlayDialog::kTemplateId, [&](UiProbe& ui) {
        KxListCtrl& list = *Overlay(ui).GetList();
        ASSERT_EQ(list.GetItemCount(), 1);
        list.SetCheck(RowOf(list, other), 1);
        ui.click(IDOK);
    });
    frame->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(34066), 0); // "Ansicht > Projekte einblenden..."
    ASSERT_TRUE(current->IsOverlay(other));
    // The view is drawn again and looked at in the same place, where the reference picture showed
    // only background.
    EXPECT_GT(drawnNear(view->Render()), 0) << "the overlay's point is drawn under the project";
}
