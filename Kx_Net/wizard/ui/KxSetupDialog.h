#pragma once
// KxSetupDialog: the network set-up wizard, one for each network kind on this one class (KxSetup1dDialog vertical,
// KxSetup2dDialog plan, KxSetup3dDialog spatial). It leads through the network points, the control points (plan
// and/or height), the observation kinds with their weighting rules and the generation page; "OK" of the last page
// assembles the set-up block (KxSetupBlock) and hands it to the project's network facade (KxNet::Setup), which
// builds the network as one undo record. A built network ends the wizard and stores its settings (section
// "NetSetupDialog"); a failed set-up closes it without storing anything and leaves the project's network as it was.
//
// The wizard runs as a modeless task on the project view and takes point clicks: with the points page or a control
// page active a click makes the point's line current, with Ctrl held it also inverts the tick.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "wizard/KxSetupBlock.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxControlPtList;
class KxGeo;
class KxNetFacade;
class KxNetwork;
class KxSetupPage1;
class KxSetupPage2;
class KxSetupPage3;
class KxSetupPage4;

class KxSetupDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kCaptionVertical = 28223,
        kCaptionPlan = 28224,
        kCaptionSpatial = 28225,
        kTooFewPoints = 28226,
    };

    /// The wizard of the kind (1, 2, 3) with its window; null for another kind. base is the project database the
    /// task runs on (may be null: no edit lock).
    static KxSetupDialog* Create(unsigned kind, kxw::Wnd* parent, KxProject& project, KxCoorBase* base);

    KxSetupDialog(unsigned kind, kxw::Wnd* parent, KxProject& project, KxCoorBase* base);
    ~KxSetupDialog() override;

    unsigned Kind() const { return m_kind; }
    KxProject& Project() const { return m_project; }
    /// The wizard's own network object of the kind (not the project's network).
    KxNetwork& Network() const { return *m_network; }
    /// The project's geodetic facade (null without one) and network facade (created when asked).
    KxGeo* Geo() const;
    KxNetFacade* NetFacade(bool create) const;
    KxFeedback& Feedback() const { return *m_pFeedback; }
    void SetFeedback(KxFeedback* feedback);

    KxSetupPage1* PointsPage() const { return m_points.get(); }
    KxSetupPage2* PlanControlPage() const { return m_planControl.get(); }
    KxSetupPage2* HeightControlPage() const { return m_heightControl.get(); }
    KxSetupPage3* ObservationPage() const { return m_observations.get(); }
    KxSetupPage4* GeneratePage() const { return m_generate.get(); }
    int IndexOf(const KxStepPage* page) const;

    /// The ticked lines of the points page: below two message 28226 and 0 (the page stays); else the control
    /// pages follow the points, the wizard goes to step 1 and the count comes back.
    int AcceptNetPoints(KxControlPtList& list);
    /// What the pages chose, as the set-up block takes it.
    KxSetupChoice Choice() const;
    /// Builds the network through the facade; the built flag.
    int BuildNetwork();
    int IsBuilt() const { return m_built; }
    int GetNodeOption() const { return m_nodes; }
    void SetNodeOption(int nodes) { m_nodes = nodes; }

    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    /// The point of the list line becomes the task's highlighted point.
    void HighlightLine(KxControlPtList& list, int row);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    /// The generation's end: a built network ends the wizard with its settings stored, a failure closes it.
    void Finish();

    // The settings of section "NetSetupDialog".
    QString m_sigmaX = QStringLiteral("20.0");
    QString m_sigmaY = QStringLiteral("20.0");
    QString m_sigmaZ = QStringLiteral("40.0");
    int m_writeReport = 1;

private:
    void LoadSettings();
    KxSetupPage2* ActiveControlPage() const;

    unsigned m_kind;
    KxProject& m_project;
    std::unique_ptr<KxNetwork> m_network;
    KxDialogFeedback m_dialogFeedback;
    KxFeedback* m_pFeedback;
    std::unique_ptr<KxSetupPage1> m_points;
    std::unique_ptr<KxSetupPage2> m_planControl;
    std::unique_ptr<KxSetupPage2> m_heightControl;
    std::unique_ptr<KxSetupPage3> m_observations;
    std::unique_ptr<KxSetupPage4> m_generate;
    int m_nodes = 0;
    int m_settingsLoaded = 0;
    int m_built = 0;
    int m_width = 0;
    int m_height = 0;
};
