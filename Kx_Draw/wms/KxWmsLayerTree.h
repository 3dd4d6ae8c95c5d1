#pragma once
// KxWmsLayerTree: the layers of a map service's capabilities with their coordinate systems and boxes, the rows of
// the layer list, and the coordinate systems offered for the checked layers.
//
// Records stand in the order in which their Layer elements end: children before their parent, the outermost layer
// last. A child starts with its parent's scale limits and coordinate systems (boxes included); its own elements
// replace or add to them. A layer's names are its own Name followed by all its descendants' names.
//
// Every identifier shared by the checked layers is offered twice: as read ("(xy)", the service's first axis read as
// north) and swapped ("(yx)"); the first offer whose box covers the plan's extent is preselected.

#include "wms/KxWmsMapRequest.h"

#include <QByteArray>
#include <QString>
#include <vector>

class KxWmsLayerTree
{
public:
    /// A coordinate system of a layer or an offer; the box in the service's axis order.
    struct Crs
    {
        QString name;
        double minx = -1e20;
        double miny = -1e20;
        double maxx = 1e20;
        double maxy = 1e20;
        int axisXY = 1;
        int hasBox = 0;
        int covers = 0;
    };
    /// One layer record.
    struct Layer
    {
        QString title;
        QString names;
        QString abstract;
        int minScale = -1;
        int maxScale = -1;
        std::vector<Crs> crs;
    };
    /// An extent in world coordinates (east first).
    using Box = KxWmsMapRequest::Extent;

    /// Reads the Layer elements below Capability; `crsKey` "CRS" or "SRS". False when the document is not
    /// well-formed (the records read so far are dropped).
    bool Read(const QByteArray& capabilities, const QString& crsKey);
    const std::vector<Layer>& GetLayers() const { return m_layers; }

    /// The row of the layer list: up to three names (",..." after the third) and, after "|", the abstract or
    /// the title.
    static QString RowText(const Layer& layer);

    /// The offers for the checked rows (indices in list order), each followed by its swapped twin, with their
    /// coverage of the extent. Empty when no row is selected in the list or no identifier is shared.
    std::vector<Crs> Offers(const std::vector<int>& checked, bool rowSelected, const Box& extent) const;
    /// The scale limits shared by the checked layers other than the outermost one; -1 where they differ or
    /// when there is none.
    void CommonScales(const std::vector<int>& checked, int* minScale, int* maxScale) const;

    /// The offer to select: with a name and flag the first offer of that name and flag, else the first that has a
    /// box and covers the extent; -1 when there is none.
    static int SelectOffer(const std::vector<Crs>& offers, const QString* name, const int* axisXY);
    /// An offer's box as world extent: east = miny .. maxy, north = minx .. maxx.
    static Box OfferBox(const Crs& offer);
    /// The box of the current system from the reference layer (the only checked one, else with several the
    /// outermost); false without a checked layer or when the layer has no entry of that name (the box then stays).
    bool CurrentBox(const std::vector<int>& checked, const QString& name, int axisXY, int* hasBox, Box* box) const;

private:
    std::vector<Layer> m_layers;
};
