#pragma once
// KxAxisRiverDialog (template 16850, "Flussachse"): the river alignment from the project's cross sections, modeless
// on the project view. The list holds one ticked row per cross section found (KxAxisRiver: end points named "HM",
// station, 1 left / 2 right) with its nominal station; a row click (or a click on its line in the view) marks its
// cross section. "&Berechnen" builds the alignment through the ticked ones at the crossing distance from the first
// left end point and shows the mean station difference; a change of the distance or of a tick makes it due again.
// "&Übernehmen" writes the station-pair file when asked ("&Stationen speichern", "auf..."), adds the alignment in one
// undo group and keeps the list; Cancel discards the list and the result. With fewer than two cross sections the
// dialog tells so (16851) and is not ready: Run deletes it and no task starts.
// No settings. UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axistasks/KxAxisRiver.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <memory>

class KxAxesFacade;
class KxFeedback;
class KxListCtrl;
class KxReports;

class KxAxisRiverDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16850;
    enum : int
    {
        kName = 16702,
        kList = 16703,
        kCrossing = 16713,
        kCompute = 16803,
        kSaveStations = 16838,
        kResult = 16851,
        kFileButton = 16852,
        kFileName = 16853,
        kMeanDifference = 16904,
    };

    /// The task on the project's alignments over the view `parent`; questions go to `feedback` (null: the dialog's
    /// own). Creates the window.
    KxAxisRiverDialog(KxCoorBase* project, KxAxesFacade& axes, kxw::Wnd* parent, KxFeedback* feedback = nullptr);
    ~KxAxisRiverDialog() override;

    /// The dialog when the project has at least two cross sections; otherwise the user was told and null comes back.
    static KxAxisRiverDialog* Run(KxCoorBase* project, KxAxesFacade& axes, kxw::Wnd* parent,
                                  KxFeedback* feedback = nullptr);

    /// Where the list goes (the program's unless a test sets another; not owned).
    void SetReports(KxReports* reports) { m_pReports = reports; }
    bool IsReady() const { return m_bReady; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    const KxAxisRiver& Computation() const { return *m_pRiver; }
    int GetMarkedRow() const { return m_marked; }

    bool OnInitDialog() override;
    void OnOK() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxReports* Reports() const;
    void EnableCtrl(int id, bool enable);
    void CreateList();
    void Invalidate();
    void Mark(int row);
    void OnCompute();
    void OnShowResult();
    void OnSaveStations();
    void OnFile();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxAxesFacade& m_axes;
    std::unique_ptr<KxAxisRiver> m_pRiver;
    std::unique_ptr<KxListCtrl> m_pList;
    QString m_crossing = QStringLiteral("0.0");
    QString m_meanDifference;
    QString m_name;
    int m_bSaveStations = 0;
    QString m_fileName;
    int m_fileMode = 4;
    int m_marked = 0;
    bool m_bReady = false;
    bool m_bStarted = false;
    KxReports* m_pReports = nullptr;
};
