// KxAxisLandXmlReader: the alignments of a LandXML file.

#include "axis/formats/KxAxisLandXmlReader.h"

#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisLandXmlDecision.h"
#include "axis/formats/KxAxisLandXmlGradient.h"
#include "axis/formats/KxAxisLandXmlValues.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "files/KxNewNameDecision.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "stdfile/KxXMLStringReader.h"
#include "utilities/KxFeedback.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace kxaxislandxmlreader
{
// Text() has a case for each of the ...Text ids below; the two ...Picture numbers go to Ask()
// instead. A new text needs both its constant and its case, or Text() returns an empty string.
constexpr unsigned kUnknownSpiralText = 16071;
constexpr unsigned kIncompleteText = 16072;
constexpr unsigned kLoadText = 18000;
constexpr unsigned kGradientLoadText = 18054;
constexpr unsigned kDifferentText = 18434;
constexpr unsigned kNewNameText = 18435;
constexpr unsigned kRefusedText = 7402;
constexpr unsigned kEquationText = 18441;
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kWarningPicture = 1085;
// 200 / pi. An arc over 100 gon with radius 50 is 100 * 50 / 63.66197723 = 78.54 long.
constexpr double kGonPerRadian = 63.66197723;
constexpr unsigned kGon = 2;
/// Points of an irregular line closer than this (m) are the same.
constexpr double kSamePoint = 0.001;
/// A station equation this close to an element's end (m) lies at the joint.
constexpr double kAtJoint = 0.001;
/// The tolerances of the comparison of two alignments of one name (m, gon, tangent components).
constexpr double kEqualPosition = 1e-4;
constexpr double kEqualDirection = 5e-4;
constexpr double kEqualTangent = 5e-6;
// ReadAlignment puts a name longer than this in front of the description as well; the name itself
// is not cut there.
constexpr int kNameLength = 16;

// Thrown where a document is well-formed XML but no usable LandXML. Guarded() is what catches it
// and turns it into a reason, so throw it only from code that runs inside a Guarded() body.
struct Refusal
{
    QString reason;
};

// The order of the placeholders is the order of the arguments at the Format() and Ask() calls:
// kIncompleteText, for instance, takes the alignment's name, the element's number and its type.
// Changing a text's order means changing its callers.
QString Text(unsigned id)
{
    switch (id) {
    case kUnknownSpiralText:
        return QString::fromUtf8("Achse: %s, Element: %Id\n\nDer Übergangsbogen vom Typ %s wurde nicht erkannt und "
                                 "als Klotoide eingelesen.");
    case kIncompleteText:
        return QString::fromUtf8(
            "Achse: %s, Element: %Id\n\nDas Element vom Typ %s ist unvollständig und wurde nicht eingelesen.");
    case kLoadText:
        return QString::fromUtf8("Achsen laden");
    case kGradientLoadText:
        return QString::fromUtf8("Gradiente laden");
    case kDifferentText:
        return QString::fromUtf8("Eine Achse mit dem Namen %s gibt es schon und ist nicht mit der zu ladenden Achse "
                                 "identisch.\n\nWollen Sie die bestehende Achse überschreiben, die neue Achse "
                                 "umbenennen oder wollen Sie abbrechen?|&Überschreiben|&Umbenennen|&Abbrechen");
    case kNewNameText:
        return QString::fromUtf8("Neuer Achsname");
    case kRefusedText:
        return QString::fromUtf8("Die Datei %s kann nicht als LandXML-Datei gelesen werden:\n\n%s");
    case kEquationText:
        return QString::fromUtf8("Achse: %s\n\nDie Stationsgleichung bei Station %.4f liegt in einem Übergangsbogen, "
                                 "der dort nicht geteilt werden kann, und wurde nicht übernommen.");
    default:
        return QString();
    }
}

// An exact comparison with the marker value, so test a value before scaling or rounding it: a
// marker times a length factor would pass as a real number.
bool IsSet(double value)
{
    return value != KxAxisLandXmlValues::kNotSet;
}

/// The value rounded to 4 decimals (values too large for that are kept).
double Round4(double value)
{
    // 123.45678 becomes 1234567.8, is rounded to 1234568 and returned as 123.4568. From 1e15 on,
    // neighbouring doubles are at least 0.125 apart, so there are no 4 decimals left to round.
    return std::fabs(value) < 1e15 ? std::round(value * 10000.0) / 10000.0 : value;
}

// Brings an angle in gon into one turn from 0 to 400.
double Normalised(double gon)
{
    // fmod keeps the sign of its first argument: 450 gives 50, but -50 stays -50 and needs the
    // added turn to become 350.
    double angle = std::fmod(gon, 400.0);
    if (angle < 0.0) angle += 400.0;
    return angle;
}

/// The curvature law of a spiType; 0 for one that is not read as it is.
int LawOf(const std::string& type)
{
    // The comparison is exact, including upper and lower case. A type that falls through yields
    // kHzNone, which ReadSpiral reports and then replaces by the clothoid's law.
    if (type == "clothoid") return kHzLinear;
    if (type == "biquadraticParabola") return kHzSShape;
    if (type == "bloss") return kHzBloss;
    if (type == "cubicParabola") return kHzCubicArc;
    return kHzNone;
}

/// The sign of a rot attribute: -1 for "ccw".
double TurnOf(const KxXMLReader& reader)
{
    // Bearings here grow clockwise, so a clockwise turn is positive. A missing rot attribute, or
    // one with another text, counts as clockwise too.
    return reader.eAttribute("rot") == "ccw" ? -1.0 : 1.0;
}

/// The curvature of a spiral radius attribute: 0 for "INF", a missing or zero radius.
double SpiralCurvature(const KxXMLReader& reader, const char* name, double turn, double factor)
{
    // "INF" is looked for in the text before the attribute is read as a number. The sign of the
    // turn goes into the result: radius 250 with "ccw" and factor 1 gives 1 / -250 = -0.004 per
    // metre.
    const std::string text = reader.eAttribute(name);
    if (text == "INF") return 0.0;
    const double radius = KxAxisLandXmlValues::Attribute(reader, name) * turn * factor;
    return radius == 0.0 ? 0.0 : 1.0 / radius;
}

// Leaves the reader inside the open LandXML element, so that the caller's next eOpenToEnd() yields
// the root's first child. Must run inside Guarded().
void OpenRoot(KxXMLReader& reader)
{
    QString message;
    // findElement() is not tried after a failed integrity check, so the message belongs to the
    // step that failed.
    if (!reader.checkIntegrity(message) || !reader.findElement("LandXML", message)) throw Refusal{message};
}

void ReadUnits(KxXMLReader& reader, KxLandXMLUnits& units)
{
    units.Read(reader);
    // Units is closed here and not by WalkDocument, which therefore skips its own eClose() with
    // "continue"; a second one would close the root. An unknown linear unit refuses the whole
    // document, since no length in it could be converted.
    reader.eClose();
    if (!units.KnowsLinearUnit()) throw Refusal{QString::fromUtf8("unbekannte Längeneinheit")};
}

/// Runs the body; false with the reason of a refusal or an XML error.
template <class Body> bool Guarded(QString& reason, Body body)
{
    // Three kinds of failure end here: a Refusal with its finished text, an XML error with a
    // position, and a bare error code. Other exceptions pass through. On success the reason keeps
    // its old value.
    try {
        body();
        return true;
    } catch (const Refusal& refusal) {
        reason = refusal.reason;
    } catch (const KxXMLError& error) {
        // The position counts lines from 0, the message from 1.
        reason =
            kxw::Format(QStringLiteral("Zeile %Id: %s"), error.GetPos().GetLine() + 1, QString::fromUtf8(error.what()));
    } catch (int code) {
        // A bare code carries no position, so the error is built only to get its text and no line
        // is named.
        reason = QString::fromUtf8(KxXMLError(code, KxXMLPos(), std::string()).what());
    }
    return false;
}

/// Walks the root's children: Units into the units, each Alignment (open, closed after the call) handed to the
/// function, which answers false to end the walk.
template <class OnAlignment> void WalkDocument(KxXMLReader& reader, KxLandXMLUnits& units, OnAlignment onAlignment)
{
    // Each successful eOpenToEnd() must be matched by one eClose(), otherwise the loops continue
    // on the wrong level. The function may open and close children of the Alignment but must leave
    // the Alignment itself open; it is closed here even when the function answers false.
    OpenRoot(reader);
    bool going = true;
    while (going && reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "Units") {
            ReadUnits(reader, units);
            // ReadUnits has closed the element already.
            continue;
        }
        if (name == "Alignments")
            while (going && reader.eOpenToEnd()) {
                // A false answer ends both loops after the Alignment and Alignments have been
                // closed. Elements of other names are closed without being looked into.
                if (reader.eName() == "Alignment") going = onAlignment(reader);
                reader.eClose();
            }
        reader.eClose();
    }
}

/// Progress in percent of the file read; false when the user stopped.
bool Progress(KxXMLReader& reader, KxFeedback& feedback)
{
    const std::uint64_t size = reader.size();
    // Without a size there is no percentage, and the division below would be by zero; the reading
    // simply goes on.
    if (size == 0) return true;
    const double percent = static_cast<double>(reader.pos().GetOffset()) / static_cast<double>(size) * 100.0;
    return feedback.Progress(std::clamp(percent, 0.0, 100.0));
}

// A note and no refusal: the element is left out and the reading goes on with the next one.
void Incomplete(KxFeedback& feedback, const QString& name, std::int64_t element, const char* type)
{
    feedback.Note(KxAxisLandXmlReader::AxisModule(),
                  kxw::Format(Text(kIncompleteText), name, element, QString::fromLatin1(type)));
}

/// The points of the children of an element of the geometry (not set until read).
struct Points
{
    // The readers test Valid() on the points they need, so a child missing in the file and a child
    // with unreadable numbers are treated alike.
    KxPoint start;
    KxPoint end;
    KxPoint center;
    KxPoint pi;
    std::vector<KxPoint> list;
};

/// The CoordGeom of one alignment read into its horizontal elements.
struct Geometry
{
    // Mostly references to objects of LoadLandXML, so a Geometry must not outlive that call.
    KxAxis& axis;
    const QString& name;
    double factor;
    KxFeedback& feedback;
    // The number shown in the notes, counting Line, IrregularLine, Curve and Spiral from 1,
    // skipped ones included. It is a reference because an alignment can hold several CoordGeom and
    // the count runs on across them.
    std::int64_t& element;

    /// Reads the open CoordGeom; the first element starts at startStation, every other where the last one ended.
    void Read(KxXMLReader& reader, double startStation)
    {
        while (reader.eOpenToEnd()) {
            const std::string type = reader.eName();
            double station = startStation;
            const std::int64_t count = axis.GetHzElementCount();
            // Taken from the last element the alignment really holds, not from the last one in the
            // file. If the file's second element is skipped after a first one ending at 120, the
            // third starts at 120.
            if (count > 0) station = axis.GetHzElement(count - 1)->GetEndStation();
            const double length = KxAxisLandXmlValues::AttributeOrNotSet(reader, "length");
            // The marker for "not set" must stay as it is; multiplied by the factor, it would no
            // longer be recognised by the readers below.
            const double metres = IsSet(length) ? length * factor : KxAxisLandXmlValues::kNotSet;
            if (type == "Line") {
                ++element;
                ReadLine(reader, station);
            } else if (type == "IrregularLine") {
                ++element;
                ReadIrregularLine(reader, station);
            } else if (type == "Curve") {
                ++element;
                ReadCurve(reader, station, metres);
            } else if (type == "Spiral") {
                ++element;
                ReadSpiral(reader, station, metres);
            }
            // Also closes elements of types that are not read; those get no number and no note.
            reader.eClose();
        }
    }

    /// The point of the open element's text: northing, then easting; unset when either is missing.
    KxPoint ReadPoint(KxXMLReader& reader) const
    {
        // Up to three numbers are taken so that a point with an elevation can be read; the third
        // is not used. The test below relies on ReadNumbers() marking the numbers it does not
        // find, as the array is not initialised here.
        double values[3];
        KxAxisLandXmlValues::ReadNumbers(reader, values, 3);
        if (!IsSet(values[0]) || !IsSet(values[1])) return KxPoint();
        // The text gives the northing first, the point takes the easting as x: "5000 2000" with
        // factor 1 becomes x = 2000, y = 5000.
        return KxPoint(values[1] * factor, values[0] * factor);
    }

    /// The point list of the open PntList2D (northing easting pairs) or PntList3D (the elevation ignored).
    void ReadList(KxXMLReader& reader, int perPoint, std::vector<KxPoint>& list) const
    {
        // perPoint must not exceed the 3 places of this array.
        double values[3];
        // Takes the text group by group and stops at the first incomplete one: five numbers in a
        // PntList2D give two points, and the fifth is dropped.
        while (KxAxisLandXmlValues::ReadNumbers(reader, values, perPoint) == perPoint)
            list.emplace_back(values[1] * factor, values[0] * factor);
    }

    // Reads the children to the end of the element, in whatever order they stand. A point given
    // twice keeps its last value, whereas several point lists are strung together. Attributes of
    // the element are read by the callers beforehand, while the reader still stands at its tag.
    Points ReadChildren(KxXMLReader& reader) const
    {
        Points points;
        while (reader.eOpenToEnd()) {
            const std::string child = reader.eName();
            if (child == "Start")
                points.start = ReadPoint(reader);
            else if (child == "End")
                points.end = ReadPoint(reader);
            else if (child == "Center")
                points.center = ReadPoint(reader);
            else if (child == "PI")
                points.pi = ReadPoint(reader);
            else if (child == "PntList2D")
                ReadList(reader, 2, points.list);
            else if (child == "PntList3D")
                ReadList(reader, 3, points.list);
            reader.eClose();
        }
        return points;
    }

    // Builds a straight element from its two ends; the length follows from them, so a Line's
    // length attribute has no effect. When SetLine() refuses the values, the alignment stays
    // unchanged and the answer is false.
    bool AddLine(const KxPoint& start, const KxPoint& end, double station)
    {
        KxHzElementParams params;
        params.x = start.x;
        params.y = start.y;
        params.station = station;
        params.endX = end.x;
        params.endY = end.y;
        auto line = std::make_unique<KxHzElement>(&axis);
        if (!line->SetLine(params, kHzGivenEndPoint)) return false;
        axis.AddHzElement(std::move(line));
        return true;
    }

    // Start and End are both required; points from a list or a Center child are ignored here.
    void ReadLine(KxXMLReader& reader, double station)
    {
        const Points points = ReadChildren(reader);
        if (!points.start.Valid() || !points.end.Valid()) {
            Incomplete(feedback, name, element, "Line");
            return;
        }
        AddLine(points.start, points.end, station);
    }

    // Becomes one straight element per pair of neighbouring points, which all count as one element
    // of the file in the notes.
    void ReadIrregularLine(KxXMLReader& reader, double station)
    {
        Points points = ReadChildren(reader);
        if (!points.start.Valid() || !points.end.Valid()) {
            Incomplete(feedback, name, element, "IrregularLine");
            return;
        }
        std::vector<KxPoint>& list = points.list;
        // The list may or may not repeat Start and End. With Start 0.0005 m from the first list
        // point, the list's own point is kept; at 0.5 m Start is put in front. Afterwards the list
        // has at least one point, which back() in the next step needs.
        if (list.empty() || points.start.DistTo(list.front()) > kSamePoint) list.insert(list.begin(), points.start);
        if (points.end.DistTo(list.back()) > kSamePoint) list.push_back(points.end);
        for (std::size_t k = 1; k < list.size(); ++k) {
            // Start and End closer than the tolerance, with no list, leave a single point and
            // therefore no line. Otherwise stations advance by the chords: from 100 with chords of
            // 3 and 4, the lines start at 100 and 103.
            AddLine(list[k - 1], list[k], station);
            station += list[k - 1].DistTo(list[k]);
        }
    }

    // An arc is defined by its start, its tangent there, its signed curvature and its length. The
    // radius comes from Center and Start, not from an attribute; End is required but enters the
    // result only when the length has to be derived.
    void ReadCurve(KxXMLReader& reader, double station, double length)
    {
        const double turn = TurnOf(reader);
        const Points points = ReadChildren(reader);
        if (!points.start.Valid() || !points.center.Valid() || !points.end.Valid()) {
            Incomplete(feedback, name, element, "Curve");
            return;
        }
        const double radius = points.center.DistTo(points.start);
        const double toStart = points.center.BearingTo(points.start, kGon, 1);
        if (!IsSet(length)) {
            const double toEnd = points.center.BearingTo(points.end, kGon, 1);
            // A bearing that is not set is the marker value and must not get into the angle below.
            // The arc is then left out without a note.
            if (!IsSet(toEnd) || !IsSet(toStart)) return;
            // The turn flips both bearings, so the angle is measured in the direction of travel.
            // Clockwise from 350 to 50 gon: 50 - 350 = -300, normalised to 100 gon, which at
            // radius 50 gives a length of 78.54.
            length = std::fabs(Normalised(turn * toEnd - turn * toStart) * radius / kGonPerRadian);
        }
        // Needed again for the case in which the file gave the length and the check above was not
        // reached.
        if (!IsSet(toStart)) return;
        const double signedRadius = Round4(turn * radius);
        // A radius below 0.00005 rounds to 0 and would divide by zero in the curvature.
        if (signedRadius == 0.0) return;
        KxHzElementParams params;
        params.x = Round4(points.start.x);
        params.y = Round4(points.start.y);
        params.station = station;
        params.length = Round4(length);
        // The tangent is perpendicular to the radius. With the start due north of the centre (0
        // gon), a clockwise arc sets off at 100 gon, a counter-clockwise one at -100, normalised
        // to 300.
        params.startDirection = Normalised(toStart + turn * 100.0);
        params.startCurvature = 1.0 / signedRadius;
        auto arc = std::make_unique<KxHzElement>(&axis);
        // The flags tell SetArc() which of the parameters are given. A refused arc is freed with
        // its pointer and the alignment stays as it was.
        if (!arc->SetArc(params, kHzGivenStartCurvature | kHzGivenDirection | kHzGivenLength)) return;
        axis.AddHzElement(std::move(arc));
    }

    // A transition is defined by its start, the direction towards PI, both end curvatures, its
    // length and its curvature law. End must be present but does not enter the element.
    void ReadSpiral(KxXMLReader& reader, double station, double length)
    {
        const std::string type = reader.eAttribute("spiType");
        const double turn = TurnOf(reader);
        // A missing radius gives curvature 0, so a spiral that leaves a straight needs no
        // radiusStart.
        const double startCurvature = SpiralCurvature(reader, "radiusStart", turn, factor);
        const double endCurvature = SpiralCurvature(reader, "radiusEnd", turn, factor);
        const Points points = ReadChildren(reader);
        // A spiral without its length cannot be placed: refused like an incomplete one.
        if (!points.start.Valid() || !points.pi.Valid() || !points.end.Valid() || !IsSet(length)) {
            Incomplete(feedback, name, element, "Spiral");
            return;
        }
        // An unknown type does not lose the element: it is noted, with the type as written in the
        // file, and then read as a clothoid with the same length and curvatures.
        int law = LawOf(type);
        if (law == kHzNone) {
            feedback.Note(KxAxisLandXmlReader::AxisModule(),
                          kxw::Format(Text(kUnknownSpiralText), name, element, KxAxisLandXmlValues::Text(type)));
            law = kHzLinear;
        }
        // PI is where the end tangents meet, so the line from Start to PI is the tangent at the
        // start. Where the two points give no bearing, the spiral is left out.
        const double direction = points.start.BearingTo(points.pi, kGon, 1);
        if (!IsSet(direction)) return;
        KxHzElementParams params;
        params.x = points.start.x;
        params.y = points.start.y;
        params.station = station;
        params.length = length;
        params.startDirection = direction;
        params.startCurvature = startCurvature;
        params.endCurvature = endCurvature;
        auto spiral = std::make_unique<KxHzElement>(&axis);
        if (!spiral->SetTransition(params, kHzGivenStartCurvature | kHzGivenEndCurvature, law)) return;
        axis.AddHzElement(std::move(spiral));
    }
};
} // namespace kxaxislandxmlreader

/// The gradient loading reads LandXML gradients through this reader.
KXW_REGISTER_RESOURCES(KxAxisLandXmlReader)
{
    (void)r;
    // Makes a new reader for each call, so that no units or names are carried over from one
    // loading to the next.
    KxAxisVerticalLoad::SetReader(KxAxisVerticalLoad::kLandXml,
                                  [](KxAxis& axis, const QString& path, unsigned, KxFeedback& feedback) {
                                      return KxAxisLandXmlReader().LoadLandXMLVt(path, axis, feedback);
                                  });
}

// Sender of the question about two alignments of one name; the notes use AxisModule() instead.
const QString& KxAxisLandXmlReader::Module()
{
    // Being static, the string outlives the call, which the returned reference needs.
    static const QString module = QStringLiteral("Axes");
    return module;
}

const QString& KxAxisLandXmlReader::AxisModule()
{
    static const QString module = QStringLiteral("Axis");
    return module;
}

// ---- Pre-scan and choice ---------------------------------------------------------------------------------------

namespace kxaxislandxmlreader
{
/// Reads every text and tag up to the end of the innermost open element and closes it: what the check reads of
/// each element.
void CheckToEnd(KxXMLReader& reader)
{
    // Counts the open elements, starting with the one the caller has opened. A loop with a counter
    // instead of recursion, so deep nesting in a file does not use up the call stack.
    std::int64_t depth = 1;
    std::string text;
    while (depth > 0) {
        if (reader.read(text)) {
            // A text, an empty child (closed at once) or the end of the open element.
            const KxXML::state event = reader.state();
            if (event == KxXML::stText) continue;
            // Both an empty child and an end tag are closed, but only the end tag lowers the
            // depth, because an empty child was never counted. The state is saved above since
            // closing moves the reader on.
            reader.eClose();
            if (event == KxXML::stClose) --depth;
            continue;
        }
        // Nothing more to open at this level: the element that is open ends here. When that brings
        // the depth to 0, the caller's own element has been closed.
        if (!reader.eOpenToEnd()) {
            reader.eClose();
            --depth;
            continue;
        }
        // An empty element is closed at once and not counted; one with content becomes the new
        // innermost element.
        if (reader.state() == KxXML::stEmpty)
            reader.eClose();
        else
            ++depth;
    }
}

/// Reads the whole document, every text and tag, so that a malformed one or one that refers to an entity of its
/// document type declaration is refused before anything is offered or read.
void CheckIntegrity(KxXMLReader& reader)
{
    // Uses up the reader: afterwards the root is closed, so callers need a second reader over the
    // same source for the actual reading.
    OpenRoot(reader);
    CheckToEnd(reader);
}
} // namespace kxaxislandxmlreader

// For callers that want the content of the element they close to be read as well. The reader's
// exceptions reach the caller, as there is no Guarded() here.
void KxAxisLandXmlReader::CheckedClose(KxXMLReader& reader)
{
    // An empty element holds nothing more to read.
    if (reader.state() == KxXML::stEmpty) {
        reader.eClose();
        return;
    }
    kxaxislandxmlreader::CheckToEnd(reader);
}

namespace kxaxislandxmlreader
{
// Collects the names in file order, repeated ones included; Entries() removes the repetitions.
// Expects a reader at the start of the document.
bool Scan(KxXMLReader& reader, KxAxisLandXmlScan& scan, QString& reason)
{
    scan = KxAxisLandXmlScan();
    KxLandXMLUnits units;
    const bool read = Guarded(reason, [&] {
        WalkDocument(reader, units, [&](KxXMLReader& alignment) {
            const QString axis = KxAxisLandXmlValues::Text(alignment.eAttribute("name"));
            scan.axes.append(axis);
            while (alignment.eOpenToEnd()) {
                if (alignment.eName() == "Profile")
                    while (alignment.eOpenToEnd()) {
                        if (alignment.eName() == "ProfAlign")
                            scan.gradients.append(axis + u'|' +
                                                  KxAxisLandXmlValues::Text(alignment.eAttribute("name")));
                        alignment.eClose();
                    }
                alignment.eClose();
            }
            return true;
        });
    });
    // An error part-way must not leave the names found before it.
    if (!read) scan = KxAxisLandXmlScan();
    return read;
}

std::unique_ptr<KxXMLFileReader> OpenFile(const QString& path, QString& reason)
{
    std::unique_ptr<KxXMLFileReader> reader;
    // When the constructor throws, the pointer stays null and the reason is filled; callers test
    // the pointer.
    Guarded(reason, [&] { reader = std::make_unique<KxXMLFileReader>(path.toStdWString()); });
    return reader;
}

void ReportRefused(KxFeedback& feedback, const QString& path, const QString& reason)
{
    // The answer is not used; this only tells the user. The path is empty when the document came
    // as a text.
    feedback.Ask(QStringLiteral("LandXML"), 0, kWarningPicture, 0, Text(kRefusedText), path, reason);
}
} // namespace kxaxislandxmlreader

bool KxAxisLandXmlReader::PreScan(const QString& path, KxAxisLandXmlScan& scan, QString& reason)
{
    using namespace kxaxislandxmlreader;
    scan = KxAxisLandXmlScan();
    // The complete check comes first, so a document that breaks off after its alignments is
    // refused before its names are offered. Scan() then needs a reader of its own, because the
    // check has read the first one to the end.
    if (!CheckFile(path, reason)) return false;
    auto reader = OpenFile(path, reason);
    return reader && Scan(*reader, scan, reason);
}

bool KxAxisLandXmlReader::CheckFile(const QString& path, QString& reason)
{
    using namespace kxaxislandxmlreader;
    auto check = OpenFile(path, reason);
    // If the file could not be opened, the reason is already set by OpenFile().
    return check && Guarded(reason, [&] { CheckIntegrity(*check); });
}

// The same two passes as PreScan(), each over its own string reader.
bool KxAxisLandXmlReader::PreScanText(const std::string& text, KxAxisLandXmlScan& scan, QString& reason)
{
    using namespace kxaxislandxmlreader;
    scan = KxAxisLandXmlScan();
    KxXMLStringReader check(text);
    if (!Guarded(reason, [&] { CheckIntegrity(check); })) return false;
    KxXMLStringReader reader(text);
    return Scan(reader, scan, reason);
}

void KxAxisLandXmlReader::TellRefused(KxFeedback& feedback, const QString& path, const QString& reason)
{
    kxaxislandxmlreader::ReportRefused(feedback, path, reason);
}

// One row per alignment and gradient, in the order of the alignments. Axes A, B, A with gradients
// A|g1, A|g2, A|g1 give the rows A|g1, A|g2 and B|.
QStringList KxAxisLandXmlReader::Entries(const KxAxisLandXmlScan& scan)
{
    // Grouped by alignment first, since a gradient list follows the file and not the rows. The
    // hash has no order of its own; the order comes from scan.axes below.
    QHash<QString, QStringList> gradients;
    for (const QString& gradient : scan.gradients) {
        QStringList& list = gradients[KxAxisLandXmlDecision::AxisOf(gradient)];
        if (!list.contains(gradient)) list.append(gradient);
    }
    QStringList entries;
    QSet<QString> listed;
    for (const QString& axis : scan.axes) {
        if (listed.contains(axis)) continue;
        listed.insert(axis);
        const auto found = gradients.constFind(axis);
        if (found == gradients.constEnd())
            entries.append(axis + u'|');
        else
            entries.append(*found);
    }
    return entries;
}

int KxAxisLandXmlReader::Read(const QString& path, const int* /*options*/, KxFeedback& feedback,
                              std::vector<std::unique_ptr<KxAxis>>& axes)
{
    KxAxisLandXmlScan scan;
    QString reason;
    if (!PreScan(path, scan, reason)) {
        kxaxislandxmlreader::ReportRefused(feedback, path, reason);
        return 0;
    }
    KxAxisLandXmlDecision decision(KxAxisLandXmlDecision::kChooseAxes, Entries(scan));
    decision.path = path;
    // Preselects one row per alignment, as ReadDocument reads only one gradient for each.
    decision.chosen = KxAxisLandXmlDecision::FirstPerAxis(decision.GetEntries());
    // A cancelled dialog and an empty choice both leave the axes untouched.
    if (!feedback.Decide(decision) || decision.chosen.isEmpty()) return 0;
    // A renaming cancelled part-way keeps what was read before it.
    const std::size_t before = axes.size();
    // Read as (loaded || size grew) ? 1 : 0, because || binds more tightly than the conditional.
    return LoadLandXMLAxes(path, decision.chosen, feedback, axes) || axes.size() > before ? 1 : 0;
}

// ---- Reading the alignments ------------------------------------------------------------------------------------

int KxAxisLandXmlReader::LoadLandXMLAxes(const QString& path, const QStringList& selection, KxFeedback& feedback,
                                         std::vector<std::unique_ptr<KxAxis>>& axes)
{
    QString reason;
    auto reader = kxaxislandxmlreader::OpenFile(path, reason);
    if (!reader) {
        kxaxislandxmlreader::ReportRefused(feedback, path, reason);
        return 0;
    }
    // The file is opened anew, as the pre-scan's readers are used up. An XML error met now is
    // still reported as a refusal by ReadDocument.
    return ReadDocument(*reader, path, selection, feedback, axes);
}

int KxAxisLandXmlReader::LoadLandXMLAxesText(const std::string& text, const QStringList& selection,
                                             KxFeedback& feedback, std::vector<std::unique_ptr<KxAxis>>& axes)
{
    KxXMLStringReader reader(text);
    return ReadDocument(reader, QString(), selection, feedback, axes);
}

int KxAxisLandXmlReader::ReadDocument(KxXMLReader& reader, const QString& path, const QStringList& selection,
                                      KxFeedback& feedback, std::vector<std::unique_ptr<KxAxis>>& axes)
{
    using namespace kxaxislandxmlreader;
    // The units belong to one document; a factor left from an earlier file must not apply to this
    // one.
    m_units = KxLandXMLUnits();
    feedback.Progress(Text(kLoadText));
    // Everything is read before anything is handed over, so that a refused file adds nothing.
    std::vector<std::unique_ptr<KxAxis>> read;
    // The map holds positions in the vector "read" above, so positions from an earlier loading
    // would be meaningless here.
    m_byName.clear();
    // The first entry of each alignment decides.
    QHash<QString, QString> entries;
    for (const QString& entry : selection) {
        const QString axis = KxAxisLandXmlDecision::AxisOf(entry);
        // A selection of A|g1 and A|g2 reads A with g1.
        if (!entries.contains(axis)) entries.insert(axis, entry);
    }
    bool renamed = true;
    QString reason;
    const bool whole = Guarded(reason, [&] {
        WalkDocument(reader, m_units, [&](KxXMLReader& alignment) {
            const auto entry = entries.constFind(KxAxisLandXmlValues::Text(alignment.eAttribute("name")));
            // Alignments that were not chosen still move the progress on, and give the user a
            // chance to stop.
            if (entry == entries.constEnd()) return Progress(alignment, feedback);
            renamed = ReadAlignment(alignment, *entry, feedback, read);
            // A cancelled renaming ends the walk without being an error, so Guarded() still
            // answers true and what was read so far is handed over.
            return renamed && Progress(alignment, feedback);
        });
    });
    // Guarded() has already turned a refusal into false, so the progress is ended in that case
    // too.
    feedback.EndProgress();
    if (!whole) {
        ReportRefused(feedback, path, reason);
        return 0;
    }
    for (auto& axis : read)
        axes.push_back(std::move(axis));
    // 0 here means that a renaming was cancelled, although axes may have been added. After a stop
    // through the progress the result is 1, with the alignments read until then.
    return renamed ? 1 : 0;
}

// False ends the walk and comes only from a cancelled renaming in File(). An alignment that cannot
// be loaded is dropped with true, so that the following ones are still read.
bool KxAxisLandXmlReader::ReadAlignment(KxXMLReader& reader, const QString& entry, KxFeedback& feedback,
                                        std::vector<std::unique_ptr<KxAxis>>& axes)
{
    // The factor is the one known at this point of the single pass through the document, hence
    // read per alignment and not kept.
    const double factor = m_units.LinearFactor();
    const QString name = KxAxisLandXmlValues::Text(reader.eAttribute("name"));
    const double startStation = KxAxisLandXmlValues::Attribute(reader, "staStart") * factor;
    const QString description = KxAxisLandXmlValues::Text(reader.eAttribute("desc"));
    auto axis = std::make_unique<KxAxis>(QStringLiteral("TempAxis"));
    axis->SetFeedback(&feedback);
    // The join findings of the check go to the error file; the alignment keeps no pointer to the reports.
    axis->SetReports(m_reports);
    // A name of 17 or more characters also goes into the description as "name_description", where
    // it stays available if the name is shortened later.
    axis->SetDescription(name.size() <= kxaxislandxmlreader::kNameLength ? description : name + u'_' + description);
    std::vector<KxAxisLandXmlEquation> equations;
    const int loaded =
        LoadLandXML(reader, *axis, name, KxAxisLandXmlDecision::GradientOf(entry), startStation, equations, feedback);
    if (!loaded) return true;
    // The equations must wait until all elements are loaded and checked, since they may split
    // elements and shift stations.
    ApplyEquations(*axis, equations, feedback);
    axis->SetName(name);
    // The feedback belongs to the caller of this loading, while the alignment lives on after it.
    axis->SetFeedback(nullptr);
    axis->SetReports(nullptr);
    return File(std::move(axis), feedback, axes);
}

// Decides what happens to an alignment whose name was already read in this document. Equal ones
// are merged silently; otherwise the user chooses. The answer is false only when the new name is
// not given.
bool KxAxisLandXmlReader::File(std::unique_ptr<KxAxis> axis, KxFeedback& feedback,
                               std::vector<std::unique_ptr<KxAxis>>& axes)
{
    using namespace kxaxislandxmlreader;
    const auto append = [&](std::unique_ptr<KxAxis> taken) {
        // A name already in the map keeps its first position, so later alignments of that name are
        // compared with the first one.
        if (!m_byName.contains(taken->GetName())) m_byName.insert(taken->GetName(), axes.size());
        axes.push_back(std::move(taken));
    };
    const auto existing = m_byName.constFind(axis->GetName());
    if (existing == m_byName.constEnd()) {
        append(std::move(axis));
        return true;
    }
    // A reference into the vector: it is invalid once append() has let the vector grow, so it must
    // not be used after that.
    std::unique_ptr<KxAxis>& first = axes[*existing];
    if (first->IsEqual(*axis, 0, kEqualPosition, kEqualDirection, kEqualTangent)) return true;
    const std::int64_t answer = feedback.Ask(Module(), 0, kInfoPicture, 0, Text(kDifferentText), axis->GetName());
    if (answer == 1) {
        // Replaces the first one in its place, so its position in the map stays right.
        first = std::move(axis);
        return true;
    }
    // Answer 1 overwrites and -2 renames; any other answer drops the new alignment, keeps the
    // first one and lets the loading go on.
    if (answer != -2) return true;
    KxNewNameDecision rename(Text(kNewNameText), axis->GetName(), nullptr);
    if (!feedback.Decide(rename)) return false;
    axis->SetName(rename.name);
    append(std::move(axis));
    return true;
}

// Reads the children in file order into the alignment and collects the station equations, which
// ReadAlignment applies afterwards. Returns the result of CheckLoaded(), 0 meaning that the
// alignment is to be dropped.
int KxAxisLandXmlReader::LoadLandXML(KxXMLReader& reader, KxAxis& axis, const QString& name,
                                     const QString& gradientName, double startStation,
                                     std::vector<KxAxisLandXmlEquation>& equations, KxFeedback& feedback)
{
    const double factor = m_units.LinearFactor();
    equations.clear();
    // Declared outside the loop so that the element numbers run on through several CoordGeom.
    std::int64_t element = 0;
    while (reader.eOpenToEnd()) {
        const std::string child = reader.eName();
        if (child == "CoordGeom") {
            kxaxislandxmlreader::Geometry geometry{axis, name, factor, feedback, element};
            geometry.Read(reader, startStation);
        } else if (child == "StaEquation") {
            const KxAxisLandXmlEquation equation{KxAxisLandXmlValues::Attribute(reader, "staInternal") * factor,
                                                 KxAxisLandXmlValues::Attribute(reader, "staAhead") * factor};
            // A station finite in the file's unit can lie beyond the doubles in metres (1e308 miles).
            if (std::isfinite(equation.internal) && std::isfinite(equation.ahead)) equations.push_back(equation);
        } else if (child == "Profile") {
            while (reader.eOpenToEnd()) {
                if (reader.eName() == "ProfAlign")
                    KxAxisLandXmlGradient::LoadLandXMLVt(reader, axis, name, gradientName, factor, feedback);
                reader.eClose();
            }
        }
        reader.eClose();
    }
    // The checks name the file's alignment.
    const QString temporary = axis.GetName();
    axis.SetName(name);
    const int loaded = axis.CheckLoaded(0);
    // The temporary name is put back; ReadAlignment gives the final one after the equations.
    axis.SetName(temporary);
    return loaded;
}

// ---- Station equations -----------------------------------------------------------------------------------------

namespace kxaxislandxmlreader
{
/// The element in which the station lies (not at a joint), -1 when none.
std::int64_t ElementAround(const KxAxis& axis, double station)
{
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        const KxHzElement* element = axis.GetHzElement(i);
        // For an element from 100 to 200, station 150 lies inside, while 100.0005 counts as the
        // joint and needs no split.
        if (station > element->GetStartStation() + kAtJoint && station < element->GetEndStation() - kAtJoint) return i;
    }
    return -1;
}

/// Splits the element of the linear law at the station into two; false for another law.
bool SplitAt(KxAxis& axis, std::int64_t index, double station)
{
    const KxHzElement& element = *static_cast<const KxAxis&>(axis).GetHzElement(index);
    // A part of a linear curvature course is linear again: from 0 to 0.004 over 80 m, split after
    // 20 m, gives 0 to 0.001 and 0.001 to 0.004. The other laws have no such parts of their own
    // kind.
    if (element.GetType() != kHzLinear) return false;
    KxPoint start;
    double startCurvature = 0.0;
    const double startDirection = element.GetStart(&start, nullptr, &startCurvature);
    KxPoint middle;
    KxPoint tangent;
    double curvature = 0.0;
    // Supplies the point and curvature at which the first half ends and the second begins, so the
    // two join without a gap or a jump in curvature.
    if (element.GetPoint(station, middle, tangent, &curvature) != kHzOnElement) return false;
    auto first = std::make_unique<KxHzElement>(&axis);
    auto second = std::make_unique<KxHzElement>(&axis);
    if (!first->SetParams(start.x, start.y, startDirection, element.GetStartStation(), station, startCurvature,
                          curvature, kHzLinear) ||
        !second->SetParams(middle.x, middle.y, element.GetDirection(station), station, element.GetEndStation(),
                           curvature, element.GetEndCurvature(), kHzLinear))
        return false;
    // Only now, with both halves complete: "element" refers to the one deleted here and must not
    // be used after it. Any failure before this step leaves the alignment unchanged.
    axis.DeleteHzElement(index);
    axis.AddHzElement(std::move(first));
    axis.AddHzElement(std::move(second));
    // ApplyEquations goes through the elements by index and relies on ascending stations, so the
    // order is restored after each split.
    axis.ReorderHz();
    return true;
}
} // namespace kxaxislandxmlreader

// An equation says that from the station "internal" on, stations count from "ahead". Elements
// carry the stations, so an equation has to lie at a joint; where it does not, the element is
// split there first. Then each element is shifted as a whole.
void KxAxisLandXmlReader::ApplyEquations(KxAxis& axis, const std::vector<KxAxisLandXmlEquation>& equations,
                                         KxFeedback& feedback)
{
    using namespace kxaxislandxmlreader;
    if (equations.empty() || axis.GetHzElementCount() == 0) return;
    axis.ReorderHz();
    const KxAxis& chained = axis;
    const double first = chained.GetHzElement(0)->GetStartStation();
    const double last = chained.GetHzElement(chained.GetHzElementCount() - 1)->GetEndStation();
    std::vector<KxAxisLandXmlEquation> applied;
    for (const KxAxisLandXmlEquation& equation : equations) {
        // The upper limit also excludes the end itself, as no element would follow it. On an
        // alignment from 0 to 500, an equation at 0 applies and one at 500 is passed over without
        // a note.
        if (equation.internal < first - kAtJoint || equation.internal > last - kAtJoint) continue;
        const std::int64_t around = ElementAround(axis, equation.internal);
        if (around >= 0 && !SplitAt(axis, around, equation.internal)) {
            feedback.Note(AxisModule(), kxw::Format(Text(kEquationText), axis.GetName(), equation.internal));
            continue;
        }
        applied.push_back(equation);
    }
    // Stable, so equations at the same station keep their file order and the later one prevails in
    // the loop below.
    std::stable_sort(
        applied.begin(), applied.end(),
        [](const KxAxisLandXmlEquation& a, const KxAxisLandXmlEquation& b) { return a.internal < b.internal; });
    // Stations from the last equation at or before each element's chained start on (both in ascending order).
    std::vector<double> shifts;
    double shift = 0.0;
    std::size_t next = 0;
    for (std::int64_t i = 0; i < chained.GetHzElementCount(); ++i) {
        const double start = chained.GetHzElement(i)->GetStartStation();
        // Elements starting at 0, 100 and 250 with equations 100 to 1100 and 250 to 2000 get the
        // shifts 0, 1000 and 1750. A shift is measured from the internal station and replaces the
        // previous one; shifts do not add up.
        for (; next < applied.size() && applied[next].internal <= start + kAtJoint; ++next)
            shift = applied[next].ahead - applied[next].internal;
        shifts.push_back(shift);
    }
    // A separate loop, because the one above compares with the unshifted stations. Nothing may
    // reorder the elements in between, as the shifts are matched by index.
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i)
        if (shifts[static_cast<std::size_t>(i)] != 0.0)
            axis.GetHzElement(i)->ShiftStations(shifts[static_cast<std::size_t>(i)]);
}

// ---- The gradient of one alignment -----------------------------------------------------------------------------

int KxAxisLandXmlReader::LoadLandXMLVt(const QString& path, KxAxis& axis, KxFeedback& feedback)
{
    // Lets the user pick one gradient of the file for an existing alignment; the whole file is
    // checked and scanned before the question is asked.
    KxAxisLandXmlScan scan;
    QString reason;
    if (!PreScan(path, scan, reason)) {
        kxaxislandxmlreader::ReportRefused(feedback, path, reason);
        return 0;
    }
    KxAxisLandXmlDecision decision(KxAxisLandXmlDecision::kChooseGradient, scan.gradients, axis.GetName());
    decision.path = path;
    const int row = KxAxisLandXmlDecision::PreselectedRow(scan.gradients, axis.GetName());
    // A negative row means that there is nothing to preselect, and the dialog starts without a
    // choice.
    if (row >= 0) decision.chosen = QStringList{scan.gradients[row]};
    // Exactly one entry must come back, since an alignment holds a single gradient.
    if (!feedback.Decide(decision) || decision.chosen.size() != 1) return 0;
    auto reader = kxaxislandxmlreader::OpenFile(path, reason);
    if (!reader) {
        kxaxislandxmlreader::ReportRefused(feedback, path, reason);
        return 0;
    }
    return ReadGradientDocument(*reader, path, decision.chosen.front(), axis, feedback);
}

int KxAxisLandXmlReader::LoadLandXMLVtText(const std::string& text, const QString& entry, KxAxis& axis,
                                           KxFeedback& feedback)
{
    QString reason;
    KxXMLStringReader check(text);
    // The entry is given, so there is no scan and no question, but the text goes through the same
    // complete check as a file.
    if (!kxaxislandxmlreader::Guarded(reason, [&] { kxaxislandxmlreader::CheckIntegrity(check); })) {
        kxaxislandxmlreader::ReportRefused(feedback, QString(), reason);
        return 0;
    }
    KxXMLStringReader reader(text);
    return ReadGradientDocument(reader, QString(), entry, axis, feedback);
}

int KxAxisLandXmlReader::ReadGradientDocument(KxXMLReader& reader, const QString& path, const QString& entry,
                                              KxAxis& axis, KxFeedback& feedback)
{
    using namespace kxaxislandxmlreader;
    m_units = KxLandXMLUnits();
    feedback.Progress(Text(kGradientLoadText));
    const QString wanted = KxAxisLandXmlDecision::AxisOf(entry);
    const QString gradient = KxAxisLandXmlDecision::GradientOf(entry);
    // Read into a scratch alignment, so that a refused file leaves the alignment as it was; one that has a gradient
    // already is handed on as it is (it is only told so).
    KxAxis scratch(axis.GetName());
    KxAxis& target = axis.GetVtElementCount() > 0 ? axis : scratch;
    QString reason;
    const bool whole = Guarded(reason, [&] {
        WalkDocument(reader, m_units, [&](KxXMLReader& alignment) {
            const QString name = KxAxisLandXmlValues::Text(alignment.eAttribute("name"));
            // Other alignments are passed over; the user can stop between them.
            if (name != wanted) return Progress(alignment, feedback);
            while (alignment.eOpenToEnd()) {
                if (alignment.eName() == "Profile")
                    while (alignment.eOpenToEnd()) {
                        if (alignment.eName() == "ProfAlign")
                            KxAxisLandXmlGradient::LoadLandXMLVt(alignment, target, name, gradient,
                                                                 m_units.LinearFactor(), feedback);
                        alignment.eClose();
                    }
                alignment.eClose();
            }
            // Ends the walk: the first alignment of the wanted name decides, and later ones of
            // that name are not read.
            return false;
        });
    });
    feedback.EndProgress();
    if (!whole) {
        ReportRefused(feedback, path, reason);
        return 0;
    }
    // When the target was the alignment itself, there is nothing to copy. An empty scratch means
    // that no gradient was read, and the alignment stays as it was.
    if (&target == &scratch && scratch.GetVtElementCount() > 0) {
        axis.AddGradientOf(scratch, 0.0);
    }
    // Says that the document was read without a refusal, not that a gradient was added; callers
    // that need to know look at the alignment's elements.
    return 1;
}
