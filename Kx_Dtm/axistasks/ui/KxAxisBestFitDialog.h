#pragma once
// KxAxisBestFitDialog: what the best-fit line and circle tasks share, modeless on the project view. The support
// points stand in a list (name, offset "Abstand" typed by the user, deviation computed), all checked at the start:
// the selected points of the project when enough are selected, else every point with a position (at most 2000
// points; a larger project needs a selection). "&Berechnen" fits the result (KxAxisBestFit) and shows the
// deviations; any change of the list or the switches drops it. OK lists the report when asked and stores the
// result; a click on a listed point in the view makes its row current, with Ctrl it also toggles its use. The
// preview shows the used points, the result and the line from each point to its foot. "&Reduktion/Korrektion" (only
// where the project's reference system can reduce; preset from it) takes the offsets and the target radius as
// distances in the observation horizon and shows the computed ones there; "&Definition..." defines the reference
// system. "&Abstände..." exchanges the offset column with the points' attributes of the type "Abstand" (taken
// into the list, or stored in the points as one undo step of the project). The window can be resized (not below its
// smallest size): the list takes the extra height, the rows below it move down; the size is kept in WIDTH and HEIGHT of
// the task's section.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axistasks/KxAxisBestFit.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class KxAxesFacade;
class KxFeedback;
class KxListCtrl;
class KxReports;
class QObject;

class KxAxisBestFitDialog : public KxTaskDialog
{
public:
    enum : int
    {
        kName = 16702,
        kList = 16703,
        kReduction = 16704,
        kDefinition = 16705,
        kStart = 16801,
        kCompute = 16803,
        kOffsets = 16806,
        kReport = 16808,
        kUsedCount = 16809,
        kNameLabel = 16864,
        kStartLabel = 16865,
    };

    ~KxAxisBestFitDialog() override;

    /// Who is asked and told, and where the report goes (the dialog's own and the program's unless a test sets
    /// others; not owned).
    void SetFeedback(KxFeedback& feedback);
    void SetReports(KxReports* reports) { m_pReports = reports; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    const KxAxisBestFit& Computation() const { return *m_pFit; }
    /// The rows of the list as the computation sees them.
    std::vector<KxBestFitRow> Rows() const;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    /// The differences of the two tasks.
    struct Kind
    {
        KxAxisBestFit::Shape shape;
        unsigned templateId;
        QString caption;
        QString heads;
        QString section;
        int firstLabel;
        int secondLabel;
        int toProject;
        /// The smallest window (dialog units).
        int minWidth;
        int minHeight;
    };
    KxAxisBestFitDialog(const Kind& kind, KxCoorBase* project, kxw::Wnd* parent);

    void DoDataExchange(kxw::DataExchange& dx) override;
    KxReports* Reports() const;
    KxAxesFacade* Axes() const;
    void EnableCtrl(int id, bool enable);
    /// Reads the controls and drops the result.
    void DropResult();
    /// Enables the controls by the state and writes the result labels.
    virtual void RefreshControls();
    /// The circle's own settings and controls; its target radius and centre.
    virtual void LoadOwnSettings() {}
    virtual void PrepareComputation() {}
    virtual bool CheckOwnNames() { return true; }
    virtual bool StoresCentre() const { return false; }
    virtual QString CentreName() const { return QString(); }
    /// The rows of controls below the list, top to bottom (id and resizing mode: 2 takes the extra width).
    virtual std::vector<std::vector<std::pair<int, int>>> ResizingRows() const = 0;
    virtual QString FirstResultText() const = 0;
    virtual QString SecondResultText() const = 0;

    Kind m_kind;
    std::unique_ptr<KxAxisBestFit> m_pFit;
    int m_bToProject = 1;
    int m_bReport = 1;
    int m_bReduction = 0;
    QString m_name;
    QString m_startText = QStringLiteral("0+000.000");
    QString m_firstResult;
    QString m_secondResult;
    bool m_bWriting = false;

private:
    void CreateList();
    void FillList();
    void Recount();
    void ShowDeviations();
    void OnCompute();
    void OnSwitch();
    void OnReduction();
    void OnDefinition();
    /// Exchanges the offset column with the points' distance attributes; a changed list drops the result.
    void OnOffsets();
    /// Enables the reduction box when the project can reduce; off (and cleared) otherwise.
    void OfferReduction();
    void BuildBands();
    void SaveSize();
    void OnStartFailed(unsigned message);
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    QString ProposeName() const;
    void WriteControls();

    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<QObject> m_pPoster;
    std::int64_t m_selected = 0;
    int m_width = 0;
    int m_height = 0;
    KxReports* m_pReports = nullptr;
};
