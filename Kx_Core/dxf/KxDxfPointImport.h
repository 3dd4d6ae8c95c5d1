#pragma once
// KxDxfPointImport: the point mode of the DXF import (the DXF coordinate format). It receives the objects of the
// reading loop, keeps the entity being reported while its vertices, control points and attributes follow, and
// hands the vertices of each visible entity of model space in the ENTITIES section to the point store
// (KxDxfPointStore): POINT, INSERT (with the values of its attributes) and the centre of a CIRCLE as single
// points; LINE, POLYLINE and LWPOLYLINE (each face of a polyface mesh), SPLINE (its control points), ARC, CIRCLE,
// ELLIPSE, 3DFACE and MLINE as lines numbered from 1, a number taken only when the line was stored.
//
// Differences from the drawing: an open polyline drops the bulge of its last vertex and a closed one repeats its
// first vertex only after a bulged last vertex (the closed value tells the rest); 3D polylines carry no bulges.
// In the mode of points from blocks (`fromBlocks`) arcs are stored as chords and circles by their centres only.
// Units: DXF units (the store scales). What cannot be stored as the file has it is reported as a warning (type 2,
// "DxfRead") to the reports handed in. UI thread.

#include "dxf/KxDxfInsert.h"
#include "dxf/KxDxfEntityCollector.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class KxDxfPointStore;
class KxReports;

class KxDxfPointImport : public KxDxfEntityCollector
{
public:
    /// `names` are the DXF tags assigned to the point properties (point name, height, code, attributes).
    KxDxfPointImport(KxDxfPointStore& store, const QStringList& names, bool fromBlocks, KxReports* reports);

    /// Stores the pending entity.
    void Finish() { Flush(); }
    /// The MLINE entities stored.
    std::int64_t GetMLineCount() const { return m_mlines; }


    void addPoint(const DL_PointData& d) override;
    void addLine(const DL_LineData& d) override;
    void addArc(const DL_ArcData& d) override;
    void addCircle(const DL_CircleData& d) override;
    void addEllipse(const DL_EllipseData& d) override;
    void add3dFace(const DL_3dFaceData& d) override;
    void addAttribute(const DL_AttributeData& d) override;

private:
    void BeginEntity() override;
    void Convert(int type) override;
    void ClearEntity() override { m_attributes.clear(); }
    template <class... A> void Warn(unsigned id, const A&... args);
    /// Stores a line under the next number; true when it was stored (the number is then taken).
    bool StoreLine(int kind, int closed, const KxDxfPath& points);
    QString LineName() const;
    void PolylineToPoints();
    void SplineToPoints();
    void MLineToPoints();
    void InsertToPoints();

    KxDxfPointStore& m_store;
    QStringList m_names;
    bool m_fromBlocks;
    KxReports* m_pReports;
    std::int64_t m_nextLine = 1;
    std::int64_t m_mlines = 0;

    QString m_layer; ///< of the pending entity
    std::vector<KxDxfAttribute> m_attributes;
};
