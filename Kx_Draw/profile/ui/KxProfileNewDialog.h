#pragma once
// KxProfileNewDialog: "Neue Querprofile anlegen" (dialog 11760, task 33187 "Profil > &Neu..."), the modeless task
// that makes one empty cross-section plan per station of a list along a reference alignment, each on its own sheet,
// with the scales, the reference height (common, or per plan from the gradient) and the standard layout or a
// profile parameter file (*.PRM). The work is KxProfileNewPlans'; clicks on the sheet are ignored.
//
// Settings: section "ProfileNewDialog" (user file) with STATION, REFH and REFAXIS; section "QprofPlanDialog" (the
// chain, shared with the profile-plan wizard) with PROFIL, FILE, XSCALE and YSCALE. Both are written on OK.
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "profile/KxProfileNewPlans.h"

#include <QString>
#include <memory>
#include <vector>

class KxDrawDoc;
class KxFeedback;

class KxProfileNewDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 11760;
    static constexpr unsigned kTaskId = 33187;
    static constexpr int kAxisBox = 11700;
    static constexpr int kRangeLabel = 11761;
    static constexpr int kStationEdit = 11762;
    static constexpr int kStationsButton = 11763;
    static constexpr int kStandardRadio = 11764;
    static constexpr int kControlFileRadio = 11765;
    static constexpr int kLoadButton = 11766;
    static constexpr int kScaleEdit = 11767;
    static constexpr int kHeightScaleEdit = 11768;
    static constexpr int kControlFileEdit = 11674;
    static constexpr int kRefHeightEdit = 11660;
    static constexpr int kFromGradientCheck = 11699;
    /// Strings of the dialog.
    static constexpr unsigned kLoadTitleText = 11760;
    static constexpr unsigned kLoadFilterText = 11761;
    static constexpr unsigned kRangeText = 11762;

    /// The task over the drawing document, with the view as parent; the window is made at once.
    KxProfileNewDialog(kxw::Wnd* view, KxDrawDoc* doc);
    ~KxProfileNewDialog() override;

    /// The plan window's command 33187: the task, messages to `feedback`; null when the window cannot be made.
    static std::unique_ptr<KxProfileNewDialog> Start(kxw::Wnd* view, KxDrawDoc* doc, KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    /// The alignments on offer, in the order of the list.
    const std::vector<KxProfileNewPlans::Axis>& GetAxes() const { return m_axes; }
    /// The alignment selected in the list, or null.
    const KxProfileNewPlans::Axis* GetSelectedAxis() const;
    const std::vector<double>& GetStations() const { return m_stations; }
    QString GetRefHeightText() const { return m_strRefHeight; }

    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    KXW_DECLARE_MAP();

    void OnAxisChanged();
    void OnStationsEdited();
    void OnStationValues();
    void OnStandardOutput();
    void OnControlFileOutput();
    void OnLoadControlFile();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxFeedback& Feedback() const;
    void LoadSettings();
    void FillAxisBox();
    void ParseStations();
    void SuggestRefHeight();
    double HeightScale() const;

    KxFeedback* m_pFeedback = nullptr;
    KxDrawDoc* m_pDoc = nullptr;
    std::vector<KxProfileNewPlans::Axis> m_axes;
    std::vector<double> m_stations;
    bool m_bReady = false;

    QString m_strStations = QStringLiteral("1+000.000");
    QString m_strRefHeight = QStringLiteral("100.000");
    int m_bFromGradient = 0;
    int m_nOutputKind = 0;
    QString m_strControlFile;
    QString m_strScale = QStringLiteral("100");
    QString m_strHeightScale = QStringLiteral("100");
};
