// KxAxisVmtFile: the horizontal and vertical elements of a VMT file chained into the alignment model.

#include "axis/formats/KxAxisVmtFile.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFormatTexts.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

#include <cmath>
#include <cstdlib>
#include <string>

namespace kxaxisvmtfile
{
const QString kAxisModule = QStringLiteral("Axis");
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kXmlText = 16086;
constexpr unsigned kReadText = 16087;
constexpr unsigned kNoVmtText = 16088;
constexpr unsigned kIntersectionText = 16089;
constexpr unsigned kOffsetsText = 16090;
// Radii up to this size, in metres, count as no rounding when AddGradient forms curvatures, which
// also keeps it from dividing by zero.
constexpr double kMinRadius = 2e-4;

/// The file cannot be taken; the reason is told already.
struct Stop
{
};

// strtod yields 0 for text that does not start with a number, so such an attribute is taken as 0
// without any message.
double Number(const KxXMLReader& reader, const char* name)
{
    const std::string text = reader.eAttribute(name);
    return std::strtod(text.c_str(), nullptr);
}

// Both "INF" and 0 stand for a straight end and give curvature 0; the sign is kept otherwise, so
// 500 gives 0.002 and -500 gives -0.002.
double InverseRadius(const KxXMLReader& reader, const char* name)
{
    const std::string text = reader.eAttribute(name);
    if (text == "INF") return 0.0;
    const double radius = std::strtod(text.c_str(), nullptr);
    return radius == 0.0 ? 0.0 : 1.0 / radius;
}

double Rad(double gon)
{
    return gon * M_PI / 200.0;
}

/// One intersection point of the gradient.
struct Vertex
{
    // Station, height and rounding radius; radius 0 marks a plain break of grade or an auxiliary
    // point. An arc keeps the sign of its radius here.
    double s = 0.0, h = 0.0, radius = 0.0;
};

/// The reading of one alignment.
struct Reading
{
    // Holds references only, so it must not outlive the axis and the feedback that LoadVMT hands
    // in.
    KxAxis& axis;
    KxReports* reports;
    KxFeedback& feedback;

    void Refuse(const QString& element, const QString& why) const
    {
        if (reports)
            reports->WriteError(2, kAxisModule,
                                kxw::Format(QStringLiteral("Achse %s: das Element %s wurde nicht gelesen (%s)."),
                                            axis.GetName(), element, why));
    }

    // Chains the elements: x, y, direction and station always describe where the next element
    // begins. The starting point sets them, and each element built moves them to its own end.
    void Horizontal(KxXMLReader& reader)
    {
        double x = 0.0, y = 0.0, direction = 0.0, station = 0.0;
        bool started = false;
        while (reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            if (name == "StartingPointHz") {
                x = Number(reader, "x");
                y = Number(reader, "y");
                direction = Number(reader, "angularOffset") * KxAxisVmtFile::kRhoGon;
                station = Number(reader, "chainage");
                started = true;
            } else if (name == "IntersectionArcHz") {
                const QString text = kxw::Format(kxw::LoadString(kIntersectionText), axis.GetName());
                if (reports) reports->WriteError(1, kAxisModule, text);
                feedback.Ask(kAxisModule, 0, kWarningPicture, 0, text);
                // Unwinds through Alignment to LoadVMT, which returns 0. Elements added before
                // this point remain in the axis, so a caller has to discard it, as Read does.
                throw Stop{};
            } else if (name == "StraightLineHz" || name == "ClothoidHz" || name == "ArcHz" ||
                       name == "CubicParabolaHz") {
                const QString element = QString::fromStdString(name);
                if (!started) {
                    Refuse(element, kxaxisformats::Text(29709));
                    // Leaving by continue skips the eClose at the end of the loop, so the element
                    // must be closed here or the reader would stay inside it.
                    reader.eClose();
                    continue;
                }
                // The kink turns the running direction before the element is built, because it
                // applies at the element's start.
                direction += Number(reader, "angularOffset") * KxAxisVmtFile::kRhoGon;
                double k1 = 0.0, k2 = 0.0;
                if (name == "ArcHz") {
                    if (Number(reader, "radius") == 0.0) {
                        Refuse(element, QStringLiteral("Radius 0"));
                        reader.eClose();
                        continue;
                    }
                    k1 = k2 = InverseRadius(reader, "radius");
                } else if (name != "StraightLineHz") {
                    k1 = InverseRadius(reader, "startingRadius");
                    k2 = InverseRadius(reader, "finalRadius");
                }
                // Straight, arc and clothoid share one type and differ only in curvature: both
                // ends 0, both ends equal, or two separate values.
                const int type = name == "CubicParabolaHz" ? kHzCubicAbscissa : kHzLinear;
                auto hz = std::make_unique<KxHzElement>(&axis);
                // The next start is taken from the end the element itself computes, not from the
                // file, so neighbours join without a gap. When the parameters are refused, point
                // and station stay where they were.
                if (hz->SetParams(x, y, direction, station, station + Number(reader, "length"), k1, k2, type)) {
                    KxPoint end;
                    direction = hz->GetEnd(&end);
                    x = end.x;
                    y = end.y;
                    station = hz->GetEndStation();
                    // The move comes last because hz is empty afterwards and its end has to be
                    // read first.
                    axis.AddHzElement(std::move(hz));
                }
            }
            reader.eClose();
        }
    }

    // Turns a sequence of grades and curves into intersection points. Each element leaves its
    // point in pending, and the element after it decides whether that point is kept; s, h and
    // theta run along to the end of the current element. AddGradient receives the finished list.
    void Vertical(KxXMLReader& reader)
    {
        double s = 0.0, h = 0.0, theta = 100.0, lastLength = 0.0;
        bool started = false, previousCurve = false;
        // One more than the number of elements taken so far, so 1 means that none has been taken
        // yet.
        int counter = 1;
        Vertex pending;
        std::vector<Vertex> points;
        // Vertical directions count from the upward vertical, hence sine for the station and
        // cosine for the height: at 100 gon the point moves by t in station and keeps its height.
        auto along = [](const Vertex& from, double t, double bearing) {
            return Vertex{from.s + t * std::sin(Rad(bearing)), from.h + t * std::cos(Rad(bearing)), 0.0};
        };
        while (reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            if (name == "StartingPointVt") {
                s = Number(reader, "x");
                h = Number(reader, "y");
                theta = Number(reader, "angularOffset") * KxAxisVmtFile::kRhoGon;
                started = true;
                reader.eClose();
                continue;
            }
            const bool curve = name == "ArcVt" || name == "ParabolaVt";
            if (name != "StraightLineVt" && !curve) {
                reader.eClose();
                continue;
            }
            if (!started) {
                Refuse(QString::fromStdString(name), kxaxisformats::Text(29709));
                reader.eClose();
                continue;
            }
            theta += Number(reader, "angularOffset") * KxAxisVmtFile::kRhoGon;
            // The grade is the cotangent of the direction: 100 gon is level, 98 gon rises by about
            // 0.0314.
            const double g1 = 1.0 / std::tan(Rad(theta));
            const double length = Number(reader, "length");
            // A leading curve needs a tangent before its vertex, so an auxiliary point is set 1 m
            // back on the entry grade: start (100, 50) with grade 0.02 gives (99, 49.98). Later,
            // the end of a straight is dropped when a curve follows, since without a kink it
            // merely lies on the tangent to the curve's vertex. The vertex of a curve is always
            // kept.
            if (counter == 1)
                points.push_back(curve ? Vertex{s - 1.0, h - g1, 0.0} : Vertex{s, h, 0.0});
            else if (!curve || previousCurve)
                points.push_back(pending);
            const Vertex start{s, h, 0.0};
            if (name == "StraightLineVt") {
                s += length;
                h += g1 * length;
                pending = Vertex{s, h, 0.0};
            } else if (name == "ArcVt") {
                // A single circular arc sets this for the whole axis; parabolas leave it
                // unchanged.
                axis.SetGradientArc(1);
                const double r = Number(reader, "radius");
                // The centre lies at right angles to the direction. On a level start a positive
                // radius puts it above, giving a sag, and a negative one below, giving a crest.
                const Vertex c = along(start, std::fabs(r), r >= 0.0 ? theta - 100.0 : theta + 100.0);
                const double s2 = s + length;
                // Clamped at 0 because a negative value under the root would give NaN and spoil
                // all following heights.
                const double root = std::sqrt(std::max(0.0, r * r - (s2 - c.s) * (s2 - c.s)));
                // With the centre above, the curve is the lower part of the circle, otherwise the
                // upper part.
                const double h2 = r >= 0.0 ? c.h - root : c.h + root;
                double bearing = std::atan2(s2 - c.s, h2 - c.h) * 200.0 / M_PI;
                const double theta2 = r >= 0.0 ? bearing - 100.0 : bearing + 100.0;
                const double t = std::fabs(r) * std::tan(Rad(std::fabs(theta2 - theta)) / 2.0);
                pending = along(start, t, theta);
                pending.radius = r;
                s = s2;
                h = h2;
                theta = theta2;
            } else {
                // The parabola's tangents meet half way in station; its radius is the length over the change.
                const double change = Number(reader, "changeOfSlope");
                const double g2 = g1 + change;
                // With grade 0.02, change -0.03 and length 300, the vertex lies 150 m on and 3 m
                // higher, with radius 10000. An unchanged grade gets radius 0, which avoids the
                // division by zero.
                pending = Vertex{s + length / 2.0, h + g1 * length / 2.0, change == 0.0 ? 0.0 : length / std::fabs(change)};
                // Entry grade over the full length plus half the change: in the same example 6 -
                // 4.5 = 1.5 m higher at the end. The height must be updated from the old grade g1.
                h += g1 * length + change * length / 2.0;
                s += length;
                // Reverses the cotangent above, so the next element can add its kink in gon; grade
                // -0.01 becomes about 100.64 gon.
                theta = 100.0 - std::atan(g2) * 200.0 / M_PI;
            }
            previousCurve = curve;
            lastLength = length;
            ++counter;
            reader.eClose();
        }
        // Without an element, pending is still its default, and pushing it would invent a point at
        // station 0.
        if (counter == 1) return;
        points.push_back(pending);
        // A vertex with a rounding cannot end the list, because its curve needs an outgoing
        // tangent. A further point on the final grade supplies it.
        if (pending.radius != 0.0) {
            const double g = 1.0 / std::tan(Rad(theta));
            const double d = lastLength - (pending.s - s) + 1.0;
            points.push_back(Vertex{pending.s + d, pending.h + d * g, 0.0});
        }
        AddGradient(points);
    }

    // Each pair of neighbouring points becomes one element, so n points give at most n - 1
    // elements and a single point gives none. An inner point's rounding is passed to both elements
    // that meet there.
    void AddGradient(const std::vector<Vertex>& points)
    {
        // Stations and heights are rounded to 0.1 mm, 12.34567 to 12.3457; a shared point is
        // rounded alike for both its elements, so they still meet exactly.
        auto round4 = [](double v) { return std::round(v * 1e4) / 1e4; };
        // Only the size of the radius counts here: -5000 and 5000 both give 0.0002.
        auto k = [](double r) { return std::fabs(r) > kMinRadius ? 1.0 / std::fabs(r) : 0.0; };
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Vertex& a = points[i - 1];
            const Vertex& b = points[i];
            auto vt = std::make_unique<KxVtElement>();
            // The first refused pair ends the gradient; elements already added stay.
            if (!vt->SetParams(round4(a.h), round4(b.h), round4(a.s), round4(b.s), k(a.radius), k(b.radius))) return;
            // The count before adding is the new element's index, so this has to precede
            // AddVtElement.
            vt->SetIndex(axis.GetVtElementCount());
            axis.AddVtElement(std::move(vt));
        }
    }

    // Reads the section to its end and closes every child, whether it counts or not, so the caller
    // only has the section itself left to close.
    static std::int64_t Count(KxXMLReader& reader, const char* child)
    {
        std::int64_t count = 0;
        while (reader.eOpenToEnd()) {
            if (reader.eName() == child) ++count;
            reader.eClose();
        }
        return count;
    }

    // Each handler consumes the children of its section and leaves the section open for the shared
    // eClose below; an unknown section is closed unread. The offset counts add up if a section
    // occurs more than once.
    void Alignment(KxXMLReader& reader)
    {
        std::int64_t offsetsHz = 0, offsetsVt = 0;
        while (reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            if (name == "HorizontalElements")
                Horizontal(reader);
            else if (name == "VerticalElements")
                Vertical(reader);
            else if (name == "HorizontalOffsets")
                offsetsHz += Count(reader, "OffsetHz");
            else if (name == "VerticalOffsets")
                offsetsVt += Count(reader, "OffsetVt");
            reader.eClose();
        }
        // Offsets only lead to a message and a report line; the alignment is loaded all the same.
        if (offsetsHz == 0 && offsetsVt == 0) return;
        const QString text = kxw::Format(kxw::LoadString(kOffsetsText), axis.GetName(), offsetsHz, offsetsVt);
        feedback.Ask(kAxisModule, 0, kWarningPicture, 0, text);
        if (reports) reports->WriteError(1, kAxisModule, text);
    }
};

QString ErrorText(const KxXMLError& error)
{
    return kxw::Format(QStringLiteral("Zeile %Id: %s"), error.GetPos().GetLine() + 1, QString::fromUtf8(error.what()));
}
} // namespace kxaxisvmtfile

// The numbers repeat the text constants at the top and must change with them. The placeholders are
// filled in the order of the Format arguments, so a reworded text has to keep their order.
KXW_REGISTER_RESOURCES(KxAxisVmtFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 16086, QStringLiteral("XML-Fehler in Datei %s : %s."));
    r.AddString(module, 16087, QStringLiteral("Fehler beim Lesen von Datei %s: %s"));
    r.AddString(module, 16088, QStringLiteral("Die Datei %s entspricht nicht dem XML-Format von VMT und kann daher nicht "
                                              "gelesen werden."));
    r.AddString(module, 16089, QStringLiteral("Der Grundriss der Achse %s enthält ein Element vom Typ4 (russische "
                                              "Parabel), das ORTELA nicht abbilden kann. Die Achse wird daher nicht "
                                              "geladen."));
    r.AddString(module, 16090, QStringLiteral("Die Achse '%s' liegt exzentrisch zur Tunnelachse. Die %d horizontalen "
                                              "und %d vertikalen Versätze zur Tunnelachse werden von ORTELA nicht "
                                              "verarbeitet!"));
}

int KxAxisVmtFile::LoadVMT(KxAxis& axis, const QString& path, KxFeedback& feedback)
{
    using namespace kxaxisvmtfile;
    QString message;
    try {
        KxXMLFileReader reader(path.toStdWString());
        // Runs before anything is read into the axis, so a malformed file leaves it unchanged.
        if (!reader.checkIntegrity(message)) {
            feedback.Ask(kAxisModule, 0, kWarningPicture, 0, kxw::Format(kxw::LoadString(kXmlText), path, message));
            return 0;
        }
        if (!reader.findElement("Alignment", message)) {
            feedback.Ask(kAxisModule, 0, kWarningPicture, 0, kxw::Format(kxw::LoadString(kNoVmtText), path));
            return 0;
        }
        Reading reading{axis, m_reports, feedback};
        reading.Alignment(reader);
    } catch (const Stop&) {
        // No message here, since Horizontal has already told the reason before throwing.
        return 0;
    } catch (const KxXMLError& error) {
        feedback.Ask(kAxisModule, 0, kWarningPicture, 0,
                     kxw::Format(kxw::LoadString(kReadText), path, ErrorText(error)));
        return 0;
    } catch (int code) {
        // An error thrown as a bare code is wrapped in a KxXMLError just to obtain its text; there
        // is no position, so the message names no line.
        feedback.Ask(kAxisModule, 0, kWarningPicture, 0,
                     kxw::Format(kxw::LoadString(kReadText), path,
                                 QString::fromUtf8(KxXMLError(code, KxXMLPos(), std::string()).what())));
        return 0;
    }
    // The reports are attached for the check only and detached again, so the axis keeps no pointer
    // to an object that may be gone before it.
    axis.SetReports(m_reports);
    const int checked = axis.CheckLoaded(0);
    axis.SetReports(nullptr);
    return checked;
}

int KxAxisVmtFile::Read(const QString& path, KxFeedback& feedback, std::vector<std::unique_ptr<KxAxis>>& axes)
{
    // Only the last suffix is cut off: "a.b.VMT" gives "a.b".
    const QString base = QFileInfo(path).completeBaseName();
    auto axis = std::make_unique<KxAxis>(base.left(KxAxis::kNameLength));
    if (base.size() > KxAxis::kNameLength) axis->SetDescription(base);
    if (!LoadVMT(*axis, path, feedback)) {
        // Follows the specific reason LoadVMT may have shown. The axis is still owned locally, so
        // returning here destroys whatever was partly read and leaves `axes` unchanged.
        feedback.Ask(QStringLiteral("Axes"), 0, 1050, 0, 1004u);
        return 0;
    }
    axes.push_back(std::move(axis));
    return 1;
}
