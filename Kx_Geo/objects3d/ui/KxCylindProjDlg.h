#pragma once
// KxCylindProjDlg: "Neues Projekt" (template 24771) develops the mantle of the cylinder of the offset dialog that
// started it into a new project (KxO3DCylinderDevelopment): the chosen points at their arc length from the cut line,
// their axis position and their distance from the mantle, and the plane of the developed mantle; the list when
// asked. It runs as a child of the offset dialog, which draws its cut line and closes once a project was made.
// Nothing is kept in the settings.
//
// Messages go to the feedback handed in with the module "O3Ddlgs". UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "objects3d/KxO3DCylinderDevelopment.h"
#include "platform/KxMessageMap.h"

#include <QString>

class KxFeedback;
class KxO3Dcylinder;
class KxObjects3DFacade;
class KxReports;

class KxCylindProjDlg : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24771,
        kTop = 24771,
        kBottom = 24772,
        kByAngle = 24726,
        kCounterClockwise = 24773,
        kClockwise = 24774,
        kOverlap = 24775,
        kInsidePositive = 24776,
        kAngle = 24783,
        kProjectName = 24570,
        kReport = 24660,
    };
    enum Texts : unsigned
    {
        kTopTexts = 24771,
        kBottomTexts = 24772,
        kReportTexts = 24773,
        kEmptyName = 24571,
    };

    /// The cylinder of the owner (the offset dialog, which gets the end message); selected 1 takes only the
    /// selected points.
    KxCylindProjDlg(kxw::Wnd* parent, kxw::Wnd* owner, KxCoorBase* base, KxObjects3DFacade& objects,
                    const KxO3Dcylinder& cylinder, int selected, KxFeedback& feedback);

    void SetReports(KxReports* reports) { m_pReports = reports; }
    /// 1 once a project was made.
    int IsStored() const { return m_nStored; }
    const KxO3DDevelopmentSettings& GetSettings() const { return m_settings; }

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    /// The development into the new project; the dialog ends once a point was stored.
    void OnOK() override;
    /// The cut line on the mantle.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

private:
    void OnCutChanged();
    void OnDirectionChanged();
    void OnAngleChanged();
    void OnOverlapChanged();
    void ReadSettings();
    void Redraw();
    void WriteHeader(KxReports& reports);
    static double AngleOf(const QString& text);

    KxObjects3DFacade& m_objects;
    const KxO3Dcylinder& m_cylinder;
    KxFeedback& m_feedback;
    KxReports* m_pReports = nullptr;
    int m_nSelected = 0;
    int m_nCut = 0;
    int m_nDirection = 0;
    int m_nInside = 0;
    int m_nReport = 1;
    QString m_strAngle = QStringLiteral("0.0");
    QString m_strOverlap = QStringLiteral("0.0");
    QString m_strName;
    KxO3DDevelopmentSettings m_settings;
    int m_nStored = 0;
    bool m_bReady = false;
};
