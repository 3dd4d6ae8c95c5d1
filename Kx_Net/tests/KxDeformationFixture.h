#pragma once
// The projects of the deformation tests: point moves that the project's undo memory takes back (the network's own
// records replayed by the network), and an edit lock kept as set.

#include "KxNetTestProject.h"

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
    struct Move
    {
        std::int64_t index;
        std::array<double, 3> before, after;
        std::uint32_t validity;
    };
    std::vector<Move> moves;
    KxNetwork* network = nullptr;
    int locked = 0;
};

struct NamedPoint
{
    const char* name;
    double x, y, z;
};

/// A network of named points (east, north, height in m) without observations, in a project of its own.
struct PointNet
{
    PointNet(unsigned kind, const std::vector<NamedPoint>& points)
    {
        network = std::make_unique<KxNetwork>(project, kind);
        project.network = network.get();
        std::vector<std::int64_t> stores;
        for (const NamedPoint& p : points)
            stores.push_back(project.Add(QString::fromLatin1(p.name), p.x, p.y, p.z));
        network->SetNetPoints(stores.data(), static_cast<std::int64_t>(stores.size()));
    }
    EpochProject project;
    std::unique_ptr<KxNetwork> network;
};
} // namespace kxdeformationtest
