#pragma once
// KxTestPipeEpoch: an epoch project of the pipe comparison tests of the libraries above Kx_Draw, which reach it
// through its face (KxProject): a project database with a name of its own, whose points go straight into the point
// store (one user slot holding a mark the comparison must leave alone), polylines through them, and pipes written
// by the pipe model itself, as the pipe editor writes them.
//
//     KxTestPipeEpoch epoch(QStringLiteral("Epoche1"), *KxCoreServices::Get().GetObjectTypes());
//     epoch.Add(QStringLiteral("P1"), 1000, 2000, 300, 7, 77);
//     KxPipeComparison comparison({&epoch.Project(), ...}, feedback);

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class KxObjectTypes;
class KxProject;

class KxTestPipeEpoch
{
public:
    /// The project of the name; its points take the object type "MAUER" of the types.
    KxTestPipeEpoch(const QString& name, KxObjectTypes& types);
    ~KxTestPipeEpoch();
    KxTestPipeEpoch(const KxTestPipeEpoch&) = delete;
    KxTestPipeEpoch& operator=(const KxTestPipeEpoch&) = delete;

    KxProject& Project() const;
    /// Appends a point (x east, y north, z height in m) of the object type "MAUER" with the mark in user slot 2;
    /// its index.
    std::int64_t Add(const QString& name, double x, double y, double z, std::uint32_t validity, std::uint64_t mark);
    /// Appends a polyline through the points of the names.
    void Line(const QString& name, const std::vector<QString>& points);
    /// Writes a pipe at the head (x, y, z) bearing 50 gon, vertical, 30 m long, with its records (station m;
    /// shifts mm along, A, B); 1 when written.
    int AddPipe(const QString& name, double x, double y, double z, const std::vector<std::array<double, 4>>& records);
    std::int64_t Index(const QString& name) const;
    /// Whether the project's edits are locked, as a task locks them.
    int IsLocked() const;

private:
    class Base;
    std::unique_ptr<Base> m_base;
};
