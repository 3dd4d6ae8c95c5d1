/*
 * Collects the input for a terrain profile cut in one modeless dialog and hands it over as a
 * single request. Stations come from a sub-task that works beside the dialog, offsets from a modal
 * sub-dialog, the rest from its own controls; OnOK copies them all into a KxDtmProfileRequest,
 * lets KxDtmProfileRun check it and then run it. Picks and preview drawing go to the station
 * sub-task first for as long as that is open. Every change that affects the preview ends in
 * InitDraw, and Draw then works from the members and the distance field. The list of other models
 * is asked afresh at each use, so a stored model pointer has to be compared with it before use.
 */
#include "tasks/ui/KxProfileDialog.h"

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/ui/KxStationsDialog.h"
#include "axistasks/ui/KxOffsetsDialog.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxImageStrip.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/ui/KxProfPointTypeRow.h"
#include "tasks/KxDtmOtherModels.h"
#include "tasks/KxDtmProfileRun.h"
#include "tasks/ui/KxSectionPtsDialog.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace kxprofiledialog
{
const QString kSection = QStringLiteral("ProfileDialog");
const QString kModule = QStringLiteral("DtmDlgs");
// String ids and control ids are separate number ranges: 16431 is this string here and also the
// dialog's alignment box, without a clash.
constexpr unsigned kKinds = 16431;
constexpr unsigned kModelsTitle = 16461;
constexpr unsigned kAbortLabel = 16393;
constexpr unsigned kPicture = 1055;
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDone = 1004;
constexpr unsigned kLeftPress = 1;
/// A row value of the list's notification with this bit is no selection of the user.
constexpr std::uint64_t kNotUser = 0x400000;
/// The cut of the preview without offsets (m either side).
constexpr double kNoOffsets = 0.01;
/// Samples of the long profile's parallel in the preview.
constexpr int kParallelSamples = 200;
/// The station texts of the preview: points, their gap (pixels) from the line's end, the turn per gon.
constexpr double kTextPoints = 8.0;
// A point is 1/72 inch, so text pixels are points times dots per inch divided by this.
constexpr double kPointsPerInch = 72.0;
constexpr int kDefaultDpi = 96;
constexpr double kTextGap = 6.0;
constexpr double kDegreesPerGon = 0.9;
// Lies far outside the angles a line can have, so the first station text in DrawCrossLines differs
// from it and sets its own turn.
constexpr double kNoAngle = 999.9;

// A control that the dialog does not have is passed over, so callers need no test of their own.
void Enable(kxw::Wnd& dialog, int id, bool on)
{
    if (kxw::Wnd* control = dialog.GetDlgItem(id)) control->EnableWindow(on);
}

void Show(kxw::Wnd& dialog, int id, bool on)
{
    if (kxw::Wnd* control = dialog.GetDlgItem(id)) control->ShowWindow(on ? kxm::SW_SHOW : kxm::SW_HIDE);
}
} // namespace kxprofiledialog

KXW_REGISTER_RESOURCES(KxProfileDialog)
{
    using namespace kxw::tpl;
    using D = KxProfileDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The order is fixed by m_cross, which serves as the box's index: 0 is the long profile, 1 the
    // cross profiles. Swapping the two names would swap the meaning of the choice.
    r.AddString(module, int(kxprofiledialog::kKinds), QString::fromUtf8("Längsprofil|Querprofile"));
    r.AddString(module, int(kxprofiledialog::kModelsTitle), QStringLiteral("DGMs in Profilberechnung einbeziehen"));
    r.AddString(module, int(kxprofiledialog::kAbortLabel), QStringLiteral("&Abbrechen"));
    // This and the next two texts are registered under the very values that KxDtmProfileRun::Check
    // returns, because OnOK passes its result straight on as the message's string id.
    r.AddString(module, int(KxDtmProfileRun::kNoLongPoints),
                QString::fromUtf8("Ein Längsprofil muss mindestens 2 Punkte enthalten."));
    r.AddString(module, int(KxDtmProfileRun::kNoCrossPoints),
                QString::fromUtf8("Es sind keine Querprofilpunkte (von, bis, Schrittweite) definiert."));
    r.AddString(module, int(KxDtmProfileRun::kNoStations), QString::fromUtf8("Es fehlen Stationen für die Querprofile."));
    kxw::Dlg d(D::kTemplateId, u"DGM Profile");
    d.font(u"Microsoft Sans Serif", 8).size(230, 299);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(-1, u"Profil&art").at(6, 8, 70, 8).dropList(D::kKindBox, TabStop).at(80, 6, 144, 60);
    d.label(-1, u"&Bezugsachse").at(6, 24, 70, 8).dropList(D::kAxisBox, TabStop).at(80, 22, 144, 80);
    d.button(D::kStations, u"&Stationen...", TabStop).at(6, 40, 70, 14);
    d.label(D::kStationsInfo, QString()).at(80, 43, 144, 8);
    // The offsets row and the distance row below take the same place in the dialog. ShowKind shows
    // one and hides the other, so moving one of them means moving its counterpart too.
    d.button(D::kOffsets, QString::fromUtf8("&Abstände..."), TabStop).at(6, 58, 70, 14);
    d.label(D::kOffsetsInfo, QString()).at(80, 61, 144, 8);
    d.label(D::kDistanceLabel, u"&Achsabstand (m)").at(6, 61, 70, 8);
    d.edit(D::kDistance, QString(), TabStop).at(80, 58, 50, 12);
    d.label(D::kDistanceHint, u"(+ = Profil rechts der Achse)").at(134, 61, 90, 8);
    d.check(D::kExtend, QString::fromUtf8("Achse &verlängern"), TabStop).at(6, 78, 150, 10);
    d.group(-1, u"Profilpunkte an").at(4, 92, 222, 48);
    d.check(D::kBorder, QString::fromUtf8("&Außengrenze"), TabStop).at(10, 102, 100, 10);
    d.check(D::kHoles, u"Aussparungen", TabStop).at(116, 102, 100, 10);
    d.check(D::kRidges, u"&Bruchkanten", TabStop).at(10, 114, 100, 10);
    d.check(D::kOtherLines, u"&Sonstige DGM-Linien", TabStop).at(116, 114, 100, 10);
    d.check(D::kVisibleOnly, u"&Nur im sichtbaren DGM-Bereich interpolieren", TabStop).at(10, 126, 210, 10);
    d.end();
    d.label(-1, u"&Höhenverschiebung (m)").at(6, 148, 90, 8).edit(D::kShift, QString(), TabStop).at(100, 146, 50, 12);
    d.button(D::kPointType, u"&Punktart...", TabStop).at(6, 162, 70, 14);
    d.label(D::kPointTypePreview, QString()).at(80, 165, 144, 8);
    // Only keeps the place; CreateModelList puts the real list there under the same id.
    d.placeholder(D::kModels, kxw::Kind::ListView).at(4, 182, 222, 80);
    d.progress(D::kProgress).at(4, 266, 222, 8);
    d.defButton(IDOK, u"OK", Group).at(116, 280, 54, 14);
    d.button(IDCANCEL, u"Abbrechen", TabStop).at(172, 280, 54, 14);
    r.AddDialog(module, d);
}

// Only the distance field redraws while typing, as it is the one edit field the preview uses. The
// check boxes and the height shift have no handler; DoDataExchange fetches them when
// UpdateData(true) is called.
KXW_MAP(KxProfileDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxProfileDialog::kKindBox, &KxProfileDialog::OnKindChanged)
    .onControl(kxm::CBN_SELENDOK, KxProfileDialog::kAxisBox, &KxProfileDialog::OnAxisChanged)
    .onControl(kxm::BN_CLICKED, KxProfileDialog::kStations, &KxProfileDialog::OnStations)
    .onControl(kxm::BN_CLICKED, KxProfileDialog::kOffsets, &KxProfileDialog::OnOffsets)
    .onControl(kxm::BN_CLICKED, KxProfileDialog::kPointType, &KxProfileDialog::OnPointType)
    .onControl(kxm::EN_CHANGE, KxProfileDialog::kDistance, &KxProfileDialog::OnRedraw)
    .on(kxm::ListClick, &KxProfileDialog::OnListClick)
    .on(kxm::TaskEnded, &KxProfileDialog::OnEndTaskDialog);

// The window is created here, not by the caller. m_pBase, the wanted pick and the help id are set
// before Create, because the dialog's set-up can already run inside that call.
KxProfileDialog::KxProfileDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxTaskDialog(kTemplateId, parent), m_dtm(dtm)
{
    m_pBase = base;
    m_nWanted = kWantAxis;
    SetHelpID(kTemplateId);
    Create(kTemplateId, parent);
}

// Defined here because the header only forward-declares KxListCtrl and KxProfPointTypeRow, and the
// unique_ptr members need the complete types to delete them.
KxProfileDialog::~KxProfileDialog() = default;

// Gives null without a project, or when the project's facade for alignments is of another type.
// Callers have to test the result.
KxAxesFacade* KxProfileDialog::Axes() const
{
    KxProject* project = GetProject();
    return project ? dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

// A box without a selection reports a negative index, which is raised to 0, so the first alignment
// stands in for "none chosen". The result is still null when there are no alignments to ask or no
// box.
KxAxis* KxProfileDialog::SelectedAxis() const
{
    KxAxesFacade* axes = Axes();
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    return axes && box ? axes->GetAxis(std::int64_t(std::max(box->GetCurSel(), 0))) : nullptr;
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxProfileDialog::OnInitDialog()
{
    // The size of the new dialog serves as the starting value for width and height before the
    // settings are read.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    // These calls pair names with members, and the later call with the section name belongs to all
    // of them. SaveSettings names no values itself, so a new setting has to be added here.
    LoadINI(QStringLiteral("ELSE"), &m_kinds[3]);
    LoadINI(QStringLiteral("CROSS"), &m_cross);
    LoadINI(QStringLiteral("DIST"), &m_distance);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kxprofiledialog::kSection);
    // The stored number can be anything, but it is used as the index into a box of two entries;
    // for example a stored 5 becomes 1.
    m_cross = m_cross ? 1 : 0;
    AddBands();
    m_pPointType = std::make_unique<KxProfPointTypeRow>(*this, 0, kPointType, kPointTypePreview);
    KxTaskDialog::OnInitDialog();
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    if (KxProject* project = GetProject(); project && Axes()) {
        auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
        for (std::int64_t i = 0; box && i < Axes()->GetCount(); ++i)
            box->AddString(Axes()->GetName(i));
        // A negative index means that no alignment is active. The first one is then both shown and
        // activated, so that the box and the project agree from the start.
        const std::int64_t active = project->GetActiveAxis();
        if (box) box->SetCurSel(int(active >= 0 ? active : 0));
        project->ActivateAxis(active >= 0 ? active : 0);
    }
    kxprofiledialog::Enable(*this, kExtend, false);
    if (auto* kinds = GetDlgItemAs<kxw::ComboBox>(kKindBox)) {
        for (const QString& kind : kxw::LoadString(kxprofiledialog::kKinds).split(u'|'))
            kinds->AddString(kind);
        // Comes after the entries have been added, since an index can only be selected once its
        // entry exists.
        kinds->SetCurSel(m_cross);
    }
    CreateModelList();
    EnableFeatures();
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetRange(0, 100);
    UpdateData(false);
    ShowKind();
    m_pPointType->ShowPreview();
    InitDraw(0);
    return true;
}

// The two info labels take part as well, so UpdateData(true) reads their text back into the
// members. Whoever changes m_stationsText or m_offsetsText must therefore also set the label, or
// the next exchange brings the old text back.
void KxProfileDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kDistance, m_distance);
    kxw::DDX_Text(dx, kShift, m_shift);
    kxw::DDX_Check(dx, kExtend, m_extend);
    kxw::DDX_Check(dx, kBorder, m_kinds[0]);
    kxw::DDX_Check(dx, kHoles, m_kinds[1]);
    kxw::DDX_Check(dx, kRidges, m_kinds[2]);
    kxw::DDX_Check(dx, kOtherLines, m_kinds[3]);
    kxw::DDX_Check(dx, kVisibleOnly, m_hidden);
    kxw::DDX_Text(dx, kStationsInfo, m_stationsText);
    kxw::DDX_Text(dx, kOffsetsInfo, m_offsetsText);
}

void KxProfileDialog::AddBands()
{
    const int top = AddResizingBand(0);
    for (const int id : {kKindBox, kAxisBox, kStationsInfo, kOffsetsInfo, kPointTypePreview})
        AddResizingCtrl(top, unsigned(id), 2);
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kModels, 2);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kProgress, 2);
}

// Each row's key is its position at filling time, and Models and OnListClick use it as an index
// into OtherModels. This holds only while FillOtherDtmCombo and GetOtherDtm list the models in the
// same order. m_pList is set only after a successful Create, so a null list means there is none to
// read.
void KxProfileDialog::CreateModelList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kModels, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kxprofiledialog::kModelsTitle, 1.0);
    m_pList->SetListMode(1, 0);
    m_pList->SetDisplayStyle(1);
    m_pList->SetResizingOfHeader(1);
    const QStringList names = KxDtmOtherModels::FillOtherDtmCombo(&m_dtm);
    for (int row = 0; row < names.size(); ++row)
        m_pList->InsertItem(row, names[row], std::uint64_t(row), 1);
    if (names.isEmpty()) return;
    m_pList->SetCurSel(0);
    const std::vector<KxDtmFacade*> others = OtherModels();
    m_pPreviewModel = others.empty() ? nullptr : others.front();
}

// Counts up until GetOtherDtm returns null. Nothing is cached, so the result reflects the models
// present at the time of the call.
std::vector<KxDtmFacade*> KxProfileDialog::OtherModels() const
{
    std::vector<KxDtmFacade*> models;
    for (int k = 0; KxDtmFacade* other = KxDtmOtherModels::GetOtherDtm(k, &m_dtm); ++k)
        models.push_back(other);
    return models;
}

// The own model comes first and is included whatever the list says; without a list it is the only
// one. A key beyond the present number of other models is skipped, which can happen when fewer are
// open than when the list was filled.
std::vector<KxDtmFacade*> KxProfileDialog::Models() const
{
    std::vector<KxDtmFacade*> models{&m_dtm};
    const std::vector<KxDtmFacade*> others = OtherModels();
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        const auto k = std::size_t(m_pList->GetKey(row));
        if (m_pList->GetCheck(row) && k < others.size()) models.push_back(others[k]);
    }
    return models;
}

// One model with a feature is enough to offer its switch, so the own and the other models are
// joined by "or". The first three switches start out on when available; m_kinds[3] is left alone,
// because it comes from the settings. A switch without its feature is both cleared and disabled,
// so it goes into the request as 0.
void KxProfileDialog::EnableFeatures()
{
    bool border = m_dtm.HasBorder(), holes = m_dtm.HasHoles(), ridges = m_dtm.HasRidges();
    for (const KxDtmFacade* other : OtherModels()) {
        border = border || other->HasBorder();
        holes = holes || other->HasHoles();
        ridges = ridges || other->HasRidges();
    }
    m_kinds[0] = m_hidden = border ? 1 : 0;
    m_kinds[1] = holes ? 1 : 0;
    m_kinds[2] = ridges ? 1 : 0;
    kxprofiledialog::Enable(*this, kBorder, border);
    kxprofiledialog::Enable(*this, kVisibleOnly, border);
    kxprofiledialog::Enable(*this, kHoles, holes);
    kxprofiledialog::Enable(*this, kRidges, ridges);
}

void KxProfileDialog::ShowKind()
{
    const bool cross = m_cross != 0;
    for (const int id : {kDistanceLabel, kDistance, kDistanceHint})
        kxprofiledialog::Show(*this, id, !cross);
    for (const int id : {kOffsets, kOffsetsInfo})
        kxprofiledialog::Show(*this, id, cross);
}

// ---- Handlers ---------------------------------------------------------------------------------------------------

void KxProfileDialog::OnKindChanged()
{
    if (const auto* kinds = GetDlgItemAs<kxw::ComboBox>(kKindBox); kinds && kinds->GetCurSel() >= 0)
        m_cross = kinds->GetCurSel();
    ShowKind();
    InitDraw(0);
}

// The project is told only after the set-up, which activates the alignment itself. The redraw is
// asked for in either case.
void KxProfileDialog::OnAxisChanged()
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (KxProject* project = GetProject(); project && box && IsInitialised()) project->ActivateAxis(box->GetCurSel());
    InitDraw(0);
}

// Filling the distance field during set-up can send a change message as well; the test ignores it,
// and OnInitDialog asks for the first drawing at its end.
void KxProfileDialog::OnRedraw()
{
    if (IsInitialised()) InitDraw(0);
}

// Returns at once if the sub-task is already open, so there is at most one. It starts from the
// present lists, and its result comes back later through OnEndTaskDialog, not from this call.
void KxProfileDialog::OnStations()
{
    if (m_stationsTask.Get()) return;
    KxAxis* axis = SelectedAxis();
    if (!axis) return;
    KxDoubleArray stations{1};
    KxDoubleArray second{1};
    // Both arrays get the same length. Where the second list is shorter, the station itself fills
    // the gap: stations 0, 10, 20 with second values 0, 10.5 are passed on as 0, 10.5, 20.
    for (std::size_t k = 0; k < m_stations.size(); ++k) {
        stations.Add(m_stations[k]);
        second.Add(k < m_second.size() ? m_second[k] : m_stations[k]);
    }
    m_stationsTask.Start(std::make_unique<KxStationsDialog>(m_pBase, axis, GetParent(), this, &stations, &second));
}

void KxProfileDialog::SetStations(const std::vector<double>& stations, const std::vector<double>& second)
{
    m_stations = stations;
    m_second = second;
    CheckExtension();
}

void KxProfileDialog::SetOffsets(const std::vector<double>& offsets)
{
    m_offsets = offsets;
}

// Sets the member, the check mark and the enabled state together. It overrides an earlier choice
// of the user each time the stations are set.
void KxProfileDialog::CheckExtension()
{
    const KxAxis* axis = SelectedAxis();
    const bool beyond = axis && KxDtmProfileRun::NeedsExtension(*axis, m_stations);
    m_extend = beyond ? 1 : 0;
    CheckDlgButton(kExtend, m_extend);
    kxprofiledialog::Enable(*this, kExtend, beyond);
}

// A null first array leaves the present stations and their text as they are. Both arrays are read
// from the sub-dialog and copied into vectors, so Retire has to come after the last use of them.
kxw::LRESULT KxProfileDialog::OnEndTaskDialog()
{
    if (!m_stationsTask.Get()) return 0;
    if (const KxDoubleArray* stations = m_stationsTask.Get()->GetArray1()) {
        UpdateData(true);
        const KxDoubleArray* second = m_stationsTask.Get()->GetArray2();
        std::vector<double> chosen(stations->begin(), stations->end());
        // Without a second array the chosen stations stand in for it.
        std::vector<double> values = second ? std::vector<double>(second->begin(), second->end()) : chosen;
        SetStations(chosen, values);
        m_stationsText = m_stationsTask.Get()->FormatInfo();
        SetTextOf(kStationsInfo, m_stationsText);
    }
    m_stationsTask.Retire();
    NotifyChanged(1, nullptr);
    SetFocus();
    return 0;
}

// The dialog works on its own array, so leaving it by anything but OK changes nothing. The label
// is set along with m_offsetsText to keep the next data exchange from restoring the old text.
void KxProfileDialog::OnOffsets()
{
    KxDoubleArray offsets{1};
    for (const double offset : m_offsets)
        offsets.Add(offset);
    KxOffsetsDialog dialog(&offsets, this);
    if (dialog.DoModal() != IDOK) return;
    SetOffsets(std::vector<double>(dialog.GetOffsets()->begin(), dialog.GetOffsets()->end()));
    m_offsetsText = dialog.GetOffsetsText();
    SetTextOf(kOffsetsInfo, m_offsetsText);
    InitDraw(0);
}

void KxProfileDialog::OnPointType()
{
    m_pPointType->Choose(Feedback());
}

// The handle in lParam is compared first, so that clicks from another list are ignored. A valid
// row makes its model the preview model; a click outside the rows keeps the former one.
void KxProfileDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    if (std::uint64_t(wParam) & kxprofiledialog::kNotUser) return;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    const std::vector<KxDtmFacade*> others = OtherModels();
    if (click.row >= 0 && click.row < m_pList->GetItemCount()) {
        const auto k = std::size_t(m_pList->GetKey(click.row));
        if (k < others.size()) m_pPreviewModel = others[k];
    }
    InitDraw(0);
}

// ---- Picks ------------------------------------------------------------------------------------------------------

unsigned KxProfileDialog::Wanted()
{
    return m_stationsTask.Get() ? m_stationsTask.Get()->Wanted() : unsigned(kWantAxis);
}

// Selects the alignment as if the user had chosen it in the box. OnAxisChanged is called directly,
// and only when the index differs, so picking the same alignment again neither activates nor
// redraws anything.
int KxProfileDialog::CatchAxis(std::int64_t index)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (index < 0 || !box) return 0;
    if (box->GetCurSel() != int(index)) {
        box->SetCurSel(int(index));
        OnAxisChanged();
    }
    return 1;
}

// An open station sub-task gets the pick unchanged, whichever button was used. Otherwise only a
// plain left press counts, and it has to find an alignment within the tolerance; 0 is returned
// when it does not.
int KxProfileDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (m_stationsTask.Get()) return m_stationsTask.Get()->CatchCoords(x, y, tolerance, flags);
    if (flags != kxprofiledialog::kLeftPress) return 0;
    KxAxesFacade* axes = Axes();
    const std::int64_t nearest = axes ? axes->GetNearestAxis(x, y, tolerance, -1) : -1;
    if (nearest < 0) return 0;
    CatchAxis(nearest);
    return 1;
}

// The bar runs from 0 to 100, so the rounded percentage is its position; 49.6 shows as 50.
int KxProfileDialog::ShowProcess(double percent)
{
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(int(std::lround(percent)));
    return KxTaskDialog::ShowProcess(percent);
}

// ---- The preview ------------------------------------------------------------------------------------------------

void KxProfileDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double size)
{
    if (m_stationsTask.Get()) {
        m_stationsTask.Get()->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    if (!dc) return;
    const QPen previous = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1));
    DrawPreviewBorder(*dc, pixelX, orgX, pixelY, orgY);
    if (SelectedAxis() && m_cross)
        DrawCrossLines(*dc, pixelX, orgX, pixelY, orgY, colour, size);
    else if (SelectedAxis())
        DrawParallel(*dc, pixelX, orgX, pixelY, orgY);
    dc->SelectPen(previous);
}

// The stored pointer may belong to a model that has since been closed. It is therefore looked up
// among the present models by address before anything is called on it.
void KxProfileDialog::DrawPreviewBorder(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY)
{
    const std::vector<KxDtmFacade*> others = OtherModels();
    if (std::find(others.begin(), others.end(), m_pPreviewModel) == others.end()) return;
    if (!m_pPreviewModel->IsValid() || !m_pPreviewModel->HasBorder()) return;
    if (KxDtmBase* model = m_pPreviewModel->GetDtmBase())
        KxSectionPtsDialog::DrawOuterBorders(dc, *model, pixelX, orgX, pixelY, orgY);
}

void KxProfileDialog::DrawCrossLines(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                                     std::uint32_t colour, double size)
{
    using namespace kxprofiledialog;
    const KxAxis& axis = *SelectedAxis();
    // Each line runs from the first to the last offset. Without offsets it is a short mark from
    // -0.01 to 0.01 m; a single offset gives equal ends, and nothing is drawn.
    const double a = m_offsets.empty() ? -kNoOffsets : m_offsets.front();
    const double b = m_offsets.empty() ? kNoOffsets : m_offsets.back();
    double first = 0.0, last = 0.0;
    if (m_stations.empty() || !(a < b) || !axis.GetMinMaxStation(&first, &last, 1)) return;
    // The station texts: Arial, 8 points at the screen's resolution times the view's text factor, along the line.
    KxWinApp* app = KxWinApp::Current();
    const int dpi = app ? app->GetScreenResolution(2) : kDefaultDpi;
    // At 96 dots per inch and factor 1 this gives 8 * 96 / 72 = 10.67, so 11 pixels. A factor of
    // zero or less counts as 1, and the lower limit keeps the pixel size positive as QFont
    // requires.
    const int height = std::max(1, int(std::lround(kTextPoints * dpi / kPointsPerInch * (size > 0.0 ? size : 1.0))));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(height);
    font.setWeight(QFont::Medium);
    const QFont previousFont = dc.SelectFont(font);
    dc.SetTextColor(kxw::ColorFromRef(colour));
    dc.SetTextAlign(kxw::TA_BASELINE);
    double lastAngle = kNoAngle;
    for (const double station : m_stations) {
        // Stations beyond the alignment's ends get no line in the preview, whatever the extension
        // switch says.
        if (station < first || station > last) continue;
        double from[2] = {0.0, 0.0}, to[2] = {0.0, 0.0}, direction[4] = {};
        if (axis.GetPosition(station, a, from, direction, 1) < 0 || axis.GetPosition(station, b, to, direction, 1) < 0)
            continue;
        const QPoint start = GetDrawPoint(from[0], from[1], pixelX, orgX, pixelY, orgY);
        const QPoint end = GetDrawPoint(to[0], to[1], pixelX, orgX, pixelY, orgY);
        dc.MoveTo(start);
        dc.LineTo(end);
        // The direction is in gon and the text turn in degrees with the opposite sign: 100 gon
        // gives -90 degrees, passed on as -900 tenths. The turn is set again only when it is more
        // than one degree from the one last set, so small changes along a curve add up until they
        // count.
        const double angle = -kDegreesPerGon * direction[2];
        if (std::fabs(angle - lastAngle) > 1.0) {
            dc.SetTextEscapement(int(std::lround(angle * 10.0)));
            lastAngle = angle;
        }
        // Unit vector of the line in pixels. Both ends can fall on the same pixel when zoomed far
        // out; (1, 0) then avoids a division by zero and puts the text to the right.
        const double length = std::hypot(end.x() - start.x(), end.y() - start.y());
        const double ux = length > 0.0 ? (end.x() - start.x()) / length : 1.0;
        const double uy = length > 0.0 ? (end.y() - start.y()) / length : 0.0;
        // Moves the text 6 pixels on from the line's end and its baseline sideways by 0.4 of the
        // height, so that the text sits centred on the line. For a line to the right ending at
        // (100, 50) with height 11, it starts at (106, 54).
        dc.ExtTextOut(int(std::lround(end.x() + kTextGap * ux - 0.4 * height * uy)),
                      int(std::lround(end.y() + kTextGap * uy + 0.4 * height * ux)), 0, QRect(),
                      KxAxisTexts::FormatStation(station, 3, 1));
    }
    dc.SetTextEscapement(0);
    dc.SelectFont(previousFont);
}

// The distance is read from the field, not from m_distance, so the preview follows the typing
// before any data exchange. The run reaches from the first to the last station and needs at least
// two, with the first below the last.
void KxProfileDialog::DrawParallel(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY)
{
    const KxAxis& axis = *SelectedAxis();
    const double distance = GetDouble(GetTextOf(kDistance));
    if (m_stations.size() < 2 || !(m_stations.front() < m_stations.back())) return;
    const double from = m_stations.front(), to = m_stations.back();
    bool started = false;
    // Takes 201 points, both ends included: from 0 to 1000 m they are 5 m apart, and i = 50 lies
    // at 250 m. A point without a position breaks the line, and the next good one starts a new
    // piece, so gaps are not bridged.
    for (int i = 0; i <= kxprofiledialog::kParallelSamples; ++i) {
        double xy[2] = {0.0, 0.0}, direction[4] = {};
        if (axis.GetPosition(from + (to - from) * i / kxprofiledialog::kParallelSamples, distance, xy, direction, 1) < 0) {
            started = false;
            continue;
        }
        const QPoint at = GetDrawPoint(xy[0], xy[1], pixelX, orgX, pixelY, orgY);
        if (started)
            dc.LineTo(at);
        else
            dc.MoveTo(at);
        started = true;
    }
}

// ---- OK and Cancel -----------------------------------------------------------------------------------------------

void KxProfileDialog::OnOK()
{
    using namespace kxprofiledialog;
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    if (!UpdateData(true)) return;
    // The stations are still being edited in the sub-task and have not come back yet, so the
    // request is not built.
    if (m_stationsTask.Get()) {
        IsClearSubDialog(m_stationsTask.Get());
        return;
    }
    KxDtmProfileRequest request;
    request.cross = m_cross;
    request.stations = m_stations;
    request.second = m_second;
    request.offsets = m_offsets;
    std::copy(m_kinds, m_kinds + 4, request.kinds);
    request.hidden = m_hidden;
    request.distance = GetDouble(m_distance);
    request.shift = GetDouble(m_shift);
    request.extend = m_extend;
    // The request only points to the row's point type data; m_pPointType has to outlive the run.
    request.info = &m_pPointType->Info();
    if (const unsigned missing = KxDtmProfileRun::Check(request)) {
        Feedback().Ask(kModule, 0, kPicture, 0, missing);
        // Missing offsets lead to their button; the other results concern stations and open the
        // sub-task for them.
        if (missing == KxDtmProfileRun::kNoCrossPoints)
            GotoCtrl(kOffsets, 0, 0, 0);
        else
            OnStations();
        return;
    }
    KxAxis* axis = SelectedAxis();
    if (!axis) return;
    // The label tells that OK now stops the run. It is put back after EndProcess, once the button
    // has its normal meaning again.
    SetDlgItemText(IDOK, kxw::LoadString(kAbortLabel));
    StartProcess(0u, 0);
    KxDtmProfileRun run(Feedback());
    const int merged = run.Run(*axis, Models(), request);
    EndProcess(0);
    SetDlgItemText(IDOK, QStringLiteral("OK"));
    if (merged == 0) Feedback().Ask(kModule, 0, kNothingDonePicture, 0, kNothingDone);
    EndTask();
    SaveSettings();
    KxTaskDialog::OnOK();
}

// Takes the size as it is now; kind, distance and the switch for other lines are already in their
// members. It has to be called before the base's OnOK or OnCancel closes the dialog.
void KxProfileDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
}

void KxProfileDialog::OnCancel()
{
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    // Fetches the typed values so that the settings get them. The result is ignored on purpose:
    // unreadable input must not keep the user from cancelling.
    UpdateData(true);
    SaveSettings();
    KxTaskDialog::OnCancel();
}
