// KxAxisLandXmlWriter: alignments as a LandXML file.

#include "axis/formats/KxAxisLandXmlWriter.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisLandXmlReader.h"
#include "axis/formats/KxAxisLandXmlValues.h"
#include "platform/KxClock.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxXMLTag.h"
#include "stdfile/KxXMLWriter.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNoteCountingFeedback.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <streambuf>
#include <system_error>

#include <unistd.h>

namespace kxaxislandxmlwriter
{
constexpr int kDecimals = 6;
constexpr unsigned kGon = 2;
constexpr unsigned kNotOpenedText = 7350;
constexpr unsigned kWarningsText = 7403;
// The notes of what LandXML cannot hold have numbers of their own: 18443 and 18444 are the GND reader's errors.
constexpr unsigned kLeftOutText = 18447;
constexpr unsigned kApproximatedText = 18448;
constexpr unsigned kWarningPicture = 1085;
/// Curvatures of this magnitude or less (1/m) are none.
constexpr double kNoCurvature = 1e-9;
/// Station jumps above this (m) are written as station equations.
constexpr double kStationJump = 1e-6;
/// The zero of a reversing transition must lie this far (m) inside both ends to split it there.
constexpr double kSplitMargin = 1e-5;
constexpr int kMaxHalvings = 100;

QString Text(unsigned id)
{
    switch (id) {
    case kNotOpenedText:
        return QString::fromUtf8("Datei kann nicht geöffnet werden\n\n%s");
    case kWarningsText:
        return QString::fromUtf8("Während des Imports/Exports der LandXML-Daten wurden Warnungen aufgezeichnet.");
    default:
        return kxw::LoadString(id);
    }
}
} // namespace kxaxislandxmlwriter

KXW_REGISTER_RESOURCES(KxAxisLandXmlWriter)
{
    using namespace kxaxislandxmlwriter;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kLeftOutText,
                QString::fromUtf8("Achse: %s, Element: %Id\n\nDie kubische Parabel über der Abszisse kann in LandXML "
                                  "nicht gespeichert werden und wurde ausgelassen."));
    r.AddString(module, kApproximatedText,
                QString::fromUtf8("Achse: %s, Element: %Id\n\nDer Teil eines S-förmigen Übergangsbogens wurde in "
                                  "LandXML als Klothoide gespeichert."));
}

namespace kxaxislandxmlwriter
{
std::string Fixed(double value)
{
    return QString::number(value, 'f', kDecimals).toStdString();
}

/// An element with a point text: northing, then easting.
void WritePoint(KxXMLWriter& writer, const char* tag, const KxPoint& point)
{
    writer.eOpen(KxXMLTag(std::string("<") + tag + ">"), false);
    writer.write(point.y, kDecimals);
    writer.write(point.x, kDecimals);
    writer.eClose(true);
}

/// The spiType of an element kind; empty for a kind LandXML cannot hold.
const char* SpiralType(int kind)
{
    switch (kind) {
    case 3:
    case 5:
    case 6:
        return "clothoid";
    case 4:
        return "biquadraticParabola";
    case 7:
        return "bloss";
    case 8:
        return "cubicParabola";
    default:
        return "";
    }
}

/// Where the start tangent meets the end tangent (both unbounded); for parallel tangents the point half the length
/// along the start tangent, which keeps the start direction that a reader takes from it.
KxPoint TangentIntersection(const KxHzElement& element)
{
    KxPoint start;
    KxPoint startTangent;
    KxPoint end;
    KxPoint endTangent;
    element.GetStart(&start, &startTangent);
    element.GetEnd(&end, &endTangent);
    const double cross = startTangent.x * endTangent.y - startTangent.y * endTangent.x;
    if (std::fabs(cross) < 1e-12) return start + startTangent * (element.GetLength() / 2.0);
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double t = (dx * endTangent.y - dy * endTangent.x) / cross;
    return start + startTangent * t;
}

void WriteLine(KxXMLWriter& writer, const KxHzElement& element)
{
    KxPoint start;
    KxPoint end;
    element.GetStart(&start);
    element.GetEnd(&end);
    writer.eOpen(KxXMLTag("<Line>"), true);
    WritePoint(writer, "Start", start);
    WritePoint(writer, "End", end);
    writer.eClose(true);
}

void WriteCurve(KxXMLWriter& writer, const KxHzElement& element)
{
    KxPoint start;
    KxPoint end;
    double curvature = 0.0;
    const double direction = element.GetStart(&start, nullptr, &curvature);
    element.GetEnd(&end);
    const bool right = curvature > 0.0;
    const double radius = 1.0 / std::fabs(curvature);
    const KxPoint center = start.CalcPolar(radius, direction + (right ? 100.0 : -100.0), kGon);
    writer.eTag("<Curve>");
    writer.eAtt("rot", right ? "cw" : "ccw");
    writer.eAtt("radius", Fixed(radius));
    writer.eOpen(true);
    WritePoint(writer, "Start", start);
    WritePoint(writer, "Center", center);
    WritePoint(writer, "End", end);
    writer.eClose(true);
}

void WriteSpiral(KxXMLWriter& writer, const KxHzElement& part, int kind)
{
    KxPoint start;
    KxPoint end;
    const double k1 = part.GetStartCurvature();
    const double k2 = part.GetEndCurvature();
    part.GetStart(&start);
    part.GetEnd(&end);
    // The turn of the stronger end: a curvature of the other sign within the split margin of an end is read back
    // with the sign of the turn and lies within a hair of zero.
    const double dominant = std::fabs(k1) >= std::fabs(k2) ? k1 : k2;
    writer.eTag("<Spiral>");
    writer.eAtt("rot", dominant >= -kNoCurvature ? "cw" : "ccw");
    writer.eAtt("spiType", SpiralType(kind));
    writer.eAtt("radiusStart", KxAxisLandXmlWriter::RadiusText(k1));
    writer.eAtt("radiusEnd", KxAxisLandXmlWriter::RadiusText(k2));
    writer.eAtt("length", Fixed(part.GetLength()));
    writer.eOpen(true);
    WritePoint(writer, "Start", start);
    WritePoint(writer, "PI", TangentIntersection(part));
    WritePoint(writer, "End", end);
    writer.eClose(true);
}

/// The element in one or two parts: a transition whose curvature changes sign is cut where it is zero.
std::vector<KxHzElement> SpiralParts(const KxAxis& axis, std::int64_t index)
{
    const KxHzElement& element = *axis.GetHzElement(index);
    double zero = 0.0;
    if (!KxAxisLandXmlWriter::ZeroCurvatureStation(axis, index, zero)) return {element};
    KxPoint start;
    const double direction = element.GetStart(&start);
    KxHzElement first(nullptr);
    if (!first.SetParams(start.x, start.y, direction, element.GetStartStation(), zero, element.GetStartCurvature(), 0.0,
                         element.GetType()))
        return {element};
    KxPoint middle;
    const double middleDirection = first.GetEnd(&middle);
    KxHzElement second(nullptr);
    if (!second.SetParams(middle.x, middle.y, middleDirection, zero, element.GetEndStation(), 0.0,
                          element.GetEndCurvature(), element.GetType()))
        return {first};
    return {first, second};
}

/// Hands what is written on to the file with its line feeds as CR LF (the suite's XML line end), piece by piece, so
/// that the document is never held whole: a large one would be copied at every growth of its text.
class CrLfBuffer : public std::streambuf
{
public:
    explicit CrLfBuffer(std::ofstream& file) : m_file(file) { m_piece.reserve(2 * kPiece); }
    /// Hands on what is left; false when the file failed.
    bool Finish() { return Pass() && m_file.flush().good(); }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        Put(traits_type::to_char_type(c));
        return m_piece.size() < kPiece || Pass() ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        for (std::streamsize i = 0; i < count; ++i) {
            Put(text[i]);
            if (m_piece.size() >= kPiece && !Pass()) return i + 1;
        }
        return count;
    }

private:
    static constexpr std::size_t kPiece = 1 << 16;
    void Put(char c)
    {
        if (c == '\n') m_piece.push_back('\r');
        m_piece.push_back(c);
    }
    bool Pass()
    {
        const bool written = m_file.write(m_piece.data(), static_cast<std::streamsize>(m_piece.size())).good();
        m_piece.clear();
        return written;
    }
    std::ofstream& m_file;
    std::string m_piece;
};

/// Writes the document into a temporary file beside the target and renames it over the target once it is complete
/// and flushed; false, the target as it was, on any failure. A file that cannot be made still has the document
/// made (into nothing), so that its notes are told all the same.
bool WriteReplacing(const QString& path, const std::function<void(std::ostream&)>& write)
{
    namespace fs = std::filesystem;
    const fs::path target(path.toStdU16String());
    fs::path staging = target;
    staging += ".~" + std::to_string(::getpid());
    std::error_code error;
    bool written = false;
    {
        std::ofstream file(staging, std::ios::binary | std::ios::trunc);
        CrLfBuffer buffer(file);
        std::ostream out(file.is_open() ? &buffer : nullptr);
        write(out);
        written = file.is_open() && out.good() && buffer.Finish();
    }
    if (written) {
        fs::rename(staging, target, error);
        written = !error;
    }
    if (!written) fs::remove(staging, error);
    return written;
}

} // namespace kxaxislandxmlwriter

std::string KxAxisLandXmlWriter::RadiusText(double curvature)
{
    if (std::fabs(curvature) <= kxaxislandxmlwriter::kNoCurvature) return "INF";
    return kxaxislandxmlwriter::Fixed(1.0 / std::fabs(curvature));
}

bool KxAxisLandXmlWriter::ZeroCurvatureStation(const KxAxis& axis, std::int64_t index, double& station)
{
    using namespace kxaxislandxmlwriter;
    const KxHzElement& element = *axis.GetHzElement(index);
    const double k1 = element.GetStartCurvature();
    const double k2 = element.GetEndCurvature();
    if (!(k1 * k2 < 0.0)) return false;
    const double s1 = element.GetStartStation();
    const double s2 = element.GetEndStation();
    double a = s1;
    double ka = k1;
    double m = (s1 + s2) / 2.0;
    double km = element.GetCurvature(m);
    for (int step = 0; std::fabs(km) > kNoCurvature && step < kMaxHalvings; ++step) {
        const double half = (m - a) / 2.0;
        const double next = km * ka < 0.0 ? m - half : m + half;
        a = m;
        ka = km;
        m = next;
        km = element.GetCurvature(m);
    }
    if (m <= s1 + kSplitMargin || m >= s2 - kSplitMargin) return false;
    station = m;
    return true;
}

int KxAxisLandXmlWriter::SaveLandXML(KxXMLWriter& writer, const KxAxis& axis, KxFeedback& feedback)
{
    using namespace kxaxislandxmlwriter;
    const std::int64_t count = axis.GetHzElementCount();
    if (count == 0) return 0;
    const double first = axis.GetHzElement(0)->GetStartStation();
    const double last = axis.GetHzElement(count - 1)->GetEndStation();
    writer.eTag("<Alignment>");
    writer.eAtt("name", KxAxisLandXmlValues::Ansi(axis.GetName().trimmed()));
    writer.eAtt("staStart", Fixed(first));
    writer.eAtt("length", Fixed(last - first));
    writer.eOpen(true);

    // The reader chains the written elements from staStart: where the real stationing leaves that chain (a station
    // gap, an element left out) a station equation takes it back.
    struct Equation
    {
        double internal, back, ahead;
    };
    std::vector<Equation> equations;
    double chained = first;
    double shift = 0.0;
    double previousEnd = first;
    writer.eOpen(KxXMLTag("<CoordGeom>"), true);
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        const int kind = element.GetKind();
        if (kind == 9) {
            feedback.Note(KxAxisLandXmlReader::AxisModule(), kxw::Format(Text(kLeftOutText), axis.GetName(), i + 1));
            continue;
        }
        const double start = element.GetStartStation();
        if (std::fabs(start - (chained + shift)) > kStationJump) {
            equations.push_back({chained, previousEnd, start});
            shift = start - chained;
        }
        if (kind == 1) {
            WriteLine(writer, element);
        } else if (kind == 2) {
            WriteCurve(writer, element);
        } else {
            if (kind == 5 || kind == 6)
                feedback.Note(KxAxisLandXmlReader::AxisModule(),
                              kxw::Format(Text(kApproximatedText), axis.GetName(), i + 1));
            for (const KxHzElement& part : SpiralParts(axis, i))
                WriteSpiral(writer, part, kind);
        }
        chained += element.GetLength();
        previousEnd = element.GetEndStation();
    }
    writer.eClose(true);

    for (const Equation& equation : equations) {
        writer.eTag("<StaEquation>");
        writer.eAtt("staInternal", Fixed(equation.internal));
        writer.eAtt("staBack", Fixed(equation.back));
        writer.eAtt("staAhead", Fixed(equation.ahead));
        writer.eOpen(true);
        writer.eClose(true);
    }

    const std::int64_t vertical = axis.GetVtElementCount();
    if (vertical > 0) {
        writer.eOpen(KxXMLTag("<Profile>"), true);
        writer.eTag("<ProfAlign>");
        writer.eAtt("name", KxAxisLandXmlValues::Ansi(axis.GetName().trimmed()));
        writer.eOpen(true);
        for (std::int64_t i = 0; i < vertical; ++i) {
            const KxVtElement& element = *axis.GetVtElement(i);
            if (i > 0 && std::fabs(element.GetStartCurvature()) > KxVtElement::kNoCurvature) {
                writer.eTag(axis.GetGradientArc() ? "<CircCurve>" : "<ParaCurve>");
                if (axis.GetGradientArc()) writer.eAtt("radius", Fixed(element.GetStartRadius()));
                writer.eAtt("length", Fixed(element.GetRoundingLength(1)));
                writer.eOpen(false);
            } else {
                writer.eOpen(KxXMLTag("<PVI>"), false);
            }
            double s1 = 0.0;
            double s2 = 0.0;
            element.GetStations(&s1, &s2);
            writer.write(s1, kDecimals);
            writer.write(element.GetStartElevation(), kDecimals);
            writer.eClose(true);
        }
        const KxVtElement& end = *axis.GetVtElement(vertical - 1);
        double s1 = 0.0;
        double s2 = 0.0;
        end.GetStations(&s1, &s2);
        writer.eOpen(KxXMLTag("<PVI>"), false);
        writer.write(s2, kDecimals);
        writer.write(end.GetEndElevation(), kDecimals);
        writer.eClose(true);
        writer.eClose(true);
        writer.eClose(true);
    }
    if (m_crossSections) m_crossSections(writer);
    writer.eClose(true);
    return 1;
}

std::string KxAxisLandXmlWriter::Document(const std::vector<const KxAxis*>& axes, const QString& projectName,
                                          const QDateTime& stamp, KxFeedback& feedback)
{
    std::ostringstream out;
    WriteDocument(out, axes, projectName, stamp, feedback);
    return out.str();
}

void KxAxisLandXmlWriter::WriteDocument(std::ostream& out, const std::vector<const KxAxis*>& axes,
                                        const QString& projectName, const QDateTime& stamp, KxFeedback& feedback)
{
    KxXMLWriter writer(out);
    KxLandXMLFile::WriteXMLStart(writer, KxAxisLandXmlValues::Ansi(projectName), stamp);
    writer.eOpen(KxXMLTag("<Alignments>"), true);
    for (const KxAxis* axis : axes)
        if (axis) SaveLandXML(writer, *axis, feedback);
    writer.eClose(true);
    KxLandXMLFile::WriteXMLEnd(writer);
}

int KxAxisLandXmlWriter::Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback)
{
    using namespace kxaxislandxmlwriter;
    const bool ownReport = m_reports && !m_reports->IsRunningSumReport();
    if (ownReport) m_reports->StartSumReport();
    KxNoteCountingFeedback counting(feedback);
    const QDateTime stamp = kxw::Clock::Current().Now();
    const bool written = WriteReplacing(
        path, [&](std::ostream& out) { WriteDocument(out, axes, QFileInfo(path).fileName(), stamp, counting); });
    if (ownReport) m_reports->EndSumReport(counting.Notes() > 0 ? Text(kWarningsText) : QString());
    if (written) return 1;
    feedback.Ask(KxAxisLandXmlReader::Module(), 0, kWarningPicture, 0, Text(kNotOpenedText), path);
    return 0;
}
