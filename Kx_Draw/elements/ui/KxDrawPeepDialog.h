#pragma once
// KxDrawPeepDialog: "Durchblicke zeichnen", the modeless task that draws on the current sheet the outlines of the
// viewports of other sheets that show it (KxPeepholeOutlines), each labelled "<plan> - Durchblick <k>" on request,
// so that the working sheet tells which of its areas appear on which plan. A check list chooses the viewports; the
// layer, pen, line type and factor of the outlines and the label height are the dialog's; the preview shows the
// ticked viewports (the selected row in the selection colour); OK adds them as one undo step.
//
// Settings section "DrawPeepholeDialog" (FACTOR, STYLE, PEN, LFACT, TEXT, SIZE), written on OK.
//
// UI thread only.

#include "elements/KxPeepholeOutlines.h"
#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxDrawDoc;
class KxFeedback;
class KxListCtrl;

class KxDrawPeepDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12160;
    static constexpr unsigned kTaskId = 33133;
    static constexpr int kHeader = 11960;
    static constexpr int kList = 11905;
    static constexpr int kFactorEdit = 11926;
    static constexpr int kLabelsCheck = 11915;
    static constexpr int kHeightEdit = 11904;
    static constexpr int kLayerBar = 10510;

    /// The task on the current sheet of the drawing document shown by `view`.
    KxDrawPeepDialog(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* sheet);
    ~KxDrawPeepDialog() override;

    /// The drawing view's command 33133; null without a sheet or when the window cannot be made.
    static std::unique_ptr<KxDrawPeepDialog> Start(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* sheet,
                                                   KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The preview elements of a row: its outline, then its label when labels are on.
    const std::vector<tagDRAWDESC*>& RowElements(int row) const;

    bool OnInitDialog() override;
    void OnOK() override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    void OnLayerChanged() override;
    /// Key 15 the line type, key 17 the line-type factor of the picked line (the gap flag, key 18, is not taken).
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    KXW_DECLARE_MAP();

    void OnListChanged();
    void OnValuesChanged();
    void OnStyleButton();
    void OnLabelsClicked();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxFeedback& Feedback() const;
    void FillList();
    void BuildPreview();
    void FreePreview();
    void ReadValues();

    KxDrawDoc* m_pDocument = nullptr;
    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<KxPeepholeOutlines::Row> m_rows;
    std::vector<std::vector<tagDRAWDESC*>> m_preview;
    bool m_bReady = false;

    double m_dFactor = 1.0;
    QString m_strStyle;
    QString m_strLineFactor = QStringLiteral("1.00");
    int m_bLabels = 1;
    QString m_strSize = QStringLiteral("10.00");
};
