#pragma once
// KxAxisTransDialog (template 16830), "Achstransformation": moves, rotates and scales the ticked alignments of the
// project (KxAxisTransform), modeless on the project view. The list ticks the alignments (a click in the view makes
// one current, with Ctrl toggles its tick); the fields are the translations, the rotation (an angle edit in the
// user's angle unit, computed in gon), the plan and the height scale; "Maßstab bei &Achse anwenden" stretches stations
// and curvatures and can be ticked only while the plan scale differs from 1. The transformed copies are drawn as the
// preview; "&Laden..." and "&Speichern..." read and write the parameter file. OK replaces the chosen alignments in one
// undo step, with "&Protokoll erstellen" the listing "Axis.Transform". The fields share the section of the conformal
// coordinate transformation.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axistasks/KxAxisTransform.h"
#include "controls/ui/KxHexEdit.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxFeedback;
class KxListCtrl;
class KxReports;

class KxAxisTransDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16830;
    enum : int
    {
        kList = 16703,
        kApplyScale = 16802,
        kReport = 16808,
        kEast = 16831,
        kNorth = 16832,
        kHeight = 16833,
        kRotation = 16834,
        kScale = 16835,
        kHeightScale = 16836,
        kLoad = 16837,
        kSave = 16838,
        kGroup = 16839,
    };

    /// The task on the project's alignments with the current alignment (not owned, may be null) over the view
    /// `parent`. Creates the window.
    KxAxisTransDialog(KxCoorBase* project, KxAxesFacade& axes, KxAxis* current, kxw::Wnd* parent);
    ~KxAxisTransDialog() override;

    /// Who is asked (the dialog's own unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback);
    /// Where the listing goes (the program's unless a test sets another; not owned).
    void SetReports(KxReports* reports) { m_pReports = reports; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The alignments OK would transform (see KxAxisTransform::Chosen).
    std::vector<std::int64_t> ChosenAxes() const;

    bool OnInitDialog() override;
    void OnOK() override;
    int CatchAxis(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    void PostNcDestroy() override;

private:
    KxReports* Reports() const;
    /// The fields as the transformation in effect; false when refused (told with message 16832 when `tell`).
    bool ReadParams(bool tell);
    void OnParamChange();
    void OnLoad();
    void OnSave();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    QPoint ButtonCorner(int id);
    void DrawAxis(kxw::DC& dc, const KxAxis& axis, double pixelX, double orgX, double pixelY, double orgY) const;

    KxAxesFacade& m_axes;
    KxAxis* m_pCurrent = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxAxisTransform> m_pTransform;
    QString m_east = QStringLiteral("0.0");
    QString m_north = QStringLiteral("0.0");
    QString m_height = QStringLiteral("0.0");
    /// The rotation as the angle edit shows it (a text with "°" in degrees, else gon) and the edit.
    QString m_rotation = QStringLiteral("0.0000");
    KxHexEdit m_rotationEdit;
    QString m_scale = QStringLiteral("1.0000");
    QString m_heightScale = QStringLiteral("1.0000");
    int m_applyScale = 0;
    int m_report = 0;
    bool m_started = false;
    KxReports* m_pReports = nullptr;
};
