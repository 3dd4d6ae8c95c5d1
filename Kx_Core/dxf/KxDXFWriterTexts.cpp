// KxDXFWriter: the texts of the export run - TEXT entities (R12, texts inside blocks, slanted texts, one per line),
// MTEXT entities (the other texts of 2004 and 2012) and height labels.

#include "dxf/KxDXFWriter.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxPoint.h"
#include "geometry/KxPoint3D.h"
#include "dxf/KxDxfStream.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"

#include <dxflib/dl_attributes.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include <numbers>

namespace
{
/// The alignment code of height labels.
constexpr unsigned kDxfWriterTextsHeightLabel = 10;
/// TEXT keeps at most this many characters.
constexpr qsizetype kDxfWriterTextsLength = 250;
/// Line distance of the lines of a multi-line TEXT, in text heights.
constexpr double kDxfWriterTextsLineDistance = 1.6;
/// The symbol of split height labels.
constexpr int kDxfWriterTextsLabelSymbol = 99;
/// Device units per text height of the measuring: a text of at most 3.5 of them is too small to measure.
constexpr double kDxfWriterTextsMeasurable = 1.38 * 100.0;
/// Degrees per radian, as the measuring of the texts takes it.
constexpr double kDxfWriterTextsDegrees = 57.2957795;

/// TEXT justification of an alignment code: 72 and 73 (-1: 73 not written).
std::pair<int, int> DxfWriterTextsJustification(unsigned align)
{
    switch (align) {
    case 12:
        return {1, -1};
    case 13:
        return {2, -1};
    case 21:
        return {0, 2};
    case 22:
        return {4, -1};
    case 23:
        return {2, 2};
    case 31:
        return {0, 3};
    case 32:
        return {1, 3};
    case 33:
        return {2, 3};
    default:
        return {0, -1};
    }
}
} // namespace

QString KxDXFWriter::FormatTextToMText(const QString& text)
{
    QString result = text;
    result.replace(u'\\', QStringLiteral("\\\\"));
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\\P"));
    result.replace(u'\n', QStringLiteral("\\P"));
    result.replace(u'\r', QStringLiteral("\\P"));
    result.replace(u'^', QStringLiteral("^ "));
    return result;
}

int KxDXFWriter::GetLineOfText(const QString& text, qsizetype* start, qsizetype* end, int n)
{
    qsizetype begin = 0;
    for (int line = 1;; ++line) {
        qsizetype stop = begin;
        while (stop < text.size() && text.at(stop) != u'\r' && text.at(stop) != u'\n')
            ++stop;
        if (line == n) {
            *start = begin;
            *end = stop;
            return 1;
        }
        if (stop >= text.size()) return 0;
        const bool cr = text.at(stop) == u'\r';
        begin = stop + 1;
        if (cr && begin < text.size() && text.at(begin) == u'\n') ++begin;
        // A final line feed alone ends the last line; a final carriage return opens one more, empty line.
        if (begin >= text.size() && !cr) return 0;
    }
}

int KxDXFWriter::GetMTextAlign(unsigned align, double angle, double height, double* x, double* y)
{
    if (align < 11 || align > 33 || align % 10 < 1 || align % 10 > 3) return 0;
    const unsigned tens = align / 10;
    const double move = tens == 1 ? height : tens == 2 ? height / 2.0 : 0.0;
    const double radians = angle / kDxfWriterTextsDegrees;
    *x += -std::sin(radians) * move;
    *y += std::cos(radians) * move;
    return static_cast<int>(align % 10);
}

void KxDXFWriter::WriteTextLine(const DL_Attributes& attributes, const std::string& text, const TextPlace& place,
                                double xScale, int horizontal, int vertical)
{
    KxDxfStream& dw = *m_pWriter;
    WriteEntityHead("TEXT", attributes, "AcDbText");
    WritePoint3(10, place.x1, place.y1, place.z);
    dw.dxfReal(40, place.height);
    dw.dxfString(1, text);
    dw.dxfReal(50, place.angle);
    dw.dxfReal(41, xScale);
    dw.dxfReal(51, place.oblique);
    dw.dxfString(7, place.style);
    dw.dxfInt(71, 0);
    dw.dxfInt(72, horizontal);
    WritePoint3(11, place.x2, place.y2, place.z);
    if (HasHandles()) dw.dxfString(100, "AcDbText");
    if (vertical >= 0) dw.dxfInt(73, vertical);
}

int KxDXFWriter::WriteText(const tagDRAWDESC* e, double shift)
{
    if (!m_pWriter || !e || e->nType != kDrawText) return 0;
    const QString text = QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots));
    if (text.isEmpty()) return 0;
    WriteTextEntities(e, text, shift);
    WriteTextDecorations(e, shift);
    return 1;
}

void KxDXFWriter::WriteTextEntities(const tagDRAWDESC* e, const QString& text, double shift)
{
    // The corners are measured anew from a copy whose cached outline is cleared; the text follows the values, as in
    // the element, for the measuring reads it there.
    const char16_t* chars = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
    const std::size_t bytes = (std::char_traits<char16_t>::length(chars) + 1) * sizeof(char16_t);
    std::vector<double> values(KxDrawDesc::kTextSlots + (bytes + sizeof(double) - 1) / sizeof(double), 0.0);
    std::copy(KxDrawDesc::Slots(e), KxDrawDesc::Slots(e) + KxDrawDesc::kTextSlots, values.begin());
    std::memcpy(values.data() + KxDrawDesc::kTextSlots, chars, bytes);
    std::fill(values.begin() + KxDrawDesc::kTextOutline, values.begin() + KxDrawDesc::kTextSlots,
              KxDrawDesc::kNotComputed);
    const double slant = std::fabs(values[KxDrawDesc::kTextSlant]) < 1e-6 ? 90.0 : values[KxDrawDesc::kTextSlant];
    const bool upright = std::fabs(90.0 - slant) <= 1e-6;
    qsizetype start = 0;
    qsizetype end = 0;
    const bool multi = GetLineOfText(text, &start, &end, 2) != 0;
    const bool mtext = HasHandles() && (m_entitiesOpen || multi) && upright;
    const unsigned align = e->nInfo;
    const DL_Attributes attributes = GetAttributes(e);
    TextPlace place;
    place.style = std::to_string(KxDrawBase::GetFontOfText(e, nullptr));
    place.x2 = ScaleForPSpace(shift + values[0]);
    place.y2 = ScaleForPSpace(values[1]);
    place.z = m_zeroHeights ? 0.0 : values[2];
    place.height = ScaleForPSpace(values[KxDrawDesc::kTextHeight]);
    place.angle = values[KxDrawDesc::kTextAngle];
    place.oblique = 90.0 - slant;
    double xs[6] = {};
    double ys[6] = {};
    KxDrawBase::GetCornersOfText(values.data(), static_cast<int>(align), xs, ys, nullptr,
                                 m_pSheet ? m_pSheet->GetDrawFonts() : nullptr, 0.0);
    place.x1 = ScaleForPSpace(shift + xs[4]);
    place.y1 = ScaleForPSpace(ys[4]);
    if (align == kDxfWriterTextsHeightLabel && !multi) {
        WriteHeightLabel(attributes, text, place);
        return;
    }
    const auto [horizontal, vertical] = DxfWriterTextsJustification(align);
    if (mtext) {
        WriteMText(attributes, text, place, align);
        WriteMTextBackground(values[KxDrawDesc::kTextBackMode], values[KxDrawDesc::kTextBackColor]);
        return;
    }
    if (!multi) {
        WriteTextLine(attributes, ToDxfText(text.left(kDxfWriterTextsLength)), place, 1.0, horizontal, vertical);
        return;
    }
    // One TEXT per line, each 1.6 heights below the previous one across the text direction; empty lines keep
    // their place.
    const double radians = place.angle * std::numbers::pi / 180.0;
    const double dx = kDxfWriterTextsLineDistance * place.height * std::sin(radians);
    const double dy = -kDxfWriterTextsLineDistance * place.height * std::cos(radians);
    const double width = values[KxDrawDesc::kTextWidth] > 0.0 ? values[KxDrawDesc::kTextWidth] : 1.0;
    for (int n = 1; GetLineOfText(text, &start, &end, n); ++n) {
        const QString line = text.mid(start, end - start).left(kDxfWriterTextsLength);
        if (!line.isEmpty()) WriteTextLine(attributes, ToDxfText(line), place, ScaleForPSpace(width), horizontal, vertical);
        place.x1 += dx;
        place.x2 += dx;
        place.y1 += dy;
        place.y2 += dy;
    }
}

void KxDXFWriter::WriteTextDecorations(const tagDRAWDESC* e, double shift)
{
    const double* d = KxDrawDesc::Slots(e);
    // A text too small to be measured has no decorations.
    if (!(d[KxDrawDesc::kTextHeight] * kDxfWriterTextsMeasurable > 3.5)) return;
    KxDrawFont* fonts = m_pSheet ? m_pSheet->GetDrawFonts() : nullptr;
    const double z = m_zeroHeights ? 0.0 : d[2];
    // Lines of their own colour word, continuous, line factor 1.
    const DL_Attributes attributes = PenAttributes(e->pLayer, e->dwPen | kPenInfo, true, false, nullptr, 1.0);
    const auto line = [&](std::vector<tagPOLYVERTEX> vertices, bool closed, int bulges) {
        for (tagPOLYVERTEX& v : vertices)
            v.z = z;
        WriteVertices(std::move(vertices), closed, bulges, kPolyline2D, 0, 0, shift, attributes);
    };
    const auto vertex = [](double x, double y, double bulge = 0.0) {
        tagPOLYVERTEX v;
        v.x = x;
        v.y = y;
        v.bulge = bulge;
        return v;
    };
    double tx = 0.0;
    double ty = 0.0;
    double rx = 0.0;
    double ry = 0.0;
    if (d[KxDrawDesc::kTextRefFlag] == 1.0 && KxDrawBase::GetTextRefLine(e, 0.0, &tx, &ty, &rx, &ry, nullptr, fonts, false))
        line({vertex(rx, ry), vertex(tx, ty)}, false, 0);
    int decoration = 0;
    KxDrawBase::GetFontOfText(e, &decoration);
    std::vector<KxPoint3D> points;
    if ((decoration == 1 || decoration == 2) && KxDrawBase::GetTextUnderLine(e, decoration, 0.0, points, nullptr, fonts)) {
        for (std::size_t k = 0; k + 1 < points.size(); k += 2)
            line({vertex(points[k].x, points[k].y), vertex(points[k + 1].x, points[k + 1].y)}, false, 0);
    } else if (decoration == 3 && KxDrawBase::GetTextFrameLine(e, 0.0, points, nullptr, fonts) && points.size() >= 4) {
        line({vertex(points[0].x, points[0].y), vertex(points[1].x, points[1].y), vertex(points[2].x, points[2].y),
              vertex(points[3].x, points[3].y), vertex(points[0].x, points[0].y)},
             true, 0);
    } else if (decoration == 4) {
        KxPoint centre;
        const double r = KxDrawBase::GetTextCircleLine(e, 0.0, &centre, nullptr, fonts);
        // Two half circles, which the polyline writer makes a CIRCLE.
        if (r > 1e-4)
            line({vertex(centre.x - r, centre.y, 1.0), vertex(centre.x + r, centre.y, 1.0), vertex(centre.x - r, centre.y)},
                 false, 2);
    }
}

void KxDXFWriter::WriteMText(const DL_Attributes& attributes, const QString& text, const TextPlace& place,
                             unsigned align)
{
    double x = place.x2;
    double y = place.y2;
    const int attachment = GetMTextAlign(align, place.angle, place.height, &x, &y);
    const std::string content = ToDxfText(FormatTextToMText(text));
    KxDxfStream& dw = *m_pWriter;
    WriteEntityHead("MTEXT", attributes, "AcDbMText");
    WritePoint3(10, x, y, place.z);
    dw.dxfReal(40, place.height);
    dw.dxfReal(41, 0.0);
    dw.dxfInt(71, attachment > 0 ? attachment : 1);
    dw.dxfInt(72, 1);
    // The library's way: pieces of 250 characters as group 3, the rest as group 1.
    std::size_t at = 0;
    for (; content.size() - at > 250; at += 250)
        dw.dxfString(3, content.substr(at, 250));
    dw.dxfString(1, content.substr(at));
    dw.dxfString(7, place.style);
    dw.dxfReal(50, place.angle);
    dw.dxfInt(73, 2);
    dw.dxfReal(44, 1.0);
}

void KxDXFWriter::WriteMTextBackground(double mode, double colour)
{
    // 2012 only: mode 0 fills with the text's background colour, mode 2 with the drawing's background.
    if (m_version < k2012 || (mode != 0.0 && mode != 2.0)) return;
    KxDxfStream& dw = *m_pWriter;
    const int fill = mode == 0.0 ? 1 : 3;
    dw.dxfInt(90, fill);
    dw.dxfReal(45, 1.0);
    dw.dxfInt(63, 256);
    if (fill == 1) {
        const auto bgr = static_cast<std::uint32_t>(colour);
        dw.dxfInt(421, static_cast<int>(((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu)));
    }
    dw.dxfInt(441, 0);
}

void KxDXFWriter::WriteHeightLabel(const DL_Attributes& attributes, const QString& text, const TextPlace& place)
{
    const qsizetype n = text.indexOf(u'.');
    if (!m_splitHeightLabels) {
        // Blanks on the shorter side put the point in the middle of the centred label.
        QString label = text;
        const qsizetype k = n < 0 ? 0 : text.size() - n - 1;
        const qsizetype before = n < 0 ? 0 : n;
        if (before < k) label.prepend(QString(k - before, u' '));
        if (k < before) label.append(QString(before - k, u' '));
        TextPlace centred = place;
        centred.x1 = place.x2;
        centred.y1 = place.y2;
        WriteTextLine(attributes, ToDxfText(label), centred, 1.0, 1, 0);
        return;
    }
    // The label's point as symbol 99, the digits before it right-aligned and the ones after it left-aligned, each
    // 0.2 heights away along the text direction.
    KxSymbols* symbols = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    KxSymbol* mark = symbols ? symbols->GetSymbol(kDxfWriterTextsLabelSymbol) : nullptr;
    const double xScale = m_pSheet && m_pSheet->GetXScale() > 0.0 ? m_pSheet->GetXScale() : 0.01;
    KxDxfStream& dw = *m_pWriter;
    if (mark) {
        DL_Attributes symbol = attributes;
        WriteEntityHead("INSERT", symbol, "AcDbBlockReference");
        dw.dxfString(2, BlockName(mark->GetName().trimmed().isEmpty() ? QStringLiteral("99") : mark->GetName()));
        WritePoint3(10, place.x2, place.y2, place.z);
        const double scale = 0.001 / xScale;
        dw.dxfReal(41, scale);
        dw.dxfReal(42, scale);
        dw.dxfReal(43, scale);
        if (place.angle != 0.0) dw.dxfReal(50, place.angle);
    }
    const double radians = place.angle * std::numbers::pi / 180.0;
    const double ax = 0.2 * place.height * std::cos(radians);
    const double ay = 0.2 * place.height * std::sin(radians);
    TextPlace before = place;
    before.x1 -= ax;
    before.y1 -= ay;
    before.x2 -= ax;
    before.y2 -= ay;
    WriteTextLine(attributes, ToDxfText(n < 0 ? text : text.left(n)), before, 1.0, 2, 0);
    if (n < 0) return;
    TextPlace after = place;
    after.x1 = after.x2 = place.x2 + ax;
    after.y1 = after.y2 = place.y2 + ay;
    WriteTextLine(attributes, ToDxfText(text.mid(n + 1)), after, 1.0, 0, 0);
}
