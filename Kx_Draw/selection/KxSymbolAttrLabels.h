#pragma once
// KxSymbolAttrLabels: the text labels that the task "Symbolattribute beschriften" stacks beside point symbols - the
// point name, its world coordinates, its height, its object type's code, meaning and short text and its attribute
// values - from a list of label parameter rows, and their writing into one or several plans.
//
// A point symbol (element type 2) carries "name|code|attribute 1|attribute 2|..." as its text, its insertion point
// x, y (plan cm), its height z (m) and its size (plan cm). Each parameter row names one item (0 name, 1 east, 2 north,
// 3 height, 4 code, 5 meaning, 6 short text, 7 + k - 1 attribute k), whether it is labelled, whether its label reads
// "prefix = value" or the value alone, its decimals, text height (mm on paper), font, pen colour and layer pattern.
// The rows are labelled in list order: the first label stands right of the symbol (or at its centre), every further
// one 1.6 text heights lower. Row texts (settings) read "item|on|prefix|decimals|size|font|colour|layer".
//
// Object types are only looked up, never made: labelling a symbol of an unknown code adds nothing to the
// application's object types; its code is shown with an empty meaning and short text.
//
// UI thread only.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

class KxDrawBase;
class KxDrawSheet;
class KxFeedback;
class KxLayer;
class KxLayers;
class KxObjectType;
class KxObjectTypes;
struct tagDRAWDESC;

/// One label parameter row.
struct tagATTRPARAM
{
    int nItem = 0;      ///< 0 to N + 6 (N attributes at most), see KxSymbolAttrLabels
    int bOn = 0;        ///< the item is labelled
    int bPrefix = 0;    ///< 1: "prefix = value", 0: the value alone
    int nDecimals = 0;  ///< decimals of items 1 to 3; 0 for the others
    double dSize = 1.8; ///< text height (mm on paper)
    int nFont = 0;      ///< font number 0 to 9
    int nColor = 0;     ///< the text's pen colour value (RGB with the own-colour bit, else from the layer)
    QString strLayer;   ///< layer pattern: empty the symbol's layer, "*" stands for the symbol's layer name
};

class KxSymbolAttrLabels
{
public:
    enum Item : int
    {
        kName = 0,
        kEast = 1,
        kNorth = 2,
        kHeight = 3,
        kCode = 4,
        kMeaning = 5,
        kShortText = 6,
        kFirstAttribute = 7,
    };
    /// Strings: the forms of items 0 to 6 and of attributes in the list, the label prefixes of items 0 to 6.
    static constexpr unsigned kItemFormsText = 12734;
    static constexpr unsigned kAttributeFormsText = 12735;
    static constexpr unsigned kPrefixText = 12736;
    /// Heights within this (m) count as zero for "heights not zero".
    static constexpr double kZeroHeight = 5e-6;

    struct Options
    {
        double offsetX = 0.0;   ///< plan cm, added to the start point
        double offsetY = 0.0;   ///< plan cm
        int centre = 0;         ///< the labels start at the symbol's centre (else right of the symbol)
        int heightsNotZero = 0; ///< a height of zero gives no value
        int multiLine = 0;      ///< consecutive rows of equal style make one text of several lines
        int closeGaps = 1;      ///< rows without a value are left out where possible
        int transparent = 1;    ///< text background transparent (else the layers' background colour)
    };

    /// The row texts before the settings are loaded, N + 7 of them (N = maxAttributes).
    static QStringList DefaultRows(int maxAttributes);
    /// The settings key of list position `position`: ATTPAR_N, _X, _Y, _H, _C, _D, _S, then ATTPAR_1 to ATTPAR_N.
    static QString RowKey(int position);
    /// Reads a row text; an item outside 0 to maxAttributes + 6, an on flag other than 0 or 1 and a font of 10 or
    /// more (or below 0) become 0. A prefix other than 0 or 1 becomes 0, decimals stay within 0 to 12.
    static tagATTRPARAM ParseParam(const QString& row, int maxAttributes);
    /// "%d|%d|%d|%d|%.2f|%d|%d|" of the fields, then the layer pattern.
    static QString FormatParam(const tagATTRPARAM& param);
    /// All fields equal, sizes within 1e-4 (mm).
    static bool IsSameParam(const tagATTRPARAM& a, const tagATTRPARAM& b);

    /// Labels looked up in `types` (may be null: no type is known). Layers made for label layers go into the layer
    /// table of the plan written.
    explicit KxSymbolAttrLabels(KxObjectTypes* types);

    void SetParams(std::vector<tagATTRPARAM> params);
    const std::vector<tagATTRPARAM>& GetParams() const { return m_params; }
    void SetOptions(const Options& options) { m_options = options; }
    const Options& GetOptions() const { return m_options; }

    /// The text elements (the caller's) of the symbol's labels on `sheet`, appended to `out`; with styles each
    /// takes its row's colour and label layer (made when missing), without them the symbol's layer. The number
    /// appended; building stops at a text that cannot be allocated.
    std::int64_t BuildLabels(KxDrawSheet& sheet, const tagDRAWDESC* symbol, std::vector<tagDRAWDESC*>& out,
                             bool styles);
    /// The label of one row: "prefix" (when the row and `withPrefix` ask for it) followed by the value. East and
    /// north are the world coordinates of the plan point (x, y) on `sheet`.
    QString FormatLabel(const tagATTRPARAM& param, const QString& name, const KxDrawBase& sheet, double x, double y,
                        double z, const KxObjectType* type, const QString& code, const QStringList& attributes,
                        bool withPrefix) const;
    /// The next row after `row` (up to `last`) that is on; it joins the text of `row` when it has the same size
    /// (within 1e-4), font, colour and layer pattern. -1 when there is none or it differs.
    int GetNextSameRow(int row, int last) const;
    /// A row without a value may be left out: close gaps is on and no later row up to `last` that is on shows its
    /// value alone (such rows keep their line).
    bool CanCloseGap(int row, int last) const;
    /// The layer of the pattern for a label of a symbol on `symbolLayer`: the pattern with "*" replaced by the
    /// symbol's layer name (an empty pattern: that name); a name missing in `layers` is added as a copy of the
    /// symbol's layer. The symbol's layer without a table.
    KxLayer* GetLabelLayer(const QString& pattern, KxLayer* symbolLayer, KxLayers* layers);

    /// The symbols on visible layers in drawing order, with onlySelected the selected ones among them.
    static std::vector<tagDRAWDESC*> CollectSymbols(const KxDrawSheet& sheet, bool onlySelected);
    /// Their number.
    static std::int64_t CountSymbols(const KxDrawSheet& sheet, bool onlySelected);

    /// Writes the labels of the symbol into the sheet with undo, each right behind the element that was the
    /// sheet's last before them (so one symbol's texts stand in reverse order); the number written.
    std::int64_t WriteLabels(KxDrawSheet& sheet, const tagDRAWDESC* symbol);
    /// Labels the symbols of every plan, one undo group per plan under `groupId` (0: one plan). Every group is
    /// opened before anything is written: when one cannot be opened (the undo memory's group-size question is
    /// answered with cancel through `feedback`) no plan changes and -1 is returned; else the number of texts.
    std::int64_t WritePlans(const std::vector<KxDrawSheet*>& plans, bool onlySelected, std::uint64_t groupId,
                            KxFeedback& feedback);

private:
    /// The last row that is on and gives a label (its value when close gaps is on); -1 when none does.
    int LastLabelledRow(const QString& name, const KxDrawSheet& sheet, const tagDRAWDESC* symbol,
                        const KxObjectType* type, const QString& code, const QStringList& attributes) const;
    /// The text element of a label at (x, y) for the symbol; null when it cannot be allocated.
    tagDRAWDESC* MakeText(KxDrawSheet& sheet, const tagATTRPARAM& param, const QString& text, double x, double y,
                          const tagDRAWDESC* symbol, bool styles);
    const KxObjectType* TypeOf(const QString& code) const;

    KxObjectTypes* m_pTypes = nullptr;
    std::vector<tagATTRPARAM> m_params;
    Options m_options;
    /// Label layers found per pattern, symbol layer and layer table (forgotten at each write over plans and at new
    /// parameters).
    std::map<std::tuple<QString, const KxLayer*, const KxLayers*>, KxLayer*> m_layers;
};
