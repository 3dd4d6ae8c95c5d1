#pragma once
// KxPlaneLinDialog: "Ebene mit Raumgeraden schneiden" (template 24680) meets one plane of the project, moved along
// its normal by the plane shift (m), with the project's spatial lines, each moved upwards in its own vertical plane by
// the line shift (m) and taken unbounded both ways. The ticked rows of the list are computed; a line parallel to the
// plane (determinant not above 1e-8) shows "?" as its point name, and their count is told (24682). "&Zum Projekt"
// stores one point per row with an intersection, named as column 1 says, as one undo step: a name the point store
// refuses (5422) stops it before any change. "&Ergebnis..." lists the shifts, the plane and each line with its
// intersection into the dialog's temporary list. Every change returns to "not computed". UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxO3Dline;
class KxO3Dplane;
class KxObjects3DFacade;
class KxReports;

class KxPlaneLinDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24680,
        kPlaneName = 24631,
        kList = 24632,
        kLineShift = 24636,
        kCompute = 24651,
        kResult = 24681,
        kToProject = 24683,
        kPlaneShift = 24685,
    };
    /// The message of the rows whose line does not meet the plane (with their count).
    static constexpr unsigned kNotMet = 24682;

    /// The plane at the index of the container's objects; the temporary list 1 of the reports is opened.
    KxPlaneLinDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, std::int64_t index);
    ~KxPlaneLinDialog() override;

    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The report writer of the lists (the program's by default); its temporary list 1 is opened.
    void SetReports(KxReports* reports);
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// 1 after a computation that met the plane at least once, 0 after any change.
    int IsComputed() const { return m_nComputed; }

    bool OnInitDialog() override;
    void OnCancel() override;
    int CatchObj3D(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "&Berechnen": each ticked row's line with the shifted plane.
    void OnCompute();
    /// "&Ergebnis...": the list, shown.
    void OnResult();
    /// "&Zum Projekt": the points into the project as one undo step, the list, the end.
    void OnToProject();

    KXW_DECLARE_MAP();

private:
    void OnPlaneShiftChanged();
    void OnLineShiftChanged();
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM);
    /// Back to "not computed": "&Berechnen" enabled when a row is ticked, the others disabled.
    void Reset();
    void FillList();
    const KxO3Dline* LineOfRow(int row) const;
    /// The row's intersection in the project's coordinates; 0 when it has none.
    int ResultPoint(int row, double xyz[3]) const;
    void WriteList();
    void MakeCurrent(int row, bool toggle);

    KxObjects3DFacade& m_objects;
    const KxO3Dplane* m_plane = nullptr;
    std::unique_ptr<KxO3Dplane> m_working;
    std::unique_ptr<KxListCtrl> m_pList;
    double m_lineShift = 0.0;
    std::vector<double> m_u;
    std::vector<double> m_v;
    int m_nComputed = 0;
    int m_nReady = 0;
    KxFeedback* m_pFeedback = nullptr;
    KxReports* m_pReports = nullptr;
};
