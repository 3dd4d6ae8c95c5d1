#pragma once
// KxCalcTrimDialog: the tasks "Auf Linie stutzen" (trim) and "Auf Linie verlängern" (extend) of a drawing sheet.
// The polyline selected when the task starts is the cutting edge; every further polyline the user clicks, or that
// a fence drawn over empty space crosses, becomes one operation (KxTrimCut), a row of the task's list and a
// preview. OK writes all operations into the sheet as one undo step: trims by line and ascending span, so that a
// second trim of a line works on the part the first one left; extensions in list order. Settings: section
// "LineTrimDialog" or "LineExtendDialog" (HEIGHT, IHTYPE, WINWIDTH, WINHEIGHT, PLANCOR). Questions go to the
// feedback handed over (KxFeedback::Default() when none). UI thread only.

#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxTrimCut;

class KxCalcTrimDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12270;
    /// The commands, which are the task ids.
    static constexpr unsigned kTrimTaskId = 33051;
    static constexpr unsigned kExtendTaskId = 33015;
    enum Control : unsigned
    {
        kInfoLine = 12215,
        kList = 12214,
        kHeightCheck = 12265,
        kHeightSourceBox = 12254,
    };
    /// Items of the list menu.
    enum MenuItem : unsigned
    {
        kRemoveLine = 12271,
        kRemoveAll = 12272,
    };
    /// What happened to an operation offered to the list.
    enum Outcome
    {
        kAccepted,
        kRepeat,
        kImpossible,
        kLocked,
    };

    /// Starts the task of the command (33051 trim, 33015 extend) on the sheet when exactly one polyline is
    /// selected, as the cutting edge, and the sheet holds more than one polyline; null otherwise. The view
    /// ends a running task before and keeps the one returned.
    static std::unique_ptr<KxDrawDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, unsigned command,
                                               KxFeedback& feedback);

    KxCalcTrimDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* edge, int trim, KxFeedback* feedback);
    ~KxCalcTrimDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

    // ---- Operations ---------------------------------------------------------------------------------------

    /// Offers the operation on the line chosen at (x, y): accepted ones are listed; a repeat selects the row of
    /// the existing one when `selectRepeat` is set.
    Outcome OfferOperation(tagDRAWDESC* line, double x, double y, bool selectRepeat);
    /// The fence: confirming makes an operation at every crossing of the fence with a visible polyline (the
    /// edge excepted) and tells what could not be done; both end the fence.
    void ConfirmFence();
    void CancelFence();
    int IsFenceOpen() const { return m_fenceX.empty() ? 0 : 1; }
    /// The list menu's items: the operation of the row, or all of them.
    void RemoveOperation(int row);
    void RemoveAll();
    /// The height check box or the height source changed: every operation is computed again, every row anew.
    void OnHeightsChanged();

    const std::vector<std::unique_ptr<KxTrimCut>>& GetOperations() const { return m_operations; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    tagDRAWDESC* GetEdge() const { return m_pEdge; }
    int IsTrim() const { return m_nTrim; }
    std::int64_t GetLastSerial() const { return m_nLastSerial; }
    /// The row text of an operation: "number|layer|heights".
    QString RowText(const KxTrimCut& cut) const;

private:
    KxFeedback& Feedback() const;
    QString Section() const;
    /// The resizing bands: the info line and the list stretch in width, the list also in height.
    void AddBands();
    void FillHeightSourceBox();
    void ReadHeightControls();
    void AddRow(const KxTrimCut& cut);
    void RebuildRows();
    void ShowInfo(unsigned textId);
    /// The message of a refused operation (12269 trim, 12270 extend, or the lock message).
    void TellRefused(Outcome outcome);
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnHeightCheck();
    void OnHeightSource();
    /// Writes the operations; 0 when no undo group could be opened (nothing written).
    int WriteOperations();
    void WriteTrims(std::vector<QString>& skipped);
    void WriteExtensions(std::vector<QString>& skipped);
    /// Every operation after `index` on `line` goes over to `replacement`.
    void ResetLater(const std::vector<KxTrimCut*>& order, std::size_t index, tagDRAWDESC* line,
                    tagDRAWDESC* replacement, tagDRAWDESC* heights);
    void DrawOperation(kxw::DC* dc, const double view[5], const QPoint& origin, const KxTrimCut& cut, bool selected);

    tagDRAWDESC* m_pEdge = nullptr;
    int m_nTrim = 1;
    int m_nInterpolate = 0;
    int m_nHeightSource = 0;
    long m_nWinWidth = 0;
    long m_nWinHeight = 0;
    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<std::unique_ptr<KxTrimCut>> m_operations;
    std::int64_t m_nLastSerial = -1;
    std::vector<double> m_fenceX;
    std::vector<double> m_fenceY;
    KxPoint m_fenceCursor;
    bool m_bReady = false;
};
