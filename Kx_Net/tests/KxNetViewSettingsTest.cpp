// The network view settings and the samples of the "Netzanzeige" dialog: the defaults and their source in the
// observation view, the user's stored choice, the vertical network's override; the samples painted into an image
// (field backgrounds, each element in its colour adapted to the background, dotted second halves, shared fields
// halved) and the element that a click into a shared field chooses.

#include "KxNetTestProject.h"

#include "display/KxNetView.h"
#include "display/KxNetViewSamples.h"
#include "display/KxNetViewSettings.h"
#include "facade/KxNetFacade.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDC.h"
#include "tests/KxTestInstallation.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxnetviewsettingstest
{
using Settings = KxNetViewSettings;

TEST(KxNetViewSettingsTest, DefaultsWithoutSettings)
{
    Settings settings;
    settings.Load(2);
    const unsigned long colors[] = {0, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000,
                                    0x00FF00, 0x0000FF, 0x0000FF, 0x00FF00, 0x00FF00};
    const int show[] = {1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0};
    for (int i = 0; i < Settings::kElements; ++i) {
        EXPECT_EQ(settings.colors[i], colors[i]) << i;
        EXPECT_EQ(settings.show[i], show[i]) << i;
    }
    EXPECT_EQ(Settings::ColorKey(Settings::kLevelled), QStringLiteral("COLORL"));
    EXPECT_EQ(Settings::ShowKey(Settings::kOtherHeights), QStringLiteral("SHOW4"));
    EXPECT_EQ(Settings::ShowKey(Settings::kVerticalReliability), QStringLiteral("SHOW10"));
}

class KxNetViewSettingsFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }
    void WriteUserSettings(const QByteArray& lines)
    {
        kxtest::WriteFile(temp.path() + QStringLiteral("/usr/KxUser.INI"), lines);
        app.GetPersist()->ResetChain();
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
};

TEST_F(KxNetViewSettingsFiles, TheObservationViewGivesTheDefaultsAndTheStoredChoiceWins)
{
    WriteUserSettings("[ObsColors]\r\nCOLOR1=128\r\nCOLOR5=4096\r\n[NetColors]\r\nCOLOR3=77\r\nSHOW1=0\r\nSHOWL=1\r\n");
    Settings settings;
    settings.Load(2, app.GetPersist());
    EXPECT_EQ(settings.colors[Settings::kDistances], 128u);
    EXPECT_EQ(settings.colors[Settings::kZenithAngles], 128u);
    EXPECT_EQ(settings.colors[Settings::kDirections], 77u);
    EXPECT_EQ(settings.colors[Settings::kBaselines], 4096u);
    EXPECT_EQ(settings.show[Settings::kControlPoints], 0);
    EXPECT_EQ(settings.show[Settings::kLevelled], 1);
}

TEST_F(KxNetViewSettingsFiles, AVerticalNetworkShowsItsHeightsWhateverIsStored)
{
    WriteUserSettings("[NetColors]\r\nSHOWL=0\r\nSHOW4=0\r\nSHOW8=0\r\nSHOW9=0\r\n");
    Settings vertical;
    vertical.Load(1, app.GetPersist());
    EXPECT_EQ(vertical.show[Settings::kLevelled], 1);
    EXPECT_EQ(vertical.show[Settings::kOtherHeights], 1);
    EXPECT_EQ(vertical.show[Settings::kHeightErrors], 1);
    EXPECT_EQ(vertical.show[Settings::kHorizontalReliability], 0);
    Settings plan;
    plan.Load(2, app.GetPersist());
    EXPECT_EQ(plan.show[Settings::kLevelled], 0);
    EXPECT_EQ(plan.show[Settings::kHeightErrors], 0);
}

TEST_F(KxNetViewSettingsFiles, AFacadesViewReadsTheProgramsSettingsAndAViewHandedNoneTheDefaults)
{
    WriteUserSettings("[ObsColors]\r\nCOLOR1=128\r\n[NetColors]\r\nCOLOR3=77\r\nSHOW1=0\r\n");
    KxNetTestProject project;
    KxNetFacade facade(project);
    const Settings& read = facade.GetView().Settings(2);
    EXPECT_EQ(read.colors[Settings::kDistances], 128u);
    EXPECT_EQ(read.colors[Settings::kDirections], 77u);
    EXPECT_EQ(read.show[Settings::kControlPoints], 0);
    KxNetView alone;
    const Settings& defaults = alone.Settings(2);
    EXPECT_EQ(defaults.colors[Settings::kDistances], Settings::kObservationColor);
    EXPECT_EQ(defaults.colors[Settings::kDirections], Settings::kObservationColor);
    EXPECT_EQ(defaults.show[Settings::kControlPoints], 1);
}

TEST(KxNetViewSettingsTest, NothingShown)
{
    Settings settings;
    settings.SetDefaults(0, 0);
    EXPECT_TRUE(settings.AnyShown());
    for (int& shown : settings.show)
        shown = 0;
    EXPECT_FALSE(settings.AnyShown());
}

/// Nine fields of 120 x 60 pixels stacked downward.
struct SampleImage
{
    explicit SampleImage(const Settings& settings) : image(120, 9 * 60, QImage::Format_RGB32)
    {
        image.fill(Qt::magenta);
        for (int f = 0; f < KxNetViewSamples::kFields; ++f)
            fields[f] = QRect(0, 60 * f, 120, 60);
        QPainter painter(&image);
        kxw::DC dc(&painter);
        KxNetViewSamples::Paint(dc, fields, settings, 0xFFFFFF, kFace, 20);
    }
    QRgb At(int field, int x, int y) const { return image.pixel(x, 60 * field + y); }
    /// The colour of a 0x00BBGGRR value.
    static QRgb Rgb(unsigned long c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
    static constexpr QRgb kWhite = 0xFFFFFFFF;
    inline static const QColor kFace = QColor(200, 200, 200);

    QImage image;
    QRect fields[KxNetViewSamples::kFields];
};

Settings AllShown()
{
    Settings settings;
    settings.SetDefaults(0, 0);
    for (int i = 0; i < Settings::kElements; ++i) {
        settings.colors[i] = 0x000010 * static_cast<unsigned long>(i + 1); // distinct reds 16 ... 176
        settings.show[i] = 1;
    }
    return settings;
}

TEST(KxNetViewSamplesImage, FieldsAndTheirSamples)
{
    Settings settings = AllShown();
    settings.show[Settings::kZenithAngles] = 0;
    settings.colors[Settings::kControlPoints] = 0xFFFFFF; // white on white: drawn in its complement, black
    const SampleImage s(settings);
    // Field centre (60, 30); samples run from x = 3 to 118; s = 1.7 gives n = 3.
    EXPECT_EQ(s.At(0, 1, 1), SampleImage::kWhite);
    EXPECT_EQ(s.At(7, 1, 1), SampleImage::kWhite);
    EXPECT_EQ(s.At(8, 1, 1), SampleImage::kWhite);
    for (int f = 1; f <= 6; ++f)
        EXPECT_EQ(s.At(f, 1, 1), SampleImage::kFace.rgb()) << f;
    // control points one pixel below the centre line (y = 31), 8s = 13.6: the middle symbol's base at 31 + 3,
    // its height bar at 31 + 5
    EXPECT_EQ(s.At(0, 60, 36), qRgb(0, 0, 0));
    EXPECT_EQ(s.At(0, 60, 35), SampleImage::kWhite);
    EXPECT_EQ(s.At(0, 40, 31 + 2), qRgb(0, 0, 0)); // the filled triangle at centre - 20
    // direction: the solid first half, the arrowhead before M = (60, 30), the dotted second half
    const QRgb direction = SampleImage::Rgb(settings.colors[Settings::kDirections]);
    EXPECT_EQ(s.At(2, 20, 30), direction);
    EXPECT_EQ(s.At(2, 50, 30), direction);
    EXPECT_EQ(s.At(2, 48, 28), direction); // inside the arrowhead
    int dots = 0;
    int gaps = 0;
    for (int x = 62; x < 117; ++x)
        (s.At(2, x, 30) == direction ? dots : gaps) += 1;
    EXPECT_GT(dots, 10);
    EXPECT_GT(gaps, 10);
    // zenith angles not shown: their field keeps the face colour
    for (int x = 0; x < 120; ++x)
        ASSERT_EQ(s.At(5, x, 30), SampleImage::kFace.rgb()) << x;
    // the ellipse at bearing 100: a = 0.8 cm = 27 pixels to the east
    EXPECT_EQ(s.At(7, 60 + 27, 30), SampleImage::Rgb(settings.colors[Settings::kEllipses]));
    // both bars shown: the height error left of the centre, the vertical reliability right of it
    EXPECT_EQ(s.At(7, 59, 27), SampleImage::Rgb(settings.colors[Settings::kHeightErrors]));
    EXPECT_EQ(s.At(8, 61, 27), SampleImage::Rgb(settings.colors[Settings::kVerticalReliability]));
    EXPECT_EQ(s.At(8, 58, 27), SampleImage::kWhite);
}

TEST(KxNetViewSamplesImage, ABarAloneIsWhole)
{
    Settings settings = AllShown();
    settings.show[Settings::kVerticalReliability] = 0;
    const SampleImage s(settings);
    const QRgb bar = SampleImage::Rgb(settings.colors[Settings::kHeightErrors]);
    EXPECT_EQ(s.At(7, 58, 27), bar);
    EXPECT_EQ(s.At(7, 62, 27), bar);
}

TEST(KxNetViewSamplesTest, AClickChoosesTheElementOfItsField)
{
    const QRect rect(0, 0, 90, 50); // inner part: x 30 to 59, y 10 to 39
    int both[Settings::kElements] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int ellipsesOnly[Settings::kElements] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0};
    int barsOnly[Settings::kElements] = {1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1};
    struct ClickCase
    {
        int field;
        QPoint point;
        const int* show;
        int element;
    } const cases[] = {
        {3, QPoint(5, 5), both, Settings::kLevelled},
        {7, QPoint(45, 25), both, Settings::kHeightErrors},
        {7, QPoint(5, 25), both, Settings::kEllipses},
        {7, QPoint(45, 5), both, Settings::kEllipses},
        {7, QPoint(45, 25), ellipsesOnly, Settings::kEllipses},
        {7, QPoint(5, 5), barsOnly, Settings::kHeightErrors},
        {8, QPoint(45, 25), both, Settings::kVerticalReliability},
        {8, QPoint(85, 45), both, Settings::kHorizontalReliability},
        {8, QPoint(5, 5), barsOnly, Settings::kVerticalReliability},
        {9, QPoint(5, 5), both, -1},
    };
    for (const ClickCase& c : cases)
        EXPECT_EQ(KxNetViewSamples::ElementAt(c.field, c.point, rect, c.show), c.element)
            << c.field << " at " << c.point.x() << "," << c.point.y();
}
} // namespace kxnetviewsettingstest
