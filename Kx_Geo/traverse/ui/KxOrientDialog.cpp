/*
 * Orients a station from directions to known targets and shows the result in the dialog and in the
 * view. The list holds the working data: the input line is checked by GetInputText, put into a row
 * by OnOK, and CalcOrientation then computes from the rows. The orientation it stores feeds the
 * labels, the lines in the view and the direction proposed for the next target. A stored value of
 * -999 marks that there is no orientation yet. Stored directions of the project take the same path
 * as typed ones.
 */
#include "traverse/ui/KxOrientDialog.h"
#include "traverse/ui/KxOrientRows.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/KxTraverseTexts.h"

#include <QPainter>
#include <QPen>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace kxorientdlg
{
struct OrientString
{
    unsigned id;
    const char* text;
};

// The "|" in 23903 separates the column titles of the list. The texts are read as UTF-8, so this
// source has to stay in that encoding.
const OrientString kStringsOrient[] = {
    {23901, "Abriss auf %s"},
    {23902, "Zielpunkt wurde nicht gefunden."},
    {23903, "Zielpunkt        |Richtung    |RiWi        |Diff      |Diff (m)"},
    {23904, "Lösche Zeile|Nächste Zeile"},
};
} // namespace kxorientdlg

KXW_REGISTER_RESOURCES(KxOrientDialog)
{
    using Dialog = KxOrientDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxorientdlg::OrientString& s : kxorientdlg::kStringsOrient)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    kxw::Dlg d(Dialog::kTemplate, u"Abriss");
    d.font(u"Microsoft Sans Serif", 8).size(240, 145);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    // The numbers of the labels are control ids of this dialog and have nothing to do with strings
    // of the same number in the traverse texts. AddBands uses them again, so both places must
    // change together.
    d.label(23909, u"Orientierung").at(7, 9, 50, 8);
    d.label(Dialog::kOrientation, u"").at(60, 9, 70, 8);
    d.label(Dialog::kSigma, u"").at(135, 9, 50, 8);
    d.button(Dialog::kCalculate, u"&Berechnen").at(188, 6, 45, 14);
    d.placeholder(Dialog::kList, kxw::Kind::ListView).at(7, 24, 226, 80);
    d.label(23911, u"Zielpunkt").at(7, 113, 70, 8);
    d.label(23912, u"Richtung").at(82, 113, 60, 8);
    d.button(Dialog::kReport, u"&Protokoll...").at(188, 108, 45, 14);
    d.edit(Dialog::kTarget).at(7, 126, 70, 12);
    d.edit(Dialog::kDirection).at(82, 126, 60, 12);
    // The default button is the one Enter presses, so Enter puts the input line into the list and
    // does not close the dialog.
    d.defButton(IDOK, u">>").at(146, 125, 20, 14);
    d.button(Dialog::kDeleteRow, u"X").at(168, 125, 16, 14);
    d.button(IDCANCEL, u"Schließen").at(188, 125, 45, 14);
    d.end();
    r.AddDialog(module, d);
}

KXW_MAP(KxOrientDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxOrientDialog::kDeleteRow, &KxOrientDialog::OnDeleteRow)
    .onControl(kxm::BN_CLICKED, KxOrientDialog::kCalculate, &KxOrientDialog::OnCalculate)
    .onControl(kxm::BN_CLICKED, KxOrientDialog::kReport, &KxOrientDialog::OnReport)
    .onControl(kxm::EN_SETFOCUS, KxOrientDialog::kTarget, &KxOrientDialog::OnTargetFocus)
    .onControl(kxm::EN_SETFOCUS, KxOrientDialog::kDirection, &KxOrientDialog::OnFocusDirection);

KxOrientDialog::KxOrientDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo, std::int64_t station)
    : KxTaskDialog(kTemplate, parent), m_geo(geo), m_feedback(this), m_station(station)
{
    // The station and these fields are set before Create, since the initialisation already reads
    // the station for the title and the stored directions.
    m_pBase = base;
    m_nWanted = kWantPoint;
    Create(kTemplate, parent);
}

KxOrientDialog::~KxOrientDialog()
{
    // The list's window is destroyed while the list object and the dialog's members still exist.
    if (m_list)
        m_list->DestroyWindow();
}

// The rows of controls from top to bottom: the list takes the change of height; the standard deviation, the list,
// the target label and the target the change of width, so that the buttons stay at the right edge.
void KxOrientDialog::AddBands()
{
    // Adds one band and its controls with their resize modes. Band kind 2 takes the change of
    // height, control mode 2 the change of width; 0 leaves the size alone.
    const auto band = [this](int kind, std::initializer_list<std::pair<unsigned, int>> controls) {
        const int index = AddResizingBand(kind);
        for (const auto& [id, mode] : controls)
            AddResizingCtrl(index, id, mode);
    };
    band(0, {{23909, 0}, {kOrientation, 0}, {kSigma, 2}, {kCalculate, 0}});
    band(2, {{kList, 2}});
    band(0, {{23911, 2}, {23912, 0}, {kReport, 0}});
    band(0, {{kTarget, 2}, {kDirection, 0}, {IDOK, 0}, {kDeleteRow, 0}, {IDCANCEL, 0}});
}

bool KxOrientDialog::OnInitDialog()
{
    // The saved values come first because the size is applied below and the list's titles need the
    // factor.
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(1, QStringLiteral("KxOrientDialog"));
    AddBands();
    KxTaskDialog::OnInitDialog();
    // Without a saved size the dialog keeps that of its template.
    if (m_width > 0 && m_height > 0)
        SetSize(m_width, m_height);
    SetWindowText(kxw::Format(kxptcalc::Text(23901), Project().GetPointName(m_station, 0).trimmed()));
    m_list = std::make_unique<KxListCtrl>();
    if (m_list->Create(kList, this, nullptr)) {
        m_list->SetTitle(23903, m_factor);
        m_list->SetSortModus(0, 2, 1);
        m_list->SetSortModus(1, 3, 1);
        m_list->SetListMode(1, 0);
    } else {
        // A list that could not be created leaves a null pointer, which the handlers test before
        // they touch the rows.
        m_list.reset();
    }
    // The directions the project holds for the station (its observations, else its network) go in as if typed and
    // confirmed with ">>".
    const auto stored = m_geo ? m_geo->GetAzimuths(m_station) : std::nullopt;
    // Going through OnOK gives each stored direction the same point check and the same test as a
    // typed one. If the project has none, the loop runs over an empty list.
    for (const KxObsData::TargetDirection& d : stored.value_or(QList<KxObsData::TargetDirection>())) {
        SetDlgItemText(kTarget, Project().GetPointName(d.point, 0).trimmed());
        SetDlgItemText(kDirection, KxOrientRows::AngleText(d.direction.value));
        OnOK();
    }
    // Set only after the rows are filled, so that CatchPoint takes no point from the view before
    // then.
    m_initialised = true;
    GotoDlgCtrl(GetDlgItem(kTarget));
    InitDraw(0);
    return false; // the focus is set
}

QString KxOrientDialog::GetInputText()
{
    const QString target = GetDlgItemText(kTarget).trimmed();
    // An unknown name is reported here, and the empty result tells OnOK to leave the list as it
    // is.
    if (Project().GetPointIndex(target, nullptr) < 0) {
        m_feedback.Ask(kxtraverse::TraverseModule(), kTemplate, 1090, 0, 23902u);
        return QString();
    }
    // The separator makes the result non-empty even without a direction, so OnOK passes such a
    // line on to Insert: "P7" alone becomes "P7|".
    return target + QLatin1Char('|') + GetDlgItemText(kDirection).trimmed();
}

QString KxOrientDialog::GetRowText(int row)
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount())
        return QString();
    // The same form as GetInputText returns, target and direction joined by "|", so the two can be
    // compared directly.
    return m_list->GetItemText(row, 0) + QLatin1Char('|') + m_list->GetItemText(row, 1);
}

void KxOrientDialog::ShowRow(int row)
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount())
        return;
    SetDlgItemText(kTarget, m_list->GetItemText(row, 0));
    SetDlgItemText(kDirection, m_list->GetItemText(row, 1));
    NotifyChanged(0, nullptr);
}

void KxOrientDialog::ClearInput()
{
    SetDlgItemText(kTarget, QString());
    SetDlgItemText(kDirection, QString());
}

// Puts the input line into the selected row, or appends it, and computes at once. Afterwards it
// either stops at a row the test unticked or moves on to the next one.
void KxOrientDialog::OnOK()
{
    if (!m_list)
        return;
    const QString text = GetInputText();
    if (text.isEmpty())
        return;
    // With three rows and none selected, -1 becomes 3, the position behind the last row, and the
    // line is appended.
    int row = m_list->GetCurSel();
    if (row < 0 || row > m_list->GetItemCount())
        row = m_list->GetItemCount();
    if (KxOrientRows::Insert(*m_list, row, text)) {
        // A row unticked by the test stays selected, so that the user sees which one it was.
        if (CalcOrientation(10) > 0) {
            ClearInput();
            GotoDlgCtrl(GetDlgItem(kTarget));
            NotifyChanged(0, nullptr);
            return;
        }
    }
    // Moves on so that a list can be corrected row by row: after row 1 of three, row 2 is selected
    // and shown; after row 2 the selection is dropped and the empty input line awaits a new
    // target.
    const int next = row + 1;
    m_list->SetCurSel(next < m_list->GetItemCount() ? next : -1);
    if (next < m_list->GetItemCount())
        ShowRow(next);
    else
        ClearInput();
    GotoDlgCtrl(GetDlgItem(kTarget));
    NotifyChanged(0, nullptr);
}

void KxOrientDialog::OnDeleteRow()
{
    if (!m_list)
        return;
    const int row = m_list->GetCurSel();
    if (row < 0 || !m_list->DeleteItem(row))
        return;
    // The following row has moved up to the deleted index, so it is selected and shown; behind the
    // last row there is nothing to show.
    if (row < m_list->GetItemCount()) {
        m_list->SetCurSel(row);
        ShowRow(row);
    } else {
        ClearInput();
    }
    CalcOrientation(0);
    NotifyChanged(0, nullptr);
}

void KxOrientDialog::OnCalculate()
{
    CalcOrientation(0);
    NotifyChanged(0, nullptr);
}

void KxOrientDialog::OnTargetFocus()
{
    OnFocus();
}

// Computes from the rows, stores orientation and deviation for the other methods and refreshes
// both labels. The result is the number of rows unticked by this run. OnOK passes 10 as the
// factor, the other callers here pass 0.
int KxOrientDialog::CalcOrientation(double factor)
{
    if (!m_list)
        return 0;
    if (m_list->GetItemCount() == 0) {
        OnOK(); // the typed line becomes the first row, and OnOK computes
        return 0;
    }
    const KxOrientRows::Result result = KxOrientRows::Compute(*m_list, Project(), m_station, factor);
    m_orientation = result.orientation;
    m_sigma = result.sigma;
    // Without an orientation both labels are blanked, so that no result of an earlier run stays on
    // show.
    const bool oriented = m_orientation > -999;
    SetDlgItemText(kOrientation, oriented ? KxOrientRows::AngleText(m_orientation) : QString());
    SetDlgItemText(kSigma, oriented ? QStringLiteral("+-") + KxOrientRows::AngleText(m_sigma) : QString());
    return result.unticked;
}

void KxOrientDialog::OnFocusDirection()
{
    const std::int64_t at = Project().GetPointIndex(GetDlgItemText(kTarget).trimmed(), nullptr);
    // Proposes the direction at which the target should appear, which needs an orientation and a
    // known target. With bearing 50 and orientation 120 the difference is -70, which IntoCircle
    // turns into 330.
    if (m_orientation > -999 && at >= 0) {
        const KxPoint3D s = Project().GetPoint3D(m_station), p = Project().GetPoint3D(at);
        const double bearing = kxtraverse::Bearing(s.x, s.y, p.x, p.y);
        SetDlgItemText(kDirection, KxOrientRows::AngleText(kxtraverse::IntoCircle(bearing - m_orientation)));
    }
    OnFocus();
}

// Takes a point picked in the view as the next target and returns 1, or returns 0 and changes
// nothing. It acts only while the target field has the focus, and the station cannot be its own
// target.
int KxOrientDialog::CatchPoint(std::int64_t index)
{
    if (!m_initialised || !HasFocus(kTarget) || index == m_station)
        return 0;
    const QString name = Project().GetPointName(index, 0).trimmed();
    // A target already in the list is refused; names are compared by their first 16 characters.
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row)
        if (kxtraverse::SameName(m_list->GetItemText(row, 0), name))
            return 0;
    SetDlgItemText(kTarget, name);
    // Moving the focus to the direction field also triggers OnFocusDirection, which can fill in
    // the expected direction.
    GotoDlgCtrl(GetDlgItem(kDirection));
    NotifyChanged(0, nullptr);
    return 1;
}

void KxOrientDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                          double /*size*/)
{
    if (!dc || !m_list || m_orientation < -999)
        return;
    const KxPoint3D s = Project().GetPoint3D(m_station);
    const QPoint from = GetDrawPoint(s.x, s.y, pixelX, orgX, pixelY, orgY);
    QPen pen(QColor(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff)));
    dc->GetPainter()->setPen(pen);
    // Each direction, oriented, as long as its target is far: a direction that fits ends on its target.
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        // A row whose name is not a point of the project has no distance to draw and is skipped.
        const std::int64_t at = Project().GetPointIndex(m_list->GetItemText(row, 0).trimmed(), nullptr);
        if (at < 0)
            continue;
        const KxPoint3D p = Project().GetPoint3D(at);
        const double d = std::hypot(p.x - s.x, p.y - s.y);
        // Direction 330 with orientation 120 gives 450, the same as bearing 50; sine and cosine
        // need no reduction to one circle. Unticked rows are drawn as well, which makes a wrong
        // direction visible beside its target.
        const double t = (KxOrientRows::Direction(*m_list, row) + m_orientation) / kxtraverse::kRho;
        const QPoint to = GetDrawPoint(s.x + d * std::sin(t), s.y + d * std::cos(t), pixelX, orgX, pixelY, orgY);
        dc->GetPainter()->drawLine(from, to);
    }
}

void KxOrientDialog::OnReport()
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    // The template is loaded last, only once there are rows to report.
    if (!m_list || m_list->GetItemCount() == 0 || !reports ||
        !reports->LoadTemplate(QStringLiteral("Geo.Orientation"), 1))
        return;
    // Brings labels and list up to date with the present ticks before they are read for the
    // report.
    CalcOrientation(0);
    KxProject& project = Project();
    QList<KxOrientTarget> targets;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const std::int64_t at = project.GetPointIndex(m_list->GetItemText(row, 0).trimmed(), nullptr);
        // Only ticked rows whose target is a point of the project enter the report.
        if (!m_list->GetCheck(row) || at < 0)
            continue;
        const KxPoint3D p = project.GetPoint3D(at);
        targets.append({m_list->GetItemText(row, 0), p.x, p.y, KxOrientRows::Direction(*m_list, row)});
    }
    const KxPoint3D s = project.GetPoint3D(m_station);
    double sigma = 0;
    // Computed anew from exactly the targets collected above, so that the reported orientation and
    // deviation belong to the reported rows.
    const double orientation = KxStationOrientation::Orient(s.x, s.y, targets, 0, sigma);
    QList<KxOrientPoint> points;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i) {
        const KxPoint3D p = project.GetPoint3D(i);
        // Points without a valid position are left out of the list given to the report.
        if (p.ValidXY())
            points.append({project.GetPointName(i, 0), p.x, p.y});
    }
    KxStationOrientation::Report(*reports, {project.GetPointName(m_station, 0), s.x, s.y}, orientation, sigma,
                                 targets, points);
    reports->OutputList(1);
    reports->ShowListReport();
}

void KxOrientDialog::OnCancel()
{
    // Size and list factor are read while the window still exists, and saved for OnInitDialog to
    // restore next time.
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    if (m_list)
        m_factor = m_list->GetFactor();
    SaveINI(1);
    // The task is ended as done only when an orientation was computed; otherwise the dialog just
    // closes.
    if (m_orientation > -999)
        EndTask();
    KxTaskDialog::OnCancel();
}
