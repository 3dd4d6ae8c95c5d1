#pragma once
// KxObjectTypes: the table of object types (feature codes) of the application (KxCoreServices::
// GetObjectTypes), a data-set store keyed by code (letter case ignored) that owns its KxObjectType objects:
//  - the files OBJTYPE.DAT of scopes 1 (global), 2 (regional) and 3 (local), and the temporary scope 4
//    (memory only) where the types made automatically for unknown codes live;
//  - the default object type (empty code), whose attribute definitions every type without its own
//    inherits; after loading the local scope always holds one;
//  - the text forms of object information (tag_OBJINFO: "CODE" or "CODE|attributes", or the old
//    fixed-column block) and of line information (tag_LINEINFO: "CODE|linecode|attributes");
//  - the link method of measured points with its two parameters and the seven line codes, the field
//    widths of the old fixed-column layout and where it keeps the line code, horizon codes (HZ01-HZ99)
//    and Elling-position codes (EP01-EP99).
//
// Lookup by code goes through a hash of the codes asked for (case-folded) in front of the store's ordered
// map; the hash is dropped whenever data sets are added or freed (InvalidateLookup after other edits of
// the store through KxData).
//
// The dialogs (single type, table, line codes, old layout, point-code converter) are not part of this
// class: it asks for them through decisions of its feedback (with the edit-new-types flag set, every type made
// for an unknown code is shown in the single object-type dialog until the user cancels one), and the old
// line-code position is asked once (KxOldInfoDialog) or set before (SetOldLineInfo). UI thread only.

#include "files/KxData.h"
#include "files/KxDataMark.h"
#include "objects/KxAttrExchangeChanges.h"
#include "objects/KxAttrExchangeRows.h"
#include "objects/KxObjectType.h"
#include "objects/KxPkuTable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class KxCoreServices;
class KxFeedback;
class KxPointArray;
class KxReports;
class KxLayer;
class KxLayers;
class KxLineType;
class KxLineTypes;
class KxStringList;
class KxSymbol;
class QRect;
namespace kxw
{
class ComboBox;
class DC;
} // namespace kxw

class KxObjectTypes : public KxData
{
public:
    enum Scope : int
    {
        kGlobal = 1,
        kRegional = 2,
        kLocal = 3,
        kTemporary = 4,
    };
    /// Number of line codes of the link method 3.
    static constexpr int kLineCodeCount = 7;
    /// Number of fields of the old fixed-column layout after the code.
    static constexpr int kOldInfoFields = 7;

    /// With load set (the application's table): names the files OBJTYPE.DAT and loads them
    /// (LoadObjectTypes). Link method 0 with the default line codes, edit-new-types flag 1.
    /// `feedback` (not owned; null: the silent one) takes the table's questions, those of the load included.
    explicit KxObjectTypes(int load = 0, KxFeedback* feedback = nullptr);
    /// Saves when types were added to a file scope (SaveData(1)), frees the types.
    ~KxObjectTypes() override;

    /// A deep copy (not loaded, not modified), its types linked to its own default type.
    std::unique_ptr<KxObjectTypes> CopyObjectTypes();
    /// Reads the scope files; makes a local default type when the visible one is missing or not local.
    void LoadObjectTypes();
    using KxData::SaveData;
    /// With onlyIfPending and nothing added to a file scope since the last save: 1 without writing; else
    /// KxData::SaveData. The pending count becomes 0 either way.
    int SaveData(int onlyIfPending);
    void Reset() { m_pendingSaves = 0; }
    int GetPendingSaves() const { return m_pendingSaves; }
    /// What the table holds at a moment: its data sets and its save state.
    struct Mark
    {
        KxDataMark sets;
        int modified = 0;
        int pendingSaves = 0;
    };
    Mark MarkTypes();
    /// Takes the table back to the mark: the types entered since go, and the table saves as it would have then.
    /// For a process that runs many inputs one after the other, once nothing the input made (drawings, object
    /// information) holds one of its types.
    void ForgetTypesSince(const Mark& mark);

    // ---- Types ------------------------------------------------------------------------------------------

    /// The visible type of the code (trimmed; convert: ConvertCode), found ignoring case; with create a
    /// missing one is made from the default parameters in the temporary scope. Null otherwise.
    KxObjectType* GetObjectType(const QString& code, int create, int convert);
    KxObjectType* GetDefObjectType(int create) { return GetObjectType(QString(), create, 1); }
    /// A new type for the code (caller owns, not added); null for an empty code.
    std::unique_ptr<KxObjectType> CreateNewObjectType(const QString& code);
    /// Adds a prepared type (the table takes it); scope -1: local. KxData::AddDataSet's result.
    int AddObjectType(std::unique_ptr<KxObjectType> type, int scope);
    /// A new type (caller owns) whose code counts up the last code in key order.
    std::unique_ptr<KxObjectType> GetFreeObjectType();
    /// Code of the first visible type on that layer (case-sensitive), else the default type's code.
    QString GetCodeOfDxfLayer(const QString& layerName);
    /// The largest own attribute count of the visible types (0 without types).
    int GetMaxAttCount();
    void SetDefaultParameters(const QString& definition) { m_defaultParameters = definition; }
    /// The stored text; else the default type's definition; else the built-in default parameters.
    QString GetDefaultParameters();
    /// Sets the edit-new-types flag, the edit scope becomes -1; the previous flag.
    int EditNewObjectTypes(int on);
    int GetEditScope() const { return m_editScope; }
    void SetEditScope(int scope) { m_editScope = scope; }
    /// Lets the user choose codes of the list (KxObjectCodeDecision); `selection` (may be null) holds the
    /// indices to preselect and receives the chosen ones. The number chosen; 0 for an empty list or nothing
    /// chosen.
    std::int64_t SelectCode(const QString& title, const QStringList& codes, std::vector<std::int64_t>* selection,
                            int multiple, KxFeedback& feedback);
    /// The object type for drawing elements of the layer with the symbol (points) or line type (lines; null:
    /// the layer's): the user chooses among all codes, the first visible type of that layer, symbol and line
    /// type preselected; without a choice a new type named after the layer is added in the default scope.
    /// The default type when nothing else results.
    KxObjectType* GetObjTypeOfLayer(KxLayer* layer, KxSymbol* symbol, KxLineType* lineType, KxFeedback& feedback);
    /// Lets the user edit the whole table `table` (the caller's copy of the application's table) in the table dialog
    /// (KxObjectTypeTableDecision); `warn`: ask before the changes are taken over. 1 when the copy was changed and
    /// saved (the caller puts it in place), else 0.
    static int EditTable(KxObjectTypes* table, int warn, KxFeedback& feedback);
    /// Lets the user exchange an attribute type between the list's value column and the points' attributes
    /// (KxAttrExchangeDecision); `changes` (may be null) collects the values stored in the points. 0 when cancelled,
    /// 1 when only the list changed, 2 when points changed.
    static int ExchangeAttribute(KxPointArray& points, KxAttrExchangeRows& rows, int attributeType,
                                 KxAttrExchangeChanges* changes, KxFeedback& feedback);
    /// Appends a record for each pair of parts (number, name) of the "|"-separated text while the number part is
    /// not empty (no value, no slot); the vector's size.
    static int BuildAttributeVector(const QString& text, std::vector<tag_ATTRIB>& records);
    /// Lets the user choose the attribute slot of each record (KxAttributeAssignmentDecision); on confirmation the
    /// slots are written back and the result is 1, else 0 and the records stay.
    static int EditAttributeAssignment(std::vector<tag_ATTRIB>& records, KxFeedback& feedback);
    /// Binds every type's layer again by name in that table.
    void UpdateLayerPointers(KxLayers* layers);
    /// Widens every type (all scopes) to `count` attribute slots in place, so that the object information that
    /// points to a type stays valid when the number of attribute slots grows.
    void GrowAttributeSlots(int count);
    /// Drops the code lookup hash.
    void InvalidateLookup() { m_lookup.clear(); }

    // ---- Object information -----------------------------------------------------------------------------

    /// Fills the record from its text; unknown codes create types. oldLayout: the fixed-column block.
    void ObjInfoFromString(const QString& text, tag_OBJINFO* info, int oldLayout, int convert);
    std::unique_ptr<tag_OBJINFO> ObjInfoFromString(const QString& text, int oldLayout, int convert);
    /// The code, plus "|" and the attribute text when that is not empty.
    static QString ObjInfoToString(const tag_OBJINFO& info);
    static QString CodeFromObjInfo(const tag_OBJINFO& info);
    static void CopyObjInfo(tag_OBJINFO* to, const tag_OBJINFO& from);
    /// No type and no attributes.
    static void ResetObjInfo(tag_OBJINFO* info);
    static int IsEqualInfo(const tag_OBJINFO* a, const tag_OBJINFO* b);
    static int IsEqualInfo(const QString& a, const QString& b) { return a == b ? 1 : 0; }
    /// Null types first; codes as keys ignoring case; then slots 0 to MAXATT - 1 untrimmed.
    static int CompareObjInfo(const tag_OBJINFO& a, const tag_OBJINFO& b);
    /// A default type takes the type of `from`, empty slots take its values; 1 when anything changed.
    static int CompleteInfo(tag_OBJINFO* info, const tag_OBJINFO& from);
    /// The value of the slot without leading and trailing blanks; empty for a negative or missing slot.
    static QString GetValueOfAtt(const tag_OBJINFO& info, int slot);
    static QString GetValueOfAtt(const tag_OBJINFO& info, const QString& name);
    static QString GetValueOfAtt(int type, const tag_OBJINFO& info);
    /// Writes slot 0 to MAXATT - 1 as given; FALSE (nothing changed) outside.
    static int SetValueOfAtt(tag_OBJINFO* info, int slot, const QString& value);
    static int SetValueOfAtt(tag_OBJINFO* info, const QString& name, const QString& value);
    static int HasUndefAttribs(const tag_OBJINFO& info);
    /// Core setting MAXATT; 8 outside the suite.
    static int GetMaxAtt();

    // ---- Line information and line codes ----------------------------------------------------------------

    int GetLinkMethod(int* first, int* second, std::vector<QString>* codes) const;
    void SetLinkMethod(int method, int first, int second, const std::vector<QString>* codes);
    /// The seven line codes: the defaults, each replaced by its value of section "TachyLineLink".
    static void GetLinecodes(std::vector<QString>& codes);
    /// Negative position: "CODE|linecode|attributes"; else the old layout with the line code in that field.
    void LineInfoFromString(const QString& text, tag_LINEINFO* info, int position);
    static QString LineInfoToString(const tag_LINEINFO& info);
    static QString CodeFromLineInfo(const tag_LINEINFO& info);
    static void CopyLineInfo(tag_LINEINFO* to, const tag_LINEINFO& from);
    static void ResetLineInfo(tag_LINEINFO* info);
    /// Codes and attribute texts equal (case-sensitive); line codes not compared.
    static int IsEqualInfo(const tag_LINEINFO* a, const tag_LINEINFO* b);
    static void LineInfoToObjInfo(tag_OBJINFO* to, const tag_LINEINFO& from);
    static void ObjInfoToLineInfo(tag_LINEINFO* to, const tag_OBJINFO& from);
    static int CompleteInfo(tag_OBJINFO* info, const tag_LINEINFO& from);
    /// The field of the old layout that holds the line code (0: none of its own); -1 while unknown (not asked).
    int GetOldLineInfo() const { return m_oldLineInfo; }
    void SetOldLineInfo(int position) { m_oldLineInfo = position; }
    void ResetOldLineInfo() { m_oldLineInfo = -1; }
    /// Width of field 0-7 of the old layout (field 0: the 4-column code); label when asked.
    int GetOldInfoLen(int field, QString* label);

    // ---- Horizon and Elling-position codes --------------------------------------------------------------

    static int GetHorizon(const QString& code);
    static int GetHorizon(const tag_OBJINFO& info) { return GetHorizon(CodeFromObjInfo(info)); }
    static QString GetHorizonCode(int horizon, int mixed);
    static void GetHorizonCode(int horizon, tag_OBJINFO* info, int mixed);
    static int IsHorizonCode(const QString& code, int horizon);
    static int IsHorizonCode(const tag_OBJINFO& info, int horizon);
    static int IsValidHorizon(int horizon) { return horizon >= 1 && horizon <= 99 ? 1 : 0; }
    static int GetEllingPos(const QString& code);
    static int GetEllingPos(const tag_OBJINFO& info, int* first, int* second);
    static QString GetEllingCode(int position);
    static void GetEllingCode(int position, int first, int second, tag_OBJINFO* info);
    static int IsEllingCode(const QString& code, int position);
    static int IsEllingCode(const tag_OBJINFO& info, int position);
    static int IsValidEllingPos(int position) { return position >= 1 && position <= 99 ? 1 : 0; }

    // ---- KxData -----------------------------------------------------------------------------------------

    int AddDataSet(KxDataSet* set) override;
    int AddDataSet(const QString& name, int scope, void* data, int visible) override;
    void DeleteData(void* data) override;
    void* CopyData(const void* data) const override;
    int CompareData(const void* a, const void* b) const override;
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;
    void SaveComment(KxFile& file, int scope) override;

private:
    KxObjectType* AddNewObjectType(const QString& code, int scope, int convert);
    /// The single object-type dialog for a type made for a layer; 1 when confirmed (*scope the chosen scope).
    static int EditTypeOfLayer(KxObjectType& type, const QString& layerName, KxLineType* lineType, int* scope,
                               KxFeedback& feedback);
    /// Adds a visible data set of the type's code (scope 4: temporary); the table takes the type when added.
    int AddTypeDataSet(std::unique_ptr<KxObjectType> type, int scope);
    void UpdateDefObjTypePointers();
    void LoadOldInfoLengths();
    static KxObjectTypes* AppTable();

    int m_pendingSaves = 0;
    int m_linkMethod = 0;
    int m_linkFirst = 0;
    int m_linkSecond = 0;
    std::vector<QString> m_lineCodes;
    int m_oldLineInfo = -1;
    std::array<QString, kOldInfoFields> m_oldInfoEntries;
    int m_oldInfoLoaded = 0;
    int m_editNewTypes = 0;
    int m_editScope = -1;
    QString m_defaultParameters;
    QHash<QString, KxObjectType*> m_lookup;

    // ---- Point-code conversion through the PKU table (KxObjectTypesPku.cpp) -----------------------------

public:
    /// The PKU file in use; when none is named, the first "*.PKU" file of the program's data folders.
    QString GetPkuFileName();
    void SetPkuFileName(const QString& name) { m_pkuFileName = name; }
    /// Loads the table of GetPkuFileName (the set-up dialog is the user interface's); nonzero when a table with
    /// entries is in use.
    int InitPkuConvert();
    /// Converts the 16-character name (and, with `info`, its object information) through the table: direction
    /// 1 field name to office name, 0 back. Without a loaded table nothing changes and the result is 0, else 1.
    int ConvertPointAndInfo(char16_t name[16], tag_OBJINFO* info, int direction);

private:
    QString m_pkuFileName;
    KxPkuTable m_pkuTable;
    bool m_pkuLoaded = false;

    // ---- Object-type list, code lists and boxes, attribute queries and assignment (KxObjectTypesLists.cpp; the
    // list in KxObjectTypesReport.cpp, the combo boxes in ui/KxObjectTypeBoxes.cpp) ---------------------------------

public:
    /// Writes the object-type list through the templates "ObjType.List1" (the scopes in use: "$SCOPE", "$FILE") and,
    /// per visible type (the default type first), "ObjType.List2" to "ObjType.List5"; with `show` the list file is
    /// shown. `reports`: the report writer the list goes into (the program's; null: nothing is written, 0). The result
    /// of loading "ObjType.List1" when that fails, else 1.
    int Report(int show, KxReports* reports);
    /// Empties the combo box and fills it: with `withQuery` first "?" (no type), then the description of every
    /// visible type (the type as item data); selects GetBoxIndex(code) when there is one. 0 when the box refuses an
    /// item, else 1. (A user-interface operation, defined in ui/KxObjectTypeBoxes.cpp.)
    int FillTextBox(kxw::ComboBox* box, const QString& code, int withQuery);
    /// The first item whose type's code is `code` (case ignored; items without a type stand for "?"); else the last
    /// item without a type; else -1. (Defined in ui/KxObjectTypeBoxes.cpp.)
    int GetBoxIndex(kxw::ComboBox* box, const QString& code) const;
    /// Empties the list and adds every visible code once; the count.
    int FillCodeList(KxStringList& codes);
    /// Adds (once each) the own attribute names of every visible type whose attribute type is `type` (-1: all
    /// names); a list still empty for a type of 0 or more gets all names. The list's count.
    int GetAttributesOfType(KxStringList& names, int type);
    /// Entry `index` of the sorted list of all attribute names; empty outside.
    QString GetAttName(int index);
    /// Appends, for every visible type with (inherited) attributes, "symbol|code|name|name..."; then sorts the
    /// vector (ordinal, case significant). Its size.
    std::int64_t CollectSymbolsAndAttributes(std::vector<QString>& entries);
    /// Writes each record's value into its attribute slot (index 0 to MAXATT - 1; others are not written); when the
    /// record's type has no own attributes, it gets slots 0 to the highest written, named after the records
    /// ("Leer (n)" between them, type Frei), and the application's table is marked modified. The number written.
    static int AssignAttributes(tag_OBJINFO* info, std::vector<tag_ATTRIB>& records);
    /// Record i takes the integer of part i of the "|"-separated text as its slot (-1 for an empty part); the
    /// vector's size.
    static int SetAttributeIndices(const QString& text, std::vector<tag_ATTRIB>& records);
    /// The records' slots joined by "|"; the vector's size.
    static int GetAttributeIndices(const std::vector<tag_ATTRIB>& records, QString& text);
    /// Lets the user edit the seven line codes (KxLineCodesDecision); on confirmation `codes` takes them and the
    /// result is 1, else 0 and `codes` stays.
    static int EditLinecodes(std::vector<QString>& codes, KxFeedback& feedback);
    /// The field of the old layout that holds the line code: while none is stored, asks once (KxOldInfoDecision)
    /// with the link method, and a confirmed answer stores method and field. -1 when cancelled (nothing stored).
    int GetOldLineInfo(KxFeedback& feedback);
    /// With `ask`, lets the user edit the renaming table (KxRenameTableDecision): 1 when confirmed; the table as
    /// the dialog leaves it is in use either way. Without, InitPkuConvert().
    int InitPkuConvert(int ask, KxFeedback& feedback);

    // ---- Choice of a point's or a line's object type, previews (KxObjectTypesChoice.cpp; the drawing in
    // drawing/KxObjectTypesPreview.cpp) ------------------------------------------------------------------

public:
    /// Lets the user choose the object type of the line `name` (KxLineInfosDecision); when confirmed the record takes
    /// the type (its attributes stay) and the result is 1, else 0 and nothing changes.
    int QueryLineInfos(const QString& name, tag_OBJINFO* info, KxFeedback& feedback);
    /// The same for a point by code or description (KxPointInfosDecision, the trimmed name as title).
    int QueryPointInfos(const QString& name, tag_OBJINFO* info, KxFeedback& feedback);
    /// The line-information form: the type and the line code.
    int QueryPointInfos(const QString& name, tag_LINEINFO* info, KxFeedback& feedback);
    /// The types, in table order, whose effective line type (own, else the layer's) equals `lineType`
    /// (KxLineType::CompareTo); every type without a filter.
    std::vector<KxObjectType*> GetTypesOfLineType(const KxLineType* lineType);
    /// The line dialog's row of the type: "code|description|line type (or "Von Layer")|spline "x" or " "|pattern|
    /// colour as a number|weight text|layer".
    static QString GetLineInfosRow(const KxObjectType& type);
    /// The colour (COLORREF) a type is shown in: its own RGB colour, else its layer's; black without a type.
    static std::uint32_t GetPreviewColor(const KxObjectType* type);
    /// The preview text of the modes 0 to 4 (code, short description, description, layer name, weight), empty for
    /// the drawn modes 5 to 8, for modes 9 and above and without a type.
    static QString GetPreviewText(const KxObjectType* type, int mode);
    /// Draws the drawn modes into the device rectangle: 5 filled in the type's colour, 6 its symbol centred (side
    /// the smaller extent minus 2), 7 a horizontal line sample of its line type (else the layer's, else type 1), 8
    /// its pattern; `cmToPixel` is the device's pixels per centimetre. The symbols, line types and patterns are those
    /// of `core`. Nothing for other modes, without a type or while no core application runs.
    static void DrawPreview(const KxObjectType* type, kxw::DC& dc, const QRect& rect, int mode, double cmToPixel,
                            KxCoreServices& core);
    /// A horizontal sample of the line type (null: nothing) from 2 pixels inside the left edge to 2 inside the right
    /// edge at half height, in the colour (COLORREF) with a pen of width 1, through the device of `lineTypes` (the
    /// table the type belongs to; null: nothing).
    static void DrawLineSample(KxLineType* lineType, kxw::DC& dc, const QRect& rect, std::uint32_t colour,
                               double cmToPixel, KxLineTypes* lineTypes);
};
