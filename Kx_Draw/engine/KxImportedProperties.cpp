// KxImportedProperties: the properties of a picked element that a drawing task can take over, and their rows.

#include "engine/KxImportedProperties.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects/KxPattern.h"
#include "objects/KxSymbol.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kximportedproperties
{
// The order follows the element kinds 1 to 7, since KindText takes the part at kind - 1.
const QString kKinds = QStringLiteral("Polylinie|Symbol (Punkt)|Textelement|Gefüllte Fläche|Bild|WMS|Böschung");
const QString kDimension = QStringLiteral("Bemaßung");
const QString kNoYes = QStringLiteral("Nein|Ja");
const QString kByLayer = QStringLiteral("Von Layer");
// This order differs from the values of m_nSrcTextBack, where 0 is transparent and 1 the fill
// colour; Rows swaps the two when it picks the text.
const QString kTextBacks = QStringLiteral("Füllfarbe|Transparent|Hintergrundfarbe");
const QString kImageColours = QStringLiteral("Originalfarbe|Farbverlauf|Von Layer");
const QString kSpacings = QStringLiteral("Dynamisch|Fest");
// Row names and keys alternate.
const QString kPolylineRows = QStringLiteral("Linienart|15|Linienartfaktor|17|Symbole freistellen|18");
// In these lists a value belongs to a row by position only. A pair added, removed or moved here
// needs the same change in the value list in Rows, or later values appear under the wrong name and
// key.
const QString kSymbolRows = QStringLiteral("Drehung (°)|5|Größe (mm)|6|Symbol|7");
const QString kTextRows =
    QStringLiteral("Drehung (°)|8|Texthöhe (mm)|9|Ankerposition|10|Zusatz|11|Schrift|12|Neigung (°)|13|"
                   "Dehnungsfaktor|14|Hintergrund transparent|31|Hintergrundfarbe|39|Zuordnungslinie zeichnen|32|"
                   "Symbole freistellen|33");
const QString kDimensionTextRows = QStringLiteral(
    "Texthöhe (mm)|100|Schrift|101|Neigung (°)|102|Dehnungsfaktor|103|Transparenz?|104|Rundung|105");
const QString kAreaRows =
    QStringLiteral("Linienart|20|Linienartfaktor|22|Füllmuster|19|Füllmusterfaktor|23|Füllmusterdrehung (°)|24|"
                   "Drehung auf längste Seite beziehen|25|Umgrenzung sichtbar|26");
const QString kImageRows = QStringLiteral("Drehung (°)|27|Skalierung|28|Bildposition festhalten|29|Bildfarbe|30");
const QString kSlopeRows = QStringLiteral(
    "Linienart|35|Linienartfaktor|37|Oberkante/Unterkante sichtbar?|38|Verhältnis kurz / lang|40|Schraffenabstand|41");
/// Decimals a dimension text takes at most.
constexpr int kMaxDecimals = 6;

QString Part(const QString& parts, int index)
{
    // An index past the last part gives an empty string.
    return parts.section(u'|', index, index);
}

QString Number(double value)
{
    // asprintf ignores the locale, so the decimal separator is a point: 2.5 gives "2.500".
    return QString::asprintf("%.3f", value);
}

QString YesNo(int flag)
{
    return Part(kNoYes, flag ? 1 : 0);
}

QString LineTypeName(const KxLineType* lineType)
{
    return lineType ? lineType->GetName() : kByLayer;
}

/// Whole turns added or taken until 0 <= angle < 360.
double InTurn(double angle)
{
    // fmod keeps the sign, so -30 stays -30 and needs one turn added to become 330, while 725
    // becomes 5. A tiny negative angle plus 360 can round to exactly 360, which the last line
    // turns into 0 to keep the range half open.
    if (!std::isfinite(angle)) return 0.0;
    angle = std::fmod(angle, 360.0);
    if (angle < 0.0) angle += 360.0;
    return angle >= 360.0 ? 0.0 : angle;
}

int Whole(double value)
{
    // lround has no defined result for NaN or infinity, so these become 0.
    return std::isfinite(value) ? int(std::lround(value)) : 0;
}

/// The direction (degrees) of the longest side of the closed outline of n vertices, 0 without a side.
double LongestSideAngle(const double* d, std::int64_t n)
{
    // A vertex takes four slots, with x in the first and y in the second. The modulo adds the
    // closing side from the last vertex back to the first.
    double longest = 0.0;
    double angle = 0.0;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t j = (i + 1) % n;
        const double dx = d[4 * j] - d[4 * i];
        const double dy = d[4 * j + 1] - d[4 * i + 1];
        const double length = std::hypot(dx, dy);
        // Only a strictly longer side replaces the current one, so the first of equal sides
        // decides. A rectangle from (0,0) by (10,0) and (10,5) to (0,5) gives 0 and not the 180 of
        // the opposite side; sides of zero length are passed over.
        if (length <= longest) continue;
        longest = length;
        angle = std::atan2(dy, dx) * 180.0 / M_PI;
    }
    return angle;
}

/// The rows of the names and keys with their values in order.
std::vector<KxImportedProperties::Row> Zip(const QString& namesAndKeys, const QStringList& values)
{
    // Part i is a name, part i + 1 its key, and i / 2 the index of the value. The loop ends with
    // the shorter of the two lists, so a surplus name or value is dropped.
    const QStringList parts = namesAndKeys.split(u'|');
    std::vector<KxImportedProperties::Row> rows;
    for (qsizetype i = 0; i + 1 < parts.size() && i / 2 < values.size(); i += 2)
        rows.push_back({parts[i], parts[i + 1].toInt(), values[i / 2]});
    return rows;
}

QString RgbText(std::uint32_t colour)
{
    // Red is in the lowest byte: 0x0000FF gives "RGB(255,0,0)".
    return QStringLiteral("RGB(%1,%2,%3)").arg(colour & 0xFF).arg((colour >> 8) & 0xFF).arg((colour >> 16) & 0xFF);
}
} // namespace kximportedproperties

// The layer, symbol, pattern and line type pointers in the result are borrowed, so it must not be
// used after those objects are gone. Fields of other kinds keep their defaults, which is why Rows
// chooses by m_nSrcKind.
KxImportedProperties KxImportedProperties::Read(const tagDRAWDESC* e, double planAngle, int callerKind)
{
    using namespace kximportedproperties;
    KxImportedProperties p;
    // The default kind of -1 makes Rows return an empty list for a null element.
    if (!e) return p;
    p.m_nSrcKind = int(e->nType);
    p.m_pSrcLayer = e->pLayer;
    if (KxLayer::HasRgbColor(e->dwPen)) {
        p.m_nSrcColor = 2;
        p.m_crSrc = e->dwPen & KxLayer::kPenRgbMask;
    } else {
        p.m_nSrcColor = 1;
        p.m_crSrc = e->pLayer ? e->pLayer->GetColor() : 0;
    }
    p.m_bSrcWeightApplies = e->nType == kDrawText ? 0 : 1;
    const int weight = KxLayer::ExtractWeightInfo(e->dwPen);
    // Weight 0 becomes 2 and weight 9 becomes 11, which leaves 1 for a negative result, meaning by
    // layer.
    p.m_nSrcWeight = weight >= 0 ? weight + 2 : 1;
    const double* d = KxDrawDesc::Slots(e);
    // What pResource points to depends on the kind, a symbol here but a line type for polylines,
    // areas and slopes, so each cast is valid only within its own case.
    switch (e->nType) {
    case kDrawSymbol:
        p.m_pSrcSymbol = static_cast<KxSymbol*>(e->pResource);
        p.m_dSrcSymbolSize = d[3] * 10.0;
        // The subtraction can leave the range: a stored 100 with a plan angle of 130 gives -30,
        // which InTurn makes 330.
        p.m_dSrcSymbolAngle = InTurn(d[4] - planAngle);
        break;
    case kDrawText:
        p.ReadText(e, planAngle, callerKind);
        break;
    case kDrawPolyline:
        p.m_bSrcGaps = KxDrawBase::HasGaps(e) != 0 ? 1 : 0;
        p.m_dSrcLineFactor = KxDrawBase::GetLineFactor(e);
        p.m_pSrcLineType = static_cast<KxLineType*>(e->pResource);
        break;
    case kDrawArea:
        p.ReadArea(e);
        break;
    case kDrawImage:
        p.ReadImage(e, planAngle);
        break;
    case kDrawSlope:
        p.ReadSlope(e);
        break;
    default:
        break;
    }
    return p;
}

void KxImportedProperties::ReadText(const tagDRAWDESC* e, double planAngle, int callerKind)
{
    using namespace KxDrawDesc;
    const double* d = Slots(e);
    // The call fills two fields, the font as its result and the extra through the pointer.
    m_nSrcFont = int(KxDrawBase::GetFontOfText(e, &m_nSrcTextExtra));
    m_dSrcTextHeight = d[kTextHeight] * 10.0;
    m_dSrcStretch = d[kTextWidth];
    m_dSrcSlant = kximportedproperties::InTurn(d[kTextSlant]);
    // A dimension task takes decimals and transparency instead of angle, anchor, background and
    // leader, which stay at their defaults. Rows must therefore get the same callerKind as Read,
    // or it would list values that were not read.
    if (IsDimensionTask(callerKind)) {
        const QString text = QString::fromUtf16(TextAt(e, kTextSlots));
        m_nSrcDecimals = std::min(CountDecimals(text), kximportedproperties::kMaxDecimals);
        m_bSrcTransparent = kximportedproperties::Whole(d[kTextBackMode]) == 2 ? 0 : 1;
        return;
    }
    m_dSrcTextAngle = kximportedproperties::InTurn(d[kTextAngle] - planAngle);
    m_nSrcAnchor = int(e->nInfo);
    m_nSrcTextBack = kximportedproperties::Whole(d[kTextBackMode]);
    m_crSrcTextBack = std::uint32_t(kximportedproperties::Whole(d[kTextBackColor]));
    m_bSrcLeader = kximportedproperties::Whole(d[kTextRefFlag]);
    m_bSrcGaps = KxDrawBase::HasGaps(e);
}

void KxImportedProperties::ReadArea(const tagDRAWDESC* e)
{
    const std::int64_t n = KxDrawDesc::VertexCount(e);
    const double* d = KxDrawDesc::Slots(e);
    // The slots behind the outline move with the number of vertices, so they are addressed from
    // this one: the border flag is one slot further, the pattern rotation four.
    const std::int64_t factorSlot = KxDrawDesc::LineFactorSlot(n);
    m_dSrcPatternFactor = KxDrawBase::GetPatternFactor(e);
    double angle = d[factorSlot + 4];
    if (angle < 0.0) {
        // A negative rotation is referred to the longest side of the outline.
        angle -= kximportedproperties::LongestSideAngle(d, n);
        // A stored -30 with a longest side at 45 gives -75 and then 285. No check against 360 is
        // needed: the side angle is never below -180, so a negative start stays under 180 after
        // the subtraction.
        while (angle < 0.0)
            angle += 360.0;
        m_bSrcLongestSide = 1;
    }
    m_dSrcPatternAngle = angle;
    // The flag is stored as an integer, not as a double like its neighbours. The cast is there
    // because the const record is passed to IntSlot as a non-const pointer; nothing is written
    // through it.
    m_bSrcBorder = *KxDrawDesc::IntSlot(const_cast<tagDRAWDESC*>(e), factorSlot + 1) != 0 ? 1 : 0;
    m_pSrcPattern = KxDrawBase::GetAreaPattern(e);
    m_dSrcAreaLineFactor = KxDrawBase::GetLineFactor(e);
    m_pSrcAreaLineType = static_cast<KxLineType*>(e->pResource);
}

void KxImportedProperties::ReadImage(const tagDRAWDESC* e, double planAngle)
{
    const double* d = KxDrawDesc::Slots(e);
    m_dSrcImageScale = d[2];
    m_dSrcImageAngle = kximportedproperties::InTurn(d[3] - planAngle);
    m_bSrcKeepImage = KxDrawBase::IsImageFixed(e);
    // The order of the tests matters: a negative value in either colour slot means original
    // colours, whatever the pen says. Only then does the pen decide between layer colour and
    // gradient, so the slots are converted to unsigned only when neither is negative.
    if (d[4] < 0.0 || d[5] < 0.0) {
        m_nSrcImageColor = 0;
        return;
    }
    if (!KxLayer::HasRgbColor(e->dwPen)) {
        m_nSrcImageColor = 2;
        return;
    }
    m_nSrcImageColor = 1;
    m_crSrcImageFrom = std::uint32_t(d[4]);
    m_crSrcImageTo = std::uint32_t(d[5]);
}

void KxImportedProperties::ReadSlope(const tagDRAWDESC* e)
{
    const double* d = KxDrawDesc::Slots(e);
    m_dSrcSlopeLineFactor = d[0];
    m_dSrcHatchSpacing = d[1];
    m_strSrcRatio = FormatDouble(d[2], 3);
    // The flag is kept in a double slot, so it is rounded to an integer first.
    m_bSrcSlopeEdges = kximportedproperties::Whole(d[3]);
    m_pSrcSlopeLineType = static_cast<KxLineType*>(e->pResource);
}

std::vector<KxImportedProperties::Row> KxImportedProperties::Rows(int callerKind, double imageScale) const
{
    using namespace kximportedproperties;
    switch (m_nSrcKind) {
    case kDrawPolyline:
        return Zip(kPolylineRows, {LineTypeName(m_pSrcLineType), Number(m_dSrcLineFactor), YesNo(m_bSrcGaps)});
    case kDrawSymbol:
        return Zip(kSymbolRows, {Number(m_dSrcSymbolAngle), Number(m_dSrcSymbolSize),
                                 m_pSrcSymbol ? m_pSrcSymbol->GetName() : QString()});
    case kDrawText:
        if (IsDimensionTask(callerKind))
            return Zip(kDimensionTextRows,
                       {Number(m_dSrcTextHeight), QString::number(m_nSrcFont), Number(m_dSrcSlant),
                        Number(m_dSrcStretch), YesNo(m_bSrcTransparent), QString::number(m_nSrcDecimals)});
        // The background value 0 picks part 1 ("Transparent"), 1 picks part 0 ("Füllfarbe") and
        // other values part 2 ("Hintergrundfarbe").
        return Zip(kTextRows,
                   {Number(m_dSrcTextAngle), Number(m_dSrcTextHeight), QString::number(m_nSrcAnchor),
                    QString::number(m_nSrcTextExtra), QString::number(m_nSrcFont), Number(m_dSrcSlant),
                    Number(m_dSrcStretch), Part(kTextBacks, m_nSrcTextBack == 0 ? 1 : m_nSrcTextBack == 1 ? 0 : 2),
                    RgbText(m_crSrcTextBack), YesNo(m_bSrcLeader), YesNo(m_bSrcGaps)});
    case kDrawArea:
        return Zip(kAreaRows, {LineTypeName(m_pSrcAreaLineType), Number(m_dSrcAreaLineFactor),
                               m_pSrcPattern ? m_pSrcPattern->GetName() : QString(), Number(m_dSrcPatternFactor),
                               Number(m_dSrcPatternAngle), YesNo(m_bSrcLongestSide), YesNo(m_bSrcBorder)});
    case kDrawImage:
        // The scale shown is the caller's, not m_dSrcImageScale as stored. The clamp keeps the
        // index within the three colour texts.
        return Zip(kImageRows, {Number(m_dSrcImageAngle), Number(imageScale), YesNo(m_bSrcKeepImage),
                                Part(kImageColours, std::clamp(m_nSrcImageColor, 0, 2))});
    case kDrawSlope:
        // A spacing of 0 or more is shown as "Fest", a negative one as "Dynamisch"; the number
        // itself is not listed.
        return Zip(kSlopeRows, {LineTypeName(m_pSrcSlopeLineType), Number(m_dSrcSlopeLineFactor),
                                YesNo(m_bSrcSlopeEdges), m_strSrcRatio,
                                Part(kSpacings, m_dSrcHatchSpacing >= 0.0 ? 1 : 0)});
    default:
        return {};
    }
}

QString KxImportedProperties::KindText(int kind, int callerKind)
{
    using namespace kximportedproperties;
    // A kind outside 1 to 7 gives an empty text. For a dimension task kind 3 reads "Bemaßung
    // (Textelement)".
    const QString text = kind >= 1 && kind <= 7 ? Part(kKinds, kind - 1) : QString();
    return IsDimensionTask(callerKind) ? kDimension + QStringLiteral(" (") + text + u')' : text;
}

int KxImportedProperties::ListApplies(int kind, int callerKind)
{
    if (kind == callerKind) return 1;
    if (!IsDimensionTask(callerKind)) return 0;
    // A picked symbol applies to caller 102 but not to 101, while a text applies to each of the
    // callers 100 to 103.
    return kind == kDrawText || (callerKind == 101 && kind == kDrawPolyline) ||
                   (callerKind == 102 && kind == kDrawSymbol) || (callerKind == 103 && kind == kDrawArea)
               ? 1
               : 0;
}

int KxImportedProperties::PenApplies(int kind, int callerKind)
{
    // One image or web map on either side is enough to rule the pen out.
    return kind == kDrawImage || kind == kDrawWMS || callerKind == kDrawImage || callerKind == kDrawWMS ? 0 : 1;
}

int KxImportedProperties::CountDecimals(const QString& text)
{
    // The later of the two separators counts, so the comma in "1.234,50" wins and the result is 2.
    // lastIndexOf gives -1 for a missing one, so the maximum is negative only if both are missing.
    const qsizetype separator = std::max(text.lastIndexOf(u','), text.lastIndexOf(u'.'));
    if (separator < 0) return 0;
    int digits = 0;
    for (qsizetype i = separator + 1; i < text.size(); ++i)
        if (text[i].isDigit()) ++digits;
    return digits;
}
