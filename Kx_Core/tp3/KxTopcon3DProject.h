#pragma once
// KxTopcon3DProject: one Topcon 3D machine-control project as the TP3 kit holds it (numbered layers with points and
// polylines, triangulated surfaces and a localisation, read from and written to a "*.TP3" file), reduced to the kit
// calls that the suite makes. The kit itself
// is not part of this build: a program with the kit installs a maker of its projects (KxTopcon::SetProjectMaker),
// tests install an in-memory double. Layers, polylines and vertices count from 0.
//
// A point or vertex without height carries the height kNoHeight. UI thread only.

#include <QString>

#include <cstdint>

class KxTopconLocalization;
class KxTopconTIN;

/// One point of a layer as the kit hands it out.
struct KxTopconKitPoint
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    QString name;
    QString code;
    /// Bit 0x01: a point to take; 0x08: its code names its object type; 0x20: not to take.
    std::uint32_t flags = 0;
};

/// One polyline vertex: position, height and the bulge of the arc to the next vertex (0: a straight).
struct KxTopconVertex
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double bulge = 0.0;
};

class KxTopcon3DProject
{
public:
    /// The kit's height of a point without height.
    static constexpr double kNoHeight = 2e-308;
    /// The colour the suite hands the kit for points and polylines (the layer's colour).
    static constexpr std::uint32_t kLayerColour = 0xFFFFFFFF;
    /// The layer number of a TIN that belongs to no layer.
    static constexpr std::uint16_t kNoLayer = 0xFFFF;

    virtual ~KxTopcon3DProject() = default;

    /// True when the file was read into the project.
    virtual bool ReadTP3(const QString& path) = 0;
    /// True when the project was written to the file.
    virtual bool WriteTP3(const QString& path) = 0;
    virtual void SetName(const QString& name) = 0;

    virtual std::uint16_t NumberOfLayers() const = 0;
    virtual QString LayerName(std::uint16_t layer) const = 0;
    virtual bool LayerVisible(std::uint16_t layer) const = 0;
    /// The new layer's number.
    virtual std::uint16_t AddLayer(const QString& name, std::uint32_t colour) = 0;
    virtual void SetLayerVisible(std::uint16_t layer, bool visible) = 0;

    virtual std::uint32_t NumberOfPoints(std::uint16_t layer) const = 0;
    /// True when the point exists.
    virtual bool GetNthPoint(std::uint16_t layer, std::uint32_t point, KxTopconKitPoint& out) const = 0;
    /// True when the point was added.
    virtual bool AddPoint(std::uint16_t layer, double x, double y, double z, const QString& name,
                          const QString& code, std::uint32_t colour) = 0;

    virtual std::uint16_t NumberOfPolylines(std::uint16_t layer) const = 0;
    /// True when the polyline exists: its vertex count and whether it is closed.
    virtual bool GetNthPolyline(std::uint16_t layer, std::uint16_t polyline, std::uint16_t& vertices,
                                bool& closed) const = 0;
    /// True when the vertex exists.
    virtual bool GetNthPolylineVertex(std::uint16_t layer, std::uint16_t polyline, std::uint16_t vertex,
                                      KxTopconVertex& out) const = 0;
    /// The new polyline's number.
    virtual std::uint16_t CreatePolyline(std::uint16_t layer, std::uint32_t colour) = 0;
    virtual void AddVertexToPolyline(std::uint16_t layer, std::uint16_t polyline, const KxTopconVertex& vertex) = 0;
    virtual void ClosePolyline(std::uint16_t layer, std::uint16_t polyline) = 0;

    virtual std::uint16_t NumberOfTins() const = 0;
    /// True when the TIN exists: the surface and the number of its layer (kNoLayer: none).
    virtual bool GetNthTIN(std::uint16_t tin, KxTopconTIN& out, std::uint16_t& layer) const = 0;
    /// True when the surface was added to the layer.
    virtual bool AddTIN(std::uint16_t layer, const KxTopconTIN& tin, std::uint32_t colour) = 0;
    virtual void SetLocalization(const KxTopconLocalization& localization) = 0;
};
