#pragma once
// KxNASLoadFunctionsDialog: "Zusätzliche Funktionen" / "Datenherkunft", the styles of the line page of the NAS
// import for the function values of the features (class "_" value; a tick, line colour, line type, weight, fill
// colour, pattern, factor, rotation) or for their data origins (a tick, line colour, line type, weight). The
// styles are kept per value in the user's settings (section "NASLoadFunctionsDialog" or "NASLoadOriginsDialog",
// the value as the key); the page's value list gets them as completed entries "tick|value|style" with the weight as
// its index among the line weights, which the import reads.
//
// The page uses it shown (modal; OK rebuilds the value list from the rows and stores the styles) or not shown, to
// complete its list from the stored styles (LoadValueSettings, then StoreValueSettings). Shown, the panel below the
// list edits the selected row: line type, colour and weight with the line sample, and in functions mode pattern,
// fill colour, factor and rotation with the pattern sample; a double click on a colour column or a click on a swatch
// chooses that colour.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class KxListCtrl;
class KxPaintClickFilter;
class QPainter;

class KxNASLoadFunctionsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10236;
    static constexpr unsigned kList = 10236;
    static constexpr unsigned kResetButton = 10255;
    static constexpr unsigned kGroup = 10252;
    static constexpr unsigned kLineTypeCombo = 10253;
    static constexpr unsigned kLineSwatch = 10237;
    static constexpr unsigned kWeightCombo = 10240;
    static constexpr unsigned kLineSample = 10239;
    static constexpr unsigned kPatternCombo = 10247;
    static constexpr unsigned kFillSwatch = 10238;
    static constexpr unsigned kFactorEdit = 10248;
    static constexpr unsigned kRotationEdit = 10249;
    static constexpr unsigned kPatternSample = 10250;

    /// The page's class list (may be null), its function (mode 0) or origin list (mode 1), both the page's.
    KxNASLoadFunctionsDialog(KxListCtrl* classes, QStringList& values, int mode, kxw::Wnd* parent = nullptr);
    ~KxNASLoadFunctionsDialog() override;

    /// The distinct values of the value list, each with its stored style ("1|" when none is stored).
    void LoadValueSettings();
    /// Not shown: every entry of the value list completed from its setting. Shown: the settings from the rows.
    void StoreValueSettings();
    /// The settings key of a value: "=", "[", "]", CR and LF as "%XX", so that any value reads back as its key.
    static QString SettingsKey(const QString& value);
    /// The settings of the distinct values, in their order.
    const std::vector<QString>& GetSettings() const { return m_settings; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    QString GetListFile() const;

    /// Fills the rows from the value list; with `reset` from the class rows instead.
    void FillValueList(int reset);
    /// Asks first; on "Ja" the rows come from the class rows again.
    void OnReset();

    /// The current row into the panel: "Eigenschaften von <value>" and its style.
    void ShowCurrentRow();
    /// The panel's style into the current row where it differs; true when the row changed.
    bool ApplyPanel();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void AddPanelBands();
    void CreateValueList();
    /// The panel's combo boxes filled from the application's line types, the weights and the patterns.
    void FillCombos();
    /// The colour chooser on the line (false) or fill colour (true); a chosen colour goes into the row.
    bool ChooseColour(bool fill);
    void OnListClick(kxw::WPARAM click, kxw::LPARAM list);
    void OnLButtonDown(kxw::WPARAM, kxw::LPARAM point);
    void OnPanelChanged();
    /// The swatches, the line sample and (functions) the pattern sample of the panel.
    void PaintPanel(QPainter& painter);
    /// Sets an edit's text without the dialog taking it as the user's change.
    void ShowText(unsigned id, const QString& text);
    QString SelectedText(unsigned comboId, const QString& fallback) const;

    /// The style fields of the mode.
    int StyleFields() const { return m_mode == 0 ? 7 : 3; }
    /// The row texts of an entry (null when it gets no row) and its tick.
    bool RowOf(const QString& entry, int reset, QStringList& texts, int& tick) const;
    int ClassRow(const QString& name) const;

    KxListCtrl* m_pClasses = nullptr;
    int m_mode = 0;
    QStringList& m_values;
    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<QString> m_settings;
    QStringList m_names;
    int m_nWidth = 0;
    int m_nHeight = 0;
    // The panel: the style of the current row.
    std::uint32_t m_lineColour = 0;
    QString m_strLineType = QStringLiteral("1");
    QString m_strWeight = QStringLiteral("0.13 mm");
    std::uint32_t m_fillColour = 0;
    QString m_strPattern = QStringLiteral("SOLID");
    double m_dFactor = 1.0;
    double m_dRotation = 0.0;
    bool m_bShowing = false;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;

    KXW_DECLARE_MAP();
};
