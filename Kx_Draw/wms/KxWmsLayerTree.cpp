#include "wms/KxWmsLayerTree.h"

#include "geometry/KxRect.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace
{
/// Reads one Layer element (the reader at its start) and its children into the records.
class WmsLayerReader
{
public:
    WmsLayerReader(QXmlStreamReader& xml, const QString& crsKey, std::vector<KxWmsLayerTree::Layer>& layers)
        : m_xml(xml), m_crsKey(crsKey), m_layers(layers)
    {
    }

    /// The names the layer holds (for its parent).
    QString ReadLayer(const KxWmsLayerTree::Layer* parent)
    {
        KxWmsLayerTree::Layer layer;
        if (parent) {
            layer.minScale = parent->minScale;
            layer.maxScale = parent->maxScale;
            layer.crs = parent->crs;
        }
        QString childNames;
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name == u"Title") {
                layer.title = m_xml.readElementText();
            } else if (name == u"Name") {
                layer.names = m_xml.readElementText();
            } else if (name == u"Abstract") {
                layer.abstract = m_xml.readElementText();
            } else if (name == m_crsKey) {
                AddCrs(layer, m_xml.readElementText());
            } else if (name == u"Layer") {
                const QString names = ReadLayer(&layer);
                if (!names.isEmpty()) childNames += (childNames.isEmpty() ? QString() : QStringLiteral(",")) + names;
            } else if (name == u"BoundingBox") {
                ReadBox(layer);
            } else if (name == u"MinScaleDenominator" || name == u"MaxScaleDenominator") {
                ReadScale(layer, name == u"MinScaleDenominator");
            } else {
                m_xml.skipCurrentElement();
            }
        }
        if (!childNames.isEmpty())
            layer.names += (layer.names.isEmpty() ? QString() : QStringLiteral(",")) + childNames;
        const QString names = layer.names;
        m_layers.push_back(std::move(layer));
        return names;
    }

private:
    static void AddCrs(KxWmsLayerTree::Layer& layer, const QString& name)
    {
        if (name.isEmpty()) return;
        for (const KxWmsLayerTree::Crs& crs : layer.crs)
            if (crs.name == name) return;
        KxWmsLayerTree::Crs crs;
        crs.name = name;
        layer.crs.push_back(crs);
    }

    void ReadBox(KxWmsLayerTree::Layer& layer)
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const QString name = attributes.value(m_crsKey).toString();
        for (KxWmsLayerTree::Crs& crs : layer.crs) {
            if (crs.name != name) continue;
            crs.minx = attributes.value(QLatin1String("minx")).toDouble();
            crs.miny = attributes.value(QLatin1String("miny")).toDouble();
            crs.maxx = attributes.value(QLatin1String("maxx")).toDouble();
            crs.maxy = attributes.value(QLatin1String("maxy")).toDouble();
            crs.hasBox = 1;
        }
        m_xml.skipCurrentElement();
    }

    /// A denominator that is no number is ignored: the layer stays usable with the limit it had.
    void ReadScale(KxWmsLayerTree::Layer& layer, bool minimum)
    {
        bool ok = false;
        const double value = m_xml.readElementText().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value) || std::abs(value) > 2e9) return;
        (minimum ? layer.minScale : layer.maxScale) = static_cast<int>(value);
    }

    QXmlStreamReader& m_xml;
    QString m_crsKey;
    std::vector<KxWmsLayerTree::Layer>& m_layers;
};

bool WmsHasCrs(const KxWmsLayerTree::Layer& layer, const QString& name)
{
    return std::any_of(layer.crs.begin(), layer.crs.end(),
                       [&](const KxWmsLayerTree::Crs& crs) { return crs.name == name; });
}

bool WmsCovers(const KxWmsLayerTree::Box& inner, const KxWmsLayerTree::Box& outer)
{
    return KxRect(inner.eastMin, inner.northMin, inner.eastMax, inner.northMax)
               .IsCoveredBy(KxRect(outer.eastMin, outer.northMin, outer.eastMax, outer.northMax)) != 0;
}
} // namespace

bool KxWmsLayerTree::Read(const QByteArray& capabilities, const QString& crsKey)
{
    m_layers.clear();
    QXmlStreamReader xml(capabilities);
    xml.setEntityExpansionLimit(0);
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            path.removeLast();
            continue;
        }
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"Layer" && !path.isEmpty() && path.last() == u"Capability") {
            WmsLayerReader(xml, crsKey, m_layers).ReadLayer(nullptr);
            continue;
        }
        path.append(xml.name().toString());
    }
    if (!xml.hasError()) return true;
    m_layers.clear();
    return false;
}

QString KxWmsLayerTree::RowText(const Layer& layer)
{
    const QStringList names = layer.names.split(u',');
    QString text = names.value(0);
    if (names.size() > 1) text += u',' + names[1];
    if (names.size() > 2) text += u',' + names[2] + QStringLiteral(",...");
    return text + u'|' + (layer.abstract.isEmpty() ? layer.title : layer.abstract);
}

std::vector<KxWmsLayerTree::Crs> KxWmsLayerTree::Offers(const std::vector<int>& checked, bool rowSelected,
                                                        const Box& extent) const
{
    std::vector<Crs> shared;
    if (!rowSelected) return shared;
    bool first = true;
    for (int row : checked) {
        if (row < 0 || row >= static_cast<int>(m_layers.size())) continue;
        const Layer& layer = m_layers[static_cast<std::size_t>(row)];
        if (first) {
            shared = layer.crs;
            first = false;
            continue;
        }
        shared.erase(std::remove_if(shared.begin(), shared.end(),
                                    [&](const Crs& crs) { return !WmsHasCrs(layer, crs.name); }),
                     shared.end());
    }
    std::vector<Crs> offers;
    for (const Crs& read : shared) {
        Crs asRead = read;
        asRead.axisXY = 1;
        Crs twin = asRead;
        std::swap(twin.minx, twin.miny);
        std::swap(twin.maxx, twin.maxy);
        twin.axisXY = 0;
        for (Crs* offer : {&asRead, &twin}) {
            offer->covers = WmsCovers(extent, OfferBox(*offer)) ? 1 : 0;
            offers.push_back(*offer);
        }
    }
    return offers;
}

void KxWmsLayerTree::CommonScales(const std::vector<int>& checked, int* minScale, int* maxScale) const
{
    *minScale = -1;
    *maxScale = -1;
    bool first = true;
    for (int row : checked) {
        // The outermost layer (the list's last row) does not take part.
        if (row < 0 || row + 1 >= static_cast<int>(m_layers.size())) continue;
        const Layer& layer = m_layers[static_cast<std::size_t>(row)];
        if (first) {
            *minScale = layer.minScale;
            *maxScale = layer.maxScale;
            first = false;
            continue;
        }
        if (layer.minScale != *minScale) *minScale = -1;
        if (layer.maxScale != *maxScale) *maxScale = -1;
    }
}

int KxWmsLayerTree::SelectOffer(const std::vector<Crs>& offers, const QString* name, const int* axisXY)
{
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const Crs& offer = offers[i];
        const bool chosen = name && axisXY ? offer.name == *name && offer.axisXY == *axisXY
                                           : offer.hasBox && offer.covers;
        if (chosen) return static_cast<int>(i);
    }
    return -1;
}

KxWmsLayerTree::Box KxWmsLayerTree::OfferBox(const Crs& offer)
{
    return Box{offer.miny, offer.minx, offer.maxy, offer.maxx};
}

bool KxWmsLayerTree::CurrentBox(const std::vector<int>& checked, const QString& name, int axisXY, int* hasBox,
                                Box* box) const
{
    std::vector<int> rows;
    for (int row : checked)
        if (row >= 0 && row < static_cast<int>(m_layers.size())) rows.push_back(row);
    if (rows.empty()) return false;
    const Layer& reference = rows.size() == 1 ? m_layers[static_cast<std::size_t>(rows[0])] : m_layers.back();
    for (const Crs& crs : reference.crs) {
        if (crs.name != name) continue;
        *hasBox = crs.hasBox;
        *box = axisXY ? Box{crs.miny, crs.minx, crs.maxy, crs.maxx} : Box{crs.minx, crs.miny, crs.maxx, crs.maxy};
        return true;
    }
    return false;
}
