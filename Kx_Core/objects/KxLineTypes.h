#pragma once
// KxLineTypes: the line-type table of the application (KxCoreServices::GetLineTypes), a data-set store
// keyed by line-type name (letter case ignored) that owns its KxLineType objects:
//  - the files LINIEN.DAT of scopes 1 (global), 2 (regional) and 3 (local); there is no comment block;
//  - the temporary scope 4: types made for names the table lacks, never saved;
//  - scope 0: the six built-in types "1" to "6", made on every load and never saved.
//
// LINIEN.DAT, sectioned layout (written, and read):
//     [name]              opens a type (all leading "[" and trailing "]" stripped, DXF-safe name)
//     PERIOD=0.500        the period in plan cm ("%.3f")
//     p  0    0.00000 ... every further line up to the next "[" line: a drawing text metafile record of
//                         the period's elements; empty lines and lines starting with "!" are skipped
// Lines before the first "[" are ignored; a type without definition lines is dropped.
//
// Old fixed-column layout (read only; a scope file without any line starting with "["): six numbers of
// six columns per line. A header line (36 columns or more, number above 6 in columns 31-36, size in
// columns 19-24 below 0.0005) opens the type named by its number with the period of columns 1-6 and
// the scale factor of columns 7-12; the lines after it are geometry records (x, y, pen 0 move / 1 draw,
// symbol size, symbol rotation, symbol number). A table that read a file of the old layout is marked
// modified, so that its next save writes the sectioned layout.
//
// The definition lines become draw items once (ExpandGeometry); from then on a save writes the items as
// metafile records. Questions go through the store's feedback (KxData::SetFeedback). UI thread only.
//
// The members that make or write drawing elements (KxLineTypes.cpp, KxLineTypesExpand.cpp) sit beside the
// drawing store in drawing/, which draws with the line types.

#include "objects/KxDataSetTable.h"

#include <QString>
#include <memory>
#include <vector>

class KxLayers;
class KxLineType;
class KxLineTypeDC;
class KxPatterns;
class KxSymbols;
struct tagDRAWDESC;

namespace kxw
{
class DC;
}

class KxLineTypes : public KxDataSetTable<KxLineType>
{
public:
    /// Number of built-in types.
    static constexpr int kBuiltInCount = 6;
    /// The dash pattern of built-in type `number` as DXF line types give it: per dash its length and the gap
    /// after it as a negative length, in plan cm; empty for type 1 (solid) and for numbers outside 1 to 6.
    static std::vector<double> GetDxfPattern(int number);

    /// Sets up the store and its drawing context; with load set names the files and reads them
    /// (LoadLineTypeData).
    /// `feedback` (not owned; null: the silent one) takes the table's questions, those of the load included.
    explicit KxLineTypes(int load, KxFeedback* feedback = nullptr);
    ~KxLineTypes() override;

    /// Reads the scope files (noting per scope whether it has the old layout) and makes the built-in
    /// types; the table is modified afterwards only when a file had the old layout.
    void LoadLineTypeData();
    /// Builds the draw items of every type from its definition lines, once per table. 0 when an element
    /// cannot be made, else 1.
    int ExpandGeometry();
    int IsExpanded() const { return m_expanded; }
    /// 1 when the scope's file (0 to 3) was read in the old layout.
    int IsOldLayout(int scope) const;

    /// The visible type of the name (case ignored); when missing: null without create, else a temporary
    /// type for the name (AddNewLineType with report), type "1" for an empty name.
    KxLineType* GetLineType(const QString& name, int create);
    /// Numbers -99 to 6: the built-in type of the magnitude (a negative number is reported once per
    /// table); other numbers (or none found) look up the name "%d".
    KxLineType* GetLineType(int number, int create);
    /// A temporary type of the name: period 1.0, one dash from 0 to 0.7 drawn solid. With report the
    /// first call per table tells the user (an error line in silent mode). Null for an empty name or when
    /// the type cannot be made.
    KxLineType* AddNewLineType(const QString& name, int report);
    /// Binds the type to the drawing context and adds it (owned) under its name, visible, in the default
    /// scope (3); 0 when its name exists there (the type is then deleted).
    int AddLineType(KxLineType* type);
    /// Deletes the visible data set of the type's name; the type object stays the caller's.
    void DeleteLineType(KxLineType* type);
    /// The visible type of the DXF-safe name (trimmed on the right), else the one sharing the longest
    /// start; null for an empty name or no match.
    KxLineType* SeekBestLineType(const QString& name);
    /// A copy for editing: every data set copied, expanded, its line-type references bound to the copy;
    /// not modified.
    std::unique_ptr<KxLineTypes> CopyLineTypes();
    /// Every draw item with a layer gets the layer of the same name in the table.
    void UpdateLayerPointers(KxLayers* layers);
    /// Every symbol item with a symbol gets the table's symbol of the same name.
    void UpdateSymbolPointers(KxSymbols* symbols);
    /// Binds every type to the drawing context; every area item gets the pattern of the same name.
    void UpdatePatternPointers(KxPatterns* patterns);

    /// How often a type was made for a missing name with report, and how often a negative number was
    /// asked for.
    int GetMissingNameCount() const { return m_missingCount; }
    int GetNegativeNumberCount() const { return m_negativeCount; }

    KxLineTypeDC* GetLineTypeDC() const { return m_pDC.get(); }
    /// Takes the drawing context (owned) and binds every type to it.
    void SetLineTypeDC(KxLineTypeDC* dc);
    kxw::DC* GetDC() const;
    void SetDC(kxw::DC* dc);

    /// Scope 3 (Lokal) for 0, the temporary scope 4 otherwise.
    int GetDefaultScope(int withTemporary) const override;

    // ---- Data-set operations --------------------------------------------------------------------

    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;

private:
    /// Reads one type of the sectioned or the old layout; see LoadDataSet.
    KxLineType* LoadSectioned(KxFile& file, int64_t& line);
    KxLineType* LoadOldLayout(KxFile& file, int64_t& line);
    void MakeBuiltInTypes();
    /// The chain of the definition lines (metafile records) read on the scratch drawing.
    int ExpandSectioned(KxLineType* type, class KxDrawBase& scratch);
    /// The chain of the old-layout records; the period is scaled by the last scale factor.
    int ExpandOldLayout(KxLineType* type);
    /// Binds every type to the drawing context and every line item's line type to this table's type of
    /// its name.
    void UpdateLineTypePointers();
    KxLineType* FindNumber(int number);

    std::unique_ptr<KxLineTypeDC> m_pDC;
    int m_expanded = 0;
    int m_oldLayout[kFileScopeCount] = {};
    int m_missingCount = 0;
    int m_negativeCount = 0;
};
