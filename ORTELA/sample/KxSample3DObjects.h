#pragma once
// KxSample3DObjects: the 3D objects of the bodies whose points KxSample3DPoints measured, fitted through those
// points as a surveyor fits them, and the pillar's axis as a spatial line:
//
// - "WAND", the plane fitted through 7001 to 7012 (the house's south wall face);
// - "PFEILER", the cylinder fitted through 7101 to 7112 (the gate pillar), without offsets;
// - "ZIEL", the sphere fitted through 7201 to 7210 with its radius of 0.10 m held fixed (a target of known size);
// - "ACHSE", the spatial line of the pillar's true axis from its foot 385292.000 / 5712525.000 / 114.800 up 2.5 m;
// - "HOF", the plane fitted through the storage yard's corners 6001 to 6004 (all at 116.100 m: the horizontal
//   plane at that height, its origin the yard's centre 385525.000 / 5712325.000);
// - "SCHACHT", the rim of a manhole cover in the middle of the yard, a circle of 0.30 m radius in the yard's plane
//   around its centre.
//
// They go to the project's container, which the project saves as its 3D objects' file.

#include <memory>
#include <vector>

class KxCoorBase;
class KxObject3D;

class KxSample3DObjects
{
public:
    /// The height of the pillar's axis line above its foot (m).
    static constexpr double kAxisLength = 2.5;

    /// The manhole cover's radius (m).
    static constexpr double kCoverRadius = 0.30;

    /// Adds the six objects to the project's container; false when one cannot be made.
    static bool Add(KxCoorBase& project);

private:
    /// The measured positions of the points first to last.
    struct Points
    {
        std::vector<double> x, y, z, weights;
    };
    static Points Measured(const KxCoorBase& project, int first, int last);
    static std::unique_ptr<KxObject3D> Wall(const KxCoorBase& project);
    static std::unique_ptr<KxObject3D> Pillar(const KxCoorBase& project);
    static std::unique_ptr<KxObject3D> Target(const KxCoorBase& project);
    static std::unique_ptr<KxObject3D> Axis();
    static std::unique_ptr<KxObject3D> Yard(const KxCoorBase& project);
};
