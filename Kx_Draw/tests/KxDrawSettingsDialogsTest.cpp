// The settings dialogs of the drawing windows: the print options and how exact drawing, line width and line ends
// depend on each other; the snap kinds as snap-type bits, written only on OK; the view options between the drawing
// data and the layer table, their samples; the drawing data's two entries that the dialogs answer.

#include "engine/ui/KxPrintSettingsDialog.h"
#include "engine/ui/KxSnapSettingsDialog.h"
#include "engine/ui/KxViewSettingsDialog.h"

#include "KxDrawViewTestSupport.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxLayers.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QImage>
#include <QPainter>

namespace kxdrawsettingsdialogstest
{
using kxviewtest::KxPlanViewTest;
using kxw::test::UiProbe;
using P = KxPrintSettingsDialog;
using S = KxSnapSettingsDialog;
using V = KxViewSettingsDialog;

/// Services of a program whose active frame is a plan window, where the plan views' options live.
class KxPlanFrameServices : public KxCoreServices
{
public:
    int GetActiveFrameType() override { return 2; }
};

class KxDrawSettingsDialogsTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        previous = KxCoreServices::Install(&services);
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxCoreServices::Install(previous);
        KxPlanViewTest::TearDown();
    }
    KxDrawData& Data() { return *doc.GetData(); }
    KxLayers& Layers() { return *KxCoreServices::Get().GetLayers(); }

    KxPlanFrameServices services;
    KxCoreServices* previous = nullptr;
    kxw::test::ModalDriver modal;
};

// Without stored options: colours as they are, exact drawing, the pen's weight, round ends.
TEST_F(KxDrawSettingsDialogsTest, PrintOptionsHaveTheirDefaultsWithoutShowingTheDialog)
{
    KxPrintSettingsDialog options(nullptr);
    int black = -1, exact = -1, weight = -1, end = -1;
    options.GetSettings(&black, &exact, &weight, &end);
    EXPECT_EQ(black, 0);
    EXPECT_EQ(exact, 1);
    EXPECT_EQ(weight, 1);
    EXPECT_EQ(end, 0);
}

// Exact drawing off forces the one-pixel width and disables the pen's weight; the line ends go with the pen's
// weight only. Switched on again, the weight may be chosen again but stays one pixel.
TEST_F(KxDrawSettingsDialogsTest, ExactDrawingGovernsLineWidthAndLineEnds)
{
    modal.onModal(P::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Druckoptionen"));
        EXPECT_EQ(d.check(P::kPenWeight), 1);
        EXPECT_TRUE(d.enabled(P::kRoundEnd));
        d.click(P::kExactCheck);
        EXPECT_EQ(d.check(P::kOnePixel), 1);
        EXPECT_EQ(d.check(P::kPenWeight), 0);
        EXPECT_FALSE(d.enabled(P::kPenWeight));
        EXPECT_FALSE(d.enabled(P::kRoundEnd));
        EXPECT_FALSE(d.enabled(P::kStraightEnd));
        d.click(P::kExactCheck);
        EXPECT_TRUE(d.enabled(P::kPenWeight));
        EXPECT_EQ(d.check(P::kOnePixel), 1);
        EXPECT_FALSE(d.enabled(P::kRoundEnd));
        d.click(P::kPenWeight);
        EXPECT_TRUE(d.enabled(P::kStraightEnd));
        d.click(P::kStraightEnd);
        d.click(P::kBlackCheck);
        d.click(IDOK);
    });
    KxPrintSettingsDialog dialog(nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    int black = -1, exact = -1, weight = -1, end = -1;
    dialog.GetSettings(&black, &exact, &weight, &end);
    EXPECT_EQ(black, 1);
    EXPECT_EQ(exact, 1);
    EXPECT_EQ(weight, 1);
    EXPECT_EQ(end, 1);
}

// The kind boxes show the snap type's bits 4 to 128 and are enabled only while snapping is on; OK writes the
// checked kinds (none: 0, only intersections: 128) and the switch; cancel writes nothing.
TEST_F(KxDrawSettingsDialogsTest, SnapKindsAreTheSnapTypeBits)
{
    Data().SetSnapMode(1);
    Data().SetSnapType(4u | 16u);
    modal.onModal(S::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.check(S::kSnapCheck), 1);
        EXPECT_EQ(d.check(S::kFirstKind), 1);
        EXPECT_EQ(d.check(S::kFirstKind + 1), 0);
        EXPECT_EQ(d.check(S::kFirstKind + 2), 1);
        d.click(S::kFirstKind);
        d.click(S::kFirstKind + 2);
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    ASSERT_EQ(Data().EditSnapSettings(feedback), 1);
    EXPECT_EQ(Data().GetSnapType(), 0u);

    modal.onModal(S::kTemplateId, [](UiProbe& d) {
        d.click(S::kFirstKind + 5);
        d.click(S::kSnapCheck);
        EXPECT_FALSE(d.enabled(S::kFirstKind + 5));
        d.click(IDOK);
    });
    ASSERT_EQ(Data().EditSnapSettings(feedback), 1);
    EXPECT_EQ(Data().GetSnapType(), 128u);
    EXPECT_EQ(Data().GetSnapMode(), 0);

    modal.onModal(S::kTemplateId, [](UiProbe& d) {
        d.click(S::kSnapCheck);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Data().EditSnapSettings(feedback), 0);
    EXPECT_EQ(Data().GetSnapMode(), 0);
}

// The view options read the drawing data's three switches and the layer table's direction and hyperlink switch;
// OK writes them back, cancel leaves everything as it was.
TEST_F(KxDrawSettingsDialogsTest, ViewOptionsGoToTheDrawingDataAndTheLayerTableOnOkOnly)
{
    Data().SetCoorSymbol(1);
    Data().SetSheetArea(0);
    Data().SetContrastColor(1);
    Layers().SetViewLineDirection(2);
    Layers().SetViewHyperlink(0);
    KxDialogFeedback feedback;
    modal.onModal(V::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Optionen zur Planansicht"));
        EXPECT_EQ(d.check(V::kAxesCheck), 1);
        EXPECT_EQ(d.check(V::kSheetAreaCheck), 0);
        EXPECT_EQ(d.check(V::kContrastCheck), 1);
        EXPECT_EQ(d.comboItems(V::kDirectionList),
                  QStringList({QStringLiteral("keine"), QStringLiteral("Auswahl"), QStringLiteral("alle")}));
        EXPECT_EQ(d.comboSel(V::kDirectionList), 2);
        d.click(V::kSheetAreaCheck);
        d.select(V::kDirectionList, 0);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Data().EditViewSettings(feedback), 0);
    EXPECT_EQ(Data().GetSheetArea(), 0);
    EXPECT_EQ(Layers().GetViewLineDirection(), 2u);

    modal.onModal(V::kTemplateId, [](UiProbe& d) {
        d.click(V::kSheetAreaCheck);
        d.click(V::kContrastCheck);
        d.click(V::kHyperlinkCheck);
        d.select(V::kDirectionList, 1);
        d.click(IDOK);
    });
    EXPECT_EQ(Data().EditViewSettings(feedback), 1);
    EXPECT_EQ(Data().GetCoorSymbol(), 1);
    EXPECT_EQ(Data().GetSheetArea(), 1);
    EXPECT_EQ(Data().GetContrastColor(), 0);
    EXPECT_EQ(Layers().GetViewLineDirection(), 1u);
    EXPECT_EQ(Layers().GetViewHyperlink(), 1);
}

// The samples: without contrast the contrast sample shows only the background, with it a hatch; without the
// hyperlink switch its sample stays untouched; the direction sample has its arrow only with a direction.
TEST_F(KxDrawSettingsDialogsTest, SamplesFollowContrastHyperlinkAndDirection)
{
    Layers().SetBkColor(0xFFFFFF);
    Layers().SetPrevColor(0x0000FF);
    Layers().SetViewHyperlink(0);
    Layers().SetViewLineDirection(0);
    Data().SetContrastColor(0);
    modal.onModal(V::kTemplateId, [](UiProbe& d) {
        auto* dialog = static_cast<KxViewSettingsDialog*>(d.dialog());
        const auto paint = [&] {
            QImage image(d.dialog()->GetWidget()->size(), QImage::Format_RGB32);
            image.fill(QColor(1, 2, 3));
            QPainter painter(&image);
            dialog->PaintSamples(painter);
            return image;
        };
        const auto countNot = [](const QImage& image, const QRect& box, const QColor& colour) {
            int n = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    n += image.pixelColor(x, y) != colour ? 1 : 0;
            return n;
        };
        const QRect contrast = d.rect(V::kFirstSample + 6);
        const QRect direction = d.rect(V::kFirstSample + 7);
        const QRect hyperlink = d.rect(V::kFirstSample + 8);
        QImage before = paint();
        EXPECT_EQ(countNot(before, contrast, Qt::white), 0);
        EXPECT_EQ(countNot(before, hyperlink, QColor(1, 2, 3)), 0);
        const int plainLine = countNot(before, direction, Qt::white);
        EXPECT_GT(plainLine, 0);

        d.click(V::kContrastCheck);
        d.click(V::kHyperlinkCheck);
        d.select(V::kDirectionList, 2);
        QImage after = paint();
        EXPECT_GT(countNot(after, contrast, Qt::white), 0);
        EXPECT_GT(countNot(after, hyperlink, Qt::white), 0);
        EXPECT_EQ(countNot(after, hyperlink, QColor(1, 2, 3)), hyperlink.width() * hyperlink.height());
        EXPECT_GT(countNot(after, direction, Qt::white), plainLine) << "the arrow";
        d.click(IDCANCEL);
    });
    KxDialogFeedback feedback;
    EXPECT_EQ(Data().EditViewSettings(feedback), 0);
}
} // namespace kxdrawsettingsdialogstest
