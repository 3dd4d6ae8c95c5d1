#pragma once
// KxDXFReader: reads a DXF file, once, through the reading loop (KxDxfParser), in one of two modes fixed by the
// constructor: the drawing mode, in which the entities of model space become elements of a drawing
// (KxDxfDrawingImport tells which and how), and the symbol mode, which reads the blocks of a DXF file into
// user-defined symbols of a symbol table, through dxflib's reader.
//
// Drawing mode: the layer and type filters go to the reading loop; the warnings of the conversions are gathered
// in a sum report of the reports handed in, and their number (type 2) is the result count. Elements made before a
// cancel stay in the drawing.
//
// Point mode: the vertices of the entities become points and lines of the DXF coordinate format
// (KxDxfPointImport).
//
// Symbol mode:
// Only what symbols need is read (through KxDxfParser, up to the end of the BLOCKS section): the BLOCK sections and, inside them, LINE, LWPOLYLINE and POLYLINE (with
// bulges), CIRCLE, ARC, TEXT, INSERT and HATCH (its first boundary loop of straight edges); the layer, colour
// and line type of an entity only by name. Entities outside blocks, the header and all other entity types are
// passed over.
//
// After reading every block becomes a symbol named prefix + block name: moved to its base point, fitted into
// the unit square with auto-fit (coordinates times the unit factor otherwise), references to other blocks
// bound to the imported symbols or to the table's symbols (a reference that is neither becomes a placeholder;
// a reference of a block to itself, also through other blocks, is removed), an empty block gets the
// built-in point symbol. The symbols of the blocks asked for are added to the table in the target scope
// unless the name is taken by a built-in symbol, the temporary scope or a scope above the target. Each
// case is a warning (level 2, module "DxfRead") in the error file. UI thread only.

#include "dxf/KxDxfDrawingImport.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

class KxCoreServices;
class KxDrawBase;
class KxDxfPointStore;
class KxDxfReceiver;
class KxFeedback;
class KxReports;
class KxSymbols;

class KxDXFReader
{
public:
    /// The modes; their values are those the callers store.
    enum Mode : int
    {
        kDrawingMode = 1,
        kSymbolMode = 2,
        kPointMode = 3
    };

    /// Drawing mode: the entities become elements of `drawing`; symbol names are `prefix` + block name; with
    /// `keepLayers` inserts are exploded, so that their items keep the layers of the file. `reports` (may be
    /// null) gets the warnings.
    KxDXFReader(const QString& path, KxDrawBase* drawing, const QString& prefix, int keepLayers, KxReports* reports);
    /// Point mode: the vertices of the entities go to the point store (KxDxfPointImport); `fromBlocks` stores
    /// arcs as chords and circles by their centres. The attribute names (SetAttributeNames) are the tags of the
    /// point properties.
    KxDXFReader(const QString& path, KxDxfPointStore* points, int fromBlocks, KxReports* reports);
    /// Symbol mode.
    KxDXFReader(const QString& path, KxSymbols* table, int autoFit, double unitFactor, const QString& prefix, int scope,
                int keepLayers);

    /// The block names (as in the file) whose symbols are added to the table.
    void AddBlock(const QString& name) { m_blocks << name; }
    /// Drawing mode: lets the object-type code (KxDxfObjectType) pass the reading loop.
    void AddTypeFilter(int code) { m_typeFilter.push_back(code); }
    /// Drawing mode: lets the entities of the layer pass (letter case ignored).
    void AddLayerFilter(const QString& name) { m_layerFilter << name; }
    void SetAttributeNames(const QStringList& names) { m_drawingSettings.attributeNames = names; }
    void SetAttributeTexts(int on) { m_drawingSettings.attributeTexts = on != 0; }
    void SetLayerPriority(int priority) { m_drawingSettings.layerPriority = priority; }
    /// Only entities with a point inside the (non-empty) window (drawing units) are taken when `active`.
    void SetClipWindow(int active, const KxRect& window)
    {
        m_drawingSettings.clipActive = active != 0;
        m_drawingSettings.clip = window;
    }
    /// DXF units to drawing units.
    void SetScaleFactor(double factor) { m_drawingSettings.scaleFactor = factor; }
    int GetMode() const { return m_mode; }
    /// Drawing mode: the warnings (type 2) of the last Execute.
    std::int64_t GetResultCount() const { return m_resultCount; }
    /// Drawing mode: the extents of the accepted coordinates (drawing units).
    KxRect GetExtents() const { return m_extents; }
    /// Reads the file and adds the symbols; progress per block through the feedback, which may cancel. 1 done,
    /// 0 when the file cannot be read or the user cancelled (the table then unchanged). A file is not readable
    /// when an item count of one of its entities is more than the entity holds (KxDxfParser) or when the
    /// library or the reading cannot get the memory it needs.
    int Execute(KxFeedback& feedback);
    /// A text of the file (Windows-1252, as the writer puts it; Latin-1 when it cannot be converted).
    static QString DecodeText(const std::string& text);
    /// A text in the ANSI code page of the file (Windows-1252).
    static std::string EncodeText(const QString& text);
    /// The warnings written to the error file.
    std::int64_t GetWarningCount() const { return m_warnings; }

private:
    int ExecuteDrawing(KxFeedback& feedback);
    int ExecutePoints(KxFeedback& feedback);
    /// Runs the reading loop into the receiver (with the layer and type filters when asked); false when the
    /// file cannot be read or the user stopped.
    bool ReadWith(KxDxfReceiver& receiver, KxFeedback& feedback, bool filters);
    /// Writes the count of multilines and ends the sum report, whose warnings become the result count.
    void EndReports(std::int64_t mlines);
    /// The malformed lines the reading loop counted, as a warning in the error file.
    void WriteErrorCount(std::int64_t errors);
    /// A warning (level 2, "DxfRead") in the error file, counted.
    void WriteWarning(const QString& text);
    /// The services whose report writer gets the warnings and whose tables the symbols' items take (layers, line
    /// types, patterns): the drawing's in drawing mode, else the program's.
    KxCoreServices& Services() const;
    void Warn(unsigned id, const QString& a, const QString& b = QString(), const QString& c = QString());

    QString m_path;
    KxSymbols* m_pTable;
    int m_autoFit;
    double m_unitFactor;
    QString m_prefix;
    int m_scope;
    int m_keepLayers;
    QStringList m_blocks;
    std::int64_t m_warnings = 0;
    int m_mode = kSymbolMode;
    KxDrawBase* m_pDrawing = nullptr;
    KxDxfPointStore* m_pPoints = nullptr;
    int m_fromBlocks = 0;
    KxReports* m_pReports = nullptr;
    KxDxfDrawingSettings m_drawingSettings;
    std::vector<int> m_typeFilter;
    QStringList m_layerFilter;
    std::int64_t m_resultCount = 0;
    KxRect m_extents;
};
