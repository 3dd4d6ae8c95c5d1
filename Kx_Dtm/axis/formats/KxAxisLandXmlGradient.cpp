// KxAxisLandXmlGradient: a ProfAlign of a LandXML alignment as the alignment's gradient.

#include "axis/formats/KxAxisLandXmlGradient.h"

#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/formats/KxAxisLandXmlReader.h"
#include "axis/formats/KxAxisLandXmlValues.h"
#include "platform/KxFormat.h"
#include "stdfile/KxXMLReader.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxaxislandxmlgradient
{
constexpr unsigned kMoreGradientsText = 16073;
constexpr unsigned kUnknownRoundingText = 16074;
constexpr unsigned kStationBackText = 16075;
constexpr unsigned kMixedRoundingsText = 16076;
/// Radii of this size or less (m) give no rounding; grade changes below this give no parabola radius.
constexpr double kSmallRadius = 1e-5;
// Compared with half the grade difference as a ratio, so 1e-5 corresponds to grades that differ by
// 0.002 percent.
constexpr double kSmallChange = 1e-5;

constexpr int kNoRounding = 0;
constexpr int kParabola = 1;
constexpr int kCircle = 2;

/// One break point of the gradient: station, elevation, its kind, the rounding length and radius as given and
/// the radius determined when it became the end of an element.
struct Vertex
{
    double station = KxAxisLandXmlValues::kNotSet;
    double elevation = KxAxisLandXmlValues::kNotSet;
    int kind = kNoRounding;
    double length = KxAxisLandXmlValues::kNotSet;
    double radius = KxAxisLandXmlValues::kNotSet;
    double determined = KxAxisLandXmlValues::kNotSet;
};

bool IsSet(double value)
{
    // The exact comparison works because the marker is assigned and not computed. Values read from
    // the file must therefore be tested before they are multiplied by the length factor.
    return value != KxAxisLandXmlValues::kNotSet;
}

double Curvature(double radius)
{
    // An unset or tiny radius counts as no rounding and gives curvature 0, which also avoids a
    // division by zero. The sign of the radius is kept: -2000 gives -0.0005.
    return IsSet(radius) && std::fabs(radius) > kSmallRadius ? 1.0 / radius : 0.0;
}

/// The recognised children; false for any other.
bool ReadVertex(KxXMLReader& reader, double factor, Vertex& vertex, bool& unsymmetric)
{
    const auto AttributeOrNotSet = &KxAxisLandXmlValues::AttributeOrNotSet;
    const std::string name = reader.eName();
    unsymmetric = false;
    vertex = Vertex();
    if (name == "PVI") {
        vertex.kind = kNoRounding;
    } else if (name == "ParaCurve") {
        vertex.kind = kParabola;
        const double length = AttributeOrNotSet(reader, "length");
        if (IsSet(length)) vertex.length = length * factor;
    } else if (name == "UnsymParaCurve") {
        vertex.kind = kParabola;
        unsymmetric = true;
        const double length = AttributeOrNotSet(reader, "length");
        const double in = AttributeOrNotSet(reader, "lengthIn");
        const double out = AttributeOrNotSet(reader, "lengthOut");
        // The two partial lengths are added up and then treated like the length of a symmetric
        // parabola: lengthIn 40 and lengthOut 60 with factor 1 give 100.
        if (IsSet(in))
            vertex.length = in * factor;
        else if (IsSet(length))
            vertex.length = length * factor;
        if (IsSet(out)) vertex.length = (IsSet(vertex.length) ? vertex.length : 0.0) + out * factor;
    } else if (name == "CircCurve") {
        vertex.kind = kCircle;
        const double radius = AttributeOrNotSet(reader, "radius");
        if (IsSet(radius)) vertex.radius = radius * factor;
    } else {
        return false;
    }
    double values[2];
    KxAxisLandXmlValues::ReadNumbers(reader, values, 2);
    if (IsSet(values[0])) vertex.station = values[0] * factor;
    if (IsSet(values[1])) vertex.elevation = values[1] * factor;
    return true;
}

/// The walk over the break points with the two previous ones and the rounding counts.
class Builder
{
public:
    Builder(KxAxis& axis, const QString& alignmentName, KxFeedback& feedback)
        : m_axis(axis), m_name(alignmentName), m_feedback(feedback)
    {}

    // Elements are made one point late, because the rounding at a point needs the grade that
    // follows it. For points A, B, C the element A-B is made when C arrives, and Finish makes B-C.
    // The first two points just fill m_p0 and m_p1.
    void Add(const Vertex& current)
    {
        ++m_count;
        if (m_count > 1 && IsSet(m_p1.station) && IsSet(current.station) && m_p1.station > current.station)
            m_feedback.Note(KxAxisLandXmlReader::AxisModule(),
                            kxw::Format(KxAxisLandXmlGradient::Text(kStationBackText), m_name, m_count,
                                        KxAxisTexts::FormatStation(current.station, 3, 0),
                                        KxAxisTexts::FormatStation(m_p1.station, 3, 0)));
        if (IsSet(current.station) && IsSet(current.elevation) && m_count > 2 && IsSet(m_p1.station) &&
            current.station > m_p1.station) {
            // Must run before MakeElement, which reads the determined radius as the end curvature.
            // The radius then moves with the point into m_p0 and becomes the start curvature of
            // the next element, so both elements agree at their common point.
            if (m_p1.kind == kParabola) DetermineParabola(current);
            MakeElement();
        }
        m_p0 = m_p1;
        m_p1 = current;
    }

    void Finish()
    {
        // One point alone makes no element. With two points, this is the place where their single
        // element is made. A parabola at the last point has no following grade, so its radius
        // stays unset and the element ends with curvature 0.
        if (m_count < 2) return;
        MakeElement();
        // The counts are complete only after the last MakeElement. The arc setting belongs to the
        // whole gradient, so it is made when circles are the sole kind of rounding counted; a
        // mixture gets a note and leaves the setting alone.
        if (m_circles == 0) return;
        if (m_parabolas > 0) {
            m_feedback.Note(KxAxisLandXmlReader::AxisModule(),
                            kxw::Format(KxAxisLandXmlGradient::Text(kMixedRoundingsText), m_name,
                                        static_cast<std::int64_t>(m_parabolas), static_cast<std::int64_t>(m_circles)));
            return;
        }
        m_axis.SetGradientArc(1);
    }

    std::int64_t Count() const { return m_count; }

private:
    /// The radius of the parabola at P1 from its length and the grades on both sides.
    void DetermineParabola(const Vertex& current)
    {
        if (!IsSet(m_p1.length) || !IsSet(m_p0.station) || !IsSet(m_p0.elevation)) return;
        // Grades are in percent, so dividing their difference by 200 gives half the difference as
        // a ratio. Example: points (0, 100), (100, 102), (200, 101) give g1 = 2, g2 = -1 and d =
        // 0.015; a length of 60 then gives the radius 30 / 0.015 = 2000.
        const double g1 = (m_p1.elevation - m_p0.elevation) / (m_p1.station - m_p0.station) * 100.0;
        const double g2 = (current.elevation - m_p1.elevation) / (current.station - m_p1.station) * 100.0;
        const double d = (g1 - g2) / 200.0;
        // Nearly equal grades leave the radius unset, which Curvature turns into 0. The absolute
        // value makes the radius positive for crests and sags alike.
        if (std::fabs(d) > kSmallChange) m_p1.determined = std::fabs(m_p1.length * 0.5 / d);
    }

    void MakeElement()
    {
        // A circle brings its radius from the file, so it needs no neighbouring grades and also
        // works at the last point.
        if (m_p1.kind == kCircle) m_p1.determined = m_p1.radius;
        if (m_p1.kind == kParabola) ++m_parabolas;
        if (m_p1.kind == kCircle) ++m_circles;
        // The roundings are counted before this test, so a point with a missing station or
        // elevation still counts towards the choice between parabolas and circles, although no
        // element is made.
        if (!IsSet(m_p0.station) || !IsSet(m_p0.elevation) || !IsSet(m_p1.station) || !IsSet(m_p1.elevation)) return;
        // Both elevations come before both stations in this call, and then the curvatures at the
        // start and the end.
        m_axis.AddVtElement(m_p0.elevation, m_p1.elevation, m_p0.station, m_p1.station, Curvature(m_p0.determined),
                            Curvature(m_p1.determined));
    }

    KxAxis& m_axis;
    QString m_name;
    KxFeedback& m_feedback;
    Vertex m_p0;
    Vertex m_p1;
    std::int64_t m_count = 0;
    std::int64_t m_parabolas = 0;
    std::int64_t m_circles = 0;
};
} // namespace kxaxislandxmlgradient

QString KxAxisLandXmlGradient::Text(unsigned id)
{
    using namespace kxaxislandxmlgradient;
    // The placeholders are filled in the order of the arguments at the Note calls, so a changed
    // text must keep their order and kinds. An unknown id gives an empty text.
    switch (id) {
    case kMoreGradientsText:
        return QString::fromUtf8(
            "Zur Achse: %s gibt es mehrere Gradienten.\nDie weitere Gradiente '%s' wird nicht eingelesen!");
    case kUnknownRoundingText:
        return QString::fromUtf8("Gradiente: %s, Element: %Id\n\nDie Ausrundung vom Typ %s wurde nicht erkannt und "
                                 "als parabelförmige Ausrundung eingelesen.");
    case kStationBackText:
        return QString::fromUtf8("Gradiente: %s, Element: %Id\n\nDie aktuelle Station %s ist kleiner als die "
                                 "vorhergehende Station %s. Das Element wird nicht eingelesen.");
    case kMixedRoundingsText:
        return QString::fromUtf8("Gradiente: %s\n\nEs wurden %Id parabelförmige und %Id kreisförmige Ausrundungen "
                                 "gefunden. Eine Kombination der Ausrundungstypen in einer Gradiente ist in ORTELA "
                                 "nicht erlaubt.\n\nAlle Ausrundungen werden als Parabeln behandelt.");
    default:
        return QString();
    }
}

int KxAxisLandXmlGradient::LoadLandXMLVt(KxXMLReader& reader, KxAxis& axis, const QString& alignmentName,
                                         const QString& gradientName, double lengthFactor, KxFeedback& feedback)
{
    using namespace kxaxislandxmlgradient;
    const QString name = KxAxisLandXmlValues::Text(reader.eAttribute("name"));
    // A ProfAlign without a name is accepted whatever gradient was asked for. This test comes
    // first so that gradients of other names are skipped without a note.
    if (!name.isEmpty() && name != gradientName) return 0;
    // An alignment holds one gradient here: the first one that produced elements stays, and a
    // further match is reported and skipped.
    if (axis.GetVtElementCount() > 0) {
        feedback.Note(KxAxisLandXmlReader::AxisModule(), kxw::Format(Text(kMoreGradientsText), alignmentName, name));
        return 0;
    }
    Builder builder(axis, alignmentName, feedback);
    while (reader.eOpenToEnd()) {
        Vertex vertex;
        bool unsymmetric = false;
        if (ReadVertex(reader, lengthFactor, vertex, unsymmetric)) {
            if (unsymmetric)
                feedback.Note(KxAxisLandXmlReader::AxisModule(),
                              kxw::Format(Text(kUnknownRoundingText), alignmentName, builder.Count() + 1,
                                          QStringLiteral("unsymParaCurve")));
            builder.Add(vertex);
        }
        // Every opened child is closed here, recognised or not, so that opening and closing stay
        // paired for the next turn of the loop.
        reader.eClose();
    }
    builder.Finish();
    // The result 1 means that the ProfAlign was taken, not that it gave elements: with fewer than
    // two points the alignment still has none.
    return 1;
}
