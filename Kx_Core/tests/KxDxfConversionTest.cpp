// KxDxfConversion: the shared conversions of the DXF import. Extrusions (object to world coordinates and back,
// angles) and the points of elliptic arcs against ezdxf (data/dxf/conversion_oracle.py wrote
// conversion_expected.txt); the range and clip test, the text codes, the word wrap (with a measure of fixed
// character width) and the text alignment as tables of the format's cases.

#include "dxf/KxDxfConversion.h"

#include "KxTestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <cmath>
#include <limits>

namespace kxdxfconversiontest
{
/// The lines of conversion_expected.txt, each split at its blanks into numbers after the keyword.
struct OracleLine
{
    QString kind;
    std::vector<double> values;
};

std::vector<OracleLine> OracleLines()
{
    std::vector<OracleLine> lines;
    QFile file(kxtest::DataPath(QStringLiteral("dxf/conversion_expected.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(raw).split(u' ', Qt::SkipEmptyParts);
        if (fields.isEmpty()) continue;
        OracleLine line{fields[0], {}};
        for (qsizetype i = 1; i < fields.size(); ++i)
            line.values.push_back(fields[i].toDouble());
        lines.push_back(line);
    }
    return lines;
}

TEST(KxDxfConversionTest, ExtrusionsTurnPointsAndAnglesAsEzdxf)
{
    int checked = 0;
    for (const OracleLine& line : OracleLines()) {
        const std::vector<double>& v = line.values;
        const KxDxfExtrusion n{v.at(0), v.at(1), v.at(2)};
        if (line.kind == QStringLiteral("to_wcs") || line.kind == QStringLiteral("from_wcs")) {
            std::vector<double> xs{v.at(3)}, ys{v.at(4)}, zs{v.at(5)};
            KxDxfConversion::TransformByExtrusion(n, xs, ys, zs, line.kind == QStringLiteral("from_wcs"));
            EXPECT_NEAR(xs[0], v.at(6), 1e-9) << line.kind.toStdString() << ' ' << n.x << ' ' << n.y << ' ' << n.z;
            EXPECT_NEAR(ys[0], v.at(7), 1e-9) << line.kind.toStdString() << ' ' << n.x << ' ' << n.y << ' ' << n.z;
            EXPECT_NEAR(zs[0], v.at(8), 1e-9) << line.kind.toStdString() << ' ' << n.x << ' ' << n.y << ' ' << n.z;
            ++checked;
        } else if (line.kind == QStringLiteral("angle")) {
            const double angle = KxDxfConversion::AngleByExtrusion(n, v.at(3), false);
            // The same direction: compared on the circle, so that 359.9999 and 0 agree.
            const double difference = std::remainder(angle - v.at(4), 360.0);
            EXPECT_NEAR(difference, 0.0, 1e-6) << n.x << ' ' << n.y << ' ' << n.z << " angle " << v.at(3);
            EXPECT_GE(angle, 0.0);
            EXPECT_LT(angle, 360.0);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 5 * (3 * 2 + 6));
}

TEST(KxDxfConversionTest, ArcPointsLieOnEzdxfsEllipseAtTheCountsOfTheRule)
{
    const std::vector<OracleLine> lines = OracleLines();
    int arcs = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != QStringLiteral("arc")) continue;
        const std::vector<double>& a = lines[i].values;
        std::vector<double> xs, ys, zs;
        KxDxfConversion::TessellateArc(a.at(0), a.at(1), a.at(2), a.at(3), a.at(4), a.at(5), a.at(6), a.at(7), xs, ys,
                                       zs, a.at(8) != 0.0);
        const auto count = static_cast<std::size_t>(a.at(9));
        ASSERT_EQ(xs.size(), count) << "arc " << arcs;
        for (std::size_t k = 0; k < count; ++k) {
            const std::vector<double>& p = lines.at(i + 1 + k).values;
            EXPECT_NEAR(xs[k], p.at(0), 1e-6) << "arc " << arcs << " point " << k;
            EXPECT_NEAR(ys[k], p.at(1), 1e-6) << "arc " << arcs << " point " << k;
            EXPECT_NEAR(zs[k], p.at(2), 1e-12) << "arc " << arcs << " point " << k;
        }
        ++arcs;
    }
    EXPECT_EQ(arcs, 6);
}

TEST(KxDxfConversionTest, EdgeCasesOfArcsAndExtrusions)
{
    std::vector<double> xs, ys, zs;
    // A full turn: 64 segments, the last point on the first.
    KxDxfConversion::TessellateArc(3, 4, 0, 2, 2, 0, 0, 360, xs, ys, zs, false);
    ASSERT_EQ(xs.size(), 65u);
    EXPECT_NEAR(xs.back(), xs.front(), 1e-6);
    EXPECT_NEAR(ys.back(), ys.front(), 1e-6);
    // Beyond a full turn only one turn; semi-axes below 1e-5 give nothing.
    xs.clear();
    KxDxfConversion::TessellateArc(0, 0, 0, 1, 1, 0, 0, 7200, xs, ys, zs, false);
    EXPECT_EQ(xs.size(), 65u);
    xs.clear();
    KxDxfConversion::TessellateArc(0, 0, 0, 5e-6, 5e-6, 0, 0, 90, xs, ys, zs, false);
    EXPECT_TRUE(xs.empty());
    // (0, 0, -1) mirrors x; a zero or non-finite extrusion counts as (0, 0, 1).
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        KxDxfExtrusion n;
        double x, y, z;
    };
    const Case cases[] = {{{0, 0, -1}, -1, 2, 0}, {{0, 0, 0}, 1, 2, 0}, {{nan, 0, 1}, 1, 2, 0}};
    for (const Case& c : cases) {
        std::vector<double> px{1}, py{2}, pz{0};
        KxDxfConversion::TransformByExtrusion(c.n, px, py, pz, false);
        EXPECT_NEAR(px[0], c.x, 1e-12);
        EXPECT_NEAR(py[0], c.y, 1e-12);
        EXPECT_NEAR(pz[0], c.z, 1e-12);
    }
    EXPECT_NEAR(KxDxfConversion::AngleByExtrusion({0, 0, 1}, 30.0, false), 30.0, 1e-9);
    EXPECT_NEAR(KxDxfConversion::AngleByExtrusion({0, 0, -1}, 30.0, false), 150.0, 1e-6);
}

TEST(KxDxfConversionTest, CoordinatesInRangeAndInsideTheClip)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        std::vector<double> xs, ys;
        bool clip;
        KxRect rect;
        bool accepted;
    };
    const Case cases[] = {
        {{1, 2e10}, {1, 1}, false, KxRect(), false},        // beyond 1e10, before clipping
        {{1, nan}, {1, 1}, false, KxRect(), false},         // not finite
        {{1e10, -1e10}, {0, 0}, false, KxRect(), true},     // at the limit
        {{}, {}, true, KxRect(), false},                    // clipping, no points
        {{}, {}, false, KxRect(), true},                    // no clipping, no points
        {{5, 500}, {5, 500}, true, KxRect(), true},         // empty clip rectangle
        {{5, 500}, {5, 500}, true, KxRect(0, 0, 20, 20), true}, // scale 2: (10, 10) inside
        {{15, 500}, {15, 500}, true, KxRect(0, 0, 20, 20), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        KxDxfRange range;
        range.clipActive = c.clip;
        range.clip = c.rect;
        range.scaleFactor = 2.0;
        EXPECT_EQ(KxDxfConversion::AcceptCoordinates(c.xs, c.ys, range), c.accepted) << "case " << i;
        if (c.accepted && !c.xs.empty()) {
            EXPECT_DOUBLE_EQ(range.extents.left, 2.0 * std::min(c.xs[0], c.xs[1])) << "case " << i;
            EXPECT_DOUBLE_EQ(range.extents.top, 2.0 * std::max(c.ys[0], c.ys[1])) << "case " << i;
        } else {
            EXPECT_TRUE(range.extents.IsRectEmpty()) << "case " << i;
        }
    }
}

TEST(KxDxfConversionTest, TextCodesBecomePlainText)
{
    struct Case
    {
        const char16_t* dxf;
        const char16_t* plain;
        bool unshown;
    };
    const Case cases[] = {
        {u"%%cn20", u"\u00f8n20", false},
        {u"%%196rger %%252ber %%223", u"\u00c4rger \u00fcber \u00df", false},
        {u"50%%d %%p2 100%%%", u"50\u00b0 \u00b12 100%", false},
        {u"%%uunter%%o", u"unter", false},
        {u"a\\U+00E4b", u"a\u00e4b", false},
        {u"a\\U+4E2Db", u"ab", true},
        {u"{\\fArial|b0|i0;Text} danach", u"Text danach", false},
        {u"\\S1^2;", u"1 2", false},
        {u"Zeile 1\\PZeile 2^JZeile 3^M", u"Zeile 1\r\nZeile 2\r\nZeile 3", false},
        {u"\\H2.5x;\\C1;gro\\Lss\\l", u"gross", false},
        {u"\\\\Pfad\\{x\\}", u"\\Pfad{x}", false},
        {u"a~b\\~c\u00a6d^Ie", u"a b c d  e", false},
        {u"\\Hohne Semikolon", u"Hohne Semikolon", false},
        {u"\\Sohne", u"ohne", false},
        {u"\\Xweiter \\Pda", u"Xweiter \r\nda", false},
        {u"Ende\\", u"Ende", false},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf16(c.dxf);
        EXPECT_EQ(KxDxfConversion::ConvertDxfText(text), c.unshown) << QString::fromUtf16(c.dxf).toStdString();
        EXPECT_EQ(text, QString::fromUtf16(c.plain)) << QString::fromUtf16(c.dxf).toStdString();
    }
}

TEST(KxDxfConversionTest, WrapBreaksBeforeAWordBeyondTheWidth)
{
    // Every character 1000 units wide: at height 1 the width w holds w characters.
    const KxDxfConversion::Measure fixed = [](const QString& text) { return 1000.0 * text.size(); };
    struct Case
    {
        const char16_t* text;
        double width;
        const char16_t* wrapped;
        int lines;
    };
    const Case cases[] = {
        {u"eins zwei drei", 10, u"eins zwei \r\ndrei", 2},
        {u"eins zwei drei", 14, u"eins zwei drei", 1},
        {u"a Donaudampfschiff b", 5, u"a \r\nDonaudampfschiff \r\nb", 3}, // the long word stands alone
        {u"ab\r\ncd ef\r\n", 5, u"ab\r\ncd ef\r\n", 2},
        {u"", 5, u"", 0},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(KxDxfConversion::WrapTextToWidth(1.0, c.width, text, fixed), c.lines)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(text, QString::fromUtf16(c.wrapped)) << QString::fromUtf16(c.text).toStdString();
    }
    // The limit scales with the height: at height 2.5 the width 25 holds ten characters as above.
    QString text = QStringLiteral("eins zwei drei");
    EXPECT_EQ(KxDxfConversion::WrapTextToWidth(2.5, 25, text, fixed), 2);
    QString kept = QStringLiteral("eins");
    EXPECT_EQ(KxDxfConversion::WrapTextToWidth(1.0, 10, kept, KxDxfConversion::Measure()), -1);
    EXPECT_EQ(kept, QStringLiteral("eins"));
}

TEST(KxDxfConversionTest, TextAlignmentCodesAndPoints)
{
    struct Case
    {
        int horizontal, vertical, code;
        bool atAlignmentPoint;
    };
    const Case cases[] = {
        {0, 0, 11, false}, {3, 0, 11, false}, {5, 0, 11, false}, {1, 0, 12, true}, {2, 0, 13, true},
        {4, 0, 22, true},  {0, 1, 11, true},  {1, 2, 22, true},  {2, 3, 33, true}, {4, 3, 32, true},
    };
    for (const Case& c : cases) {
        bool alignment = !c.atAlignmentPoint;
        EXPECT_EQ(KxDxfConversion::TextAlignment(c.horizontal, c.vertical, &alignment), c.code)
            << c.horizontal << ' ' << c.vertical;
        EXPECT_EQ(alignment, c.atAlignmentPoint) << c.horizontal << ' ' << c.vertical;
    }
}
} // namespace kxdxfconversiontest
