#pragma once
// KxAffineMesh: the special datum transformation by an affine triangle mesh (kind 1): the plane is covered by
// triangles, each with its own affine map between the projected coordinates of the source and the target
// system. A point takes the triangle that holds it, else the nearest one (a warning beyond 10 km, refused beyond
// 100 km). Triangles are read from the mesh file when the cache of the last four (one cache per direction) does
// not serve the point.
//
// Mesh file: four lines per triangle; lines 1 to 3 the vertices with source east (columns 0–11, the strip in the
// millions), source north (12–22), target east (23–34), target north (35–45) and two coefficients (46–58,
// 59–71: k0 k1, k2 k3, k4 k5); line 1 also the name (73–76); line 4 separates.

#include "datumtrans/KxDatumTrans.h"

#include <array>
#include <functional>
#include <vector>

class KxFolders;

class KxAffineMesh : public KxDatumTrans
{
public:
    /// One triangle in the form of one direction: its first vertex and edge vectors on the input side.
    struct Triangle
    {
        double east = 0, north = 0;             ///< first vertex (m)
        double d2e = 0, d2n = 0, d3e = 0, d3n = 0; ///< edges to the second and third vertex (m)
        std::array<double, 6> k{};              ///< N' = k0·N + k2·E + k4, E' = k1·E + k3·N + k5
        int inStrip = 0, outStrip = 0;          ///< strips of the first vertex on the input and output side
        QString name;
    };

    KxAffineMesh(const QString& definition, KxFolders* folders, KxFeedback* feedback = nullptr);

    /// Searches the mesh file; message 24930 when missing.
    bool OpenMeshFile(const QString& fileName);
    /// Visits the triangles of the mesh file's lines in file order in the form of the direction, until the visitor
    /// answers false. The scan ends at an empty line 1 or a record whose line 2 or 3 is empty or missing.
    static void Scan(const QStringList& lines, bool forward, const std::function<bool(const Triangle&)>& visit);
    /// Barycentric inside test with 1 % tolerance.
    static bool IsInside(const Triangle& t, double east, double north);
    /// Distance (m) to the point V1 + 0.6666667·(D2 + D3) of the triangle.
    static double DistanceTo(const Triangle& t, double east, double north);
    /// The image of a point already in the triangle's input strip.
    static void Apply(const Triangle& t, double east, double north, double& outEast, double& outNorth);
    /// Moves an easting and northing into strip `a` through the datum's conformal coordinates.
    static void MoveToStrip(int a, KxTransDatum& datum, double& east, double& north);

    int Transform(double* pointA, KxTransDatum& datumA, double* pointB, KxTransDatum& datumB, bool forward,
                  const TraceSink& trace) override;
    /// The cached triangles of a direction (at most four).
    const std::vector<Triangle>& GetCache(bool forward) const { return m_cache[forward ? 1 : 0]; }

private:
    void TakeIntoCache(std::vector<Triangle>& cache, const Triangle& t);

    std::vector<Triangle> m_cache[2];
};
