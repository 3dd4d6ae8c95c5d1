#pragma once
// KxNameLinePointsDialog ("Punkte nach Linien nummerieren"): the modeless task that gives the vertex points of the
// ticked polylines new names from a name mask (KxLinePointNames). The list shows per line its name, code, number
// of vertices, the present name of its first point and the name that point gets; it follows every tick and every
// change of the mask. Picks in the plan make a line's row current, with Ctrl they toggle its tick; the preview
// draws the ticked lines and the current one. OK renames every vertex point of the ticked lines as one undo step;
// without a ticked line it says so (message 11160) and stays open. Settings in "NameLinePointsDialog"
// (POINTNAME, LIST, WIDTH, HEIGHT).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxMessageMap.h"
#include "ptnames/KxLinePointNames.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxCoorLine;
class KxListCtrl;

class KxNameLinePointsDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 11160;
    enum : int
    {
        kListId = 11536,
        kReportId = 11124,
        kMaskLabel = 11161,
        kMaskId = 11162,
    };
    enum : unsigned
    {
        kNoLineText = 11160,
        kListTitles = 11161,
    };
    /// The list column of the new name of a line's first point.
    static constexpr int kNewStartColumn = 4;

    /// Creates the window at once over the view (modeless).
    KxNameLinePointsDialog(KxCoorBase* project, kxw::Wnd* view);
    ~KxNameLinePointsDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int CatchLine(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    KxCoorLine* GetCurrentLine() const { return m_pCurrent; }
    const KxLinePointNames& GetNames() const { return m_names; }
    /// Who is asked (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    void PostNcDestroy() override;

private:
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnMaskChanged();
    bool CreateList();
    void FillRows();
    int RowOfLine(const KxCoorLine* line) const;
    KxCoorLine* LineOfRow(int row) const;
    /// Reads the controls and works out the names; column 4 shows each row's new first name.
    void Recompute();
    /// Makes the line current; with Ctrl held its tick toggles; a redraw. 0 when it has no row.
    int PickLine(KxCoorLine* line);
    void SaveSettings();

    std::unique_ptr<KxListCtrl> m_pList;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback;
    KxLinePointNames m_names;
    KxCoorLine* m_pCurrent = nullptr;
    bool m_bReady = false;
    QString m_strMask;
    int m_nList = 1;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
