// KxUtmGridDialog: UTM coordinates and military grid references, both ways, with their report and new points.

#include "refsys/ui/KxUtmGridDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"

namespace kxutmgriddialog
{
/// The item kind of an active point in KxProject::GetActiveItem.
constexpr unsigned kActivePoint = 0;
/// The coordinates shown when the project gives no point.
const QString kDefaultEast = QStringLiteral("32692660.92");
const QString kDefaultNorth = QStringLiteral("5376075.45");
} // namespace kxutmgriddialog

KXW_REGISTER_RESOURCES(KxUtmGridDialog)
{
    using D = KxUtmGridDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplate, u"UTM-Meldegitter");
    d.font(u"Microsoft Sans Serif", 8).size(236, 138);
    d.group(D::kInputGroup, u"Eingabe").at(7, 6, 222, 26);
    // Group stands only on the first radio, so both buttons share one group and DDX_Radio
    // exchanges their index: 0 for number input, 1 for grid input.
    d.radio(D::kNumbers, u"&Zahlenwerte", Group | TabStop).at(14, 17, 80, 10);
    d.radio(D::kGridInput, u"&Meldegitter").at(110, 17, 80, 10);
    d.end();
    d.label(-1, u"&Rechtswert").at(7, 40, 50, 8);
    d.edit(D::kEast).at(60, 38, 90, 12);
    d.label(-1, u"&Hochwert").at(7, 56, 50, 8);
    d.edit(D::kNorth).at(60, 54, 90, 12);
    d.button(D::kCoordsFromGrid, u"<<").at(156, 45, 24, 14);
    d.label(-1, u"Meldegitter").at(7, 76, 50, 8);
    d.edit(D::kGrid).at(60, 74, 140, 12);
    d.button(D::kGridFromCoords, u"<<").at(205, 73, 24, 14);
    d.check(D::kStore, u"&Neue Punkte im Projekt speichern").at(7, 96, 160, 10);
    d.check(D::kReport, u"&Protokoll erstellen").at(7, 110, 160, 10);
    d.defButton(IDOK, u"OK").at(179, 118, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxUtmGridDialog, KxTaskDialog)
    .onControl(kxm::EN_CHANGE, KxUtmGridDialog::kEast, &KxUtmGridDialog::OnChangeCoords)
    .onControl(kxm::EN_CHANGE, KxUtmGridDialog::kNorth, &KxUtmGridDialog::OnChangeCoords)
    .onControl(kxm::EN_CHANGE, KxUtmGridDialog::kGrid, &KxUtmGridDialog::OnChangeGrid)
    .onControl(kxm::BN_CLICKED, KxUtmGridDialog::kCoordsFromGrid, &KxUtmGridDialog::OnCoordsFromGrid)
    .onControl(kxm::BN_CLICKED, KxUtmGridDialog::kGridFromCoords, &KxUtmGridDialog::OnGridFromCoords)
    .onControl(kxm::BN_CLICKED, KxUtmGridDialog::kNumbers, &KxUtmGridDialog::OnInputMode)
    .onControl(kxm::BN_CLICKED, KxUtmGridDialog::kGridInput, &KxUtmGridDialog::OnInputMode);

KxUtmGridDialog::KxUtmGridDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxTaskDialog(kTemplate, parent), m_task(nullptr, nullptr)
{
    m_pBase = base;
    m_datum = GetProject() ? GetProject()->GetDatum() : nullptr;
    // Assigning replaces the empty task from the initializer list as a whole, so the feedback has
    // to be set after it. Create comes last, so that window start-up code finds project and task
    // in place.
    m_task = KxUtmGridTask(GetProject(), m_datum);
    m_task.SetFeedback(&Feedback());
    m_nWanted = kWantPoint;
    Create(kTemplate, parent);
}

// The task keeps its own pointer to the feedback, so a change has to be passed on to it; otherwise
// its messages would still go to the former receiver.
void KxUtmGridDialog::SetFeedback(KxFeedback& feedback)
{
    KxDialog::SetFeedback(feedback);
    m_task.SetFeedback(&Feedback());
}

bool KxUtmGridDialog::OnInitDialog()
{
    // The defaults are set before the base class runs, so that an exchange started there writes
    // these values. m_ready stays false until the end, which keeps the edit handlers from reacting
    // to the fields being filled.
    m_inputMode = 0;
    m_report = 1;
    m_store = 0;
    m_ready = false;
    kxw::Trace(QStringLiteral("DatumDlg/UtmGridDialog.OnInitDialog"));
    KxTaskDialog::OnInitDialog();
    KxProject* project = GetProject();
    unsigned kind = 0;
    m_caughtPoint = project ? project->GetActiveItem(&kind) : -1;
    // An active item of another kind does not count: the first point of the project, index 0,
    // takes its place, or -1 and the default coordinates when the project has no points.
    if (m_caughtPoint < 0 || kind != kxutmgriddialog::kActivePoint)
        m_caughtPoint = project && project->GetPointCount() > 0 ? 0 : -1;
    QString east = kxutmgriddialog::kDefaultEast, north = kxutmgriddialog::kDefaultNorth;
    if (m_caughtPoint >= 0) {
        const KxPoint3D p = project->GetPoint3D(m_caughtPoint);
        east = FormatDouble(p.x, 3);
        north = FormatDouble(p.y, 3);
    }
    WriteField(kEast, east);
    WriteField(kNorth, north);
    if (auto* grid = GetDlgItemAs<kxw::Edit>(kGrid)) grid->SetLimitText(KxUtmGridTask::kMaxGridLength);
    SetReadOnly(kGrid, true);
    Show(kCoordsFromGrid, false);
    Enable(kGridFromCoords, false);
    Enable(kStore, false);
    m_ready = true;
    return true;
}

void KxUtmGridDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kNumbers, m_inputMode);
    kxw::DDX_Check(dx, kReport, m_report);
    kxw::DDX_Check(dx, kStore, m_store);
}

// Setting the text raises EN_CHANGE just as typing does, so m_ready is cleared meanwhile and
// OnChangeCoords and OnChangeGrid return at once. The former value is put back instead of true,
// because OnInitDialog calls this while the dialog is still not ready.
void KxUtmGridDialog::WriteField(unsigned id, const QString& text)
{
    const bool ready = m_ready;
    m_ready = false;
    SetDlgItemText(int(id), text);
    m_ready = ready;
}

void KxUtmGridDialog::Enable(unsigned id, bool enable)
{
    if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->EnableWindow(enable);
}

void KxUtmGridDialog::Show(unsigned id, bool show)
{
    if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxUtmGridDialog::SetReadOnly(unsigned id, bool readOnly)
{
    if (auto* edit = GetDlgItemAs<kxw::Edit>(int(id))) edit->SetReadOnly(readOnly);
}

bool KxUtmGridDialog::CoordinatesAreNumbers()
{
    QString east, north;
    // The check stops at the first field that fails, so the user gets at most one message. The
    // texts taken here are dropped; the caller reads the fields again.
    return KxNumberField::Take(*this, kEast, east, Feedback(), 0, kTemplate) &&
           KxNumberField::Take(*this, kNorth, north, Feedback(), 0, kTemplate);
}

void KxUtmGridDialog::Collect(const KxUtmGridTask::Position& position)
{
    KxUtmGridTask::Position collected = position;
    // A position with point -1 was typed or clicked freely, not taken from a project point. Only
    // such a position can become a new point, so the first one unlocks the store box, which then
    // stays enabled.
    collected.point = m_caughtPoint;
    m_task.Collect(collected);
    if (m_caughtPoint < 0) Enable(kStore, true);
}

// Nothing is written unless both the number check and the conversion succeed. Success disables the
// "<<" button, so a second click cannot collect the same position again; an edit, clicked
// coordinates or a change of input mode enables it again.
int KxUtmGridDialog::ShowGridFromCoords(bool add)
{
    if (!CoordinatesAreNumbers()) return 0;
    QString grid;
    KxUtmGridTask::Position position;
    if (!m_task.GridFromCoords(GetDlgItemText(kEast), GetDlgItemText(kNorth), grid, position)) return 0;
    WriteField(kGrid, grid);
    Enable(kGridFromCoords, false);
    if (add) Collect(position);
    return 1;
}

int KxUtmGridDialog::ShowCoordsFromGrid(bool add)
{
    const QString text = GetDlgItemText(kGrid);
    KxUtmGridTask::Position position;
    if (!m_task.CoordsFromGrid(text, position)) return 0;
    // The task sets the number of decimals along with the position, so the fields show what the
    // reference yields instead of a fixed three decimals.
    WriteField(kEast, FormatDouble(position.east, position.decimals));
    WriteField(kNorth, FormatDouble(position.north, position.decimals));
    Enable(kCoordsFromGrid, false);
    WriteField(kGrid, text);
    if (add) Collect(position);
    return 1;
}

void KxUtmGridDialog::OnInputMode()
{
    if (!UpdateData(true)) return;
    const bool gridInput = m_inputMode == 1;
    // The field that becomes the input is filled from the other side if it is empty. This has to
    // happen before the old input is cleared below, since the conversion reads those fields. With
    // add false, a mere switch collects nothing.
    if (gridInput && GetDlgItemText(kGrid).trimmed().isEmpty()) ShowGridFromCoords(false);
    if (!gridInput && (GetDlgItemText(kEast).trimmed().isEmpty() || GetDlgItemText(kNorth).trimmed().isEmpty()))
        ShowCoordsFromGrid(false);
    SetReadOnly(kEast, gridInput);
    SetReadOnly(kNorth, gridInput);
    SetReadOnly(kGrid, !gridInput);
    Show(kCoordsFromGrid, gridInput);
    Enable(kCoordsFromGrid, gridInput);
    Show(kGridFromCoords, !gridInput);
    Enable(kGridFromCoords, !gridInput);
    if (gridInput) {
        WriteField(kEast, QString());
        WriteField(kNorth, QString());
    } else {
        WriteField(kGrid, QString());
    }
}

// Typed coordinates no longer belong to the caught point or to the reference shown, so both are
// dropped. Without the reset to -1, the next conversion would be collected under the old point's
// index.
void KxUtmGridDialog::OnChangeCoords()
{
    if (!m_ready) return;
    WriteField(kGrid, QString());
    Enable(kGridFromCoords, true);
    m_caughtPoint = -1;
}

void KxUtmGridDialog::OnChangeGrid()
{
    if (!m_ready) return;
    WriteField(kEast, QString());
    WriteField(kNorth, QString());
    Enable(kCoordsFromGrid, true);
    m_caughtPoint = -1;
}

void KxUtmGridDialog::OnCoordsFromGrid()
{
    ShowCoordsFromGrid(true);
}

void KxUtmGridDialog::OnGridFromCoords()
{
    ShowGridFromCoords(true);
}

int KxUtmGridDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return 0;
    const KxPoint3D p = project->GetPoint3D(index);
    WriteField(kEast, FormatDouble(p.x, 3));
    WriteField(kNorth, FormatDouble(p.y, 3));
    // The index is set before the conversion, because Collect copies it into the position.
    // WriteField mutes OnChangeCoords, which would otherwise set it back to -1.
    m_caughtPoint = index;
    ShowGridFromCoords(true);
    Enable(kCoordsFromGrid, false);
    SetFocus();
    return 1;
}

int KxUtmGridDialog::CatchCoords(double x, double y, double, unsigned flags)
{
    // UpdateData has to run before the mode is tested, as m_inputMode holds only the state of the
    // last exchange. Clicked coordinates are taken in number input only.
    if (flags != 1 || !UpdateData(true)) return 0;
    if (m_inputMode != 0) return 0;
    WriteField(kEast, FormatDouble(x, 3));
    WriteField(kNorth, FormatDouble(y, 3));
    // WriteField keeps OnChangeCoords from running, so its three effects are repeated here. Unlike
    // a caught point, the coordinates are not converted until the user presses "<<".
    WriteField(kGrid, QString());
    Enable(kGridFromCoords, true);
    m_caughtPoint = -1;
    SetFocus();
    return 0;
}

void KxUtmGridDialog::OnOK()
{
    // With nothing collected, OK does nothing and the window stays open. It also stays open when
    // Finish returns false, so the collected positions are not lost. Without a report, Finish gets
    // a null pointer for it.
    if (!UpdateData(true) || m_task.Positions().empty()) return;
    KxReports* reports = m_report ? KxCoreServices::Get().GetReports(1) : nullptr;
    if (!m_task.Finish(m_report != 0, m_store != 0, reports)) return;
    EndTask();
    KxTaskDialog::OnOK();
}
