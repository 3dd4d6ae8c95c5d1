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
    return red | (green << 8) | (blue << 16);
}

class KxColorDialogTest : public kxtest::EditDialogsFixture
{
protected:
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
        d.click(KxColorDialog::kFirstSchemeId + 2);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(KxColorDialog::Run(editor, &main), 0);
    EXPECT_EQ(Params(), before);
}

TEST_F(KxColorDialogTest, SchemeTwoGivesADarkBlueBackgroundAndWhiteTextInTheParametersAndTheEditor)
{
    modal.onModal(KxColorDialog::kTemplateId, [](test::UiProbe& d) {
        d.click(KxColorDialog::kFirstSchemeId + 1);
        d.click(IDOK);
    });
    EXPECT_EQ(KxColorDialog::Run(editor, &main), 1);
    EXPECT_EQ(app.GetEditParam(17), Rgb(0, 0, 128));
    EXPECT_EQ(app.GetEditParam(18), Rgb(255, 255, 255));
    EXPECT_EQ(app.GetEditParam(36), Rgb(30, 30, 150));
    EXPECT_EQ(editor.m_ColorBkText, Rgb(0, 0, 128));
    EXPECT_EQ(editor.m_ColorText, Rgb(255, 255, 255));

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
    EXPECT_EQ(p.preview, QRect(QPoint(5, 12), QPoint(204, 111)));
    EXPECT_EQ(p.bandTop, (std::array<int, 6>{12, 32, 52, 72, 92, 112}));
    EXPECT_EQ(p.markRight, 20);
    EXPECT_EQ(p.linesRight, 40);
    EXPECT_EQ(p.entries[2], QRect(QPoint(5, 12), QPoint(204, 31)));   // the ruler band
    EXPECT_EQ(p.entries[1], QRect(QPoint(40, 32), QPoint(204, 51)));  // the normal text line
    EXPECT_EQ(p.entries[5], QRect(QPoint(5, 52), QPoint(19, 71)));    // the pointer of the active line
    EXPECT_EQ(p.entries[11], QRect(QPoint(93, 32), QPoint(117, 111))); // the tab stop in the middle
    EXPECT_EQ(p.entries[12], QRect(QPoint(190, 30), QPoint(202, 112))); // the page edge 8 points from the right
}
