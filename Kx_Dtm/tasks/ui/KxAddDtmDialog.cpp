/*
 * Connects the controls of the task with the merge evaluation and the merge itself. Creating the
 * window loads the stored distances, fills the model list and evaluates once; after that a change
 * of a mapped control runs through OnChanged into UpdateMergeState, which reads the controls, lets
 * m_evaluation recompute and has ShowState write the result back. m_evaluation is the shared
 * state: Draw paints from it without computing, and OnOK passes it on to the merge. m_initialised
 * keeps the dialog's own filling of controls from starting another round.
 */
#include "tasks/ui/KxAddDtmDialog.h"

#include "app/KxCoreServices.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "tasks/KxDtmMerge.h"
#include "tasks/KxDtmOtherModels.h"
#include "utilities/KxNumbers.h"

#include <QPainter>
#include <QPainterPath>

namespace kxadddtmdialog
{
const QString kSection = QStringLiteral("AddDtmDialog");
const QString kModule = QStringLiteral("DtmDlgs");

// Maps the ring's vertices one by one through the given function. The polygon is not closed here:
// a ring comes out closed only if its last vertex repeats the first, and an empty ring gives an
// empty polygon.
QPolygon PolygonOf(const KxDtmMergeOutline& ring, double pixelX, double orgX, double pixelY, double orgY,
                   QPoint (*point)(double, double, double, double, double, double))
{
    QPolygon polygon;
    for (std::int64_t k = 0; k < ring.Count(); ++k)
        polygon << point(ring.xs[k], ring.ys[k], pixelX, orgX, pixelY, orgY);
    return polygon;
}

void DrawPolyline(kxw::DC& dc, const QPolygon& line, const QPen& pen)
{
    // A line needs two points; this also keeps front() away from an empty polygon.
    if (line.size() < 2) return;
    const QPen previous = dc.SelectPen(pen);
    dc.MoveTo(line.front());
    for (qsizetype k = 1; k < line.size(); ++k)
        dc.LineTo(line[k]);
    dc.SelectPen(previous);
}
} // namespace kxadddtmdialog

// The order of the two radio buttons carries meaning: the one with Group comes first and is the
// one named in DoDataExchange, so "Schnitt mit Parallele" is value 0 of m_borderMode and the
// standard border is 1. Swapping them here would swap the modes.
KXW_REGISTER_RESOURCES(KxAddDtmDialog)
{
    using namespace kxw::tpl;
    using D = KxAddDtmDialog;
    kxw::Dlg d(D::kTemplateId, u"DGM hinzufügen");
    d.font(u"Microsoft Sans Serif", 8).size(240, 150);
    d.label(-1, u"Hinzufügen von").at(7, 9, 60, 8);
    d.dropList(D::kModel2, TabStop).at(70, 7, 163, 80);
    d.label(-1, u"DGM 1").at(150, 26, 35, 8).label(-1, u"DGM 2").at(195, 26, 35, 8);
    d.label(-1, u"&Außengrenze berücksichtigen").at(7, 40, 140, 8);
    d.check(D::kBorder1, QString(), TabStop).at(150, 39, 12, 10);
    d.check(D::kBorder2, QString(), TabStop).at(195, 39, 12, 10);
    d.group(-1, u"Neue Außengrenze").at(7, 55, 226, 48);
    d.radio(D::kParallelMode, u"Schnitt mit &Parallele (m)", Group | TabStop).at(14, 67, 130, 10);
    d.radio(D::kStandardBorder, u"&Standard-Außengrenze").at(14, 85, 130, 10);
    d.end();
    d.edit(D::kParallel1, QString(), TabStop).at(150, 66, 38, 12);
    d.edit(D::kParallel2, QString(), TabStop).at(195, 66, 38, 12);
    d.end();
    d.label(D::kStatus, QString()).at(7, 110, 226, 8);
    d.defButton(IDOK, u"OK", Group).at(60, 128, 50, 14).button(IDCANCEL, u"Abbrechen").at(130, 128, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The inputs share one handler because the merge state depends on them together. A new input that
// influences the merge needs an entry here, otherwise status and preview stay at the old choice.
KXW_MAP(KxAddDtmDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELCHANGE, KxAddDtmDialog::kModel2, &KxAddDtmDialog::OnChanged)
    .onControl(kxm::BN_CLICKED, KxAddDtmDialog::kBorder1, &KxAddDtmDialog::OnChanged)
    .onControl(kxm::BN_CLICKED, KxAddDtmDialog::kBorder2, &KxAddDtmDialog::OnChanged)
    .onControl(kxm::BN_CLICKED, KxAddDtmDialog::kStandardBorder, &KxAddDtmDialog::OnChanged)
    .onControl(kxm::BN_CLICKED, KxAddDtmDialog::kParallelMode, &KxAddDtmDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxAddDtmDialog::kParallel1, &KxAddDtmDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxAddDtmDialog::kParallel2, &KxAddDtmDialog::OnChanged);

KxAddDtmDialog::KxAddDtmDialog(kxw::Wnd* parent, KxDtmFacade& dtm, std::vector<KxProject*> projects)
    : KxTaskDialog(kTemplateId, parent), m_dtm(dtm), m_projects(std::move(projects))
{
    // Comes after the members are set, because the dialog is initialised while its window is
    // created and OnInitDialog already uses m_dtm and m_projects.
    Create(kTemplateId, parent);
}

// The list index has a meaning only together with the same model and project list that filled the
// box in OnInitDialog, so both calls must get the same arguments. Before the box is attached the
// index is -1.
KxDtmFacade* KxAddDtmDialog::Model2() const
{
    const int current = m_model2Box.GetSafeHwnd() ? m_model2Box.GetCurSel() : -1;
    return KxDtmOtherModels::GetComboDtm(current, &m_dtm, m_projects);
}

bool KxAddDtmDialog::OnInitDialog()
{
    // Defaults for distances that have no stored value.
    m_parallel1 = m_parallel2 = QStringLiteral("0.0");
    LoadINI(QStringLiteral("Paral1"), &m_parallel1);
    LoadINI(QStringLiteral("Paral2"), &m_parallel2);
    LoadINI(1, kxadddtmdialog::kSection);
    m_considerBorder1 = m_considerBorder2 = 1;
    m_borderMode = 0;
    m_evaluation.SetState(KxDtmMergeState::kNone);
    // The values above must be set before this call: UpdateMergeState reads the controls back
    // further down, and nothing else here writes the members into them first.
    KxTaskDialog::OnInitDialog();
    SubclassDlgItem(kModel2, &m_model2Box);
    for (const QString& name : KxDtmOtherModels::FillOtherDtmCombo(&m_dtm, m_projects))
        m_model2Box.AddString(name);
    if (m_model2Box.GetCount() > 0) m_model2Box.SetCurSel(0);
    InitDraw(0);
    // Called directly, since OnChanged would return at once while m_initialised is still false.
    UpdateMergeState();
    m_initialised = true;
    return true;
}

void KxAddDtmDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kBorder1, m_considerBorder1);
    kxw::DDX_Check(dx, kBorder2, m_considerBorder2);
    kxw::DDX_Text(dx, kParallel1, m_parallel1);
    kxw::DDX_Text(dx, kParallel2, m_parallel2);
    // Transfers the position within the radio group: 0 for the parallels, 1 for the standard
    // border.
    kxw::DDX_Radio(dx, kParallelMode, m_borderMode);
}

void KxAddDtmDialog::OnChanged()
{
    if (!m_initialised) return;
    NotifyChanged(0, nullptr);
    UpdateMergeState();
}

// The border mode goes both ways: it is part of the choice handed to the evaluation and is taken
// back afterwards. If the user has 0 and the evaluation leaves 1 in the choice, m_borderMode
// becomes 1 and ShowState moves the radio button to the standard border.
void KxAddDtmDialog::UpdateMergeState()
{
    UpdateData(true);
    KxDtmMergeState::Choice choice;
    choice.considerBorder1 = m_considerBorder1 != 0;
    choice.considerBorder2 = m_considerBorder2 != 0;
    choice.parallel1 = GetDouble(m_parallel1, 0, 0, 1);
    choice.parallel2 = GetDouble(m_parallel2, 0, 0, 1);
    choice.borderMode = m_borderMode;
    m_evaluation.Update(m_dtm, Model2(), choice);
    m_borderMode = choice.borderMode;
    ShowState();
}

void KxAddDtmDialog::ShowState()
{
    const int state = m_evaluation.GetState();
    SetDlgItemText(kStatus, KxDtmMerge::StatusText(state));
    // In these three states the border mode is not the user's to choose, so the radio buttons and
    // the distances are both switched off.
    const bool fixed = state == KxDtmMergeState::kInsideModel1 || state == KxDtmMergeState::kModel1Inside ||
                       state == KxDtmMergeState::kTouching;
    for (const int id : {kParallelMode, kStandardBorder})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(!fixed);
    // With the standard border the distances are off too, while the radio buttons stay enabled so
    // that the user can go back to the parallels.
    for (const int id : {kParallel1, kParallel2})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(!fixed && state != KxDtmMergeState::kStandard);
    if (kxw::Wnd* box = GetDlgItem(kBorder1)) box->EnableWindow(m_dtm.HasBorder() != 0);
    KxDtmFacade* model2 = Model2();
    if (kxw::Wnd* box = GetDlgItem(kBorder2)) box->EnableWindow(model2 && model2->HasBorder());
    // The controls are filled from the values; their change notifications are not the user's.
    const bool initialised = m_initialised;
    m_initialised = false;
    UpdateData(false);
    // Restores the former value instead of setting true: during OnInitDialog the flag is still
    // false and has to stay so until that method is done.
    m_initialised = initialised;
}

void KxAddDtmDialog::OnOK()
{
    // While the merge runs, a further OK asks about aborting it and must not start a second one.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    UpdateData(true);
    KxDialogFeedback feedback(this);
    KxProject* project = m_dtm.GetProject();
    // Without a project, or when clearing the undo list fails, the merge does not begin and the
    // dialog stays open.
    if (!project || !project->ClearUndo(feedback)) return;
    KxDtmFacade* model2 = Model2();
    if (!model2) {
        NothingDone(kxadddtmdialog::kModule);
        return;
    }
    KxDtmMerge merge(m_dtm, *model2, KxCoreServices::Get(), feedback);
    if (!merge.CheckBorderCounts(m_considerBorder1 != 0, m_considerBorder2 != 0)) return;
    int state = m_evaluation.GetState();
    if (state == KxDtmMergeState::kNone) {
        NothingDone(kxadddtmdialog::kModule);
        return;
    }
    if (!KxDtmMerge::ReportState(state, feedback)) return;
    // Run gets the evaluation, not the local state, so the state that passed the report is stored
    // there first.
    m_evaluation.SetState(state);
    StartProcess(QString(), 0);
    const int result = merge.Run(m_evaluation, m_considerBorder1 != 0, m_considerBorder2 != 0);
    EndProcess(0);
    // Any other result leaves the dialog open with its input, and the distances are not saved.
    if (result != KxDtmMerge::kMerged) return;
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}

void KxAddDtmDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                          double)
{
    using namespace kxadddtmdialog;
    if (!dc) return;
    const QColor task = kxw::ColorFromRef(colour);
    // Captures nothing, so that it converts to the plain function pointer PolygonOf expects.
    const auto point = [](double x, double y, double px, double ox, double py, double oy) {
        return GetDrawPoint(x, y, px, ox, py, oy);
    };
    const QPolygon outline1 = PolygonOf(m_evaluation.Outline1(), pixelX, orgX, pixelY, orgY, point);
    const QPolygon outline2 = PolygonOf(m_evaluation.Outline2(), pixelX, orgX, pixelY, orgY, point);
    // Hatches outline 2 minus outline 1. If model 1 spans x 0 to 10 and model 2 spans 5 to 15 at
    // the same height, the strip from 10 to 15 is hatched; with an empty outline 1 it is the whole
    // of outline 2.
    if (QPainter* painter = dc->GetPainter(); painter && outline2.size() > 2) {
        QPainterPath added;
        added.addPolygon(outline2);
        QPainterPath covered;
        covered.addPolygon(outline1);
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(task, Qt::DiagCrossPattern));
        painter->drawPath(added.subtracted(covered));
        painter->restore();
    }
    DrawPolyline(*dc, outline1, QPen(task, 2));
    DrawPolyline(*dc, outline2, QPen(QColor(255, 0, 0), 2));
    const int state = m_evaluation.GetState();
    // This test and the next one compare states by their numeric order, so a state inserted into
    // or moved within KxDtmMergeState changes what is drawn here.
    if (state == KxDtmMergeState::kApart || state >= KxDtmMergeState::kLeavesOutside) {
        DrawPolyline(*dc, PolygonOf(m_evaluation.ParallelLine1(), pixelX, orgX, pixelY, orgY, point),
                     QPen(task, 1, Qt::DashLine));
        DrawPolyline(*dc, PolygonOf(m_evaluation.ParallelLine2(), pixelX, orgX, pixelY, orgY, point),
                     QPen(QColor(255, 0, 0), 1, Qt::DashLine));
    }
    if (state >= KxDtmMergeState::kModel1Inside && state <= KxDtmMergeState::kSelfCrossing) {
        QPolygon border;
        for (const KxDtmMergeVertex& v : m_evaluation.NewBorder())
            border << GetDrawPoint(v.x, v.y, pixelX, orgX, pixelY, orgY);
        DrawPolyline(*dc, border, QPen(QColor(50, 200, 50), 2));
    }
}
