// KxOkstraFile: the plan objects of the class library's data set read into the plan records - point objects with
// their symbols, line and area objects, inscriptions with their text styles, trees with their attributes, slopes
// with their edges. A failure ends the reading; the kinds read before it stay complete, the kind being read keeps
// what it had so far, and the kinds after it keep what they held.

#include "okstra/KxOkstraFile.h"

#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraWalk.h"
#include "okstra/OklabiAusnahme.h"
#include "okstra/OklabiFachobjekt.h"
#include "okstra/OklabiGeometrie.h"
#include "platform/KxTrace.h"
#include "stdfile/KxXMLConvert.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <stdexcept>

namespace
{
// Turns the feature objects of m_OkData into the records of m_Plan, which the drawing side works
// with. LoadLibraryPlan walks the object types in a fixed order and hands each object to a reader
// function, while LoadLibraryPlanLines serves both lines and areas. The schema version in m_Output
// decides which property names and geometry forms the readers use, so the header must have been
// read before. Unset numbers travel as kOkstraMissing and are tested before any arithmetic.
// Library and standard exceptions end in LoadLibraryPlan with a trace and a message; the caller
// gets no result.
constexpr unsigned kOkstraPlanLibraryFailedId = 8001;
constexpr unsigned kOkstraPlanPicture = 1090;
/// Radians to degrees as the exchange has always converted them (not the exact 180/pi).
constexpr double kOkstraPlanDegrees = 57.2957795;

/// A position read by KxOkstra::GetPointObject: east and north always, the height only with validity bit 4.
struct OkstraPlanPosition
{
    // 0 means that no coordinate is valid. A position without height has 3 and one with height has
    // 7.
    int validity = 0;
    double x = kOkstraMissing;
    double y = kOkstraMissing;
    double z = kOkstraMissing;
};

// The height is read into a local variable first, so that whatever the library leaves there
// without bit 4 does not get into the position.
OkstraPlanPosition OkstraPlanPointOf(Oklabi::Fachobjekt* object, int major, bool optional)
{
    OkstraPlanPosition position;
    double z = kOkstraMissing;
    position.validity = KxOkstra::GetPointObject(object, &position.x, &position.y, &z, major, optional);
    if (position.validity & 4) position.z = z;
    return position;
}

/// Takes the position when it is valid: east and north, and the height when it has one.
template <class Record> void OkstraPlanTakePosition(Record& record, const OkstraPlanPosition& position)
{
    // Without a valid position the record keeps the coordinates it has; likewise its height stays
    // when only east and north are valid. OkstraPlanReadSymbol builds on this.
    if (position.validity == 0) return;
    record.x = position.x;
    record.y = position.y;
    if (position.validity & 4) record.z = position.z;
}

QString OkstraPlanText(Oklabi::Fachobjekt* object, const char* name)
{
    return KxOkstra::GetString(object, QString::fromLatin1(name), true, true, 0);
}

/// The key of the key object of the property; empty when the property is unset and optional.
QString OkstraPlanKey(Oklabi::Fachobjekt* object, const char* name, int major, int minor, bool optional)
{
    // An unset property and a key object with an empty key look the same to the caller.
    Oklabi::Fachobjekt* entry = KxOkstra::GetObjekt(object, QString::fromLatin1(name), optional);
    if (!entry) return QString();
    QString key;
    QString text;
    KxOkstra::Key_GetKeyValue(entry, major, minor, key, text);
    return key;
}

// Asks for the property as an obligatory one, unlike the optional reads around it.
int OkstraPlanKeyNumber(Oklabi::Fachobjekt* object, const char* name, int major, int minor)
{
    return static_cast<int>(::GetInt(OkstraPlanKey(object, name, major, minor, false)));
}

/// The sum of two extents, unset when either is.
double OkstraPlanExtent(Oklabi::Fachobjekt* symbol, const char* first, const char* second)
{
    // A left part of 1.5 and a right part of 2.0 give 3.5. With one part unset the sum would mix
    // the marker value with a real length, so the whole extent counts as unset.
    const double a = KxOkstra::GetDouble(symbol, QString::fromLatin1(first), true);
    const double b = KxOkstra::GetDouble(symbol, QString::fromLatin1(second), true);
    return a == kOkstraMissing || b == kOkstraMissing ? kOkstraMissing : a + b;
}

void OkstraPlanReadSymbol(Oklabi::Fachobjekt* symbol, int major, int minor, OK_PLANPOINT& point)
{
    // The symbol's position replaces that of the point object, which OkstraPlanReadPoint has taken
    // just before. A symbol without height moves the point but leaves it the object's height.
    OkstraPlanTakePosition(point, OkstraPlanPointOf(symbol, major, true));
    // The angle is stored in radians: 1.5707963 becomes about 90 degrees. An unset angle leaves
    // the record's rotation alone.
    const double angle = KxOkstra::GetDouble(symbol, QStringLiteral("Drehwinkel"), true);
    if (angle != kOkstraMissing) point.rotation = angle * kOkstraPlanDegrees;
    // A symbol without its extents has no size; the drawing then takes the size of its mapping.
    const double width = OkstraPlanExtent(symbol, "Breite_links", "Breite_rechts");
    const double height = OkstraPlanExtent(symbol, "Hoehe_unten", "Hoehe_oben");
    // The larger of the two extents is the size: width 2 and height 3 give 3. If only one is set
    // it is taken, and if both are unset the size becomes kOkstraMissing.
    if (width == kOkstraMissing)
        point.size = height;
    else if (height == kOkstraMissing)
        point.size = width;
    else
        point.size = std::max(width, height);
    // Only key 1 marks an absolute size; every other number gives 0.
    point.absoluteSize = OkstraPlanKeyNumber(symbol, "Einheit", major, minor) == 1 ? 1 : 0;
}

OK_PLANPOINT OkstraPlanReadPoint(Oklabi::Fachobjekt* object, int major, int minor)
{
    OK_PLANPOINT point;
    point.key = OkstraPlanText(object, "fachliche_Bedeutung");
    point.name = OkstraPlanText(object, "Punktnummer");
    // The object's own position has to be taken before the symbol is read, because the symbol may
    // overwrite it.
    OkstraPlanTakePosition(point, OkstraPlanPointOf(object, major, false));
    // The symbol is optional, and of several only the first is used. The walk itself can be null,
    // hence the test before Erstes().
    if (KxOkstraWalk symbols = KxOkstraRelatedWalk(object, "hat_Symbol", true)) {
        symbols->Erstes();
        if (!symbols->IstAmEnde()) OkstraPlanReadSymbol(symbols->GibObjekt(), major, minor, point);
    }
    return point;
}

/// The inscription's text with its line breaks as CR LF, without the emphasis tags and its character references.
QString OkstraPlanInscriptionText(QString text)
{
    // Breaks are looked for in plain and in escaped form, since WriteLibraryText writes the
    // escaped one: "a&lt;br&gt;b" becomes two lines. This must come before the decoding below,
    // which would turn an escaped break into visible "<br>" text.
    for (const char* lineBreak : {"<br>", "<BR>", "&lt;br&gt;", "&lt;BR&gt;"})
        text.replace(QString::fromLatin1(lineBreak), QStringLiteral("\r\n"));
    // The tags go before the references are decoded. An escaped "&lt;b&gt;" is therefore kept and
    // ends up as the literal characters "<b>" in the text.
    for (const char* tag : {"<u>", "</u>", "<U>", "</U>", "<i>", "</i>", "<I>", "</I>", "<b>", "</b>", "<B>", "</B>"})
        text.remove(QString::fromLatin1(tag));
    const std::u16string decoded = GetGenericString(XmlDecodeEntities(GetAnsiString(text)));
    return QString::fromStdU16String(decoded);
}

void OkstraPlanReadTextStyle(Oklabi::Fachobjekt* style, int major, int minor, OK_PLANTEXT& text)
{
    text.absoluteSize = OkstraPlanKeyNumber(style, "Einheit", major, minor) == 1 ? 1 : 0;
    text.height = KxOkstra::GetDouble(style, QStringLiteral("Schrifthoehe"), true);
    text.font = OkstraPlanText(style, "Schriftart");
    // Both alignments are read before TransformTextPosition, because it gets their addresses and
    // may change the values in place.
    text.verticalAlignment = OkstraPlanKeyNumber(style, "vertikale_Ausrichtung", major, minor);
    text.horizontalAlignment = OkstraPlanKeyNumber(style, "horizontale_Ausrichtung", major, minor);
    // The insertion position decides where the text stands, whatever the alignment keys say.
    KxOkstra::TransformTextPosition(OkstraPlanKeyNumber(style, "Einfuegeposition", major, minor),
                                    &text.horizontalAlignment, &text.verticalAlignment);
    text.colour = static_cast<std::uint32_t>(KxOkstra::GetRGBColor(style, QStringLiteral("Schriftfarbe"), true));
}

OK_PLANTEXT OkstraPlanReadText(Oklabi::Fachobjekt* object, int major, int minor)
{
    OK_PLANTEXT text;
    // Height and rotation start at 0, so an inscription without a style or without an angle still
    // has defined values.
    text.height = 0.0;
    text.rotation = 0.0;
    text.text = OkstraPlanInscriptionText(OkstraPlanText(object, "Text"));
    text.key = OkstraPlanText(object, "Textbedeutung");
    const double angle = KxOkstra::GetDouble(object, QStringLiteral("Drehwinkel"), true);
    if (angle != kOkstraMissing) text.rotation = angle * kOkstraPlanDegrees;
    OkstraPlanTakePosition(text, OkstraPlanPointOf(object, major, false));
    // The property lost its prefix with 1.015: a 1.014 file has "hat_Textausgestaltung", a 1.015
    // or 2.x file "Textausgestaltung". WriteLibraryText uses the same limit, and the two must
    // change together.
    const char* styleName = major == 1 && minor < 15 ? "hat_Textausgestaltung" : "Textausgestaltung";
    // Without a style the text keeps the height 0 set above, and font, alignments and colour keep
    // the defaults of the record.
    if (Oklabi::Fachobjekt* style = KxOkstra::GetObjekt(object, QString::fromLatin1(styleName), true))
        OkstraPlanReadTextStyle(style, major, minor, text);
    return text;
}

/// The first related object of the property, null when there is none.
Oklabi::Fachobjekt* OkstraPlanFirst(Oklabi::Fachobjekt* object, const char* name)
{
    // Two cases give null: the property has no walk at all, or the walk is empty.
    KxOkstraWalk walk = KxOkstraRelatedWalk(object, name, true);
    if (!walk) return nullptr;
    walk->Erstes();
    return walk->IstAmEnde() ? nullptr : walk->GibObjekt();
}

/// The tree's point: from main version 2 on its multi-geometry or its own point geometry, in 1.015 and later its
/// point, before its first characteristic's point. Validity 0 when it has none.
OkstraPlanPosition OkstraPlanTreePoint(Oklabi::Fachobjekt* tree, int major, int minor)
{
    if (major >= 2) {
        // A multi-geometry settles the matter even if it has no valid point; the tree's own
        // geometry is then not looked at.
        if (Oklabi::Fachobjekt* multi = KxOkstra::GetObjekt(tree, QStringLiteral("Multigeometrie"), true))
            return OkstraPlanPointOf(multi, major, true);
        const Oklabi::AnyType* value = tree->Gib(QStringLiteral("Geometrie_Punktobjekt"));
        if (!value || value->IstUnbelegt()) return {};
        const Oklabi::Koordinate point = value->GibGeometrie().GibPunkt();
        // The library marks a missing height with a constant of its own, which is translated here
        // to validity 3 and kOkstraMissing. With a height the validity is 7.
        const bool height = point.Z() != Oklabi::Koordinate::kKeineHoehe;
        return {height ? 7 : 3, point.X(), point.Y(), height ? point.Z() : kOkstraMissing};
    }
    // Only main versions below 2 get this far, so the minor version alone is enough to tell the
    // two older forms apart.
    if (minor >= 15) return OkstraPlanPointOf(tree, major, true);
    // Follows the chain that WriteLibraryTreeGeometry builds for these versions: tree,
    // characteristic, point characteristic. Only the first object at each step is used, and a gap
    // in the chain gives validity 0.
    Oklabi::Fachobjekt* characteristic = OkstraPlanFirst(tree, "hat_Auspraegungen");
    Oklabi::Fachobjekt* point = characteristic ? OkstraPlanFirst(characteristic, "hat_Auspraegung_Punkt") : nullptr;
    return point ? OkstraPlanPointOf(point, major, true) : OkstraPlanPosition{};
}

void OkstraPlanTreeKey(Oklabi::Fachobjekt* tree, const char* name, int major, int minor, OK_PLANTREE& record)
{
    // The attribute is stored under the property's own name. An unset property makes no entry,
    // while a key object with an empty key makes one with an empty value.
    if (Oklabi::Fachobjekt* entry = KxOkstra::GetObjekt(tree, QString::fromLatin1(name), true)) {
        QString key;
        QString text;
        KxOkstra::Key_GetKeyValue(entry, major, minor, key, text);
        record.attributes.emplace(QString::fromLatin1(name), key);
    }
}

void OkstraPlanTreeSpecies(Oklabi::Fachobjekt* tree, const char* name, std::vector<QString> columns, int major,
                           int minor, OK_PLANTREE& record)
{
    // The columns tell the library how the key table is built. Only the key goes into the record;
    // the values of the further columns, such as the names, are dropped.
    Oklabi::Fachobjekt* entry = KxOkstra::GetObjekt(tree, QString::fromLatin1(name), true);
    if (!entry) return;
    QString key;
    std::vector<QString> further;
    KxOkstra::Key_GetKeyValues(entry, major, minor, std::move(columns), key, further);
    record.attributes.emplace(QString::fromLatin1(name), key);
}

void OkstraPlanTreeDate(Oklabi::Fachobjekt* tree, const char* name, OK_PLANTREE& record)
{
    const QString date = KxOkstra::GetDatum(tree, QString::fromLatin1(name), true);
    if (!date.isEmpty()) record.attributes.emplace(QString::fromLatin1(name), date);
}

// Collects what the tree has under the names that WriteLibraryTreeAttributes and
// WriteLibraryTreeDates look up again. A property that is unset leaves no entry, so a reader of
// the record can tell it from a zero.
void OkstraPlanTreeAttributes(Oklabi::Fachobjekt* tree, int major, int minor, OK_PLANTREE& record)
{
    OkstraPlanTreeKey(tree, "Lage", major, minor, record);
    const std::vector<QString> species{QStringLiteral("Kennung"), QStringLiteral("deutscher_Name"),
                                       QStringLiteral("botanischer_Name")};
    // Up to 1.013 the genus table is found under "Baumart". From 1.014 it has the name
    // "Baumgattung", and "Baumart" is the species with a fourth column for the genus key.
    OkstraPlanTreeSpecies(tree, major == 1 && minor < 14 ? "Baumart" : "Baumgattung", species, major, minor, record);
    if (major >= 1 && minor >= 14)
        OkstraPlanTreeSpecies(tree, "Baumart",
                              {QStringLiteral("Kennung"), QStringLiteral("Gattungskennung"),
                               QStringLiteral("deutscher_Name"), QStringLiteral("botanischer_Name")},
                              major, minor, record);
    for (const char* name : {"Stammumfang", "Stammdurchmesser", "Kronendurchmesser", "Wurzelhalsdurchmesser",
                             "Stammhoehe", "Baumhoehe", "Baumscheibe"}) {
        const double value = KxOkstra::GetDouble(tree, QString::fromLatin1(name), true);
        // Only the marker value is left out; a size of 0 is stored like any other.
        if (value != kOkstraMissing) record.attributes.emplace(QString::fromLatin1(name), FormatDouble(value, 3));
    }
    // The planting year is a number up to 2.016 and a date from 2.017 on. As a number, 0 and
    // negative values make no entry.
    if (major < 2 || minor < 17) {
        const std::int64_t year = KxOkstra::GetInt(tree, QStringLiteral("Pflanzjahr"), true);
        if (year > 0) record.attributes.emplace(QStringLiteral("Pflanzjahr"), QString::number(year));
    } else {
        OkstraPlanTreeDate(tree, "Pflanzjahr", record);
    }
    // A negative result stands for an unset property and makes no entry, so "not felled" and
    // "unknown" stay apart.
    const int felled = KxOkstra::GetBoolean(tree, QStringLiteral("gefaellt"), true);
    if (felled >= 0) record.attributes.emplace(QStringLiteral("gefaellt"), felled ? QStringLiteral("1") : QStringLiteral("0"));
    OkstraPlanTreeDate(tree, "Datum_der_Faellung", record);
    OkstraPlanTreeDate(tree, "letzte_Baumschau", record);
    for (const char* name : {"Schiefstand", "Zustandsbeurteilung", "Lagebeschreibung"})
        OkstraPlanTreeKey(tree, name, major, minor, record);
    if (major >= 1 && minor >= 15) OkstraPlanTreeKey(tree, "Bestandsstatus", major, minor, record);
    // Of several protection states the first one stands: the map keeps what it has.
    if (KxOkstraWalk states = KxOkstraRelatedWalk(tree, "Schutzstatus", true))
        for (states->Erstes(); !states->IstAmEnde(); states->Naechstes()) {
            QString key;
            QString text;
            // Every state is read, but emplace does nothing once "Schutzstatus" is in the map.
            KxOkstra::Key_GetKeyValue(states->GibObjekt(), major, minor, key, text);
            record.attributes.emplace(QStringLiteral("Schutzstatus"), key);
        }
}

/// The lines of the property joined into one edge: each further line's first vertex replaces the edge's last one.
std::vector<tagPOLYVERTEX> OkstraPlanEdge(Oklabi::Fachobjekt* slope, const char* name, int major)
{
    // Parts A-B-C and C-D become A-B-C-D: C is removed from the end and comes back as the first
    // vertex of the second part. A part without vertices removes nothing. The shared vertex is not
    // compared, so the parts must follow one another in order.
    std::vector<tagPOLYVERTEX> edge;
    KxOkstraWalk parts = KxOkstraRelatedWalk(slope, name, false);
    bool first = true;
    for (parts->Erstes(); !parts->IstAmEnde(); parts->Naechstes()) {
        std::vector<tagPOLYVERTEX> vertices;
        KxOkstra::GetLineObject(parts->GibObjekt(), vertices, major);
        if (!first && !edge.empty() && !vertices.empty()) edge.pop_back();
        edge.insert(edge.end(), vertices.begin(), vertices.end());
        first = false;
    }
    return edge;
}

OK_PLANSLOPE OkstraPlanReadSlope(Oklabi::Fachobjekt* object, int major, int minor)
{
    // The export writes no start of interpolation: a slope without one keeps its top edge as it is.
    const bool reversed = major == 1 && minor == 11
                          && ::GetInt(OkstraPlanKey(object, "Beginn_Interpolation", major, minor, true)) == 2;
    OK_PLANSLOPE slope;
    // Only the upper edge can be turned round, and only in 1.011 with the key 2; in other versions
    // the property is not even read.
    slope.lower = OkstraPlanEdge(object, "hat_Unterkante", major);
    slope.upper = OkstraPlanEdge(object, "hat_Oberkante", major);
    if (reversed) std::reverse(slope.upper.begin(), slope.upper.end());
    return slope;
}
} // namespace

void KxOkstraFile::LoadLibraryPlan()
{
    // Both numbers come from the header of the file, so PreloadLibrary must have filled m_Output
    // before.
    const int major = m_Output.schemaMajor;
    const int minor = m_Output.schemaMinor;
    try {
        // Each list is cleared directly before its kind is read, not all at the start. That is
        // what leaves the later kinds untouched when an earlier one fails.
        m_Plan.points.clear();
        KxOkstraWalk points = KxOkstraTypeWalk(m_OkData, "allgemeines_Punktobjekt");
        for (points->Erstes(); !points->IstAmEnde(); points->Naechstes()) {
            Oklabi::Fachobjekt* object = points->GibObjekt();
            // Points of a terrain model are the terrain model's.
            if (KxOkstra::GetBoolean(object, QStringLiteral("DGM_proprietaer"), true) == 1) continue;
            m_Plan.points.push_back(OkstraPlanReadPoint(object, major, minor));
        }
        // The last argument chooses between line and area geometry; the records are of the same
        // type.
        LoadLibraryPlanLines("allgemeines_Linienobjekt", m_Plan.lines, false);
        LoadLibraryPlanLines("allgemeines_Flaechenobjekt", m_Plan.areas, true);
        m_Plan.texts.clear();
        KxOkstraWalk texts = KxOkstraTypeWalk(m_OkData, "Beschriftung");
        for (texts->Erstes(); !texts->IstAmEnde(); texts->Naechstes())
            m_Plan.texts.push_back(OkstraPlanReadText(texts->GibObjekt(), major, minor));
        m_Plan.trees.clear();
        KxOkstraWalk trees = KxOkstraTypeWalk(m_OkData, "Baum");
        for (trees->Erstes(); !trees->IstAmEnde(); trees->Naechstes()) {
            const OkstraPlanPosition position = OkstraPlanTreePoint(trees->GibObjekt(), major, minor);
            // A tree without a position cannot be drawn and is dropped before its attributes are
            // read. The plan can therefore hold fewer trees than CountObjects has counted.
            if (position.validity == 0) continue;
            OK_PLANTREE tree;
            OkstraPlanTakePosition(tree, position);
            OkstraPlanTreeAttributes(trees->GibObjekt(), major, minor, tree);
            m_Plan.trees.push_back(std::move(tree));
        }
        // Slopes are read only from minor version 11 on; for lower ones the method ends here.
        if (major < 1 || minor < 11) return;
        m_Plan.slopes.clear();
        KxOkstraWalk slopes = KxOkstraTypeWalk(m_OkData, "Boeschung");
        for (slopes->Erstes(); !slopes->IstAmEnde(); slopes->Naechstes())
            m_Plan.slopes.push_back(OkstraPlanReadSlope(slopes->GibObjekt(), major, minor));
    } catch (const Oklabi::Ausnahme& failure) {
        // The library's exception is handled apart from the standard ones because its text comes
        // from GibText(). Both branches report with the same message number.
        kxw::Trace(QStringLiteral("KxOkstraFile::PlanLoadData() Oklabi::Ausnahme Exception -%s-"), failure.GibText());
        Feedback().Ask(QStringLiteral("Okstra"), 0, kOkstraPlanPicture, 1, kOkstraPlanLibraryFailedId,
                       failure.GibText());
    } catch (const std::exception& failure) {
        kxw::Trace(QStringLiteral("KxOkstraFile::PlanLoadData()std::Ausnahme Exception -%s-"),
                   QString::fromUtf8(failure.what()));
        Feedback().Ask(QStringLiteral("Okstra"), 0, kOkstraPlanPicture, 1, kOkstraPlanLibraryFailedId,
                       QString::fromUtf8(failure.what()));
    }
}

void KxOkstraFile::LoadLibraryPlanLines(const char* type, std::vector<OK_PLANLINE>& lines, bool areas)
{
    const int major = m_Output.schemaMajor;
    // Clears only the list it was given, so the lines already read remain when reading the areas
    // fails.
    lines.clear();
    KxOkstraWalk walk = KxOkstraTypeWalk(m_OkData, type);
    for (walk->Erstes(); !walk->IstAmEnde(); walk->Naechstes()) {
        Oklabi::Fachobjekt* object = walk->GibObjekt();
        OK_PLANLINE line;
        line.key = OkstraPlanText(object, "fachliche_Bedeutung");
        if (areas)
            KxOkstra::GetAreaObject(object, line.vertices, major);
        else
            KxOkstra::GetLineObject(object, line.vertices, major);
        // The record is added once its geometry is complete; an exception in the geometry call
        // leaves no half-filled line in the list.
        lines.push_back(std::move(line));
    }
}
