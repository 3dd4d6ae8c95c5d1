#pragma once
// KxDxfPointStore: the DXF import's point mode: the vertices of every accepted entity become points of the DXF
// coordinate format's temporary store, named by the row (KxDxfLayer) of the entity's layer and kind, with the
// row's object-type code. A point has validity 3, or 7 when its z is not 0; after a vertex with a bulge of a
// circle, line, polyline or arc an arc record follows (validity 1, x the bulge). The user slots of a point: 0 the
// row's index, 1 the line number (0 a single point), 2 the merge link (0 here), 3 the weight for merging. Inserts
// take name, height and object information from their attribute values. Lines note their closed value.
// Coordinates are multiplied by the import's scale factor (drawing units); heights given by attributes are not.
// UI thread.

#include "dxf/KxDxfGeometry.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class KxDxfLayer;
class KxObjectTypes;
class KxPointArray;

class KxDxfPointStore
{
public:
    /// Stores into `store` by the rows `layers`, noting closed values in `lineFlags` (one per line number from 1);
    /// `types` resolves the rows' codes (may be null); `assignments` are the DXF tags assigned to the point
    /// properties (point name, height, code, attributes 1 to N; an empty tag assigns nothing).
    KxDxfPointStore(KxPointArray& store, std::vector<std::unique_ptr<KxDxfLayer>>& layers,
                    std::vector<std::uint32_t>& lineFlags, KxObjectTypes* types, QStringList assignments,
                    double scaleFactor, bool fastLoad);

    /// The row of the layer and kind and its index (-1 and null without one).
    static KxDxfLayer* FindDxfLayer(const std::vector<std::unique_ptr<KxDxfLayer>>& layers, const QString& name,
                                    int kind, int* index);
    /// Stores the points of one entity of the layer `layer` (line number 0 for a single point); `values` the
    /// attribute values of an insert by assignment (may be null). 1 stored; 0 when the row is not selected or
    /// the layer and kind have no row.
    int StoreEntityPoints(const QString& layer, std::int64_t line, int kind, int closed, const KxDxfPath& points,
                          const QStringList* values);

private:
    KxPointArray& m_store;
    std::vector<std::unique_ptr<KxDxfLayer>>& m_layers;
    std::vector<std::uint32_t>& m_lineFlags;
    KxObjectTypes* m_pTypes;
    QStringList m_assignments;
    double m_scale;
    bool m_fastLoad;
};
