/*
 * Finds the perpendiculars between two axes at a list of stations, shows them live in the view
 * and, on OK, lists and stores them. Field edits and axis picks end in OnInputChanged, which
 * recomputes the rows held by m_pSect and asks for a redraw; Draw paints those rows and the
 * parallels of the current fields. The stations come from a sub-task which takes over picks and
 * drawing while it is open, and its end copies them into m_stations. OnOK runs the same
 * computation once more with listing and storing switched on. Until OnInitDialog sets m_bStarted,
 * edits and draw calls have no effect.
 */
#include "axistasks/ui/KxAxisOrthoDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisDraw.h"
#include "axis/ui/KxStationsDialog.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QPen>

#include <cmath>

namespace kxaxisorthodialog
{
const QString kSection = QStringLiteral("AxisOrthoDialog");
// Compared with the whole flags value in CatchCoords, so a press with a further bit set is not
// taken as a pick.
constexpr unsigned kLeftPress = 1;
/// The preview mode of the point type button: the type's description.
constexpr int kPreviewMode = 2;
/// A parallel smaller than this is not drawn (m).
constexpr double kDrawnParallel = 0.001;

QString ChoiceTitle()
{
    return QStringLiteral("Stationspunkte");
}

// Compares in order and without a tolerance: 10, 20 against 20, 10 counts as a change. Two empty
// arrays are the same, so ending the station list without entries the first time triggers no
// computation.
bool SameStations(const KxDoubleArray& a, const KxDoubleArray& b)
{
    if (a.GetSize() != b.GetSize()) return false;
    for (std::int64_t i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}
} // namespace kxaxisorthodialog

KXW_REGISTER_RESOURCES(KxAxisOrthoDialog)
{
    using D = KxAxisOrthoDialog;
    // The caption stays empty here; OnInitDialog sets the window text.
    kxw::Dlg d(D::kTemplateId, QString());
    d.font(u"Microsoft Sans Serif", 8).size(230, 178);
    d.label(-1, u"Achse").at(22, 7, 60, 8).label(-1, u"&Parallele (m)").at(160, 7, 60, 8);
    d.label(-1, u"1").at(7, 21, 10, 8).label(D::kFirstName, QString()).at(22, 21, 130, 8);
    d.edit(D::kParallel1).at(160, 19, 60, 12);
    d.label(-1, u"2").at(7, 37, 10, 8).dropList(D::kSecondAxis).at(22, 35, 130, 80);
    d.edit(D::kParallel2).at(160, 35, 60, 12);
    d.label(-1, u"Max. Abstand").at(7, 55, 60, 8);
    d.label(-1, u"Links").at(70, 55, 25, 8).edit(D::kLeft).at(95, 53, 45, 12);
    d.label(-1, u"Rechts").at(150, 55, 25, 8).edit(D::kRight).at(175, 53, 45, 12);
    d.button(D::kStations, u"&Stationen...").at(7, 73, 60, 14);
    d.label(D::kStationsInfo, QString()).at(72, 76, 148, 8);
    d.check(D::kSavePoints, u"Schnittpunkte s&peichern").at(7, 95, 110, 10);
    d.button(D::kPointType, u"Punktart...").at(120, 93, 100, 14);
    d.label(-1, u"&Namensmaske").at(7, 115, 60, 8).edit(D::kMask).at(70, 113, 80, 12);
    d.check(D::kProtocol, u"Protokoll &erstellen").at(7, 133, 100, 10);
    d.defButton(IDOK, u"OK").at(7, 157, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The four number fields and the list share one handler, which rereads all of them and need not
// know which one changed. The name mask and the protocol box have no entry because they affect
// only what OK stores and lists, not the preview.
KXW_MAP(KxAxisOrthoDialog, KxTaskDialog)
    .onControl(kxm::EN_CHANGE, KxAxisOrthoDialog::kParallel1, &KxAxisOrthoDialog::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxAxisOrthoDialog::kParallel2, &KxAxisOrthoDialog::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxAxisOrthoDialog::kLeft, &KxAxisOrthoDialog::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxAxisOrthoDialog::kRight, &KxAxisOrthoDialog::OnInputChanged)
    .onControl(kxm::CBN_SELENDOK, KxAxisOrthoDialog::kSecondAxis, &KxAxisOrthoDialog::OnInputChanged)
    .onControl(kxm::BN_CLICKED, KxAxisOrthoDialog::kStations, &KxAxisOrthoDialog::OnStations)
    .onControl(kxm::BN_CLICKED, KxAxisOrthoDialog::kSavePoints, &KxAxisOrthoDialog::OnSavePointsClicked)
    .onControl(kxm::BN_CLICKED, KxAxisOrthoDialog::kPointType, &KxAxisOrthoDialog::OnPointType)
    .on(kxm::TaskEnded, &KxAxisOrthoDialog::OnChildTaskEnded);

KxAxisOrthoDialog::KxAxisOrthoDialog(KxCoorBase* project, KxAxis* first, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_pFirst(first)
{
    m_pBase = project;
    m_nWanted = kWantAxis;
    // Gives m_info a defined content, which OnInitDialog turns into the default text for INFO.
    KxObjectTypes::ResetObjInfo(&m_info);
    m_pSect = std::make_unique<KxOrthoSect>(Feedback());
    // Comes last because the set-up of the window reads m_pFirst and m_info, and the handlers need
    // m_pSect.
    Create(kTemplateId, parent);
}

KxAxisOrthoDialog::~KxAxisOrthoDialog() = default;

// Null without a project or when its facade is of another type; the callers test for it.
KxAxesFacade* KxAxisOrthoDialog::Axes() const
{
    KxProject* project = GetProject();
    return project ? dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

void KxAxisOrthoDialog::SetFeedback(KxFeedback& feedback)
{
    KxDialog::SetFeedback(feedback);
    // The computation asks the same feedback; the rows computed so far are computed again on the next change.
    m_pSect = std::make_unique<KxOrthoSect>(feedback);
}

KxReports* KxAxisOrthoDialog::Reports() const
{
    // The flag, not a null test, decides, so that SetReports(nullptr) switches the list off
    // instead of falling back to the program's reports.
    return m_bOwnReports ? m_pReports : KxCoreServices::Get().GetReports(1);
}

void KxAxisOrthoDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxAxisOrthoDialog::OnInitDialog()
{
    // The members hold their defaults before the settings are read, so a missing key leaves a
    // usable value. SaveINI(1) in OnOK names neither keys nor members and relies on the pairs
    // given here.
    m_infoText = KxObjectTypes::ObjInfoToString(m_info);
    LoadINI(QStringLiteral("PAR1"), &m_parallel1);
    LoadINI(QStringLiteral("PAR2"), &m_parallel2);
    LoadINI(QStringLiteral("LEFT"), &m_left);
    LoadINI(QStringLiteral("RIGHT"), &m_right);
    LoadINI(QStringLiteral("BASE"), &m_bSavePoints);
    LoadINI(QStringLiteral("INFO"), &m_infoText);
    LoadINI(QStringLiteral("NAME"), &m_mask);
    LoadINI(QStringLiteral("LIST"), &m_bProtocol);
    LoadINI(1, kxaxisorthodialog::kSection);
    // Without the type table or with an empty text, m_info stays as the constructor reset it.
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes(); types && !m_infoText.isEmpty())
        types->ObjInfoFromString(m_infoText, &m_info, 0, 0);
    // The settings must be in the members by now: nothing later in this method transfers them to
    // the controls.
    KxTaskDialog::OnInitDialog();
    SetWindowText(QStringLiteral("Senkrechte Abstände"));
    m_pPreview = std::make_unique<KxObjectTypePreview>(*this);
    if (m_pFirst) SetTextOf(kFirstName, m_pFirst->GetName());
    FillSecondAxes();
    if (!m_infoText.isEmpty()) ShowPointType();
    // Both wait for stations, which OnChildTaskEnded brings. A tick restored from the settings is
    // kept meanwhile.
    EnableCtrl(kSavePoints, false);
    EnableCtrl(kPointType, false);
    // Change messages raised while the controls were being filled are ignored up to here. It has
    // to be set before InitDraw, since Draw paints nothing of its own without it.
    m_bStarted = true;
    InitDraw(0);
    return true;
}

void KxAxisOrthoDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // Parallels and limits travel as plain text and are turned into numbers in ReadOptions. The
    // second axis is not exchanged; ListedAxis reads it from the list.
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kParallel1, m_parallel1);
    kxw::DDX_Text(dx, kParallel2, m_parallel2);
    kxw::DDX_Text(dx, kLeft, m_left);
    kxw::DDX_Text(dx, kRight, m_right);
    kxw::DDX_Check(dx, kSavePoints, m_bSavePoints);
    kxw::DDX_Text(dx, kMask, m_mask);
    kxw::DDX_Text(dx, kStationsInfo, m_stationsInfo);
    kxw::DDX_Check(dx, kProtocol, m_bProtocol);
}

void KxAxisOrthoDialog::FillSecondAxes()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kSecondAxis);
    KxAxesFacade* axes = Axes();
    if (!box || !axes) return;
    for (std::int64_t i = 0; i < axes->GetCount(); ++i) {
        KxAxis* axis = axes->GetAxis(i);
        // The first axis is left out, so it cannot be paired with itself.
        if (!axis || axis == m_pFirst) continue;
        const int item = box->AddString(axis->GetName());
        if (item < 0) break;
        // The item carries the axis pointer itself, so its position need not match the facade's
        // index. The pointer is not owned and is good only as long as the project keeps that axis.
        box->SetItemData(item, std::int64_t(reinterpret_cast<std::intptr_t>(axis)));
    }
    // If the project has no other axis the list is empty, ListedAxis gives null and
    // ComputeIntersections returns false.
    box->SetCurSel(0);
    m_pSecond = ListedAxis();
}

KxAxis* KxAxisOrthoDialog::ListedAxis() const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kSecondAxis);
    // No selection is reported as a negative index, which must not reach GetItemData.
    if (!box || box->GetCurSel() < 0) return nullptr;
    return reinterpret_cast<KxAxis*>(std::intptr_t(box->GetItemData(box->GetCurSel())));
}

void KxAxisOrthoDialog::SelectSecondAxis(KxAxis* axis)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kSecondAxis);
    if (!box) return;
    // An axis that is not in the list falls back to the first item. m_pSecond is then read back
    // from the list, so that it and the visible choice agree.
    int chosen = 0;
    for (int item = 0; item < box->GetCount(); ++item)
        if (reinterpret_cast<KxAxis*>(std::intptr_t(box->GetItemData(item))) == axis) chosen = item;
    box->SetCurSel(chosen);
    m_pSecond = ListedAxis();
}

// ---- The live preview -----------------------------------------------------------------------------------------

KxOrthoSectOptions KxAxisOrthoDialog::ReadOptions()
{
    // Reads the controls and not m_parallel1 and its neighbours, which are only as recent as the
    // last UpdateData. That lets the preview follow each keystroke without a full exchange.
    KxOrthoSectOptions options;
    options.parallel1 = GetDouble(GetTextOf(kParallel1), 0, 0, 1);
    options.parallel2 = GetDouble(GetTextOf(kParallel2), 0, 0, 1);
    options.left = GetDouble(GetTextOf(kLeft), 0, 0, 1);
    options.right = GetDouble(GetTextOf(kRight), 0, 0, 1);
    return options;
}

void KxAxisOrthoDialog::OnInputChanged()
{
    if (!m_bStarted) return;
    m_pSecond = ListedAxis();
    // With a parallel that the preview does not allow, the method ends here: the rows of the last
    // computation stay and no redraw is requested.
    if (!KxOrthoSect::PreviewAllowed(ReadOptions())) return;
    SetHotPlace(0.0, 0.0, 0);
    ComputeIntersections(false, false);
    InitDraw(0);
}

// The preview passes false for both flags, OK passes the user's two choices. False is returned for
// missing input as well as for a run without a result, and OnOK answers both with the same
// message.
bool KxAxisOrthoDialog::ComputeIntersections(bool list, bool save)
{
    if (m_stations.IsEmpty() || !m_pFirst || !m_pSecond) {
        // Without this, Draw would go on showing the perpendiculars of stations or axes that no
        // longer apply.
        m_pSect->Clear();
        return false;
    }
    const KxOrthoSectOptions options = ReadOptions();
    KxReports* reports = list ? Reports() : nullptr;
    if (m_pSect->Compute(*m_pFirst, *m_pSecond, m_stations, options, reports) == 0) return false;
    // Storing uses the rows just computed, so it must follow Compute. Without a project nothing is
    // stored, but the result is still true.
    if (KxProject* project = GetProject(); save && project) m_pSect->Store(*project, GetTextOf(kMask), m_info);
    return true;
}

// ---- The station list sub-task --------------------------------------------------------------------------------

void KxAxisOrthoDialog::OnStations()
{
    // One station list at a time; a second press while it is open does nothing.
    if (m_stationsTask.Get() || !m_pFirst) return;
    // The sub-task receives the address of m_stations. That array is declared before
    // m_stationsTask, so it is destroyed after it.
    m_stationsTask.Start(std::make_unique<KxStationsDialog>(m_pBase, m_pFirst, GetParent(), this, &m_stations));
}

kxw::LRESULT KxAxisOrthoDialog::OnChildTaskEnded()
{
    if (!m_stationsTask.Get()) return 0;
    // Without an array, the stations and the controls stay as they are and the sub-task is merely
    // retired.
    if (const KxDoubleArray* stations = m_stationsTask.Get()->GetArray1()) {
        // Brings what the user has typed into the members first; UpdateData(false) below writes
        // all of them back and would otherwise restore older values.
        UpdateData(true);
        if (!kxaxisorthodialog::SameStations(*stations, m_stations)) {
            m_stations.RemoveAll();
            for (const double station : *stations)
                m_stations.Add(station);
            // Set before UpdateData(false), which shows it beside the button.
            m_stationsInfo = m_stationsTask.Get()->FormatInfo();
            UpdateData(false);
            ComputeIntersections(false, false);
        } else {
            UpdateData(false);
        }
        EnableCtrl(kSavePoints, !m_stations.IsEmpty());
        EnableCtrl(kPointType, !m_stations.IsEmpty());
        // Settles the final state. With three stations and the box not ticked, the line above
        // enables the point type button, this call disables it again and enables OK.
        OnSavePointsClicked();
    }
    // Must follow the last use of `stations`, which the sub-dialog supplied, and precede InitDraw,
    // because Draw hands over to the sub-dialog as long as there is one.
    m_stationsTask.Retire();
    SetHotPlace(0.0, 0.0, 0);
    InitDraw(1);
    SetFocus();
    return 0;
}

// ---- Stored points --------------------------------------------------------------------------------------------

void KxAxisOrthoDialog::OnSavePointsClicked()
{
    // Reads just this box, so no other field is exchanged. OnChildTaskEnded calls it too, which is
    // how OK comes to depend on the stations.
    m_bSavePoints = GetCheckOf(kSavePoints);
    const bool stations = !m_stations.IsEmpty();
    EnableCtrl(kPointType, m_bSavePoints && stations);
    EnableCtrl(IDOK, stations);
}

void KxAxisOrthoDialog::OnPointType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    // The choice works on a copy, so m_info changes only after QueryPointInfos has returned true.
    tag_OBJINFO chosen = m_info;
    if (!types || !types->QueryPointInfos(kxaxisorthodialog::ChoiceTitle(), &chosen, Feedback())) return;
    m_info = chosen;
    ShowPointType();
}

void KxAxisOrthoDialog::ShowPointType()
{
    if (m_pPreview) m_pPreview->SetPreview(kPointType, m_info, kxaxisorthodialog::kPreviewMode);
}

// ---- Ending ---------------------------------------------------------------------------------------------------

void KxAxisOrthoDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // While the station list is open, OK neither computes nor closes this dialog.
    if (m_stationsTask.Get()) {
        IsClearSubDialog(m_stationsTask.Get());
        return;
    }
    // Computes afresh, since the preview's rows can be older than the fields when OnInputChanged
    // has skipped a parallel.
    if (!ComputeIntersections(m_bProtocol != 0, m_bSavePoints != 0)) {
        m_pSect->TellNoIntersection();
        return;
    }
    // The object info is kept as text with its attributes, which the next start reads back.
    m_infoText = KxObjectTypes::ObjInfoToString(m_info);
    // Reached only after a successful run, and after m_infoText was renewed, because INFO is bound
    // to that text.
    SaveINI(1);
    KxTaskDialog::OnOK();
}

// ---- Picks and the preview ------------------------------------------------------------------------------------

unsigned KxAxisOrthoDialog::Wanted()
{
    // While the station list is open, it decides what can be picked in the view.
    return m_stationsTask.Get() ? m_stationsTask.Get()->Wanted() : unsigned(kWantAxis);
}

int KxAxisOrthoDialog::CatchAxis(std::int64_t index)
{
    KxAxesFacade* axes = Axes();
    if (index < 0 || !axes) return 0;
    KxAxis* axis = axes->GetAxis(index);
    // Picking the first axis or the one already chosen changes nothing, yet the pick still counts
    // as handled and returns 1.
    if (axis && axis != m_pFirst && axis != m_pSecond) {
        SelectSecondAxis(axis);
        // Called directly because the map reacts to CBN_SELENDOK, the user's own choice in the
        // list.
        OnInputChanged();
    }
    SetFocus();
    return 1;
}

int KxAxisOrthoDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (m_stationsTask.Get()) return m_stationsTask.Get()->CatchCoords(x, y, tolerance, flags);
    if (flags != kxaxisorthodialog::kLeftPress) return 0;
    KxAxesFacade* axes = Axes();
    // A missing facade is given the same -1 as a search without a hit, so one test covers both.
    const std::int64_t nearest = axes ? axes->GetNearestAxis(x, y, tolerance, -1) : -1;
    return nearest < 0 ? 0 : CatchAxis(nearest);
}

void KxAxisOrthoDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                             double size)
{
    using namespace kxaxisorthodialog;
    if (m_stationsTask.Get()) {
        m_stationsTask.Get()->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    if (!dc || !m_pFirst || !m_bStarted) return;
    // The parallels and limits follow the fields as they are now, while the rows are those of the
    // last computation.
    const KxOrthoSectOptions options = ReadOptions();
    KxAxisDraw::Transform pixels{pixelX, orgX, pixelY, orgY};
    KxAxisDraw::Options line;
    line.markSize = 0.0;
    const QPen previousPen = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    // `line` is shared by the calls, so each one sets its own offset before drawing.
    const auto parallel = [&](const KxAxis& axis, double offset) {
        line.offset = offset;
        KxAxisDraw::Draw(*dc, axis, KxAxisViewParams(), pixels, line);
    };
    // The sign does not matter: -0.5 is drawn, while the default 0.000 is skipped because it would
    // only trace the axis itself.
    if (std::fabs(options.parallel1) > kDrawnParallel) parallel(*m_pFirst, options.parallel1);
    if (m_pSecond && std::fabs(options.parallel2) > kDrawnParallel) parallel(*m_pSecond, options.parallel2);
    for (const KxOrthoSectRow& row : m_pSect->Rows()) {
        dc->MoveTo(GetDrawPoint(row.first.east, row.first.north, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(row.second.east, row.second.north, pixelX, orgX, pixelY, orgY));
    }
    // The two limits are drawn whatever their value; the defaults -20 and 20 put one line on
    // either side of the first axis.
    parallel(*m_pFirst, options.left);
    parallel(*m_pFirst, options.right);
    if (m_pSecond) {
        KxLayers* layers = KxCoreServices::Get().GetLayers();
        // The second axis itself, at offset 0, takes the selection colour so that it stands out
        // from the parallels. Without layers it keeps the given colour.
        dc->SelectPen(QPen(kxw::ColorFromRef(layers ? layers->GetSelColor() : colour), 1, Qt::DotLine));
        parallel(*m_pSecond, 0.0);
    }
    dc->SelectPen(previousPen);
}
