#pragma once
// KxCheckPlaneDialog: "Ebenheitskontrolle" (template 24800) checks how flat a surface is. The candidates are the
// selected points with heights (all of them when fewer than three are selected and the project holds at most 5000),
// each ticked; "&Berechnen" fits the best plane through the ticked ones, lays the grid of lettered rows and numbered
// positions from the origin towards the direction point (KxO3DPlanarity) and shows every point's deviation and node.
// OK makes, as switched on, the grid plan (KxCreateGridDlg asks for its parameters), a new control project of the chosen values in
// the chosen unit with its coloured terrain model, and the four-part list. The project itself never changes.
//
// Messages go to the feedback handed in (the program's by default) with the module "O3Ddlgs". UI thread only.

#include "api/KxGeoO3DPrecision.h"
#include "api/ui/KxTaskDialog.h"
#include "objects3d/KxO3DGridPlan.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxPaintClickFilter;
class KxProject;
class QColor;
class QPainter;
class KxListCtrl;
class KxO3DPlanarity;
class KxObjects3DFacade;
class KxReports;
struct KxO3DControlSettings;

class KxCheckPlaneDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24800,
        kList = 24632,
        kDummy = 24671,
        kHiddenFrame = 24827,
        kCompute = 24651,
        kNormalTitle = 24674,
        kNormalBearing = 24574,
        kNormalZenith = 24575,
        kNormalSigma = 24675,
        kOrigin = 24666,
        kDirection = 24662,
        kDistance1 = 24802,
        kDistance2 = 24804,
        kTolerance1 = 24806,
        kTolerance2 = 24807,
        kControlProject = 24808,
        kSourceLabel = 24809,
        kHeightSource = 24810,
        kUnitLabel = 24811,
        kUnit = 24812,
        kPositionGroup = 24813,
        kAtNodes = 24814,
        kOriginal = 24815,
        kCoordinateGroup = 24816,
        kGlobal = 24817,
        kLocalGrid = 24818,
        kTerrain = 24819,
        kColour1 = 24820,
        kColour2 = 24821,
        kColour3 = 24822,
        kLegendLow = 24823,
        kLegendHigh = 24824,
        kGridPlan = 24825,
        kParameters = 24826,
        kChoiceLabel = 24828,
        kPointChoice = 24829,
        kReport = 24723,
        kTooFewCommand = 24673,
        kTooManyCommand = 24672,
    };
    enum Texts : unsigned
    {
        kTooFew = 24801,
        kSources = 24802,
        kUnits = 24803,
        kTitles = 24804,
        kTips = 24805,
        kWithoutNode = 24806,
        kNotMeasured = 24807,
        kExceeded = 24808,
        kProjectName = 24809,
        kNoOrigin = 24811,
        kNoDirection = 24812,
        kNoSpacing = 24813,
        kChoices = 24814,
        kChooseThree = 24658,
        kNoPlane = 24659,
        kTooMany = 24675,
    };
    /// Projects with more points take only their selection.
    static constexpr std::int64_t kMaxCandidates = 5000;

    KxCheckPlaneDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base);
    ~KxCheckPlaneDialog() override;

    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The report writer of the list (the program's by default).
    void SetReports(KxReports& reports) { m_pReports = &reports; }

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The check of the last computation; null before it and after any change.
    const KxO3DPlanarity* GetCheck() const { return m_check.get(); }
    /// The candidates' project points in list order.
    const std::vector<std::int64_t>& GetCandidates() const { return m_points; }
    /// The grid plan's confirmed parameters; 1 while none are confirmed.
    const KxO3DGridPlanParams& GetGridPlanParams() const { return m_plan; }
    int IsGridPlanPending() const { return m_nPlanPending; }

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "&Berechnen".
    void OnCompute();
    /// "Para&meter...": the grid plan's parameters asked for; 1 when confirmed.
    int OnParameters();

    KXW_DECLARE_MAP();

private:
    void CollectCandidates();
    void LoadSettings();
    void SaveSettings();
    void MakeList();
    void FillList();
    void ShowCells();
    void OnTooFew();
    void OnTooMany();
    /// The candidate (list row) of the name: the first of that name in name order; -1 none.
    std::int64_t FindCandidate(const QString& name) const;
    /// 1 when the grid is laid and the cells given out; the focus on the direction when it cannot be laid.
    int LayGrid(bool beep);
    void Invalidate();
    void RefreshControls();
    void UpdateLegend();
    void Enable(unsigned id, bool on);
    void Tell(unsigned textId);
    void Tell(unsigned textId, std::int64_t argument);
    /// OK's question on the control points without a node: 1 to go on.
    int ResolveWithoutNode();
    void MakeControlProject();
    void BuildTerrain(KxProject& target, const KxO3DControlSettings& settings);
    void WriteReport();
    void MakeGridPlan();
    double Number(unsigned id) const;

    void OnOriginChanged();
    void OnDirectionChanged();
    void OnDistanceChanged();
    void OnToleranceChanged();
    void OnSwitch();
    void OnRadio();
    void OnFocusGained();
    void OnParametersClicked();
    void OnTooFewCommand();
    void OnTooManyCommand();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnLButtonDown(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void PaintColours(QPainter& painter) const;
    void DrawGrid(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY, const QColor& colour) const;

    KxObjects3DFacade& m_objects;
    KxO3DPrecision m_precision;
    KxFeedback* m_pFeedback = nullptr;
    KxReports* m_pReports = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
    std::unique_ptr<KxO3DPlanarity> m_check;
    std::vector<std::int64_t> m_points; ///< project point of each candidate, in name order
    std::vector<int> m_ticked;
    std::vector<double> m_x, m_y, m_z; ///< the candidates' coordinates as the check reads them
    std::int64_t m_nOrigin = -1;
    std::int64_t m_nDirection = -1;
    QString m_strOrigin, m_strDirection;
    QString m_strDistance1 = QStringLiteral("2.000"), m_strDistance2 = QStringLiteral("2.000");
    QString m_strTolerance1 = QStringLiteral("0.010"), m_strTolerance2 = QStringLiteral("0.010");
    int m_nControlProject = 0;
    int m_nPointChoice = 0;
    int m_nSource = 3;
    int m_nUnit = 0;
    int m_nPositionMode = 0;
    int m_nCoordinateMode = 0;
    int m_nTerrain = 0;
    int m_colours[3] = {0xFF8000, 0x008000, 0x0000FF};
    int m_nReport = 1;
    int m_nGridPlan = 0;
    KxO3DGridPlanParams m_plan;
    QString m_strPlanTitle, m_strLineLayer, m_strTextLayer;
    int m_nPlanPending = 1;
    int m_nTargetPlan = -1;
    int m_nWidth = 0, m_nHeight = 0;
    bool m_bReady = false;
    bool m_bTooMany = false;
};
