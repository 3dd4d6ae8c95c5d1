// KxBitmap: the colour tests with the design's examples, and the drawing of one picture of a strip.

#include "utilities/KxBitmap.h"

#include "platform/KxResourceRegistry.h"
#include "utilities/KxServices.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace
{
/// A strip of three 16 x 4 pictures, picture i filled with red level 10 * (i + 1) (Windows colour
/// values: red in the lowest byte); picture 1 has a white (transparent) left half.
QImage Strip()
{
    QImage strip(48, 4, QImage::Format_RGB32);
    for (int picture = 0; picture < 3; ++picture) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 16; ++x)
                strip.setPixel(picture * 16 + x, y, qRgb(10 * (picture + 1), 0, 0));
        }
    }
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            strip.setPixel(16 + x, y, qRgb(255, 255, 255));
    }
    return strip;
}

QImage Target()
{
    QImage target(20, 6, QImage::Format_RGB32);
    target.fill(qRgb(0, 0, 200));
    return target;
}
} // namespace

TEST(KxBitmap, ColourTests)
{
    EXPECT_EQ(KxBitmap::GetComplementaryColor(0x0000FF), 0xFFFF00u);
    EXPECT_EQ(KxBitmap::GetComplementaryColor(0xFFFFFF), 0u);
    EXPECT_EQ(KxBitmap::IsNearColor(0x000000, 0x0A0A0A, 30), 0); // differences add up to the tolerance
    EXPECT_EQ(KxBitmap::IsNearColor(0x000000, 0x0A0A0A, 31), 1);
    const struct
    {
        std::uint32_t color, background, expected;
    } contrasts[] = {
        {0x000000, 0xFFFFFF, 0x000000},
        {0x101010, 0x000000, 0xEFEFEF},
        {0x202020, 0x000000, 0x202020},
        {0x808080, 0x808080, 0x000000},
    };
    for (const auto& c : contrasts)
        EXPECT_EQ(KxBitmap::GetContrast(c.color, c.background), c.expected) << std::hex << c.color;
}

TEST(KxBitmap, NoBitmapWithoutResource)
{
    KxBitmap bitmap(0);
    EXPECT_EQ(bitmap.GetPixelSize(), QSize(0, 0));
    EXPECT_EQ(bitmap.LoadBitmaps(61999), 0);
    EXPECT_EQ(bitmap.Copy(0, 16, 4), nullptr);
}

namespace
{
/// Services in place of an application that pick the variant id + 1 (a screen of 144 dpi).
class KxBitmapVariantServices : public KxServices
{
public:
    KxBitmapVariantServices() : m_previous(Install(this)) {}
    ~KxBitmapVariantServices() override { Install(m_previous); }
    unsigned GetImageID(unsigned id) override { return id + 1; }

private:
    KxServices* m_previous;
};
} // namespace

TEST(KxBitmap, LoadsTheVariantThatTheServicesPick)
{
    ASSERT_FALSE(KxServices::IsInstalled());
    const QString module = QStringLiteral("KxBitmapVariantTest");
    kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
    registry.Add(module, kxw::ResourceType::Bitmap, 61990, QImage(16, 15, QImage::Format_RGB32));
    registry.Add(module, kxw::ResourceType::Bitmap, 61991, QImage(24, 23, QImage::Format_RGB32));

    KxBitmap plain;
    EXPECT_EQ(plain.LoadBitmaps(61990), 1);
    EXPECT_EQ(plain.GetPixelSize(), QSize(16, 15)); // no services: the id itself
    {
        KxBitmapVariantServices services;
        KxBitmap variant;
        EXPECT_EQ(variant.LoadBitmaps(61990), 1);
        EXPECT_EQ(variant.GetPixelSize(), QSize(24, 23));
        EXPECT_EQ(variant.LoadBitmaps(61991), 0); // its variant 61992 does not exist
    }
    registry.RemoveModule(module);
}

TEST(KxBitmap, DrawsThePictureOfTheStrip)
{
    KxBitmap bitmap;
    bitmap.Attach(Strip());
    QImage target = Target();
    {
        QPainter painter(&target);
        bitmap.Draw(painter, 2, 1, 16, 4, 2, KxBitmap::kDrawCopy, 0xFFFFFF);
    }
    EXPECT_EQ(target.pixel(2, 1), qRgb(30, 0, 0));
    EXPECT_EQ(target.pixel(17, 4), qRgb(30, 0, 0));
    EXPECT_EQ(target.pixel(18, 1), qRgb(0, 0, 200));

    QImage whole = Target();
    {
        QPainter painter(&whole);
        bitmap.Draw(painter, 0, 0, -1, 4, 0, KxBitmap::kDrawCopy, 0xFFFFFF);
    }
    EXPECT_EQ(whole.pixel(19, 0), qRgb(255, 255, 255)); // the whole strip as one picture
}

TEST(KxBitmap, TransparentAndSilhouette)
{
    KxBitmap bitmap;
    bitmap.Attach(Strip());
    QImage transparent = Target();
    QImage silhouette = Target();
    QImage opaque = Target();
    {
        QPainter painter(&transparent);
        bitmap.Draw(painter, 0, 0, 16, 4, 1, KxBitmap::kDrawTransparent, 0xFFFFFF);
    }
    {
        QPainter painter(&silhouette);
        bitmap.Draw(painter, 0, 0, 16, 4, 1, KxBitmap::kDrawSilhouette, 0xFFFFFF, 0x00FF00, 0x0000FF);
    }
    {
        QPainter painter(&opaque);
        bitmap.Draw(painter, 0, 0, 16, 4, 1, KxBitmap::kDrawTransparent, 0x123456);
    }
    EXPECT_EQ(transparent.pixel(0, 0), qRgb(0, 0, 200));   // transparent colour: target unchanged
    EXPECT_EQ(transparent.pixel(12, 0), qRgb(20, 0, 0));
    EXPECT_EQ(silhouette.pixel(0, 0), qRgb(0, 255, 0));    // mask 1: background colour
    EXPECT_EQ(silhouette.pixel(12, 0), qRgb(255, 0, 0));   // mask 0: text colour
    EXPECT_EQ(opaque.pixel(0, 0), qRgb(255, 255, 255));    // colour not in the picture: drawn opaquely
}

TEST(KxBitmap, CopyIsMonochromeAgainstWhite)
{
    KxBitmap bitmap;
    bitmap.Attach(Strip());
    std::unique_ptr<KxBitmap> copy(bitmap.Copy(1, 16, 4));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Image().format(), QImage::Format_Mono);
    EXPECT_EQ(copy->GetPixelSize(), QSize(16, 4));
    EXPECT_EQ(copy->Image().pixelIndex(0, 0), 1);
    EXPECT_EQ(copy->Image().pixelIndex(12, 0), 0);
}
