/*
 * Takes the directions observed at one end of the traverse and derives the orientation of that
 * station from them. Connection 1 is the start, 2 the end. OnSetActive loads the stored directions
 * into the list, AddRow and ComputeOrientation keep m_orientation and m_sigma up to date as rows
 * change, and OnOK stores targets, orientation and the reading to the neighbouring traverse point
 * in the model. An m_orientation below -999 means that there is none; the proposal of a direction
 * and the drawing then do nothing. Angles are held in gon.
 */
#include "traverse/ui/KxTravPage2.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/KxStationOrientation.h"
#include "traverse/KxTraverseTexts.h"
#include "traverse/ui/KxOrientRows.h"
#include "traverse/ui/KxTraverseDialog.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace kxtravpage2
{
// The controls ShowInfo swaps against the info text, which lies on the same rectangle as the list.
// kOption is left out on purpose: hidden, it could not be ticked again to bring the input back.
const unsigned kInputControls[] = {KxTravPage2::kList,          KxTravPage2::kTarget, KxTravPage2::kDirection,
                                   KxTravPage2::kDeleteRow,     KxTravPage2::kNext,   KxTravPage2::kCalculate,
                                   KxTravPage2::kNeighbourName, KxTravPage2::kNeighbourReading, KxTravPage2::kResult};
} // namespace kxtravpage2

KXW_REGISTER_RESOURCES(KxTravPage2)
{
    using Page = KxTravPage2;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const std::pair<int, const char*> strings[] = {
        {23941, "Orientierung &1"},
        {23942, "Orientierung &2"},
        {23943, "&Orientierung auf Standpunkt %s"},
        {23944, "Auf Standpunkt %s wird kein Richtungsanschluss eingegeben."},
        {23945, "Der Endpunkt %s des Polygonzuges ist nicht koordiniert. Daher ist ein Richtungsanschluss nicht "
                "möglich."},
        {23946, "Die Option zur Orientierung ist gesetzt aber es kann keine Orientierung berechnet werden."},
        {23947, "Ein Ringpolygonzug muss im Anfangspunkt orientiert werden."},
        {23948, "Ein toter Polygonzug muss im Anfangspunkt orientiert werden."},
        {23949, "Bitte geben Sie noch die Richtung zum Polygonpunkt %s ein."},
        {23950, "Punkt %s ist ein neu zu bestimmender Polygonpunkt und kann nicht zur Orientierung verwendet werden."},
        {23951, "Ein Richtungsanschluss ist erforderlich, da Anfangs- und Endpunkt zu nahe beieinander liegen und "
                "somit kein Einrechnungszug möglich ist."},
    };
    // The table holds narrow literals with umlauts, so they are decoded as UTF-8 here; new texts
    // have to be in that encoding.
    for (const auto& [id, text] : strings)
        r.AddString(module, id, QString::fromUtf8(text));
    kxw::Dlg d(Page::kTemplate, u"Orientierung");
    d.font(u"Microsoft Sans Serif", 8).size(230, 140);
    d.check(Page::kOption, u"&Orientierung").at(7, 4, 216, 10);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 16, 216, 56);
    d.label(Page::kInfo, u"").at(7, 16, 216, 56);
    d.edit(Page::kTarget).at(7, 76, 60, 12);
    d.edit(Page::kDirection).at(70, 76, 60, 12);
    d.button(Page::kNext, u">>").at(134, 75, 20, 14);
    d.button(Page::kDeleteRow, u"X").at(156, 75, 16, 14);
    d.button(Page::kCalculate, u"&Berechnen").at(176, 75, 47, 14);
    d.label(Page::kNeighbourName, u"").at(7, 96, 60, 8);
    d.edit(Page::kNeighbourReading).at(70, 94, 60, 12);
    d.label(Page::kResult, u"").at(134, 94, 89, 20);
    d.defButton(IDOK, u"&Weiter >>").at(164, 119, 60, 14);
    d.end();
    r.AddDialog(module, d);
}

KXW_MAP(KxTravPage2, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxTravPage2::kNext, &KxTravPage2::OnNextRow)
    .onControl(kxm::BN_CLICKED, KxTravPage2::kDeleteRow, &KxTravPage2::OnDeleteRow)
    .onControl(kxm::BN_CLICKED, KxTravPage2::kCalculate, &KxTravPage2::OnCalculate)
    .onControl(kxm::BN_CLICKED, KxTravPage2::kOption, &KxTravPage2::OnOption)
    .onControl(kxm::EN_SETFOCUS, KxTravPage2::kDirection, &KxTravPage2::OnFocusDirection);

KxTravPage2::KxTravPage2(KxTraverseDialog* wizard, int connection)
    : KxStepPage(kTemplate), m_wizard(wizard), m_connection(connection), m_orientation(KxStationOrientation::kNone)
{}

KxTravPage2::~KxTravPage2()
{
    if (m_list)
        m_list->DestroyWindow();
}

bool KxTravPage2::OnInitDialog()
{
    KxStepPage::OnInitDialog();
    m_list = KxTraverseDialog::MakeList(this, kList, 23903);
    if (!m_list)
        return true;
    m_list->SetListMode(1, 0);
    return true;
}

// Index of the traverse point next to the station: 1 at the start, n - 2 at the end, so 3 with
// five points. It needs at least two points to be a valid index.
int KxTravPage2::Neighbour() const
{
    const qsizetype n = m_wizard->Model().GetPointCount();
    return m_connection == 1 ? 1 : int(n - 2);
}

bool KxTravPage2::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    KxTraverseModel& model = m_wizard->Model();
    const qsizetype n = model.GetPointCount();
    // Filled only while page 0 is valid and this step is not; coming back to a valid step keeps
    // the rows as the user left them.
    if (n > 2 && m_list && m_wizard->GetValid(0) && !m_wizard->GetValid(m_connection)) {
        const QString station = model.GetPointName(m_connection == 1 ? 0 : n - 1);
        m_station = m_wizard->GetProject()->GetPointIndex(station, nullptr);
        SetDlgItemText(kOption, kxw::Format(kxptcalc::Text(23943), station));
        SetDlgItemText(kNeighbourName, model.GetPointName(Neighbour()));
        // The start counts as known without a question. An end without known coordinates cannot be
        // oriented, so its option is unticked and locked and the info text takes the place of the
        // input.
        const bool known = m_connection == 1 || model.IsKnownPoint(station);
        CheckDlgButton(kOption, known);
        GetDlgItem(kOption)->EnableWindow(m_connection == 1 || known);
        if (known) {
            ShowInfo(0);
            Fill();
            ComputeOrientation(0);
        } else {
            ShowInfo(23945);
        }
    }
    GotoDlgCtrl(GetDlgItem(kTarget));
    m_wizard->NotifyChanged(0, nullptr); // the view shows this page's directions
    return active;
}

void KxTravPage2::ShowInfo(unsigned textId)
{
    const bool info = textId != 0;
    for (unsigned id : kxtravpage2::kInputControls)
        if (kxw::Wnd* control = id == kList && m_list ? m_list.get() : GetDlgItem(int(id)))
            control->ShowWindow(info ? kxm::SW_HIDE : kxm::SW_SHOW);
    GetDlgItem(kInfo)->ShowWindow(info ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (info) {
        const qsizetype n = m_wizard->Model().GetPointCount();
        const QString station = m_wizard->Model().GetPointName(m_connection == 1 ? 0 : n - 1);
        SetDlgItemText(kInfo, kxw::Format(kxptcalc::Text(textId), station));
    }
}

// Splits the stored directions of the station: the one to the neighbour goes into its own field,
// usable targets become rows, and the rest is left out. Bars separate the cells, and the three at
// the end leave the remaining cells empty.
void KxTravPage2::Fill()
{
    KxTraverseModel& model = m_wizard->Model();
    const QString neighbour = model.GetPointName(Neighbour());
    const qsizetype n = model.GetPointCount();
    m_list->DeleteAllItems();
    SetDlgItemText(kNeighbourReading, QString());
    for (const auto& [target, reading] : model.StoredDirections(model.GetPointName(m_connection == 1 ? 0 : n - 1))) {
        if (kxtraverse::SameName(target, neighbour))
            SetDlgItemText(kNeighbourReading, KxOrientRows::AngleText(reading));
        else if (model.IsUsableTarget(target))
            m_list->InsertItem(m_list->GetItemCount(), target + QLatin1Char('|') + KxOrientRows::AngleText(reading) +
                                                           QStringLiteral("|||"), 0, 1);
    }
    SetDlgItemText(kTarget, QString());
    SetDlgItemText(kDirection, QString());
}

// Takes the two input fields into the list. True means that the target passed both checks, not
// that an orientation came out; ComputeOrientation looks at m_orientation for that.
bool KxTravPage2::AddRow()
{
    const QString target = GetDlgItemText(kTarget).trimmed();
    KxFeedback& feedback = m_wizard->Feedback();
    if (m_wizard->GetProject()->GetPointIndex(target, nullptr) < 0) {
        feedback.Ask(kxtraverse::TraverseModule(), kTemplate, 1090, 0, 23902u);
        return false;
    }
    if (!m_wizard->Model().IsUsableTarget(target)) {
        feedback.Ask(kxtraverse::TraverseModule(), kTemplate, 1090, 0, 23950u, target);
        return false;
    }
    const QString text = target + QLatin1Char('|') + GetDlgItemText(kDirection).trimmed();
    int row = m_list->GetCurSel();
    // Without a selection the input goes behind the last row.
    if (row < 0 || row > m_list->GetItemCount())
        row = m_list->GetItemCount();
    if (KxOrientRows::Insert(*m_list, row, text))
        ComputeOrientation(10);
    // The following row is loaded for editing. With three rows in the list, row 1 brings up row 2;
    // after row 2 there is none, so the selection and both fields are cleared and the next input
    // is appended.
    const int next = row + 1;
    m_list->SetCurSel(next < m_list->GetItemCount() ? next : -1);
    SetDlgItemText(kTarget, next < m_list->GetItemCount() ? m_list->GetItemText(next, 0) : QString());
    SetDlgItemText(kDirection, next < m_list->GetItemCount() ? m_list->GetItemText(next, 1) : QString());
    return true;
}

void KxTravPage2::OnNextRow()
{
    if (m_list)
        AddRow();
    GotoDlgCtrl(GetDlgItem(kTarget));
    m_wizard->NotifyChanged(0, nullptr);
}

void KxTravPage2::OnDeleteRow()
{
    if (!m_list || !m_list->DeleteItem(m_list->GetCurSel()))
        return;
    ComputeOrientation(0);
    m_wizard->NotifyChanged(0, nullptr);
}

void KxTravPage2::OnCalculate()
{
    ComputeOrientation(0);
    m_wizard->NotifyChanged(0, nullptr);
}

// Proposes the reading that should be found at the target: the bearing from the station less the
// orientation. A bearing of 50 gon with an orientation of 120 gives -70, on the full circle 330.
// Without an orientation, or when either point is not in the project, the field stays as it is.
void KxTravPage2::OnFocusDirection()
{
    KxProject& project = *m_wizard->GetProject();
    const std::int64_t at = project.GetPointIndex(GetDlgItemText(kTarget).trimmed(), nullptr);
    if (m_orientation < -999 || at < 0 || m_station < 0)
        return;
    const KxPoint3D s = project.GetPoint3D(m_station), p = project.GetPoint3D(at);
    SetDlgItemText(kDirection, KxOrientRows::AngleText(kxtraverse::IntoCircle(
                                   kxtraverse::Bearing(s.x, s.y, p.x, p.y) - m_orientation)));
}

void KxTravPage2::OnOption()
{
    // Only the display changes; the rows stay in the list, and OnOK decides by the option whether
    // they count.
    ShowInfo(IsDlgButtonChecked(kOption) == 1 ? 0 : 23944);
}

int KxTravPage2::ComputeOrientation(double factor)
{
    if (!m_list || m_station < 0)
        return 0;
    // With an empty list the typed input is taken as the first row. AddRow calls back into this
    // method, but only after a row went in, so the nested call passes this branch and the
    // recursion ends.
    if (m_list->GetItemCount() == 0) {
        if (GetDlgItemText(kTarget).trimmed().isEmpty() || !AddRow())
            return 0;
        // The nested call has already set the result, so it need not be computed again.
        if (m_orientation > -999)
            return 1;
    }
    const KxOrientRows::Result result = KxOrientRows::Compute(*m_list, *m_wizard->GetProject(), m_station, factor);
    m_orientation = result.orientation;
    m_sigma = result.sigma;
    const bool oriented = m_orientation > -999;
    SetDlgItemText(kResult, oriented ? QStringLiteral("    ") + KxOrientRows::AngleText(m_orientation) +
                                           QStringLiteral("\n+- ") + KxOrientRows::AngleText(m_sigma)
                                     : QString());
    return oriented ? 1 : 0;
}

void KxTravPage2::OnOK()
{
    KxTraverseModel& model = m_wizard->Model();
    KxFeedback& feedback = m_wizard->Feedback();
    const qsizetype n = model.GetPointCount();
    const bool option = IsDlgButtonChecked(kOption) == 1;
    // Returns nothing, so that "return tell(...)" leaves OnOK before the base call and the page
    // stays open.
    auto tell = [&](unsigned id, unsigned picture) {
        feedback.Ask(kxtraverse::TraverseModule(), kTemplate, picture, 0, id);
        GotoDlgCtrl(GetDlgItem(kTarget));
    };
    // The reading to the neighbouring traverse point; false (asked for) when it is missing.
    auto neighbourReading = [&](double& gon) {
        const QString text = GetDlgItemText(kNeighbourReading).trimmed();
        if (text.isEmpty()) {
            feedback.Ask(kxtraverse::TraverseModule(), kTemplate, 1090, 0, 23949u, model.GetPointName(Neighbour()));
            GotoDlgCtrl(GetDlgItem(kNeighbourReading));
            return false;
        }
        gon = KxHexEdit::UserToGon(text);
        return true;
    };
    // Both start as none, and a case that sets nothing stores none, which replaces values from an
    // earlier confirmation.
    double orientation = KxStationOrientation::kNone, reading = KxStationOrientation::kNone;
    if (m_connection == 2 && !model.IsKnownPoint(model.GetPointName(n - 1))) {
        orientation = KxStationOrientation::kNone;
    } else if (m_connection == 2 && model.IsRing()) {
        // A ring ends on its start station's circle: the start's orientation, but the reading to the point before
        // the end (the start's reading to its second point would close the ring on the wrong leg).
        if (!neighbourReading(reading))
            return;
        // Taken from the model, so the start has to be confirmed before the end of a ring.
        orientation = model.GetOrientation(1);
    } else if (option) {
        // Computed anew from the rows as they stand. With an empty list this also takes a target
        // that was typed but not yet added with ">>".
        if (!ComputeOrientation(0))
            return tell(23946, 1050);
        if (!neighbourReading(reading))
            return;
        orientation = m_orientation;
    } else if (m_connection == 1) {
        // Without an orientation at the start, the traverse can only be fitted between its two
        // ends. A ring and an open traverse do not offer that.
        if (model.IsRing())
            return tell(23947, 1050);
        if (model.IsOpenTraverse())
            return tell(23948, 1050);
        const KxTraversePoints& p = model.Points();
        // The ends must lie at least 1 coordinate unit apart: differences of 0.6 and 0.6 give
        // about 0.85 and are refused, 3 and 4 give 5 and pass.
        if (std::hypot(p.east.last() - p.east.first(), p.north.last() - p.north.first()) < 1)
            return tell(23951, 1050);
    }
    QList<KxTraverseModel::ConnectionTarget> targets;
    // Without the option no row is taken and an empty list is stored. Rows whose name is not found
    // in the project are left out; the tick of each row is kept with its direction.
    for (int row = 0; option && m_list && row < m_list->GetItemCount(); ++row)
        if (m_wizard->GetProject()->GetPointIndex(m_list->GetItemText(row, 0).trimmed(), nullptr) >= 0)
            targets.append({m_list->GetItemText(row, 0), KxOrientRows::Direction(*m_list, row),
                            m_list->GetCheck(row) != 0});
    model.SetConnectionTargets(m_connection, targets, m_sigma);
    const double tolerance = KxCoreServices::Get().GetTolerance(3, 0);
    // Targets and sigma are stored in any case, but the step is touched only when the orientation
    // or the reading moved by more than the tolerance. Confirming unchanged input therefore leaves
    // it alone.
    if (std::fabs(orientation - model.GetOrientation(m_connection)) > tolerance ||
        std::fabs(reading - model.GetConnectionReading(m_connection)) > tolerance) {
        model.SetOrientation(m_connection, orientation);
        model.SetConnectionReading(m_connection, reading);
        m_wizard->SetStepValid(m_connection);
    }
    KxStepPage::OnOK();
}

// The station itself and points already in the list are refused with 0, so a click adds no target
// twice.
int KxTravPage2::CatchPoint(std::int64_t index)
{
    if (index == m_station || !m_list)
        return 0;
    const QString name = m_wizard->GetProject()->GetPointName(index, 0).trimmed();
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (kxtraverse::SameName(m_list->GetItemText(row, 0), name))
            return 0;
    SetDlgItemText(kTarget, name);
    // Moving the focus here triggers OnFocusDirection, which fills in the expected reading once an
    // orientation is known.
    GotoDlgCtrl(GetDlgItem(kDirection));
    return 1;
}

void KxTravPage2::DrawDirections(QPainter& painter, const ViewMap& at, const QColor& colour) const
{
    if (!m_list || m_station < 0 || m_orientation < -999 || m_list->GetItemCount() == 0)
        return;
    KxProject& project = *m_wizard->GetProject();
    const KxPoint3D s = project.GetPoint3D(m_station);
    painter.save();
    painter.setPen(QPen(colour, 1));
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const std::int64_t target = project.GetPointIndex(m_list->GetItemText(row, 0).trimmed(), nullptr);
        if (target < 0)
            continue;
        const KxPoint3D p = project.GetPoint3D(target);
        // The line has the length from the coordinates but the angle from the reading, so its end
        // misses the target by the reading's error: 1 gon off at a distance of 100 shows as about
        // 1.57 beside the point.
        const double distance = std::hypot(p.x - s.x, p.y - s.y);
        // Reading plus orientation is the bearing, counted from north towards east, hence the sine
        // for x and the cosine for y; 100 gon points due east.
        const double t = (KxOrientRows::Direction(*m_list, row) + m_orientation) / kxtraverse::kRho;
        painter.drawLine(at(s.x, s.y), at(s.x + distance * std::sin(t), s.y + distance * std::cos(t)));
    }
    painter.restore();
    DrawOrientationRay(painter, at, colour, s.x, s.y, m_orientation);
}

// Draws the zero direction of the station's circle as a dotted line. Station and orientation come
// as arguments, so no state of the page is used.
void KxTravPage2::DrawOrientationRay(QPainter& painter, const ViewMap& at, const QColor& colour, double east,
                                     double north, double orientation)
{
    if (orientation < -999)
        return;
    const double t = orientation / kxtraverse::kRho;
    painter.save();
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    // The length is a fixed 500 coordinate units, whatever the distances to the targets: an
    // orientation of 100 gon from (0, 0) ends at (500, 0).
    painter.drawLine(at(east, north), at(east + 500 * std::sin(t), north + 500 * std::cos(t)));
    painter.restore();
}
