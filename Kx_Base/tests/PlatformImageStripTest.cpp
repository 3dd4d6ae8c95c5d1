// kxw::ImageStrip: pictures of a strip drawn through a DC in the three modes, loading from the
// resources, and the colour tests for readable text.

#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using kxw::ImageStrip;

namespace
{
const QColor kMagenta(255, 0, 255);

/// Two 3 × 2 pictures: picture 0 red with a magenta (transparent) pixel at (1, 0); picture 1 blue.
QImage TwoPictures()
{
    QImage strip(6, 2, QImage::Format_RGB32);
    strip.fill(Qt::red);
    strip.setPixelColor(1, 0, kMagenta);
    for (int x = 3; x < 6; ++x)
        for (int y = 0; y < 2; ++y)
            strip.setPixelColor(x, y, Qt::blue);
    return strip;
}

/// Draws picture index at (2, 1) into a white 10 × 5 image with text colour green, background yellow.
QImage Drawn(const ImageStrip& strip, int index, int mode)
{
    QImage image(10, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    kxw::DC dc(&painter);
    dc.SetTextColor(Qt::green);
    dc.SetBkColor(Qt::yellow);
    strip.Draw(dc, 2, 1, 3, 2, index, mode, kMagenta);
    EXPECT_EQ(dc.GetBkColor(), QColor(Qt::yellow)) << "drawing leaves the background colour as it was";
    return image;
}

struct ModeCase
{
    const char* name;
    int index;
    int mode;
    QColor atTransparent; ///< image pixel (3, 1): the picture's pixel (1, 0)
    QColor atPicture;     ///< image pixel (2, 1)
};
} // namespace

TEST(PlatformImageStrip, DrawsOnePictureInEachMode)
{
    const ImageStrip strip(TwoPictures());
    const ModeCase cases[] = {
        {"transparent", 0, 2, Qt::white, Qt::red},
        {"opaque copy", 0, 0, kMagenta, Qt::red},
        {"silhouette", 0, 1, Qt::yellow, Qt::green},
        {"second picture", 1, 2, Qt::blue, Qt::blue},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Drawn(strip, c.index, c.mode);
        EXPECT_EQ(image.pixelColor(3, 1), c.atTransparent);
        EXPECT_EQ(image.pixelColor(2, 1), c.atPicture);
        EXPECT_EQ(image.pixelColor(4, 2), c.index == 0 && c.mode == 1 ? QColor(Qt::green) : c.atPicture);
        EXPECT_EQ(image.pixelColor(5, 1), QColor(Qt::white)) << "nothing right of the picture";
        EXPECT_EQ(image.pixelColor(2, 3), QColor(Qt::white)) << "nothing below the picture";
        EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white)) << "nothing left of the picture";
    }
}

TEST(PlatformImageStrip, MissingPicturesDrawNothing)
{
    const ImageStrip strip(TwoPictures());
    const QImage white = Drawn(ImageStrip(), 0, 2);
    EXPECT_EQ(Drawn(strip, 2, 0), white) << "a picture beyond the strip";
    EXPECT_EQ(Drawn(strip, -1, 0), white);
}

TEST(PlatformImageStrip, LoadsFromTheResources)
{
    kxw::ResourceRegistry::Instance().Add(QStringLiteral("ImageStripTest"), kxw::ResourceType::Bitmap, 64001, TwoPictures());
    ImageStrip strip;
    EXPECT_TRUE(strip.Load(64001));
    EXPECT_EQ(strip.GetPixelSize(), QSize(6, 2));
    EXPECT_FALSE(strip.Load(64002));
    EXPECT_TRUE(strip.IsNull());
    kxw::ResourceRegistry::Instance().RemoveModule(QStringLiteral("ImageStripTest"));
}

struct ContrastCase
{
    QColor color, background, expected;
};

TEST(PlatformImageStrip, ContrastKeepsFarColoursAndInvertsNearOnes)
{
    // Channel distances summed: 75 and more is far enough; the complement must lie 25 or more away.
    const ContrastCase cases[] = {
        {QColor(0, 0, 0), QColor(255, 255, 255), QColor(0, 0, 0)},
        {QColor(100, 100, 100), QColor(125, 125, 125), QColor(100, 100, 100)},   // distance 75
        {QColor(100, 100, 100), QColor(124, 125, 125), QColor(155, 155, 155)},   // 74: the complement
        {QColor(128, 128, 128), QColor(127, 127, 127), QColor(0, 0, 0)},         // complement 127: black
        {QColor(255, 0, 0), QColor(250, 10, 0), QColor(0, 255, 255)},
    };
    for (const ContrastCase& c : cases)
        EXPECT_EQ(ImageStrip::GetContrast(c.color, c.background), c.expected) << c.color.name().toStdString() << " on " << c.background.name().toStdString();
    EXPECT_EQ(ImageStrip::GetComplementaryColor(QColor(1, 2, 253)), QColor(254, 253, 2));
}
