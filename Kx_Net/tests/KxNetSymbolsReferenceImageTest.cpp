// The network symbols and the samples of the "Netzanzeige" dialog painted into images and compared pixel by
// pixel with reference images. A reference image is painted straight with QPainter from the figure worked by hand
// from the symbol geometry (lines end one pixel short of their end point, polygons filled with the pen's outline),
// so a stray stroke, a missing fill, a wrong pen or a shifted vertex anywhere in the image fails, not only at a
// probed pixel. Where a slanted line ends, the rasteriser may or may not set the end pixel; those pixels alone are
// not compared.

#include "display/KxNetSymbols.h"
#include "display/KxNetViewSamples.h"
#include "display/KxNetViewSettings.h"
#include "platform/KxDC.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace kxnetsymbolsreferencetest
{
/// A figure of the reference image: the pen's colour and style, lines and filled polygons in pixels.
class Reference
{
public:
    Reference(QImage& image, const QColor& color) : m_painter(&image), m_color(color)
    {
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        Solid();
    }
    void Solid() { m_pen = QPen(m_color, 1); }
    void Dotted() { m_pen = QPen(m_color, 1, Qt::DotLine); }
    /// A line from `from` to `to` with the end pixel left out.
    void Line(QPoint from, QPoint to)
    {
        m_painter.setPen(m_pen);
        const QPoint d = to - from;
        if (d.x() == 0 || d.y() == 0) {
            const QPoint step(d.x() > 0 ? 1 : d.x() < 0 ? -1 : 0, d.y() > 0 ? 1 : d.y() < 0 ? -1 : 0);
            m_painter.drawLine(from, to - step);
            return;
        }
        m_painter.drawLine(from, to);
        m_open.insert(Key(to));
    }
    /// The closed outline through the points.
    void Outline(const std::vector<QPoint>& points)
    {
        for (std::size_t i = 1; i < points.size(); ++i)
            Line(points[i - 1], points[i]);
    }
    void Fill(const std::vector<QPoint>& points)
    {
        m_painter.setPen(m_pen);
        m_painter.setBrush(m_color);
        m_painter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
    }
    /// Slanted lines' end pixels: the only pixels not compared.
    const QSet<qint64>& OpenEnds() const { return m_open; }
    static qint64 Key(QPoint p) { return (static_cast<qint64>(p.y()) << 32) | static_cast<quint32>(p.x()); }

private:
    QPainter m_painter;
    QColor m_color;
    QPen m_pen;
    QSet<qint64> m_open;
};

/// The pixels where the two images differ, slanted line ends left out; an empty text when they match.
QString Differences(const QImage& painted, const QImage& reference, const QSet<qint64>& openEnds)
{
    QStringList found;
    int count = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) {
            if (painted.pixel(x, y) == reference.pixel(x, y) || openEnds.contains(Reference::Key(QPoint(x, y))))
                continue;
            if (++count <= 8)
                found << QStringLiteral("(%1,%2) painted %3 expected %4")
                             .arg(x)
                             .arg(y)
                             .arg(painted.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                             .arg(reference.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        }
    if (count > 8) found << QStringLiteral("... %1 pixels in all").arg(count);
    return found.join(QStringLiteral("; "));
}

/// The vertices of an ellipse of semi-axes a and b (pixels) at bearing `gon` around c, `chords` chords closed.
std::vector<QPoint> EllipseVertices(QPoint c, double a, double b, double gon, int chords)
{
    const double phi = gon * M_PI / 200;
    std::vector<QPoint> vertices;
    for (int i = 0; i <= chords; ++i) {
        const double t = i * 2 * M_PI / chords;
        vertices.emplace_back(
            c.x() + static_cast<int>(std::lround(std::cos(t) * a * std::sin(phi) - std::sin(t) * b * std::cos(phi))),
            c.y() + static_cast<int>(std::lround(-std::cos(phi) * a * std::cos(t) - std::sin(t) * b * std::sin(phi))));
    }
    return vertices;
}

using S = KxNetSymbols;
using Symbol = std::function<void(kxw::DC&)>;
using Figure = std::function<void(Reference&)>;

struct SymbolCase
{
    const char* what;
    Symbol symbol;
    Figure figure;
};

const QColor kInk(0, 0, 200);

TEST(KxNetSymbolsReferenceImage, EachElementsSymbolMatchesItsReferenceImage)
{
    // Station (0, 100), target (100, 100): M = (50, 100), u = (1, 0), w = (0, -1); s = 2 gives n = 4.
    // The slanted line (0, 0) to (60, 80): L = 100, M = (30, 40).
    const QPoint p1(0, 100);
    const QPoint p2(100, 100);
    const QPoint c(50, 100);
    const SymbolCase cases[] = {
        {"control point fixed in position (left and right halves)",
         [&](kxw::DC& dc) {
             S::DrawNetControlSymbol(dc, c, 1, 2);
             S::DrawNetControlSymbol(dc, c, 2, 2);
         },
         [&](Reference& r) {
             r.Fill({{50, 104}, {43, 104}, {50, 92}, {50, 104}});
             r.Fill({{57, 104}, {50, 104}, {50, 92}, {57, 104}});
         }},
        {"control point fixed in height: outlined triangle over its bar",
         [&](kxw::DC& dc) { S::DrawNetControlSymbol(dc, c, 3, 2); },
         [&](Reference& r) {
             r.Outline({{57, 104}, {43, 104}, {50, 92}, {57, 104}});
             r.Line({43, 106}, {58, 106});
         }},
        {"distance: the tick alone, h = 6 at M - 4u", [&](kxw::DC& dc) { S::DrawNetDistanceTick(dc, p1, p2, 2); },
         [&](Reference& r) {
             r.Line({46, 94}, {46, 106});
         }},
        {"distance on a slanted line",
         [&](kxw::DC& dc) {
             S::DrawNetDistanceTick(dc, {0, 0}, {60, 80}, 2);
         },
         [&](Reference& r) {
             r.Line({33, 33}, {23, 41});
         }},
        {"direction: first half with its arrowhead, then the second half",
         [&](kxw::DC& dc) {
             S::DrawNetDirection(dc, p1, p2, 2, 1);
             S::DrawNetDirection(dc, p1, p2, 2, 2);
         },
         [&](Reference& r) {
             r.Line(p1, c);
             r.Fill({{46, 100}, {26, 104}, {26, 96}});
             r.Line(c, p2);
         }},
        {"gyro azimuth: the notched arrowhead", [&](kxw::DC& dc) { S::DrawNetAzimuth(dc, p1, p2, 2, 1); },
         [&](Reference& r) {
             r.Line(p1, c);
             r.Fill({{46, 100}, {22, 112}, {30, 100}, {22, 88}, {46, 100}});
         }},
        {"levelled height difference: the triangle beside M and the line",
         [&](kxw::DC& dc) {
             S::DrawNetLine(dc, p1, p2);
             S::DrawNetLevelling(dc, p1, p2, 2);
         },
         [&](Reference& r) {
             r.Line(p1, p2);
             r.Fill({{50, 104}, {58, 112}, {42, 112}});
         }},
        {"other height difference: the hooked stroke", [&](kxw::DC& dc) { S::DrawNetHeightDiff(dc, p1, p2, 2, false); },
         [&](Reference& r) {
             r.Line({46, 106}, {46, 94});
             r.Line({46, 94}, {41, 94});
         }},
        {"other height difference with its line", [&](kxw::DC& dc) { S::DrawNetHeightDiff(dc, p1, p2, 2, true); },
         [&](Reference& r) {
             r.Line(p1, p2);
             r.Line({46, 106}, {46, 94});
         }},
        {"zenith angle: both halves",
         [&](kxw::DC& dc) {
             S::DrawNetZenith(dc, p1, p2, 1);
             S::DrawNetZenith(dc, p1, p2, 2);
         },
         [&](Reference& r) {
             r.Line(p1, c);
             r.Line(c, p2);
         }},
        {"GNSS baseline with its slanted stroke", [&](kxw::DC& dc) { S::DrawNetBaseline(dc, p1, p2, 2); },
         [&](Reference& r) {
             r.Line(p1, p2);
             r.Line({50, 92}, {42, 108});
         }},
        {"GNSS baseline on a slanted line",
         [&](kxw::DC& dc) {
             S::DrawNetBaseline(dc, {0, 0}, {60, 80}, 2);
         },
         [&](Reference& r) {
             r.Line({0, 0}, {60, 80});
             r.Line({36, 35}, {19, 39});
         }},
        {"error ellipse a = 0.5 cm, b = 0.2 cm at 50 gon, 40 pixels per cm: 32 chords",
         [&](kxw::DC& dc) { S::DrawNetEllipse(dc, c, 0.5, 0.2, 1, 50, nullptr, 40); },
         [&](Reference& r) { r.Outline(EllipseVertices(c, 20, 8, 50, 32)); }},
        {"height error of 0.5 cm: a bar of 20 pixels, half width 1",
         [&](kxw::DC& dc) { S::DrawNetHeightError(dc, c, 0.5, 1, false, 40); },
         [&](Reference& r) {
             r.Fill({{49, 100}, {49, 80}, {51, 80}, {51, 100}});
         }},
        {"horizontal reliability: the rectangle along the north",
         [&](kxw::DC& dc) { S::DrawNetReliability(dc, c, 0.5, 0.25, 1, 0, nullptr, 40); },
         [&](Reference& r) {
             r.Outline({{60, 120}, {40, 120}, {40, 80}, {60, 80}, {60, 120}});
         }},
        {"horizontal reliability infinite along the bearing: the pointed hexagon",
         [&](kxw::DC& dc) { S::DrawNetReliability(dc, c, 1e6, 0.25, 1, 0, nullptr, 4); },
         [&](Reference& r) {
             r.Outline({{51, 140}, {50, 141}, {49, 140}, {49, 60}, {50, 59}, {51, 60}, {51, 140}});
         }},
        {"vertical reliability infinite: a 10 cm bar with its chevron",
         [&](kxw::DC& dc) { S::DrawNetHeightReliability(dc, c, 1e6, 1, false, 4); },
         [&](Reference& r) {
             r.Fill({{49, 100}, {49, 60}, {51, 60}, {51, 100}});
             r.Line({43, 72}, {50, 60});
             r.Line({50, 60}, {57, 72});
         }},
    };
    for (const SymbolCase& k : cases) {
        QImage painted(120, 150, QImage::Format_RGB32);
        painted.fill(Qt::white);
        {
            QPainter painter(&painted);
            kxw::DC dc(&painter);
            dc.SelectPen(QPen(kInk, 1));
            dc.SelectBrush(QBrush(kInk));
            k.symbol(dc);
        }
        QImage reference(painted.size(), QImage::Format_RGB32);
        reference.fill(Qt::white);
        QSet<qint64> openEnds;
        {
            Reference r(reference, kInk);
            k.figure(r);
            openEnds = r.OpenEnds();
        }
        EXPECT_EQ(Differences(painted, reference, openEnds), QString()) << k.what;
    }
}

using Settings = KxNetViewSettings;

/// The colour of a 0x00BBGGRR value.
QColor Color(unsigned long c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

/// The samples' reference: nine fields of 120 x 60 pixels one below the other, centre (60, 30), samples from
/// (3, 30) to (118, 30), s = 1.7 (n = 3, 8s = 13.6), 20 pixels per cm (e = 34 with the size factor).
void PaintSampleReference(QImage& image, const Settings& settings, const QColor& face, QSet<qint64>& openEnds)
{
    QPainter fill(&image);
    fill.fillRect(image.rect(), Qt::white);
    for (int field = 1; field <= 6; ++field)
        fill.fillRect(QRect(0, 60 * field, 120, 60), face);
    fill.end();
    const QPoint p1(3, 30);
    const QPoint m(60, 30);
    const QPoint p2(118, 30);
    auto shown = [&settings](int element) { return settings.show[element] != 0; };
    auto in = [&image, &settings](int element) {
        // white on the white view background turns into its complement, black
        const QColor color = settings.colors[element] == 0xFFFFFF ? QColor(Qt::black) : Color(settings.colors[element]);
        return Reference(image, color);
    };
    auto at = [](int field, std::vector<QPoint> points) {
        for (QPoint& p : points)
            p.ry() += 60 * field;
        return points;
    };
    auto line = [&at](Reference& r, int field, QPoint from, QPoint to) {
        const std::vector<QPoint> moved = at(field, {from, to});
        r.Line(moved[0], moved[1]);
    };
    auto keep = [&openEnds](const Reference& r) { openEnds.unite(r.OpenEnds()); };
    if (shown(Settings::kControlPoints)) {
        // one pixel below the centre line: parts 1 and 2 at x 40, part 3 at x 60, all three at x 80
        Reference r = in(Settings::kControlPoints);
        for (const int x : {40, 80}) {
            r.Fill(at(0, {{x, 34}, {x - 6, 34}, {x, 24}, {x, 34}}));
            r.Fill(at(0, {{x + 6, 34}, {x, 34}, {x, 24}, {x + 6, 34}}));
        }
        for (const int x : {60, 80}) {
            r.Outline(at(0, {{x + 6, 34}, {x - 6, 34}, {x, 24}, {x + 6, 34}}));
            line(r, 0, {x - 6, 36}, {x + 7, 36});
        }
    }
    if (shown(Settings::kDistances)) {
        Reference r = in(Settings::kDistances);
        line(r, 1, {57, 25}, {57, 35});
    }
    if (shown(Settings::kDirections)) {
        Reference r = in(Settings::kDirections);
        line(r, 2, p1, m);
        r.Fill(at(2, {{57, 30}, {42, 33}, {42, 27}}));
        r.Dotted();
        line(r, 2, m, p2);
    }
    if (shown(Settings::kLevelled)) {
        Reference r = in(Settings::kLevelled);
        r.Fill(at(3, {{60, 33}, {66, 39}, {54, 39}}));
        r.Dotted();
        line(r, 3, p1, p2);
    }
    if (shown(Settings::kOtherHeights)) {
        Reference r = in(Settings::kOtherHeights);
        line(r, 4, p1, p2);
        line(r, 4, {57, 35}, {57, 25});
    }
    if (shown(Settings::kZenithAngles)) {
        Reference r = in(Settings::kZenithAngles);
        line(r, 5, p1, m);
        r.Dotted();
        line(r, 5, m, p2);
    }
    if (shown(Settings::kBaselines)) {
        Reference r = in(Settings::kBaselines);
        line(r, 6, p1, p2);
        line(r, 6, {60, 24}, {54, 36});
        keep(r);
    }
    if (shown(Settings::kEllipses)) {
        // a = 27.2, b = 10.88 pixels at 100 gon: 44 chords (40 would still be 4.27 pixels long)
        Reference r = in(Settings::kEllipses);
        r.Outline(at(7, EllipseVertices(m, 0.8 * 34, 0.32 * 34, 100, 44)));
    }
    // bars of 0.22 cm: 7 pixels high, half width 2; each the half beside the other when both are shown
    const bool bothBars = shown(Settings::kHeightErrors) && shown(Settings::kVerticalReliability);
    if (shown(Settings::kHeightErrors)) {
        Reference r = in(Settings::kHeightErrors);
        const int right = bothBars ? 60 : 62;
        r.Fill(at(7, {{58, 30}, {58, 23}, {right, 23}, {right, 30}}));
    }
    if (shown(Settings::kHorizontalReliability)) {
        // 0.7 by 0.28 cm at 100 gon: 24 pixels along the east, 10 across
        Reference r = in(Settings::kHorizontalReliability);
        r.Outline(at(8, {{36, 40}, {36, 20}, {84, 20}, {84, 40}, {36, 40}}));
    }
    if (shown(Settings::kVerticalReliability)) {
        Reference r = in(Settings::kVerticalReliability);
        const int left = bothBars ? 60 : 58;
        r.Fill(at(8, {{left, 30}, {left, 23}, {62, 23}, {62, 30}}));
    }
}

TEST(KxNetSymbolsReferenceImage, TheDialogsSamplesMatchTheirReferenceImage)
{
    const QColor face(200, 200, 200);
    struct SampleCase
    {
        const char* what;
        std::vector<int> hidden;
    } const cases[] = {
        {"every element shown", {}},
        {"zenith angles hidden, the bars alone in their fields",
         {Settings::kZenithAngles, Settings::kVerticalReliability, Settings::kEllipses}},
        {"only the shared fields' inner elements", {0, 1, 2, 3, 4, 5, 6, 7, 9}},
    };
    for (const SampleCase& k : cases) {
        Settings settings;
        settings.SetDefaults(0, 0);
        for (int i = 0; i < Settings::kElements; ++i) {
            settings.colors[i] = 0x300000 + 0x000010 * static_cast<unsigned long>(i + 1); // distinct, dark
            settings.show[i] = 1;
        }
        settings.colors[Settings::kControlPoints] = 0xFFFFFF;
        for (const int element : k.hidden)
            settings.show[element] = 0;
        QImage painted(120, 9 * 60, QImage::Format_RGB32);
        painted.fill(Qt::magenta);
        {
            QRect fields[KxNetViewSamples::kFields];
            for (int f = 0; f < KxNetViewSamples::kFields; ++f)
                fields[f] = QRect(0, 60 * f, 120, 60);
            QPainter painter(&painted);
            kxw::DC dc(&painter);
            KxNetViewSamples::Paint(dc, fields, settings, 0xFFFFFF, face, 20);
        }
        QImage reference(painted.size(), QImage::Format_RGB32);
        QSet<qint64> openEnds;
        PaintSampleReference(reference, settings, face, openEnds);
        EXPECT_EQ(Differences(painted, reference, openEnds), QString()) << k.what;
    }
}
} // namespace kxnetsymbolsreferencetest
