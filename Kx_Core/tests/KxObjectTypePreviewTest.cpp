// The previews of an object type: the texts of the text modes, and the drawn modes painted into a rectangle of an
// image - the colour fill, the line sample at half height inside 2 pixels, and the symbol inside its rectangle.

#include "KxObjectTypeChoiceFixture.h"
#include "app/KxCoreServices.h"
#include "platform/KxDC.h"

#include <QImage>
#include <QPainter>

namespace
{
class KxObjectTypePreviewTest : public KxObjectTypeChoiceFixture
{
protected:
    /// The preview painted into the rectangle (20, 10, 60 x 21) of a white 100 x 40 image.
    static QImage Painted(const KxObjectType* type, int mode)
    {
        QImage image(100, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        kxw::DC dc(&painter);
        KxObjectTypes::DrawPreview(type, dc, kBox, mode, 40.0, KxCoreServices::Get());
        return image;
    }
    static int Count(const QImage& image, const QColor& colour, const QRect& area)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixelColor(x, y) == colour ? 1 : 0;
        return n;
    }
    static constexpr QRect kBox{20, 10, 60, 21};
};
} // namespace

TEST_F(KxObjectTypePreviewTest, TextModesGiveCodeTextsLayerAndWeight)
{
    tree->SetShortDesc(QStringLiteral("Bm"));
    const struct
    {
        int mode;
        const KxObjectType* type;
        const char* text;
    } cases[] = {
        {0, tree, "BAUM"},       {1, tree, "Bm"},          {2, tree, "Laubbaum"}, {3, tree, "VEGETATION"},
        {4, tree, "0.25 mm"},    {4, fence, "Von Layer"},  {5, tree, ""},         {9, tree, ""},
        {2, nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxObjectTypes::GetPreviewText(c.type, c.mode), QString::fromUtf8(c.text)) << "mode " << c.mode;
    tree->SetPen(KxLayer::ComposeWeightColor(kRed, 0, 0, 0, 1));
    EXPECT_EQ(KxObjectTypes::GetPreviewText(tree, 4), QStringLiteral("0.00 mm"));
    tree->SetPen(KxLayer::ComposeWeightColor(kRed, 0, 9, 0, 1));
    EXPECT_EQ(KxObjectTypes::GetPreviewText(tree, 4), QStringLiteral("2.00 mm"));
}

TEST_F(KxObjectTypePreviewTest, ColourModeFillsTheRectangleOnlyInTheTypesOwnOrLayerColour)
{
    const QImage own = Painted(tree, 5);
    EXPECT_EQ(Count(own, Qt::red, kBox), kBox.width() * kBox.height());
    EXPECT_EQ(Count(own, Qt::red, QRect(0, 0, 100, 40)), kBox.width() * kBox.height()) << "nothing outside";
    const QImage layer = Painted(fence, 5);
    EXPECT_EQ(Count(layer, Qt::blue, kBox), kBox.width() * kBox.height());
}

TEST_F(KxObjectTypePreviewTest, LineModeDrawsTheLineTypeAtHalfHeightTwoPixelsInside)
{
    // Without a line type of its own or of its layer the type draws the solid built-in type 1.
    fence->GetLayer()->SetStyle(nullptr);
    const QImage solid = Painted(fence, 7);
    const int y = kBox.top() + kBox.height() / 2;
    const int from = kBox.left() + 2, to = kBox.left() + kBox.width() - 2;
    EXPECT_EQ(Count(solid, Qt::blue, QRect(QPoint(from, y), QPoint(to - 1, y))), to - from);
    EXPECT_EQ(solid.pixelColor(from - 1, y), QColor(Qt::white));
    EXPECT_EQ(Count(solid, Qt::blue, QRect(0, 0, 100, 40)), Count(solid, Qt::blue, QRect(0, y, 100, 1)))
        << "one pixel high";
    // The layer's dashed line type leaves gaps.
    fence->GetLayer()->SetStyle(dashed);
    const int dashes = Count(Painted(fence, 7), Qt::blue, QRect(0, y, 100, 1));
    EXPECT_GT(dashes, 0);
    EXPECT_LT(dashes, to - from);
}

TEST_F(KxObjectTypePreviewTest, SymbolModeDrawsTheSymbolInsideTheRectangle)
{
    tree->SetSymbol(QStringLiteral("1"), 0.2, 0.0);
    const QImage image = Painted(tree, 6);
    const int inside = Count(image, Qt::red, kBox);
    EXPECT_GT(inside, 10);
    EXPECT_EQ(Count(image, Qt::red, QRect(0, 0, 100, 40)), inside);
    EXPECT_EQ(Count(Painted(nullptr, 6), Qt::red, QRect(0, 0, 100, 40)), 0) << "no type, nothing drawn";
}

TEST_F(KxObjectTypePreviewTest, PatternModeHatchesTheRectangleAtThePatternsScale)
{
    // STANDARD: one family of lines 1 cm apart; at 40 pixels per cm and factor 0.2 every 8 pixels.
    tree->SetPattern(QStringLiteral("STANDARD"), 0.2, 0.0);
    const QImage image = Painted(tree, 8);
    const int inside = Count(image, Qt::red, kBox);
    EXPECT_EQ(Count(image, Qt::red, QRect(0, 0, 100, 40)), inside) << "nothing outside";
    int hatchedRows = 0;
    for (int y = kBox.top(); y <= kBox.bottom(); ++y)
        hatchedRows += Count(image, Qt::red, QRect(kBox.left(), y, kBox.width(), 1)) > kBox.width() / 2 ? 1 : 0;
    EXPECT_GE(hatchedRows, 2);
    EXPECT_LE(hatchedRows, 4) << "lines 8 pixels apart over 21 rows";
}
