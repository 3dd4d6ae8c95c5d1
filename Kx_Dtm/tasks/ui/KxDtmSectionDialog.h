#pragma once
// KxDtmSectionDialog (template 16450), "DGM Schnitte": the task "Schnitte..." that cuts the project's terrain model
// and the models of other open projects along straight section lines and draws each section as a profile plan,
// one band per model. The lines are rows of A and E (typed, or caught from points and clicks in the view); the
// sub-dialogs choose the models and profile point kinds (KxSectionPtsDialog), the layout (KxSectionOutDialog) and
// the hatching of the fill and cut areas (KxSectionAreDialog). The computation is KxDtmSectionRun: unless
// "Achse und Längsprofil speichern" is set, the projects keep none of its alignments and profiles. The fill and
// cut areas between the own model and exactly one other one are KxDtmSectionAreas'.
// The geodetic library has an unrelated dialog named KxSectionDialog; this one has its own name.
// Settings in section "SectionDialog".

#include "api/ui/KxTaskDialog.h"
#include "geometry/KxPoint.h"
#include "tasks/KxDtmSectionRun.h"
#include "tasks/ui/KxSectionAreDialog.h"
#include "tasks/ui/KxSectionOutDialog.h"
#include "tasks/ui/KxSectionPtsDialog.h"

#include <QMargins>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class KxDrawSheet;
class KxDtmFacade;
class KxListCtrl;
class KxProfileSet;
class KxProject;

class KxDtmSectionDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16450;
    enum : int
    {
        kList = 16451,
        kAEast = 16452,
        kANorth = 16453,
        kEEast = 16454,
        kENorth = 16455,
        kName = 16386,
        kSwap = 16457,
        kNext = 16458,
        kPoints = 16465,
        kLayout = 16466,
        kAreas = 16467,
        kPointsInfo = 16468,
        kLayoutInfo = 16469,
        kDimension = 16470,
        kKeep = 16459,
        kProgress = 16407,
        kListGroup = 16450,
        kEastLabel = 16460,
        kNorthLabel = 16461,
        kALabel = 16462,
        kELabel = 16463,
        kNameLabel = 16464,
    };
    /// Strings: the list titles, the messages, the area labels, the tooltips, the button texts.
    static constexpr unsigned kTitles = 16450;
    static constexpr unsigned kNoLine = 16451;
    static constexpr unsigned kMissingCoordinates = 16452;
    static constexpr unsigned kAreaLabels = 16454;
    static constexpr unsigned kTips = 16455;
    static constexpr unsigned kOkText = 16456;
    static constexpr unsigned kBadControlFile = 16457;
    static constexpr unsigned kTooFewBands = 16458;
    static constexpr unsigned kAbortText = 16393;
    static constexpr unsigned kEmptyBand = 17633;
    /// The projects the task looks at (the program's open projects unless a test hands its own).
    using ProjectLister = std::function<std::vector<KxProject*>()>;

    KxDtmSectionDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm,
                       ProjectLister projects = &KxProject::GetOpenProjects);
    ~KxDtmSectionDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    int ShowProcess(double percent) override;
    using KxTaskDialog::ShowProcess;

    void OnSwapPoints();
    void OnNextEntry();
    void OnSectionPoints();
    void OnLayout();
    void OnAreas();
    void UpdateAreaCheck();
    void OnCoordinateChanged(unsigned id);
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnEndTaskDialog(kxw::WPARAM wParam, kxw::LPARAM lParam);

    // ---- Read by the tests -------------------------------------------------------------------------------------
    const std::vector<KxDtmFacade*>& SectionModels() const { return m_choice.models; }
    KxSectionPtsDialog* PointsDialog() const { return m_pPoints.get(); }
    int RowCount() const;
    QString RowText(int row, int column) const;
    /// The fill and cut areas of the last row drawn with two models: per area its side (+1 fill) and area (m²).
    const std::vector<std::pair<int, double>>& LastAreas() const { return m_lastAreas; }
    /// 1 while the rubber line from A follows the cursor.
    int HasRubberLine() const { return m_rubber ? 1 : 0; }

private:
    /// The list grows with the window; the rows below keep their height and their texts grow in width.
    void AddBands();
    void LoadSettings();
    void StoreSettings();
    void CreateList();
    void InitSummaries();
    void StoreRow();
    void LoadRow();
    void CatchSectionPoint(double x, double y);
    /// The rubber line from A to the cursor while E is being entered; 1 while it is shown.
    int FollowCursor(double x, double y);
    /// The rubber line goes (until the cursor moves again): the dialog was moved, sized or lost the activation to
    /// a window other than the main window.
    void EraseRubberLine();
    void OnMoving();
    void OnSizing(int type, kxw::LPARAM size);
    /// The group box keeps its margins around the list as the list grows with the window.
    void KeepListGroupMargins();
    void FitListGroup();
    void OnActivationLost(const kxw::Wnd* other) override;
    bool ValidateSectionLines();
    bool CheckControlFile();
    std::vector<KxDtmFacade*> InvolvedModels() const;
    KxDtmSectionRun::Options RunOptions() const;
    void ShowRunning(bool running);
    bool DrawSectionPlan(const KxDtmSectionRun::Section& section, int* sheet);
    /// The fill and cut areas of the row's two profiles, each hatched into the plan's sheet when there is one.
    void CompareSectionProfiles(const KxDtmSectionRun::Section& section, KxProfileSet& plan, KxDrawSheet* sheet);
    /// One area hatched with its kind's pattern, factor and rotation on the layer of its label, with its size.
    void HatchSectionArea(const std::vector<KxPoint>& polygon, int sign, KxProfileSet& plan, KxDrawSheet& sheet);
    void SetFieldsQuietly(int first, int second, const QString& east, const QString& north);
    QPoint Anchor(int id, int up) const;
    /// The row's name at A (screen), turned along the line from A to E (world).
    static void DrawRowName(kxw::DC& dc, const QPoint& at, const KxPoint& a, const KxPoint& e, const QString& name,
                            const QColor& colour);

    KxDtmFacade& m_dtm;
    ProjectLister m_projects;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxSectionPtsDialog> m_pPoints;
    std::unique_ptr<KxSectionPtsDialog> m_pEndedPoints;
    KxPoint m_start;
    KxPoint m_end;
    bool m_startValid = false;
    bool m_endValid = false;
    KxPoint m_cursor;
    bool m_rubber = false;
    QMargins m_listGroupMargins;
    bool m_listGroupKnown = false;
    KxSectionPtsDialog::Choice m_choice;
    KxSectionOutDialog::Values m_layout;
    KxSectionAreDialog::Values m_areas;
    QString m_areaLabels[2];
    int m_dimension = 0;
    int m_keep = 0;
    QString m_axisName = QStringLiteral("Achse 00");
    double m_listFactor = 1.4;
    long m_nWidth = 0;
    long m_nHeight = 0;
    bool m_filling = true;
    std::vector<std::pair<int, double>> m_lastAreas;

    KXW_DECLARE_MAP();
};
