// KxAxisDetailPoints: height texts, positions, clicks, the listing and the storing of detail points along an
// alignment.

#include "axistasks/KxAxisDetailPoints.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "surface/KxSurface.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxaxisdetailpoints
{
constexpr unsigned kStopPicture = 1095;
// The cut to this length happens on storing only; the listing prints the whole trimmed name. Two
// names that agree in their first 16 characters are therefore stored under the same text.
constexpr int kNameLength = 16;
// A computed height lives on only as text in its row, so whatever these decimals round away is
// gone for the later steps: 100.0004 is kept as 100.000.
constexpr int kDecimals = 3;
/// A difference to the reference height below this (m) is none.
constexpr double kNoDifference = 1e-5;

QString Height(double value)
{
    return FormatDouble(value, kDecimals);
}

/// The bearing in [0, 400) gon.
double Positive(double bearing)
{
    // At most one turn is added, so the range holds for input from -400 up to below 400: -50
    // becomes 350.
    return bearing < 0.0 ? bearing + 400.0 : bearing;
}

/// The row's station: a station text ("0+123.456") or a plain number.
double Station(const KxAxisDetailPoints::Row& row)
{
    // The 3D mode does not come through here: its station column holds a length along the spatial
    // alignment, which Locate reads as a bare number.
    return KxAxisTexts::ReadStation(row.station.trimmed());
}

QString StoredName(const QString& name)
{
    return name.trimmed().left(kNameLength);
}
} // namespace kxaxisdetailpoints

KXW_REGISTER_RESOURCES(KxAxisDetailPoints)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The order is fixed: Classify adds the position of a prefix in this list to kAxis to get
    // modes 2 to 5, and RowHeight goes back from mode to prefix the same way.
    r.AddString(module, KxAxisDetailPoints::kPrefixesText, QStringLiteral("A=|D=|a=|d="));
    r.AddString(module, KxAxisDetailPoints::kCancelText,
                QString::fromUtf8("Sie haben mehr als %d Punkte eingegeben.\n\nWollen Sie Ihre eingegebenen Daten "
                                  "verlieren?|Ja|Nein"));
    r.AddString(module, KxAxisDetailPoints::kFailedText,
                QString::fromUtf8("Der Punkt %s konnte nicht berechnet werden.\n\nMögliche Ursachen:\n- Die "
                                  "angegebene Station liegt ausserhalb des Stationsbereichs der Achse.\n- Die "
                                  "Achsgeometrie lässt an dieser Station keine Berechnung zu."));
}

// Axis, project and feedback are held by address and not owned, so they must outlive this object.
KxAxisDetailPoints::KxAxisDetailPoints(const KxAxis& axis, const KxProject* project, KxFeedback& feedback)
    : m_axis(axis), m_pProject(project), m_feedback(&feedback)
{}

const QString& KxAxisDetailPoints::Module()
{
    static const QString module = QStringLiteral("AxisDlg");
    return module;
}

QStringList KxAxisDetailPoints::Prefixes()
{
    QStringList prefixes = kxw::LoadString(kPrefixesText).split(u'|');
    // A text with fewer than four parts would leave modes without a prefix, so the built-in four
    // then replace it as a whole. Parts beyond the fourth are dropped below.
    if (prefixes.size() < 4) prefixes = QStringList{"A=", "D=", "a=", "d="};
    return prefixes.mid(0, 4);
}

int KxAxisDetailPoints::NamedCount(const std::vector<Row>& rows)
{
    int n = 0;
    for (const Row& row : rows)
        n += row.IsPoint() ? 1 : 0;
    return n;
}

// ---- Height texts ------------------------------------------------------------------------------------------------

int KxAxisDetailPoints::Classify(const QString& text)
{
    // The prefix test below reads text[0], so an empty text has to leave first. The text is
    // expected trimmed, as the callers here pass it: a leading blank would hide a prefix and shift
    // the sign positions.
    if (text.isEmpty()) return kPlain;
    const QStringList prefixes = Prefixes();
    // Only the first character is compared, and its case separates the modes: "A" gives 2, "a"
    // gives 4. Prefixes are tested before signs, so "a=100.000+0.500" is mode 4 and not mode 1.
    for (int i = 0; i < int(prefixes.size()); ++i)
        if (!prefixes[i].isEmpty() && text[0] == prefixes[i][0]) return kAxis + i;
    // A sign in front belongs to the number, so the searches start behind it: "-12.500" stays
    // plain, while "100.000-0.500" has its minus at index 7 and is a reference text.
    if (text.indexOf(u'+', 1) >= 0 || text.indexOf(u'-', 2) >= 0) return kReference;
    return kPlain;
}

void KxAxisDetailPoints::SplitReference(const QString& text, double* base, double* difference)
{
    qsizetype at = text.indexOf(u'+', 1);
    if (at < 0) {
        // Without a plus, the second minus splits the text, since the first may be the sign of the
        // base: "-100.000-0.300" splits at index 8 into -100.000 and -0.300. A single minus, as in
        // "100.000-0.300", is itself the split.
        const qsizetype first = text.indexOf(u'-');
        const qsizetype second = first >= 0 ? text.indexOf(u'-', first + 1) : -1;
        at = second >= 0 ? second : first;
    }
    const double b = at >= 0 ? GetDouble(text.left(at)) : GetDouble(text);
    // The cut starts at the sign, so the difference carries it and the height is a plain sum of
    // both parts.
    const double d = at >= 0 ? GetDouble(text.mid(at)) : 0.0;
    if (base) *base = b;
    if (difference) *difference = d;
}

std::optional<double> KxAxisDetailPoints::HeightOfText(const QString& text)
{
    const QString t = text.trimmed();
    // No value is not the same as height 0: Store marks a point as having a height only when a
    // value comes back.
    if (t.isEmpty()) return std::nullopt;
    if (Classify(t) != kReference) return GetDouble(t);
    double base = 0.0, difference = 0.0;
    SplitReference(t, &base, &difference);
    return base + difference;
}

std::optional<double> KxAxisDetailPoints::ReferenceHeight(int mode, double station, double offset) const
{
    // Modes 0 and 1 refer to nothing on the alignment and end here, as does an alignment without
    // gradient elements.
    if (mode < kAxis || mode > kAboveSurface || m_axis.GetVtElementCount() == 0) return std::nullopt;
    const std::int64_t element = m_axis.GetVtElement(station);
    if (element < 0) return std::nullopt;
    double height = m_axis.GetElevation(element, station, 1);
    if (mode == kAxis || mode == kAboveAxis) return height;
    const KxSurface* surface = m_pProject ? m_axis.GetSurface(*m_pProject) : nullptr;
    double rise = 0.0;
    // There is no fallback to the bare gradient height: a missing project, surface or rise gives
    // none, so modes 3 and 5 never get a height that lacks the rise.
    if (!surface || !surface->GetRise(station, offset, rise, 0.0, 1, 0)) return std::nullopt;
    return height + rise;
}

QString KxAxisDetailPoints::RowHeight(int mode, double reference, QString& field, double station, double offset) const
{
    using namespace kxaxisdetailpoints;
    if (mode == kPlain) return field;
    if (mode == kReference) {
        if (field.trimmed().isEmpty()) return field;
        const double difference = GetDouble(field.trimmed());
        if (std::fabs(difference) < kNoDifference) return QString();
        // The sign is written explicitly because Classify and SplitReference find the difference
        // by it; the magnitude follows without its own. Reference 100 and field "-0.5" give
        // "100.000-0.500".
        return Height(reference) + (difference < 0.0 ? QStringLiteral("-") : QStringLiteral("+")) +
               Height(std::fabs(difference));
    }
    const std::optional<double> height = ReferenceHeight(mode, station, offset);
    // The field goes back without a prefix, so a plain number in it is read as mode 0 from then
    // on.
    if (!height) return field;
    // The index is within the four prefixes, because ReferenceHeight gives a value for modes 2 to
    // 5 only.
    const QString prefix = Prefixes().value(mode - kAxis);
    if (mode == kAxis || mode == kSurface) {
        field = Height(*height);
        return prefix + field;
    }
    // The field holds the difference, the row holds the sum: 0.5 over a reference height of 100
    // becomes "a=100.500" in mode 4. The field itself stays as typed.
    return prefix + Height(GetDouble(field.trimmed()) + *height);
}

// Reverses RowHeight when called with the same station and offset. Both output pointers may be
// null; the reference is written in mode 1 only and otherwise keeps the caller's value.
QString KxAxisDetailPoints::FieldHeight(const QString& text, double station, double offset, int* mode,
                                        double* reference) const
{
    using namespace kxaxisdetailpoints;
    const QString t = text.trimmed();
    const int m = Classify(t);
    if (mode) *mode = m;
    if (m == kReference) {
        double base = 0.0, difference = 0.0;
        SplitReference(t, &base, &difference);
        if (reference) *reference = base;
        return Height(difference);
    }
    if (m == kPlain) return t;
    const double number = GetDouble(t);
    // Takes the reference height off the stored sum: "a=100.500" over 100 shows "0.500". Without a
    // reference height the full number is shown, though the mode is still reported as 4 or 5.
    if (m == kAboveAxis || m == kAboveSurface)
        if (const std::optional<double> height = ReferenceHeight(m, station, offset)) return Height(number - *height);
    return Height(number);
}

QString KxAxisDetailPoints::ImportedHeight(const QString& text, double station, double offset, int* mode) const
{
    using namespace kxaxisdetailpoints;
    const QString t = text.trimmed();
    const int m = Classify(t);
    if (mode) *mode = m;
    // Plain and reference texts do not depend on the alignment and pass through, merely trimmed.
    if (m < kAxis) return t;
    const std::optional<double> height = ReferenceHeight(m, station, offset);
    // The text keeps its prefix here, so it still matches the mode already reported.
    if (!height) return t;
    // The list holds modes 4 and 5 as the height itself ("a=" and difference + reference height), so an exported
    // row comes back as it was; modes 2 and 3 take the reference height there.
    const double value = m == kAxis || m == kSurface ? *height : GetDouble(t);
    return Prefixes().value(m - kAxis) + Height(value);
}

// ---- Positions and clicks ----------------------------------------------------------------------------------------

std::optional<KxAxisDetailPoints::Position> KxAxisDetailPoints::Locate(const Row& row, int listMode) const
{
    Position p;
    if (listMode == kSpatial) {
        // The curvature is not filled in this mode and stays 0; Report uses it for the standard
        // list only.
        double result[12] = {};
        if (m_axis.TransSpatial(GetDouble(row.station), GetDouble(row.offset), GetDouble(row.height), result,
                                nullptr) != 1)
            return std::nullopt;
        p.axisX = result[0];
        p.axisY = result[1];
        p.station = result[3];
        p.azimuth = kxaxisdetailpoints::Positive(result[4]);
        p.offsetX = result[6];
        p.offsetY = result[7];
        p.x = result[9];
        p.y = result[10];
        p.z = result[11];
        p.offset = GetDouble(row.offset);
        return p;
    }
    p.station = kxaxisdetailpoints::Station(row);
    p.offset = GetDouble(row.offset);
    double at[2] = {}, point[2] = {}, direction[4] = {};
    // The first call, at offset 0, gives the alignment point, the second the point itself. Both
    // write to the same direction array, so the order matters: bearing and curvature below must be
    // those at the offset, not those of the alignment.
    if (m_axis.GetPosition(p.station, 0.0, at, direction, 0) < 0) return std::nullopt;
    if (m_axis.GetPosition(p.station, p.offset, point, direction, 0) < 0) return std::nullopt;
    p.axisX = at[0];
    p.axisY = at[1];
    // Nothing moves the point by a Nue in standard mode, so both pairs are equal. The z value
    // stays 0; Store and the listing take the height from the row's text.
    p.offsetX = p.x = point[0];
    p.offsetY = p.y = point[1];
    p.azimuth = kxaxisdetailpoints::Positive(direction[2]);
    p.curvature = direction[3];
    return p;
}

bool KxAxisDetailPoints::Click(double x, double y, int listMode, double* first, double* second) const
{
    double from = 0.0, to = 0.0, result[2] = {};
    if (!m_axis.GetMinMaxStation(&from, &to, 1)) return false;
    // The window is the station range widened by the reach: an alignment from 0 to 500 takes
    // clicks at stations -200 to 700 and offsets -200 to 200.
    const int code =
        m_axis.GetStation(x, y, from - kClickReach, to + kClickReach, -kClickReach, kClickReach, result, nullptr);
    // The codes -1 and -2 are accepted along with positive ones. On refusal both outputs stay
    // untouched.
    if (code == 0 || code < -2) return false;
    // The result array has the offset first and the station second, the reverse of the outputs. In
    // 3D mode the horizontal station is turned into a length, since that is what the row's first
    // column holds there.
    if (first) *first = listMode == kSpatial ? m_axis.GetLength3D(result[1]) : result[1];
    if (second) *second = result[0];
    return true;
}

// ---- Listing and storing -----------------------------------------------------------------------------------------

void KxAxisDetailPoints::Failed(const Row& row) const
{
    m_feedback->Ask(Module(), kHelpId, kxaxisdetailpoints::kStopPicture, 0, kFailedText, row.name.trimmed());
}

void KxAxisDetailPoints::ReportStandard(KxReports& reports, const Row& row, const Position& p) const
{
    reports.SetListValue(QStringLiteral("STATION"), p.station);
    reports.SetListValue(QStringLiteral("OFFSET"), p.offset);
    reports.SetListValue(QStringLiteral("EAST"), p.x);
    reports.SetListValue(QStringLiteral("NORTH"), p.y);
    reports.SetListValue(QStringLiteral("EASTL"), p.axisX);
    reports.SetListValue(QStringLiteral("NORTHL"), p.axisY);
    // A mode-1 text is listed as the height it stands for.
    const QString height = row.height.trimmed();
    const bool reference = Classify(height) == kReference;
    // "100.000+0.500" is listed as "100.500000"; other texts go out as they stand, prefix
    // included.
    reports.SetListValue(QStringLiteral("HEIGHT"),
                         reference ? FormatDouble(HeightOfText(height).value_or(0.0), 6) : height);
    reports.SetListValue(QStringLiteral("AZIMUTH"), p.azimuth);
    reports.SetListValue(QStringLiteral("RADIUSA"), KxAxisTexts::FormatRadius(m_axis.GetCurvature(p.station), 3, 0, 0));
    reports.SetListValue(QStringLiteral("RADIUSP"), KxAxisTexts::FormatRadius(p.curvature, 3, 0, 0));
}

int KxAxisDetailPoints::Report(KxReports& reports, const std::vector<Row>& rows, const std::vector<tag_OBJINFO>& infos,
                               int listMode) const
{
    if (rows.empty()) return 0;
    reports.CloseAllTmpLists(0);
    reports.OpenTmpList(1, 0);
    const bool spatial = listMode == kSpatial;
    // List 1 is already open when the template is loaded, and values are set only after the load
    // succeeded.
    if (reports.LoadTemplate(spatial ? QStringLiteral("Axis.CalcPoints3D") : QStringLiteral("Axis.CalcPoints"), 1) != 1)
        return 0;
    reports.SetListValue(QStringLiteral("$AXIS"), m_axis.GetName());
    reports.SetListValue(QStringLiteral("$AXISDESC"), m_axis.GetDescription());
    if (spatial && m_axis.GetVtElementCount() > 0)
        reports.SetListValue(QStringLiteral("START"), m_axis.GetVtElementStart(0, nullptr, nullptr, nullptr));
    int listed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (!row.IsPoint()) continue;
        const std::optional<Position> p = Locate(row, listMode);
        double spatialResult[12] = {};
        // Locate has done this computation without a list; this call hands the reports over as
        // well. Its result array is not read, the coordinates come from p. Testing spatial first
        // keeps standard rows out of it.
        if (!p || (spatial && m_axis.TransSpatial(GetDouble(row.station), GetDouble(row.offset), GetDouble(row.height),
                                                  spatialResult, &reports) != 1)) {
            Failed(row);
            continue;
        }
        if (spatial) {
            reports.SetListValue(QStringLiteral("EAST"), p->x);
            reports.SetListValue(QStringLiteral("NORTH"), p->y);
            reports.SetListValue(QStringLiteral("HEIGHT"), p->z);
        } else {
            ReportStandard(reports, row, *p);
        }
        // The infos run parallel to the rows by index, unnamed rows included, and may be fewer.
        // Without a type the row's own code text is listed.
        const KxObjectType* type = i < infos.size() ? infos[i].pObjType : nullptr;
        reports.SetListValue(QStringLiteral("$NAME"), row.name.trimmed());
        reports.SetListValue(QStringLiteral("$INFO"), type ? type->GetCode() : row.code.trimmed());
        reports.SetListValue(QStringLiteral("$TEXT"), type ? type->GetDescription() : QString());
        reports.SetListValue(QStringLiteral("$LAYER"), type ? type->GetLayerName() : QString());
        reports.SetListValue(QStringLiteral("$AXIS1"), m_axis.GetName());
        ++listed;
    }
    reports.OutputList(listed > 0 ? 1 : 0);
    return listed > 0 ? 1 : 0;
}

KxAxisDetailPoints::Stored KxAxisDetailPoints::Store(KxProject& project, const std::vector<Row>& rows,
                                                     const std::vector<tag_OBJINFO>& infos, int listMode) const
{
    Stored stored;
    std::vector<KxProject::TaskPoint> batch;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (!row.IsPoint()) continue;
        const std::optional<Position> p = Locate(row, listMode);
        if (!p) {
            Failed(row);
            continue;
        }
        KxProject::TaskPoint point;
        point.name = kxaxisdetailpoints::StoredName(row.name);
        // This points into infos and is no copy, so infos must stay unchanged until AddTaskPoints
        // has returned.
        point.info = i < infos.size() ? &infos[i] : nullptr;
        if (listMode == kSpatial) {
            point.point = KxPoint3D(p->x, p->y, p->z);
            point.validity = KxPointArray::kPosition | KxPointArray::kHeight;
        } else {
            const std::optional<double> height = HeightOfText(row.height);
            point.point = KxPoint3D(p->x, p->y, height.value_or(0.0));
            // The 0.0 above merely fills the coordinate when there is no height; the validity is
            // what tells such a point from one at height 0.
            point.validity = height ? KxPointArray::kPosition | KxPointArray::kHeight : KxPointArray::kPosition;
        }
        batch.push_back(point);
    }
    stored.points = batch.size();
    // Leaving before the lock and the undo group means that rows without positions create no empty
    // group. The outcome then stays incomplete.
    if (batch.empty()) return stored;
    // The returned value is handed back to LockEdit at the end, also when the undo group is
    // refused.
    const int lock = project.LockEdit(0);
    if (project.StartUndoGroup(std::int64_t(rows.size()), 0)) {
        // One answer on existing names holds for all rows.
        int mode = 0;
        stored.added = project.AddTaskPoints(batch, &mode, *m_feedback);
        project.CloseUndoGroup();
    }
    project.LockEdit(lock);
    // Measured against the located rows, not all named ones: with 5 named rows, one of them
    // without a position and 4 added, the outcome is complete. A refused undo group leaves added
    // at 0 and so incomplete.
    stored.complete = stored.added == batch.size();
    return stored;
}
