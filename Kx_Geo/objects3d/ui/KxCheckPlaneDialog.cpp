// KxCheckPlaneDialog: the planarity check's candidates, computation, preview and products.

#include "objects3d/ui/KxCheckPlaneDialog.h"

#include "api/KxCoorFacade.h"
#include "api/KxDatum.h"
#include "api/KxDtm.h"
#include "api/KxGridPlanSheets.h"
#include "api/KxGeoObject3D.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "facade/KxObjects3DFacade.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects3d/KxO3DPlanarity.h"
#include "objects3d/KxO3DPlanarityReport.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxCreateGridDlg.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kxcheckplanedialog
{
// Checks how flat a set of points is, from the choice of candidates to the plan, control project
// and report. The constructor collects point indices in m_points with the parallel array m_ticked;
// OnCompute fits a plane into m_check and lays a grid over it, and OnOK makes the products from
// that object. A candidate number indexes m_points and is not a project point index. While m_check
// is null nothing is computed, and changed ticks, names or spacings can drop it through
// Invalidate. m_bReady keeps change handlers quiet while the dialog writes its own controls.
constexpr std::uint32_t kHeightBit = 4;
constexpr std::uint32_t kCandidateValidity = 7;
constexpr std::uint32_t kDtmPoint = 7;
constexpr unsigned kPicture = 1085;
constexpr unsigned kQuestionPicture = 1090;
constexpr int kLeastControlPoints = 3;
constexpr double kLeastSpacing = 0.001;
constexpr double kLeastTolerance = 0.000001;
constexpr unsigned kNormalTitleText = 24671;
constexpr unsigned kBearingText = 24672;
constexpr unsigned kZenithText = 24673;
constexpr unsigned kSigmaText = 24674;
constexpr unsigned kPointsItem = 1, kNamesItem = 3, kDtmLinesItem = 8, kDtmGradientItem = 10;
constexpr long kNewDocumentHint = 6;

// Pairs a string id with its UTF-8 text for registration in the module's string table.
struct CheckPlaneString
{
    unsigned id;
    const char* text;
};

// Bars separate the parts of a text. The entries for the combo boxes are split there, and the
// position of a part is the index kept in the settings, so reordering parts changes what a stored
// choice means. The height sources and the units have seven parts each, matching the clamp to 0 to
// 6 in LoadSettings.
const CheckPlaneString kCheckPlaneStrings[] = {
    {24801, "Für diese Aufgabe benötigen Sie 3 oder mehr selektierte Punkte mit gültigen Höhen oder 3D "
            "Koordinaten."},
    {24802, "Abstände zur ausgleichenden Ebene|Stichmaße - in Reihen|Stichmaße - in Positionen|Maximale Stichmaße|"
            "Delta-H - in Reihen|Delta-H - in Positionen|Maximales Delta-H"},
    {24803, "mm|cm|dm|m|Inch|Fuß|Yard"},
    {24804, "Kontrollpunkte   |dH     |R  |P  "},
    {24805, "Name des Kontrollpunktes|Abweichung von der Ebene|Reihe|Position"},
    {24806, "%Id Kontrollpunkte liegen auf keinem Rasterpunkt.|&Zurück|&Auswahl entfernen"},
    {24807, "Nicht gemessen"},
    {24808, "Toleranz überschritten"},
    {24809, "Ebenheitskontrolle"},
    {24811, "Der Ursprungspunkt des Rasters wurde nicht gefunden."},
    {24812, "Der Richtungspunkt des Rasters wurde nicht gefunden."},
    {24813, "Bitte geben Sie eine Toleranz größer 0.001 vor"},
    {24814, "Allen Punkten|Punkten über Toleranz"},
};

// Takes four heights with three colours between them. The arguments in BuildTerrain must keep this
// order and these types.
const char* const kGradientFormat = "1.000|65535|1|-1|%.3f|%d|%.3f|%d|%.3f|%d|%.3f|";
} // namespace kxcheckplanedialog

KXW_REGISTER_RESOURCES(KxCheckPlaneDialog)
{
    using D = KxCheckPlaneDialog;
    kxw::Dlg d(D::kTemplate, u"Ebenheitskontrolle");
    d.font(u"Microsoft Sans Serif", 8).size(240, 330).style(kxw::ws::DsSetFont);
    d.label(D::kDummy, u"DUMMY").at(7, 7, 20, 8);
    d.label(D::kHiddenFrame, u"").at(30, 7, 20, 8);
    d.button(D::kCompute, u"&Berechnen").at(7, 7, 64, 14);
    d.label(D::kNormalTitle, QString()).at(7, 26, 226, 8);
    d.label(D::kNormalBearing, QString()).at(7, 35, 110, 8);
    d.label(D::kNormalZenith, QString()).at(120, 35, 113, 8);
    d.label(D::kNormalSigma, QString()).at(7, 44, 226, 8);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 56, 226, 96);
    d.label(-1, u"Ursprung").at(7, 158, 40, 8);
    d.edit(D::kOrigin).at(50, 156, 66, 12);
    d.label(-1, u"Richtung").at(122, 158, 40, 8);
    d.edit(D::kDirection).at(165, 156, 68, 12);
    d.label(-1, u"Abstand 1").at(7, 174, 40, 8);
    d.edit(D::kDistance1).at(50, 172, 66, 12);
    d.label(-1, u"Abstand 2").at(122, 174, 40, 8);
    d.edit(D::kDistance2).at(165, 172, 68, 12);
    d.label(-1, u"&Toleranzen (m)").at(7, 190, 60, 8);
    d.edit(D::kTolerance1).at(70, 188, 70, 12);
    d.edit(D::kTolerance2).at(163, 188, 70, 12);
    d.check(D::kControlProject, u"&Kontrollprojekt erstellen").at(7, 206, 110, 10);
    d.label(D::kChoiceLabel, u"&Mit").at(122, 207, 18, 8);
    d.dropList(D::kPointChoice).at(143, 204, 90, 60);
    d.label(D::kSourceLabel, u"&Z-Koordinate aus").at(7, 222, 70, 8);
    d.dropList(D::kHeightSource).at(80, 220, 153, 90);
    d.label(D::kUnitLabel, u"&Einheit").at(7, 238, 70, 8);
    d.dropList(D::kUnit).at(80, 236, 60, 90);
    d.group(D::kPositionGroup, u"Lage").at(7, 252, 110, 24);
    // The two buttons must follow each other inside their group, because the exchanged value is
    // the button's place in it: 0 for kOriginal, 1 for kAtNodes.
    d.radio(D::kOriginal, u"&Original").at(12, 262, 48, 10);
    d.radio(D::kAtNodes, u"&Raster").at(62, 262, 48, 10);
    d.end();
    d.group(D::kCoordinateGroup, u"Koordinaten").at(122, 252, 111, 24);
    d.radio(D::kGlobal, u"&Global").at(127, 262, 40, 10);
    d.radio(D::kLocalGrid, u"&lokales Raster").at(168, 262, 62, 10);
    d.end();
    d.check(D::kTerrain, u"&DGM aufbauen").at(7, 282, 70, 10);
    d.picture(D::kColour1, kxw::ws::SsBlackFrame).at(80, 281, 12, 11);
    d.label(D::kLegendLow, QString()).at(95, 283, 40, 8);
    d.picture(D::kColour2, kxw::ws::SsBlackFrame).at(138, 281, 12, 11);
    d.label(D::kLegendHigh, QString()).at(153, 283, 40, 8);
    d.picture(D::kColour3, kxw::ws::SsBlackFrame).at(196, 281, 12, 11);
    d.check(D::kGridPlan, u"R&aster als Plan erstellen").at(7, 298, 110, 10);
    d.button(D::kParameters, u"Para&meter...").at(122, 296, 56, 14);
    d.check(D::kReport, u"&Protokoll erstellen und zeigen").at(7, 314, 130, 10);
    d.defButton(IDOK, u"OK").at(183, 312, 50, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    // The texts go into the same module as the dialog; the table is UTF-8, so the umlauts need
    // fromUtf8.
    for (const auto& s : kxcheckplanedialog::kCheckPlaneStrings)
        r.AddString(module, int(s.id), QString::fromUtf8(s.text));
}

KXW_MAP(KxCheckPlaneDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxCheckPlaneDialog::kCompute, &KxCheckPlaneDialog::OnCompute)
    .onControl(kxm::EN_CHANGE, KxCheckPlaneDialog::kOrigin, &KxCheckPlaneDialog::OnOriginChanged)
    .onControl(kxm::EN_CHANGE, KxCheckPlaneDialog::kDirection, &KxCheckPlaneDialog::OnDirectionChanged)
    .onControl(kxm::EN_CHANGE, KxCheckPlaneDialog::kDistance1, &KxCheckPlaneDialog::OnDistanceChanged)
    .onControl(kxm::EN_CHANGE, KxCheckPlaneDialog::kDistance2, &KxCheckPlaneDialog::OnDistanceChanged)
    .onControl(kxm::EN_CHANGE, KxCheckPlaneDialog::kTolerance1, &KxCheckPlaneDialog::OnToleranceChanged)
    .onControl(kxm::EN_CHANGE, KxCheckPlaneDialog::kTolerance2, &KxCheckPlaneDialog::OnToleranceChanged)
    .onControl(kxm::BN_CLICKED, KxCheckPlaneDialog::kControlProject, &KxCheckPlaneDialog::OnSwitch)
    .onControl(kxm::BN_CLICKED, KxCheckPlaneDialog::kTerrain, &KxCheckPlaneDialog::OnSwitch)
    .onControl(kxm::BN_CLICKED, KxCheckPlaneDialog::kGridPlan, &KxCheckPlaneDialog::OnSwitch)
    .onControl(kxm::BN_CLICKED, KxCheckPlaneDialog::kParameters, &KxCheckPlaneDialog::OnParametersClicked)
    .onControl(kxm::BN_CLICKED, KxCheckPlaneDialog::kOriginal, &KxCheckPlaneDialog::OnRadio)
    .onControl(kxm::BN_CLICKED, KxCheckPlaneDialog::kAtNodes, &KxCheckPlaneDialog::OnRadio)
    .onControl(kxm::BN_CLICKED, KxCheckPlaneDialog::kGlobal, &KxCheckPlaneDialog::OnRadio)
    .onControl(kxm::BN_CLICKED, KxCheckPlaneDialog::kLocalGrid, &KxCheckPlaneDialog::OnRadio)
    .onControl(kxm::EN_SETFOCUS, KxCheckPlaneDialog::kOrigin, &KxCheckPlaneDialog::OnFocusGained)
    .onControl(kxm::EN_SETFOCUS, KxCheckPlaneDialog::kDirection, &KxCheckPlaneDialog::OnFocusGained)
    .onControl(kxm::EN_SETFOCUS, KxCheckPlaneDialog::kDistance1, &KxCheckPlaneDialog::OnFocusGained)
    .onControl(kxm::EN_SETFOCUS, KxCheckPlaneDialog::kDistance2, &KxCheckPlaneDialog::OnFocusGained)
    .onControl(kxm::EN_SETFOCUS, KxCheckPlaneDialog::kTolerance1, &KxCheckPlaneDialog::OnFocusGained)
    .onControl(kxm::EN_SETFOCUS, KxCheckPlaneDialog::kTolerance2, &KxCheckPlaneDialog::OnFocusGained)
    .onCommand(KxCheckPlaneDialog::kTooFewCommand, &KxCheckPlaneDialog::OnTooFewCommand)
    .onCommand(KxCheckPlaneDialog::kTooManyCommand, &KxCheckPlaneDialog::OnTooManyCommand)
    .on(kxm::ListClick, &KxCheckPlaneDialog::OnListClick)
    .on(kxm::ListCheck, &KxCheckPlaneDialog::OnListCheck)
    .on(kxm::WM_LBUTTONDOWN, &KxCheckPlaneDialog::OnLButtonDown);

KxCheckPlaneDialog::KxCheckPlaneDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base)
    : KxTaskDialog(kTemplate, parent), m_objects(objects), m_precision(objects.GetPrecision()),
      m_pFeedback(&KxFeedback::Default())
{
    m_pBase = base;
    // The candidates must be there before the window is created, since OnInitDialog reads m_points
    // and m_bTooMany.
    CollectCandidates();
    Create(kTemplate, parent);
    m_nWanted = kWantPoint;
}

KxCheckPlaneDialog::~KxCheckPlaneDialog()
{
    // Cleared first, so that handlers set off while the list is emptied return early. The paint
    // filter goes next because its callback holds this object.
    m_bReady = false;
    m_pEvents.reset();
    if (m_pList) m_pList->DeleteAllItems();
}

// ---- Candidates and settings -----------------------------------------------------------------------------------

void KxCheckPlaneDialog::CollectCandidates()
{
    using namespace kxcheckplanedialog;
    KxProject* project = GetProject();
    if (!project) return;
    const std::int64_t count = project->GetPointCount();
    std::vector<std::int64_t> chosen;
    for (std::int64_t i = 0; i < count; ++i)
        if (project->IsSelPoint(i)) chosen.push_back(i);
    // Fewer than three selected points count as no selection: with 2 selected out of 500, all 500
    // are taken. The limit kMaxCandidates applies to this fallback alone; above it nothing is
    // collected and OnInitDialog closes the dialog with a message.
    if (std::int64_t(chosen.size()) < kLeastControlPoints) {
        chosen.clear();
        m_bTooMany = count > kMaxCandidates;
        for (std::int64_t i = 0; i < count && !m_bTooMany; ++i) chosen.push_back(i);
    }
    // Heights are tested after the choice has been made. Three selected points without valid
    // heights therefore leave m_points empty and do not bring back the whole project.
    for (const std::int64_t i : chosen)
        if (project->GetPointValidity(i) & kHeightBit) m_points.push_back(i);
    // The stable sort keeps points with equal names in project order, so FindCandidate, which
    // takes the first match, gives a repeatable answer.
    std::stable_sort(m_points.begin(), m_points.end(), [project](std::int64_t a, std::int64_t b) {
        return KxPointArray::CompareName(project->GetPointName(a, 0), project->GetPointName(b, 0)) < 0;
    });
    // One tick for each candidate, at the same index. The two vectors must keep equal length, as
    // the planarity object gets both with a single count.
    m_ticked.assign(m_points.size(), 1);
}

void KxCheckPlaneDialog::LoadSettings()
{
    // The present size is the default in case no other is loaded.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    // SaveSettings names no member, so a new setting has to be listed here with its key and
    // address.
    LoadINI(QStringLiteral("DIST1"), &m_strDistance1);
    LoadINI(QStringLiteral("DIST2"), &m_strDistance2);
    LoadINI(QStringLiteral("TOL1"), &m_strTolerance1);
    LoadINI(QStringLiteral("TOL2"), &m_strTolerance2);
    LoadINI(QStringLiteral("CREATE"), &m_nControlProject);
    LoadINI(QStringLiteral("POINTS"), &m_nPointChoice);
    LoadINI(QStringLiteral("SOURCE"), &m_nSource);
    LoadINI(QStringLiteral("EXACT"), &m_nPositionMode);
    LoadINI(QStringLiteral("GLOBAL"), &m_nCoordinateMode);
    LoadINI(QStringLiteral("UNIT"), &m_nUnit);
    LoadINI(QStringLiteral("DTMCOL1"), &m_colours[0]);
    LoadINI(QStringLiteral("DTMCOL2"), &m_colours[1]);
    LoadINI(QStringLiteral("DTMCOL3"), &m_colours[2]);
    LoadINI(QStringLiteral("CGRID"), &m_nGridPlan);
    LoadINI(QStringLiteral("REPORT"), &m_nReport);
    LoadINI(1, QStringLiteral("CheckPlanarity"));
    // These values serve as combo box indices, so a stored value outside the choices is pulled
    // back: 9 becomes 6 and -1 becomes 0.
    m_nSource = std::clamp(m_nSource, 0, 6);
    m_nUnit = std::clamp(m_nUnit, 0, 6);
    m_nPointChoice = std::clamp(m_nPointChoice, 0, 1);
}

void KxCheckPlaneDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
}

void KxCheckPlaneDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kOrigin, m_strOrigin);
    kxw::DDX_Text(dx, kDirection, m_strDirection);
    kxw::DDX_Text(dx, kDistance1, m_strDistance1);
    kxw::DDX_Text(dx, kDistance2, m_strDistance2);
    kxw::DDX_Text(dx, kTolerance1, m_strTolerance1);
    kxw::DDX_Text(dx, kTolerance2, m_strTolerance2);
    kxw::DDX_Check(dx, kControlProject, m_nControlProject);
    kxw::DDX_CBIndex(dx, kPointChoice, m_nPointChoice);
    kxw::DDX_CBIndex(dx, kHeightSource, m_nSource);
    kxw::DDX_CBIndex(dx, kUnit, m_nUnit);
    // Only the first button of a group is named; the member holds the place of the chosen button
    // counted from it.
    kxw::DDX_Radio(dx, kOriginal, m_nPositionMode);
    kxw::DDX_Radio(dx, kGlobal, m_nCoordinateMode);
    kxw::DDX_Check(dx, kTerrain, m_nTerrain);
    kxw::DDX_Check(dx, kGridPlan, m_nGridPlan);
    kxw::DDX_Check(dx, kReport, m_nReport);
}

bool KxCheckPlaneDialog::OnInitDialog()
{
    // The settings come first, so that the members already hold them when the controls are filled.
    LoadSettings();
    KxTaskDialog::OnInitDialog();
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    for (const unsigned hidden : {unsigned(kDummy), unsigned(kHiddenFrame)})
        if (kxw::Wnd* item = GetDlgItem(int(hidden))) item->ShowWindow(kxm::SW_HIDE);
    const std::pair<unsigned, unsigned> combos[] = {{kPointChoice, kChoices}, {kHeightSource, kSources}, {kUnit, kUnits}};
    for (const auto& [combo, texts] : combos)
        if (auto* box = GetDlgItemAs<kxw::ComboBox>(combo))
            for (const QString& item : kxo3d::Text(texts).split(u'|')) box->AddString(item);
    MakeList();
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintColours(painter); }, true);
    if (m_bTooMany) {
        // The message and the closing are posted, not run here, so that the dialog finishes its
        // initialisation before OnCancel ends it. m_bReady stays false on this path.
        PostMessage(kxm::WM_COMMAND, kxw::MakeWParam(kTooManyCommand, 0), 0);
        return false;
    }
    FillList();
    // Set once the list is filled; RefreshControls would return at once if it were still false.
    m_bReady = true;
    RefreshControls();
    UpdateLegend();
    if (std::int64_t(m_points.size()) < kxcheckplanedialog::kLeastControlPoints) {
        PostMessage(kxm::WM_COMMAND, kxw::MakeWParam(kTooFewCommand, 0), 0);
        return false;
    }
    InitDraw(0);
    GotoDlgCtrl(int(kOrigin), 0);
    // False tells the framework that the focus has been set here and should be left where it is.
    return false;
}

void KxCheckPlaneDialog::OnTooFewCommand()
{
    Tell(kTooFew);
    OnCancel();
}

void KxCheckPlaneDialog::OnTooManyCommand()
{
    KxProject* project = GetProject();
    Tell(kTooMany, project ? project->GetPointCount() : 0);
    OnCancel();
}

// ---- The list ---------------------------------------------------------------------------------------------------

void KxCheckPlaneDialog::MakeList()
{
    auto list = std::make_unique<KxListCtrl>();
    // The control is taken over only after it was created, so a null m_pList means there is no
    // list, which the methods using it test for.
    if (!list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kxo3d::Text(kTitles), 1.0);
    const QString tips = kxo3d::Text(kTips);
    m_pList->ShowTooltips(&tips, 1);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(1, 1);
    // Columns 0 and 2 (name, row) get sort mode 1, columns 1 and 3 (deviation, position) mode 3.
    for (int column = 0; column < m_pList->GetColumnCount(); ++column)
        m_pList->SetSortModus(column, column % 2 == 0 ? 1 : 3, 1);
}

void KxCheckPlaneDialog::FillList()
{
    KxProject* project = GetProject();
    if (!m_pList || !project) return;
    // The current row is remembered and becomes the top row after refilling; no current row, -1,
    // counts as 0.
    const int top = std::max(0, m_pList->GetCurSel());
    m_pList->DeleteAllItems();
    // One decimal fewer than the precision setting and at least none: 4 gives 3, 0 stays 0.
    const int decimals = std::max(0, m_precision.decimals[2] - 1);
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const QString name = project->GetPointName(m_points[i], 0).trimmed();
        // The deviation cell has three states: blank for an unticked point, a question mark for a
        // ticked one without a result, and otherwise the deviation. The last two cells stay empty
        // here and are filled by ShowCells.
        QString text = name + QStringLiteral("| ||");
        if (m_ticked[i] && m_check) text = name + u'|' + FormatDouble(m_check->Deviation(std::int64_t(i)), decimals) + "||";
        else if (m_ticked[i]) text = name + QStringLiteral("|?||");
        // The candidate number is stored as the row's key. Sorting moves the rows, so code that
        // needs the candidate must ask GetKey and not use the row number.
        m_pList->InsertItem(m_pList->GetItemCount(), text, std::uint64_t(i), m_ticked[i]);
    }
    if (m_pList->GetSortedColumn() > 0) m_pList->Sort(-1);
    if (top < m_pList->GetItemCount()) m_pList->SetTopIndex(top);
}

void KxCheckPlaneDialog::ShowCells()
{
    if (!m_pList || !m_check) return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const auto candidate = std::int64_t(m_pList->GetKey(row));
        QString r, p;
        if (m_ticked[std::size_t(candidate)]) {
            // A negative row means the ticked point lies on no grid node, shown as a dash;
            // unticked points get empty cells.
            const std::int64_t gridRow = m_check->RowOf(candidate);
            r = gridRow < 0 ? QStringLiteral("-") : KxO3DPlanarity::RowLabel(gridRow);
            p = gridRow < 0 ? QStringLiteral("-") : KxO3DPlanarity::PositionLabel(m_check->PositionOf(candidate));
        }
        m_pList->SetItemText(row, 2, r);
        m_pList->SetItemText(row, 3, p);
    }
}

void KxCheckPlaneDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (!m_pList || click.row < 0 || click.row >= m_pList->GetItemCount()) return;
    // The hot point is a project point index, reached from the row through its key and m_points.
    m_nHotPoint = m_points[std::size_t(m_pList->GetKey(click.row))];
    NotifyChanged(0, nullptr);
    OnFocus();
}

void KxCheckPlaneDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    // While a range is being ticked, the steps before its end are passed over, so the result is
    // dropped and the list rebuilt once.
    if (!m_pList || !m_bReady || (!check.single && !check.rangeEnd)) return;
    // The ticks must be copied before Invalidate, because that may refill the list from m_ticked.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        m_ticked[std::size_t(m_pList->GetKey(row))] = m_pList->GetCheck(row) ? 1 : 0;
    m_nHotPoint = -1;
    Invalidate();
    GotoDlgCtrl(int(kCompute), 0);
}

int KxCheckPlaneDialog::CatchPoint(std::int64_t index)
{
    using namespace kxcheckplanedialog;
    KxProject* project = GetProject();
    // Returning 0 means the point was not taken; 1 means it was used or needs no further handling.
    if (!project || !(project->GetPointValidity(index) & kHeightBit)) return 0;
    const auto found = std::find(m_points.begin(), m_points.end(), index);
    if (found == m_points.end()) return 0;
    const auto candidate = std::int64_t(found - m_points.begin());
    const QString name = project->GetPointName(index, 0).trimmed();
    if (HasFocus(kOrigin) || HasFocus(kDirection)) {
        const bool origin = HasFocus(kOrigin) != 0;
        // Writing the text sets off the field's change handler. It is held back here and called
        // once by hand below, after the text and the member agree.
        m_bReady = false;
        SetDlgItemText(int(origin ? kOrigin : kDirection), name);
        (origin ? m_strOrigin : m_strDirection) = name;
        m_bReady = true;
        // With no direction point resolved yet, the focus moves on, so that the next caught point
        // becomes the direction.
        if (origin && m_nDirection < 0) GotoDlgCtrl(int(kDirection), 0);
        origin ? OnOriginChanged() : OnDirectionChanged();
        return 1;
    }
    const int row = m_pList ? m_pList->SeekIndexOfKey(std::uint64_t(candidate)) : -1;
    if (row < 0) return 1;
    // A negative key state means the key is down: with Ctrl the tick is toggled and the result
    // dropped, without it the row is just made current.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0) {
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
        m_ticked[std::size_t(candidate)] = m_pList->GetCheck(row) ? 1 : 0;
        Invalidate();
    }
    m_pList->SetCurSel(row);
    return 1;
}

// ---- Computation ------------------------------------------------------------------------------------------------

double KxCheckPlaneDialog::Number(unsigned id) const
{
    const QString text = GetDlgItemText(int(id)).trimmed();
    // An empty field counts as 0.0, which lies below both the least spacing and the least
    // tolerance and is refused by those tests.
    return text.isEmpty() ? 0.0 : GetDouble(text, 0, 0, 1);
}

std::int64_t KxCheckPlaneDialog::FindCandidate(const QString& name) const
{
    KxProject* project = GetProject();
    const QString wanted = name.trimmed();
    if (!project || wanted.isEmpty()) return -1;
    for (std::size_t i = 0; i < m_points.size(); ++i)
        if (KxPointArray::CompareName(project->GetPointName(m_points[i], 0).trimmed(), wanted) == 0)
            return std::int64_t(i);
    return -1;
}

void KxCheckPlaneDialog::OnCompute()
{
    using namespace kxcheckplanedialog;
    KxProject* project = GetProject();
    if (!project) return;
    UpdateData(true);
    // Dropped before the coordinate vectors are refilled, as the old object still reads them. An
    // early return below thus leaves no result behind.
    m_check.reset();
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        m_ticked[std::size_t(m_pList->GetKey(row))] = m_pList->GetCheck(row) ? 1 : 0;
    if (std::count(m_ticked.begin(), m_ticked.end(), 1) < kLeastControlPoints) {
        Tell(kChooseThree, kLeastControlPoints);
        return;
    }
    // The index is kept until the text changes, when the change handler sets it back to -1; the
    // name is searched again only then.
    if (m_nOrigin < 0) m_nOrigin = FindCandidate(m_strOrigin);
    if (m_nOrigin < 0) {
        GotoDlgCtrl(int(kOrigin), 0);
        Tell(kNoOrigin);
        return;
    }
    if (m_nDirection < 0) m_nDirection = FindCandidate(m_strDirection);
    if (m_nDirection < 0) {
        GotoDlgCtrl(int(kDirection), 0);
        Tell(kNoDirection);
        return;
    }
    for (const unsigned id : {unsigned(kDistance1), unsigned(kDistance2)}) {
        // Spacings below 0.001 are refused, with the focus put on the first field at fault.
        if (Number(id) >= kLeastSpacing) continue;
        GotoDlgCtrl(int(id), 0);
        Tell(kNoSpacing);
        return;
    }
    // The check reads the coordinates and ticks where they are kept.
    m_x.clear();
    m_y.clear();
    m_z.clear();
    for (const std::int64_t point : m_points) {
        const KxPoint3D p = project->GetPoint3D(point);
        m_x.push_back(p.x);
        m_y.push_back(p.y);
        m_z.push_back(p.z);
    }
    // Unticked points are handed over too, so candidate numbers stay the same as in m_points and
    // m_ticked.
    auto check = std::make_unique<KxO3DPlanarity>(m_x.data(), m_y.data(), m_z.data(), m_ticked.data(),
                                                  std::int64_t(m_points.size()));
    if (!check->Fit()) {
        Tell(kNoPlane);
        RefreshControls();
        return;
    }
    // The new object becomes the result only after its fit has succeeded; until then m_check is
    // null.
    m_check = std::move(check);
    // Must run before LayGrid: refilling empties the row and position cells that ShowCells, called
    // from there, writes. If the grid cannot be laid, the plane and its deviations stay on
    // display.
    FillList();
    if (LayGrid(false)) {
        NotifyChanged(0, nullptr);
        GotoDlgCtrl(int(IDOK), 0);
    }
    RefreshControls();
}

int KxCheckPlaneDialog::LayGrid(bool beep)
{
    if (!m_check) return 0;
    const int laid =
        m_check->SetUpGrid(m_nOrigin, m_nDirection, Number(kDistance1), Number(kDistance2), kTemplate, *m_pFeedback);
    // A negative answer sends the focus to the first spacing, zero to the direction point. The
    // beep is asked for by OnOK and only sounds for zero.
    if (laid != 1) {
        GotoDlgCtrl(int(laid < 0 ? kDistance1 : kDirection), 0);
        if (beep && laid == 0) kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        ShowCells();
        return 0;
    }
    // The points can be assigned to nodes only after the grid stands, and the cells can be shown
    // only after that.
    m_check->AssignCells();
    ShowCells();
    return 1;
}

void KxCheckPlaneDialog::Invalidate()
{
    // Remembered before the reset, because the list needs refilling only if it showed deviations.
    // This method hides the window's own Invalidate, so a repaint has to be asked for as
    // kxw::Wnd::Invalidate.
    const bool had = m_check != nullptr;
    m_check.reset();
    RefreshControls();
    if (had) FillList();
}

void KxCheckPlaneDialog::OnOriginChanged()
{
    if (!m_bReady) return;
    // The stored index is dropped even when there is no result, so that the next computation looks
    // up the new name.
    m_nOrigin = -1;
    m_strOrigin = GetDlgItemText(int(kOrigin));
    if (m_check && m_check->IsGridValid()) {
        m_nHotPoint = -1;
        Invalidate();
    }
}

void KxCheckPlaneDialog::OnDirectionChanged()
{
    if (!m_bReady) return;
    m_nDirection = -1;
    m_strDirection = GetDlgItemText(int(kDirection));
    if (m_check && m_check->IsGridValid()) {
        m_nHotPoint = -1;
        Invalidate();
    }
}

void KxCheckPlaneDialog::OnDistanceChanged()
{
    // Spacings need no stored value to be dropped, as LayGrid reads the fields anew.
    if (!m_bReady || !m_check || !m_check->IsGridValid()) return;
    m_nHotPoint = -1;
    Invalidate();
}

void KxCheckPlaneDialog::OnToleranceChanged()
{
    // The tolerances affect neither plane nor grid, so the result stays and only the legend
    // changes.
    if (m_bReady) UpdateLegend();
}

void KxCheckPlaneDialog::OnSwitch()
{
    if (!m_bReady) return;
    UpdateData(true);
    // These boxes decide which other controls are enabled, unlike the radio buttons, whose handler
    // leaves this step out.
    RefreshControls();
    OnFocus();
}

void KxCheckPlaneDialog::OnRadio()
{
    if (!m_bReady) return;
    UpdateData(true);
    OnFocus();
}

void KxCheckPlaneDialog::OnFocusGained()
{
    OnFocus();
}

// ---- Control states, legend and colours --------------------------------------------------------------------------

void KxCheckPlaneDialog::Enable(unsigned id, bool on)
{
    if (kxw::Wnd* item = GetDlgItem(int(id))) item->EnableWindow(on);
}

void KxCheckPlaneDialog::RefreshControls()
{
    using namespace kxcheckplanedialog;
    if (!m_bReady) return;
    // The fields are read first, since the members are written back at the end; without this the
    // user's typing would be replaced by older values.
    UpdateData(true);
    const KxO3Dplane* plane = m_check ? m_check->Plane() : nullptr;
    // The texts stay empty without a plane, which clears the labels of an earlier result.
    QString texts[4];
    if (plane) {
        double params[5];
        plane->GetBaseParameters(params);
        texts[0] = kxo3d::Text(kNormalTitleText);
        texts[1] = kxw::Format(kxo3d::Text(kBearingText), KxHexEdit::GonToUser(params[3], -1, 0));
        texts[2] = kxw::Format(kxo3d::Text(kZenithText), KxHexEdit::GonToUser(params[4], -1, 0));
        double accuracy[3];
        plane->GetAccuracy(accuracy);
        texts[3] = kxw::Format(kxo3d::Text(kSigmaText), KxStdFile::FormatDist(accuracy[0], 0, u'.', 0));
    }
    const unsigned labels[4] = {kNormalTitle, kNormalBearing, kNormalZenith, kNormalSigma};
    for (int k = 0; k < 4; ++k) SetDlgItemText(int(labels[k]), texts[k]);
    // The test for the plane comes first and keeps m_check from being used while it is null.
    const bool ready = plane && m_check->IsGridValid();
    // Computing is offered only while there is no result; a change that drops it enables the
    // button again.
    Enable(kCompute, !m_check);
    for (const unsigned id : {unsigned(IDOK), unsigned(kReport), unsigned(kControlProject), unsigned(kGridPlan)})
        Enable(id, ready);
    Enable(kParameters, ready && m_nGridPlan);
    // The options of the control project need both a valid grid and the ticked box.
    const bool project = ready && m_nControlProject;
    for (const unsigned id : {kChoiceLabel, kPointChoice, kPositionGroup, kOriginal, kAtNodes, kCoordinateGroup,
                              kGlobal, kLocalGrid, kSourceLabel, kHeightSource, kUnitLabel, kUnit, kTerrain})
        Enable(id, project);
    for (const unsigned id : {kLegendLow, kLegendHigh})
        if (kxw::Wnd* item = GetDlgItem(int(id))) item->ShowWindow(m_nTerrain ? kxm::SW_SHOW : kxm::SW_HIDE);
    // Writing the texts back runs their change handlers, which must not drop the result.
    m_bReady = false;
    UpdateData(false);
    m_bReady = true;
    NotifyChanged(0, nullptr);
    kxw::Wnd::Invalidate();
}

void KxCheckPlaneDialog::UpdateLegend()
{
    const QString first = GetDlgItemText(int(kTolerance1)).trimmed();
    const QString second = GetDlgItemText(int(kTolerance2)).trimmed();
    // The legend takes the text of the tolerance with the smaller amount, as typed: 0.005 and
    // 0.003 give "< -0.003" and "0.003 <".
    const QString t = std::fabs(Number(kTolerance1)) > std::fabs(Number(kTolerance2)) ? second : first;
    SetDlgItemText(int(kLegendLow), QStringLiteral("< -") + t);
    SetDlgItemText(int(kLegendHigh), t + QStringLiteral(" <"));
}

void KxCheckPlaneDialog::PaintColours(QPainter& painter) const
{
    if (!m_nTerrain) return;
    const unsigned cells[3] = {kColour1, kColour2, kColour3};
    // The cells are filled in the order of m_colours, which OnLButtonDown repeats; both lists of
    // cells must agree or a click would change another colour.
    for (int k = 0; k < 3; ++k)
        painter.fillRect(GetRectOf(int(cells[k])), kxw::ColorFromRef(std::uint32_t(m_colours[k])));
}

void KxCheckPlaneDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    if (!m_nTerrain) return;
    // The two coordinates are packed as 16-bit halves; the cast to short keeps the sign of
    // positions left of or above the window.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    const unsigned cells[3] = {kColour1, kColour2, kColour3};
    for (int k = 0; k < 3; ++k) {
        if (!GetRectOf(int(cells[k])).contains(at)) continue;
        KxWinApp* app = KxWinApp::Current();
        auto colour = std::uint32_t(m_colours[k]);
        // The colour is edited in a copy and taken over only when the query answers 1.
        if (app && app->QueryColor(&colour, 0, nullptr, this) == 1) m_colours[k] = int(colour);
        kxw::Wnd::Invalidate();
        return;
    }
}

void KxCheckPlaneDialog::Tell(unsigned textId)
{
    m_pFeedback->Ask(KxO3Ddialog::Module(), kTemplate, kxcheckplanedialog::kPicture, 0, textId);
}

void KxCheckPlaneDialog::Tell(unsigned textId, std::int64_t argument)
{
    // For texts that take a number, such as the least number of ticks or the project's point
    // count.
    m_pFeedback->Ask(KxO3Ddialog::Module(), kTemplate, kxcheckplanedialog::kPicture, 0, textId, argument);
}

// ---- OK -----------------------------------------------------------------------------------------------------------

int KxCheckPlaneDialog::ResolveWithoutNode()
{
    using namespace kxcheckplanedialog;
    // Returns 1 when OK may go on, at once if each ticked point has its node, and 0 when the user
    // has to return to the dialog.
    const std::int64_t without = m_check->CountWithoutNode();
    if (without == 0) return 1;
    const std::int64_t answer =
        m_pFeedback->Ask(KxO3Ddialog::Module(), kTemplate, kQuestionPicture, 1, kWithoutNode, without);
    // The rows are gathered before anything is changed, because the new computation below refills
    // the list.
    std::vector<int> losers;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        const auto candidate = std::int64_t(m_pList->GetKey(row));
        if (m_ticked[std::size_t(candidate)] && m_check->RowOf(candidate) < 0) losers.push_back(row);
    }
    // Only answer 2 unticks the points. Any other answer makes the first of them the current row,
    // so the user can see which it is.
    if (answer != 2) {
        if (!losers.empty() && m_pList) m_pList->SetCurSel(losers.front());
        return 0;
    }
    for (const int row : losers) {
        m_pList->SetCheck(row, 0);
        m_ticked[std::size_t(m_pList->GetKey(row))] = 0;
    }
    // Without those points the plane is a different one, so everything is computed again. This can
    // fail, for example when fewer than three ticks remain, hence the test that follows.
    OnCompute();
    return m_check && m_check->IsGridValid() ? 1 : 0;
}

void KxCheckPlaneDialog::OnOK()
{
    using namespace kxcheckplanedialog;
    UpdateData(true);
    // Without a valid grid, OK acts as the compute button and leaves the dialog open.
    if (!m_check || !m_check->IsGridValid()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        OnCompute();
        return;
    }
    // The grid is laid again from the fields as they stand, with a beep if the direction does not
    // serve.
    if (!LayGrid(true)) return;
    // A plan whose parameters are still pending asks for them now; cancelling that dialog also
    // stops OK.
    if (m_nGridPlan && m_nPlanPending && !OnParameters()) return;
    if (!ResolveWithoutNode()) return;
    for (const unsigned id : {unsigned(kTolerance1), unsigned(kTolerance2)}) {
        // Both tolerances must reach 0.000001, so an empty field, read as 0.0, stops here before
        // any product is made.
        if (Number(id) >= kLeastTolerance) continue;
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        GotoDlgCtrl(int(id), 0);
        return;
    }
    if (m_nGridPlan) MakeGridPlan();
    if (m_nControlProject) MakeControlProject();
    if (m_nReport) WriteReport();
    SaveSettings();
    // Closing comes last, after the products and the settings have used the members and fields.
    EndTask();
    PostNcDestroy();
}

void KxCheckPlaneDialog::OnCancel()
{
    // The settings are kept on cancel as well, including when the dialog closes itself for too few
    // or too many points.
    SaveSettings();
    KxTaskDialog::OnCancel();
}

void KxCheckPlaneDialog::OnParametersClicked()
{
    OnParameters();
}

int KxCheckPlaneDialog::OnParameters()
{
    if (!m_check || !m_check->IsGridValid()) return 0;
    double corners[4][2];
    m_check->GridCorners(corners);
    KxCreateGridDlg dialog(this, KxGridPlanSheets::Get(), m_objects.GetServices().GetLayers(), corners, m_nTargetPlan,
                           m_nPlanPending, m_plan, *m_pFeedback);
    // On cancel the former parameters and the pending mark remain. They are replaced together
    // after OK, and clearing the mark keeps OnOK from asking again.
    if (dialog.DoModal() != IDOK) return 0;
    m_plan = dialog.GetParams();
    m_strPlanTitle = dialog.GetTitle();
    m_strLineLayer = dialog.GetLineLayer();
    m_strTextLayer = dialog.GetTextLayer();
    m_nTargetPlan = dialog.GetTarget();
    m_nPlanPending = 0;
    return 1;
}

void KxCheckPlaneDialog::MakeGridPlan()
{
    KxGridPlanSheets* sheets = KxGridPlanSheets::Get();
    KxProject* project = GetProject();
    if (!sheets || !project) return;
    QString datum, geoid;
    // The datum is optional: without a valid one the text stays empty and the plan is still made.
    if (const KxDatum* system = project->GetDatum(); system && system->IsValid(1)) datum = system->GetDefinition(geoid);
    KxO3DGridPlan::Make(*sheets, *m_check, m_plan, m_strPlanTitle, m_strLineLayer, m_strTextLayer, m_nTargetPlan, datum,
                        *m_pFeedback);
}

void KxCheckPlaneDialog::MakeControlProject()
{
    using namespace kxcheckplanedialog;
    KxProject* source = GetProject();
    KxProject* target = KxProject::MakeEmptyProject();
    if (!source || !target) return;
    KxO3DControlSettings settings;
    settings.source = m_nSource;
    settings.unit = m_nUnit;
    settings.beyondOnly = m_nPointChoice;
    settings.atNodes = m_nPositionMode;
    settings.localGrid = m_nCoordinateMode;
    settings.tolerance1 = Number(kTolerance1);
    settings.tolerance2 = Number(kTolerance2);
    target->SetNameExt(kxo3d::Text(kProjectName), 1, 1);
    // The view stays locked until the points are in and their undo group is closed.
    target->LockView(1);
    std::vector<tag_OBJINFO> infos;
    std::vector<KxProject::TaskPoint> points;
    const std::vector<KxO3DControlPoint> control = m_check->ControlPoints(settings);
    // The reservation is needed for correctness: the points below keep addresses of elements of
    // infos, and a growing vector would move them and leave those addresses dangling.
    infos.reserve(control.size());
    for (const KxO3DControlPoint& point : control) {
        // The control point names a candidate; m_points turns it into the index used in the source
        // project.
        const std::int64_t index = m_points[std::size_t(point.candidate)];
        infos.push_back(source->GetPointObjInfo(index));
        // Without a valid height the height bit is taken out, so 7 becomes 3, and BuildTerrain
        // passes over the point.
        const std::uint32_t validity = point.heightValid ? kCandidateValidity : kCandidateValidity & ~kHeightBit;
        points.push_back({source->GetPointName(index, 0).trimmed(), KxPoint3D(point.east, point.north, point.z),
                          validity, &infos.back()});
    }
    int mode = 0;
    target->StartUndoGroup(std::int64_t(points.size()), 0);
    target->AddTaskPoints(points, &mode, *m_pFeedback);
    target->CloseUndoGroup();
    target->LockView(0);
    target->SetModified(1, nullptr, 0);
    target->SetShowOfItem(kPointsItem, 1);
    target->SetShowOfItem(kNamesItem, 1);
    // The terrain is built from the points of the new project, so it has to follow their
    // insertion.
    if (m_nTerrain) BuildTerrain(*target, settings);
    target->RefreshView(kNewDocumentHint);
}

void KxCheckPlaneDialog::BuildTerrain(KxProject& target, const KxO3DControlSettings& settings)
{
    using namespace kxcheckplanedialog;
    auto* dtm = dynamic_cast<KxDtm*>(target.MakeFacade(KxCoorFacadeKind::Dtm));
    // A triangle needs three points, so two or fewer give no terrain; the control project itself
    // remains.
    if (!dtm || dtm->SelectDtmPoints(0, *m_pFeedback) <= 2) return;
    std::vector<std::int64_t> indices;
    // All three bits must be set: a validity of 7 passes, 3 lacks the height and is left out.
    for (std::int64_t i = 0; i < target.GetPointCount(); ++i)
        if ((target.GetPointValidity(i) & kDtmPoint) == kDtmPoint) indices.push_back(i);
    if (dtm->Triangulate(indices.data(), std::int64_t(indices.size()), 1, *m_pFeedback) != 1) return;
    double zmin = 0.0, zmax = 0.0;
    dtm->GetMinMaxHeight(&zmin, &zmax);
    // The tolerance is brought to the chosen unit, so that the limits share their scale with the
    // heights of the control project.
    const double band = KxO3DPlanarity::ToUnit(
        KxO3DPlanarity::SourceTolerance(settings.source, settings.tolerance1, settings.tolerance2), settings.unit);
    dtm->SetViewParams(QStringLiteral("DTMGRADIENTVIEW"),
                       kxw::Format(QString::fromLatin1(kGradientFormat), zmin, m_colours[0], -band, m_colours[1],
                                   band, m_colours[2], zmax));
    target.SetShowOfItem(kDtmLinesItem, 0);
    target.SetShowOfItem(kDtmGradientItem, 1);
}

void KxCheckPlaneDialog::WriteReport()
{
    // A report object already set in m_pReports takes precedence over the one from the services.
    KxReports* reports = m_pReports ? m_pReports : m_objects.GetServices().GetReports(1);
    KxProject* project = GetProject();
    if (!reports || !project || !m_check->Plane()) return;
    // If this template does not load, only its list is left out; the plane and the grid listing
    // are still written.
    if (reports->LoadTemplate(QStringLiteral("O3D.CheckPlanarity1"), 1) == 1) reports->OutputList(1);
    m_check->Plane()->Report(*reports, 0, 1);
    // The candidates were taken without an object type record: each carries the default type.
    KxObjectTypes* types = m_objects.GetServices().GetObjectTypes();
    const KxObjectType* type = types ? types->GetDefObjectType(0) : nullptr;
    // Holds one entry for each candidate, ticked or not, in the order of m_points, so that
    // candidate numbers fit here too.
    std::vector<KxO3DPlanarityPoint> points;
    for (const std::int64_t index : m_points)
        points.push_back({project->GetPointName(index, 0).trimmed(), type ? type->GetCode() : QString(),
                          type ? type->GetDescription() : QString(), type ? type->GetLayerName() : QString()});
    KxO3DPlanarityListing listing;
    listing.distance1Text = GetDlgItemText(int(kDistance1)).trimmed();
    listing.distance2Text = GetDlgItemText(int(kDistance2)).trimmed();
    listing.notMeasured = kxo3d::Text(kNotMeasured);
    listing.exceeded = kxo3d::Text(kExceeded);
    listing.tolerance1 = Number(kTolerance1);
    listing.tolerance2 = Number(kTolerance2);
    listing.comparison = m_objects.GetServices().GetTolerance(1, 0);
    // The list view opens only if the listing wrote something.
    if (KxO3DPlanarityReport::Write(*m_check, points, listing, *reports) > 0) reports->ShowListReport();
}

// ---- Preview --------------------------------------------------------------------------------------------------------

void KxCheckPlaneDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t,
                              double)
{
    KxProject* project = GetProject();
    if (!dc || !m_pList || !project) return;
    KxLayers* layers = m_objects.GetServices().GetLayers();
    const QColor selected = kxw::ColorFromRef(layers ? layers->GetSelColor() : 0x0000FFu);
    const QColor active = kxw::ColorFromRef(layers ? layers->GetActiveColor() : 0xFF0000u);
    // Pen and brush of the device are kept here and put back at the end, since the caller goes on
    // drawing with them.
    const QPen previousPen = dc->GetPen();
    const QBrush previousBrush = dc->GetBrush();
    const int current = m_pList->GetCurSel();
    // At least 2, so that a mark stays visible. The width 2 * r + 1 centres it on the point: r = 2
    // gives 5 pixels.
    const int r = std::max(m_nMarkRadius, 2);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const auto candidate = std::size_t(m_pList->GetKey(row));
        // Unticked points get no mark; among the ticked ones the current row has the active
        // colour.
        if (!m_ticked[candidate]) continue;
        const QColor colour = row == current ? active : selected;
        dc->SelectPen(QPen(colour, 0));
        dc->SelectBrush(QBrush(colour));
        const KxPoint3D p = project->GetPoint3D(m_points[candidate]);
        const QPoint at = GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY);
        dc->Ellipse(QRect(at.x() - r, at.y() - r, 2 * r + 1, 2 * r + 1));
    }
    dc->SelectBrush(previousBrush);
    if (m_check && m_check->IsGridValid()) DrawGrid(*dc, pixelX, orgX, pixelY, orgY, selected);
    // The pen is put back after DrawGrid, which selects one of its own and leaves the restoring to
    // this method.
    dc->SelectPen(previousPen);
}

void KxCheckPlaneDialog::DrawGrid(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                                  const QColor& colour) const
{
    dc.SelectPen(QPen(colour, 0));
    const double d1 = m_check->Distance1(), d2 = m_check->Distance2();
    // n nodes have n - 1 spacings between them: 5 positions at 2.5 reach to 10.0.
    const double last1 = double(m_check->Positions() - 1) * d1, last2 = double(m_check->Rows() - 1) * d2;
    // Goes from grid coordinates through global ones to pixels, so the lines follow a grid turned
    // against the axes.
    const auto node = [&](double gx, double gy) {
        double x, y, z;
        m_check->GridToGlobal(gx, gy, 0.0, &x, &y, &z);
        return GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
    };
    const auto line = [&dc](const QPoint& from, const QPoint& to) {
        dc.MoveTo(from);
        dc.LineTo(to);
    };
    // Rows are spaced by the second distance and run along the positions; the loop after this one
    // draws the crossing lines with the first distance.
    for (std::int64_t row = 0; row < m_check->Rows(); ++row)
        line(node(0.0, double(row) * d2), node(last1, double(row) * d2));
    for (std::int64_t position = 0; position < m_check->Positions(); ++position)
        line(node(double(position) * d1, 0.0), node(double(position) * d1, last2));
}
