/*
 * Turns raw DXF values into what an entity conversion can use: checked coordinates, arc points,
 * world coordinates and angles, plain wrapped text and alignment codes. Points and angles under an
 * extrusion go through the same matrix, so both turn alike. Text should be converted before it is
 * wrapped, since the wrapping measures leftover format codes as characters and takes its
 * paragraphs from the line feeds the conversion writes. Nothing is remembered between calls;
 * results go into the caller's vectors, string or range.
 */
#include "dxf/KxDxfConversion.h"

#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr double kDxfConversionDegree = 57.2957795;
constexpr double kDxfConversionMaxCoordinate = 1e10;

using DxfConversionVector = std::array<double, 3>;
using DxfConversionMatrix = std::array<DxfConversionVector, 3>; ///< rows

// A vector of length zero comes back unchanged instead of being divided by zero.
DxfConversionVector DxfConversionNormalised(const DxfConversionVector& v)
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return length > 0.0 ? DxfConversionVector{v[0] / length, v[1] / length, v[2] / length} : v;
}

/// The matrix whose columns are Ax, Ay and N.
DxfConversionMatrix DxfConversionAxes(const KxDxfExtrusion& direction)
{
    DxfConversionVector n{direction.x, direction.y, direction.z};
    const bool usable = std::isfinite(n[0]) && std::isfinite(n[1]) && std::isfinite(n[2]) &&
                        (n[0] != 0.0 || n[1] != 0.0 || n[2] != 0.0);
    // The fallback keeps a zero or non-finite direction from spreading zeros or NaN through the
    // matrix; it yields the identity.
    if (!usable) n = {0.0, 0.0, 1.0};
    const double limit = 1.0 / 64.0;
    // Close to the z axis (-N.y, N.x, 0) would shrink towards zero length, so Ax is then taken
    // from N.z and N.x. For N = (0, 0, -1) this gives Ax = (-1, 0, 0) and Ay = (0, 1, 0): x is
    // mirrored and y stays.
    const DxfConversionVector ax = DxfConversionNormalised(std::fabs(n[0]) < limit && std::fabs(n[1]) < limit
                                                               ? DxfConversionVector{n[2], 0.0, -n[0]}
                                                               : DxfConversionVector{-n[1], n[0], 0.0});
    const DxfConversionVector ay = DxfConversionNormalised(
        {n[1] * ax[2] - n[2] * ax[1], n[2] * ax[0] - n[0] * ax[2], n[0] * ax[1] - n[1] * ax[0]});
    // N enters with the length it was given, while Ax and Ay are unit vectors. With N = (0, 0, 2)
    // a z of 3 therefore becomes 6.
    return {DxfConversionVector{ax[0], ay[0], n[0]}, DxfConversionVector{ax[1], ay[1], n[1]},
            DxfConversionVector{ax[2], ay[2], n[2]}};
}

/// The inverse through the adjugate; the matrix itself when it is singular.
DxfConversionMatrix DxfConversionInverse(const DxfConversionMatrix& m)
{
    // A transpose would do only for an N of unit length. For N = (0, 0, 2) the determinant is 2
    // and the inverse scales z by 1/2, which undoes the forward turn.
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    if (det == 0.0) return m;
    return {DxfConversionVector{c00 / det, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det,
                                (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det},
            DxfConversionVector{c01 / det, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det,
                                (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det},
            DxfConversionVector{c02 / det, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det,
                                (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det}};
}

DxfConversionMatrix DxfConversionMatrixOf(const KxDxfExtrusion& direction, bool inverse)
{
    const DxfConversionMatrix m = DxfConversionAxes(direction);
    return inverse ? DxfConversionInverse(m) : m;
}

/// The format codes whose value runs up to the next ";".
bool DxfConversionIsValueCode(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    // Upper and lower case both count, except for "p": the capital "P" is the line break and takes
    // no value.
    return u == u'A' || u == u'C' || u == u'F' || u == u'H' || u == u'Q' || u == u'T' || u == u'W' || c == u'p';
}

/// The code after a backslash at `i` (the code letter); appends its plain text and returns the index after it.
qsizetype DxfConversionCode(const QString& text, qsizetype i, QString& out, bool& unshown)
{
    const QChar c = text[i];
    const qsizetype semicolon = text.indexOf(u';', i);
    if (c == u'\\' || c == u'{' || c == u'}') {
        out += c;
        return i + 1;
    }
    if (c == u'~') {
        out += u' ';
        return i + 1;
    }
    // "\H2.5x;Abc" leaves "Abc". Without a semicolon only the backslash goes and the letter is
    // read again as plain text, so "\H2" leaves "H2".
    if (DxfConversionIsValueCode(c)) return semicolon < 0 ? i : semicolon + 1;
    if (c == u'L' || c == u'l' || c == u'O' || c == u'o') return i + 1;
    if (c == u'P') {
        out += QStringLiteral("\r\n");
        return i + 1;
    }
    if (c == u'S' || c == u's') {
        if (semicolon < 0) return i + 1;
        // The stacked parts stay on one line: "\S1^2;" becomes "1 2" and "\S1/2;" becomes "1/2".
        out += text.mid(i + 1, semicolon - i - 1).replace(u'^', u' ');
        return semicolon + 1;
    }
    // The size test makes sure that four characters follow the "+". "\U+00B0" gives the degree
    // sign; "\U+2205" adds nothing and sets the flag; digits that are not hexadecimal fall through
    // to plain text.
    if ((c == u'U' || c == u'u') && i + 5 < text.size() && text[i + 1] == u'+') {
        bool ok = false;
        const uint value = text.mid(i + 2, 4).toUInt(&ok, 16);
        if (ok) {
            if (value <= 0xFF)
                out += QChar(static_cast<char16_t>(value));
            else
                unshown = true;
            return i + 6;
        }
    }
    // No code: the character starts plain text.
    return i;
}
} // namespace

bool KxDxfConversion::AcceptCoordinates(const std::vector<double>& xs, const std::vector<double>& ys,
                                        KxDxfRange& range)
{
    const std::size_t n = std::min(xs.size(), ys.size());
    // The comparison is negated so that NaN, which fails every comparison, is refused too. All
    // points are checked before the extents are touched, so a refused entity leaves them as they
    // were.
    for (std::size_t i = 0; i < n; ++i)
        if (!(std::fabs(xs[i]) <= kDxfConversionMaxCoordinate && std::fabs(ys[i]) <= kDxfConversionMaxCoordinate))
            return false;
    const double s = range.scaleFactor;
    if (range.clipActive) {
        if (n == 0) return false;
        // An empty clip rectangle starts as "inside" and skips the search. Otherwise only the
        // points count: a line crossing the window with both ends outside is refused.
        bool inside = range.clip.IsRectEmpty() != 0;
        for (std::size_t i = 0; i < n && !inside; ++i)
            inside = range.clip.PtInRect(xs[i] * s, ys[i] * s) != 0;
        if (!inside) return false;
    }
    for (std::size_t i = 0; i < n; ++i)
        range.extents.AddPoint(xs[i] * s, ys[i] * s, range.extents.IsRectEmpty());
    return true;
}

void KxDxfConversion::TessellateArc(double cx, double cy, double z, double rx, double ry, double rotation,
                                    double start, double end, std::vector<double>& xs, std::vector<double>& ys,
                                    std::vector<double>& zs, bool reverse)
{
    if (std::sqrt(rx * rx + ry * ry) < 1e-5) return;
    // The sweep is cut to one turn in either direction; an end below the start stays a clockwise
    // arc with a negative step.
    if (end - start > 360.0) end = start + 360.0;
    if (start - end > 360.0) end = start - 360.0;
    // Adding 1.5 before truncating gives at least one step, even for a zero sweep, so the division
    // below is defined, and keeps each step under 0.1 rad. A sweep of 30° gives int(5.24 + 1.5) =
    // 6 steps of 5°.
    const int count = static_cast<int>(std::fabs(end - start) / kDxfConversionDegree / 0.1 + 1.5);
    const double step = (end - start) / kDxfConversionDegree / count;
    const double r = rotation / kDxfConversionDegree;
    const double cr = std::cos(r);
    const double sr = std::sin(r);
    for (int i = 0; i <= count; ++i) {
        // Each angle is computed from the index rather than summed up, so rounding errors do not
        // accumulate. The points are appended, and what the vectors already hold stays.
        const double t = reverse ? end / kDxfConversionDegree - i * step : start / kDxfConversionDegree + i * step;
        const double ct = std::cos(t);
        const double st = std::sin(t);
        xs.push_back(cx + rx * ct * cr - ry * st * sr);
        ys.push_back(cy + rx * ct * sr + ry * st * cr);
        zs.push_back(z);
    }
}

void KxDxfConversion::TransformByExtrusion(const KxDxfExtrusion& direction, std::vector<double>& xs,
                                           std::vector<double>& ys, std::vector<double>& zs, bool inverse)
{
    const DxfConversionMatrix m = DxfConversionMatrixOf(direction, inverse);
    const std::size_t n = std::min({xs.size(), ys.size(), zs.size()});
    for (std::size_t i = 0; i < n; ++i) {
        // The old coordinates are kept in locals because the three results overwrite them in place
        // and each needs all three.
        const double x = xs[i];
        const double y = ys[i];
        const double z = zs[i];
        xs[i] = m[0][0] * x + m[0][1] * y + m[0][2] * z;
        ys[i] = m[1][0] * x + m[1][1] * y + m[1][2] * z;
        zs[i] = m[2][0] * x + m[2][1] * y + m[2][2] * z;
    }
}

double KxDxfConversion::AngleByExtrusion(const KxDxfExtrusion& direction, double angle, bool inverse)
{
    const DxfConversionMatrix m = DxfConversionMatrixOf(direction, inverse);
    // The angle is turned as a unit vector with z = 0, and the z of the result is dropped. Under N
    // = (0, 0, -1) an angle of 30° has its x mirrored and becomes 150°.
    const double x = std::cos(angle / kDxfConversionDegree);
    const double y = std::sin(angle / kDxfConversionDegree);
    return ArcTan(x * m[1][0] + y * m[1][1], x * m[0][0] + y * m[0][1], KxAngleDegree);
}

bool KxDxfConversion::ConvertDxfText(QString& text)
{
    static const char16_t* const umlauts[][2] = {{u"%%196", u"\u00c4"}, {u"%%228", u"\u00e4"}, {u"%%214", u"\u00d6"},
                                                 {u"%%246", u"\u00f6"}, {u"%%220", u"\u00dc"}, {u"%%252", u"\u00fc"},
                                                 {u"%%223", u"\u00df"}};
    // Most texts hold no code at all: they stay as they are.
    static const QString codeStarts = QStringLiteral("%\\~\u00a6^{}");
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return codeStarts.contains(c); })) return false;
    for (const auto& pair : umlauts)
        text.replace(QString::fromUtf16(pair[0]), QString::fromUtf16(pair[1]));
    text.replace(QStringLiteral("\\~"), QStringLiteral(" "));
    text.replace(u'~', u' ');
    text.replace(u'\u00a6', u' ');
    // This has to come before the two-percent codes: "%%%d" becomes "%d", whereas the degree code
    // applied first would match its last three characters.
    text.replace(QStringLiteral("%%%"), QStringLiteral("%"));
    text.replace(QStringLiteral("%%d"), QStringLiteral("\u00b0"));
    text.replace(QStringLiteral("%%p"), QStringLiteral("\u00b1"));
    text.replace(QStringLiteral("%%c"), QStringLiteral("\u00f8"));
    text.remove(QStringLiteral("%%o"));
    text.remove(QStringLiteral("%%u"));
    text.replace(QStringLiteral("^I"), QStringLiteral("  "));

    QString out;
    out.reserve(text.size());
    bool unshown = false;
    // The index is moved inside the loop because a code can span several characters. Bare braces
    // only group and are dropped; escaped ones are kept by DxfConversionCode.
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'{' || c == u'}') {
            ++i;
            continue;
        }
        if (c != u'\\') {
            out += c;
            ++i;
            continue;
        }
        // A lone backslash at the end of the text is dropped.
        if (i + 1 == text.size()) break;
        i = DxfConversionCode(text, i + 1, out, unshown);
    }
    // By now carets inside stacked fractions have become blanks, so they cannot be mistaken for
    // line codes here.
    out.replace(QStringLiteral("^J"), QStringLiteral("\r\n"));
    out.remove(QStringLiteral("^M"));
    text = out;
    return unshown;
}

int KxDxfConversion::WrapTextToWidth(double height, double width, QString& text, const Measure& measure)
{
    // Written as a negation so that a NaN height is refused along with zero and negative ones.
    if (!measure || !(height > 0.0)) return -1;
    // Brings the width into the units of the measure, 1000 to the text height: height 2.5 and
    // width 50 give a limit of 20000.
    const double limit = std::floor(1000.0 / height * width + 0.5);
    const auto measured = [&](const QString& line) {
        QString shown = line;
        // Line ends at the tail take no width; trailing blanks do count.
        while (shown.endsWith(u'\n') || shown.endsWith(u'\r'))
            shown.chop(1);
        return measure(shown);
    };
    QString result;
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        const qsizetype lf = text.indexOf(u'\n', lineStart);
        const qsizetype lineEnd = lf < 0 ? text.size() : lf + 1;
        QString output;
        for (qsizetype wordStart = lineStart; wordStart < lineEnd;) {
            const qsizetype blank = text.indexOf(u' ', wordStart);
            // A word carries the blank or line feed after it, so joining the words again loses no
            // character.
            const qsizetype wordEnd = blank < 0 || blank >= lineEnd ? lineEnd : blank + 1;
            const QString word = text.mid(wordStart, wordEnd - wordStart);
            // With 10 units per character and a limit of 50, "ab cd ef" breaks before "cd", as "ab
            // cd " measures 60; "cd ef" measures exactly 50 and stays together. The test for an
            // empty output lets an overlong word through without a blank line before it.
            if (!output.isEmpty() && measured(output + word) > limit) {
                result += output + QStringLiteral("\r\n");
                output.clear();
            }
            output += word;
            wordStart = wordEnd;
        }
        result += output;
        lineStart = lineEnd;
    }
    text = result;
    if (text.isEmpty()) return 0;
    const int breaks = static_cast<int>(text.count(u'\n'));
    // A closing line feed does not open another line: "a\r\n" counts as one line and "a\r\nb" as
    // two.
    return text.endsWith(u'\n') ? breaks : breaks + 1;
}

KxDxfConversion::Measure KxDxfConversion::ArialMeasure()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(1380);
    font.setWeight(QFont::Normal);
    const QFontMetricsF metrics(font);
    // The metrics are captured by value, so the returned function outlives this call.
    return [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
}

int KxDxfConversion::TextAlignment(int horizontal, int vertical, bool* useAlignmentPoint)
{
    // Only left, aligned and fit texts on the baseline stand at the insertion point. The pointer
    // may be null.
    if (useAlignmentPoint)
        *useAlignmentPoint = !((horizontal == 0 || horizontal == 3 || horizontal == 5) && vertical == 0);
    // Aligned, fit and unknown values count as left.
    const int units = horizontal == 1 || horizontal == 4 ? 2 : horizontal == 2 ? 3 : 1;
    switch (vertical) {
    case 0:
        // Horizontal "middle" also centres vertically when no vertical justification is set: (4,
        // 0) gives 22, while (1, 0) gives 12.
        return (horizontal == 4 ? 20 : 10) + units;
    case 2:
        return 20 + units;
    case 3:
        return 30 + units;
    default:
        return 10 + units;
    }
}
