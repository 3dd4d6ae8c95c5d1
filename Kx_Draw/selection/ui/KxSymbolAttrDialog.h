#pragma once
// KxSymbolAttrDialog: the drawing task "Symbolattribute beschriften" (template 12730, task 33131). It writes text
// labels beside the point symbols of the ticked plans - point name, east, north, height, the object type's code,
// meaning and short text and the attribute values - as the rows of its parameter list (KxAttrParList) say: which
// items, in which order, with which size, font, colour and layer; KxSymbolAttrLabels builds and writes them. The
// current plan shows the labels as a preview; OK writes them into every ticked plan, one undo group per plan under
// one shared undo id, and saves the rows and options (section "KxSymbolAttrDialog"). The plan list marks with "+"
// the plans that hold a selected symbol; check box 12721 restricts the labels to selected symbols.
//
// UI thread only.

#include "selection/KxSymbolAttrLabels.h"
#include "selection/ui/KxDrawMultiDialog.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class KxAttrParList;

class KxSymbolAttrDialog : public KxDrawMultiDialog
{
public:
    static constexpr unsigned kTemplateId = 12730;
    static constexpr unsigned kTaskId = 33131;
    /// Controls of the template.
    static constexpr unsigned kSymbolCount = 12711;
    static constexpr unsigned kTransparent = 12717;
    static constexpr unsigned kParamList = 12731;
    static constexpr unsigned kOffsetLabel = 12732;
    static constexpr unsigned kOffsetX = 12733;
    static constexpr unsigned kOffsetY = 12734;
    static constexpr unsigned kCentre = 12735;
    static constexpr unsigned kMultiLine = 12736;
    static constexpr unsigned kCloseGaps = 12737;
    static constexpr unsigned kHeightsNotZero = 12738;
    /// Strings: the symbol count, the list's column titles and its column prompts.
    static constexpr unsigned kSymbolCountText = 12731;
    static constexpr unsigned kColumnTitles = 12732;
    static constexpr unsigned kColumnPrompts = 12733;
    /// The settings section.
    static QString Section() { return QStringLiteral("KxSymbolAttrDialog"); }

    KxSymbolAttrDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxSymbolAttrDialog() override;

    /// The task on the view's sheet, or null when the sheet holds no symbol or the window cannot be made.
    static std::unique_ptr<KxSymbolAttrDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    /// Listed when the plan has symbols, marked when one of its selected elements is a symbol.
    int CanProcessSheet(KxDrawSheet* sheet, int* mark) override;
    bool OnInitDialog() override;
    /// Writes the labels into every ticked plan and saves the settings; when a plan refuses its undo group nothing
    /// is written and the dialog stays.
    void OnOK() override;
    void ChangeSheet(KxDrawSheet* sheet) override;
    /// The labels of the current plan's symbols as a preview.
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;

    // ---- Parameter rows ------------------------------------------------------------------------------------

    /// The list emptied and filled from the parameters in their order.
    void FillParamList();
    /// Reads the list's rows and the offsets back into the parameters; 1 when a parameter changed.
    int ReadParams();
    /// The parameter at list position `index`; kx::InvalidArgument outside.
    const tagATTRPARAM& GetParam(int index) const;
    int GetParamCount() const { return int(m_params.size()); }
    /// The two label forms of the row's item (value alone, prefix and value) as the list names them.
    QStringList GetRowForms(int row) const;
    /// The row's form (0 value alone, 1 prefix and value); the list is filled again.
    void SetRowForm(int row, int prefix);
    /// The colour column of rows without an RGB colour shows their layer's colour.
    void UpdateLayerColors();
    /// The parameters read back after the list changed, the preview redrawn when needed.
    void OnParamsEdited();
    /// The number of symbols of the current plan (the selected ones with `onlySelected`) in 12711.
    void UpdateSymbolCount();
    KxAttrParList* GetParamList() const { return m_pParamList.get(); }
    KxSymbolAttrLabels& GetLabels() { return m_labels; }
    /// 1 while the preview must be redrawn.
    int IsPreviewDirty() const { return m_bPreviewDirty; }

    void OnOptionChanged();
    void OnOnlySelected();
    void OnListSelChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheckChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void SetDefaults();
    void RegisterSettings();
    void AddBands();
    bool CreateParamList();
    /// The label options from the controls' members.
    void PushOptions();
    /// 12738 is enabled while the height row (position 3) is ticked.
    void EnableHeightsNotZero();
    /// The list row of a parameter: label form, decimals, size, font, colour, layer.
    QString RowText(const tagATTRPARAM& param) const;
    /// The parameter that a list row shows.
    tagATTRPARAM ParamOfRow(int row);
    /// Window size, list factor and every row text for SaveINI.
    void SaveParams();
    /// The sheet the task shows.
    KxDrawSheet* CurrentSheet() const;
    bool IsParamList(kxw::LPARAM lParam) const;

    int m_nMaxAttributes = 0;
    std::vector<QString> m_rowTexts;
    std::vector<tagATTRPARAM> m_params;
    std::unique_ptr<KxAttrParList> m_pParamList;
    KxSymbolAttrLabels m_labels;
    QString m_strOffsetX = QStringLiteral("0.0");
    QString m_strOffsetY = QStringLiteral("0.0");
    int m_bCentre = 0;
    int m_bHeightsNotZero = 0;
    int m_bMultiLine = 0;
    int m_bCloseGaps = 1;
    int m_bTransparent = 1;
    int m_bPreviewDirty = 1;
    long m_nWidth = 0;
    long m_nHeight = 0;
    double m_dFactor = 1.55;
    bool m_bReady = false;
};
