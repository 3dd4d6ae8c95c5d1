#pragma once
// KxDrawOkstraExchange: draws the plan objects of an OKSTRA file into a drawing and writes the elements of a
// drawing as plan objects into a new OKSTRA file (KxDrawBase::LoadOkstraFile and SaveOkstraFile forward here;
// okstra/KxDrawBaseOkstra.cpp).
//
// Which element corresponds to which OKSTRA object is decided by the mapping tables of the import and export
// dialogs, one per kind (KxOkstraCodeMap: key -> mapping text with fields separated by "|", enabled flag). A key
// that is missing or disabled is not exchanged.
//
// Import: the drawing is in UTM coordinates (the caller switches it before and back after); objects are drawn
// through the drawing state, which stays as the last object set it. The import may add object types, symbols,
// layers and patterns to the application's tables.
// Export: the drawing is converted to UTM coordinates without its sizes for the walk and back to plan
// coordinates on every path; progress, cancel and messages go through the feedback.
//
// UI thread only.

#include "okstra/KxOkstraPlanRecords.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxDrawBase;
class KxFeedback;
class KxObjectType;
class KxOkstraFile;
struct tagDRAWDESC;

/// The import tables, keyed by the object key of the plan objects. Mapping fields:
///   points  0 layer, 1 symbol, 2 pen word, 3 size, 4 rotation (degrees)
///   lines   0 layer, 1 line type ("Von Layer": the layer's), 2 pen word, 3 weight label or width
///   areas   as lines, 4 hatch pattern, 5 pattern factor, 6 pattern angle (degrees)
///   texts   0 layer, 1 font code, 2 pen word, 3 text height (tenths)
///   trees   the first entry only: 0 layer, 1 symbol, 2 pen word, 3 symbol size (tenths), 4 rotation
///   slopes  the first entry only: 0 layer, 1 line type, 2 pen word, 3 weight label, 4 ratio of short to long
///           hatch lines, 5 spacing mode (1: no fixed spacing), 6 hatch spacing (mm), 7 draw the border lines
struct KxOkstraImportTables
{
    KxOkstraCodeMap points;
    KxOkstraCodeMap lines;
    KxOkstraCodeMap areas;
    KxOkstraCodeMap texts;
    KxOkstraCodeMap trees;
    KxOkstraCodeMap slopes;
};

/// The export tables, keyed by a layer name or by a layer name, "|" and a resource name (symbol, line type or
/// "VONLAYER", hatch pattern, font code); the mapping text goes with each plan object. Trees by layer name only.
struct KxOkstraExportTables
{
    KxOkstraCodeMap points;
    KxOkstraCodeMap lines;
    KxOkstraCodeMap areas;
    KxOkstraCodeMap texts;
    KxOkstraCodeMap trees;
};

/// The file and header of an export.
struct KxOkstraSaveHeader
{
    QString path;
    QString schemaVersion; ///< OKSTRA version such as "1.014"
    QString fblCatalogue;  ///< feature meaning list: catalogue (federal state)
    int fblMajor = 0;      ///< its main version
    int fblMinor = 0;      ///< and sub-version
    QString description;
    QString author;
    QString organisation;
    QString authorisation;
};

class KxDrawOkstraExchange
{
public:
    explicit KxDrawOkstraExchange(KxDrawBase& draw) : m_draw(draw) {}

    /// Draws the plan objects of the open file by the tables; the number of objects drawn (all slopes together
    /// count as one).
    std::int64_t Import(KxOkstraFile& file, const KxOkstraImportTables& tables);
    /// Writes the elements into a new file; 1 written, 0 cancelled or failed (message 8002 for the library's
    /// exception, 8004 for any other). The drawing's coordinates are as before on every path.
    int Export(const KxOkstraSaveHeader& header, const KxOkstraExportTables& tables, bool withSlopes,
               KxFeedback& feedback);

private:
    // ---- Import ----------------------------------------------------------------------------------------------
    std::int64_t ImportPoints(const std::vector<OK_PLANPOINT>& points, const KxOkstraCodeMap& table);
    std::int64_t ImportLines(const std::vector<OK_PLANLINE>& lines, const KxOkstraCodeMap& table, bool areas);
    std::int64_t ImportTexts(const std::vector<OK_PLANTEXT>& texts, const KxOkstraCodeMap& table);
    std::int64_t ImportTrees(const std::vector<OK_PLANTREE>& trees, const KxOkstraCodeMap& table);
    std::int64_t ImportSlopes(const std::vector<OK_PLANSLOPE>& slopes, const KxOkstraCodeMap& table);
    /// Line type, layer and pen of a line, area or slope mapping (fields 0 to 3).
    void SetLineState(const QStringList& fields);
    void SetAreaPattern(const QStringList& fields);
    void DrawVertices(const std::vector<tagPOLYVERTEX>& vertices);
    /// Raises the attribute slots to what the tree type needs, keeping every type in place.
    void PrepareTreeSlots();
    /// The tree object type, created with its attributes when missing; null without an object-type table.
    KxObjectType* TreeObjectType(const QStringList& fields);
    /// "OKSTRA_BAUM" and the tree's value of each attribute of the type (the built-in list without a type).
    static QString TreeObjectInfo(const KxObjectType* type, const OK_PLANTREE& tree);

    // ---- Export ----------------------------------------------------------------------------------------------
    /// The walk over the elements, pass by pass; false when the user stopped.
    bool WriteElements(KxOkstraFile& file, const KxOkstraExportTables& tables, bool withSlopes, KxFeedback& feedback);
    bool WritePoints(KxOkstraFile& file, const KxOkstraCodeMap& table, KxFeedback& feedback);
    bool WriteLines(KxOkstraFile& file, const KxOkstraCodeMap& table, bool areas, KxFeedback& feedback);
    bool WriteTexts(KxOkstraFile& file, const KxOkstraCodeMap& table, KxFeedback& feedback);
    bool WriteTrees(KxOkstraFile& file, const KxOkstraCodeMap& table, KxFeedback& feedback);
    bool WriteSlopes(KxOkstraFile& file, KxFeedback& feedback);
    /// Progress of the n-th element (from 1) of a kind within the pass's range, every hundredth; false when the
    /// user stopped.
    bool PassProgress(std::int64_t n, unsigned type, double from, double to, KxFeedback& feedback) const;

    KxDrawBase& m_draw;
    std::int64_t m_counts[7] = {}; ///< elements per type of the export
};
