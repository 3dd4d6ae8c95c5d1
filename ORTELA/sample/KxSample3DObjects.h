#pragma once
// KxSample3DObjects: the 3D objects of the bodies whose points KxSample3DPoints measured, fitted through those
// points as a surveyor fits them, and the pillar's axis as a spatial line:
//
// - "WAND", the plane fitted through 7001 to 7012 (the house's south wall face);
// - "PFEILER", the cylinder fitted through 7101 to 7112 (the gate pillar), without offsets;
// - "ZIEL", the sphere fitted through 7201 to 7210 with its radius of 0.10 m held fixed (a target of known size);
// - "ACHSE", the spatial line of the pillar's true axis from its foot 385292.000 / 5712525.000 / 114.800 up 2.5 m.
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

    /// Adds the four objects to the project's container; false when one cannot be made.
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
};
