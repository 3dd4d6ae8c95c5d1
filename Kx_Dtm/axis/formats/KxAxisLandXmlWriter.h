#pragma once
// KxAxisLandXmlWriter: alignments as the Alignments section of a LandXML 1.2 file (format code 2007), in metres.
// Each alignment with horizontal elements becomes an Alignment (name, staStart, length) with its CoordGeom: a Line
// per straight, a Curve per arc (rot "cw" turning right, radius, Start, Center, End), a Spiral per transition
// (spiType by its law, rot, radiusStart and radiusEnd with "INF" for no curvature, length, Start, PI, End); a
// transition whose curvature changes sign is written as two Spirals meeting where its curvature is zero. Points are
// northing, then easting, values with 6 decimals. Station gaps are written as StaEquation elements (staInternal
// in the chained stationing of the written elements, staBack and staAhead), and the gradient as a Profile with one
// ProfAlign (PVI, ParaCurve with length or CircCurve with radius and length per break point).
//
// What LandXML cannot hold is named in the error file (a note, sender "Axis", with alignment and element): the
// cubic parabola over the abscissa (left out) and the parts of an S-shaped transition (written as clothoids).
//
// The file is written through a temporary file beside the target that replaces it only when complete: a failed
// save leaves the old file (message 7350 when the file cannot be created). UI thread.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class KxAxis;
class KxFeedback;
class KxReports;
class KxXMLWriter;

class KxAxisLandXmlWriter
{
public:
    /// The report writer whose sum report the findings of Write close (none by default: no sum report).
    void SetReports(KxReports* reports) { m_reports = reports; }
    /// The dispatch's entry: writes the alignments into the file; 1 when written, 0 after telling the feedback.
    int Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback);
    /// The whole document of the alignments, dated by the stamp; the project's name goes into Project.
    std::string Document(const std::vector<const KxAxis*>& axes, const QString& projectName, const QDateTime& stamp,
                         KxFeedback& feedback);
    /// Writes one Alignment at the writer's position; 1 when written, 0 (nothing written) for an alignment without
    /// horizontal element.
    int SaveLandXML(KxXMLWriter& writer, const KxAxis& axis, KxFeedback& feedback);

    /// What each Alignment holds after its geometry and gradient (a pavement book's CrossSects); none by default.
    void SetCrossSections(std::function<void(KxXMLWriter&)> write) { m_crossSections = std::move(write); }

    /// The text of a spiral radius for a curvature: "INF" for a curvature of 1e-9 or less in magnitude, else the
    /// radius with 6 decimals.
    static std::string RadiusText(double curvature);
    /// The station where the curvature of the element (index in the alignment) changes sign, found by halving;
    /// false when its curvatures do not change sign or the zero lies within 1e-5 m of an end.
    static bool ZeroCurvatureStation(const KxAxis& axis, std::int64_t index, double& station);

private:
    /// The document into the stream, as Document gives it.
    void WriteDocument(std::ostream& out, const std::vector<const KxAxis*>& axes, const QString& projectName,
                       const QDateTime& stamp, KxFeedback& feedback);

    std::function<void(KxXMLWriter&)> m_crossSections;
    KxReports* m_reports = nullptr;
};
