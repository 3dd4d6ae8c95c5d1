#pragma once
// KxSymbols: the point-symbol table of the application (KxCoreServices::GetSymbols), a data-set store keyed
// by symbol name (letter case ignored, numbers first and numerically) that owns its KxSymbol objects:
//  - the files SYMBOL.DAT of scopes 1 (global), 2 (regional) and 3 (local, the project folder); no
//    comment block;
//  - the temporary scope 4: placeholders made for names the table lacks, never saved;
//  - scope 0: the 99 built-in symbols "1" to "99" and the 13 variants "-n" of the shapes with a centre
//    dot, made on every load and never saved (a file symbol named like one is replaced by it).
//
// SYMBOL.DAT, current layout (written, and read):
//     [name]              opens a symbol (all leading "[" and trailing "]" stripped, DXF-safe, "L" if empty)
//     p  0    0.00000 ... every further line up to the next "[" line: a drawing text metafile record in
//                         symbol units; empty lines and lines starting with "!" are skipped
// A symbol without lines is dropped.
//
// Old fixed-column layout (read only; a scope file without any line starting with "["): six numbers of
// six columns per line: x, y, pen (0 move / 1 draw), size, rotation, symbol number. A line of 36 columns
// or more whose number (rounded) is above 99 and whose size is below 0.0005 opens the symbol named by
// that number (above 999: an error, that symbol is skipped). A table that read a file of the old layout
// is marked modified, so that its next save writes the current layout.
//
// The kept lines become draw items once (ExpandGeometry); from then on a save writes the items as
// metafile records. Questions go through the store's feedback (KxData::SetFeedback); in silent mode the
// placeholder message goes to the error file. Lookups, additions and placeholders write trace lines
// "KxSymbols." with a monotonic tick count (milliseconds) while tracing is on. UI thread only.
//
// The members that make or write drawing elements (KxSymbols.cpp, KxSymbolsExpand.cpp) sit beside the
// drawing store in drawing/, which draws with the symbols.

#include "objects/KxDataSetTable.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class KxDrawBase;
class KxFeedback;
class KxLayer;
class KxLayers;
class KxLineType;
class KxLineTypes;
class KxPatterns;
class KxSymbol;
class KxSymbolDC;

namespace kxw
{
class DC;
}

class KxSymbols : public KxDataSetTable<KxSymbol>
{
public:
    /// Sets up the store (case ignored, file scopes 1 to 3 and the temporary scope) and its drawing
    /// context; with load set names the files (SYMBOL.DAT, scope 3 in the project folder) and reads them
    /// (LoadSymbolData).
    /// `feedback` (not owned; null: the silent one) takes the table's questions, those of the load included.
    explicit KxSymbols(int load, KxFeedback* feedback = nullptr);
    /// An empty table with its own drawing context and no scopes (the caller sets them).
    explicit KxSymbols(const void* unused);
    ~KxSymbols() override;

    /// Reads the scope files (noting per scope whether it has the old layout) and makes the built-in
    /// symbols; the table is modified afterwards only when a file had the old layout.
    void LoadSymbolData();
    /// Builds the draw items of every file symbol from its kept lines, once per table. 0 when an element
    /// cannot be made, else 1.
    int ExpandGeometry();
    int IsExpanded() const { return m_expanded; }
    /// 1 when the scope's file (0 to 3) was read in the old layout.
    int IsOldFormat(int scope) const;

    // ---- Look-ups ---------------------------------------------------------------------------------

    /// The visible symbol of the name (case ignored); when missing: null without create, else a
    /// placeholder (AddNewSymbol with message), the built-in "99" for an empty or blank name.
    KxSymbol* GetSymbol(const QString& name, int create);
    /// The visible symbol of the number ("%d"); a negative number without centre variant is taken as
    /// positive. Never creates.
    KxSymbol* GetSymbol(int number);
    /// The visible symbol of the DXF-safe name (trimmed on the right), else the first sharing the longest
    /// start; null for an empty name or no match.
    KxSymbol* SeekBestSymbol(const QString& name);
    /// Data sets of the scope (0 to 4); 0 outside.
    int GetCount(int scope);
    /// The first symbol in key order (all scopes) with a draw item referring to `symbol`; null when none.
    KxSymbol* HasNested(const KxSymbol* symbol);

    // ---- Changes ----------------------------------------------------------------------------------

    /// A placeholder of the name in the temporary scope: one symbol item of the built-in 99. With message
    /// the first placeholder of the table tells the user (message 5352; in silent mode a line in the error
    /// file). Null for an empty or blank name or when it cannot be made.
    KxSymbol* AddNewSymbol(const QString& name, int message);
    /// Binds the symbol to the drawing context and adds it (owned) under its name in the scope (-1: the
    /// highest readable file scope, GetDefaultScope(0)). 1 added, 0 refused (the symbol stays the caller's).
    int AddSymbol(KxSymbol* symbol, int scope);
    /// Removes the visible data set of the symbol's name; the symbol object stays the caller's.
    void DeleteSymbol(KxSymbol* symbol);
    /// For each name removes its data sets of the temporary scope and of the file scopes from 3 down to
    /// `scope` (never 0); the symbols removed are appended to `removed` (the caller's from then on).
    void DeleteSymbolsTillScope(const QStringList& names, int scope, std::vector<KxSymbol*>* removed);
    /// Imports DXF blocks as user-defined symbols into the scope: the blocks named in the list (a block with the
    /// name of a built-in symbol only with a prefix), named prefix + block name; with auto-fit fitted into
    /// the unit square, else coordinates times the unit factor; with replace the symbols of those names are
    /// removed down to the scope first (and deleted); with keep layers the elements keep the layers and line
    /// types of the file. Progress and cancelling through the feedback (null: the table's). The number of
    /// warnings written to the error file, or -1 when the file cannot be read or the user cancelled.
    std::int64_t LoadFromDXF(const QString& file, const QStringList* blocks, const QString& prefix, int autoFit,
                             double unitFactor, int scope, KxFeedback* progress, int replace, int keepLayers);
    /// A copy for editing: every data set copied, expanded, its symbol references bound to the copy;
    /// not modified.
    std::unique_ptr<KxSymbols> CopySymbols();
    /// How many placeholders were made with the message option.
    int GetPlaceholderCount() const { return m_placeholderCount; }

    // ---- Upkeep after another table was replaced ---------------------------------------------------

    /// Every draw item with a layer gets the layer of the same name (nearest match).
    void UpdateLayerPointers(KxLayers* layers);
    /// Every polyline and area item gets the line type of the same name (made when missing).
    void UpdateLineTypePointers(KxLineTypes* lineTypes);
    /// Every area item gets the visible pattern of the same name (made when missing).
    void UpdatePatternPointers(KxPatterns* patterns);
    /// Every symbol gets the drawing context again; every symbol item the symbol of the same name here.
    void UpdateSymbolPointers();

    // ---- Drawing context --------------------------------------------------------------------------

    KxSymbolDC* GetSymbolDC() const { return m_pDC; }
    /// Replaces the pointer; a context given here is not deleted by the table.
    void SetSymbolDC(KxSymbolDC* dc);
    kxw::DC* GetDC() const;
    /// Binds the drawing context to the device context (crossPoints: the point style).
    void SetDC(kxw::DC* dc, int crossPoints);

    // ---- Data-set operations ----------------------------------------------------------------------

    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;

private:
    KxSymbol* LoadCurrent(KxFile& file, int64_t& line);
    KxSymbol* LoadOldFormat(KxFile& file, int64_t& line);
    void MakeBuiltInSymbols();
    void AddBuiltIn(int number);
    /// The draw items of the kept lines, parsed on the scratch drawing.
    void ExpandCurrent(KxSymbol* symbol, KxDrawBase& scratch);
    /// The draw items of the fixed-column lines; 0 when an element cannot be made.
    int ExpandOldFormat(KxSymbol* symbol);
    /// The visible symbol of the name, with the look-up's trace lines.
    KxSymbol* FindVisible(const QString& name);
    /// Deletes the drawing context when the table made it.
    void ReleaseSymbolDC();

    KxSymbolDC* m_pDC = nullptr;
    int m_ownsDC = 1;
    int m_expanded = 0;
    int m_oldFormat[kFileScopeCount] = {};
    int m_placeholderCount = 0;
};
