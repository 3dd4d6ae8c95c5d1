#pragma once
// KxLineTicksDialog: the common base of the three modeless line-point tasks (KxSelLinePointsDialog,
// KxSelInLinesDialog, KxCastLinePointsDialog). It lists the project's polylines with a tick each (name, code,
// description, vertices, arcs, first point; the key is the line), ticks and makes current the project's active
// line, takes line picks from the view (a plain pick makes the row current, with Ctrl it toggles the tick), draws
// the ticked lines as the preview (the current one in the active colour) and keeps the window size with the
// list's width factor or column widths and the vertex choice WITHALL of the drop-down 10943 in the dialog's
// settings section. The derived dialog runs its operation on the ticked lines (TickedLines) at OK or "A&bwahl".
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoorLine;
class KxListCtrl;
namespace kxw
{
class Dlg;
}

class KxLineTicksDialog : public KxTaskDialog
{
public:
    enum : int
    {
        kListId = 10981,
        kVertexChoice = 10943,
        kDeselectId = 10991,
    };
    enum : unsigned
    {
        kListTitles = 11060,
        kVertexChoices = 11061,
    };
    /// What a derived dialog keeps and shows.
    struct Kind
    {
        const char* section; ///< settings section
        bool vertexChoice;   ///< drop-down 10943 and WITHALL
        bool columnWidths;   ///< COLWIDTHS instead of FACTOR
        bool selection;      ///< "&Auswahl" / "A&bwahl" states follow the point selection
    };

    ~KxLineTicksDialog() override;

    bool OnInitDialog() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int CatchLine(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    KxCoorLine* GetCurrentLine() const { return m_pCurrent; }
    /// The lines of the ticked rows in row order.
    std::vector<KxCoorLine*> TickedLines() const;
    int GetWithAll() const { return m_nWithAll; }
    /// Who is asked (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    /// The template: the list, the drop-down (with vertexChoice), OK with `okText` and, with deselect, "A&bwahl".
    static kxw::Dlg Template(unsigned id, const char16_t* caption, bool vertexChoice, const char16_t* okText,
                             bool deselect);

    KXW_DECLARE_MAP();

protected:
    KxLineTicksDialog(unsigned templateId, KxCoorBase* project, kxw::Wnd* view, const Kind& kind);

    void DoDataExchange(kxw::DataExchange& dx) override;
    void PostNcDestroy() override;
    /// "A&bwahl" pressed.
    virtual void OnDeselect() {}
    /// The drop-down's choice into WITHALL.
    void TakeWithAll();
    /// The window size and the list's factor or column widths into the settings, which are saved.
    void SaveSettings();
    KxFeedback& Feedback() { return *m_pFeedback; }

private:
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnDeselectClicked();
    bool CreateList();
    void FillRows();
    int RowOfLine(const KxCoorLine* line) const;
    /// Makes the line current; with Ctrl held its tick toggles; a redraw. 0 when it has no row.
    int PickLine(KxCoorLine* line);

    Kind m_kind;
    std::unique_ptr<KxListCtrl> m_pList;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback;
    KxCoorLine* m_pCurrent = nullptr;
    bool m_bReady = false;
    int m_nWithAll = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.2;
    QString m_strColWidths;
};
