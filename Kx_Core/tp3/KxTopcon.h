#pragma once
// KxTopcon: the suite's side of TP3, the kit of Topcon Positioning Systems that reads and writes Topcon 3D
// machine-control projects ("Topcon 3DMC", "*.TP3"). The terrain-model formats reach a project file through the
// three static calls below; they hand the work to the kit installed (KxTopcon::Kit). A build without the kit has
// none installed: every call then answers 0, so a load fails and a save does not write, and the callers tell the
// user that the TP3 interface is missing (IsAvailable). The calls show no message and report nothing else.
//
// Point numbers of a TIN count from 0 in the order in which the TIN holds its points. UI thread only.

#include "utilities/KxArrays.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class KxPointArray;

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
    /// The kit behind the calls: the same calls with the same answers.
    class Kit
    {
    public:
        virtual ~Kit() = default;
        virtual int PreScan(const QString& path, QStringList& surfaces) = 0;
        virtual int LoadDTM(const QString& path, std::uint32_t tin, KxPointArray& store, KxUIntArray& triangles,
                            KxUIntArray& lines) = 0;
        virtual int SaveDTM(const QString& path, const QString& name, std::uint32_t pointCount,
                            const double* coordinates, std::uint32_t triangleCount, const std::uint32_t* triangles,
                            std::uint32_t lineCount, const std::uint32_t* lines, const KxDoubleArray& controlValues,
                            const KxStringArray& controlNames, const std::vector<tagTP3LINE>* polylines,
                            KxPointArray* store) = 0;
    };

    /// Installs the kit the calls use (not owned; null: none).
    static void Install(Kit* kit);
    /// The kit installed, null in a build without one.
    static Kit* GetKit();
    /// 1 when a kit is installed.
    static int IsAvailable() { return GetKit() ? 1 : 0; }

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
    /// height) and the polylines over the store (none: null). 1 when written, else 0.
    static int SaveDTM(const QString& path, const QString& name, std::uint32_t pointCount, const double* coordinates,
                       std::uint32_t triangleCount, const std::uint32_t* triangles, std::uint32_t lineCount,
                       const std::uint32_t* lines, const KxDoubleArray& controlValues,
                       const KxStringArray& controlNames, const std::vector<tagTP3LINE>* polylines,
                       KxPointArray* store);
};
