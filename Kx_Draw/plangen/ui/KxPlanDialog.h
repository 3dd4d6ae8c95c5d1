#pragma once
// KxPlanDialog ("Plan erstellen"): the project view's task that draws the project's points, spot heights and
// polylines into one sheet of the drawing document - a new plan, or an existing plan sheet that it extends. Each
// kind has a check box and a summary (how many objects it would draw); the scale text shows the scale and the
// paper size; the name of a new plan follows the scale ("Plan (1 : 750)") until the name field had the focus, the
// name of an extended plan cannot be edited. "&Ausschnitt..." opens the section and scale in a child task
// (KxPlanRectDialog); the preview shows the section (and, when extending, the old sheet and the union of both).
// The project view's command first asks for the target plan (ChooseTargetSheet). OK runs the plan (KxPlanRun) with a
// progress bar that OK and Cancel abort; the task then ends. The checks that keep it open (scale, plan area apart from
// the project, nothing ticked, an unchanged extent while the project sticks out) ask their question and leave
// everything unchanged. Settings in "KxPlanDialog" (KxPlanSettings), written when a run ends; the kinds' options are
// read from their sections (KxPlanPointsParams, KxPlanCotesParams, KxPlanLinesParams); the four terrain kinds
// (terrain-model lines, contours, height steps, shading; KxPlanDialogTerrain.cpp) are offered only while the project
// has a valid terrain model and take their options from KxPlanDtmLineDlg and the contour option sheet.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "plangen/KxPlanDtmLineParams.h"
#include "plangen/KxPlanGeometry.h"
#include "plangen/KxPlanRun.h"
#include "plangen/KxPlanSettings.h"
#include "plangen/KxPlanTypeTables.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class KxDrawDoc;
class KxDtm;
class KxPlanRectDialog;

class KxPlanDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 10600;
    enum : int
    {
        kPointsCheck = 10603,
        kPointsOptions = 10604,
        kPointsSummary = 10605,
        kCotesCheck = 10606,
        kCotesOptions = 10607,
        kCotesSummary = 10608,
        kLinesCheck = 10609,
        kLinesOptions = 10610,
        kLinesSummary = 10611,
        kDtmLinesCheck = 10612,
        kDtmLinesOptions = 10613,
        kDtmLinesSummary = 10614,
        kContoursCheck = 10615,
        kContoursOptions = 10616,
        kContoursSummary = 10617,
        kStepsCheck = 10618,
        kStepsOptions = 10619,
        kStepsSummary = 10620,
        kShadingCheck = 10621,
        kShadingOptions = 10622,
        kShadingSummary = 10623,
        kProfilesCheck = 10627,
        kProfilesOptions = 10628,
        kProfilesSummary = 10629,
        kVectorsCheck = 10633,
        kVectorsOptions = 10634,
        kVectorsSummary = 10635,
        kMeasurementsCheck = 10630,
        kMeasurementsOptions = 10631,
        kMeasurementsSummary = 10632,
        kObjectsCheck = 10636,
        kObjectsOptions = 10637,
        kObjectsSummary = 10638,
        kSurfacesCheck = 10643,
        kSurfacesOptions = 10644,
        kSurfacesSummary = 10645,
        kAxesCheck = 10624,
        kAxesOptions = 10625,
        kAxesSummary = 10626,
        kExtentButton = 10601,
        kPlanOptions = 10640,
        kScaleText = 10602,
        kNameId = 10641,
        kProgressId = 10642,
    };

    /// A plan of the project into the document (null: the application's, opened at OK when missing): a new one
    /// (sheetIndex -1) over the project's extent at the proposed scale, or the plan sheet at sheetIndex extended.
    /// Creates the window at once over the view (modeless).
    KxPlanDialog(KxCoorBase* project, kxw::Wnd* view, int sheetIndex, KxDrawDoc* doc = nullptr);
    ~KxPlanDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int ShowProcess(double percent) override;

    /// The plan to draw into when the document holds site plans: the list "Zielplan auswählen" with "Neuer Plan"
    /// first, then the site plans by name. sheetIndex becomes the chosen plan's index or -1 for a new plan (also
    /// when nothing was asked); false when the user cancelled.
    static bool ChooseTargetSheet(KxDrawDoc* doc, kxw::Wnd* parent, int* sheetIndex);

    /// The preview over the project view: the requested area; when extending also the old sheet and the union of
    /// both (dotted); while the section is being typed, the section.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    /// Clicks and cursor requests go to the section dialog while it is open.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int ShowCursor(double x, double y, double tolerance) override;
    int AcceptPointSnap() override;
    /// The section dialog while it is open, else null.
    KxPlanRectDialog* GetExtentDialog() const { return m_pRectDialog.get(); }

    /// The extent proposed for a new plan of the project: its bounding box (enlarged) grown by 1 % of its diagonal
    /// on every side, rotation 0, the proposed scale.
    static KxPlanGeometry ProposeGeometry(KxCoorBase& project);

    const KxPlanGeometry& GetGeometry() const { return m_geometry; }
    /// Who is asked (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The sheet the last run drew (-1 none).
    int GetDrawnSheet() const { return m_drawnSheet; }
    /// The lower-left corner of a control in screen coordinates (where its option dialog opens).
    QPoint GetCtrlCorner(int id) const;
    const KxPlanSettings& GetSettings() const { return m_settings; }
    const std::vector<PlanPointType>& GetPointTypes() const { return m_pointTypes; }
    const std::vector<PlanLineType>& GetLineTypes() const { return m_lineTypes; }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void OnKindCheck();
    void OnNameFocus();
    void OnPointsOptions();
    void OnCotesOptions();
    void OnLinesOptions();
    void OnDtmLinesOptions();
    void OnContoursOptions();
    void OnStepsOptions();
    void OnShadingOptions();
    /// The contour option sheet of the type (2 height steps, 3 shading) over the check box; after OK the check is
    /// ticked.
    void ShowContourSheet(int type, int check);
    /// The project's terrain model while it is valid, else null.
    KxDtm* ValidDtm() const;
    /// The checks and summaries of the four terrain kinds (disabled without a model).
    void RefreshTerrainSummaries();
    /// The terrain kinds' checks and options into the run's request.
    void FillTerrainRequest(KxPlanRun::Request& request);
    /// The profiles and vectors kinds (KxPlanDialogProfiles.cpp): drawable cross sections and longitudinal
    /// profiles, vectors, the check that selects every profile, the option dialogs and the run's request.
    void CountProfiles(std::int64_t* cross, std::int64_t* longSections) const;
    std::int64_t CountVectors() const;
    void RefreshProfileSummaries();
    void OnProfilesCheck();
    void OnProfilesOptions();
    void OnVectorsOptions();
    void FillProfileRequest(KxPlanRun::Request& request);
    /// The 3D objects (those of selected kinds, all of them) and the observations of the measurements kind.
    void CountObjects(std::int64_t* drawn, std::int64_t* total) const;
    bool HasObservations() const;
    void RefreshObjectSummaries();
    void OnObjectsOptions();
    void OnMeasurementsOptions();
    void FillObjectRequest(KxPlanRun::Request& request);
    /// The pavement books a plan can draw (their number; selected: those selected) and their kind.
    std::int64_t CountBooks(std::int64_t* selected) const;
    void RefreshSurfaceSummary();
    void OnSurfacesCheck();
    void OnSurfacesOptions();
    void FillSurfaceRequest(KxPlanRun::Request& request);
    /// The alignments kind (KxPlanDialogAxes.cpp): the alignment drawing dialog over the check box, the summary
    /// and the check into the run's request.
    void OnAxesOptions();
    void RefreshAxesSummary();
    void FillAxesRequest(KxPlanRun::Request& request);
    void OnPlanOptions();
    void OnExtent();
    /// Message 1045 of the section dialog: its section and scale after OK, its plan-area file always.
    kxw::LRESULT OnExtentEnded(kxw::WPARAM, kxw::LPARAM);
    /// The point-type table from the project for the stored symbol sizes and the points' distinguish flag.
    void RecalcPointTypes();
    /// The summaries of the three kinds from their checks and counts.
    void RefreshSummaries();
    void RefreshScaleText();
    KxDrawDoc* DrawDoc(int create);

    KxDrawDoc* m_doc;
    std::unique_ptr<KxPlanRectDialog> m_pRectDialog;
    /// The section dialog that ended: deleted at the next opening or with the dialog, never inside its message.
    std::unique_ptr<KxPlanRectDialog> m_pEndedRect;
    QString m_areaFile;
    int m_areaIndex = -1;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback;
    KxPlanGeometry m_geometry;
    KxPlanSettings m_settings;
    std::vector<PlanPointType> m_pointTypes;
    std::vector<PlanLineType> m_lineTypes;
    QStringList m_attributeNames;
    int m_sheetIndex;
    int m_drawnSheet = -1;
    int m_points = 0;
    int m_cotes = 0;
    int m_lines = 0;
    int m_dtmLines = 0;
    int m_contours = 0;
    int m_steps = 0;
    int m_shading = 0;
    int m_profiles = 0;
    int m_vectors = 0;
    int m_objects = 0;
    int m_measurements = 0;
    int m_surfaces = 0;
    int m_axes = 0;
    KxPlanDtmLineParams m_dtmLineParams;
    int m_pointSelection = 0;
    QString m_name;
    bool m_nameEdited = false;
    bool m_ready = false;
    int m_lastPercent = -1;
    std::int64_t m_lastPump = 0;
};
