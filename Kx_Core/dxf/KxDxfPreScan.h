#pragma once
// KxDxfPreScan: what the DXF import dialogs show of a file before it is imported, read once through the reading
// loop (KxDxfParser): the extents of the entities of model space, the extents and view the file declares, its
// layers (table entries and the layers entities name), the entity kinds met, the tags of block attributes, the
// usable block names and those that model space inserts (directly or through other blocks), and per layer and
// entity kind the number of entities and of their points. Nothing is created in a drawing.
//
// Points of an entity: POINT, INSERT, TEXT, MTEXT, HATCH, IMAGE, SOLID 1, LINE 2, 3DFACE 4; a polyline its
// points plus its arc vertices (the faces' points of a polyface mesh), an ARC or ELLIPSE the points the import
// makes of it, a CIRCLE those plus 3 (0 for one below 0.001), a SPLINE the points of its polyline through the
// control points, an MLINE its vertices.
// Only visible entities of model space (ENTITIES section, not paper space) count, an INSERT of an anonymous,
// layout or external block not (a name beginning with "*" is anonymous whatever its flags say); an entity with a coordinate beyond 1e10 counts with 0 points and widens no extents. The
// references between blocks are followed with an explicit stack, each block once, so cycles end.
//
// Units: DXF units. UI thread or any one thread; progress and stop through the feedback handed in.

#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class KxFeedback;
class KxLayer;

/// The entities of one kind on one layer.
struct KxDxfEntityCount
{
    QString layer;
    QString entity;          ///< the DXF name (LWPOLYLINE counted as POLYLINE)
    std::int64_t count = 0;
    std::int64_t points = 0;
};

struct KxDxfPreScanResult
{
    KxDxfPreScanResult();
    ~KxDxfPreScanResult();
    KxDxfPreScanResult(KxDxfPreScanResult&&) noexcept;
    KxDxfPreScanResult& operator=(KxDxfPreScanResult&&) noexcept;

    KxRect extents;       ///< of every accepted coordinate of model space
    KxRect headerExtents; ///< $EXTMIN / $EXTMAX, else $LIMMIN / $LIMMAX, else `extents`
    KxRect view;          ///< the viewport "*ACTIVE", else $LIMMIN / $LIMMAX, else `extents`
    std::vector<std::unique_ptr<KxLayer>> layers; ///< kind 0, in the order found, each name once
    std::map<int, QString> entityNames;           ///< object-type code to DXF name, model space
    QStringList attributeTags;                    ///< distinct, in the order found; "(Leerer Name)" for an empty tag
    bool layerTable = false;                      ///< a layer came from the layer table
    QStringList blockNames;                       ///< usable blocks (not anonymous, no external reference), sorted
    QStringList referencedBlocks;                 ///< of those, the blocks model space inserts, sorted
    std::vector<KxDxfEntityCount> statistics;     ///< in the order first met
};

class KxDxfPreScan
{
public:
    /// Scans the file; false (result as it was) when it cannot be read or the feedback stopped it.
    static bool Run(const QString& path, KxFeedback* feedback, KxDxfPreScanResult& result);
};
