#pragma once
// KxLegendDialog (dialog 12560, "Legende"): the legends of a project on A4 page sheets of a drawing document. A
// check list offers the five kinds (point list with plane coordinates, with heights, symbols/line types/patterns,
// the height-step colours and the slope shading of the terrain model); the option fields of the highlighted kind
// show beside it. OK draws every ticked kind on its own series of pages (KxPlanLegend), makes the first new page
// current and keeps the settings in section "PlanLegendDialog"; a text height below 0.1 mm (message 12563), no
// kind ticked (the highlighted one is ticked, with a beep) or no page made ("nothing done") keep it open.
//
// The project view's command 34028 ("Plan > Legende...") runs it modally through DrawLegend.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxCoorBase;
class KxDrawDoc;
class KxPaintClickFilter;
class QPainter;
class KxHexEdit;
class KxLayers;
class KxListCtrl;

class KxLegendDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 12560;
    static constexpr unsigned kTaskId = 34028;
    /// Control ids.
    enum : int
    {
        kLayerButton = 12517,
        kList = 12518,
        kSelectedOnly = 12561,
        kEastDecimals = 12563,
        kEastDecimalsSpin = 12564,
        kHeightDecimals = 12566,
        kHeightDecimalsSpin = 12567,
        kSymbolAsDefined = 12568,
        kSymbolFixed = 12569,
        kSymbolSize = 12570,
        kTextSize = 12571,
        kOnObjectLayer = 12572,
        kRowSpacing = 12574,
        kStepsText = 12575,
        kStepsPerRow = 12577,
        kStepsPerRowSpin = 12578,
        kSlopeText = 12579,
        kStepDecimals = 12581,
        kStepDecimalsSpin = 12582,
        kSlopeDecimals = 12584,
        kSlopeDecimalsSpin = 12585,
        kAngleStep = 12587,
        kLayerPreview = 12588,
    };

    /// Neither the project nor the document is owned.
    KxLegendDialog(KxCoorBase& project, KxDrawDoc& doc, kxw::Wnd* parent = nullptr);
    ~KxLegendDialog() override;

    /// The project view's "Legende...": the program's drawing document (made when there is none), the task 34028
    /// running on the project while the dialog runs, and the drawing's window shown after OK. The dialog's result.
    static int DrawLegend(KxCoorBase& project, kxw::Wnd* view);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    /// The pages the last OK made.
    int PagesMade() const { return m_pages; }
    KxListCtrl* GetList() const { return m_pList.get(); }

private:
    /// Shows the option controls of the highlighted kind.
    void ShowOptions();
    int SelectedKind() const;
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnSymbolMode();
    void OnLayer();
    /// The layer preview: the layer's name in its colour on the drawing's background.
    void PaintPreview(QPainter& painter) const;
    /// A click into the preview acts as the layer button.
    void OnPreviewClick(const QPoint& at);
    /// The legends of the ticked kinds; the pages made.
    int DrawTicked(double textHeight);

    KxCoorBase& m_project;
    KxDrawDoc& m_doc;
    KxLayers* m_pLayers = nullptr;
    std::uint32_t m_background = 0x00FFFFFFu; ///< the drawing's background, 0x00BBGGRR
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxHexEdit> m_pAngle;
    std::unique_ptr<KxPaintClickFilter> m_pPreviewEvents;
    int m_selectedOnly = 0;
    QString m_eastDecimals = QStringLiteral("3");
    QString m_heightDecimals = QStringLiteral("3");
    int m_symbolFixed = 0;
    QString m_symbolSize = QStringLiteral("3.0");
    int m_onObjectLayer = 0;
    QString m_rowSpacing = QStringLiteral("8.0");
    QString m_stepsPerRow = QStringLiteral("1");
    QString m_stepDecimals = QStringLiteral("3");
    QString m_angleStep = QStringLiteral("5.0000");
    QString m_slopeDecimals = QStringLiteral("2");
    QString m_textSize = QStringLiteral("1.8");
    QString m_layer = QStringLiteral("LEGENDE");
    int m_width = 0;
    int m_height = 0;
    int m_pages = 0;

    KXW_DECLARE_MAP();
};
