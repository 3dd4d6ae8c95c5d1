#pragma once
// KxDxfFile: a DXF file as a coordinate file: type 14 reads every point the entities of the chosen layers give
// (blocks with their attributes, points, vertices), type 61 the points of no line and then the polylines with
// their vertices, arcs and closing vertices; type 14 writes points as POINT entities with name texts or as
// blocks with attributes, type 61 cannot be written (6032).
//
// Reading: Open scans the layers (one KxDxfLayer per layer and entity kind, start numbers 100000, then each
// next row a thousand beyond the points of the one before), lets the load choice (KxDxfLoadDecision) tick the
// layers and assign the block attributes, and runs the DXF import in point mode into a store of its own. Points
// lying on each other (1 mm, or the chosen tolerances, both comparisons strict) are merged into the one that
// carries the most (validity, then weight); with the position match a point on a project point becomes that
// point. Read hands the records out; a merged point comes with the name and coordinates of its survivor.
//
// Writing: Open takes the save choice (KxDxfSaveDecision), Write collects the records, Close writes the DXF
// file beside the target and renames it over the target only when complete; 0 when it could not be written.
//
// Units: metres; DXF coordinates times the chosen factor. Messages through the feedback with module "DxfFile".
// UI thread only.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class KxDxfLayer;
class KxLayers;
class KxSymbols;
class KxDxfSaveDecision;
class KxDXFfile;
class KxObjectTypes;
class KxPointArray;

class KxDxfFile : public KxStdFile
{
public:
    static constexpr int kPointType = 14;
    static constexpr int kLineType = 61;

    /// The file of `type` (14 or 61) for a project whose points are `projectPoints` (not owned, may be null);
    /// `types` (not owned, may be null) give the rows their codes, `attributeCount` is the number of point
    /// attributes of the program.
    KxDxfFile(KxPointArray* projectPoints, int type, KxObjectTypes* types = nullptr, int attributeCount = 0);
    ~KxDxfFile() override;

    /// Record `record` (1 starts over): 1 per record, -1 at the end (see the class comment).
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Collects a point of an export; 1.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Modes 4 and 5 prepare an export, any other reads the file; 1 or 0.
    int Open(const QString& path, int mode) override;
    /// An export writes its file: 1, or 0 when it could not be written (the old file then unchanged). 0 when
    /// nothing was opened; 1 after a read.
    int Close(int mode = 0) override;

    /// The drawing resources an export writes from (not owned, each may be null): every layer of `layers` when
    /// all layer definitions are asked for, and the blocks of the symbols of `symbols` that the points use.
    void SetResources(KxLayers* layers, KxSymbols* symbols)
    {
        m_layerTable = layers;
        m_symbols = symbols;
    }

    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }
    /// The row `index`; throws std::out_of_range outside the list.
    KxDxfLayer* GetLayer(int index) const;
    /// The index of the row of the name and kind; with `create` a missing row is appended; -1 when missing.
    int FindOrAddLayer(const QString& name, int kind, int create);
    /// Every row's next name becomes its start number; the look-up cache is cleared.
    void ResetLayerNames();
    void FreeLayers();
    int GetAttributeCount() const { return m_attributeCount; }
    /// The tags of the block attributes the layer scan found.
    const QStringList& GetAttributeTags() const { return m_attributeTags; }
    /// The points of the file (after a read) or of the export (after Write); may be null.
    const KxPointArray* GetPoints() const { return m_store.get(); }

private:
    int OpenRead(const QString& path);
    int OpenWrite(const QString& path);
    int ScanLayers(const QString& path);
    /// An object type for each code of a selected row that the object types lack; 0 when one cannot be added.
    int AddMissingObjectTypes();
    void NumberLayers();
    int LoadPoints(const QStringList& assignments, double factor);
    void MergeDuplicates();
    void MatchProjectPoints();
    /// The store and index whose point is delivered for the stored point `index`.
    void ResolvePoint(std::int64_t index, const KxPointArray** store, std::int64_t* resolved) const;
    void Deliver(std::int64_t index, char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                 tag_OBJINFO* info) const;
    std::int64_t ReadLines(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                           tag_OBJINFO* info);
    bool CloseLine(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z, tag_OBJINFO* info);
    void DeliverArc(std::int64_t index, char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                    tag_OBJINFO* info) const;
    int WriteExport();

    int m_type;
    KxObjectTypes* m_types;
    int m_attributeCount;
    std::unique_ptr<KxDXFfile> m_dxfFile;
    std::int64_t m_readIndex = 0;
    std::int64_t m_currentLine = 0;
    int m_openMode = 1;
    std::unique_ptr<KxDxfSaveDecision> m_save;
    QString m_path;
    std::vector<std::unique_ptr<KxDxfLayer>> m_layers;
    QString m_cacheName;
    int m_cacheKind = 0;
    int m_cacheIndex = -1;
    QStringList m_attributeTags;
    KxPointArray* m_projectPoints;
    KxLayers* m_layerTable = nullptr;
    KxSymbols* m_symbols = nullptr;
    std::unique_ptr<KxPointArray> m_store;
    std::vector<std::uint32_t> m_lineFlags;
    int m_matchPosition = 0;
    double m_positionTolerance = 0.001;
    int m_matchHeight = 0;
    double m_heightTolerance = 0.003;
    int m_matchCode = 0;
};
