// The long section of a polyline: whether its vertices carry heights enough to draw one, the sheet it needs
// (1:1000 along the line, 1:100 in height, plan units of centimetres) and its drawing: a title box, two bands for
// heights and stations, the line itself and one vertical line per vertex with a height; and the line made a long
// section of the project's profiles.

#include "coorbase/KxCoorLine.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "drawing/KxPolyVertex.h"
#include "files/KxFileName.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxcoorlineprofile
{
/// The layers of the sheet, parts of string 11203.
enum Layer
{
    kFrame = 0,
    kProfile = 1,
    kHeight = 2,
    kStation = 3,
    kPointName = 5
};

QString LayerName(int part)
{
    const QString layers = kxframework::Text(11203);
    return layers.section(u'|', part, part);
}

/// A vertex of the long section: its station (m), height (m) and point name.
struct Vertex
{
    double station;
    double height;
    QString name;
};

/// The length of a leg: the arc for a bulge above 1e-16 in magnitude, else the chord.
double LegLength(const tagPOLYVERTEX& from, const tagPOLYVERTEX& to)
{
    const double chord = std::hypot(to.x - from.x, to.y - from.y);
    if (std::abs(from.bulge) <= 1e-16 || chord <= 0.0) return chord;
    const double angle = 4.0 * std::atan(std::abs(from.bulge));
    return chord / (2.0 * std::sin(angle / 2.0)) * angle;
}

/// The station of each corner: the lengths of the legs before it.
std::vector<double> CornerStations(const std::vector<tagPOLYVERTEX>& corners)
{
    std::vector<double> stations(corners.size(), 0.0);
    for (std::size_t i = 1; i < corners.size(); ++i)
        stations[i] = stations[i - 1] + LegLength(corners[i - 1], corners[i]);
    return stations;
}

/// Whether an alignment has the name.
bool HasAxisNamed(const KxAxes& axes, const QString& name)
{
    for (std::int64_t i = 0; i < axes.GetCount(); ++i)
        if (axes.GetName(i).trimmed() == name) return true;
    return false;
}

/// Counts the name up from the character before the last (a name of one character from that one); false when it
/// cannot change.
bool CountNameUp(QString& name)
{
    const int length = name.size() > 1 ? int(name.size()) - 1 : int(name.size());
    return IncrementName(name.data(), length) > 0;
}

QString Fixed3(double value)
{
    return QString::number(value, 'f', 3);
}

/// A closed rectangle as one polyline.
int AddBox(KxDrawSheet& sheet, double x1, double y1, double x2, double y2)
{
    return sheet.AddToLine(x1, y1, 0) && sheet.AddToLine(x2, y1, 1) && sheet.AddToLine(x2, y2, 1) &&
           sheet.AddToLine(x1, y2, 1) && sheet.AddToLine(x1, y1, 1);
}

int AddSegment(KxDrawSheet& sheet, double x1, double y1, double x2, double y2)
{
    return sheet.AddToLine(x1, y1, 0) && sheet.AddToLine(x2, y2, 1);
}

/// The title box and the bands with their labels, on the frame layer.
int DrawProfileFrame(KxDrawSheet& sheet, double width, double height, const QString& name)
{
    sheet.SetLayer(LayerName(kFrame), 0);
    sheet.SetOldPen(38);
    sheet.SetLineStyle(1, 1.0);
    const double top = height - 1.0;
    if (!AddBox(sheet, 1.0, top - 3.5, 7.0, top) || !AddBox(sheet, 1.0, 1.0, width - 1.0, 5.0) ||
        !AddSegment(sheet, 1.0, 3.0, width - 1.0, 3.0) || !AddSegment(sheet, 7.0, 1.0, 7.0, 5.0))
        return 0;
    sheet.SetTextAlign(12);
    if (!sheet.AddText(4.0, top - 1.0, 0.5, kxframework::Text(11200)) || !sheet.AddText(4.0, top - 2.0, 0.5, name) ||
        !sheet.AddText(4.0, top - 3.0, 0.25, kxframework::Text(11201)))
        return 0;
    const QString labels = kxframework::Text(11202);
    sheet.SetTextAlign(21);
    return sheet.AddText(1.5, 4.0, 0.5, labels.section(u'|', 0, 0)) &&
           sheet.AddText(1.5, 2.0, 0.5, labels.section(u'|', 1, 1));
}

/// The vertical line of a vertex with its name, height and station.
int DrawProfileVertex(KxDrawSheet& sheet, const Vertex& vertex, const KxPoint& at)
{
    sheet.SetLayer(LayerName(kPointName), 0);
    sheet.SetTextAlign(21);
    if (!sheet.AddText(at.x, at.y + 0.2, 0.25, vertex.name.left(16).trimmed(), 90.0)) return 0;
    sheet.SetLayer(LayerName(kHeight), 0);
    sheet.SetTextAlign(22);
    if (!AddSegment(sheet, at.x, 5.0, at.x, at.y) || !sheet.AddText(at.x, 4.0, 0.25, Fixed3(vertex.height), 90.0))
        return 0;
    sheet.SetLayer(LayerName(kStation), 0);
    return sheet.AddText(at.x, 2.0, 0.25, Fixed3(vertex.station), 90.0);
}
} // namespace kxcoorlineprofile

int KxCoorLine::CanDraw(KxRect* extent, int ask, KxFeedback& feedback)
{
    if (extent) {
        extent->left = 0.0;
        extent->right = GetLength();
        extent->bottom = 1e20;
        extent->top = -1e20;
    }
    std::int64_t positioned = 0, withHeight = 0;
    for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
        const std::int64_t v = m_arrIndex[i];
        if (v < 0 || !m_pPoints) continue;
        const std::uint32_t validity = m_pPoints->GetValidity(v);
        if (!(validity & 3u)) continue;
        ++positioned;
        if (!(validity & 4u)) continue;
        ++withHeight;
        if (extent) {
            double x = 0.0, y = 0.0, z = 0.0;
            m_pPoints->GetPoint(v, &x, &y, &z);
            extent->bottom = std::min(extent->bottom, z);
            extent->top = std::max(extent->top, z);
        }
    }
    const QString module = QStringLiteral("CoorLine");
    if (withHeight > 1) {
        if (withHeight == positioned || !ask) return 1;
        const QString text = kxframework::Text(11205);
        return feedback.Ask(module, 11801, 1075, 0, text, positioned, withHeight) == 1 ? 1 : 0;
    }
    if (ask) feedback.Ask(module, 11801, 1095, 0, kxframework::Text(11204));
    return 0;
}

int KxCoorLine::GetProfileSheet(double params[8], double* referenceHeight, KxFeedback& feedback)
{
    KxRect extent;
    if (!CanDraw(&extent, 0, feedback)) return 0;
    extent.top += 3.2;
    if (extent.top - extent.bottom < 10.0) {
        const double middle = (extent.top + extent.bottom) / 2.0;
        extent.bottom = middle - 5.0;
        extent.top = middle + 5.0;
    }
    std::int64_t reference = IntOfDouble(extent.bottom - 1.5);
    // An even reference height keeps the metre marks of the height band on even numbers.
    if (reference > 0 && reference % 2 == 1) --reference;
    *referenceHeight = static_cast<double>(reference);
    const double sheetParams[8] = {-75.0, *referenceHeight - 5.0,         0.1, 0.0, 0.0, 1.0,
                                   extent.right * 0.1 + 9.0, extent.top - extent.bottom + 6.0};
    std::copy(sheetParams, sheetParams + 8, params);
    return 1;
}

int KxCoorLine::DrawProfile(KxDrawSheet& sheet, double referenceHeight)
{
    using namespace kxcoorlineprofile;
    std::vector<tagPOLYVERTEX> corners;
    KxStringArray names;
    if (!GetPolyVertices(corners, &names, 1)) return 0;
    std::vector<Vertex> vertices;
    const std::vector<double> stations = CornerStations(corners);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (corners[i].z == kUnset) continue;
        const auto k = static_cast<std::int64_t>(i);
        vertices.push_back({stations[i], corners[i].z, k < names.GetSize() ? names[k] : QString()});
    }
    double width = 0.0, height = 0.0;
    sheet.GetSize(&width, &height);
    if (!DrawProfileFrame(sheet, width, height, GetName(0))) return 0;
    sheet.SetLayer(LayerName(kHeight), 0);
    sheet.SetTextAlign(11);
    if (!sheet.AddSymbol(7, 1.0, 5.3, 0.5, 180.0) || !sheet.AddText(1.5, 5.2, 0.5, Fixed3(referenceHeight)))
        return 0;
    sheet.SetLayer(LayerName(kProfile), 0);
    sheet.SetOldPen(58);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const KxPoint at = sheet.UtmToPlan(vertices[i].station, vertices[i].height);
        if (!sheet.AddToLine(at.x, at.y, i > 0 ? 1 : 0)) return 0;
    }
    sheet.SetLayer(LayerName(kHeight), 0);
    sheet.SetOldPen(38);
    for (const Vertex& vertex : vertices)
        if (!DrawProfileVertex(sheet, vertex, sheet.UtmToPlan(vertex.station, vertex.height))) return 0;
    sheet.Close();
    return 1;
}

std::unique_ptr<KxProfile> KxCoorLine::MakeProfile(KxAxes* axes, KxFeedback& feedback)
{
    if (!CanDraw(nullptr, 1, feedback)) return nullptr;
    std::vector<tagPOLYVERTEX> corners;
    if (!GetPolyVertices(corners, nullptr, 1)) return nullptr;
    // The corners are the vertex entries in their order (an azimuth line has a corner of no point).
    std::vector<std::int64_t> points;
    for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i)
        if (m_arrIndex[i] >= 0) points.push_back(m_arrIndex[i]);
    if (points.size() != corners.size()) return nullptr;
    QString name = GetName(0).trimmed();
    while (axes && kxcoorlineprofile::HasAxisNamed(*axes, name))
        if (!kxcoorlineprofile::CountNameUp(name)) return nullptr;
    auto profile = std::make_unique<KxProfile>(axes, name, KxProfile::kLongSection, 0.0);
    const std::vector<double> stations = kxcoorlineprofile::CornerStations(corners);
    for (std::size_t i = 0; i < points.size(); ++i) {
        tag_OBJINFO info;
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = m_pPoints->GetPoint(points[i], &x, &y, &z);
        m_pPoints->GetInfo(points[i], &info);
        if ((validity & 7u) != 7u) continue;
        profile->AddPoint(m_pPoints->GetName(points[i]).trimmed(), 0.0, stations[i], z, &info, validity);
    }
    if (profile->GetPointCount() < 2) return nullptr;
    return profile;
}
