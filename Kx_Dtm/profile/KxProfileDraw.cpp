// KxProfile: drawing the profile into the project's plan view, its descriptions, tips and property lines, and its
// list through the report templates of its type.

#include "api/KxProfile.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisDraw.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxRect.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxDC.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"
#include "points/KxPointCoordTexts.h"
#include "profile/KxProfilesFacade.h"
#include "utilities/KxNumbers.h"

#include <QFont>

#include <cmath>
#include <vector>

namespace kxprofiledraw
{
// Shows a profile in the plan view, as short texts and as a printed list, with the profile type
// deciding the form each time. A long section is drawn by the axis drawing as a stretch parallel
// to its axis, a cross section as one straight trace with its station as label, while detail
// points have no trace and appear only through DrawPoints. The station member holds the distance
// from the axis for a long section and the station for a cross section, so the same value is
// formatted differently. Descriptions and tips take their wording from the string table registered
// here.
constexpr unsigned kTipLong = 16650;
constexpr unsigned kTipCross = 16651;
constexpr unsigned kDescDetail = 16654;
constexpr unsigned kDescLong = 16655;
constexpr unsigned kDescCross = 16656;
constexpr unsigned kShortLong = 16657;
constexpr unsigned kShortCross = 16658;
constexpr unsigned kInfoProfile = 16659;
constexpr unsigned kInfoAxis = 16660;
constexpr unsigned kInfoLength = 16661;
constexpr unsigned kInfoPoints = 16662;
/// Labels of this height (pixels) or less are not written.
constexpr int kSmallestLabel = 3;
/// A trace shorter than this (m) gets no label.
constexpr double kShortTrace = 1e-8;
/// The half size of a point's cross (pixels).
constexpr int kCross = 2;
/// The unit argument of the polar point: gon.
constexpr unsigned kGon = 2;

int Trunc(double value)
{
    return static_cast<int>(std::trunc(value));
}

/// The text direction (tenths of a degree, counter-clockwise) of a trace across the direction (gon). Rounded, not
/// cut: the directions of the alignments come in gon by the factor 63.66197723, which puts a trace across an
/// alignment due east at 99.99999999 gon, and that would turn its label by a tenth of a degree.
int Escapement(double direction)
{
    // A direction of 100 gon gives -900, a quarter turn clockwise; 99.99999999 gon would be cut to
    // -899 but is rounded to -900.
    return static_cast<int>(std::lround(-direction * 180.0 / 200.0 * 10.0));
}

QPoint Pixel(const KxAxisDraw::Transform& transform, const KxPoint& point)
{
    return transform.Pixel(point.x, point.y);
}

/// The report template of the profile type; empty for another type.
QString ListTemplate(unsigned type)
{
    switch (type) {
    case KxProfile::kDetailPoints:
        return QStringLiteral("Profile.List1");
    case KxProfile::kLongSection:
        return QStringLiteral("Profile.List2");
    case KxProfile::kCrossSection:
        return QStringLiteral("Profile.List3");
    // An empty name makes List give up before it asks for a template.
    default:
        return QString();
    }
}

/// The row fields of one point.
void ListPoint(KxReports& reports, const PTPROF& point, int maxAttributes)
{
    reports.SetListValue(QStringLiteral("$NAME"), point.name);
    // The point's flags go along with each coordinate, so the formatting knows which of them the
    // point has.
    reports.SetListValue(QStringLiteral("DIST"), KxPointCoordTexts::FormatX(point.offset, point.flags, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("STAT"), KxPointCoordTexts::FormatY(point.station, point.flags, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("HEIGHT"),
                         KxPointCoordTexts::FormatZ(point.elevation, point.flags, 0, u'.', 0));
    const KxObjectType* type = point.objInfo.pObjType;
    // A point may have no object type; its three type fields are then set to empty texts.
    reports.SetListValue(QStringLiteral("$CODE"), type ? type->GetCode() : QString());
    reports.SetListValue(QStringLiteral("$TEXT"), type ? type->GetDescription() : QString());
    reports.SetListValue(QStringLiteral("$LAYER"), type ? type->GetLayerName() : QString());
    const QString code = KxObjectTypes::CodeFromObjInfo(point.objInfo);
    reports.SetListValue(QStringLiteral("$INFO1"), code);
    // Each info field is set twice, as text under the name with "$" and as a whole number under
    // the name without it.
    reports.SetListValue(QStringLiteral("INFO1"), static_cast<std::int64_t>(GetInt(code)));
    std::vector<QString> attributes;
    KxObjectType::AttributesToStrings(point.objInfo.attributes, attributes);
    // Number 1 is taken by the code, so attributes start at 2: with maxAttributes 3 the fields 2
    // to 4 are filled from slots 0 to 2. Fields beyond the point's own attributes are set to an
    // empty text, so each row sets the same fields.
    for (int k = 2; k <= maxAttributes + 1; ++k) {
        const std::size_t slot = static_cast<std::size_t>(k - 2);
        const QString text = slot < attributes.size() ? attributes[slot] : QString();
        reports.SetListValue(QStringLiteral("$INFO%1").arg(k), text);
        reports.SetListValue(QStringLiteral("INFO%1").arg(k), static_cast<std::int64_t>(GetInt(text)));
    }
}
} // namespace kxprofiledraw

KXW_REGISTER_RESOURCES(KxProfileDraw)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The numbers repeat the constants at the top of the file and must be changed together with
    // them. The placeholders must also match, in order and kind, the arguments passed where a text
    // is formatted.
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {16650, "LP "},
        {16651, "QP "},
        {16654, "Einzelpunkte zur Bezugsachse %s"},
        {16655, "Längsprofil (im Abstand %.3f) zur Bezugsachse %s"},
        {16656, "Querprofil in Station %s"},
        {16657, "LP: Abst. %s"},
        {16658, "QP: %s"},
        {16659, "Profil \t%s"},
        {16660, "Bezugsachse \t%s"},
        {16661, "Profillänge \t%.4f"},
        {16662, "Punktanzahl \t%d"},
    };
    for (const auto& s : strings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

void KxProfile::Draw(kxw::DC& dc, double scaleX, double originX, double scaleY, double originY, const KxRect* clip,
                     double axisValue, int label, double textHeight)
{
    if (m_type == kDetailPoints || !m_initialised) return;
    KxRect box;
    if (!GetMinMaxBox(box)) return;
    // Without a clip rectangle the trace is drawn in any case; the box is still needed, as a
    // profile without one is not drawn.
    if (clip && !clip->IsOverlappedBy(box)) return;
    const KxAxisDraw::Transform transform{scaleX, originX, scaleY, originY};
    if (m_type == kLongSection) {
        const KxAxis* axis = GetAxis();
        // A long section follows its axis and cannot be drawn without it.
        if (!axis) return;
        KxAxisDraw::Options options;
        // For this type the member is the distance from the axis, and the stretch runs between the
        // smallest and largest station of the points.
        options.offset = m_station;
        options.clip = clip;
        options.markSize = 0.0;
        options.tolerance = axisValue;
        options.from = m_minStation;
        options.to = m_maxStation;
        options.labels = 1;
        options.textSize = 0.0;
        KxAxisDraw::Draw(dc, *axis, KxAxisViewParams(), transform, options);
        return;
    }
    // Only the outermost offsets count: the trace is straight in plan, so the points between them
    // would add nothing.
    const KxPoint first = TransformToUtm(m_station, m_minOffset);
    const KxPoint last = TransformToUtm(m_station, m_maxOffset);
    dc.MoveTo(kxprofiledraw::Pixel(transform, first));
    dc.LineTo(kxprofiledraw::Pixel(transform, last));
    if (!label) return;
    const double perCm = kxw::ScreenInfo::Current().PixelsPerCmX();
    // Dividing by 1000 and multiplying by the pixels per metre takes the text height from
    // millimetres to pixels, enlarged by a quarter: 2 mm at 40 pixels per cm give 2 * 1.25 / 1000
    // * 4000 = 10. The added 0.5 turns the cut into rounding.
    const int height = kxprofiledraw::Trunc(textHeight * 1.25 / 1000.0 * (perCm * 100.0) + 0.5);
    // Leaves before the font, escapement and alignment are changed, so there is nothing to
    // restore.
    if (height <= kxprofiledraw::kSmallestLabel) return;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(height);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    // The three previous settings are kept and put back in reverse order below, also when no label
    // is written.
    const QFont previousFont = dc.SelectFont(font);
    const int previousEscapement = dc.SetTextEscapement(kxprofiledraw::Escapement(m_direction));
    const unsigned previousAlign = dc.SetTextAlign(kxw::TA_LEFT | kxw::TA_BASELINE);
    const double length = first.DistTo(last);
    // Also guards the divisions by the length: a profile whose points share one offset has a trace
    // of length zero.
    if (length > kxprofiledraw::kShortTrace) {
        // Half a text height in plan units: 10 pixels at 2 pixels per metre give 2.5 m, so the gap
        // stays the same on the screen at any scale.
        const double beyond = height * 0.5 / scaleX;
        // The difference divided by the length is the unit vector of the trace, so the label
        // starts beyond the end at the largest offset.
        const KxPoint end(last.x + (last.x - first.x) / length * beyond, last.y + (last.y - first.y) / length * beyond);
        const KxPoint at = end.CalcPolar(height * 0.5 / scaleY, -m_direction, kxprofiledraw::kGon);
        const QPoint pixel = kxprofiledraw::Pixel(transform, at);
        dc.ExtTextOut(pixel.x(), pixel.y(), 0, QRect(), KxAxisTexts::FormatStation(m_station, 3, 0));
    }
    dc.SetTextAlign(previousAlign);
    dc.SetTextEscapement(previousEscapement);
    dc.SelectFont(previousFont);
}

void KxProfile::DrawPoints(kxw::DC& dc, double scaleX, double originX, double scaleY, double originY,
                           const KxRect* clip)
{
    if (!m_initialised) return;
    if (clip) {
        KxRect box;
        // A profile without a box is skipped only when there is a clip rectangle to test it
        // against.
        if (!GetMinMaxBox(box) || !clip->IsOverlappedBy(box)) return;
    }
    const KxAxis* axis = GetAxis();
    if (!axis) return;
    const KxAxisDraw::Transform transform{scaleX, originX, scaleY, originY};
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const PTPROF& point = m_points[i];
        // Compares neighbours in profile order without their names, so of several equal points in
        // a row only the first gets a cross and a name.
        if (i > 0 && IsEqualPoint(point, m_points[i - 1], 1, 0, kTolerance)) continue;
        KxPoint plan;
        if (m_type == kCrossSection) {
            // Points of a cross section are converted with the profile's own transformation; for
            // the other types the axis gives the position from station and offset.
            plan = TransformToUtm(point);
        } else {
            double position[2] = {0.0, 0.0};
            double direction[4] = {};
            axis->GetPosition(point.station, point.offset, position, direction, 0);
            plan = KxPoint(position[0], position[1]);
        }
        const QPoint pixel = kxprofiledraw::Pixel(transform, plan);
        const int c = kxprofiledraw::kCross;
        dc.MoveTo(pixel.x() - c, pixel.y() - c);
        dc.LineTo(pixel.x() + c, pixel.y() + c);
        dc.MoveTo(pixel.x() - c, pixel.y() + c);
        dc.LineTo(pixel.x() + c, pixel.y() - c);
        QString name = point.name;
        // Stored names are filled with blanks on the left, which would push the text away from its
        // cross.
        while (name.startsWith(QLatin1Char(' ')))
            name.remove(0, 1);
        dc.ExtTextOut(pixel.x() + c, pixel.y(), 0, QRect(), name);
    }
}

QString KxProfile::GetDescription(int shortForm) const
{
    // Used by the default branch only; a long section formats the same member as a distance.
    const QString station = KxAxisTexts::FormatStation(m_station, 3, 0);
    switch (m_type) {
    case kDetailPoints:
        return shortForm ? QString() : kxw::Format(kxw::LoadString(kxprofiledraw::kDescDetail), m_axisName);
    case kLongSection:
        if (shortForm) return kxw::Format(kxw::LoadString(kxprofiledraw::kShortLong), FormatDouble(m_station, 3, 0, 0));
        return kxw::Format(kxw::LoadString(kxprofiledraw::kDescLong), m_station, m_axisName);
    // Covers cross sections and any type not named above.
    default:
        return kxw::Format(kxw::LoadString(shortForm ? kxprofiledraw::kShortCross : kxprofiledraw::kDescCross),
                           station);
    }
}

QString KxProfile::GetTipText(double x, double y, double tolerance, int decimals)
{
    // The whole trace lies at one station, so the position and the tolerance play no part for a
    // cross section.
    if (m_type == kCrossSection)
        return kxw::LoadString(kxprofiledraw::kTipCross) + KxAxisTexts::FormatStation(m_station, 3, 1);
    if (m_type != kLongSection) return QString();
    double station = 0.0;
    double offset = 0.0;
    // The station shown is the one at the given position, not a property of the profile; where no
    // axis position is found there is no tip.
    if (!GetAxisPos(x, y, tolerance, station, offset)) return QString();
    return kxw::LoadString(kxprofiledraw::kTipLong) + KxAxisTexts::FormatStation(station, decimals, 0);
}

QString KxProfile::GetInfo(int kind) const
{
    // Kinds 1 to 4 give a label and a value separated by a tab, 0 and 6 the bare value; any other
    // number, 5 included, gives an empty text.
    switch (kind) {
    case 0:
        return KxProfilesFacade::GetProfileTypeDesc(this);
    case 1:
        return kxw::Format(kxw::LoadString(kxprofiledraw::kInfoProfile), KxProfilesFacade::GetProfileTypeDesc(this));
    case 2:
        return kxw::Format(kxw::LoadString(kxprofiledraw::kInfoAxis), m_axisName);
    case 3:
        return kxw::Format(kxw::LoadString(kxprofiledraw::kInfoLength), GetLength());
    case 4:
        return kxw::Format(kxw::LoadString(kxprofiledraw::kInfoPoints), static_cast<std::int64_t>(m_points.size()));
    case 6:
        return m_axisName;
    default:
        return QString();
    }
}

int KxProfile::List(KxReports& reports, int maxAttributes)
{
    // An empty profile counts as success without any output, whereas 0 means that the type has no
    // template or that it could not be loaded.
    if (m_points.empty()) return 1;
    const QString name = kxprofiledraw::ListTemplate(m_type);
    if (name.isEmpty() || !reports.LoadTemplate(name, 0)) return 0;
    // Values for the whole list are set once after the template is loaded and before the rows of
    // the points.
    reports.SetListValue(QStringLiteral("$AXNAME"), m_axisName);
    reports.SetListValue(QStringLiteral("COUNT"), static_cast<std::int64_t>(m_points.size()));
    reports.SetListValue(QStringLiteral("STATION"), GetStation());
    for (const PTPROF& point : m_points)
        kxprofiledraw::ListPoint(reports, point, maxAttributes);
    return reports.OutputList(1);
}
