#pragma once
// KxNetFacade: the network adjustment of one project as the project and the other libraries see it. It owns the
// project's network (KxNetwork, made by LoadFile or SetNetwork), answers the project's face, forwards the user's
// edits of the observation table with the project's undo memory when asked to log them, and replays those records
// (kinds 41 to 44) when the project undoes or redoes them.
//
// UI thread only.

#include "api/KxNet.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxNetwork;
class KxProject;
class KxUndoMemory;
struct KxNetObs;

class KxNetFacade : public KxNet
{
public:
    explicit KxNetFacade(KxProject& project);
    ~KxNetFacade() override;

    /// The maker the project calls for its network part.
    static std::unique_ptr<KxCoorFacade> Make(KxProject& project);

    KxProject& GetProject() const { return m_project; }
    /// The project's network, or null.
    KxNetwork* GetNetwork() const { return m_network.get(); }
    /// Takes over the network (null: the project has none).
    void SetNetwork(std::unique_ptr<KxNetwork> network);
    /// The network object of the kind: its dimension class (a bare network for an unknown kind).
    static std::unique_ptr<KxNetwork> CreateNetwork(KxProject& project, unsigned kind);
    /// Replaces the project's network by a new one of the kind set up from the project through the block; on
    /// failure the project keeps no network and no network marks. 1 on success.
    int Setup(unsigned kind, std::vector<std::int64_t>& block, std::int64_t points, int value, KxFeedback& feedback,
              int report);
    /// Writes the network's adjusted coordinates into the project as one undo step (KxNetwork::ApplyCoordinates);
    /// 0 without a network.
    int ApplyCoordinates(int keep, int invalidate, KxFeedback& feedback);

    // ---- The project's face -----------------------------------------------------------------------------

    int IsValid() const override;
    int GetType() const override;
    int HasObsReal() const override;
    int HasObsType(int kind) const override;
    int ContainsPoint(std::int64_t index) const override;
    /// 1 for a spatial network with more than two baseline records.
    int CanBuildWgs() const override;
    int GetModified() const override { return m_modified; }
    int IsEmpty() const override { return m_network ? 0 : 1; }
    int ReplayUndo(tagUNDORECORD& record, bool undo) override;

    // ---- Files --------------------------------------------------------------------------------------------

    /// Loads the network file into a new network of the kind (1 vertical, 2 plan, 3 spatial); on failure the
    /// project keeps no network. 1 when loaded.
    int LoadFile(const QString& path, unsigned kind, KxFeedback& feedback);
    /// Saves the network into the file. 1 when saved.
    int SaveFile(const QString& path, KxFeedback& feedback);

    // ---- Edits (log: record them in the project's undo memory) ---------------------------------------------

    /// direction -1 deletes record index, +1 inserts the record there, 0 replaces it (the record then holds the
    /// old values).
    int ReplaceObservation(std::int64_t index, int direction, KxNetObs& record, std::int64_t setArg, int log);
    int ShiftIndices(std::int64_t point, std::int64_t b, std::int64_t c, int log);
    int SwapObs(int type, std::int64_t i, std::int64_t j, int log);
    int FactorSigmas(int code, int group, int factor, int log);
    /// 1 when the plan or spatial network's observations are reduced to the projection.
    int IsObsReduced() const;

private:
    KxUndoMemory* Undo(int log) const;

    KxProject& m_project;
    std::unique_ptr<KxNetwork> m_network;
    int m_modified = 0;
};
