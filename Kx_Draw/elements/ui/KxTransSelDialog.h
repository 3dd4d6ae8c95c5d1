#pragma once
// KxTransSelDialog: "Ausgewählte Elemente einpassen", the modeless task that moves, turns and scales the selected
// elements so that chosen points of them land on target positions. The user enters control-point pairs - an actual
// position ("Ist") and a target position ("Soll"), typed or clicked - in a list with a check box per row; "&Berechnen"
// estimates the plane similarity from the checked complete pairs (KxSelectionFit, the scale held fixed on request),
// shows scale, rotation and every complete pair's residual (unchecked pairs only check), and may preview the
// transformed selection; "&Übernehmen" applies it as one undo step. Any change of a used pair, of a check, of the
// fixed scale or its switch asks for a new estimate first. Coordinates are world coordinates.
//
// Settings section "KxTransSelDialog" (FACTOR, PROPS, IMGFIX, FIXSCALE, SCALE), written on OK.
//
// UI thread only.

#include "elements/KxSelectionFit.h"
#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;

class KxTransSelDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12080;
    static constexpr unsigned kTaskId = 33176;
    static constexpr int kList = 11905;
    static constexpr int kActualEast = 11900;
    static constexpr int kActualNorth = 11901;
    static constexpr int kTargetEast = 12038;
    static constexpr int kTargetNorth = 12039;
    static constexpr int kAddPair = 12084;
    static constexpr int kDeletePair = 12085;
    static constexpr int kCompute = 12088;
    static constexpr int kResult = 12089;
    static constexpr int kScaleField = 11972;
    static constexpr int kFixScale = 12087;
    static constexpr int kProperties = 12099;
    static constexpr int kFixedImages = 12080;
    static constexpr int kPreview = 11912;
    /// Catch targets: where a click goes.
    enum Target : int
    {
        kNoTarget = 0,
        kActualTarget = 1,
        kTargetTarget = 2,
    };

    KxTransSelDialog(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);
    ~KxTransSelDialog() override;

    /// The task as the view starts it under its command; null without a sheet or without a selected element.
    static std::unique_ptr<KxTransSelDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    // ---- State for the host and for tests -------------------------------------------------------------------

    KxListCtrl* GetList() const { return m_pList.get(); }
    const KxSelectionFit& Fit() const { return *m_pFit; }
    bool IsComputed() const { return m_bComputed; }
    int GetCurrentRow() const { return m_nRow; }
    int GetTarget() const { return m_nTarget; }
    std::size_t PreviewCount() const { return m_preview.size(); }

    // ---- Steps ----------------------------------------------------------------------------------------------

    void OnAddPair();
    void OnDeletePair();
    void OnPointFocus();
    void OnPointChange();
    void OnCompute();
    void OnOptionChanged();
    void OnPreview();
    void OnFixScale();
    void OnScaleChange();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// The list changed by editing in place, import or deleting.
    void OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);

    // ---- Overrides ------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    int OnNeedTipText(unsigned id, QString& text) override;
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxFeedback& Feedback() const { return m_feedback; }
    int RowCount() const;
    bool IsComplete(int row) const;
    /// The pair of a complete row in world coordinates.
    KxFitPair PairOf(int row) const;
    void ShowRow(int row);
    /// Writes the four entry fields into the current row (residuals emptied) and checks it.
    void WriteFieldsToRow();
    void InsertEmptyRow(int row);
    /// The estimate no longer holds: residuals emptied, OK disabled, the preview dropped.
    void DropEstimate();
    void UpdateCommands();
    void ClearPreview();
    void BuildPreview();
    bool EntryFieldsFilled() const;

    KxFeedback& m_feedback;
    std::unique_ptr<KxSelectionFit> m_pFit;
    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<tagDRAWDESC*> m_preview;
    int m_nRow = 0;
    int m_nTarget = kActualTarget;
    int m_nPresses = 0;
    bool m_bComputed = false;
    bool m_bWriting = false;
    KxPoint m_cursor;
    double m_dFactor = 1.2;
    int m_bProperties = 1;
    int m_bFixedImages = 0;
    int m_bFixScale = 0;
    int m_bPreview = 0;
    QString m_strScale = QStringLiteral("1.000000");
};
