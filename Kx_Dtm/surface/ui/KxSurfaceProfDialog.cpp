/*
 * Builds longitudinal profiles or cross sections from a pavement book along an alignment and
 * merges them into the project's profiles. A starter registered with the dialog resources opens
 * the window. The kind chosen decides which offset controls are visible, what the plan previews,
 * and which of two builders OK runs. Stations, book and alignment come from the base task, while
 * offsets, height shift and point type are held here and read by the builders. Changes to kind or
 * offsets are reported through NotifyChanged. During a run the OK button serves as the abort
 * button.
 */
#include "surface/ui/KxSurfaceProfDialog.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axistasks/ui/KxOffsetsDialog.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "surface/KxSurfaceTasks.h"
#include "utilities/KxFeedback.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace kxsurfaceprofdialog
{
const QString kModule = QStringLiteral("Surface");
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
/// The profiles' item of the project's display.
constexpr unsigned kProfilesItem = 13;
/// Offsets at least this far from the alignment end the preview lines (m); nearer ones leave it to the book.
constexpr double kOwnEnd = 0.0001;
/// The longitudinal preview is sampled every two pixels, at most this often.
constexpr double kSampleStep = 2.0;
constexpr double kMaxSamples = 100000.0;

// Answers null when the call yields no alignment to start from, and then no window is created.
KxTaskDialog* Start(KxTaskCall& call)
{
    const KxAxis* start = KxSurfTaskDialog::StartAxis(call);
    return start ? new KxSurfaceProfDialog(call.project, start, static_cast<kxw::Wnd*>(call.view)) : nullptr;
}

/// The book's width of the side at the station, 0 outside its stations.
double Width(const KxSurface& book, double station, bool right)
{
    double first = 0.0, last = 0.0;
    // Both end stations count as inside: with a book from 100 to 200, station 200 has a width and
    // 200.5 gives 0. A book without stations gives 0 everywhere.
    if (!book.GetMinMaxStation(first, last) || station < first || station > last) return 0.0;
    return right ? book.GetRwidth(station) : book.GetLwidth(station);
}
} // namespace kxsurfaceprofdialog

KXW_REGISTER_RESOURCES(KxSurfaceProfDialog)
{
    using D = KxSurfaceProfDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    auto add = [&](unsigned id, const char* text) { r.AddString(module, int(id), QString::fromUtf8(text)); };
    // The order matters: the text is split at the bar into the combo box, and the index of the
    // selected entry is used directly as m_kind.
    add(D::kKindTexts, "Längsprofil|Querprofile");
    add(D::kPointTypeTitle, "Profilpunkte");
    add(D::kTooFewStationsText, "Ein Längsprofil muss mindestens 2 Punkte enthalten.");
    add(D::kAbortText, "&Abbrechen");
    kxw::Dlg d(D::kTemplateId, u"Profile von Deckenbuch");
    d.font(u"Microsoft Sans Serif", 8).size(240, 196);
    d.group(-1, u"Profil(e)").at(7, 4, 226, 90);
    d.label(-1, u"Profilart").at(14, 17, 60, 8).dropList(D::kKind).at(80, 15, 146, 60);
    d.label(-1, u"&Bezugsachse").at(14, 33, 60, 8).dropList(D::kAxisBox).at(80, 31, 146, 80);
    d.button(D::kStations, u"&Stationen...").at(14, 48, 60, 14).label(D::kStationText, QString()).at(80, 51, 146, 8);
    d.label(D::kOffsetLabel, u"&Achsabstand (m)").at(14, 70, 60, 8).edit(D::kOffset).at(80, 68, 50, 12);
    d.label(D::kOffsetSign, u"(+ = Profil rechts der Achse)").at(134, 70, 92, 8);
    // This button and its text share the row of the single offset field above. OnKindChanged shows
    // just one of the two sets, so a control added to this row must be switched there too.
    d.button(D::kOffsets, QString::fromUtf8("&Abstände...")).at(14, 67, 60, 14);
    d.label(D::kOffsetsText, QString()).at(80, 70, 146, 8);
    d.end();
    d.group(-1, u"Profilpunkte").at(7, 98, 226, 56);
    d.check(D::kKinks, u"&Knickpunkte in der Decke hinzufügen").at(14, 110, 200, 10);
    d.label(-1, QString::fromUtf8("Höhen&verschiebung der Decke (m)")).at(14, 126, 120, 8);
    d.edit(D::kShift).at(140, 124, 60, 12);
    d.button(D::kPointType, u"&Punktart...").at(14, 138, 60, 14).label(D::kPointTypeText, QString()).at(80, 141, 146, 8);
    d.end();
    d.progress(D::kProgress).at(7, 160, 226, 8);
    d.defButton(IDOK, u"OK").at(183, 175, 50, 14);
    r.AddDialog(module, d);
    KxSurfaceTasks::SetStarter(KxSurfaceTasks::kProfiles, &kxsurfaceprofdialog::Start);
}

KXW_MAP(KxSurfaceProfDialog, KxSurfStationsTask)
    .onControl(kxm::CBN_SELENDOK, KxSurfaceProfDialog::kKind, &KxSurfaceProfDialog::OnKindChanged)
    .onControl(kxm::BN_CLICKED, KxSurfaceProfDialog::kOffsets, &KxSurfaceProfDialog::OnOffsets)
    .onControl(kxm::BN_CLICKED, KxSurfaceProfDialog::kPointType, &KxSurfaceProfDialog::OnChoosePointType)
    .onControl(kxm::EN_CHANGE, KxSurfaceProfDialog::kOffset, &KxSurfaceProfDialog::OnOffsetChanged);

// The point information is reset before the window is created, so a run without a chosen point
// type passes on a reset record, not stray values.
KxSurfaceProfDialog::KxSurfaceProfDialog(KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent)
    : KxSurfStationsTask(kTemplateId, base, start, parent, true)
{
    KxObjectTypes::ResetObjInfo(&m_info);
    Create(kTemplateId, parent);
}

KxSurfaceProfDialog::~KxSurfaceProfDialog() = default;

// The kind is not exchanged here; OnKindChanged reads it from the combo box. Offset and shift stay
// text and are converted by Number where they are used.
void KxSurfaceProfDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxSurfStationsTask::DoDataExchange(dx);
    kxw::DDX_Text(dx, kOffsetsText, m_offsetsText);
    kxw::DDX_Check(dx, kKinks, m_bKinks);
    kxw::DDX_Text(dx, kShift, m_shift);
    kxw::DDX_Text(dx, kOffset, m_offset);
}

bool KxSurfaceProfDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("CROSS"), &m_kind);
    LoadINI(QStringLiteral("DIST"), &m_offset);
    LoadINI(1, QStringLiteral("ProfileDialog"));
    // Any stored value other than the longitudinal kind falls back to cross sections, so the
    // selection set below gets one of the two known kinds.
    m_kind = m_kind == kLongitudinal ? kLongitudinal : kCrossSections;
    KxSurfStationsTask::OnInitDialog();
    InitAxes();
    if (auto* kinds = GetDlgItemAs<kxw::ComboBox>(kKind)) {
        for (const QString& text : kxw::LoadString(kKindTexts).split(u'|'))
            kinds->AddString(text);
        kinds->SetCurSel(m_kind);
    }
    // Writes the loaded settings into the controls while m_bReady is still false, so a change
    // message from the offset field is ignored by OnOffsetChanged.
    UpdateData(false);
    m_bReady = true;
    // Called by hand once everything is filled, to show the controls of the loaded kind and send
    // the first change notice.
    OnKindChanged();
    return true;
}

void KxSurfaceProfDialog::OnKindChanged()
{
    const auto* kinds = GetDlgItemAs<kxw::ComboBox>(kKind);
    // Without a selection the previous kind stays in force.
    if (kinds && kinds->GetCurSel() >= 0) m_kind = kinds->GetCurSel();
    const bool longitudinal = m_kind == kLongitudinal;
    for (int id : {int(kOffsetLabel), int(kOffset), int(kOffsetSign)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(longitudinal ? kxm::SW_SHOW : kxm::SW_HIDE);
    for (int id : {int(kOffsets), int(kOffsetsText)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(longitudinal ? kxm::SW_HIDE : kxm::SW_SHOW);
    NotifyChanged(0, nullptr);
}

// The array passed in must not be m_offsets itself, because that one is emptied before the copy.
void KxSurfaceProfDialog::SetOffsets(const KxDoubleArray& offsets, const QString& text)
{
    // Fetches what the user has typed first; otherwise the UpdateData(false) below would overwrite
    // shift and offset with older member values.
    UpdateData(true);
    m_offsets.RemoveAll();
    for (const double offset : offsets)
        m_offsets.Add(offset);
    m_offsetsText = text;
    UpdateData(false);
    NotifyChanged(0, nullptr);
}

void KxSurfaceProfDialog::OnOffsets()
{
    KxOffsetsDialog offsets(&m_offsets, this);
    if (offsets.DoModal() == IDOK) SetOffsets(*offsets.GetOffsets(), offsets.GetOffsetsText());
}

void KxSurfaceProfDialog::OnChoosePointType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    // The label changes only when the query succeeds and a type is set; otherwise the earlier text
    // stays. The focus moves to OK in either case.
    if (types && types->QueryPointInfos(kxw::LoadString(kPointTypeTitle), &m_info, Feedback()) && m_info.pObjType)
        SetDlgItemText(kPointTypeText, m_info.pObjType->GetDescription());
    GotoDlgCtrl(IDOK, 0);
}

void KxSurfaceProfDialog::OnOffsetChanged()
{
    if (m_bReady) NotifyChanged(0, nullptr);
}

void KxSurfaceProfDialog::DrawPreview(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                                      std::uint32_t)
{
    using namespace kxsurfaceprofdialog;
    const KxSurface* book = SelectedBook();
    const KxAxis* axis = SelectedAxis();
    const KxDoubleArray& stations = GetStations();
    double first = 0.0, last = 0.0;
    if (!book || !axis || stations.IsEmpty() || !axis->GetMinMaxStation(&first, &last, 1)) return;
    const auto point = [&](double station, double offset, QPoint& at) {
        double x = 0.0, y = 0.0, direction[4] = {};
        // Answers below -2 count as no position and the point is dropped; -2 and above are
        // accepted.
        if (axis->GetPosition(station, offset, &x, &y, direction, 1) < -2) return false;
        at = GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
        return true;
    };
    if (m_kind == kCrossSections) {
        if (m_offsets.IsEmpty()) return;
        // Only the first and last offsets matter for the preview line. With -5, 0, 3 it runs from
        // -5 to 3; with the single offset 0 both ends come from the book, so widths of 3.5 and 4
        // give -3.5 to 4.
        const double g = m_offsets.GetAt(0), h = m_offsets.GetAt(m_offsets.GetSize() - 1);
        for (const double t : stations) {
            if (t < first || t > last) continue;
            const double left = g <= -kOwnEnd ? g : -Width(*book, t, false);
            const double right = h >= kOwnEnd ? h : Width(*book, t, true);
            QPoint a, b;
            if (!point(t, left, a) || !point(t, right, b)) continue;
            dc.MoveTo(a);
            dc.LineTo(b);
        }
        return;
    }
    const double from = stations.GetAt(0), to = stations.GetAt(stations.GetSize() - 1);
    if (stations.GetSize() < 2 || !(from < to)) return;
    // Read from the control, not from m_offset, because the member is only refreshed by a data
    // exchange and the preview must follow the typing.
    const double offset = Number(GetDlgItemText(kOffset));
    // At 4 pixels per metre the step is 0.5 m, so 100 m take 200 steps and 201 points. The lower
    // bound prevents a division by zero at scale 0.
    const double step = kSampleStep / std::max(std::fabs(pixelX), 1e-12);
    // The clamp comes before the cast, so a huge zoom cannot overflow the int, and at least one
    // step remains, which draws both ends.
    const int samples = static_cast<int>(std::clamp(std::ceil((to - from) / step), 1.0, kMaxSamples));
    QPolygon line;
    for (int i = 0; i <= samples; ++i) {
        QPoint at;
        // A station without a position is left out and the line joins its neighbours directly.
        if (point(from + (to - from) * i / samples, offset, at)) line << at;
    }
    if (line.size() < 2) return;
    dc.MoveTo(line.front());
    for (const QPoint& at : line)
        dc.LineTo(at);
}

// Returns the number of sections actually filed. Stations outside the book's range are passed
// over, and a failed interpolation skips just that station.
int KxSurfaceProfDialog::MakeCrossSections(const KxSurface& book, const KxAxis& axis, double shift)
{
    KxProject* project = GetProject();
    KxProfilesFacade* profiles = Profiles();
    const KxDoubleArray& stations = GetStations();
    const KxDoubleArray& profileStations = GetProfileStations();
    double first = 0.0, last = 0.0;
    if (!project || !profiles || !book.GetMinMaxStation(first, last)) return 0;
    const bool group = project->StartUndoGroup(stations.GetSize(), 0) != 0;
    // Each station gets an equal part of the bar: with 4 stations 25 each, so the third one runs
    // from 50 to 75 if none was passed over. The list must not be empty, which is why OnOK asks
    // ReadyToRun for at least one station.
    const double share = 100.0 / double(stations.GetSize());
    double progress = 0.0;
    int merged = 0;
    // The answer of one merge is handed to the next, so it carries through the whole series; -1
    // ends it.
    int mode = 0;
    for (std::int64_t i = 0; i < stations.GetSize(); ++i) {
        const double t = stations.GetAt(i);
        if (t < first || t > last) continue;
        // Both station arrays are read with the same index, so they must stay parallel.
        std::unique_ptr<KxProfile> profile = book.InterpolateCrossSection(
            Axes(), axis, t, profileStations.GetAt(i), m_offsets, m_bKinks, &m_info, shift, Feedback(), progress, share);
        progress += share;
        // A stop of the user ends the cross sections; those merged before it stay.
        if (!Feedback().Progress(progress)) break;
        if (!profile) continue;
        profile->RenamePoints();
        bool filed = false;
        mode = profiles->MergeProfile(profile, mode, 1, Feedback(), filed);
        // A refused merge ends the cross sections; those merged before it stay.
        if (mode == -1) break;
        if (filed) ++merged;
    }
    // Also reached after either break, so a group that was opened is closed again.
    if (group) project->CloseUndoGroup();
    return merged;
}

int KxSurfaceProfDialog::MakeLongitudinal(const KxSurface& book, const KxAxis& axis, double shift)
{
    KxProfilesFacade* profiles = Profiles();
    if (!profiles) return 0;
    std::unique_ptr<KxProfile> profile =
        book.InterpolateProfile(Axes(), axis, GetStations(), Number(m_offset), &m_info, shift, Feedback(), 0.0, 100.0);
    if (!profile) return 0;
    profile->RenamePoints();
    bool filed = false;
    // The merge runs before filed is tested, as the left side of && is evaluated first. The result
    // is 1 only when the merge was not refused and the profile was filed.
    return profiles->MergeProfile(profile, 0, 1, Feedback(), filed) != -1 && filed ? 1 : 0;
}

void KxSurfaceProfDialog::OnOK()
{
    using namespace kxsurfaceprofdialog;
    // A click on the button during a run arrives here again; it only asks about aborting and must
    // not start a second run.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    const bool cross = m_kind == kCrossSections;
    // Cross sections need one station, a longitudinal profile two; the message matches the kind.
    if (!ReadyToRun(cross ? kNoStationsText : kTooFewStationsText, cross ? 1 : 2)) return;
    const KxAxis* axis = SelectedAxis();
    const KxSurface* book = SelectedBook();
    if (!axis || !book) return;
    // The caption is kept so that it can be put back after the run, when the button stops meaning
    // abort.
    const QString okText = GetDlgItemText(IDOK);
    SetDlgItemText(IDOK, kxw::LoadString(kAbortText));
    KxProject* project = GetProject();
    if (project) project->LockEdit(0);
    const double shift = Number(m_shift);
    StartProcess(0u, 0);
    const int made = cross ? MakeCrossSections(*book, *axis, shift) : MakeLongitudinal(*book, *axis, shift);
    EndProcess(0);
    Feedback().EndProgress();
    SetDlgItemText(IDOK, okText);
    // The profiles are made visible once at least one was filed, even if the run was stopped
    // early; with none, the user gets the notice instead.
    if (made > 0 && project)
        project->SetShowOfItem(kProfilesItem, 1);
    else
        Feedback().Ask(kModule, 0, kInfoPicture, 0, kNothingDoneText);
    EndTask();
    SaveINI(1);
    // Calls KxTaskDialog directly, passing over the OnOK of the class in between.
    KxTaskDialog::OnOK();
}

int KxSurfaceProfDialog::ShowProcess(double percent)
{
    // The bar takes whole numbers, so 37.5 shows as 38. The return value is the base class's
    // answer.
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(int(std::lround(percent)));
    return KxSurfStationsTask::ShowProcess(percent);
}

void KxSurfaceProfDialog::OnCancel()
{
    // Settings are kept on Cancel as well, and are saved before the base class handles the cancel.
    SaveINI(1);
    KxSurfStationsTask::OnCancel();
}
