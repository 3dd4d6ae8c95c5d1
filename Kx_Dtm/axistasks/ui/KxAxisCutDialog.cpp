/*
 * Intersects a reference, an alignment or a line turned into one, with the ticked partners of a
 * list and stores the crossings as points. OnInitDialog fills the partner list, OnOK lets
 * KxAxisIntersect compute and lists the crossings, and OnAdd stores them and writes the report.
 * Rows carry an index as their key, into m_candidates or into the crossings, so the link survives
 * sorting. New ticks, offsets or extensions drop the crossings. While m_nInitialised is 0, texts
 * written by the program are not taken as input. With the reduction on, the offset fields hold
 * distances of the observation horizon.
 */
#include "axistasks/ui/KxAxisCutDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisDraw.h"
#include "axis/KxAxisTexts.h"
#include "axistasks/KxAxisOffsetRun.h"
#include "axistasks/KxLinesToAxes.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "profile/KxProfByLines.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kxaxiscutdialog
{
const QString kSection = QStringLiteral("AxisCutDialog");
const QString kNamesSection = QStringLiteral("IncrementNames");
// One string holds several texts separated by bars. Parts 0 and 1 are the window titles for an
// alignment and a line as reference, parts 2 and 3 the matching labels.
constexpr unsigned kCaptions = 16731;
constexpr unsigned kResultTitles = 16732;
constexpr unsigned kEditTitles = 16733;
constexpr unsigned kPartnerTitles = 16736;
constexpr unsigned kKinds = 16737;
/// The visibility pictures of the alignment views, which the partner list shares.
constexpr unsigned kPartnerImages = 16965;
constexpr int kPicture = 16;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
// The parts stand in the order of the height source numbers 1, 2 and 3, so a source's text is part
// source - 1. Both strings have to keep this order.
constexpr unsigned kAxisSources = 16975;
constexpr unsigned kLineSources = 16976;
// The flags value that CatchCoords accepts; with other flags it leaves the press to its caller.
constexpr unsigned kLeftPress = 1;
/// A parallel smaller than this is not drawn (m).
constexpr double kDrawnParallel = 0.001;
/// The radius of a crossing's mark and the place of its label (pixels).
constexpr int kMarkRadius = 4;
constexpr int kLabelRight = 6;
constexpr int kLabelBelow = 4;
/// The tolerances of equal alignments (position, direction, tangent).
constexpr double kEqualPosition = 1e-4, kEqualDirection = 5e-6, kEqualTangent = 5e-7;

// Gives an empty string for a part beyond the last one, as QStringList::value does.
// Part(kCaptions, 3) yields "&Bezugslinie".
QString Part(unsigned id, int part)
{
    return kxw::LoadString(id).split(u'|').value(part);
}

QString Station(double station)
{
    return KxAxisTexts::FormatStation(station, 3, 0);
}

// Computation, preview and reduction read the offset fields through this one function and so agree
// on the number.
double ReadDouble(const QString& text)
{
    return GetDouble(text.trimmed(), 0, 0, 1);
}
} // namespace kxaxiscutdialog

KXW_REGISTER_RESOURCES(KxAxisCutDialog)
{
    using D = KxAxisCutDialog;
    using namespace kxaxiscutdialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kCaptions), QString::fromUtf8("Achse schneiden|Linie schneiden|&Bezugsachse|&Bezugslinie"));
    r.AddString(module, int(kResultTitles),
                QString::fromUtf8("Schnittpunkt |Code |Achse/Linie |Station 1  |Station 2  |Höhe "));
    // One part for each result column: name, code and height have a title for editing, while the
    // partner and the two stations, columns 2 to 4, have an empty one.
    r.AddString(module, int(kEditTitles), QString::fromUtf8("Name des Schnittpunktes|Objektart (Code)||||Höhe"));
    r.AddString(module, int(kPartnerTitles), QString::fromUtf8("Typ  |Name  |SMin  |SMax  |3D"));
    r.AddString(module, int(kKinds), QString::fromUtf8("Linie|Achse"));
    r.AddString(module, int(kAxisSources), QString::fromUtf8("Höhe von Achse 1|Höhe von Achse/Linie 2|Mittelhöhe"));
    r.AddString(module, int(kLineSources), QString::fromUtf8("Höhe von Linie 1|Höhe von Achse/Linie 2|Mittelhöhe"));
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("Achsen schneiden"));
    d.font(u"Microsoft Sans Serif", 8).size(250, 300);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(D::kReferenceLabel, u"&Bezugsachse").at(4, 4, 142, 8);
    d.label(D::kParallelLabel, u"&Parallele (m)").at(150, 4, 80, 8);
    d.label(D::kReferenceName, QString()).at(4, 17, 142, 8);
    d.edit(D::kParallel1, QString(), TabStop).at(150, 15, 38, 12);
    d.check(D::kExtend1, QString::fromUtf8("&Verlängern"), TabStop).at(192, 16, 54, 10);
    d.group(D::kPartnerGroup, QString::fromUtf8("Schnitt mit:")).at(4, 31, 242, 10);
    d.end();
    d.label(D::kPartnerInfo, QString(), Hidden).at(4, 46, 142, 8);
    d.edit(D::kParallel2, QString(), TabStop).at(150, 44, 38, 12);
    d.check(D::kExtend2, QString::fromUtf8("&Verlängern"), TabStop).at(192, 45, 54, 10);
    // Both lists are placeholders here; CreateLists makes the controls under the same ids.
    d.placeholder(D::kPartnerList, kxw::Kind::ListView).at(4, 60, 242, 84);
    d.placeholder(D::kResultList, kxw::Kind::ListView).at(4, 148, 242, 94);
    d.check(D::kReduce, QString::fromUtf8("&Reduktion/ Korrektion"), TabStop).at(4, 248, 110, 10);
    d.button(D::kDefinition, QString::fromUtf8("&Definition..."), TabStop).at(176, 246, 70, 14);
    d.check(D::kInterpolate, QString::fromUtf8("Höhe &interpolieren"), TabStop).at(4, 265, 90, 10);
    // The height of 60 includes the opened list, as usual for drop-down boxes in Windows.
    d.dropList(D::kHeightSource, TabStop).at(100, 264, 146, 60);
    d.defButton(IDOK, u"Berechnen", TabStop).at(4, 282, 58, 14);
    d.button(D::kShowResult, QString::fromUtf8("&Ergebnis..."), TabStop).at(66, 282, 58, 14);
    d.button(D::kAdd, QString::fromUtf8("&Hinzufügen"), TabStop).at(128, 282, 58, 14);
    d.button(IDCANCEL, QString::fromUtf8("Schließen"), TabStop).at(190, 282, 56, 14);
    r.AddDialog(module, d);
}

// Windows sends EN_CHANGE also when the program sets a text, so OnParamsChanged has to look at
// m_nInitialised. The two offsets and the two extension boxes share that handler because a change
// of any of them outdates the crossings.
KXW_MAP(KxAxisCutDialog, KxTaskDialog)
    .onControl(kxm::EN_CHANGE, KxAxisCutDialog::kParallel1, &KxAxisCutDialog::OnParamsChanged)
    .onControl(kxm::EN_CHANGE, KxAxisCutDialog::kParallel2, &KxAxisCutDialog::OnParamsChanged)
    .onControl(kxm::BN_CLICKED, KxAxisCutDialog::kExtend1, &KxAxisCutDialog::OnParamsChanged)
    .onControl(kxm::BN_CLICKED, KxAxisCutDialog::kExtend2, &KxAxisCutDialog::OnParamsChanged)
    .onControl(kxm::EN_SETFOCUS, KxAxisCutDialog::kParallel1, &KxAxisCutDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxAxisCutDialog::kParallel2, &KxAxisCutDialog::OnFocus)
    .onControl(kxm::BN_CLICKED, KxAxisCutDialog::kDefinition, &KxAxisCutDialog::OnDefinition)
    .onControl(kxm::BN_CLICKED, KxAxisCutDialog::kReduce, &KxAxisCutDialog::OnReduction)
    .onControl(kxm::BN_CLICKED, KxAxisCutDialog::kInterpolate, &KxAxisCutDialog::OnInterpolateHeight)
    .onControl(kxm::CBN_SELENDOK, KxAxisCutDialog::kHeightSource, &KxAxisCutDialog::OnHeightSourceChanged)
    .onControl(kxm::BN_CLICKED, KxAxisCutDialog::kAdd, &KxAxisCutDialog::OnAdd)
    .onControl(kxm::BN_CLICKED, KxAxisCutDialog::kShowResult, &KxAxisCutDialog::OnShowResult)
    .on(kxm::ListClick, &KxAxisCutDialog::OnListSelect)
    .on(kxm::ListCheck, &KxAxisCutDialog::OnListCheck);

// A given alignment takes precedence; `line` counts when there is none. The alignment made from
// the line belongs to m_pOwnReference, and m_pReference just points to it. The window is created
// last, after the members that OnInitDialog works with are set.
KxAxisCutDialog::KxAxisCutDialog(KxCoorBase* project, KxAxis* reference, std::int64_t line, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_pReference(reference)
{
    m_pBase = project;
    SetHelpID(kTemplateId);
    m_nWanted = kWantLine | kWantAxis;
    KxProject* base = GetProject();
    if (!m_pReference && base && line >= 0) {
        // From here on m_referenceLine >= 0 is the sign of a line as reference; it selects the
        // captions and the height texts and keeps the line out of the partners.
        m_referenceLine = line;
        m_pOwnReference = KxAxisIntersect::AxisOfLine(*base, line);
        m_pReference = m_pOwnReference.get();
    }
    // Stays null without a project, which the methods that compute or draw test for.
    if (base) m_pIntersect = std::make_unique<KxAxisIntersect>(*base, Feedback());
    Create(kTemplateId, parent);
}

KxAxisCutDialog::~KxAxisCutDialog()
{
    // Empties the lists also when the dialog is destroyed without OnCancel having run.
    if (m_pResults) m_pResults->DeleteAllItems();
    if (m_pPartners) m_pPartners->DeleteAllItems();
}

void KxAxisCutDialog::SetFeedback(KxFeedback& feedback)
{
    KxDialog::SetFeedback(feedback);
    // The computation asks the same feedback; the crossings found so far are cleared.
    if (KxProject* project = GetProject()) m_pIntersect = std::make_unique<KxAxisIntersect>(*project, feedback);
    // The rows have to go too, since their keys are indices into the crossings of the object just
    // replaced.
    if (m_pResults) ClearResults();
}

// The reports set from outside come first, else the program's own. The result can be null, so
// callers test it.
KxReports* KxAxisCutDialog::Reports() const
{
    return m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
}

// Null without a project, or when the project's facade is not a KxAxesFacade.
KxAxesFacade* KxAxisCutDialog::Axes() const
{
    KxProject* project = GetProject();
    return project ? dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

// The result doubles as a switch: null means that lengths and offsets are used as they are in the
// project, anything else that they are shown and typed in the horizon. It depends on m_bReduce, so
// that member has to be current before the call.
KxDatum* KxAxisCutDialog::ReducingDatum() const
{
    KxProject* project = GetProject();
    return m_bReduce && project && project->CanReduceObs() ? project->GetDatum() : nullptr;
}

void KxAxisCutDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

// Both lists send the same messages with their window handle in lParam, which tells them apart
// here. A list that was not created matches nothing.
bool KxAxisCutDialog::FromList(kxw::LPARAM lParam, const KxListCtrl* list) const
{
    return list && lParam == list->GetSafeHwnd().toLParam();
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxAxisCutDialog::OnInitDialog()
{
    using namespace kxaxiscutdialog;
    // The present size is the start value, put into the members before the stored entries are
    // asked for.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("CODE"), &m_code);
    LoadINI(QStringLiteral("EXTEND1"), &m_bExtend1);
    LoadINI(QStringLiteral("EXTEND2"), &m_bExtend2);
    LoadINI(QStringLiteral("COLWIDTHS"), &m_colWidths);
    // Closes the group of entries named above; CUTNAME follows in a group of its own, because it
    // lives in another section.
    LoadINI(1, kSection);
    LoadINI(QStringLiteral("CUTNAME"), &m_pointName);
    LoadINI(2, kNamesSection);
    // The bands are declared before the base sets up the window, and the stored size is applied
    // after it, so the controls can follow the change by their bands.
    AddBands();
    KxTaskDialog::OnInitDialog();
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    const bool line = m_referenceLine >= 0;
    SetWindowText(Part(kCaptions, line ? 1 : 0));
    KxDialog::m_nInitialised = 0;
    SetTextOf(kReferenceLabel, Part(kCaptions, line ? 3 : 2));
    if (m_pReference) SetTextOf(kReferenceName, m_pReference->GetName());
    KxDialog::m_nInitialised = 1;
    // The lists have to exist before the partners are filled in and before OnReduction, which
    // rewrites their last stations.
    CreateLists();
    FillPartners();
    EnableCtrl(kShowResult, false);
    EnableCtrl(kAdd, false);
    KxProject* project = GetProject();
    const bool reducible = project && project->CanReduceObs();
    EnableCtrl(kReduce, reducible);
    // Setting a tick by program sends no click in Windows, so the handler is called directly to
    // convert the fields and the station column.
    if (reducible && KxDatum::PresetReduction()) {
        SetCheckOf(kReduce, 1);
        OnReduction();
    }
    // Comes after the partners are ticked, as the ticks decide which height sources are offered.
    ResetResults();
    InitDraw(0);
    return true;
}

// The offsets travel as texts and become numbers in ReadDouble, so a half-typed number doesn't
// stop the exchange. The height source is not exchanged; OnHeightSourceChanged takes it from the
// box.
void KxAxisCutDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kParallel1, m_parallel1Text);
    kxw::DDX_Text(dx, kParallel2, m_parallel2Text);
    kxw::DDX_Check(dx, kExtend1, m_bExtend1);
    kxw::DDX_Check(dx, kExtend2, m_bExtend2);
    kxw::DDX_Check(dx, kInterpolate, m_bInterpolate);
    kxw::DDX_Check(dx, kReduce, m_bReduce);
}

// The bands are listed from top to bottom. The two lists have kind 2 and the rows of controls kind
// 0. Inside a band, mode 2 marks the control that takes the extra width; the bottom row has none,
// so its buttons keep their size.
void KxAxisCutDialog::AddBands()
{
    const std::vector<std::pair<int, std::vector<std::pair<int, int>>>> bands = {
        {0, {{kReferenceLabel, 2}, {kParallelLabel, 0}}},
        {0, {{kReferenceName, 2}, {kParallel1, 0}, {kExtend1, 0}}},
        {0, {{kPartnerGroup, 2}}},
        {0, {{kPartnerInfo, 2}, {kParallel2, 0}, {kExtend2, 0}}},
        {2, {{kPartnerList, 2}}},
        {2, {{kResultList, 2}}},
        {0, {{kReduce, 0}, {kDefinition, 2}}},
        {0, {{kInterpolate, 0}, {kHeightSource, 2}}},
        {0, {{IDOK, 0}, {kShowResult, 0}, {kAdd, 0}, {IDCANCEL, 0}}},
    };
    for (const auto& [kind, controls] : bands) {
        const int band = AddResizingBand(kind);
        for (const auto& [id, mode] : controls)
            AddResizingCtrl(band, static_cast<unsigned>(id), mode);
    }
}

// A list that can't be created leaves its pointer null, which the other methods test. Without the
// partner list the result list is still made.
void KxAxisCutDialog::CreateLists()
{
    using namespace kxaxiscutdialog;
    auto partners = std::make_unique<KxListCtrl>();
    if (partners->Create(kPartnerList, this, nullptr)) {
        m_pPartners = std::move(partners);
        m_pPartners->SetTitle(kxw::LoadString(kPartnerTitles), 1.0);
        // Text columns get sort mode 2 and the station columns mode 3. The result list below keeps
        // the same split, with the height among the numbers.
        for (const int column : {0, 1, 4})
            m_pPartners->SetSortModus(column, 2, 1);
        for (const int column : {2, 3})
            m_pPartners->SetSortModus(column, 3, 1);
        m_pPartners->SetListMode(3, 0);
        m_pPartners->SetDisplayStyle(1);
        // The widths are those OnCancel took from the list; with none stored, the list keeps the
        // ones from its titles.
        if (!m_colWidths.isEmpty()) m_pPartners->SetColumnWidths(m_colWidths);
        const KxProject* project = GetProject();
        // The pictures are loaded just when the project has a layer for the view's visibility. If
        // this ends as false, FillPartners passes -1 as the picture.
        m_bPartnerPictures = project && project->GetViewLayerVisible() && m_partnerImages.Load(kPartnerImages);
        if (m_bPartnerPictures) {
            m_pPartners->SetImageSize(kPicture, kPicture);
            m_pPartners->SetImageList(&m_partnerImages.Image(), 2, kWhite);
        }
    }
    auto results = std::make_unique<KxListCtrl>();
    if (!results->Create(kResultList, this, nullptr)) return;
    m_pResults = std::move(results);
    m_pResults->SetTitle(kxw::LoadString(kResultTitles), 1.0);
    for (const int column : {kNameColumn, kCodeColumn, kPartnerColumn})
        m_pResults->SetSortModus(column, 2, 1);
    for (const int column : {kStation1Column, kStation2Column, kHeightColumn})
        m_pResults->SetSortModus(column, 3, 1);
    m_pResults->SetListMode(3, 0);
    const int lengths[6] = {KxPointArray::GetNameMaxLen(), 0, 0, 0, 0, 0};
    m_pResults->EnableEdit(kxw::LoadString(kEditTitles), lengths, 2, 1, 0);
}

// The last station of an alignment, or the length of a line, whose stations start at 0. With the
// reduction on both are values of the horizon: an alignment's station is converted afterwards,
// while the project reduces a line's length itself by the flag. OnReduction calls this again to
// refresh the column.
QString KxAxisCutDialog::MaxStationText(const Candidate& candidate) const
{
    KxDatum* datum = ReducingDatum();
    if (candidate.partner.axis) {
        double first = 0.0, last = 0.0;
        candidate.partner.axis->GetMinMaxStation(&first, &last, 1);
        return kxaxiscutdialog::Station(datum ? candidate.partner.axis->GetReducedStation(last, datum, 0) : last);
    }
    double lengths[2] = {};
    int is3D = 0;
    if (KxProject* project = GetProject())
        project->CalculateLineLength(candidate.partner.line, lengths, &is3D, datum ? 1 : 0, 0, 0, 0.0);
    return kxaxiscutdialog::Station(lengths[0]);
}

// Lists the lines first, then the alignments, leaving out the reference and lines that
// KxLinesToAxes::IsFull2D refuses. Selected and active objects start out ticked.
void KxAxisCutDialog::FillPartners()
{
    using namespace kxaxiscutdialog;
    KxProject* project = GetProject();
    if (!m_pPartners || !project) return;
    const QChar bar(u'|');
    const std::int64_t activeLine = project->GetActiveLineIndex();
    for (std::int64_t line = 0; line < project->GetLineCount(0); ++line) {
        if (line == m_referenceLine || !KxLinesToAxes::IsFull2D(*project, line)) continue;
        const Candidate candidate{{line, nullptr}, project->GetLineName(line)};
        const QString text = Part(kKinds, 0) + bar + candidate.name + bar + Station(0.0) + bar +
                             MaxStationText(candidate) + bar +
                             (project->IsLineFull3D(line) ? QStringLiteral("x") : QString());
        const int ticked = project->IsSelLine(line) || line == activeLine ? 1 : 0;
        const int picture = m_bPartnerPictures ? (KxProfByLines::IsLineVisible(*project, line) ? 1 : 0) : -1;
        m_pPartners->InsertItem(m_pPartners->GetItemCount(), text, m_candidates.size(), ticked, picture);
        m_candidates.push_back(candidate);
    }
    KxAxesFacade* axes = Axes();
    const std::int64_t activeAxis = project->GetActiveAxis();
    for (std::int64_t i = 0; axes && i < axes->GetCount(); ++i) {
        const KxAxis* axis = axes->GetAxis(i);
        // Excludes the reference when it is an alignment of the project. For a line as reference,
        // m_pReference is the dialog's own object and matches none here; the test on
        // m_referenceLine above did that job.
        if (!axis || axis == m_pReference) continue;
        double first = 0.0, last = 0.0;
        axis->GetMinMaxStation(&first, &last, 1);
        const Candidate candidate{{-1, axis}, axis->GetName()};
        const QString text = Part(kKinds, 1) + bar + candidate.name + bar + Station(first) + bar +
                             MaxStationText(candidate) + bar +
                             (axis->GetVtElementCount() > 0 ? QStringLiteral("x") : QString());
        const int ticked = axis->IsSelected() || i == activeAxis ? 1 : 0;
        const int picture = m_bPartnerPictures ? (axes->GetEntry(i)->draw.GetViewParameters().shown ? 1 : 0) : -1;
        m_pPartners->InsertItem(m_pPartners->GetItemCount(), text, m_candidates.size(), ticked, picture);
        m_candidates.push_back(candidate);
    }
    // The second offset refers to the current row: OnReduction converts it, and CatchCoords
    // measures it, by that partner.
    if (m_pPartners->GetItemCount() > 0) m_pPartners->SetCurSel(0);
}

// Follows the order of the rows as they stand, so sorting the list changes the order in which
// Compute gets the partners.
std::vector<KxAxisIntersectPartner> KxAxisCutDialog::TickedPartners() const
{
    std::vector<KxAxisIntersectPartner> partners;
    if (!m_pPartners) return partners;
    for (int row = 0; row < m_pPartners->GetItemCount(); ++row) {
        const std::uint64_t key = m_pPartners->GetKey(row);
        if (m_pPartners->GetCheck(row) && key < m_candidates.size()) partners.push_back(m_candidates[key].partner);
    }
    return partners;
}

// ---- Results --------------------------------------------------------------------------------------------------

void KxAxisCutDialog::ClearResults()
{
    // Rows and crossings are dropped together, because the keys of the rows index the crossings.
    // The state of "Berechnen" is left to the callers: OnOK goes on to disable it, the others
    // enable it.
    if (m_pResults) m_pResults->DeleteAllItems();
    if (m_pIntersect) m_pIntersect->Clear();
    EnableCtrl(kShowResult, false);
    EnableCtrl(kAdd, false);
}

// For a changed choice of partners. It also refills the height sources, which depend on the ticks;
// OnParamsChanged can do without that, as the offsets and extensions don't enter into them.
void KxAxisCutDialog::ResetResults()
{
    ClearResults();
    EnableCtrl(IDOK, true);
    GotoCtrl(IDOK, kAdd, 0, 0);
    FillHeightSources();
    RequestPreview();
}

void KxAxisCutDialog::OnParamsChanged()
{
    if (!KxDialog::m_nInitialised) return;
    ClearResults();
    EnableCtrl(IDOK, true);
    RequestPreview();
}

void KxAxisCutDialog::RequestPreview()
{
    if (!KxDialog::m_nInitialised) return;
    // Read from the fields and not from m_parallel1Text and m_parallel2Text, which hold the state
    // of the last UpdateData and lag behind the typing.
    const double p1 = kxaxiscutdialog::ReadDouble(GetTextOf(kParallel1));
    const double p2 = kxaxiscutdialog::ReadDouble(GetTextOf(kParallel2));
    if (!KxAxisIntersect::PreviewAllowed(p1, p2)) return;
    SetHotPlace(0.0, 0.0, 0);
    InitDraw(0);
}

// Hands the offsets to Compute as typed, together with the datum; Draw, by contrast, converts them
// itself. With no crossing the method leaves early, the result list stays empty and "Berechnen"
// stays usable for another try.
void KxAxisCutDialog::OnOK()
{
    using namespace kxaxiscutdialog;
    if (!m_pReference || !m_pIntersect || !m_pResults || !UpdateData(true)) return;
    KxAxisIntersectOptions options;
    options.parallel1 = ReadDouble(m_parallel1Text);
    options.parallel2 = ReadDouble(m_parallel2Text);
    options.extend1 = m_bExtend1;
    options.extend2 = m_bExtend2;
    options.datum = ReducingDatum();
    ClearResults();
    // Compute works on a copy of the name. m_pointName moves on in OnAdd, so computing several
    // times without adding uses up no names.
    QString counter = m_pointName;
    const std::int64_t count = m_pIntersect->Compute(*m_pReference, TickedPartners(), options, counter);
    if (count == 0) return;
    const QChar bar(u'|');
    for (std::int64_t i = 0; i < count; ++i) {
        // The text ends with a bar: five bars make six columns, and the last one, the height,
        // stays empty until OnInterpolateHeight fills it.
        const QString text = m_pIntersect->Name(i) + bar + m_code + bar + m_pIntersect->PartnerAxis(i).GetName() + bar +
                             Station(m_pIntersect->ShownStation(i)) + bar +
                             Station(m_pIntersect->ShownOtherStation(i)) + bar;
        m_pResults->InsertItem(m_pResults->GetItemCount(), text, static_cast<std::uint64_t>(i), 1);
    }
    OnInterpolateHeight();
    KxAxisIntersectPoint point;
    double east = 0.0, north = 0.0;
    if (GetIntersection(0, point, &east, &north)) SetHotPlace(east, north, 1);
    RequestPreview();
    m_pResults->SetCurSel(0);
    EnableCtrl(kShowResult, true);
    EnableCtrl(kAdd, true);
    GotoCtrl(kAdd, 0, 0, 0);
    // A second run would give the same crossings, so the button waits for a change of the input.
    // The focus was moved to "Hinzufügen" before, as a disabled button can't keep the keyboard.
    EnableCtrl(IDOK, false);
}

// Joins a computed crossing with what the user made of its row. True means that the row exists and
// is ticked. For an unticked row the point is filled in all the same, and for a missing row the
// index and position are still set. With an index out of range nothing is written.
bool KxAxisCutDialog::GetIntersection(std::int64_t index, KxAxisIntersectPoint& point, double* east,
                                      double* north) const
{
    if (!m_pResults || !m_pIntersect || index < 0 || index >= m_pIntersect->Count()) return false;
    if (!m_pIntersect->Position(index, east, north)) {
        *east = KxAxisIntersect::kNoHeight;
        return false;
    }
    point = KxAxisIntersectPoint();
    point.index = index;
    // The row is looked up by the key, since after sorting row and crossing number differ.
    const int row = m_pResults->SeekIndexOfKey(static_cast<std::uint64_t>(index));
    if (row < 0) {
        point.ticked = false;
        return false;
    }
    auto* results = m_pResults.get();
    point.name = results->GetItemText(row, kNameColumn).trimmed().left(KxAxisIntersect::kMaxName);
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes())
        types->ObjInfoFromString(results->GetItemText(row, kCodeColumn), &point.info, 0, 0);
    point.heightText = results->GetItemText(row, kHeightColumn).trimmed();
    int error = 0;
    const double height = GetDouble(point.heightText, 0, 0, 1, &error);
    // An empty text, or one for which GetDouble reports error 2, becomes kNoHeight, which keeps a
    // missing height apart from a real height of 0.
    point.height = point.heightText.isEmpty() || error == 2 ? KxAxisIntersect::kNoHeight : height;
    point.ticked = results->GetCheck(row) != 0;
    return point.ticked;
}

// Ignores the result of GetIntersection on purpose of completeness: unticked crossings are passed
// on too, with `ticked` false. The index is written once a position is found, so the test on it
// leaves out crossings without one.
std::vector<KxAxisIntersectPoint> KxAxisCutDialog::ResultPoints() const
{
    std::vector<KxAxisIntersectPoint> points;
    for (std::int64_t i = 0; m_pIntersect && i < m_pIntersect->Count(); ++i) {
        KxAxisIntersectPoint point;
        double east = 0.0, north = 0.0;
        GetIntersection(i, point, &east, &north);
        if (point.index >= 0) points.push_back(point);
    }
    return points;
}

// ---- Heights --------------------------------------------------------------------------------------------------

void KxAxisCutDialog::FillHeightSources()
{
    using namespace kxaxiscutdialog;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kHeightSource);
    KxProject* project = GetProject();
    if (!box || !project || !m_pReference) return;
    // What can be offered depends on the reference and the ticked partners together, so this runs
    // again when a tick changes.
    const int availability = KxAxisIntersect::HeightAvailability(*project, *m_pReference, TickedPartners());
    m_bInterpolate = GetCheckOf(kInterpolate);
    // The tick is taken back when no height can be had, so that the box and m_bInterpolate agree.
    if (m_bInterpolate && availability == 0) {
        m_bInterpolate = 0;
        SetCheckOf(kInterpolate, 0);
    }
    box->ResetContent();
    const unsigned texts = m_referenceLine >= 0 ? kLineSources : kAxisSources;
    const std::vector<int> sources = KxAxisIntersect::HeightSources(availability);
    for (const int source : sources)
        box->AddString(Part(texts, source - 1));
    // 0 stands for no source; WriteList then treats the list as one without interpolation.
    m_nHeightSource = sources.empty() ? 0 : sources.front();
    if (box->GetCount() > 0) box->SetCurSel(0);
    EnableCtrl(kInterpolate, !sources.empty());
    EnableCtrl(kHeightSource, !sources.empty() && m_bInterpolate);
}

// Serves the click on the box and also OnOK, which uses it to fill the height column of new rows.
void KxAxisCutDialog::OnInterpolateHeight()
{
    m_bInterpolate = GetCheckOf(kInterpolate);
    auto* box = GetDlgItemAs<kxw::ComboBox>(kHeightSource);
    EnableCtrl(kHeightSource, m_bInterpolate && box && box->GetCount() > 0);
    OnHeightSourceChanged();
}

// Translates the box's item into a source number, because the box lists just the sources
// available: if these were 2 and 3, item 1 would mean source 3. A single source is taken without
// asking the box, and with nothing selected among several the old source stays.
void KxAxisCutDialog::OnHeightSourceChanged()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kHeightSource);
    KxProject* project = GetProject();
    if (box && project && m_pReference) {
        const int availability = KxAxisIntersect::HeightAvailability(*project, *m_pReference, TickedPartners());
        const std::vector<int> sources = KxAxisIntersect::HeightSources(availability);
        const int item = box->GetCurSel();
        if (sources.size() == 1)
            m_nHeightSource = sources.front();
        else if (item >= 0 && item < int(sources.size()))
            m_nHeightSource = sources[std::size_t(item)];
    }
    FillHeightColumn();
}

// Replaces the text in the height column of all rows, also one that was typed there, and empties
// it when the interpolation is off.
void KxAxisCutDialog::FillHeightColumn()
{
    if (!m_pResults || !m_pIntersect) return;
    const int decimals = KxCoreServices::Get().GetDecimals(1);
    // Each row's height is that of its own crossing (its key), however the rows were sorted.
    for (int row = 0; row < m_pResults->GetItemCount(); ++row) {
        const auto index = static_cast<std::int64_t>(m_pResults->GetKey(row));
        const QString text = m_bInterpolate
                                 ? KxAxisIntersect::HeightText(m_pIntersect->Height(index, m_nHeightSource), decimals)
                                 : QString();
        m_pResults->SetItemText(row, kHeightColumn, text);
    }
}

// ---- Adding and the list --------------------------------------------------------------------------------------

void KxAxisCutDialog::OnAdd()
{
    KxProject* project = GetProject();
    if (!project || !m_pReference || !m_pIntersect || m_pIntersect->Count() == 0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    QString last;
    // If nothing was stored, the beep follows and the crossings stay in the list, so the ticks can
    // be changed and the button pressed again.
    const std::size_t added = m_pIntersect->Store(*project, ResultPoints(), &last);
    if (added == 0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    // The last name stored is the start for the next computation, and OnCancel saves it.
    m_pointName = last;
    // Has to come before ClearResults, since the report reads the crossings and their rows.
    // Clearing m_bListWritten keeps OnCancel from closing this list a second time in the other
    // way.
    if (WriteList()) {
        if (KxReports* reports = Reports()) reports->CloseAllTmpLists(1);
        m_bListWritten = false;
    }
    GotoCtrl(IDOK, 0, 0, 0);
    ClearResults();
    EnableCtrl(IDOK, true);
    InitDraw(1);
}

// Closes the temporary lists and opens a new one, so that repeated calls don't append to each
// other. Returns whether anything was written and keeps that in m_bListWritten for OnCancel.
bool KxAxisCutDialog::WriteList()
{
    KxReports* reports = Reports();
    if (!reports || !m_pIntersect || m_pIntersect->Count() == 0) return false;
    reports->CloseAllTmpLists(0);
    reports->OpenTmpList(1, 0);
    KxAxisIntersectListHeader header;
    header.polylineReference = m_referenceLine >= 0;
    header.interpolate = m_bInterpolate != 0 && m_nHeightSource > 0;
    if (header.interpolate)
        header.heightInfo = kxaxiscutdialog::Part(header.polylineReference ? kxaxiscutdialog::kLineSources
                                                                           : kxaxiscutdialog::kAxisSources,
                                                  m_nHeightSource - 1);
    m_bListWritten = m_pIntersect->WriteList(*reports, header, ResultPoints()) > 0;
    return m_bListWritten;
}

void KxAxisCutDialog::OnShowResult()
{
    // Written anew at each press, so that names, codes, heights and ticks changed in the rows
    // since the last time are taken in.
    WriteList();
    if (KxReports* reports = Reports()) reports->ShowListReport();
    SetFocus();
}

// ---- Reduction ------------------------------------------------------------------------------------------------

void KxAxisCutDialog::ConvertEdit(int id, const KxAxis& axis, int toReduced)
{
    // The datum comes straight from the project and not from ReducingDatum: when the reduction is
    // switched off, m_bReduce is already 0 and that method would give null, yet the datum is
    // needed to convert back.
    KxProject* project = GetProject();
    KxDatum* datum = project ? project->GetDatum() : nullptr;
    if (!datum) return;
    const double value = kxaxiscutdialog::ReadDouble(GetTextOf(id));
    // Mode 0 leads from the project's distance to the horizon, mode 1 back. CatchCoords uses 0 for
    // a measured offset and Draw uses 1 for a typed one.
    const double converted = axis.GetReducedDist(value, datum, toReduced ? 0 : 1);
    // Keeps the change of the text from reaching OnParamsChanged; OnReduction calls that once when
    // both fields are done. The text is rounded to three decimals, so switching there and back can
    // shift an offset slightly.
    KxDialog::m_nInitialised = 0;
    SetTextOf(id, QString::number(converted, 'f', 3));
    KxDialog::m_nInitialised = 1;
}

void KxAxisCutDialog::OnReduction()
{
    const int reduce = GetCheckOf(kReduce);
    // Without a change of state the fields must not be converted again, or a reduced value would
    // be reduced twice.
    if (reduce == m_bReduce && KxDialog::m_nInitialised) return;
    m_bReduce = reduce;
    if (m_pReference) ConvertEdit(kParallel1, *m_pReference, reduce);
    if (m_pPartners && m_pIntersect) {
        const int row = m_pPartners->GetCurSel();
        // The size of m_candidates serves as the key for "no row": it fails the test that follows,
        // and the second offset then stays as it is.
        const std::uint64_t key = row >= 0 ? m_pPartners->GetKey(row) : m_candidates.size();
        // The conversion belongs to an alignment, so the second field is converted by the current
        // partner and not by the reference.
        if (key < m_candidates.size())
            if (const std::unique_ptr<KxAxis> partner = m_pIntersect->AxisOf(m_candidates[key].partner))
                ConvertEdit(kParallel2, *partner, reduce);
        for (int r = 0; r < m_pPartners->GetItemCount(); ++r) {
            const std::uint64_t k = m_pPartners->GetKey(r);
            if (k < m_candidates.size())
                m_pPartners->SetItemText(r, kMaxStationColumn, MaxStationText(m_candidates[k]));
        }
    }
    OnParamsChanged();
}

void KxAxisCutDialog::OnDefinition()
{
    KxProject* project = GetProject();
    kxw::Wnd* button = GetDlgItem(kDefinition);
    if (!project || !button) return;
    const QPoint at = button->GetWindowRect().topLeft() + QPoint(2, 1);
    // Leaves the dialog as it is when the definition is not confirmed.
    if (!project->QueryDatumPages(&at, 7, 4, Feedback())) return;
    if (project->CanReduceObs()) {
        EnableCtrl(kReduce, true);
        return;
    }
    // With a reference system that can't reduce, the box goes off and OnReduction is called
    // directly, as unticking by program sends no click. It returns at once if the reduction was
    // off before.
    SetCheckOf(kReduce, 0);
    EnableCtrl(kReduce, false);
    OnReduction();
}

// ---- Lists and picks ------------------------------------------------------------------------------------------

void KxAxisCutDialog::OnListSelect(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    KxProject* project = GetProject();
    // A click makes a partner the project's active object when its row is ticked. For an alignment
    // the facade first turns the pointer into the index that ActivateAxis takes.
    if (FromList(lParam, m_pPartners.get()) && project && click.row >= 0 && m_pPartners->GetCheck(click.row)) {
        const std::uint64_t key = m_pPartners->GetKey(click.row);
        if (key < m_candidates.size()) {
            const KxAxisIntersectPartner& partner = m_candidates[key].partner;
            KxAxesFacade* axes = Axes();
            if (partner.axis && axes) project->ActivateAxis(axes->GetAxis(partner.axis));
            if (partner.line >= 0) project->ActivateLineAt(partner.line);
        }
    }
    if (FromList(lParam, m_pResults.get()) && click.row >= 0) {
        KxAxisIntersectPoint point;
        double east = 0.0, north = 0.0;
        // An unticked crossing comes back as false, and the place is then passed on with 0 as its
        // last value.
        const bool valid =
            GetIntersection(static_cast<std::int64_t>(m_pResults->GetKey(click.row)), point, &east, &north);
        SetHotPlace(east, north, valid ? 1 : 0);
        if (valid) InitDraw(0);
    }
    OnFocus();
}

void KxAxisCutDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM lParam)
{
    InitDraw(0);
    OnFocus();
    // New partners outdate the crossings. A tick in the result list keeps them: the redraw above
    // is enough, as DrawCrossings skips unticked rows.
    if (FromList(lParam, m_pPartners.get())) ResetResults();
}

// Makes the row of a picked object current, and with Ctrl also toggles its tick. An object not in
// the list, such as the reference, changes no row.
void KxAxisCutDialog::SelectPartner(const KxAxisIntersectPartner& partner)
{
    if (!m_pPartners) return;
    for (int row = 0; row < m_pPartners->GetItemCount(); ++row) {
        const std::uint64_t key = m_pPartners->GetKey(row);
        if (key >= m_candidates.size()) continue;
        const KxAxisIntersectPartner& candidate = m_candidates[key].partner;
        // Both fields have to match, because a line has a null alignment and an alignment has line
        // -1; comparing one field would mix up all partners of the other kind.
        if (candidate.axis != partner.axis || candidate.line != partner.line) continue;
        m_pPartners->SetCurSel(row);
        // A negative key state means that the key is down. ResetResults is called here and not
        // left to OnListCheck, since the tick is set by program.
        if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0) {
            m_pPartners->SetCheck(row, m_pPartners->GetCheck(row) ? 0 : 1);
            ResetResults();
        }
        break;
    }
    InitDraw(0);
}

// Returns 1 for a valid index even if no row matches, so the pick counts as used; 0 leaves it to
// the caller.
int KxAxisCutDialog::CatchAxis(std::int64_t index)
{
    KxAxesFacade* axes = Axes();
    if (index < 0 || !axes) return 0;
    if (const KxAxis* axis = axes->GetAxis(index)) SelectPartner({-1, axis});
    return 1;
}

int KxAxisCutDialog::CatchLine(std::int64_t index)
{
    if (index < 0) return 0;
    SelectPartner({index, nullptr});
    return 1;
}

// Tries an alignment first, then a line, and takes the place as a measured offset if neither is
// near and one of the offset fields has the focus.
int KxAxisCutDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != kxaxiscutdialog::kLeftPress) return 0;
    KxProject* project = GetProject();
    KxAxesFacade* axes = Axes();
    if (!project) return 0;
    const std::int64_t nearestAxis = axes ? axes->GetNearestAxis(x, y, tolerance, -1) : -1;
    if (nearestAxis >= 0) return CatchAxis(nearestAxis);
    const std::int64_t nearestLine = project->FindNearestLine(x, y, tolerance);
    if (nearestLine >= 0) return CatchLine(nearestLine);
    const bool first = HasFocus(kParallel1) != 0, second = HasFocus(kParallel2) != 0;
    if (!first && !second) return 0;
    // A shown point within the tolerance replaces the pressed place, so the offset can run exactly
    // through it.
    const std::int64_t snapped = KxAxisOffsetRun::NearestShownPoint(*project, x, y, tolerance);
    if (snapped >= 0) {
        const KxPoint3D p = project->GetPoint3D(snapped);
        x = p.x;
        y = p.y;
    }
    UpdateData(true);
    // Declared outside the branch because `axis` just points to it and is used until the end of
    // the method.
    std::unique_ptr<KxAxis> partner;
    const KxAxis* axis = m_pReference;
    if (second) {
        const int row = m_pPartners ? m_pPartners->GetCurSel() : -1;
        const std::uint64_t key = row >= 0 ? m_pPartners->GetKey(row) : m_candidates.size();
        if (key < m_candidates.size() && m_pIntersect) partner = m_pIntersect->AxisOf(m_candidates[key].partner);
        axis = partner.get();
    }
    if (!axis) return 0;
    double from = 0.0, to = 0.0, result[2] = {};
    // The station is sought between the ends of the alignment; a place for which there is none
    // leaves the field unchanged.
    if (!axis->GetMinMaxStation(&from, &to, 1) || axis->GetStation(x, y, from, to, -1e8, 1e8, result, nullptr) == 0)
        return 0;
    KxDatum* datum = ReducingDatum();
    const double offset = datum ? axis->GetReducedDist(result[0], datum, 0) : result[0];
    // The value goes in as if typed: m_nInitialised is not cleared here, so the change
    // notification lets OnParamsChanged drop the crossings and renew the preview.
    SetTextOf(first ? kParallel1 : kParallel2, QString::number(offset, 'f', 3));
    SetFocus();
    return 1;
}

// ---- The preview ----------------------------------------------------------------------------------------------

void KxAxisCutDialog::DrawParallel(kxw::DC& dc, const KxAxis& axis, double offset, double from, double to,
                                   double pixelX, double orgX, double pixelY, double orgY) const
{
    // Draws the parallel itself and the straight pieces by which `from` and `to` reach past the
    // ends. For an alignment from 0 to 100 and a crossing at 112.5, the piece from 100 to 112.5 is
    // added.
    double first = 0.0, last = 0.0;
    if (!axis.GetMinMaxStation(&first, &last, 1)) return;
    if (std::fabs(offset) > kxaxiscutdialog::kDrawnParallel) {
        KxAxisDraw::Options line;
        line.markSize = 0.0;
        line.offset = offset;
        KxAxisDraw::Draw(dc, axis, KxAxisViewParams(), KxAxisDraw::Transform{pixelX, orgX, pixelY, orgY}, line);
    }
    // The parts beyond the ends that reach the crossings on the lengthened line.
    const auto straight = [&](double a, double b) {
        double p[2] = {}, q[2] = {}, direction[4] = {};
        axis.GetPosition(a, offset, p, direction, 1);
        axis.GetPosition(b, offset, q, direction, 1);
        dc.MoveTo(GetDrawPoint(p[0], p[1], pixelX, orgX, pixelY, orgY));
        dc.LineTo(GetDrawPoint(q[0], q[1], pixelX, orgX, pixelY, orgY));
    };
    // These pieces are drawn for an offset of 0 as well, since a crossing can lie on the extension
    // of the alignment itself.
    if (from < first) straight(from, first);
    if (to > last) straight(last, to);
}

void KxAxisCutDialog::DrawCrossings(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                                    std::uint32_t colour, double size) const
{
    QFont font(QStringLiteral("Arial"));
    // The lower limit of 0.1 keeps the font size above 0, which QFont requires.
    font.setPointSizeF(8.0 * std::max(size, 0.1));
    const QFont previousFont = dc.SelectFont(font);
    const QColor previousText = dc.SetTextColor(kxw::ColorFromRef(colour));
    for (std::int64_t i = 0; i < m_pIntersect->Count(); ++i) {
        KxAxisIntersectPoint point;
        double east = 0.0, north = 0.0;
        // Unticked crossings and those whose name was emptied get neither mark nor label.
        if (!GetIntersection(i, point, &east, &north) || point.name.isEmpty()) continue;
        const QPoint at = GetDrawPoint(east, north, pixelX, orgX, pixelY, orgY);
        const int r = kxaxiscutdialog::kMarkRadius;
        // The rectangle is centred on the crossing: a radius of 4 gives 8 by 8 pixels.
        dc.Ellipse(QRect(at.x() - r, at.y() - r, 2 * r, 2 * r));
        dc.ExtTextOut(at.x() + kxaxiscutdialog::kLabelRight, at.y() + kxaxiscutdialog::kLabelBelow, 0, QRect(),
                      point.name);
    }
    dc.SetTextColor(previousText);
    dc.SelectFont(previousFont);
}

void KxAxisCutDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double size)
{
    using namespace kxaxiscutdialog;
    if (!dc || !m_pReference || !m_pIntersect || !KxDialog::m_nInitialised) return;
    const QPen previousPen = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1));
    if (m_pResults && m_pResults->GetItemCount() > 0) DrawCrossings(*dc, pixelX, orgX, pixelY, orgY, colour, size);
    KxDatum* datum = ReducingDatum();
    const double p1 = ReadDouble(GetTextOf(kParallel1)), p2 = ReadDouble(GetTextOf(kParallel2));
    // The drawing works in the project's own distances, so an offset typed in the horizon is
    // converted back first.
    const double offset1 = datum ? m_pReference->GetReducedDist(p1, datum, 1) : p1;
    double from = 0.0, to = 0.0;
    m_pReference->GetMinMaxStation(&from, &to, 1);
    // Widens the drawn range to the crossings found. With a reference from 0 to 250 and crossings
    // at -12.5 and 80, `from` becomes -12.5 and `to` stays 250.
    for (std::int64_t i = 0; i < m_pIntersect->Count(); ++i) {
        from = std::min(from, m_pIntersect->Station(i));
        to = std::max(to, m_pIntersect->Station(i));
    }
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    bool first = true;
    for (const KxAxisIntersectPartner& partner : TickedPartners()) {
        const std::unique_ptr<KxAxis> axis = m_pIntersect->AxisOf(partner);
        if (!axis) continue;
        // The reference is drawn once, with the first partner that yields an alignment; with no
        // partner ticked it isn't drawn.
        if (first) DrawParallel(*dc, *m_pReference, offset1, from, to, pixelX, orgX, pixelY, orgY);
        first = false;
        double otherFrom = 0.0, otherTo = 0.0;
        axis->GetMinMaxStation(&otherFrom, &otherTo, 1);
        for (std::int64_t i = 0; i < m_pIntersect->Count(); ++i) {
            // AxisOf hands out an object of its own, so a crossing's partner is recognised by
            // equal geometry within small tolerances and not by its address.
            if (!m_pIntersect->PartnerAxis(i).IsEqual(*axis, 0, kEqualPosition, kEqualDirection, kEqualTangent))
                continue;
            otherFrom = std::min(otherFrom, m_pIntersect->OtherStation(i));
            otherTo = std::max(otherTo, m_pIntersect->OtherStation(i));
        }
        const double offset2 = datum ? axis->GetReducedDist(p2, datum, 1) : p2;
        DrawParallel(*dc, *axis, offset2, otherFrom, otherTo, pixelX, orgX, pixelY, orgY);
    }
    const int row = m_pPartners ? m_pPartners->GetCurSel() : -1;
    const std::uint64_t key = row >= 0 ? m_pPartners->GetKey(row) : m_candidates.size();
    // The current partner is drawn again on top, in the active layer colour, if it is ticked. A
    // missing list or row gives a key that fails the first test, so the list isn't touched then.
    if (key < m_candidates.size() && m_pPartners->GetCheck(row)) {
        if (const std::unique_ptr<KxAxis> selected = m_pIntersect->AxisOf(m_candidates[key].partner)) {
            KxLayers* layers = KxCoreServices::Get().GetLayers();
            dc->SelectPen(QPen(kxw::ColorFromRef(layers ? layers->GetActiveColor(colour) : colour), 1, Qt::DotLine));
            KxAxisDraw::Options line;
            line.markSize = 0.0;
            KxAxisDraw::Draw(*dc, *selected, KxAxisViewParams(), KxAxisDraw::Transform{pixelX, orgX, pixelY, orgY},
                             line);
        }
    }
    // Gives the caller its pen back after the changes above.
    dc->SelectPen(previousPen);
}

// ---- Closing --------------------------------------------------------------------------------------------------

void KxAxisCutDialog::OnCancel()
{
    EndTask();
    if (m_pResults) m_pResults->DeleteAllItems();
    if (m_pPartners) {
        // Taken before SaveINI, which stores them for the next start.
        m_colWidths = m_pPartners->GetColumnWidths();
        m_pPartners->DeleteAllItems();
    }
    // A list written for "Ergebnis..." and not followed by "Hinzufügen" is still open as a
    // temporary one and is closed here.
    if (m_bListWritten)
        if (KxReports* reports = Reports()) reports->CloseAllTmpLists(0);
    m_bListWritten = false;
    if (m_pIntersect) m_pIntersect->Clear();
    // The size has to be read while the window still exists, and SaveINI has to follow once the
    // members are up to date; the base's OnCancel therefore comes last.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    KxTaskDialog::OnCancel();
}
