// The body of a LandXML coordinate document: CgPoints, PlanFeatures and Parcels with their CoordGeom, point
// lists, and the whole document written beside its target and put in its place when complete.

#include "stdfile/KxLandXMLFile.h"

#include "objects/KxObjectType.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLandXMLLine.h"
#include "stdfile/KxStdFileTexts.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileWriter.h"
#include "stdfile/KxXMLWriter.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace
{
// The angle unit for BearingTo and CalcPolar in ArcCentre. Both must get the same one, and the 100
// added there is a right angle in it.
constexpr unsigned kLandXmlWriteGon = 2;

/// A point of the store as the body writes it: its name without leading blanks and tabs (ANSI), its object
/// code, position and height, and whether the height is valid.
struct LandXmlWritePoint
{
    std::string name;
    std::string code;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    bool hasHeight = false;
};

// Copies what the body needs out of the store. A point without an object type gets an empty code,
// and the validity bits decide only about the height.
LandXmlWritePoint LandXmlWriteTakePoint(KxPointArray& points, std::int64_t index)
{
    tagPTITEM item;
    points.GetPoint(index, &item);
    QString name = QString::fromUtf16(item.name);
    qsizetype lead = 0;
    // StoreName fills short names with blanks on the left; skipping them here writes "P12" without
    // its padding.
    while (lead < name.size() && (name[lead] == u' ' || name[lead] == u'\t'))
        ++lead;
    LandXmlWritePoint point;
    point.name = GetAnsiString(name.mid(lead));
    if (item.info.pObjType)
        point.code = GetAnsiString(item.info.pObjType->GetCode());
    point.x = item.x;
    point.y = item.y;
    point.z = item.z;
    point.hasHeight = (item.validity & KxPointArray::kHeight) != 0;
    return point;
}

/// Northing and easting, and the height where valid and wanted.
void LandXmlWriteCoordinates(KxXMLWriter& writer, const LandXmlWritePoint& point, bool withHeight,
                             const KxLandXMLDecimals& decimals)
{
    // ReadXMLCoords takes the numbers in this same order; changing one side alone would swap the
    // axes.
    writer.write(point.y, decimals.plan);
    writer.write(point.x, decimals.plan);
    if (withHeight && point.hasHeight)
        writer.write(point.z, decimals.height);
}

/// Start or End: the point's name, and its coordinates only when asked.
void LandXmlWriteEnd(KxXMLWriter& writer, const char* tag, const LandXmlWritePoint& point, bool withCoordinates,
                     const KxLandXMLDecimals& decimals)
{
    // Without coordinates the element stays empty and leans on `pntRef`, which matches the name
    // WriteXMLPoints gives the CgPoint, as both come from LandXmlWriteTakePoint.
    writer.eTag(tag);
    writer.eAtt("pntRef", point.name);
    writer.eOpen(false);
    if (withCoordinates)
        LandXmlWriteCoordinates(writer, point, true, decimals);
    writer.eClose(true);
}

/// PlanFeature or Parcel.
void LandXmlWriteFeature(KxXMLWriter& writer, const char* tag, const KxLandXMLLine& line, KxPointArray& points,
                         bool withCoordinates, const KxLandXMLDecimals& decimals)
{
    writer.eTag(tag);
    writer.eAtt("name", GetAnsiString(line.name));
    writer.eAtt("desc", GetAnsiString(line.desc));
    writer.eOpen(true);
    KxLandXMLFile::WriteXMLPolyline(writer, line, points, withCoordinates, decimals);
    writer.eClose(true);
}

/// The lines with at least one vertex that are closed (or open), in list order.
std::vector<const KxLandXMLLine*> LandXmlWriteLinesThatAre(const std::vector<KxLandXMLLine>& lines, bool closed)
{
    // Holds pointers into `lines`, so that vector must stay alive and unchanged while the result
    // is in use.
    std::vector<const KxLandXMLLine*> chosen;
    for (const KxLandXMLLine& line : lines)
        if (!line.vertices.empty() && line.IsClosed() == closed)
            chosen.push_back(&line);
    return chosen;
}

// An empty list writes nothing, so no bare PlanFeatures or Parcels element appears.
// `content.points` must not be null here; WriteXMLDocument tests it before the call.
void LandXmlWriteSection(KxXMLWriter& writer, const char* section, const char* tag,
                         const std::vector<const KxLandXMLLine*>& lines, const KxLandXMLContent& content)
{
    if (lines.empty())
        return;
    writer.eTag(section);
    writer.eOpen(true);
    for (const KxLandXMLLine* line : lines)
        LandXmlWriteFeature(writer, tag, *line, *content.points, content.withCoordinates, content.decimals);
    writer.eClose(true);
}
} // namespace

void KxLandXMLFile::WriteXMLPoints(KxXMLWriter& writer, KxPointArray* points, const KxLandXMLDecimals& decimals)
{
    writer.eTag("<CgPoints>");
    writer.eOpen(true);
    // Without a store the CgPoints element is still written, just empty.
    const std::int64_t count = points ? points->GetCount() : 0;
    for (std::int64_t i = 0; i < count; ++i) {
        // `i` only counts; GetRealIndex turns it into the index that GetPoint is given.
        const LandXmlWritePoint point = LandXmlWriteTakePoint(*points, points->GetRealIndex(std::uint64_t(i), 0));
        writer.eTag("<CgPoint>");
        writer.eAtt("code", point.code);
        writer.eAtt("name", point.name);
        writer.eOpen(false);
        LandXmlWriteCoordinates(writer, point, true, decimals);
        writer.eClose(true);
    }
    writer.eClose(true);
}

void KxLandXMLFile::WriteXMLPlanFeature(KxXMLWriter& writer, const KxLandXMLLine& line, KxPointArray& points,
                                        bool withCoordinates, const KxLandXMLDecimals& decimals)
{
    LandXmlWriteFeature(writer, "<PlanFeature>", line, points, withCoordinates, decimals);
}

void KxLandXMLFile::WriteXMLParcel(KxXMLWriter& writer, const KxLandXMLLine& line, KxPointArray& points,
                                   bool withCoordinates, const KxLandXMLDecimals& decimals)
{
    LandXmlWriteFeature(writer, "<Parcel>", line, points, withCoordinates, decimals);
}

// `vertices` holds point indices, with a negative marker between the two ends of an arc, and
// `radii` holds the radii of the markers in the same order. {4, 7, marker, 9} with the radius 25
// gives a Line from 4 to 7 and a clockwise Curve from 7 to 9. A single vertex gives an empty
// CoordGeom.
void KxLandXMLFile::WriteXMLPolyline(KxXMLWriter& writer, const KxLandXMLLine& line, KxPointArray& points,
                                     bool withCoordinates, const KxLandXMLDecimals& decimals, KxFeedback* feedback)
{
    writer.eTag("<CoordGeom>");
    writer.eOpen(true);
    const std::vector<std::int64_t>& vertices = line.vertices;
    std::size_t nextRadius = 0;
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const bool arc = vertices[i] < 0;
        // An arc marker at the end, or one without its radius, has no arc to describe.
        if (arc && (i + 1 >= vertices.size() || nextRadius >= line.radii.size()))
            break;
        const LandXmlWritePoint from = LandXmlWriteTakePoint(points, vertices[i - 1]);
        // The marker is no point itself, so the end of an arc lies one place further on.
        const std::size_t toAt = arc ? i + 1 : i;
        const LandXmlWritePoint to = LandXmlWriteTakePoint(points, vertices[toAt]);
        if (!arc) {
            writer.eTag("<Line>");
            writer.eOpen(true);
            LandXmlWriteEnd(writer, "<Start>", from, withCoordinates, decimals);
            LandXmlWriteEnd(writer, "<End>", to, withCoordinates, decimals);
            writer.eClose(true);
            continue;
        }
        // Taken for arcs only, so straight pieces between two arcs use up no radius.
        const double radius = line.radii[nextRadius++];
        bool real = true;
        const KxPoint centre = ArcCentre(KxPoint(from.x, from.y), KxPoint(to.x, to.y), radius,
                                         vertices[i] == KxLandXMLLine::kLargeArc, &real);
        // A radius shorter than half the chord spans no arc. That is noted, but the Curve is still
        // written, with the middle of the chord as its centre.
        if (!real && feedback)
            feedback->Note(QStringLiteral("LandXML"),
                           kxw::Format(kxstdfile::Text(5736),
                                       line.name, QString::number(std::fabs(radius), 'f', 4)));
        writer.eTag("<Curve>");
        // The sign of the radius holds the direction, which `rot` expresses, so the radius itself
        // is written as a magnitude.
        writer.eAtt("rot", radius > 0.0 ? "cw" : "ccw");
        writer.eAtt("radius", QString::number(std::fabs(radius), 'f', 12).toStdString());
        writer.eOpen(true);
        LandXmlWriteEnd(writer, "<Start>", from, withCoordinates, decimals);
        writer.eTag("<Center>");
        writer.eOpen(false);
        // The centre is computed and has no name to refer to, so its coordinates are written even
        // when `withCoordinates` is false.
        LandXmlWriteCoordinates(writer, LandXmlWritePoint{{}, {}, centre.x, centre.y, 0.0, false}, false, decimals);
        writer.eClose(true);
        LandXmlWriteEnd(writer, "<End>", to, withCoordinates, decimals);
        writer.eClose(true);
        // Moves on to the arc's end point, which the next round takes as its start; otherwise that
        // round would begin at the marker.
        i = toAt;
    }
    writer.eClose(true);
}

void KxLandXMLFile::WriteXMLPtList(KxXMLWriter& writer, const std::vector<double>& x, const std::vector<double>& y,
                                   const std::vector<double>& z, bool is3D, const KxLandXMLDecimals& decimals)
{
    writer.eTag(is3D ? "<PntList3D>" : "<PntList2D>");
    writer.eOpen(false);
    for (std::size_t i = 0; i < x.size(); ++i) {
        // The length of `x` sets the number of points. Where `y` or `z` is shorter, 1e100 is
        // passed on instead of reading beyond its end.
        writer.write(i < y.size() ? y[i] : 1e100, decimals.plan);
        writer.write(x[i], decimals.plan);
        if (is3D)
            writer.write(i < z.size() ? z[i] : 1e100, decimals.height);
    }
    writer.eClose(true);
}

// Returns true only when Commit succeeds after the whole body is written. A failed Commit and an
// `int` thrown on the way lead to the same note and to false; exceptions of other types reach the
// caller.
bool KxLandXMLFile::WriteXMLDocument(const QString& path, const KxLandXMLContent& content,
                                     const KxLandXMLApplication& application, const QDateTime& stamp,
                                     KxFeedback& feedback)
{
    try {
        KxXMLFileWriter writer(path.toStdWString(), KxXMLFileWriter::Target::WhenComplete);
        WriteXMLStart(writer, path, application, stamp);
        WriteXMLPoints(writer, content.points, content.decimals);
        // Lines refer to their points by index, so without a store they cannot be written.
        if (content.lines && content.points) {
            LandXmlWriteSection(writer, "<PlanFeatures>", "<PlanFeature>",
                                LandXmlWriteLinesThatAre(*content.lines, false), content);
            LandXmlWriteSection(writer, "<Parcels>", "<Parcel>", LandXmlWriteLinesThatAre(*content.lines, true),
                                content);
        }
        WriteXMLEnd(writer);
        if (writer.Commit())
            return true;
    } catch (int) {
        // the target could not be opened; the message follows
    }
    feedback.Note(QStringLiteral("LandXML"),
                  kxw::Format(QStringLiteral("%s: %s"), path, kxw::LoadString(KxXMLError::kCannotOpen)));
    return false;
}

// The centre lies on the perpendicular through the middle of the chord. For a chord of 10 and a
// radius of 13, 169 - 25 = 144 puts it 12 away from the middle, on the right of the direction of
// travel. A radius of -13 puts it on the left, and `largeArc` changes the side in both cases.
KxPoint KxLandXMLFile::ArcCentre(const KxPoint& from, const KxPoint& to, double radius, bool largeArc, bool* real)
{
    const KxPoint middle((from.x + to.x) / 2.0, (from.y + to.y) / 2.0);
    const double halfChord = from.DistTo(to.x, to.y) / 2.0;
    const double squared = radius * radius - halfChord * halfChord;
    if (real)
        *real = squared >= 0.0;
    // Negated so that a value that is not a number leaves here too and the root below gets only
    // positive ones. At exactly 0 the chord is a diameter and its middle is the true centre, with
    // `*real` true; below 0 the middle is only a substitute.
    if (!(squared > 0.0))
        return middle;
    // Travelling from `from` to `to`, a clockwise arc of at most a half circle has its centre on the right.
    const bool right = (radius > 0.0) != largeArc;
    const double bearing = from.BearingTo(to, kLandXmlWriteGon, 0) + (right ? 100.0 : -100.0);
    return middle.CalcPolar(std::sqrt(squared), bearing, kLandXmlWriteGon);
}
