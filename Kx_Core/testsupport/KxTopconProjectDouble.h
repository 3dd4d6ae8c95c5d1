/*
 * Keeps the open project as nested vectors and answers the kit's calls by zero-based index into
 * them. ReadTP3 copies a stored project into the object and WriteTP3 stores a copy of it, so later
 * edits reach neither the table nor other objects until the next write. Layers come first: points,
 * polylines and TINs are added to an index that AddLayer returned or the project already holds,
 * and vertices to an index from CreatePolyline.
 */
#pragma once
// KxTopconProjectDouble: a TP3 kit project in memory. A file holds only a token naming its project in a table of the
// process (Put, At), so that files may be renamed and compared like real ones. A point named `refused` is refused by
// AddPoint. TINs keep their layer number (kNoLayer: none) and colour; a localisation set keeps its control points.

#include "testsupport/KxTokenFiles.h"
#include "tp3/KxTopcon3DProject.h"
#include "tp3/KxTopconLocalization.h"
#include "tp3/KxTopconTIN.h"

#include <QFile>
#include <QString>

#include <map>
#include <vector>

// A layer index passed to the layer, point and polyline methods must exist; the getters that
// return bool check only the last index they take.
class KxTopconProjectDouble : public KxTopcon3DProject
{
public:
    struct Polyline
    {
        std::vector<KxTopconVertex> vertices;
        bool closed = false;
    };
    struct Layer
    {
        QString name;
        bool visible = true;
        std::uint32_t colour = 0;
        std::vector<KxTopconKitPoint> points;
        std::vector<Polyline> polylines;
    };
    // A surface with the layer and colour it was added with, kept beside the layers because it
    // refers to its layer by number.
    struct Tin
    {
        KxTopconTIN surface;
        std::uint16_t layer = kNoLayer;
        std::uint32_t colour = 0;
    };
    struct Data
    {
        QString name;
        std::vector<Layer> layers;
        std::vector<Tin> tins;
        bool localised = false;
        std::vector<KxTopconControlPoint> controlPoints;
    };

    using Disk = KxTokenFiles<Data>;
    // One table for all objects of this class. Each Put takes its token from the table's size, so
    // the first file holds "TP3 project 0" and the next "TP3 project 1", and writing a path again
    // leaves the earlier entry in place.
    static std::map<QByteArray, Data>& Files() { return Disk::Stored(); }
    /// Writes a file of the project; false when it cannot be written.
    static bool Put(const QString& path, const Data& data) { return Disk::Put(path, data, "TP3 project "); }
    /// The project of a file; null when the file holds none.
    static const Data* At(const QString& path) { return Disk::At(path); }
    // Shared by all projects and kept until it is changed, so a test that sets it has to clear it
    // again; empty refuses no point.
    static QString refused;

    bool ReadTP3(const QString& path) override
    {
        const Data* data = At(path);
        // A failed read leaves the current contents as they were.
        if (!data) return false;
        m_data = *data;
        return true;
    }
    bool WriteTP3(const QString& path) override { return Put(path, m_data); }
    void SetName(const QString& name) override { m_data.name = name; }
    std::uint16_t NumberOfLayers() const override { return static_cast<std::uint16_t>(m_data.layers.size()); }
    QString LayerName(std::uint16_t layer) const override { return m_data.layers[layer].name; }
    bool LayerVisible(std::uint16_t layer) const override { return m_data.layers[layer].visible; }
    std::uint16_t AddLayer(const QString& name, std::uint32_t colour) override
    {
        // A layer added this way starts hidden, unlike a default Layer, and shows only after
        // SetLayerVisible.
        m_data.layers.push_back({name, false, colour, {}, {}});
        return static_cast<std::uint16_t>(m_data.layers.size() - 1);
    }
    void SetLayerVisible(std::uint16_t layer, bool visible) override { m_data.layers[layer].visible = visible; }
    std::uint32_t NumberOfPoints(std::uint16_t layer) const override
    {
        return static_cast<std::uint32_t>(m_data.layers[layer].points.size());
    }
    bool GetNthPoint(std::uint16_t layer, std::uint32_t point, KxTopconKitPoint& out) const override
    {
        // Past the end, `out` is not touched.
        if (point >= m_data.layers[layer].points.size()) return false;
        out = m_data.layers[layer].points[point];
        return true;
    }
    bool AddPoint(std::uint16_t layer, double x, double y, double z, const QString& name, const QString& code,
                  std::uint32_t) override
    {
        // The check for an empty `refused` lets unnamed points through while no refusal is set.
        if (!refused.isEmpty() && name == refused) return false;
        m_data.layers[layer].points.push_back({x, y, z, name, code, 0x09});
        return true;
    }
    std::uint16_t NumberOfPolylines(std::uint16_t layer) const override
    {
        return static_cast<std::uint16_t>(m_data.layers[layer].polylines.size());
    }
    bool GetNthPolyline(std::uint16_t layer, std::uint16_t polyline, std::uint16_t& vertices, bool& closed) const override
    {
        if (polyline >= m_data.layers[layer].polylines.size()) return false;
        // Only the count and the closed flag are given here; the vertices are fetched one by one
        // with GetNthPolylineVertex.
        vertices = static_cast<std::uint16_t>(m_data.layers[layer].polylines[polyline].vertices.size());
        closed = m_data.layers[layer].polylines[polyline].closed;
        return true;
    }
    bool GetNthPolylineVertex(std::uint16_t layer, std::uint16_t polyline, std::uint16_t vertex,
                              KxTopconVertex& out) const override
    {
        const Polyline& line = m_data.layers[layer].polylines[polyline];
        if (vertex >= line.vertices.size()) return false;
        out = line.vertices[vertex];
        return true;
    }
    std::uint16_t CreatePolyline(std::uint16_t layer, std::uint32_t) override
    {
        m_data.layers[layer].polylines.emplace_back();
        // The index of the new, still empty and open polyline, which AddVertexToPolyline and
        // ClosePolyline expect.
        return static_cast<std::uint16_t>(m_data.layers[layer].polylines.size() - 1);
    }
    void AddVertexToPolyline(std::uint16_t layer, std::uint16_t polyline, const KxTopconVertex& vertex) override
    {
        m_data.layers[layer].polylines[polyline].vertices.push_back(vertex);
    }
    void ClosePolyline(std::uint16_t layer, std::uint16_t polyline) override
    {
        // Sets the flag only; the first vertex is not repeated at the end.
        m_data.layers[layer].polylines[polyline].closed = true;
    }

    std::uint16_t NumberOfTins() const override { return static_cast<std::uint16_t>(m_data.tins.size()); }
    bool GetNthTIN(std::uint16_t tin, KxTopconTIN& out, std::uint16_t& layer) const override
    {
        if (tin >= m_data.tins.size()) return false;
        out = m_data.tins[tin].surface;
        layer = m_data.tins[tin].layer;
        return true;
    }
    bool AddTIN(std::uint16_t layer, const KxTopconTIN& tin, std::uint32_t colour) override
    {
        // Needs an existing layer: with two layers, 0 and 1 are accepted and 2 is refused without
        // storing anything.
        if (layer >= m_data.layers.size()) return false;
        m_data.tins.push_back({tin, layer, colour});
        return true;
    }
    void SetLocalization(const KxTopconLocalization& localization) override
    {
        // Stays set from the first call on, even when the set has no control points; a further
        // call replaces the earlier points.
        m_data.localised = true;
        m_data.controlPoints = localization.ControlPoints();
    }

    const Data& Contents() const { return m_data; }
    // Lets a test change the contents directly, past the checks of AddPoint and AddTIN.
    Data& Contents() { return m_data; }

private:
    Data m_data;
};

// Inline, so that each source file may include this header and all share one variable.
inline QString KxTopconProjectDouble::refused;
