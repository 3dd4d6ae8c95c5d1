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

#include "geometry/KxPoint.h"
#include "stdfile/KxHeXMLInstrumentSetup.h"

#include <QDateTime>
#include <QString>

#include <QStringList>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class KxFeedback;
class KxLandXMLUnits;
class KxPointArray;
class KxXMLFileReader;
class KxXMLReader;
class KxXMLWriter;
struct KxLandXMLLine;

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
};

class KxLandXMLFile
{
public:
    /// Sections PreScan looks at (bits, combined).
    enum ScanSections : int {
        kScanHeader = 1,   ///< Project, CoordinateSystem, Units, Application: the header entries
        kScanPoints = 2,   ///< CgPoints: point count, time-stamp and feature keys
        kScanLines = 4,    ///< PlanFeatures and Parcels: their counts, the feature keys of plan features
    };

    /// 1 when `path` is a LandXML document: an XML declaration, a root "LandXML", no entity declared by a
    /// document type declaration. Otherwise 0 after the question 7400 or 7401 (`showDialog`) or the note 5628
    /// with `formatName` (batch).
    static int CheckIntegrity(const QString& path, int showDialog, const QString& formatName, KxFeedback& feedback);
    /// Walks the document once: 1 when it went through, 0 after an XML error (7402 noted, its text in `error`
    /// when given), a cancel or a document that is no LandXML.
    static int PreScan(const QString& path, int sections, KxLandXMLScan& scan, QString* error, KxFeedback& feedback);
    /// Counts the points of the open CgPoints element (nested groups too) and gathers their keys; false when
    /// cancelled.
    static bool PreScanCgPoints(KxXMLReader& reader, KxFeedback* progress, KxLandXMLScan& scan);
    /// Appends the properties of the open Feature element: a Property as prefix + code + "|" + label + "|" with
    /// its value, a DocFileRef as prefix + code + "||" with its location, an inner Feature with the prefix
    /// prefix + code + "|". Nesting is bounded by the reader.
    static void ReadXMLFeature(KxXMLReader& reader, KxLandXMLFeatures& features, std::string prefix);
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
    /// False when the progress said stop inside the section.
    static bool PreScanSection(KxXMLReader& reader, const std::string& name, int sections, KxLandXMLUnits& units,
                               KxLandXMLScan& scan, KxFeedback& feedback);
    static bool PreScanLines(KxXMLReader& reader, const std::string& name, KxLandXMLScan& scan, KxFeedback& feedback);
    static void WriteXMLHead(KxXMLWriter& writer, const QString& projectName, const KxLandXMLApplication& application,
                             const QDateTime& stamp);
};
