#pragma once
// KxStdType: the registry of the suite's file formats by type number, and the factory of their file
// objects.
//
// Every point, line, profile, terrain-model, alignment and drawing format has a type number:
//    0..102 point, line and vertex formats     110..123 profiles           180..184 GNSS points
//  200..499 user column formats (200 + entry)  500..799 user geographic formats (500 + entry)
//  800..803 further point formats              900..904 drawings           1000..1008 terrain models
// 2000..2019 alignments                        2100..2113 gradients
// and a descriptor: a text whose fields are separated by U+007F (sub-fields by U+0080): 0 the
// description, 1 "x" (column formats: the separators), 2 and 3 "1" (column formats: the factors),
// 4 the wildcards, 5 the filter description, 6.. the record definitions of column formats.
//
// The queries take a category: 0 points, 2 profiles, 3 geographic points, 6 lines, 7 vertex files,
// 10 terrain models, 11 alignments, 12 gradients. Each category lists its built-in types in a fixed
// order; the user formats follow in categories 0, 3 and 6. Only category 0 is filtered by the offered
// mask (the text of core setting 43, one character per built-in point format, "X" offered) unless the
// query asks for all formats.
//
// The user formats live in the settings collections "UserCorFile" and "UserGeoFile"; each list is
// loaded on first use, ends with the new-format template (the number right after the user's formats)
// and is freed after every save.
//
// Deviations from the design, each to avoid a wrong result or a read outside a fixed table:
//  * Positions outside a category's list give type 0 (with a trace line) instead of reading past it.
//  * IsUserGeo answers non-zero for 500..799 only, the range of the geographic user formats, and the
//    factory creates geographic files for that range only, never for the drawing, terrain-model and
//    alignment numbers from 900 on (their files belong to their own subsystems).
//
// UI thread only.

#include "utilities/KxFeedback.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class KxCoreServices;
class KxPersistence;
class KxPointArray;
class KxStdFile;
class KxStringList;

class KxStdType
{
public:
    enum Category : unsigned {
        kPoints = 0,
        kProfiles = 2,
        kGeographic = 3,
        kLines = 6,
        kVertices = 7,
        kTerrainModels = 10,
        kAlignments = 11,
        kGradients = 12,
    };

    /// Number of built-in point formats (category 0) and length of the offered mask.
    static constexpr int kBuiltInPoints = 53;
    /// First numbers of the user column and geographic formats.
    static constexpr unsigned kFirstUser = 200;
    static constexpr unsigned kFirstUserGeo = 500;

    /// app: settings and persistence; null uses the settings' defaults and has no user formats.
    explicit KxStdType(KxCoreServices* services);
    virtual ~KxStdType();
    KxStdType(const KxStdType&) = delete;
    KxStdType& operator=(const KxStdType&) = delete;

    // ---- Descriptors and lists ------------------------------------------------------------------

    /// The descriptor of the type (escapes converted); empty for numbers without one.
    QString GetDescriptor(unsigned type);
    /// Number of entries of the category's list; with `all` every built-in point format counts.
    int GetTypeCount(unsigned category, int all);
    /// The type number at a list position; 0 for a position outside the list.
    unsigned GetType(int index, unsigned category, int all);
    /// The type whose filter description (field 5) equals the text, among all formats of the
    /// category; `index` (may be null) receives its position. 0 and -1 when none matches.
    unsigned GetType(const QString& filterDesc, int* index, unsigned category);
    /// List position of the type; the position of the preset format when the type is not listed.
    int GetIndex(unsigned type, unsigned category, int load, int all);
    /// The preset format of the category for loading (load 1) or saving (0); 0 when there is none.
    unsigned GetDefaultType(unsigned category, int load);
    /// List position of the preset format; 0 when it is not listed.
    int GetDefaultIndex(unsigned category, int load, int all);
    /// Fields 0, 4 and 5 of the descriptor at a list position.
    QString GetDescription(int index, unsigned category, int all);
    QString GetFilter(int index, unsigned category, int all);
    QString GetFilterDesc(int index, unsigned category, int all);
    /// Filter text for a file dialog: per entry "filter description" separator "wildcards" separator;
    /// withNew adds the new-format template to categories 0, 3 and 6.
    QString GetFileFilter(unsigned category, int withNew, int all, char16_t separator);
    /// The point format for a file chosen with the all-files filter (after message 5594, asked through
    /// `feedback`).
    unsigned GuessCoorType(const QString& path, KxFeedback& feedback);

    // ---- Factory ----------------------------------------------------------------------------------

    /// A new file object for the type, owned by the caller, with `path` as its file name; column and
    /// geographic formats have their descriptor set (CSV: the separator of the file's first line).
    /// A user format that needs the description editor (the template number; a format without lines
    /// asked for lines) is defined on the file in the installed editor (KxUserFormatEditor) and stored as
    /// a user format. Null for numbers without a file class here, for such a format when no editor is
    /// installed (after the not-implemented message) or the editor was cancelled, and for a descriptor the
    /// file rejects (message 5592, asked through `feedback`). lineMode: lines are wanted.
    std::unique_ptr<KxStdFile> CreateStdFile(const QString& path, unsigned type, KxPointArray* store, int lineMode,
                                             KxFeedback& feedback);
    /// Remembers that the object-type table accepts new types already.
    void InitObjectTypes(int prepared) { m_objectTypesPrepared = prepared; }

    // ---- User formats -------------------------------------------------------------------------------

    /// Number of user column formats (the template not counted); 0 without a list.
    int GetUserCount();
    /// Number of user column formats with a line definition.
    int GetUserLinCount();
    /// The descriptor of user column format `type` (200..200 + count, the last the template); empty
    /// outside.
    QString GetUserFormat(unsigned type);
    /// Non-zero for 200..499.
    static int IsUser(unsigned type);
    /// Frees the column list; the next query loads it again.
    void FreeUser();
    int GetUserGeoCount();
    QString GetUserGeoFormat(unsigned type);
    /// Non-zero for 500..799.
    static int IsUserGeo(unsigned type);
    void FreeUserGeo();
    /// Stores an edited descriptor as the newest user column format (an identical one moves to the
    /// end), saves the collection and frees the list; 1 stored, 0 failed. The int has no effect.
    int AddUserFormat(const QString& descriptor, int unused);
    /// The same for a geographic format.
    int AddUserGeoFormat(const QString& descriptor);

    /// Non-zero when a column descriptor has a line definition (more than 15 separators).
    static int HasLineDef(const QString& descriptor);
    /// What the factory makes for a built-in type: a native file, a column-format file, a REB point file, an
    /// instrument coordinate file, or a file class of another subsystem (Other); None for numbers without a file
    /// object.
    enum class FileKind { None, Cor, Profile, Line, Vertex, UniCor, UniGeo, Reb, Instrument, Card1, Koo, Mdd, Lss, Edbs, Vermesn, Vermpro, Geograf, TiffDGM, Provi, Sonar, Access, LandXML, NAS, Other,
        KML, Mas, Naumann, Okstra,
        Gnd, Tp3, Hhk };

    /// The separator U+007F and sub-field separator U+0080 of descriptors.
    static constexpr char16_t kSeparator = 0x7F;
    static constexpr char16_t kSubSeparator = 0x80;

protected:
    /// The program's settings store: where the user formats are kept and where the files made for batch use find
    /// the settings their dialogs stored. Null when there is none.
    static KxPersistence* Persist();
    /// The offered-formats mask as the core settings hold it (text of index 43).
    virtual QString ReadOfferedMask();
    /// The value of a core setting; the settings' default without an application.
    int Setting(unsigned index);

private:
    /// Core setting SAVEMF: type 900 writes MF drawings.
    static constexpr unsigned kSaveMf = 36;
    /// Core setting whose text is the offered-formats mask.
    static constexpr unsigned kOfferedMask = 43;

    // Tables (KxStdTypeTable.cpp).
    static unsigned StringOf(unsigned type);
    static FileKind KindOf(unsigned type);
    static const unsigned* BuiltInList(unsigned category, int* count);
    unsigned DescriptorString(unsigned type);
    /// The table string with its escapes converted, as descriptors hold it.
    static QString ConvertedString(unsigned string);
    /// A field of the type's descriptor (StrPart of GetDescriptor).
    QString DescriptorField(unsigned type, int field);

    int CountOffered(int all);
    int IndexInList(unsigned type, unsigned category, int all);
    QString FieldAt(int index, unsigned category, int all, int field);
    /// The object of the type's file class; null (after the not-implemented message) when none.
    std::unique_ptr<KxStdFile> MakeFile(unsigned type, KxPointArray* store, int lineMode, KxFeedback& feedback);
    /// The REB point file of the type (reb/KxStdTypeReb.cpp); null for a type without one.
    static std::unique_ptr<KxStdFile> MakeRebFile(unsigned type, KxPointArray* store);
    /// The coordinate file of a total station or data collector (instruments/KxStdTypeInstruments.cpp); null for
    /// a type without one.
    static std::unique_ptr<KxStdFile> MakeInstrumentFile(unsigned type, KxPointArray* store, int lineMode);
    /// The CARD/1 exchange file of the type (card1/KxStdTypeCard1.cpp); null for a type without one.
    static std::unique_ptr<KxStdFile> MakeCard1File(unsigned type);
    /// The KOO or KSD point or line file of the type with the project's points (koo/KxStdTypeKoo.cpp); null for
    /// a type without one.
    static std::unique_ptr<KxStdFile> MakeKooFile(unsigned type, KxPointArray* store);
    /// The MDD point or line file (mdd/KxStdTypeMdd.cpp).
    static std::unique_ptr<KxStdFile> MakeMddFile(unsigned type);
    /// The LSS line file (lss/KxStdTypeLss.cpp).
    static std::unique_ptr<KxStdFile> MakeLssFile();
    /// The MAS80 point or line file (mas/KxStdTypeMas.cpp).
    static std::unique_ptr<KxStdFile> MakeMasFile(unsigned type);
    /// The Naumann point file with the project's points (naumann/KxStdTypeNaumann.cpp).
    static std::unique_ptr<KxStdFile> MakeNaumannFile(KxPointArray* store);
    /// The EDBS point file (edbs/KxStdTypeEdbs.cpp).
    static std::unique_ptr<KxStdFile> MakeEdbsFile();
    /// The Verm.esn point file (vermesn/KxStdTypeVermesn.cpp).
    static std::unique_ptr<KxStdFile> MakeVermesnFile(KxPointArray* store, KxPersistence* persist);
    /// The Verm/Pro point file (vermpro/KxStdTypeVermpro.cpp).
    static std::unique_ptr<KxStdFile> MakeVermproFile(KxPersistence* persist);
    /// The GEOgraf polyline file (geograf/KxStdTypeGeograf.cpp).
    static std::unique_ptr<KxStdFile> MakeGeografFile();
    /// The TIFF height raster (tiffdgm/KxStdTypeTiffDGM.cpp).
    static std::unique_ptr<KxStdFile> MakeTiffDGMFile(KxPointArray* store);
    /// The ProVI point file (provi/KxStdTypeProvi.cpp).
    static std::unique_ptr<KxStdFile> MakeProviFile(KxPointArray* store, KxPersistence* persist);
    /// The LandXML coordinate file of the type (46 points, 80 points and lines) with the program's object types.
    std::unique_ptr<KxStdFile> MakeLandXMLFile(unsigned type);
    /// The MAXML field book of the type (89 points and lines, 801 points) with the program's object types.
    std::unique_ptr<KxStdFile> MakeMaXMLFile(unsigned type, KxPointArray* store);
    /// The B file or the DESY file of soundings (sonar/KxStdTypeSonar.cpp).
    static std::unique_ptr<KxStdFile> MakeSonarFile(unsigned type, KxPersistence* persist);
    /// The Access coordinate table with the program's object types and database context (access/KxStdTypeAccess.cpp).
    std::unique_ptr<KxStdFile> MakeAccessFile();
    /// The NAS coordinate file with the program's object types (nas/KxStdTypeNAS.cpp).
    std::unique_ptr<KxStdFile> MakeNASFile(unsigned type);
    /// The KML file of the type (49 points, 81 points and lines) with the program's object types (kml/KxStdTypeKML.cpp).
    std::unique_ptr<KxStdFile> MakeKMLFile(unsigned type);
    /// The OKSTRA file of the type (55 points, 87 points, lines and areas) with the program's object types
    /// (okstra/KxStdTypeOkstra.cpp).
    std::unique_ptr<KxStdFile> MakeOkstraFile(unsigned type);
    /// The GND-Edit point import with the program's object types, attribute count, database context and stored
    /// choice (gnd/KxStdTypeGnd.cpp).
    std::unique_ptr<KxStdFile> MakeGndFile(KxPointArray* store);
    /// The TP3 project of the type (59 points, 88 points and lines) with the program's object types
    /// (tp3/KxStdTypeTp3.cpp).
    std::unique_ptr<KxStdFile> MakeTp3File(unsigned type);
    /// The GEOgraf order of the type (35 points, 63 points and lines) with the program's object types and GEOgraf's
    /// installation entry from the settings (geograf/KxStdTypeHhk.cpp).
    std::unique_ptr<KxStdFile> MakeHhkFile(unsigned type, KxPointArray* store);
    /// Hands a column or geographic file its descriptor; false (after message 5592 when the file
    /// rejected it) when the file cannot be used.
    bool SetFileFormat(KxStdFile& file, unsigned type, const QString& path, int lineMode, KxFeedback& feedback);
    /// The descriptor for a column-format file; none when the format would have to be edited first.
    std::optional<QString> ColumnDescriptor(unsigned type, const QString& path, int lineMode, KxFeedback& feedback);
    std::optional<QString> GeoDescriptor(unsigned type, const QString& path, KxFeedback& feedback);
    /// Says that the description editor is not available; none.
    std::optional<QString> EditorMissing(unsigned type, KxFeedback& feedback);
    /// The CSV descriptor with its first "," replaced by the separator of the file's first line (the first ",",
    /// ";" or tab). A first line whose values stand between blanks only makes the blank the separator, a run of
    /// blanks counting as one.
    QString AdaptCsvFormat(const QString& descriptor, const QString& path) const;

    // User formats (KxStdTypeUser.cpp).
    int LoadUser();
    /// The positions in the user list of the column formats with a line definition, in list order; kept until
    /// the list is loaded again, changed or freed.
    const std::vector<int>& UserLineFormats();
    int LoadUserGeo();
    /// A new list of the collection's descriptors (with clean: only usable column formats) and the
    /// template; null when there are no settings to load from.
    KxStringList* LoadList(const QString& collection, bool clean);
    /// Appends the new-format template; non-zero when it is in the list.
    static int AppendTemplate(KxStringList* list);
    /// Entry `type - first` of a user list (`count` formats and the template); null (traced) outside.
    QString EntryOf(const KxStringList* list, unsigned type, unsigned first, int count);
    /// Moves the descriptor to the end of the list, before a new template; 0 when it cannot be stored.
    static int AddToList(KxStringList* list, const QString& descriptor);
    /// Drops the template, stores the list in its collection and frees it; 1 when saved.
    int SaveList(std::unique_ptr<KxStringList>& list, const QString& collection);

    QString m_offeredMask;
    std::unique_ptr<KxStringList> m_pUser;
    std::unique_ptr<KxStringList> m_pUserGeo;
    std::optional<std::vector<int>> m_userLineFormats;
    int m_objectTypesPrepared = 0;
    KxCoreServices* m_pApp = nullptr;
};
