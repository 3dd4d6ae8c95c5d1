#pragma once
// KxSelCorrDialog: "Auswahl im Korridor", the modeless task that selects ("&Auswahl") or deselects ("A&bwahl")
// the project points in a corridor along ticked polylines and alignments (KxCorridorSelection). One list row per
// polyline (key: its index) and per alignment (key: 1000000 + its index, only while the alignment model is linked,
// KxCorridorAxisLink) with type, name, code, description, editable start and end station and a 3D mark; rows of
// selected or active lines start ticked. Line picks in the view make a row current (with Ctrl they toggle its
// tick); the corridor edges of the ticked rows are drawn as the preview. The height band is offered only while a
// ticked row is 3D. A search that takes points ends the task; one that takes none keeps the dialog open.
// Settings in section "SelCorridorDialog": WIDTH, HEIGHT, COLWIDTHS, LEFT, RIGHT, ELEV, HMIN, HMAX.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxAxes;
class KxCorridorPath;
class KxListCtrl;

class KxSelCorrDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 11085;
    /// Row keys from here on are alignments.
    static constexpr std::uint64_t kAxisKey = 1000000;
    enum : int
    {
        kListId = 10981,
        kRangeGroup = 11046,
        kOffsetLabel = 11085,
        kLeftEdit = 11086,
        kRightEdit = 11087,
        kHeightCheck = 10972,
        kMinHeightEdit = 11088,
        kMaxHeightEdit = 11089,
        kProgressId = 11090,
        kDeselectId = 10991,
    };
    enum : unsigned
    {
        kListTitles = 11075,
        kTypeTexts = 11077,
        kCancelText = 11081,
    };

    /// Creates the window at once over the view (modeless).
    KxSelCorrDialog(KxCoorBase* project, kxw::Wnd* view);
    ~KxSelCorrDialog() override;

    bool OnInitDialog() override;
    /// The search with select.
    void OnOK() override;
    /// The search with deselect.
    void OnDeselect();
    int ShowProcess(double percent) override;
    using KxTaskDialog::ShowProcess;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int CatchLine(std::int64_t index) override;
    int CatchAxis(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// Who is asked (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    void PostNcDestroy() override;

private:
    struct TickedRow
    {
        int row;
        std::uint64_t key;
        std::unique_ptr<KxCorridorPath> path;
        double sMin, sMax;
    };

    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnHeightCheck();
    void OnOffsetChange();
    bool CreateList();
    void FillRows();
    /// The height check box is offered only while a ticked row is 3D.
    void ApplyHeightRule();
    void EnableHeightEdits();
    /// The search: select 1 or 0.
    void RunSearch(int select);
    /// The ticked rows with their paths (a polyline's built from its vertices) and station windows.
    std::vector<TickedRow> TickedRows() const;
    std::unique_ptr<KxCorridorPath> PathOfKey(std::uint64_t key) const;
    QString FormatStation(double station) const;
    double ReadStation(const QString& text) const;
    void ShowRunning(bool running);
    int RowOfKey(std::uint64_t key) const;
    int PickRow(std::uint64_t key);
    void SaveSettings();
    KxAxes* Axes() const;
    KxFeedback& Feedback() { return *m_pFeedback; }

    std::unique_ptr<KxListCtrl> m_pList;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback;
    bool m_bReady = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
    QString m_strColWidths;
    QString m_strLeft;
    QString m_strRight;
    int m_bElev = 0;
    QString m_strHMin;
    QString m_strHMax;
};
