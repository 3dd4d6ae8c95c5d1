#pragma once
// KxDXFfile: a DXF file read group pair by group pair (each group-code line checked), and the helpers of the
// DXF format shared by the DXF readers, the writer, the drawing resources and the pass-through transformer:
// the pre-scan the import dialogs show, names made valid for DXF tables, the names of polylines read from DXF
// coordinate files, and the extrusion transform of one point.
//
// A damaged group-code line is said through the feedback handed in (module "DxfFile", text 6012 with the file
// name and the line number); reading stops there. UI thread or any one thread.

#include "dxf/KxDxfPreScan.h"
#include "files/KxFile.h"
#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class KxCoreServices;
class KxDrawBase;
class KxFeedback;
class KxIntArray;
class KxLayer;
class KxStringArray;
struct tagDRAWDESC;
struct tagFACE3D;

class KxDXFfile : public KxFile
{
public:
    /// `feedback` (may be null: nothing is said) gets the message on a damaged line and the file's questions;
    /// it must outlive the file.
    explicit KxDXFfile(KxFeedback* feedback = nullptr);

    /// Line `line` (from 1) as KxFile::Read; an odd line holds a group code and must read as a whole number,
    /// else the message and -2. The number of characters, -1 at the end of the file, -2 on a damaged line.
    std::int64_t Read(char16_t* buffer, std::uint64_t size, std::uint64_t line, int form);
    int Read(QString& text, std::uint64_t line, int form);
    /// The group pair whose code stands in line `line` and whose value in the next line: the code, the value
    /// in `value` (of `size` characters, zero-ended); -999 at the end of the file, -998 on a damaged line.
    /// A file is read with the lines 1, 3, 5, ... up to a result below -98.
    int ReadDxf(char16_t* value, std::uint64_t size, std::uint64_t line);

    /// Scans the file for the import dialogs (KxDxfPreScan) under the text "Analysiere DXF-Datei..." of the
    /// feedback, which may stop it: 1 and the results appended to what the arguments hold, or 0 (file not
    /// readable or stopped) and every argument untouched. The rectangles, the block names and the statistics
    /// may be null; header extents and view fall back on the extents. The layers and statistics belong to
    /// the caller's containers.
    static int PreScan(const QString& path, KxFeedback& feedback, KxRect* extents, KxRect* headerExtents, KxRect* view,
                       std::vector<std::unique_ptr<KxLayer>>& layers, std::map<int, QString>& entityNames,
                       QStringList& attributeTags, int& layerTable, QStringList* blockNames,
                       QStringList* referencedBlocks, std::vector<KxDxfEntityCount>* statistics);

    /// A valid table name for DXF 2004 and later: the characters " * , / : ; < = > ? \ ` | dropped (blanks,
    /// umlauts and accented letters kept), at most 255 kept, trimmed. A name without a character above the
    /// blank gives `defaultName` ("L" when null). `caret` (may be null): a position (from 1) in the name; when
    /// the character there is kept, it becomes the number of characters kept up to it.
    static QString ConvertName(const QString& name, const QString* defaultName, int* caret);
    /// ConvertName without default name and caret.
    static QString MakeDxfName(const QString& name);
    /// ConvertName with the empty default name: a blank name stays empty.
    static QString MakeDxfNameSup(const QString& name);
    /// A valid name for R12: upper case, A-Z, 0-9, "$" and "-" kept, blank and "_" as "_", umlauts spelt out,
    /// everything else dropped, at most 31 characters, "L" when nothing is left.
    static QString ConvertNameToR12(const QString& name);
    /// The 16-character name of the DXF polyline `number` (0 and above): eight blanks and "DXF-" with four digits
    /// ("        DXF-0007"); five digits take the place of the "-" ("        DXF12345"), and further digits
    /// take leading blanks ("       DXF123456"), so that every line keeps a name of its own.
    static QString MakeLineName(std::int64_t number);

    /// Converts the point (x, y, z in/out) by the arbitrary-axis rule of the DXF format for the extrusion
    /// direction (ex, ey, ez): direction 0 object to world coordinates, 1 world to object coordinates. An
    /// extrusion of length 0 leaves the point as it is.
    static void CalcExtruTransform(double ex, double ey, double ez, double* x, double* y, double* z, int direction);

    // The DXF export (KxDXFfileWriter.cpp): each entry runs one KxDXFWriter with the progress "Speichere nach
    // DXF..." on `feedback`, tells 6034 through the reports of `services` when the run gave warnings, and
    // answers 1 when the file was written and renamed over `path`, else 0 (the file that was there stays). The
    // attribute flags and the layer masks must each hold (maximum attribute count, core setting 55) + 7 entries,
    // else 0 without writing. Hyperlinks follow core setting 56.

    /// The drawing export of the sheets (plan sheets and at most one plan frame) with the export sheet's choices.
    static int DXFWriter(KxCoreServices& services, KxFeedback& feedback, const QString& path,
                         const std::vector<KxDrawBase*>& sheets, int formatCode, int layerMode, int visibleLayersOnly,
                         int zeroHeights, int splitHeightLabels, double lineTypeFactor, int polylineMode,
                         int symbolClearance, const std::vector<unsigned>& attributeFlags,
                         const QStringList& attributeNames, const QStringList& layerMasks, double attributeHeight,
                         int imageNamesWithoutFolder, int attributeStyle, int attributeDecimals, int fixedDistance,
                         double attributeDistance, int attributeRotation, int attributesVisible,
                         const std::vector<QString>& symbolAttributes, const std::map<QString, KxLayer*>& usedLayers,
                         const std::map<QString, KxLayer*>& maskedLayers, KxIntArray* symbolFilter,
                         KxStringArray* attributeCodeFilter, unsigned paperUnit);
    /// The coordinate format's export of the first sheet; symbols as blocks or, with 0, as points.
    static int DXFWriter(KxCoreServices& services, KxFeedback& feedback, const QString& path, int formatCode,
                         int symbolsAsBlocks, const std::vector<KxDrawBase*>& sheets, int layerMode,
                         int visibleLayersOnly, int zeroHeights, int splitHeightLabels, double lineTypeFactor,
                         int polylineMode, int symbolClearance, const std::vector<unsigned>& attributeFlags,
                         const QStringList& attributeNames, const QStringList& layerMasks, double attributeHeight,
                         int attributeStyle, int attributeDecimals, int fixedDistance, double attributeDistance,
                         int attributeRotation, int attributesVisible, const std::vector<QString>& symbolAttributes,
                         const std::map<QString, KxLayer*>& usedLayers, const std::map<QString, KxLayer*>& maskedLayers,
                         KxIntArray* symbolFilter, KxStringArray* attributeCodeFilter);
    /// The terrain model's faces with its border, exclusion-area and ridge lines, as R12.
    static int DXFWriter(KxCoreServices& services, KxFeedback& feedback, const QString& path, int layerMode,
                         const std::map<QString, KxLayer*>& usedLayers, const tagFACE3D* faces,
                         const tagDRAWDESC* borders, const tagDRAWDESC* exclusions, const tagDRAWDESC* ridges);

private:
    /// The message on the damaged group-code line `line`.
    void ReportDamagedLine(std::uint64_t line);

    KxFeedback* m_pFeedback;
};
