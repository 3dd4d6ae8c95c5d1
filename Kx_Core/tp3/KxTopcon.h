#pragma once
// KxTopcon: the suite's side of TP3, the kit of Topcon Positioning Systems that reads and writes Topcon 3D
// machine-control projects ("Topcon 3DMC", "*.TP3"). Every call reaches the kit through a project of it
// (KxTopcon3DProject, made by the installed maker). A build without the kit has no maker installed: the terrain
// calls by file name then answer 0, so a load fails and a save does not write, and the callers tell the user that
// the TP3 interface is missing (IsAvailable). The calls show no message and report nothing else.
//
// The terrain-model formats reach a project file through the three calls by file name (the TINs of the file, one
// TIN into the point store, a model with its localisation and polylines into a new file). The TP3 coordinate file
// reaches an open project through the project operations: the layer lists, loading points and lines of the chosen
// layers, saving points and lines.
//
// Point numbers of a TIN count from 0 in the order in which the TIN holds its points. UI thread only.

#include "utilities/KxArrays.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxFeedback;
class KxObjectTypes;
class KxPointArray;
class KxTopcon3DProject;

/// One polyline handed to a project writer. Its vertex list holds indices into the accompanying point store in
/// vertex order; an arc is an entry -1 (at most a half circle) or -2 (the long arc) between the indices of its start
/// and end point, and owns the next radius (m, signed) of the arc list. A closed line repeats its first index last.
struct tagTP3LINE
{
    QString name;
    /// The code of the line's object type.
    QString code;
    KxIntArray vertices;
    KxDoubleArray arcs;
};

class KxTopcon
{
public:
    using ProjectMaker = std::function<std::unique_ptr<KxTopcon3DProject>()>;
    /// Installs the maker of the kit's projects (empty: none).
    static void SetProjectMaker(ProjectMaker maker);
    /// A new empty project of the kit; null in a build without the kit.
    static std::unique_ptr<KxTopcon3DProject> NewProject();
    /// Whether a maker of projects is installed.
    static bool HasProjects();
    /// 1 when the kit is there (a maker of projects is installed).
    static int IsAvailable() { return HasProjects() ? 1 : 0; }

    /// The layer of that name (exact, the first of several), added and shown when the project has none.
    static std::uint16_t FindLayer(KxTopcon3DProject& project, const QString& name, std::uint32_t colour);

    // ---- On an open project (KxTopconProject.cpp) ----------------------------------------------------

    /// One entry "%s|%d" (layer name, point count) per layer with its flag (visible: selected); with line lists
    /// the same with the polyline count. 1 when the project has a layer.
    static int PreScan(const KxTopcon3DProject& project, QStringList& pointLayers, std::vector<std::uint32_t>& pointFlags,
                       QStringList* lineLayers, std::vector<std::uint32_t>* lineFlags);
    /// Adds the points of the selected layers to the store (object types from `types`, null: none); 1 when the
    /// store holds a point afterwards.
    static int LoadPoints(const KxTopcon3DProject& project, KxPointArray& store,
                          const std::vector<std::uint32_t>& flags, KxObjectTypes* types, KxFeedback& feedback);
    /// LoadPoints, then one record per polyline of the selected line layers over the store (vertices reuse a point
    /// within 0.0001 m, else add one); arcs as markers with their radii. 0 always.
    static int LoadLines(const KxTopcon3DProject& project, KxPointArray& store,
                         const std::vector<std::uint32_t>& pointFlags, std::vector<tagTP3LINE>& lines,
                         const std::vector<std::uint32_t>& lineFlags, KxObjectTypes* types, KxFeedback& feedback);
    /// Adds every point with a position to the layer of its object type; 0 when the kit refuses one (the points
    /// after it are not written).
    static int SavePoints(KxTopcon3DProject& project, const KxPointArray& store, KxObjectTypes* types);
    /// Adds each line as a polyline of the layer of its object type; 1.
    static int SaveLines(KxTopcon3DProject& project, const KxPointArray& store, const std::vector<tagTP3LINE>& lines,
                         KxObjectTypes* types);

    // ---- By file name (KxTopcon.cpp) -----------------------------------------------------------------

    /// Lists the TINs of the file, one entry "%s|%s|%d" (TIN name, layer name, point count) each. 1 when the file
    /// could be read (also without TIN), else 0.
    static int PreScan(const QString& path, QStringList& surfaces);
    /// Adds the points of the TIN at the position of PreScan's list to the store, named "TIN %d" by their number,
    /// with validity 7 and the terrain-model flag, and appends three point numbers per triangle and two per line.
    /// 1 when read, else 0.
    static int LoadDTM(const QString& path, std::uint32_t tin, KxPointArray& store, KxUIntArray& triangles,
                       KxUIntArray& lines);
    /// Writes a project of the name with one TIN (coordinates x, y, z per point; three point numbers per triangle,
    /// two per line, counted from 0), the control points of its localisation (seven values per name: x, y,
    /// height, longitude and latitude in radians on WGS 84, ellipsoidal height, validity word; 1e100 for a missing
    /// height) and the polylines over the store (none: null). 1 when written, else 0 (also when a triangle or line
    /// names a point the list lacks, or a name has fewer than seven control values).
    static int SaveDTM(const QString& path, const QString& name, std::uint32_t pointCount, const double* coordinates,
                       std::uint32_t triangleCount, const std::uint32_t* triangles, std::uint32_t lineCount,
                       const std::uint32_t* lines, const KxDoubleArray& controlValues,
                       const KxStringArray& controlNames, const std::vector<tagTP3LINE>* polylines,
                       KxPointArray* store);
};
