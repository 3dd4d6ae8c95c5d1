#pragma once
// KxOkstra: the static operations through which the OKSTRA exchange talks to the class library (namespace
// Oklabi, the installed Oklabi::Bibliothek): the library's environment, the installed schema versions, input
// converters with their version check and schema location, versions and enumerators; typed reading and writing
// of object properties with one rule for missing values; the translation of text alignments; the feature meaning
// lists of the feature table folder; the terrain-model types of the catalogue.
//
// Property getters with an `optional` flag give their default for an unset optional property (truth value -1,
// integer -1, number 1e100, colour 0, text and date empty, object null) and throw std::runtime_error (string
// 8007, UTF-8) for an unset mandatory one. Exceptions of the library (Oklabi::Ausnahme) pass through.
//
// Library objects handed out (converters, enumerators) belong to the caller, who releases them with Vernichte;
// objects created in a data set belong to the data set. UI thread only.

#include "okstra/KxOkstraFeatureTable.h"
#include "okstra/KxOkstraKeyTable.h"
#include "okstra/OklabiKoordinate.h"
#include "okstra/OklabiText.h"

#include <QStringList>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxObjectTypes;
class KxOkstraLine;
class KxOkstraPointLookup;
class KxPointArray;
struct tagPOLYVERTEX;

namespace Oklabi
{
class Geometrie;
class Datenbestand;
class Eingabe;
class EingabeKonverter;
class Enumerator;
class Fachobjekt;
} // namespace Oklabi

class KxOkstra
{
public:
    KxOkstra() = default;
    ~KxOkstra() = default;

    // ---- Environment and converters ----------------------------------------------------------------------

    /// Sets the library's resources folder (setting 12) to `dataFolder` (the suite's data folder with its
    /// trailing separator) joined with "OKSTRA" and traces the library's version, resources, schema database and
    /// feature tables. False without a library, or when it throws (then message 8000 to `feedback`).
    static bool InitOklabi(const QString& dataFolder, KxFeedback& feedback);
    /// The versions of the schema folders below the library's XML schema folder (setting 0): a folder named 1010
    /// gives "1.010"; names that are no whole number are skipped. The list is replaced; its size. Without a
    /// library the versions the installed KxOklabiSession knows (none without one).
    static int LoadXMLSchemaVersions(QStringList& versions);
    /// A converter over the input, kind 1 OKSTRA XML, 0 CTE, owned by the caller. Throws std::runtime_error for
    /// another kind or when the library makes none ("KxOkstra::CreateInputConverter() failed"), and with string
    /// 8005 for a version below the minimum. An XML converter gets the schema location of its version.
    static Oklabi::EingabeKonverter* CreateInputConverter(Oklabi::Eingabe* input, unsigned kind, int minMajor,
                                                          int minMinor);
    /// Main version, sub-version and text of the data set's or the converter's input version; true.
    static bool GetVersion(Oklabi::Datenbestand* data, int* major, int* minor, QString& text);
    static bool GetVersion(Oklabi::EingabeKonverter* converter, int* major, int* minor, QString& text);
    /// Main version, sub-version and federal state of the feature meaning list the input names; true.
    static bool GetFblVersion(Oklabi::EingabeKonverter* converter, int* major, int* minor, QString& state);
    /// A walk over the data set's objects of the type (every object for an empty name), for the caller to release.
    static Oklabi::Enumerator* GetEnumerator(Oklabi::Datenbestand* data, const Oklabi::Text& typeName);
    /// A walk over the values of the property; null when it is unset and optional, std::runtime_error (8007)
    /// when it is unset and mandatory.
    static Oklabi::Enumerator* GetEnumerator(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional);

    // ---- Property access -----------------------------------------------------------------------------------

    static Oklabi::Text GetObjektType(Oklabi::Fachobjekt* object);
    /// The property's value type (also of an unset value); 10 when the object has no value of the name.
    static int GetType(Oklabi::Fachobjekt* object, const Oklabi::Text& name);
    /// 1 true, 0 false, -1 unset.
    static int GetBoolean(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional);
    static std::int64_t GetInt(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional);
    static double GetDouble(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional);
    /// The colour (red bits 0-7, green 8-15, blue 16-23) of the related "RGB_Farbe" object, 0 when there is none.
    static unsigned long GetRGBColor(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional);
    /// The text, cut to `maxLength` characters unless 0. Mandatory and not `emptyAllowed`: an empty text throws
    /// string 8008.
    static Oklabi::Text GetString(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional,
                                  bool emptyAllowed, std::size_t maxLength);
    /// Every text of the property into `texts` (replaced), each cut to `maxLength` unless 0; their number. Never
    /// throws for an unset property.
    static int GetStringList(Oklabi::Fachobjekt* object, const Oklabi::Text& name, std::vector<Oklabi::Text>& texts,
                             std::size_t maxLength);
    static Oklabi::Text GetDatum(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional);
    static Oklabi::Fachobjekt* GetObjekt(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional);
    static Oklabi::Koordinate GetKoordinate(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional);
    static std::vector<Oklabi::Koordinate> GetKoordinatenListe(Oklabi::Fachobjekt* object, const Oklabi::Text& name,
                                                               bool optional);

    static void SetBoolean(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool value);
    /// Keeps the low 32 bits (the library's integer).
    static void SetInt(Oklabi::Fachobjekt* object, const Oklabi::Text& name, std::int64_t value);
    static void SetDouble(Oklabi::Fachobjekt* object, const Oklabi::Text& name, double value);
    static void SetString(Oklabi::Fachobjekt* object, const Oklabi::Text& name, const Oklabi::Text& value);
    static void SetObjekt(Oklabi::Fachobjekt* object, const Oklabi::Text& name, Oklabi::Fachobjekt* value);
    static void AddDouble(Oklabi::Fachobjekt* object, const Oklabi::Text& name, double value);
    static void AddString(Oklabi::Fachobjekt* object, const Oklabi::Text& name, const Oklabi::Text& value);
    static void AddObjekt(Oklabi::Fachobjekt* object, const Oklabi::Text& name, Oklabi::Fachobjekt* value);
    /// The date of a text day.month.year ("24.12.2019"); a part that is no number counts 0.
    static void SetDatum(Oklabi::Fachobjekt* object, const Oklabi::Text& name, const QString& date);

    /// A new object of the type in the data set, owned by the data set.
    static Oklabi::Fachobjekt* CreateFachobjekt(Oklabi::Datenbestand* data, const Oklabi::Text& typeName);
    /// A new "RGB_Farbe" object with the three values (or those of the colour's bits).
    static Oklabi::Fachobjekt* CreateRGBColor(Oklabi::Datenbestand* data, int red, int green, int blue);
    static Oklabi::Fachobjekt* CreateRGBColor(Oklabi::Datenbestand* data, unsigned long color);

    // ---- Geometry read ---------------------------------------------------------------------------------------
    // Up to main version 1 geometry is held by presentation objects ("Punkt", "Linie" and its line elements),
    // from 2 on by geometry values. Validities: 7 position and height, 3 position only, 0 none. Readers append.

    /// The point of a point-like object of the main version; 0 when it presents none.
    static int GetPointObject(Oklabi::Fachobjekt* object, double* x, double* y, double* z, int major, bool optional);
    /// The position of a "Punkt" ("hat_Lage"); a related position of other than 2 or 3 numbers throws string 8009.
    static int GetPoint(Oklabi::Fachobjekt* point, double* x, double* y, double* z);
    /// The line of a line-like object into the vertices (bulges as KxDrawArcs::RadiusToBulge); their number then.
    static std::int64_t GetLineObject(Oklabi::Fachobjekt* object, std::vector<tagPOLYVERTEX>& vertices, int major);
    /// One line element ("gerades_Linienelement", "Kreisbogen", "Linienelement_Spline"); the vertices added (a
    /// removed duplicate start counts against them).
    static std::int64_t GetLine(Oklabi::Fachobjekt* element, std::vector<tagPOLYVERTEX>& vertices);
    /// One geometry value; the vertices added.
    static std::int64_t GetLine_2(const Oklabi::Geometrie& geometry, std::vector<tagPOLYVERTEX>& vertices);
    /// The outline of an area-like object; the vertices then, 0 when it is presented by something other than a
    /// "Flaechenelement".
    static std::int64_t GetAreaObject(Oklabi::Fachobjekt* object, std::vector<tagPOLYVERTEX>& vertices, int major);

    /// The same into a line over a point store: each position becomes the store's point within 1 mm (a new one,
    /// named "<line name>-<entry number, three digits>", with the object information of the line's code through
    /// `types` when given) and an entry of the line unless it repeats the last; arcs as markers with their radius.
    /// `lookup` (over the same store, kept by a caller that reads many lines) finds the points; null: one for the
    /// call.
    static std::int64_t GetLineObject(Oklabi::Fachobjekt* object, KxPointArray& store, KxOkstraLine& line, int major,
                                      KxObjectTypes* types, KxOkstraPointLookup* lookup = nullptr);
    static std::int64_t GetLine(Oklabi::Fachobjekt* element, KxPointArray& store, KxOkstraLine& line,
                                KxObjectTypes* types, KxOkstraPointLookup* lookup = nullptr);
    static std::int64_t GetLine_2(const Oklabi::Geometrie& geometry, KxPointArray& store, KxOkstraLine& line,
                                  KxObjectTypes* types, KxOkstraPointLookup* lookup = nullptr);
    static std::int64_t GetAreaObject(Oklabi::Fachobjekt* object, KxPointArray& store, KxOkstraLine& line, int major,
                                      KxObjectTypes* types, KxOkstraPointLookup* lookup = nullptr);
    /// The index of the store's point at the position (made when there is none; validity 3 for the height
    /// -99999), appended to the line unless it is the line's last entry and marked in user slot 0.
    static std::int64_t AddPointToLine(KxPointArray& store, KxOkstraLine& line, double x, double y, double z,
                                       KxObjectTypes* types, KxOkstraPointLookup* lookup = nullptr);

    // ---- Geometry written -----------------------------------------------------------------------------------
    // Up to main version 1 as presentation objects, from 2 on as geometry values. A position gets its height only
    // with validity bit 4. An arc is written by its intermediate point, at half the chord, on the arc's side.

    /// A new "allgemeines_Punktobjekt" with number, meaning, the terrain-model flag and its position.
    static Oklabi::Fachobjekt* CreatePointObject(Oklabi::Datenbestand* data, int major, const Oklabi::Text& number,
                                                 const Oklabi::Text& meaning, unsigned validity, double x, double y,
                                                 double z, bool ownedByDtm);
    /// A new "Punkt" with its "direct_position".
    static Oklabi::Fachobjekt* CreatePoint(Oklabi::Datenbestand* data, unsigned validity, double x, double y, double z);
    /// A point geometry (a height of -99999 without validity bit 4).
    static Oklabi::Geometrie CreatePoint_2(unsigned validity, double x, double y, double z);
    /// Gives the object its position: "Punktgeometrie" from main version 2 on, else a "dargestellt_von_Punkt".
    static void AddPosition(Oklabi::Datenbestand* data, int major, Oklabi::Fachobjekt* object, unsigned validity,
                            double x, double y, double z);
    /// A new "Symbol" of the meaning at x, y: each extent half the size, the angle, the unit of key "0".
    static Oklabi::Fachobjekt* CreateSymbol(Oklabi::Datenbestand* data, int major, const Oklabi::Text& meaning,
                                            double x, double y, double size, double angle,
                                            const KxOkstraKeyEntries& units);
    /// A new "Linie" of line elements sharing their points.
    static Oklabi::Fachobjekt* CreateLineObject(Oklabi::Datenbestand* data, const KxOkstraLine& line,
                                                KxPointArray& store);
    static Oklabi::Fachobjekt* CreateLineObject(Oklabi::Datenbestand* data, const std::vector<tagPOLYVERTEX>& vertices);
    /// A line geometry: runs of straight segments and arcs by three points as parts, closed when the line is.
    static Oklabi::Geometrie CreateLineObject_2(const KxOkstraLine& line, KxPointArray& store);
    static Oklabi::Geometrie CreateLineObject_2(const std::vector<tagPOLYVERTEX>& vertices);
    /// Gives the area object an area element bounded by the line.
    static void CreateAreaObject(Oklabi::Datenbestand* data, Oklabi::Fachobjekt* area, const KxOkstraLine& line,
                                 KxPointArray& store);
    static void CreateAreaObject(Oklabi::Datenbestand* data, Oklabi::Fachobjekt* area,
                                 const std::vector<tagPOLYVERTEX>& vertices);
    /// An area geometry of one ring.
    static Oklabi::Geometrie CreateAreaObject_2(const KxOkstraLine& line, KxPointArray& store);
    static Oklabi::Geometrie CreateAreaObject_2(const std::vector<tagPOLYVERTEX>& vertices);
    /// A new "Boeschungskantenabschnitt" along the vertices ("undeutlich" the key object from 1.012 on).
    static Oklabi::Fachobjekt* CreateSlopePartObject(Oklabi::Datenbestand* data, Oklabi::Fachobjekt* slope,
                                                     Oklabi::Fachobjekt* indistinct, int major, int minor,
                                                     const std::vector<tagPOLYVERTEX>& vertices, bool topEdge);

    // ---- Text placement ----------------------------------------------------------------------------------

    /// The OKSTRA keys of the suite's horizontal and vertical alignment codes (the export passes true).
    static int TransformHzAlign(int code, bool direction);
    static int TransformVtAlign(int code, bool direction);
    /// The OKSTRA insertion position of the two codes, and the two codes of an insertion position.
    static int TransformTextPosition(int horizontal, int vertical);
    static void TransformTextPosition(int position, int* horizontal, int* vertical);

    // ---- Feature meaning lists -----------------------------------------------------------------------------

    /// Adds the lists "fb-<name>-<digits>.csv" (any case) of the library's feature table folder (setting 8) to
    /// the directory; an entry already there stays. The directory's size.
    static int LoadFeatureTables(KxOkstraFeatureTables& tables);
    static int LoadFeatureTables(const QString& folder, KxOkstraFeatureTables& tables);
    /// Loads "fb-<name>-<major><minor>.csv" of the feature table folder into `table` (emptied first); false when
    /// it cannot be opened, then message 8019 to `feedback` when `message` is set. A name holding a path opens
    /// nothing.
    static bool LoadFeatureTable(const QString& name, int major, int minor, KxOkstraFeatureTable& table, int message,
                                 KxFeedback& feedback);
    static bool LoadFeatureTable(const QString& folder, const QString& name, int major, int minor,
                                 KxOkstraFeatureTable& table, int message, KxFeedback& feedback);
    /// The number of entries of the kind (all for an empty kind; the kind compared exactly).
    static std::int64_t GetFeatureCount(const KxOkstraFeatureTable& table, const QString& kind);
    /// The description of the first entry of the code (of the kind unless empty); empty when there is none.
    static QString GetFeatureDescription(const QString& code, const KxOkstraFeatureTable& table, QString kind);

    // ---- Key tables ----------------------------------------------------------------------------------------

    /// The fixed key tables: each producer replaces the rows with those of its table (key and long text) and
    /// answers their number.
    static std::int64_t Key_GetPosition(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetAssetState(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetVegetationProtection(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetAxisTypes(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetAxisElementTypes(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetAxisVerticalTypes(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetAxisVtArcTypes(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetDTMTypes(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetDTMSideTypes(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetTextVertical(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetTextHorizontal(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetTextUnit(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetTextPosition(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetTreePosition(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetTreeSlant(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetTreeState(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetSlopeArt(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetSlopeArt11(KxOkstraKeyTable& rows);
    static std::int64_t Key_GetTernLogic(KxOkstraKeyTable& rows);
    /// The tree tables with their column names (both replaced). "Baumart" holds five rows of the OKSTRA table only.
    static std::int64_t Key_GetTreeCategory(std::vector<QString>& columns, KxOkstraKeyTable& rows);
    static std::int64_t Key_GetTreeType(std::vector<QString>& columns, KxOkstraKeyTable& rows);
    /// The terrain-model types the installed KxOklabiSession names, each a list of texts whose first is the
    /// numeric key and whose second the text shown (the list is replaced; empty without a session). The
    /// terrain-model dialogs still offer these; the fixed table is Key_GetDTMTypes(KxOkstraKeyTable&).
    static void Key_GetDTMTypes(std::vector<QStringList>& types);

    /// Cuts `count` cells into rows of `columns` cells (the rows replaced); their number.
    static std::int64_t Key_CreateTableFromEntries(const QString* cells, std::int64_t count, std::int64_t columns,
                                                   KxOkstraKeyTable& rows);
    /// Adds one object of the type per row to the data set, its properties named by `columns` set to the row's
    /// cells (texts; the key as an integer when `integerKey` is set and the data set is 1.014 or older), and lists
    /// each row's key with its object (the entries replaced); their number.
    static std::int64_t Key_AddTable(Oklabi::Datenbestand* data, const Oklabi::Text& typeName,
                                     const KxOkstraKeyTable& rows, const std::vector<QString>& columns,
                                     KxOkstraKeyEntries& entries, bool integerKey);
    /// The same with the columns "Kennung" and "Langtext".
    static std::int64_t Key_AddTable(Oklabi::Datenbestand* data, const Oklabi::Text& typeName,
                                     const KxOkstraKeyTable& rows, KxOkstraKeyEntries& entries, bool integerKey);
    /// The object of the first entry whose key equals `key` exactly, null when there is none.
    static Oklabi::Fachobjekt* Key_FindEntry(const KxOkstraKeyEntries& entries, const QString& key);
    /// The key (first column; an integer "Kennung" of a two-column table up to 1.014) into `key` and the texts of
    /// the further columns appended to `values`; true. Missing properties throw as the mandatory getters do.
    static bool Key_GetKeyValues(Oklabi::Fachobjekt* object, int major, int minor, std::vector<QString> columns,
                                 QString& key, std::vector<QString>& values);
    /// Key and long text of a two-column key object.
    static bool Key_GetKeyValue(Oklabi::Fachobjekt* object, int major, int minor, QString& key, QString& text);

private:
    /// Throws std::runtime_error with string 8007 (the caller and the property's name).
    [[noreturn]] static void ThrowMissing(const char* caller, const Oklabi::Text& name);
};
