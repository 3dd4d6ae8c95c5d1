#pragma once
// The projects of the deformation tests: point moves that the project's undo memory takes back (the network's own
// records replayed by the network), and an edit lock kept as set.

#include "KxNetTestProject.h"
#include "api/KxLineAxis.h"
#include "app/KxCoreServices.h"
#include "deformation/KxEpochSet.h"
#include "tests/KxRecordingVectorGeo.h"
#include "utilities/KxTime.h"

#include <array>
#include <memory>
#include <vector>

namespace kxdeformationtest
{
/// A project whose point moves are undoable: each move is a record of the project's undo memory (the network's own
/// records replayed by the network), and its edit lock is kept as set.
class EpochProject : public KxNetTestProject
{
public:
    static constexpr unsigned kMove = 9701;
    EpochProject()
    {
        geo = &vectors;
        undo.replay = [this](tagUNDORECORD& record, bool isUndo) {
            if (record.nType != kMove) return network && network->ReplayUndo(record, isUndo);
            const Move& m = moves[static_cast<std::size_t>(record.nPos)];
            GetPointArray()->SetPointPos(m.index, isUndo ? m.before.data() : m.after.data(), m.validity);
            return true;
        };
    }
    int SetTaskPointCoordinates(std::int64_t index, const KxPoint3D& point, std::uint32_t validity,
                                KxFeedback&) override
    {
        Move m{index, {}, {point.x, point.y, point.z}, validity};
        GetPointArray()->GetPoint(index, &m.before[0], &m.before[1], &m.before[2]);
        moves.push_back(m);
        undo.SaveRecord(moves.size() - 1, index, 0, nullptr, kMove);
        GetPointArray()->SetPointPos(index, m.after.data(), validity);
        return 1;
    }
    int LockEdit(int lock) override
    {
        const int previous = locked;
        locked = lock;
        return previous;
    }
    double GetTime() const override { return time; }
    void SetTime(double t) override { time = t; }
    struct Move
    {
        std::int64_t index;
        std::array<double, 3> before, after;
        std::uint32_t validity;
    };
    std::vector<Move> moves;
    KxRecordingVectorGeo vectors; ///< the project's geodetic part: the displacement vectors handed to it
    KxNetwork* network = nullptr;
    int locked = 0;
    double time = 0; ///< the survey's date and time (day count)
};

struct NamedPoint
{
    const char* name;
    double x, y, z;
};

/// A project with a name, polylines over its points and points added by name and validity.
class SetProject : public EpochProject
{
public:
    explicit SetProject(const QString& title) : m_title(title) {}
    QString GetName(int) const override { return m_title; }
    std::int64_t GetLineCount(int) const override { return static_cast<std::int64_t>(lines.size()); }
    std::int64_t GetLineVertexCount(std::int64_t line) const override
    {
        return static_cast<std::int64_t>(lines[static_cast<std::size_t>(line)].size());
    }
    std::int64_t GetLineVertex(std::int64_t line, std::int64_t n) const override
    {
        return lines[static_cast<std::size_t>(line)][static_cast<std::size_t>(n)];
    }
    /// Adds the points (validity 7 unless given).
    void AddPoints(const std::vector<NamedPoint>& points, std::uint32_t validity = 7)
    {
        for (const auto& p : points)
            Add(QString::fromLatin1(p.name), p.x, p.y, p.z, validity);
    }
    std::int64_t Index(const char* name)
    {
        for (std::int64_t i = 0; i < GetPointArray()->GetCount(); ++i)
            if (GetPointArray()->GetName(i).trimmed() == QString::fromLatin1(name)) return i;
        return -1;
    }
    std::vector<std::vector<std::int64_t>> lines;

private:
    QString m_title;
};

/// A straight alignment running east from the origin: station = x, offset = -y (positive to the right).
class EastAxis : public KxLineAxis
{
public:
    QString GetName() const override { return QStringLiteral("   Achse 1 "); }
    int GetMinMaxStation(double* first, double* last, int) const override
    {
        *first = 0;
        *last = 200;
        return 1;
    }
    int IsClosed(double) const override { return 0; }
    std::int64_t GetVtElementCount() const override { return 0; }
    int GetPosition(double station, double offset, double* x, double* y) const override
    {
        *x = station;
        *y = -offset;
        return 1;
    }
    int GetStation(double x, double y, double sMin, double sMax, double dMin, double dMax, double result[2],
                   double*) const override
    {
        if (x < sMin || x > sMax || -y < dMin || -y > dMax) return 0;
        result[0] = -y;
        result[1] = x;
        return 1;
    }
    int GetElevation(double, double*) const override { return 0; }
    void Draw(kxw::DC&, const double[4], double, double, double) const override {}
    int OffsetPoints(KxProject&, const KxLineAxisOffsetRequest&, KxReports&) const override { return 0; }
};

/// A network of named points (east, north, height in m) without observations, in a project of its own.
struct PointNet
{
    PointNet(unsigned kind, const std::vector<NamedPoint>& points)
    {
        network = std::make_unique<KxNetwork>(project, kind, KxCoreServices::Get());
        project.network = network.get();
        std::vector<std::int64_t> stores;
        for (const NamedPoint& p : points)
            stores.push_back(project.Add(QString::fromLatin1(p.name), p.x, p.y, p.z));
        network->SetNetPoints(stores.data(), static_cast<std::int64_t>(stores.size()));
    }
    EpochProject project;
    std::unique_ptr<KxNetwork> network;
};
/// The projects at the day counts as the epochs of a set: their times set, their faces in order and the rows of the
/// epochs' dates and times, each ticked.
template <class Project>
std::vector<KxEpochRow> UsedEpochRows(const std::vector<std::unique_ptr<Project>>& projects,
                                      const std::vector<double>& days, std::vector<KxProject*>& faces)
{
    std::vector<KxEpochRow> rows;
    for (std::size_t e = 0; e < projects.size(); ++e) {
        projects[e]->time = days[e];
        faces.push_back(projects[e].get());
        KxTime t;
        t.SetTime(days[e], 0);
        rows.push_back({true, t.FormatDate(), t.FormatTime()});
    }
    return rows;
}
} // namespace kxdeformationtest
