#pragma once
// KxAxisGradientDialog (template 16870, "Gradiente von Längsprofil"): the task that builds a new gradient of an
// alignment from the points of its longitudinal profile (KxVerticalFromProfile), lists for every profile point the
// gradient's height, the difference and the grade, and puts the gradient in place of the old one on OK
// ("Übernehmen", with undo). A height tolerance of 0.001 m or more fits grades through the checked points (the
// radius field disabled); otherwise every checked point is a TS point, rounded with the radius (a radius above
// 0.001 m disables the tolerance field). Any change of the inputs or of a check mark asks for "&Berechnen" again.
// The listing goes into temporary list 1 and reaches the list file on OK.
//
// Settings: section "KxAxisGradientDialog" with WIDTH and HEIGHT.

#include "api/ui/KxTaskDialog.h"
#include "axistasks/KxVerticalFromProfile.h"
#include "platform/KxMessageMap.h"

#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxListCtrl;
class KxProfile;
class KxReports;

class KxAxisGradientDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16870;
    static constexpr int kList = 16703;
    static constexpr int kTolerance = 16871;
    static constexpr int kRadius = 16821;
    static constexpr int kParabola = 16872;
    static constexpr int kCircle = 16873;
    static constexpr int kCompute = 16803;
    static constexpr int kResult = 16851;

    /// The task on the project, the alignment (borrowed) of its collection and the alignment's longitudinal profile
    /// (borrowed).
    KxAxisGradientDialog(KxCoorBase* base, KxAxesFacade& axes, KxAxis& axis, const KxProfile& profile,
                         kxw::Wnd* parent);
    ~KxAxisGradientDialog() override;

    /// The reports the listing goes to (the program's unless a test sets others; not owned).
    void SetReports(KxReports* reports) { m_pReports = reports; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// Whether the list shows the result of the current inputs.
    int IsComputed() const { return m_computed; }
    /// Creates the modeless window (after SetFeedback and SetReports).
    void Start();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

private:
    void OnCompute();
    void OnShowResult();
    void ResetResult();
    void OnRadiusChanged();
    void OnToleranceChanged();
    void OnListSelect(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);

    void FillList();
    /// The new gradient of the checked rows, or null.
    std::unique_ptr<KxAxis> BuildGradient();
    /// Compares the rows with the gradient, writes the list's cells and the listing.
    void ListDifferences(const KxAxis& axis);
    void ShowComputed();
    void SetHotStation(double station);
    void WriteQuietly(int id, const QString& text);
    void SaveSize();
    KxReports* Reports() const;

    KxAxesFacade& m_axes;
    KxAxis& m_axis;
    const KxProfile& m_profile;
    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<KxVerticalProfileRow> m_rows;
    int m_computed = 0;
    /// Set once the dialog has filled its controls; the handlers hold off before.
    bool m_ready = false;
    /// While the dialog writes its own fields: their handlers hold off.
    bool m_quiet = false;
    int m_arc = 0;
    int m_width = 0;
    int m_height = 0;
    KxReports* m_pReports = nullptr;
};
