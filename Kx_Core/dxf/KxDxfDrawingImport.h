#pragma once
// KxDxfDrawingImport: the drawing mode of the DXF import. It receives the objects of the reading loop
// (KxDxfParser), keeps the entity being reported as the pending entity while its vertices, control points, loops
// and attributes follow, and converts it into elements of a drawing when the next entity begins, a block or
// sequence ends, or the file ends (Finish).
//
// Converted: the visible entities of model space in the ENTITIES section - POINT (symbol 99), LINE, POLYLINE and
// LWPOLYLINE (polyface meshes face by face), SPLINE (its control points), ARC, CIRCLE, ELLIPSE, MLINE (its
// vertices), 3DFACE, SOLID and HATCH (areas), TEXT and MTEXT, INSERT (a symbol named after the block, or its
// exploded items when the DXF layers are kept or the insert lies far outside the range), IMAGE (placed when the
// OBJECTS section defines its file) - and the LAYER table entries, which become layers of the drawing. Geometry
// comes from KxDxfGeometry and KxDxfHatch, styles from KxDxfStyle. An image file is a regular file named by the
// definition, else of that name in the DXF file's folder.
//
// Units: coordinates of the file times the scale factor (drawing units); angles in degrees counter-clockwise.
// What cannot be drawn as the file has it is reported as a warning (type 2, "DxfRead") to the reports handed in.
// UI thread (the drawing's tables and symbols).

#include "dxf/KxDxfConversion.h"
#include "dxf/KxDxfHatch.h"
#include "dxf/KxDxfInsert.h"
#include "dxf/KxDxfEntityCollector.h"

#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class KxDrawBase;
class KxReports;
class KxSymbols;

/// What the drawing import takes from its caller.
struct KxDxfDrawingSettings
{
    double scaleFactor = 1.0;   ///< DXF units to drawing units
    bool clipActive = false;    ///< take only entities with a point inside `clip`
    KxRect clip;                ///< drawing units; empty: everything
    QStringList attributeNames; ///< tags giving point name, height and description of inserts (KxDxfInsert)
    bool attributeTexts = false; ///< a text for every visible attribute of an insert
    int keepLayers = 0;         ///< explode inserts so that their items keep the layers of the file
    int layerPriority = 1;      ///< of the layers made from the layer table
    QString namePrefix;         ///< put before block names to form symbol names
};

/// What KxDrawBase::LoadDXFFile takes: the layers and entity kinds chosen, whether the layer table is read, the
/// settings of the conversion and where warnings go.
struct KxDxfLoadOptions
{
    QStringList layers;       ///< the layer names whose entities are loaded (empty: all)
    std::vector<int> types;   ///< the object-type codes loaded (KxDxfObjectType); LWPOLYLINE goes with POLYLINE
    bool layerTable = false;  ///< the layer table becomes layers of the drawing
    KxDxfDrawingSettings settings;
    KxReports* reports = nullptr; ///< warnings of the import, gathered in a sum report (null: none)
    KxSymbols* symbols = nullptr; ///< the symbols the inserts refer to (null: those of the drawing)
};

class KxDxfDrawingImport : public KxDxfEntityCollector
{
public:
    /// `reports` (may be null) gets the warnings.
    KxDxfDrawingImport(KxDrawBase& drawing, const KxDxfDrawingSettings& settings, KxReports* reports);

    /// Converts the pending entity and closes the drawing's polyline buffer.
    void Finish();
    /// The extents of every accepted coordinate (drawing units).
    const KxRect& GetExtents() const { return m_range.extents; }
    /// The MLINE entities drawn.
    std::int64_t GetMLineCount() const { return m_mlines; }

    void addLayer(const DL_LayerData& d) override;
    void setVariableInt(const std::string& key, int value, int code) override;
    void setVariableDouble(const std::string& key, double value, int code) override;

    void addPoint(const DL_PointData& d) override;
    void addLine(const DL_LineData& d) override;
    void addArc(const DL_ArcData& d) override;
    void addCircle(const DL_CircleData& d) override;
    void addEllipse(const DL_EllipseData& d) override;
    void addSolid(const DL_SolidData& d) override;
    void add3dFace(const DL_3dFaceData& d) override;
    void addText(const DL_TextData& d) override;
    void addMTextChunk(const std::string& text) override;
    void addMText(const DL_MTextData& d) override;
    void addAttribute(const DL_AttributeData& d) override;
    void addHatch(const DL_HatchData& d) override;
    void addHatchLoop(const DL_HatchLoopData& d) override;
    void addHatchEdge(const DL_HatchEdgeData& d) override;
    void addImage(const DL_ImageData& d) override;
    void linkImage(const DL_ImageDefData& d) override;

    /// The folder of the DXF file, where image files named without folder are looked for.
    void SetFileFolder(const QString& folder) { m_folder = folder; }

private:
    /// One ATTRIB of the pending insert with the text record it places.
    struct Attribute
    {
        KxDxfAttribute value;
        DL_TextData text;
        QString layer;           ///< the attribute's own style
        int lineStyle = 0;
        double lineStyleScale = 1.0;
        std::uint32_t pen = 0;
    };

    void BeginEntity() override { TakeStyle(); }
    void Convert(int type) override;
    void ClearEntity() override;
    void TakeStyle();
    /// A warning (type 2, "DxfRead") of the string `id` with its arguments.
    template <class... A> void Warn(unsigned id, const A&... args);
    bool Accept(const KxDxfPath& path);

    void DrawPath(const KxDxfPath& path, double lineStyleScale);
    void PolylineToDrawing();
    void SplineToDrawing();
    void MLineToDrawing();
    void TextToDrawing(const DL_TextData& d);
    void MTextToDrawing();
    void InsertToDrawing();
    void ExplodeInsert(const QString& symbolName, double x, double y, double z, double scale, double angle);
    void HatchToDrawing();
    void ImageToDrawing(const DL_ImageData& image, const QString& layer, const QString& file);
    QString ImageFile(const std::string& name);

    KxDrawBase& m_drawing;
    KxDxfDrawingSettings m_settings;
    KxReports* m_pReports;
    KxDxfRange m_range;
    double m_ltScale = 1.0;
    bool m_metric = true;
    std::int64_t m_mlines = 0;

    // The style of the pending entity.
    QString m_layerName;
    int m_lineStyle = 0;
    double m_lineStyleScale = 1.0;
    std::uint32_t m_pen = 0;
    std::vector<Attribute> m_attributes;
    /// Every IMAGE of the file with its layer, placed when its IMAGEDEF is read.
    std::vector<std::pair<DL_ImageData, QString>> m_images;
    QString m_folder;
    DL_MTextData m_mtext{0, 0, 0, 0, 0, 0, 2.5, 0, 1, 1, 1, 1, std::string(), std::string(), 0};
    std::string m_mtextChunks;
    int m_mtextFill = 0;
    std::uint32_t m_mtextColour = 0;
    DL_HatchData m_hatch{0, 0, 1.0, 0.0, std::string()};
    std::vector<int> m_hatchEdgeCounts;
    std::vector<KxDxfHatchEdge> m_hatchEdges;
};
