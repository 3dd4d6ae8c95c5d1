// KxOkstraFile: the plan objects of a drawing written into the class library's data set, one feature object per
// call - point objects with their symbols, line and area objects, inscriptions sharing their text styles, trees with
// their attributes and slopes with their edges. The key tables a writer needs are added to the data set the first
// time, once per data set; a tree's key that a table does not hold is noted in the error file (8024).

#include "okstra/KxOkstraFile.h"

#include "app/KxReports.h"
#include "objects/KxObjectType.h"
#include "okstra/KxOkstra.h"
#include "okstra/OklabiAnyType.h"
#include "okstra/OklabiFachobjekt.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxXMLConvert.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <cmath>

namespace
{
// Builds feature objects in m_OkData from the values of a drawing, the counterpart of the plan
// reading. CreateLibraryDataSet has to come first, since each writer creates its objects in that
// data set and takes the form of geometry and properties from the schema version in m_Output.
// Before a writer links a key it makes sure that the table is filled; the entries are kept in the
// m_Key maps, and text styles in m_TextStyles, for the following calls. Both hold objects of the
// current data set and have to be cleared with it. Nothing reaches the disk here;
// SaveLibraryDataSet does that.
constexpr unsigned kOkstraPlanWriteMissingKeyId = 8024;
/// Heights up to this (m) are no heights: a point at 0 is written without one.
constexpr double kOkstraPlanWriteNoHeight = 0.00001;

/// The field of the tree's attribute, and whether the tree's object type has the attribute at all.
struct OkstraPlanWriteField
{
    // Kept apart from the text because an attribute that exists but is empty can mean something
    // else than one the type does not have, as for "gefaellt" and "Baumgattung".
    bool present = false;
    QString text;
};

OkstraPlanWriteField OkstraPlanWriteFieldOf(const tag_OBJINFO& info, const char* name)
{
    if (!info.pObjType) return {};
    // The attribute's position in the object type is also the number of its field in the list
    // separated by '|'. The names must therefore match those of the object type exactly.
    const int position = info.pObjType->GetAttributePos(QString::fromLatin1(name));
    if (position < 0) return {};
    return {true, StrPart(info.attributes, position, u'|').trimmed()};
}

/// A text's line breaks as "<br>", its special characters as entities (the break goes out as "&lt;br&gt;").
QString OkstraPlanWriteText(QString text)
{
    // The break is replaced before the encoding so that its brackets are encoded too: "A", CR LF,
    // "B" becomes "A&lt;br&gt;B", which OkstraPlanInscriptionText turns back. A lone LF is not
    // replaced.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    return QString::fromStdU16String(GetGenericString(XmlEncodeEntities(GetAnsiString(text))));
}

/// Links the key object; a table without the key links nothing.
void OkstraPlanWriteLink(Oklabi::Fachobjekt* object, const char* name, Oklabi::Fachobjekt* entry)
{
    if (entry) KxOkstra::AddObjekt(object, QString::fromLatin1(name), entry);
}
} // namespace

void KxOkstraFile::FillKeyEntries(KxOkstraKeyEntries& entries, const char* type,
                                  std::int64_t (*producer)(KxOkstraKeyTable&), bool integerKey)
{
    // A filled map is the sign that the table is already in the data set; adding it again would
    // give a second set of key objects. A map therefore must not outlive its data set.
    if (!entries.empty()) return;
    KxOkstraKeyTable rows;
    producer(rows);
    KxOkstra::Key_AddTable(m_OkData, QString::fromLatin1(type), rows, entries, integerKey);
}

void KxOkstraFile::FillTreeKeyEntries(KxOkstraKeyEntries& entries, const char* type,
                                      std::int64_t (*producer)(std::vector<QString>&, KxOkstraKeyTable&))
{
    // The same rule as in FillKeyEntries, for tables whose producer also supplies the column
    // names.
    if (!entries.empty()) return;
    std::vector<QString> columns;
    KxOkstraKeyTable rows;
    producer(columns, rows);
    KxOkstra::Key_AddTable(m_OkData, QString::fromLatin1(type), rows, columns, entries, false);
}

// Called by CreateLibraryDataSet before the old data set is destroyed. A new key map has to be
// added to this list: left out, it would still look filled for the next data set, its table would
// not be added, and its entries would belong to the old one.
void KxOkstraFile::ClearPlanKeyEntries()
{
    for (KxOkstraKeyEntries* entries :
         {&m_KeyUnit, &m_KeyHorzAlign, &m_KeyVertAlign, &m_KeyInsertPos, &m_KeyPosition, &m_KeyAssetState,
          &m_KeyProtection, &m_KeyTreeGenus, &m_KeyTreeType, &m_KeyTreePosDesc, &m_KeyTreeSlant, &m_KeyTreeState,
          &m_KeySlopeType, &m_KeyTernLogic})
        entries->clear();
    // The styles are feature objects of the data set just like the key entries.
    m_TextStyles.clear();
}

bool KxOkstraFile::WriteLibraryPoint(const QString& name, double x, double y, double z, const QString& meaning,
                                     double size, double angle)
{
    const int major = m_Output.schemaMajor;
    // The marker for a missing height is tested first, since its absolute value may well exceed
    // the limit. A height of 0 or 0.000005 gives 3, one of 0.5 or -2 gives 7.
    const unsigned validity = z != kOkstraMissing && std::fabs(z) > kOkstraPlanWriteNoHeight ? 7u : 3u;
    Oklabi::Fachobjekt* point =
        KxOkstra::CreatePointObject(m_OkData, major, name.trimmed(), meaning, validity, x, y, z, false);
    // false tells the caller that no point object was created; neither the unit table nor a symbol
    // is added then.
    if (!point) return false;
    // CreateSymbol receives the unit entries, so the table must be filled before the call.
    FillKeyEntries(m_KeyUnit, "Einheit", &KxOkstra::Key_GetTextUnit, true);
    KxOkstra::SetObjekt(point, QStringLiteral("hat_Symbol"),
                        KxOkstra::CreateSymbol(m_OkData, major, meaning, x, y, size, angle, m_KeyUnit));
    return true;
}

void KxOkstraFile::WriteLibraryLine(const std::vector<tagPOLYVERTEX>& vertices, const QString& meaning, bool area)
{
    Oklabi::Fachobjekt* object = KxOkstra::CreateFachobjekt(
        m_OkData, area ? QStringLiteral("allgemeines_Flaechenobjekt") : QStringLiteral("allgemeines_Linienobjekt"));
    KxOkstra::SetString(object, QStringLiteral("fachliche_Bedeutung"), meaning);
    if (m_Output.schemaMajor >= 2) {
        // From main version 2 on the geometry is a value of the object itself. Earlier versions
        // keep it in separate objects of the data set that are linked to the feature object.
        object->Setze(area ? QStringLiteral("Flaechengeometrie") : QStringLiteral("Liniengeometrie"),
                      Oklabi::AnyType::Erzeuge(area ? KxOkstra::CreateAreaObject_2(vertices)
                                                    : KxOkstra::CreateLineObject_2(vertices)));
    } else if (area) {
        // The area function gets the feature object and does the linking itself, whereas a line is
        // created first and then added here.
        KxOkstra::CreateAreaObject(m_OkData, object, vertices);
    } else {
        KxOkstra::AddObjekt(object, QStringLiteral("dargestellt_von_Linie"), KxOkstra::CreateLineObject(m_OkData, vertices));
    }
}

Oklabi::Fachobjekt* KxOkstraFile::TextStyleOf(int font, double height, int horizontal, int vertical)
{
    // Inscriptions with equal font, height and alignments share one style object. The height is
    // compared exactly, so 2.5 and 2.5001 make two styles.
    for (const KxOkstraTextStyle& style : m_TextStyles)
        if (style.font == font && style.height == height && style.horizontal == horizontal
            && style.vertical == vertical)
            return style.style;
    Oklabi::Fachobjekt* style = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Textausgestaltung"));
    KxOkstra::SetDouble(style, QStringLiteral("Breite"), 10.0);
    KxOkstra::SetDouble(style, QStringLiteral("Hoehe"), 2.0);
    // The unit key 0 is read back as a size that is not absolute, since OkstraPlanReadTextStyle
    // looks for 1.
    OkstraPlanWriteLink(style, "Einheit", KxOkstra::Key_FindEntry(m_KeyUnit, QStringLiteral("0")));
    KxOkstra::SetString(style, QStringLiteral("Schriftart"), QString::number(font));
    KxOkstra::SetDouble(style, QStringLiteral("Schrifthoehe"), height);
    KxOkstra::SetObjekt(style, QStringLiteral("Schriftfarbe"), KxOkstra::CreateRGBColor(m_OkData, 0, 0, 0));
    KxOkstra::SetBoolean(style, QStringLiteral("Kasten"), false);
    // The alignments are converted from the drawing's numbering into that of the key table. An
    // entry that is not found leaves the property unset and is not noted in the error file.
    OkstraPlanWriteLink(style, "vertikale_Ausrichtung",
                        KxOkstra::Key_FindEntry(m_KeyVertAlign, QString::number(KxOkstra::TransformVtAlign(vertical, true))));
    OkstraPlanWriteLink(style, "horizontale_Ausrichtung",
                        KxOkstra::Key_FindEntry(m_KeyHorzAlign, QString::number(KxOkstra::TransformHzAlign(horizontal, true))));
    // Derived from the same two alignments. It has to agree with them because the reading gives
    // the insertion position the last word.
    OkstraPlanWriteLink(
        style, "Einfuegeposition",
        KxOkstra::Key_FindEntry(m_KeyInsertPos, QString::number(KxOkstra::TransformTextPosition(horizontal, vertical))));
    // Stored with the drawing's own alignment values, not the converted ones, because the search
    // above compares with those.
    m_TextStyles.push_back({font, height, horizontal, vertical, style});
    return style;
}

void KxOkstraFile::WriteLibraryText(const QString& text, double x, double y, double z, const QString& meaning,
                                    double height, double angle, int font, int horizontal, int vertical)
{
    const int major = m_Output.schemaMajor;
    const int minor = m_Output.schemaMinor;
    // The four tables must be complete before TextStyleOf runs: it only looks up entries and would
    // leave out the links. From the second text on these calls return at once.
    FillKeyEntries(m_KeyVertAlign, "vertikale_Ausrichtung", &KxOkstra::Key_GetTextVertical, true);
    FillKeyEntries(m_KeyHorzAlign, "horizontale_Ausrichtung", &KxOkstra::Key_GetTextHorizontal, true);
    FillKeyEntries(m_KeyUnit, "Einheit", &KxOkstra::Key_GetTextUnit, true);
    FillKeyEntries(m_KeyInsertPos, "Einfuegeposition", &KxOkstra::Key_GetTextPosition, true);
    // Text styles came with 1.011.
    Oklabi::Fachobjekt* style =
        major > 1 || (major == 1 && minor > 10) ? TextStyleOf(font, height, horizontal, vertical) : nullptr;
    Oklabi::Fachobjekt* inscription = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Beschriftung"));
    KxOkstra::SetString(inscription, QStringLiteral("Text"), OkstraPlanWriteText(text));
    KxOkstra::SetDouble(inscription, QStringLiteral("Drehwinkel"), angle);
    KxOkstra::SetString(inscription, QStringLiteral("Textbedeutung"), meaning);
    if (style) {
        // 1.011 to 1.014 use the name with "hat_", 1.015 and later the one without;
        // OkstraPlanReadText makes the same distinction.
        const bool direct = major > 1 || (major == 1 && minor > 14);
        KxOkstra::SetObjekt(inscription, direct ? QStringLiteral("Textausgestaltung") : QStringLiteral("hat_Textausgestaltung"),
                            style);
    }
    // Validity 7 is passed in every case, so an inscription is written with its height even if it
    // is 0, unlike a point object.
    KxOkstra::AddPosition(m_OkData, major, inscription, 7, x, y, z);
}

void KxOkstraFile::WriteLibraryTreeGeometry(Oklabi::Fachobjekt* tree, double x, double y, double z)
{
    // Three forms by version, each matching a branch of OkstraPlanTreePoint: a multi-geometry from
    // 2 on, a linked point from 1.015 on, and before that a point inside two nested
    // characteristics. A change to one side needs the same change on the other.
    const int major = m_Output.schemaMajor;
    if (major >= 2) {
        Oklabi::Fachobjekt* multi = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Multigeometrie"));
        multi->Setze(QStringLiteral("Punktgeometrie"), Oklabi::AnyType::Erzeuge(KxOkstra::CreatePoint_2(7, x, y, z)));
        KxOkstra::SetObjekt(tree, QStringLiteral("Multigeometrie"), multi);
        return;
    }
    Oklabi::Fachobjekt* point = KxOkstra::CreatePoint(m_OkData, 7, x, y, z);
    if (m_Output.schemaMinor >= 15) {
        KxOkstra::AddObjekt(tree, QStringLiteral("dargestellt_von_Punkt"), point);
        return;
    }
    // Built from the inside out: the point goes into its characteristic, that into the general
    // one, and this is linked to the tree.
    Oklabi::Fachobjekt* pointShape = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("geometrische_Auspraegung_Punkt"));
    KxOkstra::AddObjekt(pointShape, QStringLiteral("dargestellt_von_Punkt"), point);
    Oklabi::Fachobjekt* shape = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("geometrische_Auspraegung"));
    KxOkstra::AddObjekt(shape, QStringLiteral("hat_Auspraegung_Punkt"), pointShape);
    KxOkstra::AddObjekt(tree, QStringLiteral("hat_Auspraegungen"), shape);
}

void KxOkstraFile::NoteMissingKey(const QString& key, const char* table)
{
    // Without a report object the missing key passes silently; the tree is written either way.
    if (m_pReports)
        m_pReports->WriteError(1, QStringLiteral("Okstra"),
                               kxw::Format(kxw::LoadString(kOkstraPlanWriteMissingKeyId), key, QString::fromLatin1(table)));
}

Oklabi::Fachobjekt* KxOkstraFile::TreeKeyOf(const KxOkstraKeyEntries& entries, const QString& key, const char* table)
{
    // May return null. The callers hand the result to OkstraPlanWriteLink, which then links
    // nothing, so an unknown key costs the tree one property and not the whole object.
    Oklabi::Fachobjekt* entry = KxOkstra::Key_FindEntry(entries, key);
    if (!entry) NoteMissingKey(key, table);
    return entry;
}

void KxOkstraFile::WriteLibraryTreeAttributes(Oklabi::Fachobjekt* tree, const tag_OBJINFO& info)
{
    const int major = m_Output.schemaMajor;
    const int minor = m_Output.schemaMinor;
    for (const char* name : {"Stammumfang", "Stammdurchmesser", "Kronendurchmesser", "Wurzelhalsdurchmesser",
                             "Stammhoehe", "Baumhoehe", "Baumscheibe"}) {
        const OkstraPlanWriteField field = OkstraPlanWriteFieldOf(info, name);
        // An attribute that the type does not have and one left empty are treated alike: the
        // property stays unset and no 0 is written.
        if (field.text.isEmpty()) continue;
        // Sizes above 100 were given in the tenfold unit.
        double value = GetDouble(field.text);
        while (value > 100.0) value /= 10.0;
        // The division is repeated until the value is at most 100: 250 is written as 25, 1250 goes
        // over 125 to 12.5, and exactly 100 stays.
        KxOkstra::SetDouble(tree, QString::fromLatin1(name), value);
    }
    // Written whenever the type has the attribute: empty or "0" means not felled, any other text
    // felled. For a type without it the property stays unset, which the reading can tell from "not
    // felled".
    const OkstraPlanWriteField felled = OkstraPlanWriteFieldOf(info, "gefaellt");
    if (felled.present)
        KxOkstra::SetBoolean(tree, QStringLiteral("gefaellt"), !felled.text.isEmpty() && felled.text != QLatin1String("0"));

    const OkstraPlanWriteField genus = OkstraPlanWriteFieldOf(info, "Baumgattung");
    // A type without a genus attribute uses key "000" without a note. A key that the table lacks
    // is noted first and then replaced by "000", so the tree normally still gets an entry.
    const QString genusKey = genus.present ? genus.text : QStringLiteral("000");
    Oklabi::Fachobjekt* genusEntry = KxOkstra::Key_FindEntry(m_KeyTreeGenus, genusKey);
    if (!genusEntry) {
        NoteMissingKey(genusKey, "Baumgattung");
        genusEntry = KxOkstra::Key_FindEntry(m_KeyTreeGenus, QStringLiteral("000"));
    }
    // Before 1.014 the genus entry goes out under "Baumart" and the species of the drawing is not
    // written. From 1.014 on both have a property of their own, as OkstraPlanTreeAttributes reads
    // them.
    const bool genusOwn = major >= 1 && minor >= 14;
    OkstraPlanWriteLink(tree, genusOwn ? "Baumgattung" : "Baumart", genusEntry);
    const OkstraPlanWriteField species = OkstraPlanWriteFieldOf(info, "Baumart");
    if (genusOwn && !species.text.isEmpty())
        OkstraPlanWriteLink(tree, "Baumart", TreeKeyOf(m_KeyTreeType, species.text, "Baumart"));

    if (major >= 1 && minor >= 15) {
        const OkstraPlanWriteField state = OkstraPlanWriteFieldOf(info, "Bestandsstatus");
        // An empty or absent state becomes "6" without a note; an unknown one is noted and then
        // also replaced by "6". WriteLibrarySlope uses the same key.
        const QString stateKey = state.text.isEmpty() ? QStringLiteral("6") : state.text;
        Oklabi::Fachobjekt* entry = KxOkstra::Key_FindEntry(m_KeyAssetState, stateKey);
        if (!entry) {
            NoteMissingKey(stateKey, "Bestandsstatus");
            entry = KxOkstra::Key_FindEntry(m_KeyAssetState, QStringLiteral("6"));
        }
        OkstraPlanWriteLink(tree, "Bestandsstatus", entry);
    }
    // The name serves for the attribute in the drawing and for the property in the data set. The
    // table name differs for four of the five and appears only in the note about a missing key.
    // Unlike genus and state, these keys have no replacement.
    const struct
    {
        const char* name;
        const KxOkstraKeyEntries* entries;
        const char* table;
    } keyed[] = {{"Schiefstand", &m_KeyTreeSlant, "Schiefstand_Baum"},
                 {"Zustandsbeurteilung", &m_KeyTreeState, "Zustandsbeurteilung_Baum"},
                 {"Schutzstatus", &m_KeyProtection, "Schutzstatus_Bewuchs"},
                 {"Lage", &m_KeyPosition, "Lage"},
                 {"Lagebeschreibung", &m_KeyTreePosDesc, "Lagebeschreibung_Baum"}};
    for (const auto& k : keyed) {
        const OkstraPlanWriteField field = OkstraPlanWriteFieldOf(info, k.name);
        if (field.text.isEmpty()) continue;
        OkstraPlanWriteLink(tree, k.name, TreeKeyOf(*k.entries, field.text, k.table));
    }
    WriteLibraryTreeDates(tree, info);
}

void KxOkstraFile::WriteLibraryTreeDates(Oklabi::Fachobjekt* tree, const tag_OBJINFO& info)
{
    // In 2.016 the text is converted to a number, in 2.017 it is passed on as a date. An empty
    // text writes nothing in either form.
    const OkstraPlanWriteField planted = OkstraPlanWriteFieldOf(info, "Pflanzjahr");
    if (!planted.text.isEmpty()) {
        // The planting year is a year up to 2.016 and a date from 2.017 on, as the import reads it.
        if (m_Output.schemaMajor < 2 || m_Output.schemaMinor < 17)
            KxOkstra::SetInt(tree, QStringLiteral("Pflanzjahr"), ::GetInt(planted.text));
        else
            KxOkstra::SetDatum(tree, QStringLiteral("Pflanzjahr"), planted.text);
    }
    for (const char* name : {"Datum_der_Faellung", "letzte_Baumschau"}) {
        const OkstraPlanWriteField date = OkstraPlanWriteFieldOf(info, name);
        if (!date.text.isEmpty()) KxOkstra::SetDatum(tree, QString::fromLatin1(name), date.text);
    }
}

void KxOkstraFile::WriteLibraryTree(double x, double y, double z, const tag_OBJINFO& info)
{
    // The tables must be filled before the attributes are written; with an empty map each key of
    // the tree would be noted as missing. They are added with the first tree even if it uses none
    // of them.
    FillKeyEntries(m_KeyPosition, "Lage", &KxOkstra::Key_GetPosition, false);
    FillKeyEntries(m_KeyAssetState, "Bestandsstatus", &KxOkstra::Key_GetAssetState, true);
    FillKeyEntries(m_KeyProtection, "Schutzstatus_Bewuchs", &KxOkstra::Key_GetVegetationProtection, true);
    FillTreeKeyEntries(m_KeyTreeGenus, "Baumgattung", &KxOkstra::Key_GetTreeCategory);
    FillTreeKeyEntries(m_KeyTreeType, "Baumart", &KxOkstra::Key_GetTreeType);
    FillKeyEntries(m_KeyTreePosDesc, "Lagebeschreibung_Baum", &KxOkstra::Key_GetTreePosition, true);
    FillKeyEntries(m_KeyTreeSlant, "Schiefstand_Baum", &KxOkstra::Key_GetTreeSlant, true);
    FillKeyEntries(m_KeyTreeState, "Zustandsbeurteilung_Baum", &KxOkstra::Key_GetTreeState, true);
    Oklabi::Fachobjekt* tree = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Baum"));
    WriteLibraryTreeGeometry(tree, x, y, z);
    WriteLibraryTreeAttributes(tree, info);
}

void KxOkstraFile::WriteLibrarySlope(const std::vector<tagPOLYVERTEX>& upper, const std::vector<tagPOLYVERTEX>& lower)
{
    const int major = m_Output.schemaMajor;
    const int minor = m_Output.schemaMinor;
    // Versions with a minor number below 12 have their own list of slope kinds. The choice takes
    // effect only when the map is still empty, which fits because the version is fixed for one
    // data set.
    const bool threeKinds = major < 1 || minor < 12;
    FillKeyEntries(m_KeySlopeType, "Art_Boeschung", threeKinds ? &KxOkstra::Key_GetSlopeArt11 : &KxOkstra::Key_GetSlopeArt,
                   true);
    FillKeyEntries(m_KeyAssetState, "Bestandsstatus", &KxOkstra::Key_GetAssetState, true);
    // The table is added from minor version 12 on. Below that the map is still empty when the
    // entry "0" is looked up further down.
    if (minor > 11) FillKeyEntries(m_KeyTernLogic, "Dreiwertige_Logik", &KxOkstra::Key_GetTernLogic, true);
    Oklabi::Fachobjekt* slope = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Boeschung"));
    // The drawing supplies only the two edges, so kind and state get fixed keys: "1" and "6".
    OkstraPlanWriteLink(slope, "Art_Boeschung", KxOkstra::Key_FindEntry(m_KeySlopeType, QStringLiteral("1")));
    OkstraPlanWriteLink(slope, "Bestandsstatus", KxOkstra::Key_FindEntry(m_KeyAssetState, QStringLiteral("6")));
    Oklabi::Fachobjekt* indistinct = KxOkstra::Key_FindEntry(m_KeyTernLogic, QStringLiteral("0"));
    // Both edges are made by the same function; the last argument tells the upper edge from the
    // lower one. The slope itself is passed in as well, so it has to exist before its edges.
    KxOkstra::AddObjekt(slope, QStringLiteral("hat_Oberkante"),
                        KxOkstra::CreateSlopePartObject(m_OkData, slope, indistinct, major, minor, upper, true));
    KxOkstra::AddObjekt(slope, QStringLiteral("hat_Unterkante"),
                        KxOkstra::CreateSlopePartObject(m_OkData, slope, indistinct, major, minor, lower, false));
}
