/*
 * Fits ticked stations onto control points and holds the results until the user takes them over.
 * OnInitDialog loads the settings, lists the stations and switches off what the project's points
 * and observations cannot support; the click handlers then keep the dependent fields in step with
 * the boxes. OnCalculate gathers ticks and options and runs KxPolarPoints, which is also handed
 * the shared Merge() state. OnOK applies that state to the project, so it is enabled only after a
 * run with something pending. Draw reads the last run through m_polar and shows nothing before the
 * first one.
 */
#include "ptcalc/ui/KxPolarPtDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxProjectObsPoints.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "obsmodel/KxObsPainter.h"
#include "obsmodel/KxObsStation.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <QPainter>

#include <cmath>

namespace kxpolarptdialog
{
const QString kModule = QStringLiteral("PolarDlg");
const QString kSection = QStringLiteral("PolarDialog");
/// The core setting ERRORLEVEL: above 1 the polar lists carry the key of their marks.
constexpr unsigned kErrorLevelSetting = 58;
constexpr unsigned kPicture = 1090;
constexpr int kDrawMode = 3; ///< distances and directions

// String ids and control ids are separate number spaces here: 21672 is both the box kPosition and
// the message for no ticked station. A bar splits a text into parts. OnInitDialog cuts 21671 into
// the two entries of the extension list, so their order fixes the values 0 and 1 of m_nExtMode.
const struct
{
    unsigned id;
    const char* text;
} kPolarPtDialogTexts[] = {
    {21670, "Standpunkte"},
    {21671, "falls ohne Anschluss|Immer"},
    {21672, "Es wurde kein Standpunkt zur Berechnung ausgewählt."},
    {21673, "Die Berechnung muss in Lage oder Höhe erfolgen."},
    {21682, "Der Maßstab %.6f weicht sehr stark von 1 ab (%d ppm). Wollen Sie trotzdem die Berechnung "
            "durchführen?|&Ja|&Nein"},
};
} // namespace kxpolarptdialog

KXW_REGISTER_RESOURCES(KxPolarPtDialog)
{
    using D = KxPolarPtDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const auto& s : kxpolarptdialog::kPolarPtDialogTexts)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    kxw::Dlg d(D::kTemplate, u"Polarpunkte berechnen");
    d.font(u"Microsoft Sans Serif", 8).size(330, 232);
    d.placeholder(D::kStations, kxw::Kind::ListView).at(7, 7, 100, 218);
    d.check(D::kPosition, u"&In Lage").at(115, 8, 60, 10);
    // The order of the two radios is part of the stored setting: the exchange starts at
    // kScaleFree, so m_nFixedScale is 0 for the first and 1 for the second, the same values
    // OnScaleMode sets.
    d.radio(D::kScaleFree, u"&Lagemaßstab aus Anschlüssen").at(125, 20, 120, 10);
    d.radio(D::kScaleFixed, u"&Fester Lagemaßstab").at(125, 32, 80, 10);
    d.end();
    d.edit(D::kScale).at(210, 30, 50, 12);
    d.check(D::kHeight, u"In &Höhe").at(115, 46, 60, 10);
    d.check(D::kReduce, u"&Messwerte reduzieren").at(115, 60, 90, 10);
    d.button(D::kDefinition, u"&Definition...").at(210, 58, 60, 14);
    d.check(D::kSorted, u"&Reihenfolge sortiert (wie in Liste)").at(115, 74, 150, 10);
    d.group(-1, u"Mitteln innerhalb Toleranz").at(115, 88, 208, 28);
    d.label(-1, u"Lage (m)").at(122, 100, 35, 8);
    d.edit(D::kHzTolerance).at(158, 98, 40, 12);
    d.label(-1, u"Höhe (m)").at(210, 100, 35, 8);
    d.edit(D::kVtTolerance).at(246, 98, 40, 12);
    d.end();
    d.check(D::kExtend, u"&Dynamisch erweitern").at(115, 122, 85, 10);
    d.dropList(D::kExtensionMode).at(205, 120, 100, 40);
    d.check(D::kShowFit, u"&Zeige Einpassung").at(115, 138, 85, 10);
    // These two follow the same pattern: 0 is display on problems, 1 is display in every case.
    // OnCalculate adds 1 to that value and keeps 0 for no display at all.
    d.radio(D::kShowOnProblems, u"&Bei Problemen (Toleranz in m)").at(125, 150, 120, 10);
    d.radio(D::kShowAlways, u"&Immer").at(125, 162, 60, 10);
    d.end();
    d.edit(D::kControlTolerance).at(250, 148, 40, 12);
    d.check(D::kSupplement, u"&Ergänzung in Lage oder Höhe").at(115, 180, 130, 10);
    d.button(D::kCalculate, u"&Berechnen").at(115, 211, 50, 14);
    d.button(D::kResult, u"&Ergebnis...").at(170, 211, 50, 14);
    d.defButton(IDOK, u"&Übernehmen").at(225, 211, 50, 14);
    d.button(IDCANCEL, u"Schließen").at(280, 211, 45, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxPolarPtDialog, KxMultiPtDialog)
    .onControl(kxm::BN_CLICKED, KxPolarPtDialog::kPosition, &KxPolarPtDialog::OnPosition)
    .onControl(kxm::BN_CLICKED, KxPolarPtDialog::kScaleFree, &KxPolarPtDialog::OnScaleMode)
    .onControl(kxm::BN_CLICKED, KxPolarPtDialog::kScaleFixed, &KxPolarPtDialog::OnScaleMode)
    .onControl(kxm::BN_CLICKED, KxPolarPtDialog::kHeight, &KxPolarPtDialog::OnHeight)
    .onControl(kxm::BN_CLICKED, KxPolarPtDialog::kExtend, &KxPolarPtDialog::OnExtend)
    .onControl(kxm::BN_CLICKED, KxPolarPtDialog::kDefinition, &KxPolarPtDialog::OnDefinition)
    .onControl(kxm::BN_CLICKED, KxPolarPtDialog::kShowFit, &KxPolarPtDialog::OnShowFit)
    .onControl(kxm::BN_CLICKED, KxPolarPtDialog::kShowOnProblems, &KxPolarPtDialog::OnShowFit)
    .onControl(kxm::BN_CLICKED, KxPolarPtDialog::kShowAlways, &KxPolarPtDialog::OnShowFit)
    .onControl(kxm::BN_CLICKED, KxPolarPtDialog::kCalculate, &KxPolarPtDialog::OnCalculate)
    .onControl(kxm::BN_CLICKED, KxPolarPtDialog::kResult, &KxPolarPtDialog::OnShowResult);

// Create runs in the constructor body, when m_geo and the other members are already initialised
// and virtual calls reach this class. FillStationList needs m_geo, so it must stay in the
// initialiser list.
KxPolarPtDialog::KxPolarPtDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo)
    : KxMultiPtDialog(kTemplate, parent, base), m_geo(geo)
{
    m_nWanted = kWantPoint;
    Create(kTemplate, parent);
}

KxPolarPtDialog::~KxPolarPtDialog()
{
    // Temporary lists of a calculation must not outlive the dialog, also when the user leaves
    // without taking over. The reports object may be absent, hence the test.
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(0);
}

// The order matters: members are loaded first, UpdateData(false) copies them into the controls,
// and only then do the click handlers run, because they read the boxes back and would otherwise
// overwrite the loaded values.
bool KxPolarPtDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("FIXED"), &m_nFixedScale);
    LoadINI(QStringLiteral("SCALE"), &m_strScale);
    LoadINI(QStringLiteral("EXTEND"), &m_bExtend);
    LoadINI(QStringLiteral("EXTMODE"), &m_nExtMode);
    // The setting is kept where the take-over reads it: the dialog saves its settings long after this call.
    LoadINI(QStringLiteral("COMPL"), &Merge().supplement);
    LoadINI(QStringLiteral("SHOW"), &m_bShowFit);
    LoadINI(QStringLiteral("ALWAYS"), &m_nShowAlways);
    LoadINI(QStringLiteral("HZTOL"), &m_strHzTol);
    LoadINI(QStringLiteral("VTTOL"), &m_strVtTol);
    LoadINI(QStringLiteral("CTRLTOL"), &m_strCtrlTol);
    LoadINI(QStringLiteral("SORTED"), &m_bSorted);
    LoadINI(2, kxpolarptdialog::kSection);
    // Reduction is not a stored setting. It starts off at each opening and is preset further down
    // if the datum allows it.
    m_bReduce = 0;
    KxMultiPtDialog::OnInitDialog();
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kExtensionMode)) {
        for (const QString& part : kxw::StringTable::Load(21671).split(u'|'))
            combo->AddString(part);
        // The list is not part of DoDataExchange, so its selection is set here and read in
        // OnCalculate. A stored mode above 1, say 5, falls back to the first entry.
        combo->SetCurSel(m_nExtMode <= 1 ? int(m_nExtMode) : 0);
    }
    FillStationList();
    std::int64_t planPoints = 0, heightPoints = 0;
    // Counting stops as soon as two plan points and one height point are found, so a large project
    // is not scanned to its end. A plan point needs both low validity bits: 7 counts for plan and
    // height, 3 for plan only, 4 for height only and 1 for neither.
    for (std::int64_t i = 0; i < Project().GetPointCount() && (planPoints < 2 || heightPoints < 1); ++i) {
        const std::uint32_t v = Project().GetPointValidity(i);
        planPoints += (v & 3) == 3 ? 1 : 0;
        heightPoints += (v & 4) ? 1 : 0;
    }
    const KxObsData* obs = m_geo ? m_geo->GetObsData() : nullptr;
    // Position needs two plan points and height needs one height point, each with matching
    // observations. A box that misses its condition starts unticked and disabled, so the user
    // cannot ask for that part.
    m_bPosition = planPoints >= 2 && obs && (obs->HasObsType(3) || obs->HasObsType(4)) ? 1 : 0;
    m_bHeight = heightPoints >= 1 && obs && obs->HasObsType(7) ? 1 : 0;
    Enable(kPosition, m_bPosition != 0);
    Enable(kHeight, m_bHeight != 0);
    UpdateData(false);
    const KxDatum* datum = Project().GetDatum();
    const bool canReduce = datum && datum->CanReduce();
    // This has to follow UpdateData(false), which writes the zero of m_bReduce into the box. The
    // member itself takes up the tick at the next UpdateData(true).
    if (canReduce && KxDatum::PresetReduction()) CheckDlgButton(kReduce, 1);
    Enable(kReduce, canReduce);
    Enable(kSupplement, false);
    Enable(kResult, false);
    Enable(IDOK, false);
    // Called by hand, as no click has happened yet, to derive the enabled states of the dependent
    // fields from the boxes just filled.
    OnShowFit();
    OnPosition();
    OnHeight();
    OnExtend();
    if (kxw::Wnd* calculate = GetDlgItem(kCalculate)) calculate->SetFocus();
    // False tells the dialog manager that the focus was set here; true would move it to the
    // default control.
    return false;
}

void KxPolarPtDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxMultiPtDialog::DoDataExchange(dx);
    // The tick lives in Merge(), not in a member. The local copy serves both directions: when the
    // controls are filled it is written back unchanged, and when they are read it carries the new
    // tick.
    int supplement = Merge().supplement;
    kxw::DDX_Check(dx, kPosition, m_bPosition);
    kxw::DDX_Radio(dx, kScaleFree, m_nFixedScale);
    kxw::DDX_Text(dx, kScale, m_strScale);
    kxw::DDX_Check(dx, kHeight, m_bHeight);
    kxw::DDX_Check(dx, kReduce, m_bReduce);
    kxw::DDX_Check(dx, kSorted, m_bSorted);
    kxw::DDX_Text(dx, kHzTolerance, m_strHzTol);
    kxw::DDX_Text(dx, kVtTolerance, m_strVtTol);
    kxw::DDX_Check(dx, kExtend, m_bExtend);
    kxw::DDX_Check(dx, kShowFit, m_bShowFit);
    kxw::DDX_Radio(dx, kShowOnProblems, m_nShowAlways);
    kxw::DDX_Text(dx, kControlTolerance, m_strCtrlTol);
    kxw::DDX_Check(dx, kSupplement, supplement);
    Merge().supplement = supplement;
}

void KxPolarPtDialog::Enable(unsigned id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(enable);
}

// Each row's key is the station's index in the observations. OnCalculate finds stations by that
// key and not by row, so the row order does not matter. If the list cannot be created, m_list
// stays null and OnCalculate and CatchPoint return early.
void KxPolarPtDialog::FillStationList()
{
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kStations, this, nullptr)) {
        m_list.reset();
        return;
    }
    m_list->SetTitle(kxw::StringTable::Load(21670), 1);
    m_list->SetListMode(1, 0);
    m_list->AllowSelMenu(1, nullptr);
    const KxObsData* obs = m_geo ? m_geo->GetObsData() : nullptr;
    for (std::int64_t s = 0; obs && s < obs->GetStationCount(); ++s) {
        const int row =
            m_list->InsertItem(m_list->GetItemCount(), obs->GetStation(s)->name.trimmed(), std::uint64_t(s), 1);
        m_list->SetCheck(row, 1);
    }
}

// ---- Enabled states ---------------------------------------------------------------------------------------------

void KxPolarPtDialog::OnPosition()
{
    m_bPosition = IsDlgButtonChecked(kPosition);
    for (unsigned id : {unsigned(kScaleFree), unsigned(kScaleFixed), unsigned(kHzTolerance), unsigned(kDefinition)})
        Enable(id, m_bPosition != 0);
    const KxDatum* datum = Project().GetDatum();
    Enable(kReduce, m_bPosition && datum && datum->CanReduce());
    // The scale field depends on both the position box and the radios, so its state is worked out
    // again after the position box changes.
    OnScaleMode();
}

void KxPolarPtDialog::OnScaleMode()
{
    m_nFixedScale = IsDlgButtonChecked(kScaleFixed) ? 1 : 0;
    Enable(kScale, m_bPosition && m_nFixedScale == 1);
}

void KxPolarPtDialog::OnHeight()
{
    m_bHeight = IsDlgButtonChecked(kHeight);
    Enable(kVtTolerance, m_bHeight != 0);
}

void KxPolarPtDialog::OnExtend()
{
    m_bExtend = IsDlgButtonChecked(kExtend);
    Enable(kExtensionMode, m_bExtend != 0);
}

void KxPolarPtDialog::OnShowFit()
{
    m_bShowFit = IsDlgButtonChecked(kShowFit);
    m_nShowAlways = IsDlgButtonChecked(kShowAlways) ? 1 : 0;
    Enable(kShowOnProblems, m_bShowFit != 0);
    Enable(kShowAlways, m_bShowFit != 0);
    // The tolerance decides what counts as a problem, so it is open only while the fit is shown on
    // problems, not when it is shown in every case.
    Enable(kControlTolerance, m_bShowFit && m_nShowAlways == 0);
}

void KxPolarPtDialog::OnDefinition()
{
    const int confirmed = QueryDatumAt(kStations);
    // Read after the query, because the user may have changed the datum in it. A confirmed datum
    // that can reduce only opens the box; ticking it is left to the user.
    const KxDatum* datum = Project().GetDatum();
    if (confirmed && datum && datum->CanReduce()) {
        Enable(kReduce, true);
        return;
    }
    CheckDlgButton(kReduce, 0);
    m_bReduce = 0;
    Enable(kReduce, false);
}

// ---- Computing ----------------------------------------------------------------------------------------------

bool KxPolarPtDialog::CheckScale()
{
    // Only a fixed scale is checked. Values from 0.999 to 1.001 pass silently; 1.002 gives 2000
    // ppm and 0.9985 gives -1500 ppm, and both ask first. Rounding is needed because 1.002 - 1 is
    // not exact in binary and plain truncation could lose one ppm. Any answer but the first puts
    // the focus on the scale and stops the calculation.
    if (!m_nFixedScale) return true;
    const double s = GetDouble(m_strScale);
    if (s >= 0.999 && s <= 1.001) return true;
    const int ppm = int(std::lround((s - 1) * 1000000));
    if (Feedback().Ask(kxpolarptdialog::kModule, 0, kxpolarptdialog::kPicture, 11, 21682u, s, ppm) == 1) return true;
    if (kxw::Wnd* scale = GetDlgItem(kScale)) scale->SetFocus();
    return false;
}

void KxPolarPtDialog::OnCalculate()
{
    using namespace kxpolarptdialog;
    if (!UpdateData(true)) return;
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kExtensionMode)) m_nExtMode = combo->GetCurSel() == 1 ? 1u : 0u;
    ReadTolerances(m_strHzTol, m_strVtTol);
    KxObsData* obs = m_geo ? m_geo->GetObsData(0) : nullptr;
    if (!obs || !m_list) return;
    // Works on a copy of the whole selection, so stations without a row keep their state. A key
    // outside the selection is skipped, which guards against observations that have changed since
    // the list was filled.
    QList<bool> selection = obs->GetSelection();
    bool any = false;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const auto s = qsizetype(m_list->GetKey(row));
        if (s < 0 || s >= selection.size()) continue;
        selection[s] = m_list->GetCheck(row) != 0;
        any = any || selection[s];
    }
    obs->SetSelection(selection);
    if (!any) {
        Feedback().Ask(kModule, 0, kPicture, 0, 21672u);
        m_list->SetFocus();
        return;
    }
    if (!m_bPosition && !m_bHeight) {
        Feedback().Ask(kModule, 0, kPicture, 0, 21673u);
        if (kxw::Wnd* position = GetDlgItem(kPosition)) position->SetFocus();
        return;
    }
    if (!CheckScale()) return;
    // New points of an earlier attempt are dropped before the run, so a repeated calculation does
    // not add to them.
    Merge().ClearNewPoints();
    KxPolarPoints::Options options;
    options.position = m_bPosition != 0;
    options.height = m_bHeight != 0;
    options.fixedScale = m_nFixedScale == 1;
    options.scale = GetDouble(m_strScale);
    options.extend = m_bExtend != 0;
    options.extensionMode = m_nExtMode;
    options.sorted = m_bSorted != 0;
    // Gives 0 for no display, 1 for display on problems and 2 for display in every case.
    options.display = m_bShowFit ? m_nShowAlways + 1 : 0;
    options.controlTolerance = GetDouble(m_strCtrlTol);
    options.reduce = m_bReduce != 0;
    options.errorLevel = KxCoreServices::Get().GetSetting(kxpolarptdialog::kErrorLevelSetting);
    // The calculation is handed this object by reference, so both are kept as members for as long
    // as the results are drawn. The header declares m_points before m_polar, which destroys
    // m_polar first; keep that order.
    m_points = std::make_unique<KxProjectObsPoints>(Project());
    m_polar = std::make_unique<KxPolarPoints>(Project(), *m_points, Merge(), Feedback());
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    // A positive result locks the calculation and its extension and display options, so one dialog
    // yields one successful run. After zero or less they stay open, and the user can change the
    // input and try again.
    if (m_polar->Calculate(*obs, options, reports) > 0) {
        for (unsigned id : {unsigned(kCalculate), unsigned(kExtend), unsigned(kExtensionMode), unsigned(kShowFit),
                            unsigned(kShowOnProblems), unsigned(kShowAlways)})
            Enable(id, false);
        Enable(kResult, true);
        Enable(kSupplement, true);
        Enable(IDOK, Merge().reportPending != 0);
        if (kxw::Wnd* result = GetDlgItem(kResult)) result->SetFocus();
    }
    // Sent after a run without results too, because m_polar, which Draw reads, has been replaced
    // either way.
    NotifyChanged(0, nullptr);
}

void KxPolarPtDialog::OnOK()
{
    // Besides validating, this carries the supplement tick into Merge(), where it must be before
    // ApplyNewArray runs. The box only opens after the calculation, so this is the first time the
    // user's choice is read.
    if (!UpdateData(true)) return;
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(1);
    const double tolerances[2] = {0.5, 0.5};
    // On failure the method returns before settings are saved and the task is ended, so the dialog
    // stays usable with its results.
    if (!ApplyNewArray(tolerances)) return;
    SaveINI(1);
    EndTask();
    KxMultiPtDialog::OnOK();
}

int KxPolarPtDialog::CatchPoint(std::int64_t index)
{
    if (!m_list) return 0;
    const QString name = Project().GetPointName(index, 0);
    // The first row whose name compares equal wins, so with duplicate station names the later rows
    // cannot be reached by clicking in the drawing.
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (KxPointArray::CompareName(m_list->GetItemText(row, 0), name) != 0) continue;
        m_list->SetCurSel(row);
        if (kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL)) m_list->SetCheck(row, m_list->GetCheck(row) ? 0 : 1);
        return 1;
    }
    return 0;
}

void KxPolarPtDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double size)
{
    if (!dc || !dc->GetPainter() || !m_polar) return;
    QPainter& painter = *dc->GetPainter();
    // The colour is a Windows colour value with red in the lowest byte: 0x0080FF gives red 255,
    // green 128 and blue 0. Passing it to Qt as it stands would swap red and blue.
    const QColor shown = QColor::fromRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
    const KxObsStation::ViewMapping view{pixelX, orgX, pixelY, orgY};
    KxObsStation::DrawOptions options;
    options.textSize = size;
    painter.save();
    // Distances and directions with the names solid, then the sights once more dotted.
    const std::pair<int, Qt::PenStyle> passes[] = {
        {kxpolarptdialog::kDrawMode, Qt::SolidLine},
        {kxpolarptdialog::kDrawMode + KxObsPainter::kSecondPass, Qt::DotLine}};
    for (const auto& [mode, style] : passes) {
        options.mode = mode;
        painter.setPen(QPen(shown, 1, style));
        painter.setBrush(shown);
        for (const KxPolarPoints::Station& computed : m_polar->Computed())
            if (computed.station) computed.station->Draw(painter, view, nullptr, options);
    }
    painter.restore();
}
