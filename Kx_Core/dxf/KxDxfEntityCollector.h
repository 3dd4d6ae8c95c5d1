#pragma once
// KxDxfEntityCollector: what the drawing and the point mode of the DXF import share: the entity being reported is
// kept as the pending entity while its vertices, control points and multiline vertices follow, and handed to the
// mode's conversion (Convert) when the next entity begins, a block or sequence ends, the entity ends or the file
// ends (Flush). Only visible entities of model space in the ENTITIES section become pending; the blocks that are
// anonymous or external references are noted, so that inserts of them are passed over. UI thread or any one thread.

#include "dxf/KxDxfReceiver.h"

#include <set>
#include <string>
#include <vector>

class KxReports;

class KxDxfEntityCollector : public KxDxfReceiver
{
public:
    void addBlock(const DL_BlockData& d) override;
    void endBlock() override { Flush(); }
    void endEntity() override { Flush(); }
    void endSequence() override { Flush(); }
    void addPolyline(const DL_PolylineData& d) override;
    void addVertex(const DL_VertexData& d) override;
    void addSpline(const DL_SplineData& d) override;
    void addControlPoint(const DL_ControlPointData& d) override;
    void addMLine(const KxDxfMLineData& d) override;
    void addMLineVertex(const KxDxfMLineVertexData& d) override;
    void addInsert(const DL_InsertData& d) override;

protected:
    /// Converts the pending entity and starts the entity of the object-type code `type` when it counts (then
    /// true, after BeginEntity); false for an entity that is not converted.
    bool Begin(int type);
    /// Converts the pending entity of the kinds whose parts follow it, and forgets it.
    void Flush();
    /// The mode's start of an entity (its style, its layer).
    virtual void BeginEntity() {}
    /// The mode's conversion of a pending POLYLINE, SPLINE, MLINE or INSERT (KxDxfObjectType).
    virtual void Convert(int type) = 0;
    /// Forgets what the mode gathered for the pending entity.
    virtual void ClearEntity() {}
    bool IsUnusableBlock(const std::string& name) const { return m_unusableBlocks.count(name) != 0; }
    /// False for a pending polygon mesh or a polyline without vertices, each with its warning (type 2, "DxfRead")
    /// to `reports` (may be null).
    bool PolylineReadable(KxReports* reports) const;
    /// The closed outline of a 3DFACE: corners 1 to 3, corner 4 where it differs from corner 3, corner 1 again.
    static KxDxfPath FaceOutline(const DL_3dFaceData& d);

    int m_type = 0;                       ///< the pending entity, 0 none
    KxDxfExtrusion m_extrusion;           ///< its extrusion direction
    double m_elevation = 0.0;             ///< its elevation
    int m_flags = 0;                      ///< the flags of a polyline (70), spline (70) or multiline (71)
    std::vector<KxDxfVertex> m_vertices;  ///< polyline vertices, control points or multiline vertices
    DL_InsertData m_insert{std::string(), 0, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0};

private:
    std::set<std::string> m_unusableBlocks;
};
