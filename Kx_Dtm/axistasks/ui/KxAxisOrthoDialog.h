#pragma once
// KxAxisOrthoDialog (template 16930), "Senkrechte Abstände": the perpendicular distances from the project's active
// alignment (row 1) to a second one (row 2, the list or a click on it in the view), modeless on the project view.
// The stations come from the station list sub-task ("&Stationen...", KxStationsDialog); each alignment may be taken
// at a parallel ("&Parallele (m)"), and the perpendiculars reach from "Links" to "Rechts" ("Max. Abstand"). Every
// change recomputes the preview (not with a parallel beyond ±300 m). "OK" lists ("Protokoll &erstellen") and, with
// "Schnittpunkte s&peichern", adds the points on the second alignment to the project in one undo step, named from
// the mask with the object type of "Punktart..."; without any crossing it tells so and stays open. The computation
// is KxOrthoSect.
// Settings: section "AxisOrthoDialog" (PAR1, PAR2, LEFT, RIGHT, BASE, INFO, NAME, LIST), written by a successful OK;
// INFO is the object info as text with its attributes.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axis/ui/KxStationsSubTask.h"
#include "axistasks/KxOrthoSect.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"
#include "utilities/KxArrays.h"

#include <QString>

#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxFeedback;
class KxObjectTypePreview;
class KxReports;
class KxStationsDialog;

class KxAxisOrthoDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16930;
    enum : int
    {
        kMask = 16702,
        kStations = 16711,
        kStationsInfo = 16712,
        kSavePoints = 16715,
        kPointType = 16716,
        kFirstName = 16732,
        kParallel1 = 16733,
        kSecondAxis = 16736,
        kParallel2 = 16737,
        kLeft = 16769,
        kRight = 16770,
        kProtocol = 16842,
    };

    /// The task from the alignment `first` of the project to another one over the view `parent`. Creates the window.
    KxAxisOrthoDialog(KxCoorBase* project, KxAxis* first, kxw::Wnd* parent);
    ~KxAxisOrthoDialog() override;

    /// Who is asked and told, and where the list goes (the dialog's own and the program's unless a test sets
    /// others; not owned; null reports: no list).
    void SetFeedback(KxFeedback& feedback);
    void SetReports(KxReports* reports)
    {
        m_pReports = reports;
        m_bOwnReports = true;
    }
    KxStationsDialog* GetStationsDialog() const { return m_stationsTask.Get(); }
    const KxOrthoSect& Computation() const { return *m_pSect; }
    KxAxis* GetFirstAxis() const { return m_pFirst; }
    KxAxis* GetSecondAxis() const { return m_pSecond; }
    const KxDoubleArray& Stations() const { return m_stations; }
    const tag_OBJINFO& ObjInfo() const { return m_info; }

    bool OnInitDialog() override;
    void OnOK() override;
    unsigned Wanted() override;
    int CatchAxis(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxAxesFacade* Axes() const;
    KxReports* Reports() const;
    KxOrthoSectOptions ReadOptions();
    void FillSecondAxes();
    void SelectSecondAxis(KxAxis* axis);
    KxAxis* ListedAxis() const;
    void OnInputChanged();
    void OnStations();
    kxw::LRESULT OnChildTaskEnded();
    void OnSavePointsClicked();
    void OnPointType();
    bool ComputeIntersections(bool list, bool save);
    void ShowPointType();
    void EnableCtrl(int id, bool enable);

    KxAxis* m_pFirst = nullptr;
    KxAxis* m_pSecond = nullptr;
    QString m_parallel1 = QStringLiteral("0.000");
    QString m_parallel2 = QStringLiteral("0.000");
    QString m_left = QStringLiteral("-20.000");
    QString m_right = QStringLiteral("20.000");
    int m_bSavePoints = 0;
    tag_OBJINFO m_info;
    QString m_infoText;
    QString m_mask = QStringLiteral("SSSSSSSS.sss");
    int m_bProtocol = 1;
    KxDoubleArray m_stations;
    QString m_stationsInfo;
    std::unique_ptr<KxOrthoSect> m_pSect;
    KxStationsSubTask m_stationsTask;
    std::unique_ptr<KxObjectTypePreview> m_pPreview;
    bool m_bStarted = false;
    KxReports* m_pReports = nullptr;
    bool m_bOwnReports = false;
};
