#pragma once
// KxCoorParallelSource: the source of parallels over the project database's own polylines (KxCoorLine): their
// vertices with arcs as bulges, the exact parallel, its preview, the polyline's checks and reductions, and the new
// polyline with its arcs recorded in the open undo group. UI thread only. It is handed the parts of the database it
// reads and changes: the project's face (lines, points, datum, edit lock), the line access and table, the object
// types, the undo and the services.

#include "api/KxParallelSource.h"

#include <cstdint>
#include <vector>

class KxCoorLine;
class KxCoorLineTable;
class KxCoorObjTypes;
class KxCoorPointAccess;
class KxCoorProjectUndo;
class KxCoreServices;
class KxProject;

class KxCoorParallelSource : public KxParallelSource
{
public:
    /// The parts of one project database.
    struct Parts {
        KxProject& project;
        const KxCoorPointAccess& access;
        KxCoorLineTable& lines;
        KxCoorObjTypes& objTypes;
        KxCoorProjectUndo& undo;
        KxCoreServices& services;
    };

    explicit KxCoorParallelSource(const Parts& parts) : m_parts(parts) {}

    bool LineVertices(std::int64_t line, std::vector<tagPOLYVERTEX>& vertices,
                      std::vector<std::int64_t>& points) override;
    bool CanParallel(std::int64_t line, double distance) override;
    bool CalcParallel(const std::vector<tagPOLYVERTEX>& vertices, double distance, Parallel& parallel) override;
    bool DrawParallel(kxw::DC* dc, std::int64_t line, double sx, double x0, double sy, double ytop,
                      double distance) override;
    bool DeclinesReverseLegs(std::int64_t line, KxFeedback& feedback) override;
    double ReduceDist(std::int64_t line, double distance, int direction, double heightOffset) override;
    double MeanElevation(std::int64_t line) override;
    int OffsetPoint(std::int64_t line, double x, double y, double* offset, KxPoint* foot) override;
    bool KnowsObjectType(const tag_OBJINFO& info) override;
    std::int64_t AddLine(std::int64_t source, const QString& name, const tag_OBJINFO* info,
                         const std::vector<std::int64_t>& points, const std::vector<double>& bulges) override;
    void UndoLastGroup() override;

private:
    KxCoorLine* Line(std::int64_t line) const;

    Parts m_parts;
};
