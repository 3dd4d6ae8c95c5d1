/*
 * Turns survey lines and points into one XML document in a single forward pass over a streaming
 * writer. The entry point builds a document object that writes the header, the envelope, the point
 * features and then the line features, and leaves the collection open for the writer to end. The
 * document object holds three running ids for features, points and curves, which advance as
 * elements are written, so the order of calls decides the numbering. Notes raised on the way pass
 * through a counting feedback, whose count decides at the end whether the summary note follows.
 * Line records may be reversed in place while they are written.
 */
#include "nas/KxNASWrite.h"

#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxXMLFileWriter.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNoteCountingFeedback.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{
const char* const kNASWriteNamespace = "http://www.adv-online.de/namespaces/adv/gid/7.1";
const char* const kNASWriteGml = "http://www.opengis.net/gml/3.2";
const char* const kNASWriteXlink = "http://www.w3.org/1999/xlink";
// Named both in the reference system block of the header and on the envelope corners. Coordinates
// are written without any transformation, so the records must already hold them in this system.
const char* const kNASWriteCrs = "urn:adv:crs:ETRS89_UTM32";
const char* const kNASWriteOid = "urn:adv:oid:";
// Largest difference per axis, in coordinate units, at which the first and last vertex still count
// as the same point: ends at 1000.0 and 1000.0005 close a line, ends 0.002 apart leave it open.
constexpr double kNASWriteClosed = 0.001;

void RegisterStringsNASWrite(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const struct
    {
        int id;
        const char* text;
    } strings[] = {
        {7542, "Während des Exports der NAS XML-Daten wurden Warnungen aufgezeichnet."},
        {7543, "Die Line %s enthält Bögen. Falls Sie die Daten in Bayern abgeben wollen, müssen Sie die Bögen erst "
               "annähern, da diese in Bayern aufgelöst wurden."},
        {7544, "Der Dateiname entspricht nicht dem Schema GB_<Antragsnummer>-<Jahr>. Aus diesem Grund konnte die "
               "Antragsnummer nicht ausgelesen werden."},
        {7545, "Es gibt an der Koordinate R = %.2f H = %.2f einen unerlaubten Schnittpunkt. Bitte korrigieren Sie "
               "dies."},
        {7546, "Der Punkt %s muss Teil einer Polylinie sein, ist er aber nicht. Bitte korrigieren Sie dies."},
        {7547, "Das Bauteil %s liegt außerhalb des Gebäudeumrings. Das dürfen aber nur Bauteile vom Typ Tiefgarage "
               "oder Keller. Bitte korrigieren Sie dies."},
        {7548, "Die Koordinaten dürfen nur ohne Kennziffer abgegeben werden. Bitte korrigieren Sie dies."},
        {7549, "Die besondere Gebäudelinie %s besitzt mehr als 2 Stützpunkte. Eine besondere Gebäudelinie darf aber "
               "nur aus genau 2 Stützpunkten bestehen. Bitte korrigieren Sie dies."},
        {7550, "Der Bogen der Linie %s ist länger als sein Durchmesser erlaubt und wird als Gerade geschrieben."},
    };
    for (const auto& s : strings)
        registry.AddString(module, s.id, QString::fromUtf8(s.text));
}

std::string NASWriteText(const QString& text)
{
    return text.toLatin1().toStdString();
}

// Rounds to two decimals but prints three, matching the three decimals the header announces:
// 12.3456 becomes 12.35 and is written as "12.350". QString::number ignores the locale, so the
// separator is a point on every system.
std::string NASWriteCoordinate(double value)
{
    return QString::number(std::round(value * 100.0) / 100.0, 'f', 3).toStdString();
}

// Decides which lines become features of their own. Buildings and building parts need at least one
// of the two codes tested here to be non-zero, three further classes pass without a condition, and
// a line of any other class yields no feature.
bool NASWriteWritten(const tagNASLINEX& line)
{
    const QString& c = line.m_Class;
    if (c == QStringLiteral("AX_Gebaeude")) return line.m_BuildingFunction != 0 || line.m_RoofForm != 0;
    if (c == QStringLiteral("AX_Bauteil")) return line.m_Construction != 0 || line.m_RoofForm != 0;
    return c == QStringLiteral("AX_BesondereGebaeudelinie") || c == QStringLiteral("AX_Firstlinie")
        || c == QStringLiteral("AX_SonstigesBauwerkOderSonstigeEinrichtung");
}

// The classes whose closed outlines may enclose inner rings. Unlike NASWriteWritten this ignores
// the codes, so a building line with function and roof form 0 gets no feature but can still be
// written as a courtyard of another building.
bool NASWriteHasRings(const tagNASLINEX& line)
{
    return line.m_Class == QStringLiteral("AX_Gebaeude") || line.m_Class == QStringLiteral("AX_Bauteil")
        || line.m_Class == QStringLiteral("AX_SonstigesBauwerkOderSonstigeEinrichtung");
}

// Compares the raw first and last entries, so a closed ring must repeat its start position at the
// end. Fewer than two entries count as open. Polyline chooses between curve and surface by this
// result.
bool NASWriteClosed(const tagNASLINEX& line)
{
    if (line.m_Vertices.size() < 2) return false;
    const KxNASVertexX& a = line.m_Vertices.front();
    const KxNASVertexX& b = line.m_Vertices.back();
    return std::fabs(a.x - b.x) <= kNASWriteClosed && std::fabs(a.y - b.y) <= kNASWriteClosed;
}

/// Twice the signed area of the positions: positive counter-clockwise.
double NASWriteArea(const tagNASLINEX& line)
{
    double area = 0.0;
    const KxNASVertexX* previous = nullptr;
    const KxNASVertexX* first = nullptr;
    for (const KxNASVertexX& v : line.m_Vertices) {
        if (!v.IsPosition()) continue;
        if (previous) area += previous->x * v.y - v.x * previous->y;
        if (!first) first = &v;
        previous = &v;
    }
    // Adds the edge from the last position back to the first. For a ring that repeats its start
    // this term is practically zero, so both notations give the same sign.
    if (previous && first) area += previous->x * first->y - first->x * previous->y;
    return area;
}

/// Reverses the ring in place; each radius stays between its two positions and changes its sign, so the arc
/// bends to the same side of the plan.
void NASWriteReverse(tagNASLINEX& line)
{
    // The radius entry sits between its two positions, so reversing the whole sequence keeps it
    // with the right pair: P, 5, Q becomes Q, -5, P. In a radius entry x holds the radius; y is
    // left as it is.
    std::reverse(line.m_Vertices.begin(), line.m_Vertices.end());
    for (KxNASVertexX& v : line.m_Vertices)
        if (!v.IsPosition()) v.x = -v.x;
}

/// Hands each position of the line to `visit` with the position before it (null for the first) and the radius
/// entry between the two (null for a straight segment).
template <class Visit> void NASWriteEachPosition(const tagNASLINEX& line, Visit visit)
{
    const KxNASVertexX* previous = nullptr;
    const KxNASVertexX* radius = nullptr;
    for (const KxNASVertexX& v : line.m_Vertices) {
        if (!v.IsPosition()) {
            radius = &v;
            continue;
        }
        visit(previous, v, radius);
        previous = &v;
        radius = nullptr;
    }
}

/// One document being written.
class NASWriteDocument
{
public:
    // Keeps references only, so writer, stamp and feedback must outlive the document object.
    NASWriteDocument(KxXMLWriter& writer, const KxNASWriteStamp& stamp, KxFeedback& feedback)
        : m_writer(writer)
        , m_stamp(stamp)
        , m_feedback(feedback)
    {
    }

    void Start(const QString& path);
    void Envelope(const std::vector<tagNASLINEX>& lines, const std::vector<tagNASPOINTX>& points);
    void Points(const std::vector<tagNASPOINTX>& points);
    void Lines(std::vector<tagNASLINEX>& lines);

private:
    void Open(const char* tag) { Open(std::string(tag), {}); }
    void Open(const std::string& tag, std::initializer_list<std::pair<const char*, std::string>> attributes);
    void Close() { m_writer.eClose(true); }
    void Leaf(const char* tag, const std::string& value,
              std::initializer_list<std::pair<const char*, std::string>> attributes = {});
    void Empty(const char* tag, std::initializer_list<std::pair<const char*, std::string>> attributes);
    void Pos(double x, double y);
    std::string Utc() const;
    void BeginFeature(const char* cls);
    void EndFeature();
    void Polyline(tagNASLINEX& line, const std::vector<tagNASLINEX*>& inner);
    void Segments(const tagNASLINEX& line);
    void StraightCurve(const KxNASVertexX& p, const KxNASVertexX& q);
    void Note(unsigned id, const QString& argument = QString());
    void LineAttributes(const tagNASLINEX& line);
    void IntLeaf(const char* tag, int value);

    KxXMLWriter& m_writer;
    const KxNASWriteStamp& m_stamp;
    KxFeedback& m_feedback;
    // These ids name the next element to be written and are advanced after use. The line id is
    // shared by surfaces, composite curves and single curves, because a gml:id must be unique
    // within the whole XML document.
    QString m_featureId = QStringLiteral("DE_0000000000001");
    QString m_pointId = QStringLiteral("_POINTS_0001");
    QString m_lineId = QStringLiteral("_LINES_0001");
};

// Elements are built in the order eTag, eAtt, eOpen. Open leaves the element open, so each call
// needs a matching Close; Leaf and Empty end their element themselves.
void NASWriteDocument::Open(const std::string& tag, std::initializer_list<std::pair<const char*, std::string>> attributes)
{
    m_writer.eTag("<" + tag + ">");
    for (const auto& [name, value] : attributes)
        m_writer.eAtt(name, value);
    m_writer.eOpen(true);
}

void NASWriteDocument::Leaf(const char* tag, const std::string& value,
                            std::initializer_list<std::pair<const char*, std::string>> attributes)
{
    m_writer.eTag(std::string("<") + tag + ">");
    for (const auto& [name, text] : attributes)
        m_writer.eAtt(name, text);
    m_writer.eOpen(false);
    m_writer.write(value, false);
    m_writer.eClose(true);
}

void NASWriteDocument::Empty(const char* tag, std::initializer_list<std::pair<const char*, std::string>> attributes)
{
    m_writer.eTag(std::string("<") + tag + ">");
    for (const auto& [name, value] : attributes)
        m_writer.eAtt(name, value);
    m_writer.eOpen(false);
    m_writer.eClose(true);
}

// Both values go through NASWriteCoordinate, so a computed arc middle is rounded exactly like a
// stored position.
void NASWriteDocument::Pos(double x, double y)
{
    m_writer.eTag("<gml:pos>");
    m_writer.eOpen(false);
    m_writer.write(NASWriteCoordinate(x), false);
    m_writer.write(NASWriteCoordinate(y), false);
    m_writer.eClose(true);
}

// Reads the fixed moment in the stamp and not the clock, so all timestamps of one document are
// equal. A stamp of 14:30:00 at UTC+2 gives 12:30:00Z.
std::string NASWriteDocument::Utc() const
{
    return m_stamp.now.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toStdString();
}

// m_feedback is the counting wrapper set up in WriteXMLFile, so a note sent through here also
// brings about the closing summary.
void NASWriteDocument::Note(unsigned id, const QString& argument)
{
    const QString text = argument.isNull() ? kxw::LoadString(id) : kxw::Format(kxw::LoadString(id), argument);
    m_feedback.Note(QStringLiteral("NASWrite"), text);
}

// Opens the root, "enthaelt" and the feature collection without closing them, since the features
// written afterwards belong inside. Everything else opened here must be closed here, or the
// features would land at the wrong level.
void NASWriteDocument::Start(const QString& path)
{
    m_writer.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>", false);
    m_writer.newline();
    const QString comment = QStringLiteral("\nAbgabedaten Gebaeudeeinmessung\n\nORTELA Version %1 (%2)\nErstellt am %3 um %4")
                                .arg(m_stamp.version, m_stamp.buildDate.toString(QStringLiteral("yyyy-MM-dd")),
                                     m_stamp.now.date().toString(QStringLiteral("yyyy-MM-dd")),
                                     m_stamp.now.time().toString(QStringLiteral("HH:mm:ss")));
    m_writer.comment(NASWriteText(comment));
    Open("AX_Bestandsdatenauszug",
         {{"xmlns:gco", "http://www.isotc211.org/2005/gco"},
          {"xmlns:fes", "http://www.opengis.net/fes/2.0"},
          {"xmlns:swe", "http://www.opengis.net/swe/2.0"},
          {"xmlns:xlink", kNASWriteXlink},
          {"xmlns:ows", "http://www.opengis.net/ows/1.1"},
          {"xmlns:gmlcov", "http://www.opengis.net/gmlcov/1.0"},
          {"xmlns:gmd", "http://www.isotc211.org/2005/gmd"},
          {"xmlns:gts", "http://www.isotc211.org/2005/gts"},
          {"xmlns:wfsext", "http://www.adv-online.de/namespaces/adv/gid/wfsext"},
          {"xmlns:gml", kNASWriteGml},
          {"xmlns", kNASWriteNamespace},
          {"xmlns:wfs", "http://www.opengis.net/wfs/2.0"},
          {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
          {"xsi:schemaLocation", std::string(kNASWriteNamespace) + " NAS-Operationen.xsd"}});
    Leaf("erlaeuterung", "Datenauszug NAS 7.1", {{"xmlns", kNASWriteNamespace}});
    Leaf("erfolgreich", "true", {{"xmlns", kNASWriteNamespace}});
    // The note depends on the prefix alone and does not stop the element below: "Haus_12.xml"
    // raises it, yet "12" is still written as the number.
    if (!QFileInfo(path).fileName().startsWith(QStringLiteral("GB_"))) Note(7544);
    Leaf("antragsnummer", NASWriteText(KxNASWrite::ApplicationNumber(path)), {{"xmlns", kNASWriteNamespace}});
    Open("allgemeineAngaben", {{"xmlns", kNASWriteNamespace}});
    Open("AX_K_Benutzungsergebnis");
    Open("folgeverarbeitung");
    Empty("AX_FOLGEVA", {});
    Close();
    Open("empfaenger");
    Open("AA_Empfaenger");
    Leaf("direkt", "true");
    // The four closes end AA_Empfaenger, empfaenger, AX_K_Benutzungsergebnis and
    // allgemeineAngaben, in that order.
    Close();
    Close();
    Close();
    Close();
    Open("koordinatenangaben", {{"xmlns", kNASWriteNamespace}});
    Open("AA_Koordinatenreferenzsystemangaben");
    Empty("crs", {{"xmlns:xlink", kNASWriteXlink}, {"xlink:href", kNASWriteCrs}});
    Leaf("anzahlDerNachkommastellen", "3");
    Leaf("standard", "true");
    Close();
    Close();
    Open("enthaelt");
    Open("wfs:FeatureCollection", {{"timeStamp", Utc()}, {"numberMatched", "0"}, {"numberReturned", "0"}});
}

void NASWriteDocument::Envelope(const std::vector<tagNASLINEX>& lines, const std::vector<tagNASPOINTX>& points)
{
    // Starts as an inverted box, so the first position sets all four limits. The lower start for
    // the maxima is -max(), because numeric_limits<double>::min() is the smallest positive value
    // and not the most negative one.
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = -minX, maxY = -minX;
    const auto add = [&](double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    };
    for (const tagNASPOINTX& p : points)
        if (p.m_Class == QStringLiteral("AX_BesondererGebaeudepunkt")) add(p.m_X, p.m_Y);
    for (const tagNASLINEX& line : lines) {
        // Takes in more lines than get features: a ring class that fails NASWriteWritten may still
        // appear as an inner ring, and its positions must then lie within the envelope.
        if (!NASWriteWritten(line) && !NASWriteHasRings(line)) continue;
        NASWriteEachPosition(line, [&](const KxNASVertexX* previous, const KxNASVertexX& v, const KxNASVertexX* radius) {
            add(v.x, v.y);
            double mx = 0.0, my = 0.0;
            // An arc can bulge past both of its ends, so its middle point counts too. When
            // ArcMiddle refuses the radius, Segments writes a straight line and the two ends are
            // enough.
            if (previous && radius && KxNASWrite::ArcMiddle(previous->x, previous->y, v.x, v.y, radius->x, radius->y, mx, my))
                add(mx, my);
        });
    }
    // Still inverted means that no position was added; the envelope is then left out.
    if (minX > maxX) return;
    Open("wfs:boundedBy");
    Open("gml:Envelope", {{"xmlns:gml", kNASWriteGml}});
    m_writer.eTag("<gml:pos>");
    m_writer.eAtt("srsName", kNASWriteCrs);
    m_writer.eOpen(false);
    m_writer.write(minX, 3);
    m_writer.write(minY, 3);
    m_writer.eClose(true);
    m_writer.eTag("<gml:pos>");
    m_writer.eAtt("srsName", kNASWriteCrs);
    m_writer.eOpen(false);
    m_writer.write(maxX, 3);
    m_writer.write(maxY, 3);
    m_writer.eClose(true);
    Close();
    Close();
}

// Opens two levels, the member and the feature element, which EndFeature closes. The same id goes
// into gml:id and, with the urn prefix, into the identifier that xlink references point at.
void NASWriteDocument::BeginFeature(const char* cls)
{
    Open("wfs:member");
    Open(cls, {{"xmlns", kNASWriteNamespace}, {"xmlns:gml", kNASWriteGml}, {"gml:id", NASWriteText(m_featureId)}});
    Leaf("gml:identifier", kNASWriteOid + NASWriteText(m_featureId), {{"codeSpace", "http://www.adv-online.de/"}});
    Open("lebenszeitintervall");
    Open("AA_Lebenszeitintervall");
    Leaf("beginnt", Utc());
    Close();
    Close();
    Open("modellart");
    Open("AA_Modellart");
    Leaf("advStandardModell", "DLKM");
    Close();
    Close();
}

void NASWriteDocument::EndFeature()
{
    Close();
    Close();
    // Advanced only after closing, so m_featureId names the current feature for as long as that
    // feature is open.
    KxNASWrite::IncreName(m_featureId);
}

// Zero stands for "not given" and leaves the element out; negative values are written.
void NASWriteDocument::IntLeaf(const char* tag, int value)
{
    if (value != 0) Leaf(tag, std::to_string(value));
}

void NASWriteDocument::Points(const std::vector<tagNASPOINTX>& points)
{
    bool prefixed = false;
    for (const tagNASPOINTX& p : points) {
        // Tested before the class filter, so points of every class count. An easting of 32477123
        // with its leading zone number sets the flag, 477123 does not. The note follows once after
        // the loop, however many points are affected.
        if (p.m_X > 10000000.0) prefixed = true;
        if (p.m_Class != QStringLiteral("AX_BesondererGebaeudepunkt")) continue;
        BeginFeature("AX_BesondererGebaeudepunkt");
        IntLeaf("art", p.m_Kind);
        // Leaves out heights that would round to 0.0 at one decimal: 0.04 is skipped, 0.06 is
        // written as "0.1". Heights below zero count by their size, so -0.3 is written.
        if (std::fabs(p.m_Height) > 0.05) {
            Open("objekthoehe");
            Open("AX_RelativeHoehe");
            Leaf("hoehe", QString::number(std::round(p.m_Height * 10.0) / 10.0, 'f', 1).toStdString(),
                 {{"uom", "urn:adv:uom:m"}});
            Close();
            Close();
        }
        // EndFeature advances the id, so it is copied first. For the first point, feature
        // DE_0000000000001 is the building point, and its position feature DE_0000000000002 refers
        // back to it through istTeilVon.
        const QString pointFeature = m_featureId;
        EndFeature();
        BeginFeature("AX_PunktortAG");
        Empty("istTeilVon", {{"xmlns:xlink", kNASWriteXlink}, {"xlink:href", kNASWriteOid + NASWriteText(pointFeature)}});
        Open("position");
        Open("gml:Point", {{"gml:id", NASWriteText(m_pointId)}});
        KxNASWrite::IncreName(m_pointId);
        Pos(p.m_X, p.m_Y);
        Close();
        Close();
        Open("qualitaetsangaben");
        Open("AX_DQPunktort");
        // Written for every point, unlike the IntLeaf values: an accuracy level of 0 is replaced
        // by 2100.
        Leaf("genauigkeitsstufe", std::to_string(p.m_AccuracyLevel != 0 ? p.m_AccuracyLevel : 2100));
        Close();
        Close();
        EndFeature();
    }
    if (prefixed) Note(7548);
}

void NASWriteDocument::Lines(std::vector<tagNASLINEX>& lines)
{
    // Runs before any ring is written, so the checks see the vertices in the caller's order,
    // before Polyline can reverse them.
    KxNASWrite::CheckLines(lines, m_feedback);
    for (tagNASLINEX& line : lines) {
        if (!NASWriteWritten(line)) continue;
        const std::string cls = NASWriteText(line.m_Class);
        BeginFeature(cls.c_str());
        std::vector<tagNASLINEX*> inner;
        // An inner ring has the same group and class as this line, and all its positions lie
        // strictly inside. PosToLine gives -1 for a position that meets a corner of the outline,
        // so a ring sharing one corner is not taken. The any_of start value keeps out records
        // without positions, which would otherwise pass the loop untested.
        if (NASWriteHasRings(line))
            for (tagNASLINEX& other : lines) {
                if (&other == &line || other.m_Group != line.m_Group || other.m_Class != line.m_Class) continue;
                bool inside = std::any_of(other.m_Vertices.begin(), other.m_Vertices.end(),
                                          [](const KxNASVertexX& v) { return v.IsPosition(); });
                for (const KxNASVertexX& v : other.m_Vertices)
                    if (v.IsPosition() && KxNASWrite::PosToLine(v.x, v.y, line) != 1) inside = false;
                if (inside) inner.push_back(&other);
            }
        if (!line.m_Vertices.empty()) Polyline(line, inner);
        LineAttributes(line);
        EndFeature();
    }
}

// AX_Firstlinie has no branch because it carries nothing beyond its position. m_Function goes to a
// different element depending on the class.
void NASWriteDocument::LineAttributes(const tagNASLINEX& line)
{
    const QString& c = line.m_Class;
    if (c == QStringLiteral("AX_Gebaeude")) {
        IntLeaf("gebaeudefunktion", line.m_BuildingFunction);
        IntLeaf("anzahlDerOberirdischenGeschosse", line.m_Storeys);
        IntLeaf("dachform", line.m_RoofForm);
    } else if (c == QStringLiteral("AX_Bauteil")) {
        IntLeaf("anzahlDerOberirdischenGeschosse", line.m_Storeys);
        IntLeaf("dachform", line.m_RoofForm);
        IntLeaf("bauart", line.m_Construction);
    } else if (c == QStringLiteral("AX_BesondereGebaeudelinie")) {
        IntLeaf("beschaffenheit", line.m_Condition);
        IntLeaf("funktion", line.m_Function);
    } else if (c == QStringLiteral("AX_SonstigesBauwerkOderSonstigeEinrichtung")) {
        IntLeaf("bauwerksfunktion", line.m_Function);
        if (!line.m_Name.isEmpty()) Leaf("name", NASWriteText(line.m_Name));
    }
}

void NASWriteDocument::Polyline(tagNASLINEX& line, const std::vector<tagNASLINEX*>& inner)
{
    Open("position");
    // An open line becomes a composite curve, and the inner rings passed in are not used. The two
    // closes end the curve and "position".
    if (!NASWriteClosed(line)) {
        Open("gml:CompositeCurve", {{"gml:id", NASWriteText(m_lineId)}});
        KxNASWrite::IncreName(m_lineId);
        Segments(line);
        Close();
        Close();
        return;
    }
    // The direction is tested at each writing, since a record reversed here stays reversed for
    // later use. An area of exactly 0 leaves the order alone.
    if (NASWriteArea(line) < 0.0) NASWriteReverse(line);
    Open("gml:Surface", {{"gml:id", NASWriteText(m_lineId)}});
    // The surface takes its id before its segments do: a square of five vertices written first
    // uses _LINES_0001 for the surface and _LINES_0002 to _LINES_0005 for its four sides.
    KxNASWrite::IncreName(m_lineId);
    Open("gml:patches");
    Open("gml:PolygonPatch");
    Open("gml:exterior");
    Open("gml:Ring");
    Segments(line);
    Close();
    Close();
    for (tagNASLINEX* ring : inner) {
        // The opposite test to the outer ring, since inner rings must run clockwise.
        if (NASWriteArea(*ring) > 0.0) NASWriteReverse(*ring);
        Open("gml:interior");
        Open("gml:Ring");
        Segments(*ring);
        Close();
        Close();
    }
    // Ends PolygonPatch, patches, Surface and position.
    Close();
    Close();
    Close();
    Close();
}

void NASWriteDocument::StraightCurve(const KxNASVertexX& p, const KxNASVertexX& q)
{
    Open("gml:curveMember");
    Open("gml:Curve", {{"gml:id", NASWriteText(m_lineId)}});
    KxNASWrite::IncreName(m_lineId);
    Open("gml:segments");
    Open("gml:LineStringSegment");
    m_writer.eTag("<gml:posList>");
    m_writer.eOpen(false);
    for (double v : {p.x, p.y, q.x, q.y})
        m_writer.write(NASWriteCoordinate(v), false);
    m_writer.eClose(true);
    Close();
    Close();
    Close();
    Close();
}

// Each pair of neighbouring positions becomes a curve member of its own, so n positions give n - 1
// members. The first position has no predecessor and only serves as the start of the next segment.
void NASWriteDocument::Segments(const tagNASLINEX& line)
{
    NASWriteEachPosition(line, [&](const KxNASVertexX* previous, const KxNASVertexX& v, const KxNASVertexX* radius) {
        if (!previous) return;
        double mx = 0.0, my = 0.0;
        // An arc is written as three points: start, middle and end. With radius 5 and a chord of
        // 12 no such arc exists, since the diameter is 10; the segment then becomes straight and
        // note 7550 is raised. A segment without a radius takes the same branch silently.
        if (radius && KxNASWrite::ArcMiddle(previous->x, previous->y, v.x, v.y, radius->x, radius->y, mx, my)) {
            Open("gml:curveMember");
            Open("gml:Curve", {{"gml:id", NASWriteText(m_lineId)}});
            KxNASWrite::IncreName(m_lineId);
            Open("gml:segments");
            Open("gml:Arc");
            Pos(previous->x, previous->y);
            Pos(mx, my);
            Pos(v.x, v.y);
            Close();
            Close();
            Close();
            Close();
            Note(7543, line.m_Name);
        } else {
            if (radius) Note(7550, line.m_Name);
            StraightCurve(*previous, v);
        }
    });
}
} // namespace

KXW_REGISTER_RESOURCES(KxNASWrite)
{
    RegisterStringsNASWrite(r);
}

// The order matters: Start opens the collection, the envelope has to precede the members, and
// Lines comes last because it may reverse records.
int KxNASWrite::WriteXMLFile(const QString& path, std::vector<tagNASLINEX>& lines,
                             const std::vector<tagNASPOINTX>& points, const KxNASWriteStamp& stamp,
                             KxFeedback& feedback)
{
    KxXMLFileWriter writer(path.toStdWString());
    KxNoteCountingFeedback findings(feedback);
    NASWriteDocument document(writer, stamp, findings);
    document.Start(path);
    document.Envelope(lines, points);
    CheckPoints(lines, points, findings);
    document.Points(points);
    // Read only after Lines, which can still add notes. The summary goes straight to the caller's
    // feedback and is not counted itself.
    document.Lines(lines);
    // the findings close with their summary, as those of the import do
    if (findings.Notes() > 0) feedback.Note(QStringLiteral("NASWrite"), kxw::LoadString(7542));
    // the writer's end tags close the collection, its container and the root
    return 1;
}

// "GB_1234-2024_b.xml" gives "1234-2024" between the underscores and then "1234". Without a second
// underscore, the length -1 makes mid() take the rest of the name.
QString KxNASWrite::ApplicationNumber(const QString& path)
{
    const QString name = QFileInfo(path).completeBaseName();
    const qsizetype first = name.indexOf(u'_');
    if (first < 0) return QString();
    const qsizetype second = name.indexOf(u'_', first + 1);
    QString number = name.mid(first + 1, second < 0 ? -1 : second - first - 1);
    const qsizetype dash = number.indexOf(u'-');
    if (dash >= 0) number.truncate(dash);
    return number;
}

// Works from the last digit to the left: a 9 turns into 0 and carries on, any other digit is
// raised and ends the loop.
void KxNASWrite::IncreName(QString& id)
{
    qsizetype i = id.size();
    while (i > 0 && id.at(i - 1).isDigit()) {
        --i;
        if (id.at(i) != u'9') {
            id[i] = QChar(id.at(i).unicode() + 1);
            return;
        }
        id[i] = u'0';
    }
    // Reached when all trailing digits were 9 or there were none. The number then grows by one
    // place: "_LINES_9999" becomes "_LINES_10000", and "A" becomes "A1".
    id.insert(i, u'1');
}
