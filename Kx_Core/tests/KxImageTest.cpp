// Raster images: loading and refused depths, the image table, drawing with opacity, transparency,
// outline and rotation probed on an offscreen QImage, the colour gradient and the pick distance.

#include "drawing/KxImage.h"

#include "KxImageTesting.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawImages.h"
#include "geometry/KxRect.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace
{
/// A picture of the given colours, one row after the other (ARGB values).
QImage ImagePicture(int width, int height, const std::vector<QRgb>& pixels)
{
    // The constructor leaves the pixels uninitialised; the loop below writes all width * height of
    // them.
    QImage picture(width, height, QImage::Format_ARGB32);
    // The index runs row by row and wraps round the colour list, so one colour fills a whole
    // picture. For 3 x 2 pixels and three colours, i = 4 is column 1, row 1 and takes colour 4 % 3
    // = 1. An empty list would divide by zero.
    for (int i = 0; i < width * height; ++i)
        picture.setPixel(i % width, i / width, pixels[static_cast<std::size_t>(i) % pixels.size()]);
    return picture;
}

/// An offscreen canvas filled with the background colour.
QImage ImageCanvas(QRgb background, int width = 60, int height = 60)
{
    // Opaque colours are the same premultiplied or not, so probes of opaque pixels can be compared
    // exactly.
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(background);
    return canvas;
}

/// The view that maps plan (x, y) to device (x, -y) scaled by `scale` (x0 = y0 = 0, no rotation).
struct ImageView
{
    // Handed to KxImage::Draw as a bare array, so the order of the five numbers matters: origin,
    // the two scales, rotation.
    double values[5];
};

ImageView ImagePlainView(double scale)
{
    return ImageView{{0.0, 0.0, scale, scale, 0.0}};
}

/// Draws the image with its upper left corner at device (left, top) into the canvas.
int ImageDrawAt(KxImage& image, QImage& canvas, double left, double top, double scale, int transparent = 0,
                int outline = 0, double angle = 0.0, KxFeedback* feedback = nullptr)
{
    // The painter ends when the function returns, so callers can probe the canvas straight away.
    QPainter painter(&canvas);
    const ImageView view = ImagePlainView(scale);
    // Dividing by the scale cancels the scaling of the view, and the minus sign its flipped y
    // axis: left = top = 10 at scale 5 gives plan (2, -2), which lands on device (10, 10) again.
    // The scale must therefore not be 0. The colour argument 0x0000FF is a COLORREF, hence red.
    return image.Draw(&painter, KxPoint(left / scale, -top / scale), 1.0, view.values, QPoint(), angle, outline,
                      0x0000FF, 0, transparent, nullptr, feedback);
}

// Compares the three colour channels only; a difference in alpha goes unnoticed. The tolerance
// absorbs the rounding of blended values, such as 127 or 128 for half of 255.
bool ImageNear(QRgb a, QRgb b, int tolerance = 2)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// For failure messages, where a QRgb would otherwise be printed as a decimal number.
std::string ImageHex(QRgb c)
{
    return QString::number(c, 16).toStdString();
}
} // namespace

class KxImageTest : public KxImageFixture
{
protected:
    /// Saves the picture as PNG and loads it as an image.
    std::unique_ptr<KxImage> LoadPicture(const QImage& picture, const QString& name = QStringLiteral("p.png"))
    {
        // The suffix of the name picks the format QImage writes, so "big.bmp" becomes a BMP file.
        // A second call with the same name in one test overwrites the first file.
        const QString path = Path(name);
        // EXPECT, not ASSERT, because the fatal macros only compile in functions that return void.
        EXPECT_TRUE(picture.save(path));
        // Lives only as long as the load. A test that wants to see the messages has to call
        // KxImage::Create with a feedback of its own.
        KxRecordingFeedback feedback;
        return KxImage::Create(path, 0, nullptr, &feedback);
    }
};

TEST_F(KxImageTest, loadKeepsColoursAndMakesThePremultipliedCopy)
{
    const auto image = LoadPicture(ImagePicture(3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 3);
    EXPECT_EQ(image->GetHeight(), 2);
    EXPECT_EQ(image->Bitmap().format(), QImage::Format_ARGB32_Premultiplied);
    // Column 2 of the first row is the third colour; index 4, at (1, 1), wraps to the second. Both
    // together would expose swapped channels or a wrong row offset.
    EXPECT_EQ(image->Bitmap().pixel(2, 0), 0xFF0000FFu);
    EXPECT_EQ(image->Bitmap().pixel(1, 1), 0xFF00FF00u) << "the second row";
    EXPECT_EQ(image->IsOptimised(), 1);
    EXPECT_TRUE(ErrorLines().isEmpty()) << ErrorLines().join('\n').toStdString();
    // Plan y points upwards and the upper left corner is the origin, so a picture two pixels high
    // reaches from top 0 down to bottom -2.
    KxRect box;
    image->GetBoundingBox(&box);
    EXPECT_EQ(box.left, 0.0);
    EXPECT_EQ(box.right, 3.0);
    EXPECT_EQ(box.bottom, -2.0);
    EXPECT_EQ(box.top, 0.0);
}

TEST_F(KxImageTest, indexedPicturesBecomeRgbAndSetBitsOfOneBitPicturesAreWhite)
{
    // A 1-bit picture whose palette says "set bit = black": the set bits still become white.
    QImage mono(8, 1, QImage::Format_Mono);
    // Index 0 is white and index 1 black, so a loader that followed this palette would give
    // exactly the inverse of what is expected below.
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.fill(0);
    mono.setPixel(1, 0, 1);
    mono.setPixel(6, 0, 1);
    const auto fromMono = LoadPicture(mono, QStringLiteral("mono.png"));
    ASSERT_TRUE(fromMono);
    for (int x = 0; x < 8; ++x) {
        const QRgb expected = x == 1 || x == 6 ? 0xFFFFFFFF : 0xFF000000;
        EXPECT_EQ(fromMono->Bitmap().pixel(x, 0), expected) << "column " << x;
    }
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
    // The indices run against the columns: column 0 holds index 1. The expected colours can thus
    // only come from looking up the palette.
    indexed.setPixel(0, 0, 1);
    indexed.setPixel(1, 0, 0);
    const auto fromIndexed = LoadPicture(indexed, QStringLiteral("indexed.png"));
    ASSERT_TRUE(fromIndexed);
    EXPECT_EQ(fromIndexed->Bitmap().pixel(0, 0), qRgb(200, 100, 50));
    EXPECT_EQ(fromIndexed->Bitmap().pixel(1, 0), qRgb(10, 20, 30));
}

TEST_F(KxImageTest, failedLoadsAreReportedAndAskedOnlyWhenInteractive)
{
    QFile text(Path(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is no picture");
    // Closing flushes the buffered text, so the loader finds a file with content and not an empty
    // one.
    text.close();
    // 16 bits per sample with one and with three samples: files that libtiff writes without
    // complaint but whose depth is refused.
    ASSERT_TRUE(KxTestWriteTiff(Path(QStringLiteral("grey16.tif")), 4, 4, {}, 16, 1));
    ASSERT_TRUE(KxTestWriteTiff(Path(QStringLiteral("rgb48.tif")), 4, 4, {}, 16, 3));
    struct LoadCase
    {
        const char* file;
        const char* message;
    };
    // The message tells the cause apart: no file, a file that is no picture, and a picture of a
    // depth that is not supported.
    const LoadCase cases[] = {
        {"missing.png", "Die Bilddatei %1 kann nicht aufbereitet werden."},
        {"notes.png", "Die Bilddatei %1 besteht aus einem nicht unterstützten Format."},
        {"grey16.tif", "Die Bilddatei %1 hat eine nicht unterstützte Farbtiefe."},
        {"rgb48.tif", "Die Bilddatei %1 hat eine nicht unterstützte Farbtiefe."},
    };
    for (const LoadCase& c : cases) {
        const QString path = Path(QString::fromLatin1(c.file));
        // The messages contain umlauts, so they must be decoded as UTF-8; %1 then takes the full
        // path.
        const QString message = QString::fromUtf8(c.message).arg(path);
        // The error report gets its line in both rounds; only the interactive one also puts the
        // message to the user.
        for (const int interactive : {0, 1}) {
            // The pointer `reports` is null until CreateReports has run, so the report is
            // requested before its log is touched. The services last for the whole test, and
            // without the clearing the second round would find two lines.
            m_services.GetReports(1);
            m_services.reports->log.clear();
            KxRecordingFeedback feedback;
            EXPECT_FALSE(KxImage::Create(path, interactive, nullptr, &feedback)) << c.file;
            EXPECT_EQ(ErrorLines(), QStringList{QStringLiteral("Error 1 Image: ") + message}) << c.file;
            const QStringList asked = interactive ? QStringList{message} : QStringList{};
            EXPECT_EQ(feedback.Messages(), asked) << c.file << " interactive " << interactive;
            // Test runs after the error lines were compared, so whatever it reports cannot disturb
            // them; the next round clears the log. On failure the size stays empty.
            std::vector<int> size;
            EXPECT_EQ(KxImage::Test(path, size), 0) << c.file;
            EXPECT_TRUE(size.empty());
        }
    }
}

TEST_F(KxImageTest, anImageWithAnExtentSurvivesAFailedLoadAndDrawsItsFrame)
{
    const QRect extent(0, 0, 20, 10);
    KxRecordingFeedback feedback;
    // The file does not exist. Without an extent this gives no image; with one, the image takes
    // its size from the extent and can still be placed and drawn.
    const auto image = KxImage::Create(Path(QStringLiteral("gone.png")), 0, &extent, &feedback);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->HasBitmap(), 0);
    EXPECT_EQ(image->GetWidth(), 20);
    EXPECT_EQ(image->GetHeight(), 10);
    QImage canvas = ImageCanvas(0xFFFFFFFF);
    // At scale 2 the 20 x 10 extent covers device x 10 to 50 and y 10 to 30, so (30, 10) is the
    // middle of the top edge. Drawing the mere frame counts as success.
    EXPECT_EQ(ImageDrawAt(*image, canvas, 10, 10, 2.0), 1);
    EXPECT_EQ(canvas.pixel(30, 10), 0xFFFF0000u) << "frame in the element colour (COLORREF 0x0000FF is red)";
    EXPECT_EQ(KxImage::Create(QString(), 0, &extent, &feedback), nullptr) << "an empty name makes no image";
}

TEST_F(KxImageTest, noErrorReportNoImage)
{
    // Takes away the services SetUp installed. The picture saved next is a good one, so the
    // failures can only come from the absent error report.
    KxCoreServices::Install(nullptr);
    const QString path = Path(QStringLiteral("p.png"));
    ASSERT_TRUE(ImagePicture(2, 2, {0xFFFF0000}).save(path));
    KxRecordingFeedback feedback;
    EXPECT_FALSE(KxImage::Create(path, 1, nullptr, &feedback));
    std::vector<int> size;
    EXPECT_EQ(KxImage::Test(path, size), 0);
    // With the services back, the same file passes, which proves the point. Test then fills in
    // width and height.
    KxCoreServices::Install(&m_services);
    EXPECT_EQ(KxImage::Test(path, size), 1);
    EXPECT_EQ(size, (std::vector<int>{2, 2}));
}

TEST_F(KxImageTest, imageTableOwnsImagesByKey)
{
    const QRect extent(0, 0, 1, 1);
    // The name has no file behind it; the extent alone makes the object. The pointer is released
    // because the table takes over ownership, so it must not be deleted here and is not to be
    // dereferenced after DelImage.
    auto* first = KxImage::Create(Path(QStringLiteral("x.png")), 0, &extent, nullptr).release();
    ASSERT_TRUE(first);
    const int key = m_services.AddImage(first);
    EXPECT_GE(key, 0);
    EXPECT_EQ(m_services.AddImage(first), key) << "the same object keeps its key";
    EXPECT_EQ(m_services.AddImage(nullptr), -1);
    EXPECT_EQ(m_services.GetImage(key), first);
    EXPECT_EQ(m_services.DelImage(key), 1);
    EXPECT_EQ(m_services.GetImage(key), nullptr);
    // Deleting a key a second time is harmless and answers 0.
    EXPECT_EQ(m_services.DelImage(key), 0);

    // The element records' entry points go to the same table.
    const QString path = Path(QStringLiteral("p.png"));
    ASSERT_TRUE(ImagePicture(4, 3, {0xFF123456}).save(path));
    const int loaded = KxDrawImages::Load(path, 4, 3);
    ASSERT_GE(loaded, 0);
    EXPECT_NE(loaded, key) << "keys are not reused";
    EXPECT_TRUE(KxDrawImages::IsLoaded(loaded));
    // The last pixel of the 4 x 3 picture: the whole file was read, not just a frame of that size.
    EXPECT_EQ(m_services.GetImage(loaded)->Bitmap().pixel(3, 2), 0xFF123456u);
    KxDrawImages::Release(loaded);
    EXPECT_FALSE(KxDrawImages::IsLoaded(loaded));
    // An empty name yields -1, the same answer AddImage gives for a null image.
    EXPECT_EQ(KxDrawImages::Load(QString(), 4, 3), -1);
}

TEST_F(KxImageTest, opacityIsClampedAndNearlyOneIsOpaque)
{
    struct OpacityCase
    {
        float opacity;
        QRgb expected;
    };
    // Red over white: alpha a gives (255, 255 (1 - a), 255 (1 - a)).
    const OpacityCase cases[] = {
        {1.0f, 0xFFFF0000}, {0.99999f, 0xFFFF0000}, {7.0f, 0xFFFF0000},
        {0.5f, 0xFFFF7F7F}, {0.0f, 0xFFFFFFFF},     {-3.0f, 0xFFFFFFFF},
    };
    const auto image = LoadPicture(ImagePicture(4, 4, {0xFFFF0000}));
    ASSERT_TRUE(image);
    for (const OpacityCase& c : cases) {
        // The same image serves all cases, so an opacity must replace the previous one and not
        // multiply with it.
        image->SetOpacity(c.opacity);
        EXPECT_GE(image->GetOpacity(), 0.0f);
        EXPECT_LE(image->GetOpacity(), 1.0f);
        QImage canvas = ImageCanvas(0xFFFFFFFF);
        // Four pixels at scale 5 cover device 10 to 30 in both directions: (20, 20) lies in the
        // middle, (5, 5) outside.
        ASSERT_EQ(ImageDrawAt(*image, canvas, 10, 10, 5.0), 1);
        EXPECT_TRUE(ImageNear(canvas.pixel(20, 20), c.expected))
            << "opacity " << c.opacity << ": " << ImageHex(canvas.pixel(20, 20));
        EXPECT_EQ(canvas.pixel(5, 5), 0xFFFFFFFFu) << "outside the picture";
    }
}

TEST_F(KxImageTest, transparentFlagClearsOnlyOpaqueWhite)
{
    // Columns: opaque white, near white, red.
    const auto image = LoadPicture(ImagePicture(3, 1, {0xFFFFFFFF, 0xFFFFFEFE, 0xFFFF0000}));
    ASSERT_TRUE(image);
    // Going on, off and on again shows that the flag counts per call: clearing white for one
    // drawing must not lose it for the next, and an opaque drawing must not stick either.
    for (const int transparent : {1, 0, 1}) {
        // Blue occurs nowhere in the picture, so a blue probe means that the pixel was left out.
        // At scale 10 the columns have their centres at x = 5, 15 and 25.
        QImage canvas = ImageCanvas(0xFF0000FF);
        ASSERT_EQ(ImageDrawAt(*image, canvas, 0, 0, 10.0, transparent), 1);
        EXPECT_EQ(canvas.pixel(5, 5), transparent ? 0xFF0000FFu : 0xFFFFFFFFu) << "white, flag " << transparent;
        EXPECT_EQ(canvas.pixel(15, 5), 0xFFFFFEFEu) << "near white stays";
        EXPECT_EQ(canvas.pixel(25, 5), 0xFFFF0000u);
    }
}

TEST_F(KxImageTest, outlineOnlyDrawsTheFrameNeverThePixels)
{
    const auto image = LoadPicture(ImagePicture(4, 4, {0xFF00FF00}));
    ASSERT_TRUE(image);
    QImage canvas = ImageCanvas(0xFFFFFFFF);
    // The frame runs from 10 to 30 in both directions. The bitmap is green, so pixels drawn by
    // mistake would show at (20, 20).
    ASSERT_EQ(ImageDrawAt(*image, canvas, 10, 10, 5.0, 0, 1), 1);
    EXPECT_EQ(canvas.pixel(20, 20), 0xFFFFFFFFu) << "no pixels inside";
    EXPECT_EQ(canvas.pixel(20, 10), 0xFFFF0000u) << "the top edge in the colour argument";
    EXPECT_EQ(canvas.pixel(30, 20), 0xFFFF0000u) << "the right edge";
}

TEST_F(KxImageTest, angleTurnsThePictureAnticlockwiseAroundItsUpperLeftCorner)
{
    // Left pixel red, right pixel green; turned by 90 degrees the green one lies above the insertion point.
    const auto image = LoadPicture(ImagePicture(2, 1, {0xFFFF0000, 0xFF00FF00}));
    ASSERT_TRUE(image);
    QImage canvas = ImageCanvas(0xFFFFFFFF);
    // Unturned, the picture would cover x 20 to 40 and y 40 to 50. Turned, its width runs upwards
    // and its height to the right: x 20 to 30, with red at y 30 to 40 and green at y 20 to 30.
    ASSERT_EQ(ImageDrawAt(*image, canvas, 20, 40, 10.0, 0, 0, 90.0), 1);
    EXPECT_EQ(canvas.pixel(25, 35), 0xFFFF0000u) << ImageHex(canvas.pixel(25, 35));
    EXPECT_EQ(canvas.pixel(25, 25), 0xFF00FF00u) << ImageHex(canvas.pixel(25, 25));
    EXPECT_EQ(canvas.pixel(35, 35), 0xFFFFFFFFu) << "nothing right of the insertion point";
}

TEST_F(KxImageTest, drawingErrorIsAskedOnceUntilADrawingSucceeds)
{
    const QString path = Path(QStringLiteral("p.png"));
    ASSERT_TRUE(ImagePicture(4, 4, {0xFF00FF00}).save(path));
    // Loaded as not interactive and without feedback: the question about a failed drawing depends
    // on the feedback given to Draw, not on how the image was loaded.
    const auto image = KxImage::Create(path, 0, nullptr, nullptr);
    ASSERT_TRUE(image);
    const QString message = QStringLiteral("Die Bilddatei %1 kann nicht aufbereitet werden.").arg(path);
    KxRecordingFeedback feedback;
    QPainter idle; // never begun: drawing on it fails
    const ImageView view = ImagePlainView(1.0);
    // Draw answers 1 even when the painter fails, so the recorded messages are the only sign of
    // the error.
    auto drawIdle = [&] {
        return image->Draw(&idle, KxPoint(0, 0), 1.0, view.values, QPoint(), 0.0, 0, 0, 0, 0, nullptr, &feedback);
    };
    EXPECT_EQ(drawIdle(), 1);
    EXPECT_EQ(drawIdle(), 1);
    EXPECT_EQ(feedback.Messages(), QStringList{message}) << "shown once, even for an image that is not interactive";
    QImage canvas = ImageCanvas(0xFFFFFFFF);
    // Uses the same feedback, so the exact list below also proves that the successful drawing adds
    // no message of its own; it only makes the next failure count as new.
    ASSERT_EQ(ImageDrawAt(*image, canvas, 0, 0, 1.0, 0, 0, 0.0, &feedback), 1);
    EXPECT_EQ(drawIdle(), 1);
    EXPECT_EQ(feedback.Messages(), (QStringList{message, message})) << "again after a drawing succeeded";
}

TEST_F(KxImageTest, drawOptReadsOnlyThePartInsideThePlanRectangle)
{
    // 40 x 20 pixels, the colour of a pixel tells its column; plan units = pixels, device = plan x, -y.
    std::vector<QRgb> pixels;
    // Row by row, as ImagePicture expects. The largest values are 39 * 5 = 195 and 19 * 10 = 190,
    // so no channel overflows and each pixel has a colour of its own.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            pixels.push_back(qRgb(x * 5, y * 10, 7));
    const auto image = LoadPicture(ImagePicture(40, 20, pixels));
    ASSERT_TRUE(image);
    QImage canvas = ImageCanvas(0xFFFFFFFF, 80, 40);
    // The corners are left, bottom, right, top. With y flipped, this is device x 10 to 30 and y 5
    // to 15.
    const KxRect plan(10.0, -15.0, 30.0, -5.0);
    {
        // The block ends the painter before the canvas is probed.
        QPainter painter(&canvas);
        ASSERT_EQ(
            image->DrawOpt(&painter, KxPoint(0.0, 0.0), 1.0, 1.0, 0.0, 1.0, 0.0, QPoint(), 0.0, 0, nullptr, &plan), 1);
    }
    EXPECT_EQ(canvas.pixel(20, 10), qRgb(100, 100, 7)) << "pixel (20, 10) in its place";
    EXPECT_EQ(canvas.pixel(12, 7), qRgb(60, 70, 7));
    EXPECT_EQ(canvas.pixel(10, 10), 0xFF000000u) << "the black rectangle round the part";
    // The full picture would reach x = 40 and y = 20, so this probe and the next would show its
    // colours if more than the part were drawn.
    EXPECT_EQ(canvas.pixel(35, 10), 0xFFFFFFFFu) << "right of the part: nothing beyond the extra pixel";
    EXPECT_EQ(canvas.pixel(20, 18), 0xFFFFFFFFu) << "below the part";
    // Lies wholly beside the picture, which ends at x = 40 and y = -20. Having nothing to draw is
    // no error.
    const KxRect away(100.0, -100.0, 120.0, -90.0);
    QPainter painter(&canvas);
    EXPECT_EQ(image->DrawOpt(&painter, KxPoint(0.0, 0.0), 1.0, 1.0, 0.0, 1.0, 0.0, QPoint(), 0.0, 0, nullptr, &away),
              1);
}

TEST_F(KxImageTest, gradientRunsFromDarkestToBrightestAndOriginalColoursReturn)
{
    // Black, grey 128, white, and a half-transparent white pixel.
    const auto image = LoadPicture(ImagePicture(4, 1, {0xFF000000, 0xFF808080, 0xFFFFFFFF, 0x80FFFFFF}));
    ASSERT_TRUE(image);
    KxRecordingFeedback feedback;
    // The darkest pixel takes the first colour and the brightest the second; the rest are mixed by
    // brightness. Grey 128 of the range 0 to 255 gives red 255 - 128 = 127 and blue 128.
    image->SetColorGradient(0x0000FF, 0xFF0000, &feedback); // red to blue (COLORREF)
    EXPECT_EQ(image->IsRecoloured(), 1);
    // A reference into the image, used only while the gradient is on; after SetOriginalColor the
    // bitmap is fetched anew.
    const QImage& g = image->Bitmap();
    EXPECT_EQ(g.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_TRUE(ImageNear(g.pixel(1, 0), qRgb(255 - 128, 0, 128))) << ImageHex(g.pixel(1, 0));
    EXPECT_EQ(g.pixel(2, 0), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(g.pixel(3, 0)), 0x80) << "alpha is kept";
    QImage canvas = ImageCanvas(0xFFFFFFFF);
    ASSERT_EQ(ImageDrawAt(*image, canvas, 0, 0, 10.0), 1);
    EXPECT_EQ(canvas.pixel(5, 5), 0xFFFF0000u) << "drawing shows the gradient";
    image->SetOriginalColor(&feedback);
    EXPECT_EQ(image->IsRecoloured(), 0);
    EXPECT_EQ(image->Bitmap().pixel(1, 0), 0xFF808080u);
    // A fresh canvas, so that the probe cannot see what the first drawing left.
    QImage again = ImageCanvas(0xFFFFFFFF);
    ASSERT_EQ(ImageDrawAt(*image, again, 0, 0, 10.0), 1);
    EXPECT_EQ(again.pixel(5, 5), 0xFF000000u) << "and the file's colours after";
}

TEST_F(KxImageTest, gradientOfOneBrightnessTakesTheFromColour)
{
    const auto image = LoadPicture(ImagePicture(2, 2, {0xFF406080}));
    ASSERT_TRUE(image);
    // All pixels are equally bright, so the range is empty and there is nothing to divide by; the
    // first colour is used throughout. It also works without a feedback.
    image->SetColorGradient(0x00FF00, 0xFFFFFF);
    EXPECT_EQ(image->Bitmap().pixel(1, 1), qRgb(0, 255, 0));
}

TEST_F(KxImageTest, cancelledGradientKeepsTheFileColours)
{
    // Above 2,250,000 pixels recolouring reports progress and can be stopped.
    const auto image = LoadPicture(ImagePicture(1501, 1500, {0xFF102030, 0xFFF0E0D0}), QStringLiteral("big.bmp"));
    ASSERT_TRUE(image);
    // Fatal, because without progress calls nothing would be cancelled and the loop would test
    // nothing.
    ASSERT_EQ(image->HasLengthyOps(), 1);
    // Both rounds use the same image, so the first cancelled run must leave it fit for another.
    // The first and the last pixel are checked since a stopped run may have got through only a
    // part of them.
    for (const int stopAt : {3, 60}) { // in the first pass, in the second pass
        KxRecordingFeedback feedback;
        feedback.StopAtProgress(stopAt);
        image->SetColorGradient(0x0000FF, 0xFF0000, &feedback);
        EXPECT_EQ(image->IsRecoloured(), 0) << "stopped at call " << stopAt;
        EXPECT_EQ(image->Bitmap().pixel(0, 0), 0xFF102030u);
        EXPECT_EQ(image->Bitmap().pixel(1500, 1499), 0xFFF0E0D0u);
        // A stopped run must still close its progress display, and just once.
        EXPECT_EQ(feedback.EndProgressCalls(), 1);
    }
}

TEST(KxImageColours, brightnessAndInterpolation)
{
    EXPECT_EQ(KxImage::GetBrightness(0xFFFFFF), 255.0);
    EXPECT_EQ(KxImage::GetBrightness(0x0000FF), 76.0) << "255 * 299 / 1000, integer division";
    // Blue in a COLORREF: 255 * 114 / 1000 = 29.07, cut to 29.
    EXPECT_EQ(KxImage::GetBrightness(0xFF0000), 29.0);
    struct InterpolationCase
    {
        std::uint32_t c0, c1;
        double low, high, v;
        std::uint32_t expected;
    };
    // Halfway from red to blue each channel moves by 127.5, cut to 127 and counted from the first
    // colour: red 255 - 127 = 0x80, blue 0x7F. Values outside the range stop at the nearer end
    // colour, and an empty range (40 to 40) gives the first.
    const InterpolationCase cases[] = {
        {0x000000, 0xFFFFFF, 0, 255, 0, 0x000000},   {0x000000, 0xFFFFFF, 0, 255, 255, 0xFFFFFF},
        {0x0000FF, 0xFF0000, 0, 100, 50, 0x7F0080},  {0x102030, 0x102030, 0, 10, 5, 0x102030},
        {0x000000, 0xFFFFFF, 0, 100, 200, 0xFFFFFF}, {0x000000, 0xFFFFFF, 0, 100, -50, 0x000000},
        {0x00FF00, 0xFFFFFF, 40, 40, 40, 0x00FF00},
    };
    for (const InterpolationCase& c : cases)
        EXPECT_EQ(KxImage::InterpolateColor(c.c0, c.c1, c.low, c.high, c.v), c.expected)
            << std::hex << c.c0 << " " << c.c1 << " " << c.v;
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    // A single colour becomes a gradient from itself to white. Both variables start at 0, so an
    // output that is not written would show.
    KxImage::GetGradientOfColor(0x123456, &from, &to);
    EXPECT_EQ(from, 0x123456u);
    EXPECT_EQ(to, 0xFFFFFFu);
}

TEST(KxImagePick, distanceNearTheEdgePicksDeepInsideDoesNot)
{
    // 1000 x 1000 pixels, tolerance 2: 8 t = 16 is below a tenth of the diagonal.
    const QRect extent(0, 0, 1000, 1000);
    // The file does not exist; picking needs only the extent, here plan x 0 to 1000 and y -1000 to
    // 0.
    const auto image = KxImage::Create(QStringLiteral("/nowhere/a.png"), 0, &extent, nullptr);
    ASSERT_TRUE(image);
    struct PickCase
    {
        double x, y, expected;
    };
    // Inside, a point deeper than the tolerance but still in the edge zone gets 0.99 t, just under
    // the tolerance, so that it still picks. The zone is 8 t = 16 wide here, as a tenth of the
    // diagonal is about 141. Outside, the plain distance counts: (-3, 4) is sqrt(9 + 16) = 5 from
    // the corner.
    const PickCase cases[] = {
        {1.0, -500.0, 1.0},   // 0.5 t inside: the true distance
        {6.0, -500.0, 1.98},  // 3 t inside: 0.99 t
        {500.0, -15.0, 1.98}, // below 8 t from the top
        {500.0, -18.0, 18.0}, // beyond 8 t: the true distance
        {-3.0, 4.0, 5.0},     // outside, diagonally off the upper left corner
        {1010.0, -500.0, 10.0}, {500.0, -1000.5, 0.5},
    };
    for (const PickCase& c : cases)
        EXPECT_NEAR(image->GetMinDist(c.x, c.y, 2.0), c.expected, 1e-12) << c.x << ", " << c.y;
    const QRect small(0, 0, 20, 20);
    const auto little = KxImage::Create(QStringLiteral("/nowhere/b.png"), 0, &small, nullptr);
    // The diagonal is 28.3, so the zone shrinks to 2.83: depth 2 still gives 0.99, while depth 5
    // gives the true distance although it is below 8 t.
    EXPECT_NEAR(little->GetMinDist(10.0, -2.0, 1.0), 0.99, 1e-12);
    EXPECT_NEAR(little->GetMinDist(10.0, -5.0, 1.0), 5.0, 1e-12) << "a tenth of the diagonal (2.83) is below 8 t";
}
