#pragma once
// KxLandXMLFile: the LandXML 1.2 coordinate documents: the check that a file is one, the pre-scan that tells a
// load dialog what a document holds, the readers of features and coordinates, and the writers.
//
// Reading (KxLandXMLFileScan.cpp): CheckIntegrity asks for a declaration and a root "LandXML" and refuses a
// document that declares entities of its own; PreScan walks the document once and collects its header, its
// counts and the keys of its feature properties. Errors of the XML reader end a scan with 7402 in the error
// file; progress and the notes go through the feedback handed in.
//
// Writing (KxLandXMLFile.cpp, KxLandXMLFileWrite.cpp): every LandXML document of the suite begins with the same
// head (WriteXMLStart: the declaration, the root with its date and time, metric units, the project and the
// application that wrote it) and ends with WriteXMLEnd; the coordinate file writes its points (CgPoints), its
// open lines (PlanFeatures) and its closed lines (Parcels) between them.
//
// Coordinates go out as northing, easting and height (metres), the height only where the validity word marks
// it valid (bit 4); arcs as Curve with the absolute radius, "cw" or "ccw" and the computed centre. All texts
// are ANSI (Windows-1252) for the XML writer, which writes UTF-8. The import pass itself is KxLandXMLImport.
//
// As a coordinate file (KxLandXMLFileRecords.cpp) it is made by the file-type registry for type 46 (points) and
// type 80 (points, plan features and parcels). It does not stream: Open for reading checks and pre-scans the
// document, lets the load choice (KxLandXMLLoadDecision) say what is read and reads it all into its own point
// store and line list, which Read then hands out; Open for writing takes the save choice
// (KxLandXMLSaveDecision), Write collects the records and Close writes the document beside the target and puts
// it in place only when complete. In batch use (no dialogs) the stored choices apply.

#include "geometry/KxPoint.h"
#include "stdfile/KxHeXMLPoint.h"
#include "stdfile/KxLandXMLLine.h"
#include "stdfile/KxTachyFile.h"
#include "stdfile/KxHeXMLInstrumentSetup.h"

#include <QDateTime>
#include <QString>

#include <QStringList>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class KxFeedback;
class KxLandXMLPointReader;
class KxLandXMLUnits;
class KxObjectTypes;
class KxPointArray;
class KxXMLFileReader;
class KxXMLReader;
class KxXMLWriter;

/// Who writes a document: the Application element of the head.
struct KxLandXMLApplication
{
    QString name;       ///< the program's name ("ORTELA")
    QString version;    ///< its version text; the release date follows it in parentheses
    QDate release;      ///< the suite's release date

    /// This process's application name and version (QCoreApplication) and the build's date.
    static KxLandXMLApplication OfProcess();
};

/// How many decimals the coordinates of a document carry (the program's settings for eastings and northings,
/// and for heights).
struct KxLandXMLDecimals
{
    int plan = 3;
    int height = 3;
};

/// What the coordinate file's document holds besides its head.
struct KxLandXMLContent
{
    KxPointArray* points = nullptr;                ///< may be null: an empty CgPoints
    const std::vector<KxLandXMLLine>* lines = nullptr;   ///< may be null: no lines
    bool withCoordinates = false;                  ///< Start and End of a line carry coordinates, not only pntRef
    KxLandXMLDecimals decimals;
};

/// Feature properties in document order: key and value (see KxLandXMLFile::ReadXMLFeature).
using KxLandXMLFeatures = std::vector<std::pair<QString, QString>>;

/// What PreScan collects; everything is appended to, the counts start at 0.
struct KxLandXMLScan
{
    QStringList headerNames;    ///< "Project", "CoordinateSystem", "Units", "Application"
    QStringList headerValues;   ///< the entry of each name
    std::int64_t points = 0;    ///< CgPoint elements, nested groups included
    std::int64_t planFeatures = 0;
    std::int64_t parcels = 0;
    std::set<QString> keys;     ///< the feature keys met, ".|timeStamp|" for points with a time stamp
    QStringList alignments;     ///< alignment names (8), "alignment|profile alignment" (16)
    QStringList profileSurfaces;        ///< "alignment|profile surface" (32)
    QStringList crossSectionSurfaces;   ///< "alignment|station|surface" (32), the station in metres "%.4f"
    QStringList designCrossSections;    ///< "alignment|station" of each design cross-section surface (32)
    QStringList surfaces;       ///< "surface|surfType|point count" of every surface with points (64)
};

class KxLandXMLFile : public KxTachyFile
{
public:
    /// The file of `type` 46 (points only) or 80 (points, lines and areas). `types` (not owned, may be null: no
    /// object types and codes) gives the points their object types and the lines their link method;
    /// `attributeCount` is the number of point attributes of the program.
    explicit KxLandXMLFile(int type, KxObjectTypes* types = nullptr, int attributeCount = 0);
    ~KxLandXMLFile() override;

    /// The record protocol of the coordinate files: first every point that is no line vertex, then per line a
    /// header record (validity 32, the line's name right-aligned, its object info from its desc or its first
    /// vertex), its vertices and before an arc's end a record of validity 1 (radius in x, 1 in y for more than a
    /// half circle). 1 per record, -1 at the end; a record number of 1 or less starts again.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Collects one record of an export (a line header, an arc record or a point, see Read); always 1.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Mode 1 reads the whole document after the load choice; any other mode prepares an export after the save
    /// choice. 1, or 0 when the document is none, its scan failed or the choice was not confirmed.
    int Open(const QString& path, int mode) override;
    /// An export writes its document; 0 (after 7350) when it could not be written, the old file unchanged.
    int Close(int mode = 0) override;
    /// 1 after an Open for reading, 0 after one for writing.
    int IsImport() const { return m_import; }
    /// The file's own points and lines (filled by an import or the records written).
    const KxPointArray* GetPoints() const { return m_store.get(); }
    const std::vector<KxLandXMLLine>& GetLines() const { return m_lines; }

    /// Sections PreScan looks at (bits, combined).
    enum ScanSections : int {
        kScanHeader = 1,   ///< Project, CoordinateSystem, Units, Application: the header entries
        kScanPoints = 2,   ///< CgPoints: point count, time-stamp and feature keys
        kScanLines = 4,    ///< PlanFeatures and Parcels: their counts, the feature keys of plan features
        kScanAlignments = 8,      ///< Alignments: their names
        kScanProfiles = 16,       ///< Alignments: their profile alignments
        kScanCrossSections = 32,  ///< Alignments: profile surfaces, cross-section surfaces, design cross sections
        kScanSurfaces = 64,       ///< Surfaces: those with points and their point counts
    };

    /// 1 when `path` is a LandXML document: an XML declaration, a root "LandXML", no entity declared by a
    /// document type declaration. Otherwise 0 after the question 7400 or 7401 (`showDialog`) or the note 5628
    /// with `formatName` (batch).
    static int CheckIntegrity(const QString& path, int showDialog, const QString& formatName, KxFeedback& feedback);
    /// Walks the document once: 1 when it went through, 0 after an XML error (7402 noted, its text in `error`
    /// when given), a cancel or a document that is no LandXML.
    static int PreScan(const QString& path, int sections, KxLandXMLScan& scan, QString* error, KxFeedback& feedback);
    /// The design cross sections of a document, for the road-surface readers: one entry
    /// "alignment|station|surface" per CrossSectPnt of every DesignCrossSectSurf (stations as written, "%.4f"),
    /// and the names of those surfaces once each in `surfaceNames`. 1 when a point is given in the slope-distance
    /// form ("Slope Distance"), else 0 (also for a document that is no LandXML); an XML error ends the scan with
    /// 7402 and the result reached.
    static int PreScanDesignCrossSects(const QString& path, QStringList& entries, QStringList& surfaceNames,
                                       KxFeedback& feedback);
    /// Counts the points of the open CgPoints element (nested groups too) and gathers their keys; false when
    /// cancelled.
    static bool PreScanCgPoints(KxXMLReader& reader, KxFeedback* progress, KxLandXMLScan& scan);
    /// Appends the properties of the open Feature element: a Property as prefix + code + "|" + label + "|" with
    /// its value, a DocFileRef as prefix + code + "||" with its location, an inner Feature with the prefix
    /// prefix + code + "|". Nesting is bounded by the reader.
    static void ReadXMLFeature(KxXMLReader& reader, KxLandXMLFeatures& features, std::string prefix);
    /// Reads the open HexagonLandXML element into `points` (emptied first; of two points with one uniqueID the
    /// first stays); other elements of the section are passed over. False when cancelled, or after an error of
    /// the containers, which goes with 7402 and `path` to `feedback`; the reader's own errors pass to the caller.
    static bool ReadHeXMLSection(KxXMLReader& reader, const KxLandXMLUnits& units, KxHeXMLPointMap& points,
                                 KxFeedback* progress, const QString& path, KxFeedback& feedback);
    /// Inserts the keys of the point information of the open HexagonLandXML element into `keys` (null: nothing
    /// read); false when cancelled.
    static bool PreScanHeXMLPoints(KxXMLReader& reader, KxFeedback* progress, std::set<QString>* keys);
    /// Gives every point of `store` whose name (without blanks) is the uniqueID of a point of `points` that
    /// point's information, through the point reader's assignments and link method.
    static void AssignHeXMLPointInfo(const KxHeXMLPointMap& points, KxPointArray& store,
                                     KxLandXMLPointReader& reader);
    /// Reports the reader's progress through the document about once per percent; false once cancelled.
    static bool ShowProgress(KxXMLReader& reader, KxFeedback* progress);
    /// Reads up to three numbers of the current element: northing into `y`, easting into `x`, elevation into
    /// `z`, each times the linear factor of `units` (metres); a null pointer skips its number (a null `y`
    /// gives the first number to `x`). The validity bits: 2 northing, 1 easting, 4 elevation read; a number
    /// that cannot be read leaves 0 and its bit clear.
    static unsigned ReadXMLCoords(KxXMLReader& reader, double* x, double* y, double* z, const KxLandXMLUnits* units);
    /// The number at the start of a field book's attribute text as written there: the longest decimal number
    /// (sign, digits, a decimal point or comma, an exponent), 0 when the text starts with none.
    static double LeadingNumber(const std::string& text);
    /// Reads the Survey element of the Hexagon extension the reader has just opened into `setups` (which keeps
    /// what it holds: a set-up id already there keeps its first set-up). Each set-up gets the TPS corrections
    /// that stand before it in this Survey. The reader then stands at the element's end (the caller closes it).
    /// False when the progress said stop or a fault other than an XML error ended the reading (7402 noted,
    /// the set-ups read before kept); XML errors pass to the caller.
    static bool ReadHeXMLSurvey(KxXMLFileReader& reader, KxHeXMLSetups& setups, KxFeedback& feedback);
    /// A narrow text of the XML reader (ANSI) as wide text.
    static QString WideText(const std::string& text);
    /// A name in the point store's form: its last 16 characters, blanks in front when shorter.
    static QString StoreName(const QString& name);
    /// Appends the points of the open PntList2D or PntList3D (northing, easting[, height] each, times the linear
    /// factor; 0 for a missing number of a point begun) until a point of which no number can be read; the size
    /// of `x` afterwards.
    static std::int64_t ReadXMLPtList(KxXMLReader& reader, std::vector<double>& x, std::vector<double>& y,
                                      std::vector<double>& z, const KxLandXMLUnits* units);

    /// Writes the declaration and opens the root with Units, Project (the file name of `path` without folder
    /// and extension) and Application; `stamp` dates the document.
    static void WriteXMLStart(KxXMLWriter& writer, const QString& path, const KxLandXMLApplication& application,
                              const QDateTime& stamp);
    /// The same with the project's name (ANSI) given and this process as the application.
    static void WriteXMLStart(KxXMLWriter& writer, const std::string& projectName, const QDateTime& stamp);
    /// Closes the root.
    static void WriteXMLEnd(KxXMLWriter& writer);

    /// CgPoints with one CgPoint per point of the store in its own order (null: empty CgPoints).
    static void WriteXMLPoints(KxXMLWriter& writer, KxPointArray* points, const KxLandXMLDecimals& decimals);
    /// One PlanFeature or Parcel with its name, its desc (when not empty) and its CoordGeom.
    static void WriteXMLPlanFeature(KxXMLWriter& writer, const KxLandXMLLine& line, KxPointArray& points,
                                    bool withCoordinates, const KxLandXMLDecimals& decimals);
    static void WriteXMLParcel(KxXMLWriter& writer, const KxLandXMLLine& line, KxPointArray& points,
                               bool withCoordinates, const KxLandXMLDecimals& decimals);
    /// The CoordGeom of a line: a Line per straight segment, a Curve per arc. An arc whose radius is below half
    /// its chord has its centre on the chord, and a warning naming the line goes to `feedback`.
    static void WriteXMLPolyline(KxXMLWriter& writer, const KxLandXMLLine& line, KxPointArray& points,
                                 bool withCoordinates, const KxLandXMLDecimals& decimals, KxFeedback* feedback = nullptr);
    /// One PntList3D (northing, easting, height of each index) or PntList2D (northing, easting).
    static void WriteXMLPtList(KxXMLWriter& writer, const std::vector<double>& x, const std::vector<double>& y,
                               const std::vector<double>& z, bool is3D, const KxLandXMLDecimals& decimals);

    /// The whole document to `path`: written beside it and put in its place only when complete. False when
    /// the file could not be written (the old file then unchanged); the message 7350 then goes to `feedback`.
    static bool WriteXMLDocument(const QString& path, const KxLandXMLContent& content,
                                 const KxLandXMLApplication& application, const QDateTime& stamp,
                                 KxFeedback& feedback);

    /// The centre of the arc from `from` to `to` with the signed `radius` (metres, positive clockwise);
    /// `largeArc` for more than a half circle. A radius below half the chord puts the centre on the chord's
    /// midpoint and clears `real` (when given).
    static KxPoint ArcCentre(const KxPoint& from, const KxPoint& to, double radius, bool largeArc,
                             bool* real = nullptr);

private:
    int OpenImport(const QString& path);
    int OpenExport(const QString& path);
    /// The header record of the line under the cursor; a line without desc takes its first vertex's code.
    void LineHeader(KxLandXMLLine& line, char16_t* name, std::uint32_t* validity, double* x, double* y,
                    double* z, tag_OBJINFO* info);
    /// Puts the values of the line's features into the attributes of `info` as the assignments say.
    void AssignLineFeatures(const KxLandXMLLine& line, tag_OBJINFO& info) const;
    void PointRecord(std::int64_t index, char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                     tag_OBJINFO* info) const;
    void TakePendingLine();

    KxObjectTypes* m_types = nullptr;
    int m_attributeCount = 0;
    int m_import = 0;
    bool m_loadPoints = true;
    bool m_loadLines = false;
    bool m_loadAreas = false;
    bool m_withCoordinates = false;
    std::unique_ptr<KxPointArray> m_store;
    std::vector<KxLandXMLLine> m_lines;
    std::unique_ptr<KxLandXMLLine> m_pending;
    std::set<QString> m_assignments;
    std::int64_t m_pointCursor = 0;
    std::int64_t m_lineCursor = 0;
    std::int64_t m_vertexCursor = -1;
    std::int64_t m_radiusCursor = 0;
    bool m_sumReport = false;

    /// False when the progress said stop inside the section.
    static bool PreScanSection(KxXMLReader& reader, const std::string& name, int sections, KxLandXMLUnits& units,
                               KxLandXMLScan& scan, KxFeedback& feedback);
    static bool PreScanLines(KxXMLReader& reader, const std::string& name, KxLandXMLScan& scan, KxFeedback& feedback);
    static bool PreScanAlignments(KxXMLReader& reader, int sections, const KxLandXMLUnits& units, KxLandXMLScan& scan,
                                  KxFeedback& feedback);
    static void PreScanAlignment(KxXMLReader& reader, int sections, const KxLandXMLUnits& units, KxLandXMLScan& scan,
                                 KxFeedback& feedback);
    static bool PreScanSurfaces(KxXMLReader& reader, KxLandXMLScan& scan, KxFeedback& feedback);
    static bool PreScanDesignAlignments(KxXMLReader& reader, QStringList& entries, QStringList& surfaceNames,
                                        int& result, KxFeedback& feedback);
    static void WriteXMLHead(KxXMLWriter& writer, const QString& projectName, const KxLandXMLApplication& application,
                             const QDateTime& stamp);
};
