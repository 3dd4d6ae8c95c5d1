#pragma once
// KxPlaneCutDialog: what the dialogs that cut one plane of the project with lines or sight rays share - the plane,
// its working copy moved along the normal by the plane shift (control 24685), the list of rows to cut with their
// results (u, v in the working plane), the states "computed" and "not computed", the take-over of the points as one
// undo step and the temporary list 1 of the reports. The window is resizable over the derived dialog's bands, never
// below its least size; its size and the list's width factor come back from the derived dialog's section and are
// kept only when "&Zum Projekt" ends the task. A derived dialog fills the rows,
// computes (OnCompute) and writes its list (WriteList). UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "geometry/KxPoint.h"
#include "platform/KxMessageMap.h"

#include <QSize>
#include <QString>

#include <initializer_list>

#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxO3Dplane;
class KxObjects3DFacade;
class KxReports;
struct tag_OBJINFO;

class KxPlaneCutDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kPlaneName = 24631,
        kList = 24632,
        kCompute = 24651,
        kResult = 24681,
        kToProject = 24683,
        kPlaneShift = 24685,
    };
    /// The message of the rows that do not meet the plane (with their count).
    static constexpr unsigned kNotMet = 24682;

    ~KxPlaneCutDialog() override;

    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The report writer of the lists (the program's by default); its temporary list 1 is opened.
    void SetReports(KxReports* reports);
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// 1 after a computation that met the plane at least once, 0 after any change.
    int IsComputed() const { return m_nComputed; }

    void OnCancel() override;
    /// "&Berechnen": each ticked row with the shifted plane.
    virtual void OnCompute() = 0;
    /// "&Ergebnis...": the list, shown.
    void OnResult();
    /// "&Zum Projekt": the points into the project as one undo step, the list, the end.
    void OnToProject();

    KXW_DECLARE_MAP();

protected:
    /// The plane at the index of the container's objects (none for another index or kind); the points get the
    /// names of the rows' column `nameColumn`.
    KxPlaneCutDialog(unsigned templateId, KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base,
                     std::int64_t plane, int nameColumn);

    /// One control of a resizing band: the band's number (0 the top one), the control and its mode.
    struct BandCtrl
    {
        int band;
        unsigned id;
        int mode;
    };
    /// The resizing bands top to bottom (kind 0 keeps its height, 2 takes the growth) with their controls; before
    /// the base's OnInitDialog.
    void AddBands(std::initializer_list<int> kinds, std::initializer_list<BandCtrl> ctrls);
    /// The window's size ("WIDTH", "HEIGHT", by default as it opened) and the list's width factor ("FACTOR", by
    /// default the one given) from the section, the window never smaller than `least` (dialog units); after the
    /// base's OnInitDialog, before CreateList.
    void LoadSize(const char* section, double factor, QSize least);
    /// The list over control 24632 at the loaded width factor: check boxes, tooltips, the name column editable
    /// under `prompts`.
    bool CreateList(unsigned titles, const QString& prompts, const int* lengths);
    /// Back to "not computed": "&Berechnen" enabled when a row is ticked, the others disabled.
    void Reset();
    /// Before the rows are computed: the results have a place for every row.
    void PrepareResults();
    /// Keeps the row's result; true when it is valid.
    bool SetResult(int row, const KxPoint& met);
    /// After the rows: computed when one met the plane; those that did not are told (24682). True when told.
    bool EndComputation(int found, int failed);
    /// The row's intersection in the working plane (u, v), as kept.
    KxPoint Result(int row) const { return KxPoint(m_u[std::size_t(row)], m_v[std::size_t(row)]); }
    /// The row's intersection in the project's coordinates; 0 when it has none or the row is not ticked.
    int ResultPoint(int row, double xyz[3]) const;
    /// The object type of the stored points; none by default.
    virtual const tag_OBJINFO* PointType() const { return nullptr; }
    /// The rows' list, written anew into the temporary list.
    virtual void WriteList() = 0;
    /// The first template of the list (a new list) with the plane shift PARAL; false when it does not load.
    bool BeginList(const QString& name);
    /// The first template's row, the project and the plane; false when "O3D.ListPlane2" does not load.
    bool ListPlane();
    /// The working plane, dotted in the colour, when it lies off the stored one.
    void DrawShiftedPlane(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                          std::uint32_t colour) const;
    /// A circle at each result of a ticked row and, for text scales that give labels, its name.
    void DrawResults(kxw::DC& dc, std::uint32_t colour, double pixelX, double orgX, double pixelY, double orgY,
                     double size) const;
    double PlaneShift() const;

    KxObjects3DFacade& m_objects;
    const KxO3Dplane* m_plane = nullptr;
    std::unique_ptr<KxO3Dplane> m_working;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nComputed = 0;
    int m_nReady = 0;
    KxFeedback* m_pFeedback = nullptr;
    KxReports* m_pReports = nullptr;

private:
    void OnPlaneShiftChanged();
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM);
    void OnComputeClicked() { OnCompute(); }

    unsigned m_templateId;
    int m_nameColumn;
    int m_listBand = -1;
    int m_nWidth = 0, m_nHeight = 0;
    double m_factor = 1.0;
    std::vector<double> m_u;
    std::vector<double> m_v;
};
