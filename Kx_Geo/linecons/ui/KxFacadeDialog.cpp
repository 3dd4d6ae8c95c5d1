// KxFacadeDialog: facade points intersected from oriented stations with directions and zenith angles.

#include "linecons/ui/KxFacadeDialog.h"

#include "api/KxAxes.h"
#include "api/KxLineAxis.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "framework/ui/KxWinApp.h"
#include "linecons/KxFacadeAxes.h"
#include "linecons/KxFacadeCutReport.h"
#include "linecons/KxFacadeTargets.h"
#include "linecons/ui/KxLineDefDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "obs/KxObsData.h"
#include "obsmodel/KxObsStation.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"

#include <QPen>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>

namespace kxfacadedialog
{
const QString kModule = QStringLiteral("FacaDlg");
constexpr unsigned kPicture = 1090;
constexpr unsigned kNoTargetsText = 24307;
constexpr unsigned kNothingTicked = 24308;
constexpr unsigned kNoCrossing = 24310;
constexpr unsigned kTitlesText = 24301;
constexpr unsigned kComputedText = 24302;
constexpr unsigned kTipText = 24309;
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
constexpr double kTitleFactor = 1.15;
constexpr double kTakeTolerance = 0.01;
// Stands in for the earth radius, in metres, when the dialog is created without a KxGeoFacade.
constexpr double kDefaultEarthRadius = 6371000.0;

// The title text splits at '|' into four columns, in the order in which FillTargets joins its
// cells. The text of kComputedText is more than display: ListOrientations compares the status
// cells with it to find the computed rows.
const struct
{
    unsigned id;
    const char* text;
} kTexts[] = {
    {kTitlesText, "Zielpunkte      |Richtung (Or.)|Zenitwinkel |Status   "},
    {kComputedText, "Berechnet"},
    {kTipText, "Fassadentitel"},
};

// Maps a plan position to a device pixel. The y axis is turned round because device rows grow
// downwards, so orgY is the plan y of row 0. Adding 0.5 before the cut to int rounds positions
// inside the view: with orgX 10, pixelX 20 and x 12.37 the product is 47.4, which gives 47; with
// orgY 50, pixelY 20 and y 45 the row is 100.
QPoint DrawPoint(double x, double y, double pixelX, double orgX, double pixelY, double orgY)
{
    return QPoint(int((x - orgX) * pixelX + 0.5), int((orgY - y) * pixelY + 0.5));
}

// The font of the point names: 9.5 points times the drawing size, turned into pixels by resolution
// / 72. At size 1 and 96 dpi that is 12.67, rounded to 13. The lower bound of 1 is needed because
// Qt rejects a pixel size of 0 or less, which a small drawing size could give.
QFont NameFont(double size)
{
    KxWinApp* app = KxWinApp::Current();
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    const double resolution = app ? app->GetScreenResolution(2) : 96;
    font.setPixelSize(std::max(1, int(9.5 * size * resolution / 72.0 + 0.5)));
    return font;
}

/// Station names in the project's name order.
struct NameOrder
{
    // Names that CompareName calls equal are one key of the map in ListOrientations, even if their
    // texts differ.
    bool operator()(const QString& a, const QString& b) const { return KxPointArray::CompareName(a, b) < 0; }
};
} // namespace kxfacadedialog

KXW_REGISTER_RESOURCES(KxFacadeDialog)
{
    using D = KxFacadeDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const auto& s : kxfacadedialog::kTexts)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    kxw::Dlg d(D::kTemplate, u"Fassadenpunkte einschneiden");
    d.font(u"Microsoft Sans Serif", 8).size(262, 252);
    d.group(-1, u"Fassade").at(7, 7, 248, 62);
    // The two kinds share one radio group that starts at kLine, so DDX_Radio exchanges 0 for the
    // polylines and 1 for the alignments. FillFacades and m_nMode use the same numbers; a change
    // of the order here would have to be made there too.
    d.radio(D::kLine, u"&Linie").at(14, 19, 40, 10);
    d.radio(D::kAxis, u"&Achse").at(60, 19, 40, 10);
    d.end();
    d.dropList(D::kFacade).at(106, 17, 142, 80);
    d.label(-1, u"&Parallele (m)").at(14, 36, 60, 9);
    d.edit(D::kParallel).at(106, 34, 60, 12);
    d.label(-1, u"&Titel").at(14, 52, 60, 9);
    d.edit(D::kTitle).at(106, 50, 142, 12);
    d.placeholder(D::kTargets, kxw::Kind::ListView).at(7, 75, 248, 148);
    d.button(D::kCompute, u"&Berechnen").at(7, 231, 55, 14);
    d.button(D::kResult, u"&Ergebnis...").at(67, 231, 55, 14);
    d.defButton(IDOK, u"Übernehmen").at(127, 231, 60, 14);
    d.button(IDCANCEL, u"Schließen").at(200, 231, 55, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxFacadeDialog, KxMultiPtDialog)
    .onControl(kxm::BN_CLICKED, KxFacadeDialog::kLine, &KxFacadeDialog::OnKind)
    .onControl(kxm::BN_CLICKED, KxFacadeDialog::kAxis, &KxFacadeDialog::OnKind)
    .onControl(kxm::CBN_SELENDOK, KxFacadeDialog::kFacade, &KxFacadeDialog::OnFacadeChosen)
    .onControl(kxm::EN_CHANGE, KxFacadeDialog::kParallel, &KxFacadeDialog::OnParallelChanged)
    .on(kxm::ListClick, &KxFacadeDialog::OnListClick)
    .on(kxm::ListCheck, &KxFacadeDialog::OnListCheck)
    .onCommand(KxFacadeDialog::kNoTargets, &KxFacadeDialog::OnNoTargets)
    .onControl(kxm::BN_CLICKED, KxFacadeDialog::kCompute, &KxFacadeDialog::Compute)
    .onControl(kxm::BN_CLICKED, KxFacadeDialog::kResult, &KxFacadeDialog::OnResult);

// A null geo is accepted: the default earth radius is used, no targets are gathered, and
// OnInitDialog then posts the command that ends the dialog. Create is called in the body, where
// the object already has this class's type, so virtual calls made during the creation reach the
// overrides below.
KxFacadeDialog::KxFacadeDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo)
    : KxMultiPtDialog(kTemplate, parent, base), m_geo(geo),
      m_earthRadius(geo ? geo->GetEarthRadius() : kxfacadedialog::kDefaultEarthRadius)
{
    m_nWanted = kWantLine | kWantAxis;
    Create(kTemplate, parent);
}

KxFacadeDialog::~KxFacadeDialog()
{
    // A dialog deleted while it runs drops the lists of its runs.
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(0);
    // The list control goes first, while the other members and the base dialog still exist.
    m_list.reset();
}

bool KxFacadeDialog::OnInitDialog()
{
    // These members get their values before the base's OnInitDialog, so that a data exchange made
    // there finds a defined kind and parallel.
    m_nMode = 0;
    m_nKind = 0;
    m_parallel = QStringLiteral("0.000");
    KxMultiPtDialog::OnInitDialog();
    CreateTargetList();
    KxProject* project = GetProject();
    const KxObsData* observations = m_geo ? m_geo->GetObsData() : nullptr;
    // Without a project or observations m_targets stays null. FillTargets then reports an empty
    // list, and the methods that read targets test the pointer first.
    if (project && observations) m_targets = std::make_unique<KxFacadeTargets>(*project, *observations);
    const bool axes = AxisCount() > 0;
    const bool lines = project && project->GetLineCount(0) > 0;
    Enable(kAxis, axes);
    Enable(kLine, lines);
    const std::int64_t activeAxis = project ? project->GetActiveAxis() : -1;
    // The alignments are preset when the project has alignments but no polylines, or when an
    // alignment is active. With three polylines and active alignment 0 the dialog therefore opens
    // on the alignments.
    const bool axisMode = (!lines && axes) || activeAxis >= 0;
    CheckDlgButton(kLine, axisMode ? 0 : 1);
    CheckDlgButton(kAxis, axisMode ? 1 : 0);
    const std::int64_t activeLine = project ? project->GetActiveLineIndex() : -1;
    m_line = activeLine >= 0 ? activeLine : 0;
    m_axis = activeLine < 0 && activeAxis >= 0 ? activeAxis : 0;
    m_nMode = -1; // the drop-down list is filled now
    FillFacades();
    // Comes after FillFacades, which sets m_nKind and m_parallel; this call writes both into the
    // controls.
    UpdateData(false);
    // Posted, not called: the message box and the cancelling have to wait until the initialisation
    // is over and the dialog can be ended.
    if (!FillTargets()) PostMessage(kxm::WM_COMMAND, kNoTargets, 0);
    Enable(kResult, false);
    Enable(IDOK, false);
    Focus(kFacade);
    if (KxReports* reports = KxCoreServices::Get().GetReports(1)) {
        reports->CloseAllTmpLists(0);
        reports->OpenTmpList(2, 0);
    }
    m_tips = std::make_unique<KxToolTipCtrl>();
    const QString tip = kxw::StringTable::Load(kxfacadedialog::kTipText);
    if (m_tips->Create(this)) {
        if (kxw::Wnd* title = GetDlgItem(kTitle))
            m_tips->AddWindowTool(title, reinterpret_cast<const char16_t*>(tip.utf16()));
    }
    // Set near the end on purpose. Until then OnParallelChanged announces nothing and CatchCoords
    // refuses clicks, so the filling of the fields above does not count as input.
    m_initialised = true;
    InitDraw(0);
    // False tells the dialog manager that the focus was already set, here to the facade box; true
    // would move it to the first control.
    return false;
}

// Only the kind and the text of the parallel are exchanged. The title, the chosen facade and the
// ticks are read from their controls where they are needed, and the parallel's number comes from
// GetDoubleOf.
void KxFacadeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxMultiPtDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kLine, m_nKind);
    kxw::DDX_Text(dx, kParallel, m_parallel);
}

// Has to run before FillTargets. If the control cannot be created, m_list stays null, and the
// methods that use the list either test it or are called after such a test.
void KxFacadeDialog::CreateTargetList()
{
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kTargets, this, nullptr)) {
        m_list.reset();
        return;
    }
    m_list->SetTitle(kxw::StringTable::Load(kxfacadedialog::kTitlesText), kxfacadedialog::kTitleFactor);
    m_list->SetSortModus(kNameColumn, 1, 1);
    m_list->SetSortModus(kDirectionColumn, 3, 1);
    m_list->SetSortModus(kZenithColumn, 3, 1);
    m_list->SetListMode(1, 1);
    m_list->ShowTooltips(nullptr, 1);
    m_list->AllowSelMenu(1, nullptr);
}

// Refills the list from the gathered targets, each row ticked, and returns 1 when at least one row
// is there. OnInitDialog ends the task on 0.
int KxFacadeDialog::FillTargets()
{
    if (!m_list) return 0;
    m_list->DeleteAllItems();
    if (!m_targets) return 0;
    const int decimals = KxCoreServices::Get().GetDecimals(3);
    for (const KxFacadeTargets::Row& row : m_targets->Gather()) {
        // The cells joined, not formatted: a name may hold a '%'.
        const QString text = QStringList{row.name.trimmed(), QString::number(row.direction, 'f', decimals),
                                         QString::number(row.zenith, 'f', decimals), QString()}
                                 .join(u'|');
        // The text ends in an empty status cell, for example "P1|123.4567|98.7654|" with four
        // decimals; an empty status means not computed yet. The key travels with the row, so
        // station and target are still found after the user has sorted the list.
        const int inserted = m_list->InsertItem(m_list->GetItemCount(), text, row.key, 1);
        // The returned row is used instead of the row count, because the list may have put the new
        // row somewhere else.
        if (inserted >= 0) m_list->SetCheck(inserted, 1);
    }
    return m_list->GetItemCount() > 0 ? 1 : 0;
}

// Fills the facade box for the kind whose radio is checked and selects the element remembered for
// it, which also activates that element in the project. The radios have to be right before the
// call.
void KxFacadeDialog::FillFacades()
{
    m_nKind = IsDlgButtonChecked(kAxis) ? 1 : 0;
    // The box already shows this kind, so the user's choice and parallel are kept. OnInitDialog
    // sets m_nMode to -1, which matches neither kind, to get past this test the first time.
    if (m_nKind == m_nMode) return;
    m_nMode = m_nKind;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kFacade);
    if (!box) return;
    box->ResetContent();
    // Both facades are dropped, so that MakeCut cannot work with one of the kind just left if the
    // selection below fails.
    m_facade.reset();
    m_axisFacade.reset();
    KxProject* project = GetProject();
    if (!project) return;
    if (m_nMode == 1) {
        // The names go in by ascending index, because SelectFacade takes the entry number of the
        // box as the index in the project. The polylines below follow the same rule.
        if (const KxAxes* axes = Axes())
            for (std::int64_t i = 0; i < axes->GetCount(); ++i)
                box->AddString(axes->GetName(i).trimmed());
        SelectFacade(int(m_axis), true);
        return;
    }
    for (std::int64_t line = 0; line < project->GetLineCount(0); ++line)
        box->AddString(project->GetLineName(line).trimmed());
    SelectFacade(int(m_line), true);
    // A change to the polylines starts again without a parallel; a change to the alignments keeps
    // the typed one.
    m_parallel = QStringLiteral("0.000");
    SetDlgItemText(kParallel, m_parallel);
}

// Makes an entry of the box the current facade and loads its geometry. The entry is read as a
// polyline or an alignment according to m_nMode, so the box has to show the right kind already. An
// entry out of range, such as -1 for no selection, changes nothing. The catch methods pass
// activate as false, since CatchCoords activates the element itself.
void KxFacadeDialog::SelectFacade(int entry, bool activate)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kFacade);
    KxProject* project = GetProject();
    if (!box || !project || entry < 0 || entry >= box->GetCount()) return;
    box->SetCurSel(entry);
    if (m_nMode == 1) {
        m_axis = entry;
        const KxAxes* axes = Axes();
        m_axisFacade = axes ? axes->GetLineAxis(m_axis) : nullptr;
        if (activate) project->ActivateAxis(m_axis);
        return;
    }
    m_line = entry;
    m_facade = KxLineDefLine::FromPolyline(*project, m_line);
    if (activate) project->ActivateLineAt(m_line);
}

// Keeps the selected entry for the return to its kind. It goes by m_nMode, the kind the box still
// shows, and not by the radios, which have already changed when OnKind calls it. It has to run
// before FillFacades empties the box.
void KxFacadeDialog::RememberFacade()
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kFacade);
    if (!box || box->GetCurSel() < 0) return;
    if (m_nMode == 0) m_line = box->GetCurSel();
    if (m_nMode == 1) m_axis = box->GetCurSel();
}

// The radios are set first because FillFacades takes the kind from them. Callers save the old
// selection with RememberFacade beforehand.
void KxFacadeDialog::SwitchMode(int mode)
{
    CheckDlgButton(kLine, mode == 0 ? 1 : 0);
    CheckDlgButton(kAxis, mode == 1 ? 1 : 0);
    FillFacades();
    Focus(kFacade);
}

// Null without a project or when the project's facade is not a KxAxes; callers have to test it.
KxAxes* KxFacadeDialog::Axes() const
{
    KxProject* project = GetProject();
    return project ? dynamic_cast<KxAxes*>(project->MakeFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

std::int64_t KxFacadeDialog::AxisCount() const
{
    const KxAxes* axes = Axes();
    return axes ? axes->GetCount() : 0;
}

void KxFacadeDialog::Enable(unsigned id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(on);
}

void KxFacadeDialog::Focus(unsigned id)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->SetFocus();
}

// ---- Choosing the facade ----------------------------------------------------------------------------------------

void KxFacadeDialog::OnKind()
{
    // The order matters: FillFacades empties the box, and the old selection would be lost.
    RememberFacade();
    FillFacades();
    Focus(kFacade);
    NotifyChanged(0, nullptr);
}

void KxFacadeDialog::OnFacadeChosen()
{
    // Compute disables this button after a success; another facade makes a computation worthwhile
    // again.
    Enable(kCompute, true);
    Focus(kCompute);
    if (const auto* box = GetDlgItemAs<kxw::ComboBox>(kFacade)) SelectFacade(box->GetCurSel(), true);
    NotifyChanged(0, nullptr);
}

void KxFacadeDialog::OnParallelChanged()
{
    // The field also changes when the dialog itself fills it during the initialisation, and no
    // redraw should be asked for then.
    if (m_initialised) NotifyChanged(0, nullptr);
}

void KxFacadeDialog::OnListClick()
{
    NotifyChanged(0, nullptr);
}

void KxFacadeDialog::OnListCheck()
{
    // A changed tick is new work, so the button that Compute disabled comes back.
    Enable(kCompute, true);
    Focus(kCompute);
}

void KxFacadeDialog::OnNoTargets()
{
    // The user reads the message first; after that the task ends the same way as by the close
    // button.
    Feedback().Ask(kxfacadedialog::kModule, 0, kxfacadedialog::kPicture, 0, kxfacadedialog::kNoTargetsText);
    OnCancel();
}

// Takes over a polyline picked in the plan and returns 1, or 0 for an index outside the project's
// polylines. The kind is switched before SelectFacade, which would otherwise read the index as
// that of an alignment.
int KxFacadeDialog::CatchLine(std::int64_t index)
{
    KxProject* project = GetProject();
    if (index < 0 || !project || index >= project->GetLineCount(0)) return 0;
    if (IsDlgButtonChecked(kAxis)) {
        // A polyline clicked while the alignment mode is on switches to the polylines.
        RememberFacade();
        SwitchMode(0);
    }
    SelectFacade(int(index), false);
    NotifyChanged(0, nullptr);
    return 1;
}

// The counterpart of CatchLine for alignments: same range check, same switch of the kind before
// the selection, same return values.
int KxFacadeDialog::CatchAxis(std::int64_t index)
{
    if (index < 0 || index >= AxisCount()) return 0;
    if (!IsDlgButtonChecked(kAxis)) {
        // An alignment clicked while the polyline mode is on switches to the alignments.
        RememberFacade();
        SwitchMode(1);
    }
    SelectFacade(int(index), false);
    NotifyChanged(0, nullptr);
    return 1;
}

// The nearest element of the current kind, else of the other; it is made active after the switch of the kind, which
// activates the element remembered for that kind.
int KxFacadeDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxProject* project = GetProject();
    // Flags have to be exactly 1; a click with any further bit is left unused.
    if (!m_initialised || flags != 1 || !project) return 0;
    const KxAxes* axes = Axes();
    const auto nearestAxis = [&] { return axes ? KxFacadeAxes::Nearest(*axes, x, y, tolerance) : -1; };
    const auto nearestLine = [&] { return project->FindNearestLine(x, y, tolerance); };
    const bool axisFirst = IsDlgButtonChecked(kAxis) != 0;
    std::int64_t axis = axisFirst ? nearestAxis() : -1;
    const std::int64_t line = axis < 0 ? nearestLine() : -1;
    if (!axisFirst && line < 0) axis = nearestAxis();
    if (line >= 0) {
        CatchLine(line);
        project->ActivateLineAt(line);
        return 1;
    }
    if (axis < 0) return 0;
    CatchAxis(axis);
    project->ActivateAxis(axis);
    return 1;
}

// ---- Computing --------------------------------------------------------------------------------------------------

std::optional<KxFacadeCut> KxFacadeDialog::MakeCut(double parallel) const
{
    // Builds the cut from the facade of the current kind. An empty result covers both no facade
    // and one the cut cannot use, so callers have a single test to make.
    if (m_nMode == 1 && m_axisFacade) {
        KxFacadeCut cut(*m_axisFacade, parallel, m_earthRadius, Feedback());
        if (!cut.HasFacade()) return std::nullopt;
        return cut;
    }
    if (!m_facade || m_nMode != 0) return std::nullopt;
    const double tolerance = KxCoreServices::Get().GetTolerance(2, 0);
    KxFacadeCut cut(*m_facade, parallel, m_earthRadius, tolerance, Feedback());
    if (!cut.HasFacade()) return std::nullopt;
    return cut;
}

// Puts a result among the new points, which stay with the merge until OnOK applies them. Names are
// cut to kNameLength first, so two long names that differ only after that length end up as the
// same point.
void KxFacadeDialog::StorePoint(const KxFacadeCut::Result& r)
{
    KxPointArray& points = Merge().NewPoints();
    const QString name = r.name.left(KxPointArray::kNameLength);
    // Points into the buffer of name, which therefore has to stay unchanged until the copy below
    // is done.
    const auto* fixed = reinterpret_cast<const char16_t*>(name.utf16());
    tagPTITEM item;
    std::copy_n(fixed, std::min<qsizetype>(name.size(), KxPointArray::kNameLength), item.name);
    item.validity = KxPointArray::kPosition | KxPointArray::kHeight;
    item.x = r.x, item.y = r.y, item.z = r.height;
    int mode = 0;
    // A target computed again replaces its earlier point.
    const std::int64_t earlier = points.GetIndex(item.name);
    if (earlier >= 0)
        points.Replace(earlier, &item, &mode);
    else
        points.AddPoint(&item, -1, &mode, 1);
}

// Computes the ticked rows and leaves the rest alone, so the points can be built up over several
// runs with different facades or parallels. A row that fails is skipped without stopping the
// others.
void KxFacadeDialog::Compute()
{
    using namespace kxfacadedialog;
    if (!m_list) return;
    UpdateData(true);
    Merge().NewPoints();
    std::vector<int> ticked;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (m_list->GetCheck(row)) ticked.push_back(row);
    if (ticked.empty()) {
        Feedback().Ask(kModule, 0, kPicture, 0, kNothingTicked);
        return;
    }
    const double parallel = GetDoubleOf(kParallel);
    // One cut serves all rows. If there is none, each row is skipped below and the run ends with
    // the message for no crossing.
    const std::optional<KxFacadeCut> cut = MakeCut(parallel);
    const QString facadeName = m_nMode == 1 ? (m_axisFacade ? m_axisFacade->GetName().trimmed() : QString())
                                            : (m_facade ? m_facade->GetName().trimmed() : QString());
    KxFacadeCutReport report(KxCoreServices::Get().GetReports(1), {GetDlgItemText(kTitle), facadeName, parallel});
    std::vector<int> computed;
    std::int64_t previous = -1;
    std::optional<KxFacadeCut::Station> station;
    for (const int row : ticked) {
        const std::uint64_t key = m_list->GetKey(row);
        const std::int64_t s = KxFacadeTargets::StationOf(key);
        // The station is looked up again only when it differs from that of the row before: rows of
        // stations 4, 4, 7 need two lookups. Another sorting of the list costs more lookups but
        // gives the same stations.
        if (s != previous) {
            station = m_targets ? m_targets->StationAt(s) : std::nullopt;
            previous = s;
        }
        const std::optional<KxFacadeCut::Target> target = m_targets ? m_targets->TargetAt(key) : std::nullopt;
        // The row keeps its tick and its empty status, so the user sees that it was not computed
        // and can try it with another facade.
        if (!station || !target || !cut) continue;
        const std::optional<KxFacadeCut::Result> result = cut->Compute(*station, *target);
        if (!result) continue;
        report.Add(s, station->name, *target, *result);
        StorePoint(*result);
        computed.push_back(row);
    }
    // Points of earlier runs remain, and the buttons keep their state; only the report of this run
    // is not finished.
    if (computed.empty()) {
        Feedback().Ask(kModule, 0, kPicture, 0, kNoCrossing);
        return;
    }
    report.Finish();
    const QString done = kxw::StringTable::Load(kComputedText);
    // The status text marks the row as done for Draw and ListOrientations. Removing the tick keeps
    // the row out of the next run unless the user ticks it again.
    for (const int row : computed) {
        m_list->SetItemText(row, kStatusColumn, done);
        m_list->SetCheck(row, 0);
    }
    NotifyChanged(0, nullptr);
    // Disabled until OnListCheck or OnFacadeChosen enables it, as the same input would give the
    // same points. The focus moves on to the result button, and from there OnResult leads it to
    // the take button.
    Enable(kCompute, false);
    Enable(kResult, true);
    Enable(IDOK, true);
    Focus(kResult);
}

void KxFacadeDialog::OnResult()
{
    UpdateData(true);
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->ShowListReport();
    Focus(IDOK);
}

// ---- Taking the points ------------------------------------------------------------------------------------------

void KxFacadeDialog::ListOrientations()
{
    // Lists the orientation of each station that has at least one computed row, once per station
    // name and in name order.
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports || !m_list || !m_targets) return;
    const QString done = kxw::StringTable::Load(kxfacadedialog::kComputedText);
    std::map<QString, std::int64_t, kxfacadedialog::NameOrder> stations;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        // Compute wrote this same loaded string into the cell, so equality identifies the computed
        // rows; there is no separate flag.
        if (m_list->GetItemText(row, kStatusColumn) != done) continue;
        const std::int64_t s = KxFacadeTargets::StationOf(m_list->GetKey(row));
        // A later row's station replaces an earlier one of the same name.
        if (const KxObsStation* station = m_targets->ObsStation(s)) stations[station->GetName()] = s;
    }
    // The map holds station indexes, and its order fixes the order of the list. The indexes were
    // entered only after ObsStation had returned a station for them.
    std::vector<const KxObsStation*> ordered;
    for (const auto& [name, s] : stations)
        ordered.push_back(m_targets->ObsStation(s));
    KxFacadeCutReport::ListOrientations(*reports, ordered);
}

void KxFacadeDialog::OnOK()
{
    using namespace kxfacadedialog;
    // Input that cannot be read keeps the dialog open.
    if (!UpdateData(true)) return;
    // Both tolerances have to be set before ApplyNewArray hands the new points over.
    Merge().hzTolerance = kTakeTolerance;
    Merge().vtTolerance = kTakeTolerance;
    if (Merge().NewPoints().GetCount() == 0) {
        Feedback().Ask(kModule, 0, kNothingDonePicture, 0, kNothingDoneText);
        return;
    }
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (reports) {
        // The orientations get a temporary list of their own, closed again before the new points
        // are reported.
        reports->OpenTmpList(1, 0);
        ListOrientations();
        reports->CloseAllTmpLists(1);
    }
    Merge().ReportNewPoints(Merge().NewPoints(), false, reports);
    // When the points are not taken over, the task goes on and the dialog stays open with them.
    if (!ApplyNewArray()) return;
    EndTask();
    KxMultiPtDialog::OnOK();
}

void KxFacadeDialog::OnCancel()
{
    // The reports of the runs are dropped, and the new points are never applied because
    // ApplyNewArray is not called on this path.
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(0);
    EndTask();
    KxMultiPtDialog::OnCancel();
}

// ---- Drawing ----------------------------------------------------------------------------------------------------

void KxFacadeDialog::DrawRay(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, int row,
                             const KxFacadeCut* cut)
{
    // Draws the sight of one row from its station. The caller guarantees the list and a valid row;
    // a row whose station or target cannot be found draws nothing.
    if (!m_targets) return;
    const std::uint64_t key = m_list->GetKey(row);
    const std::optional<KxFacadeCut::Station> station = m_targets->StationAt(KxFacadeTargets::StationOf(key));
    const std::optional<KxFacadeCut::Target> target = m_targets->TargetAt(key);
    if (!station || !target) return;
    // Without a facade there is no length to the crossing, so a stub of 10 plan units still shows
    // the direction.
    const double length = cut ? cut->RayLength(station->x, station->y) : 10.0;
    // Gon to radians, with the azimuth counted clockwise from north; that is why x takes the sine
    // and y the cosine. Direction 30 plus orientation 70 is 100 gon, or pi / 2, and the ray runs
    // along +x. A sum above 400 needs no reduction, as sine and cosine repeat.
    const double azimuth = (target->direction + station->orientation) * KxFacadeCut::kPi / 200.0;
    dc->MoveTo(kxfacadedialog::DrawPoint(station->x, station->y, pixelX, orgX, pixelY, orgY));
    dc->LineTo(kxfacadedialog::DrawPoint(station->x + std::sin(azimuth) * length,
                                         station->y + std::cos(azimuth) * length, pixelX, orgX, pixelY, orgY));
}

void KxFacadeDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                          double size)
{
    using namespace kxfacadedialog;
    if (!dc || !m_list || m_list->GetItemCount() == 0) return;
    const QColor shown = kxw::ColorFromRef(colour);
    const QPen previousPen = dc->GetPen();
    // Read from the field at each drawing, so the plan follows the typing before anything is
    // computed.
    const double parallel = GetDoubleOf(kParallel);
    const std::optional<KxFacadeCut> cut = MakeCut(parallel);
    const double tolerance = KxCoreServices::Get().GetTolerance(2, 0);
    // A parallel this close to the facade would be drawn on top of it. With a tolerance of 0.001
    // the limit is 0.01: a parallel of 0.005 gets no dotted line, though the cut still uses it.
    if (std::abs(parallel) > 10.0 * tolerance) {
        QPen dotted(shown, 1);
        dotted.setStyle(Qt::DotLine);
        dc->SelectPen(dotted);
        if (m_nMode == 1 && m_axisFacade) {
            const double transform[4] = {pixelX, orgX, pixelY, orgY};
            // The huge station limits stand for the whole length of the alignment.
            m_axisFacade->Draw(*dc, transform, parallel, -1e100, 1e100);
        } else if (m_nMode == 0 && m_facade) {
            if (const std::optional<KxLineDefLine> shifted = m_facade->Parallel(parallel, tolerance))
                KxLineDefDialog::DrawLine(*shifted, dc, pixelX, orgX, pixelY, orgY);
        }
    }
    dc->SelectPen(QPen(shown, 1));
    // Rows with a status lose their ray here; their computed points are drawn below instead.
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (m_list->GetItemText(row, kStatusColumn).isEmpty())
            DrawRay(dc, pixelX, orgX, pixelY, orgY, row, cut ? &*cut : nullptr);
    KxPointArray& points = Merge().NewPoints();
    if (points.GetCount() > 0) {
        const QFont previousFont = dc->SelectFont(NameFont(size));
        const QColor previousText = dc->SetTextColor(shown);
        for (std::int64_t i = 0; i < points.GetCount(); ++i) {
            double x = 0.0, y = 0.0, z = 0.0;
            if (!points.GetPoint(i, &x, &y, &z)) continue;
            const QPoint at = DrawPoint(x, y, pixelX, orgX, pixelY, orgY);
            dc->Ellipse(QRect(QPoint(at.x() - 3, at.y() - 3), QPoint(at.x() + 4, at.y() + 4)));
            dc->ExtTextOut(at.x() + 3, at.y() - 3, 0, QRect(), points.GetName(i).trimmed());
        }
        dc->SetTextColor(previousText);
        dc->SelectFont(previousFont);
    }
    // The selected row comes last, so that its ray lies over the others, and it is drawn even when
    // the row is already computed.
    const int selected = m_list->GetCurSel();
    if (selected >= 0 && m_targets) {
        KxLayers* layers = KxCoreServices::Get().GetLayers();
        // Without layers the normal drawing colour serves for the selection too.
        dc->SelectPen(QPen(kxw::ColorFromRef(layers ? layers->GetActiveColor() : colour), 1));
        DrawRay(dc, pixelX, orgX, pixelY, orgY, selected, cut ? &*cut : nullptr);
        if (const auto station = m_targets->StationAt(KxFacadeTargets::StationOf(m_list->GetKey(selected)))) {
            const QPoint at = DrawPoint(station->x, station->y, pixelX, orgX, pixelY, orgY);
            // The side of 2 * radius + 1 gives the centre pixel and the radius on both sides, so
            // the two circles are 5 and 11 pixels wide and share the station's pixel as their
            // centre.
            for (const int radius : {2, 5})
                dc->Ellipse(QRect(at.x() - radius, at.y() - radius, 2 * radius + 1, 2 * radius + 1));
        }
    }
    // The caller gets its pen back. The early return at the top needs no such step, as it comes
    // before the first change of the pen.
    dc->SelectPen(previousPen);
}
