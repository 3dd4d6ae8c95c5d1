#pragma once
// KxPlanAxOptsDlg ("Parameter zum Zeichnen von Achsen"): the 28 drawing parameters of alignments in plans as a list
// grouped by theme (main line, stations, gradient pointer, high and low points), the current one edited with the
// editor that suits it - the line-type box for the line pattern, the symbol box for the symbols, a value field for
// the others - with a preview of the line type, of the symbol, or of the theme's symbol turned by the rotation being
// typed. OK stores the section "PlanAxesOptionsDlg" and the window in "PlanAxesOptionsBox"; Cancel writes nothing.
// Built without a window, LoadParameters reads the stored values (the builders and the parallels' default line
// type).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "plangen/KxPlanAxOptsParams.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <memory>

class KxFeedback;
class KxLineType;
class KxListCtrl;
class KxPaintClickFilter;
class KxSymbol;
class QPainter;

class KxPlanAxOptsDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10730;
    enum : int
    {
        kList = 10617,
        kThemeLabel = 10731,
        kTheme = 10732,
        kParameterLabel = 10733,
        kParameter = 10734,
        kEditorLabel = 10724,
        kValueEdit = 10736,
        kLineTypeBox = 10725,
        kSymbolBox = 10735,
        kPreview = 10627,
    };
    /// What the preview shows.
    enum Preview
    {
        SymbolPreview = 0,
        LineTypePreview = 1,
        NoPreview = 2
    };

    /// With a parent and the opening corner (screen; null: where the template puts it).
    KxPlanAxOptsDlg(kxw::Wnd* parent = nullptr, const QPoint* corner = nullptr, KxFeedback* feedback = nullptr);
    ~KxPlanAxOptsDlg() override;

    /// The defaults, then the stored section "PlanAxesOptionsDlg".
    void LoadParameters();
    const KxPlanAxOptsParams& Params() const { return m_params; }
    const QString& Value(KxPlanAxOptsParams::Key key) const { return m_params.Text(key); }

    bool OnInitDialog() override;
    void OnOK() override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    Preview GetPreview() const { return m_preview; }
    /// The symbol the preview draws and its rotation (the value typed for a rotation row, else 0).
    const KxSymbol* GetPreviewSymbol() const;
    double GetPreviewRotation() const;
    const KxLineType* GetCurrentLineType() const { return m_pLineType; }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnValueChange();
    void OnSymbolDropDown();
    void OnSymbolSelEndOk();
    void OnSymbolCloseUp();
    void OnLineTypeDropDown();
    void OnLineTypeSelEndOk();
    void OnLineTypeCloseUp();
    void OnTimer(unsigned id);

    void FillBoxes();
    void FillList();
    /// The editor of the current row.
    void ShowEditor();
    void Show(int id, bool shown);
    /// Selects the first entry of the box that begins with the text; its index or -1.
    static int SelectPrefix(kxw::ComboBox& box, const QString& text);
    void TakeLineType();
    void PutBoxText(kxw::ComboBox& box);
    void PaintPreview(QPainter& painter);
    void Redraw();
    int CurrentKey() const;

    QPoint m_corner;
    bool m_hasCorner;
    KxFeedback* m_pFeedback;
    KxPlanAxOptsParams m_params;
    QString m_value;
    Preview m_preview = NoPreview;
    const KxLineType* m_pLineType = nullptr;
    kxw::ComboBox m_symbols;
    kxw::ComboBox m_lineTypes;
    long m_width = 0;
    long m_height = 0;
    double m_factor = 1.2;
    bool m_ready = false;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
};
