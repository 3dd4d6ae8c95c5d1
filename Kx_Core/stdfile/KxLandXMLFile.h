#pragma once
// KxLandXMLFile: the writers of LandXML 1.2 documents. Every LandXML document of the suite begins with the same
// head (WriteXMLStart: the declaration, the root with its date and time, metric units, the project and the
// application that wrote it) and ends with WriteXMLEnd; the coordinate file writes its points (CgPoints), its
// open lines (PlanFeatures) and its closed lines (Parcels) between them.
//
// Coordinates go out as northing, easting and height (metres), the height only where the validity word marks
// it valid (bit 4); arcs as Curve with the absolute radius, "cw" or "ccw" and the computed centre. All texts
// are ANSI (Windows-1252) for the XML writer, which writes UTF-8. The writer sources: KxLandXMLFileWrite.cpp.

#include "geometry/KxPoint.h"

#include <QDateTime>
#include <QString>

#include <string>
#include <vector>

class KxFeedback;
class KxPointArray;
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

class KxLandXMLFile
{
public:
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
    static void WriteXMLHead(KxXMLWriter& writer, const QString& projectName, const KxLandXMLApplication& application,
                             const QDateTime& stamp);
};
