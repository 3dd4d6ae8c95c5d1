// KxAreaRectDialog: the template, the height range and the selection of the points in the rectangle.

#include "clicktools/ui/KxAreaRectDialog.h"

#include "coorbase/KxCoorBase.h"
#include "geometry/KxRect.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/KxProjectMapping.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "api/KxTaskCall.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <array>
#include <vector>

namespace kxarearectdialog
{
// Runs a modeless task that changes the selection of project points inside a rotated rectangle.
// Make builds the dialog from the view's visible extent, and OnInitDialog fills the fields and
// enables the buttons from the project's counts. Both action buttons go through Apply, which reads
// the fields, checks the height range, turns the rectangle into a closed polygon and passes it to
// the project. Apply's result decides whether the dialog closes or stays open for another try.
const QString kModule = QStringLiteral("RectDlg");
/// QueryBox's "nothing done": picture 1050, string 1004.
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;

/// Takes the selection's own questions without showing them: the task reports for itself.
class Quiet : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    // Answers without asking the user. Apply passes this object to SelectPoints, so a question
    // raised there cannot interrupt the task.
    std::int64_t Ask(const KxQuestion&) override { return 2; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};

/// The task as the project view starts it: the plan extent the view shows, the dialog at the top-left corner of its
/// client area.
KxTaskDialog* Make(KxTaskCall& call)
{
    // Without a project there is nothing to select from, so no dialog is made.
    if (!call.project) return nullptr;
    auto* view = static_cast<kxw::Wnd*>(call.view);
    // The 100 by 100 square at the origin remains when there is no view, no widget, or a view that
    // does not map plan coordinates.
    KxRect extent(0.0, 0.0, 100.0, 100.0);
    QPoint position;
    if (QWidget* widget = view ? view->GetWidget() : nullptr) {
        position = widget->mapToGlobal(QPoint(0, 0));
        // The cast is checked because a view need not be a KxProjectMapping; one that is not still
        // supplies the dialog's position.
        if (auto* mapping = dynamic_cast<KxProjectMapping*>(view)) extent = mapping->ClientToUtmRect(widget->rect());
    }
    KxFeedback& feedback = call.feedback ? *call.feedback : KxFeedback::Default();
    return new KxAreaRectDialog(position, extent, call.project, view, feedback);
}
} // namespace kxarearectdialog

KXW_REGISTER_RESOURCES(KxAreaRectDialog)
{
    using D = KxAreaRectDialog;
    kxw::Dlg d(D::kTemplateId, u"Auswahl im Rechteck");
    d.font(u"Microsoft Sans Serif", 8).size(196, 164).style(kxw::ws::DsSetFont);
    d.label(0, u"&Rechts").at(7, 9, 90, 8);
    d.edit(D::kEastId).at(104, 7, 85, 12);
    d.label(0, u"&Hoch").at(7, 25, 90, 8);
    d.edit(D::kNorthId).at(104, 23, 85, 12);
    d.label(0, u"&Drehung (Gegenuhrzeiger)").at(7, 41, 90, 8);
    d.edit(D::kRotationId).at(104, 39, 55, 12);
    d.check(D::kLockId, u"fest").at(163, 40, 28, 10);
    d.label(0, u"&Breite").at(7, 57, 90, 8);
    d.edit(D::kWidthId).at(104, 55, 85, 12);
    d.label(0, u"Hö&he").at(7, 73, 90, 8);
    d.edit(D::kHeightId).at(104, 71, 85, 12);
    d.check(D::kRangeCheck, u"Höhenbereich").at(7, 91, 90, 10);
    d.label(0, u"von").at(7, 107, 30, 8);
    d.edit(D::kLowerId).at(40, 105, 60, 12);
    d.label(0, u"bis").at(106, 107, 20, 8);
    d.edit(D::kUpperId).at(129, 105, 60, 12);
    // As the default button this is also what ENTER presses, so ENTER selects and never deselects.
    d.defButton(IDOK, u"&Auswahl").at(7, 143, 56, 14);
    d.button(D::kDeselectId, u"A&bwahl").at(70, 143, 56, 14);
    d.button(IDCANCEL, u"Abbrechen").at(133, 143, 56, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    KxProjectDialogFamily::Register(QStringLiteral("KxAreaRectDialog"), &kxarearectdialog::Make);
}

// IDOK needs no entry here because OnOK is a virtual override; the deselect button and the check
// box are this class's own controls.
KXW_MAP(KxAreaRectDialog, KxRectDialog)
    .onCommand(KxAreaRectDialog::kDeselectId, &KxAreaRectDialog::OnDeselect)
    .onCommand(KxAreaRectDialog::kRangeCheck, &KxAreaRectDialog::OnRange);

KxAreaRectDialog::KxAreaRectDialog(const QPoint& position, const KxRect& extent, KxCoorBase* project,
                                   kxw::Wnd* parent, KxFeedback& feedback)
    : KxRectDialog(kTemplateId, position, parent), m_feedback(feedback)
{
    // The project and the start rectangle are set before Create, because OnInitDialog reads
    // m_pBase and the fields show m_entry.
    m_pBase = project;
    m_scaleNumber = 1.0;
    m_entry.locked = true;
    // The smaller edge values become the origin, so an extent whose top is numerically below its
    // bottom still starts at its low corner. The last value is the rotation, 0.
    m_entry.rect = KxRectEntry::Rect{std::min(extent.left, extent.right), std::min(extent.bottom, extent.top),
                                     extent.Width(), extent.Height(), 0.0};
    Create(kTemplateId, parent);
}

KxAreaRectDialog::~KxAreaRectDialog() = default;

void KxAreaRectDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // The base exchanges the rectangle's own fields first; the three lines below add the height
    // range, which stays plain text until Apply parses it.
    KxRectDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kRangeCheck, m_range);
    kxw::DDX_Text(dx, kLowerId, m_lower);
    kxw::DDX_Text(dx, kUpperId, m_upper);
}

bool KxAreaRectDialog::OnInitDialog()
{
    KxRectDialog::OnInitDialog();
    m_entry.state = KxRectEntry::kIdle;
    ApplyLock(true);
    double lowest = 0.0;
    double highest = 0.0;
    // The range is prefilled only when the project reports heights. Otherwise both texts stay
    // empty, and a user who ticks the check box has to type the limits.
    if (m_pBase && m_pBase->GetMinMaxHeight(&lowest, &highest) > 0) {
        m_lower = FormatDouble(lowest, 3);
        m_upper = FormatDouble(highest, 3);
    }
    if (m_pBase) {
        // Deselecting needs at least one selected point, selecting at least one unselected point.
        // With 0 of 50 points selected only the selection button is active, with 50 of 50 only the
        // deselection button.
        if (kxw::Wnd* deselect = GetDlgItem(kDeselectId)) deselect->EnableWindow(m_pBase->GetSelPointCount() > 0);
        if (kxw::Wnd* ok = GetDlgItem(IDOK))
            ok->EnableWindow(m_pBase->GetSelPointCount() < m_pBase->GetPointCount());
    }
    ShowValues();
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) GotoDlgCtrl(ok);
    m_focusId = IDOK;
    // m_range starts at 0, so both limit fields open disabled until the check box is ticked.
    EnableRange();
    m_ready = true;
    InitDraw(0);
    // False tells the dialog code that the focus has already been placed, here on the OK button,
    // and must not be moved to the first field.
    return false;
}

void KxAreaRectDialog::EnableRange()
{
    for (int id : {int(kLowerId), int(kUpperId)})
        if (kxw::Wnd* field = GetDlgItem(id)) field->EnableWindow(m_range != 0);
}

void KxAreaRectDialog::OnRange()
{
    // Only the check box is read, not the whole dialog through UpdateData, so half-typed numbers
    // in the other fields are not examined by a mere click on the box.
    m_range = IsDlgButtonChecked(kRangeCheck) ? 1 : 0;
    EnableRange();
}

// Shared by both buttons. False means that the dialog must stay open: the input was refused, the
// rectangle gave no corners, or no point changed. The callers close the dialog on true only.
bool KxAreaRectDialog::Apply(int select)
{
    using namespace kxarearectdialog;
    // UpdateData moves the field texts into the members used below; if it fails, nothing has been
    // selected yet.
    if (!m_pBase || !UpdateData(true)) return false;
    std::array<double, 2> range{};
    if (m_range) {
        int lowerError = 0;
        int upperError = 0;
        range[0] = GetDouble(m_lower.trimmed(), 0, 0, 0, &lowerError);
        range[1] = GetDouble(m_upper.trimmed(), 0, 0, 0, &upperError);
        // The negated comparison refuses equal limits as well as inverted ones: 120 to 120 fails,
        // 120 to 120.5 passes. It also catches a limit that is not a number, for which every
        // comparison is false.
        if (lowerError == 1 || lowerError == 2 || upperError == 1 || upperError == 2 || !(range[0] < range[1])) {
            m_feedback.Ask(kModule, kTemplateId, 0, 0,
                           QStringLiteral("Die Untergrenze muss kleiner als die Obergrenze sein."));
            // The cursor goes to the lower limit whichever of the two was at fault.
            if (kxw::Wnd* lower = GetDlgItem(kLowerId)) GotoDlgCtrl(lower);
            return false;
        }
    }
    std::array<KxPoint, 4> corners;
    if (!KxRectEntry::Corners(m_entry.rect, corners)) return false;
    // The first corner is repeated at the end, so four corners give a closed ring of five points.
    const std::vector<KxPoint> polygon{corners[0], corners[1], corners[2], corners[3], corners[0]};
    // The selection's own "nothing done" would name the project's module and miss the points that were already in
    // the state asked for: the change of the count decides here.
    const std::int64_t before = m_pBase->GetSelPointCount();
    // Only the selection call gets the silent feedback; the messages of this method still go
    // through m_feedback.
    Quiet quiet;
    // A null range means no height filter. One call works in one direction, so an equal count
    // means that no point changed: with 5 points selected, deselecting all 5 gives 0 and ends the
    // task, while selecting 3 of those 5 again leaves 5 and reports nothing done.
    const std::int64_t after =
        m_pBase->SelectPoints(polygon, kTolerance, m_range ? range.data() : nullptr, select, quiet);
    if (after != before) return true;
    m_feedback.Ask(kModule, 0, kNothingDonePicture, 0, kNothingDoneText);
    return false;
}

void KxAreaRectDialog::OnOK()
{
    if (!Apply(1)) return;
    KxRectDialog::OnOK();
}

void KxAreaRectDialog::OnDeselect()
{
    if (!Apply(0)) return;
    // The base's OnOK is called directly, because this class's own OnOK would run Apply(1) and
    // select the points just deselected.
    KxRectDialog::OnOK();
}
