// The editor's colour dialog: the defaults and schemes it restores, what OK writes into the editor parameters,
// that Cancel writes nothing, and the preview's geometry.

#include "KxEditDialogsTestHelpers.h"
#include "editor/ui/KxColorDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
constexpr unsigned Rgb(unsigned red, unsigned green, unsigned blue)
{
    // Red goes into the lowest byte, the order of a COLORREF: Rgb(255, 128, 0) gives 0x0080FF, not
    // 0xFF8000.
    return red | (green << 8) | (blue << 16);
}

class KxColorDialogTest : public kxtest::EditDialogsFixture
{
protected:
    // Reads the parameters in list order, so two snapshots can be compared as a whole. The cast is
    // there because this method is const and so sees app as const.
    std::vector<unsigned> Params() const
    {
        std::vector<unsigned> values;
        for (int i = 0; i < KxColorDialog::kColorCount; ++i)
            values.push_back(const_cast<KxWinApp&>(app).GetEditParam(KxColorDialog::ParamOf(i)));
        return values;
    }
    test::ModalDriver modal;
};
} // namespace

TEST(KxColorDialogTables, EntriesParametersAndDefaultsStandInListOrder)
{
    const QStringList entries = KxColorDialog::EntryTexts();
    ASSERT_EQ(entries.size(), KxColorDialog::kColorCount);
    EXPECT_EQ(entries[3], QStringLiteral("Spaltenlineal     ")); // trailing blanks kept
    EXPECT_EQ(entries[11], QStringLiteral("Tabstopp    "));
    EXPECT_EQ(entries[12], QStringLiteral("Druckseite"));
    // The numbers do not run on with the list: entry 6 uses 36 and entries 9 and 10 use 37 and 38,
    // in between 17 to 26. A parameter therefore has to be looked up through ParamOf and cannot be
    // computed as 17 plus the index.
    const unsigned params[] = {17, 18, 19, 20, 21, 22, 36, 23, 24, 37, 38, 25, 26};
    for (int i = 0; i < KxColorDialog::kColorCount; ++i) EXPECT_EQ(KxColorDialog::ParamOf(i), params[i]) << i;
    EXPECT_EQ(KxColorDialog::DefaultColor(KxColorDialog::kPrintPage), Rgb(255, 128, 0));
    EXPECT_EQ(KxColorDialog::DefaultColor(6), Rgb(240, 240, 255));
    EXPECT_EQ(KxColorDialog::PaletteColor(11), Rgb(255, 128, 0));
    EXPECT_EQ(KxColorDialog::PaletteColor(15), Rgb(0, 0, 0));
    EXPECT_EQ(KxColorDialog::SchemeColor(1, 0), Rgb(0, 0, 128));
    EXPECT_EQ(KxColorDialog::SchemeColor(2, 10), Rgb(255, 255, 255));
}

TEST_F(KxColorDialogTest, StandardColourOfThePrintPageIsOrangeAndCancelRestoresEveryParameter)
{
    // A colour that differs from the default orange, so the first check in the dialog can only
    // pass if the parameter was really read.
    app.SetEditParam(26, Rgb(1, 2, 3));
    const std::vector<unsigned> before = Params();
    modal.onModal(KxColorDialog::kTemplateId, [](test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxColorDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetColor(KxColorDialog::kPrintPage), Rgb(1, 2, 3)); // read from parameter 26
        d.select(KxColorDialog::kListId, KxColorDialog::kPrintPage);
        EXPECT_EQ(dialog->GetSelected(), KxColorDialog::kPrintPage);
        d.click(KxColorDialog::kFirstPaletteId + 13); // blue
        EXPECT_EQ(dialog->GetColor(KxColorDialog::kPrintPage), Rgb(0, 0, 255));
        d.click(KxColorDialog::kStandardId);
        EXPECT_EQ(dialog->GetColor(KxColorDialog::kPrintPage), Rgb(255, 128, 0));
        EXPECT_EQ(dialog->GetCurrentColor(), Rgb(255, 128, 0));
        // The scheme replaces colours of other entries too, so Cancel has more to discard than the
        // one entry edited above.
        d.click(KxColorDialog::kFirstSchemeId + 2);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(KxColorDialog::Run(editor, &main), 0);
    EXPECT_EQ(Params(), before);
}

TEST_F(KxColorDialogTest, SchemeTwoGivesADarkBlueBackgroundAndWhiteTextInTheParametersAndTheEditor)
{
    modal.onModal(KxColorDialog::kTemplateId, [](test::UiProbe& d) {
        // Scheme buttons count from 0 like SchemeColor, so the button at offset 1 is the second
        // scheme, whose background is Rgb(0, 0, 128).
        d.click(KxColorDialog::kFirstSchemeId + 1);
        d.click(IDOK);
    });
    EXPECT_EQ(KxColorDialog::Run(editor, &main), 1);
    EXPECT_EQ(app.GetEditParam(17), Rgb(0, 0, 128));
    EXPECT_EQ(app.GetEditParam(18), Rgb(255, 255, 255));
    EXPECT_EQ(app.GetEditParam(36), Rgb(30, 30, 150));
    // OK has to reach the open editor's own colour fields as well as the stored parameters.
    EXPECT_EQ(editor.m_ColorBkText, Rgb(0, 0, 128));
    EXPECT_EQ(editor.m_ColorText, Rgb(255, 255, 255));

    // The second run starts from the scheme that the first one stored. The defaults checked below
    // must therefore come from the button and cannot be left over from the start.
    modal.onModal(KxColorDialog::kTemplateId, [](test::UiProbe& d) {
        d.click(KxColorDialog::kAllStandardId);
        d.click(IDOK);
    });
    EXPECT_EQ(KxColorDialog::Run(editor, &main), 1);
    for (int i = 0; i < KxColorDialog::kColorCount; ++i)
        EXPECT_EQ(app.GetEditParam(KxColorDialog::ParamOf(i)), KxColorDialog::DefaultColor(i)) << i;
}

TEST(KxColorDialogPreview, FiveBandsWithTheMarginsInTheLowerFour)
{
    const KxColorDialog::Lengths lengths; // at 72 dots per inch: points are pixels
    const KxColorDialog::PreviewLayout p = KxColorDialog::LayOut(QRect(0, 0, 210, 117), lengths);
    // QRect built from two points includes both corners, so the preview is 200 pixels wide and 100
    // high, and each of the five bands gets 20 rows. The first band covers rows 12 to 31 and the
    // next begins at 32. The sixth value of bandTop, 112, is the row just below the last band.
    EXPECT_EQ(p.preview, QRect(QPoint(5, 12), QPoint(204, 111)));
    EXPECT_EQ(p.bandTop, (std::array<int, 6>{12, 32, 52, 72, 92, 112}));
    EXPECT_EQ(p.markRight, 20);
    EXPECT_EQ(p.linesRight, 40);
    EXPECT_EQ(p.entries[2], QRect(QPoint(5, 12), QPoint(204, 31)));   // the ruler band
    EXPECT_EQ(p.entries[1], QRect(QPoint(40, 32), QPoint(204, 51)));  // the normal text line
    EXPECT_EQ(p.entries[5], QRect(QPoint(5, 52), QPoint(19, 71)));    // the pointer of the active line
    EXPECT_EQ(p.entries[11], QRect(QPoint(93, 32), QPoint(117, 111))); // the tab stop in the middle
    // The rectangle is centred on x 196, which is the right edge 204 less the 8 points. It reaches
    // from two rows above the second band to one row below the preview.
    EXPECT_EQ(p.entries[12], QRect(QPoint(190, 30), QPoint(202, 112))); // the page edge 8 points from the right
}

TEST_F(KxColorDialogTest, OtherColourStartsFromTheCurrentOneAndGoesToTheSelectedEntry)
{
    // The colour picker is answered through the same hook as the file dialogs, and the kind tells
    // them apart. The colour on entry is the one the dialog proposes; the one written back is the
    // user's choice, and returning true accepts it.
    modal.onFileDialog([](FileDialogRecord& record) {
        EXPECT_EQ(record.kind, FileDialogRecord::Kind::Colour);
        EXPECT_EQ(record.colour, Rgb(0, 0, 0)); // the text colour, entry 1
        record.colour = Rgb(12, 34, 56);
        return true;
    });
    modal.onModal(KxColorDialog::kTemplateId, [](test::UiProbe& d) {
        // The entry has to be selected first, because it decides both the colour the picker starts
        // from and where the result goes.
        d.select(KxColorDialog::kListId, KxColorDialog::kText);
        d.click(KxColorDialog::kOtherId);
        d.click(IDOK);
    });
    EXPECT_EQ(KxColorDialog::Run(editor, &main), 1);
    EXPECT_EQ(app.GetEditParam(18), Rgb(12, 34, 56));
}

TEST_F(KxColorDialogTest, PreviewPaintsTheBandsMarginsAndPageEdgeInTheirColours)
{
    // The dialog is not run here; its colours and lengths are used to paint straight into an
    // image.
    KxColorDialog dialog(&main);
    dialog.ApplyScheme(1);
    const KxColorDialog::PreviewLayout p = KxColorDialog::LayOut(QRect(0, 0, 210, 117), dialog.GetLengths());
    QImage image(220, 130, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    dialog.PaintPreview(painter, p);
    painter.end();
    const auto at = [&image](int x, int y) { return image.pixelColor(x, y); };
    // Sample rows two pixels below a band's top edge: 34, 54 and 94 with the band tops of the
    // layout test.
    const int y2 = p.bandTop[1] + 2, y3 = p.bandTop[2] + 2, y5 = p.bandTop[4] + 2;
    EXPECT_EQ(at(p.preview.left() + 2, p.bandTop[0] + 2), QColor(128, 128, 128)); // the ruler band (colour 2)
    EXPECT_EQ(at(p.preview.left() + 2, y5), QColor(128, 128, 128));              // the jump-mark margin (4)
    EXPECT_EQ(at(p.markRight + 1, y5), QColor(110, 110, 110));                   // the line numbers (9)
    EXPECT_EQ(at(p.preview.right() - 20, y2), QColor(0, 0, 128));                // the text background (0)
    EXPECT_EQ(at(p.preview.right() - 20, y3), QColor(30, 30, 150));              // the active line (6)
    // The edge is located with the dialog's own lengths, since the fixed positions of the layout
    // test hold for 72 dots per inch.
    const int page = p.preview.right() - dialog.GetLengths().pageOffset;
    EXPECT_EQ(at(page, y5), QColor(255, 128, 0));    // the print page edge (colour 12)
    EXPECT_EQ(at(p.preview.left(), 60), QColor(Qt::black)); // the frame
    // Magenta is the fill from before painting, so finding it here shows that the painting kept
    // inside its rectangle.
    EXPECT_EQ(at(2, 2), QColor(Qt::magenta));        // nothing outside the preview
}
