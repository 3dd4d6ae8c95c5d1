/*
 * Turns checked project lines into axes, with optional rounding radii and gradients. The list is
 * the shared state: each row's key is a line index, its check marks the line for conversion, and
 * its second column holds the axis name. Clicks in the list and picks in the drawing both work on
 * these rows, Draw highlights them, and UpdateRadiusLimits derives the usable options from the
 * checked ones. OnOK passes the rows and options to KxLinesToAxes and closes the dialog only when
 * the run is not refused.
 */
#include "axistasks/ui/KxLinesToAxesDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <QPen>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace kxlinestoaxesdialog
{
const QString kSection = QStringLiteral("LinesToAxesDialog");
// CatchCoords compares the whole flags value with this, so a press with further flag bits set is
// not taken as a pick.
constexpr unsigned kLeftPress = 1;
constexpr unsigned kTitlesText = 16921;
constexpr unsigned kEditTitlesText = 16922;
constexpr unsigned kLimitText = 16926;
constexpr int kNameLength = 16;
constexpr int kMinWidth = 220;
constexpr int kMinHeight = 181;

QString Titles()
{
    return kxframework::Text(kTitlesText, QStringLiteral("Linienname    |Achsname        "));
}

// A line without a bend in plan or grade sets no limit: its limit stays at the "none" value of 1e20, which is
// not shown as a number.
constexpr double kUnbounded = 1e19;

QString LimitText(double limit)
{
    // The negated test also catches a limit that is not a number. The bound lies a factor of ten
    // below the "none" value, so no exact comparison with 1e20 is needed.
    if (!(limit < kUnbounded)) return QString();
    // The number replaces the placeholder as plain text, so 12.34 gives "Rmax: 12.3". A
    // replacement text has to keep "%.1f" literally, or no number appears.
    return kxframework::Text(kLimitText, QStringLiteral("Rmax: %.1f"))
        .replace(QStringLiteral("%.1f"), QString::number(limit, 'f', 1));
}

double ReadRadius(const QString& text)
{
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    return plain.toDouble();
}
} // namespace kxlinestoaxesdialog

KXW_REGISTER_RESOURCES(KxLinesToAxesDialog)
{
    using D = KxLinesToAxesDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, u"Achsen von Linien");
    d.font(u"Microsoft Sans Serif", 8).size(220, 181);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    // The placeholder only reserves the place; CreateList makes the real list under the same id.
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 206, 72);
    d.group(D::kLinesGroup, u"Linien").at(7, 82, 206, 36);
    // Group starts the radio group here and kKeep follows without it, so the exchanged index is 0
    // for replacing the lines and 1 for keeping them.
    d.radio(D::kReplace, u"&Linien durch Achsen ersetzen", Group).at(14, 93, 190, 10);
    d.radio(D::kKeep, u"Linien &bleiben bestehen").at(14, 105, 190, 10);
    d.end();
    d.group(D::kPropertiesGroup, u"Eigenschaften").at(7, 121, 206, 38);
    d.label(D::kHzRadiusLabel, u"&Ausrundungsradius (m)").at(14, 133, 88, 8);
    d.edit(D::kHzRadius).at(104, 131, 50, 12);
    d.label(D::kHzLimit, u"Rmax").at(158, 133, 50, 8);
    d.check(D::kGradient, u"&Gradiente erzeugen (soweit möglich)", TabStop).at(14, 146, 88, 10);
    d.edit(D::kVtRadius).at(104, 145, 50, 12);
    d.label(D::kVtLimit, u"Rmax").at(158, 147, 50, 8);
    d.end();
    d.defButton(IDOK, u"OK").at(157, 163, 56, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxLinesToAxesDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxLinesToAxesDialog::kGradient, &KxLinesToAxesDialog::OnGradientClicked)
    .on(kxm::ListClick, &KxLinesToAxesDialog::OnListSelect)
    .on(kxm::ListCheck, &KxLinesToAxesDialog::OnListCheck);

KxLinesToAxesDialog::KxLinesToAxesDialog(KxCoorBase* project, KxAxesFacade& axes, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_axes(axes)
{
    m_pBase = project;
    SetHelpID(kTemplateId);
    Create(kTemplateId, parent);
    m_nWanted = kWantLine;
}

KxLinesToAxesDialog::~KxLinesToAxesDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

void KxLinesToAxesDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void KxLinesToAxesDialog::SetCtrlText(int id, const QString& text)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->SetWindowText(text);
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxLinesToAxesDialog::OnInitDialog()
{
    using namespace kxlinestoaxesdialog;
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    m_keepLines = 0;
    // The radii are not among the settings loaded below, so they start at zero each time the
    // dialog opens.
    m_hzRadius = QStringLiteral("0.000");
    m_vtRadius = QStringLiteral("0.000");
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("COPY"), &m_keepLines);
    LoadINI(1, kSection);
    // The value serves as the index of a two-button radio group, so any stored number other than 0
    // is brought to 1.
    m_keepLines = m_keepLines ? 1 : 0;
    BuildBands();
    KxTaskDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kMinWidth), yPixel(kMinHeight));
    SetSize(m_width, m_height);
    CreateList();
    FillList();
    // FillList has just set m_makeGradient, and this transfer puts it into the check box. It must
    // come before UpdateRadiusLimits, which takes the flag back from the box.
    KxDialog::m_nInitialised = 0;
    UpdateData(false);
    KxDialog::m_nInitialised = 1;
    UpdateRadiusLimits();
    return m_pList != nullptr;
}

void KxLinesToAxesDialog::BuildBands()
{
    // Rows top to bottom: the second value of a control is its mode (2 takes the extra width); only the list's row
    // takes extra height.
    const std::vector<std::vector<std::pair<int, int>>> rows = {
        {{kList, 2}},
        {{kLinesGroup, 2}},
        {{kReplace, 0}},
        {{kKeep, 0}},
        {{kPropertiesGroup, 2}},
        {{kHzRadiusLabel, 2}, {kHzRadius, 0}, {kHzLimit, 0}},
        {{kGradient, 2}, {kVtRadius, 0}, {kVtLimit, 0}},
        {{IDOK, 0}},
    };
    for (const auto& row : rows) {
        // The height mode is decided by the row's first control, so the list has to stay first in
        // its row to get the extra height.
        const int band = AddResizingBand(row.front().first == kList ? 2 : 0);
        for (const auto& [id, mode] : row)
            AddResizingCtrl(band, static_cast<unsigned>(id), mode);
    }
}

void KxLinesToAxesDialog::CreateList()
{
    using namespace kxlinestoaxesdialog;
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(static_cast<unsigned>(kList), this, nullptr)) return;
    // The member is set only after the window exists. A null m_pList therefore means that creation
    // failed, which the other methods test for and OnInitDialog reports as false.
    m_pList = std::move(list);
    m_pList->SetTitle(Titles(), 1.0);
    m_pList->SetSortModus(0, 1, 1);
    m_pList->SetSortModus(1, 1, 1);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(3, 0);
    m_pList->ShowTooltips(nullptr, 1);
    // The entries follow the columns: 0 for the line name, whose edit title is empty, and
    // kNameLength for the axis name.
    const int lengths[2] = {0, kNameLength};
    m_pList->EnableEdit(kxframework::Text(kEditTitlesText, QStringLiteral("|Achsname")), lengths, 2, 1, 0);
}

void KxLinesToAxesDialog::FillList()
{
    KxProject* project = GetProject();
    if (!m_pList || !project) return;
    const std::int64_t active = project->GetActiveLineIndex();
    const QChar separator(m_pList->GetSeparator());
    m_makeGradient = 0;
    for (std::int64_t line = 0; line < project->GetLineCount(0); ++line) {
        // Lines that fail this test get no row, so row numbers and line indexes differ and the key
        // is the link between them.
        if (!KxLinesToAxes::IsFull2D(*project, line)) continue;
        const QString name = project->GetLineName(line);
        // The axis name starts as the line's own name, and only the active line's row starts
        // checked.
        m_pList->InsertItem(m_pList->GetItemCount(), name + separator + name, static_cast<std::uint64_t>(line),
                            line == active ? 1 : 0);
        // One listed 3D line is enough to propose gradients, checked or not; UpdateRadiusLimits
        // withdraws the proposal when the checked lines do not allow it.
        if (project->IsLineFull3D(line)) m_makeGradient = 1;
    }
    if (m_pList->GetItemCount() == 0) return;
    const int row = active >= 0 ? m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(active)) : -1;
    // When the active line has no row, the first row becomes current but the project's active line
    // stays as it is. Only a project without an active line gets the first row's line activated.
    m_pList->SetCurSel(std::max(row, 0));
    if (active < 0) {
        project->ActivateLineAt(static_cast<std::int64_t>(m_pList->GetKey(0)));
        InitDraw(0);
    }
}

void KxLinesToAxesDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kReplace, m_keepLines);
    kxw::DDX_Check(dx, kGradient, m_makeGradient);
    kxw::DDX_Text(dx, kHzRadius, m_hzRadius);
    kxw::DDX_Text(dx, kVtRadius, m_vtRadius);
}

// ---- The rows and the limits --------------------------------------------------------------------------------

std::vector<KxLinesToAxes::Row> KxLinesToAxesDialog::CheckedRows() const
{
    // Rows come in the list's present order with the axis names as edited. OnOK collects its row
    // numbers by the same walk, and the two must agree for SelectOnly to find the right rows.
    std::vector<KxLinesToAxes::Row> rows;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row))
            rows.push_back({static_cast<std::int64_t>(m_pList->GetKey(row)), m_pList->GetItemText(row, 1)});
    return rows;
}

std::vector<std::int64_t> KxLinesToAxesDialog::CheckedLines() const
{
    std::vector<std::int64_t> lines;
    for (const KxLinesToAxes::Row& row : CheckedRows())
        lines.push_back(row.line);
    return lines;
}

// Recomputes the limits from the checked lines and matches the controls to them. It runs after
// each change of a check or of the gradient box, and again in OnOK before the request is built.
void KxLinesToAxesDialog::UpdateRadiusLimits()
{
    KxProject* project = GetProject();
    if (!project) return;
    const KxLinesToAxes::Limits limits = KxLinesToAxes::LimitsOf(*project, CheckedLines());
    EnableCtrl(kHzRadius, limits.hasHz);
    SetCtrlText(kHzLimit, limits.hasHz ? kxlinestoaxesdialog::LimitText(limits.hz) : QString());
    auto* gradient = GetDlgItemAs<kxw::Button>(kGradient);
    if (!limits.hasVt) {
        // Flag and box are cleared together, so a request cannot ask for gradients here. Checking
        // a suitable line later enables the box again but leaves it unticked.
        m_makeGradient = 0;
        if (gradient) gradient->SetCheck(0);
        EnableCtrl(kGradient, false);
        EnableCtrl(kVtRadius, false);
        SetCtrlText(kVtLimit, QString());
        return;
    }
    // The box is the source of the flag here, which is why OnGradientClicked needs nothing but
    // this method.
    if (gradient) m_makeGradient = gradient->GetCheck() ? 1 : 0;
    EnableCtrl(kGradient, true);
    EnableCtrl(kVtRadius, m_makeGradient != 0);
    SetCtrlText(kVtLimit, kxlinestoaxesdialog::LimitText(limits.vt));
}

void KxLinesToAxesDialog::OnGradientClicked()
{
    UpdateRadiusLimits();
}

void KxLinesToAxesDialog::OnListSelect(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    KxProject* project = GetProject();
    // The message carries the sender's window handle, so clicks from another list are ignored.
    if (!m_pList || !project || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0 || click.row >= m_pList->GetItemCount()) return;
    project->ActivateLineAt(static_cast<std::int64_t>(m_pList->GetKey(click.row)));
    NotifyChanged(0, nullptr);
}

void KxLinesToAxesDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    UpdateRadiusLimits();
    NotifyChanged(0, nullptr);
}

// ---- Picking and the preview ----------------------------------------------------------------------------------

int KxLinesToAxesDialog::CatchLine(std::int64_t index)
{
    KxProject* project = GetProject();
    if (index < 0 || !m_pList || !project) return 0;
    // The line is activated before its row is sought, so a picked line without a row still becomes
    // active although the method returns 0.
    project->ActivateLineAt(index);
    const int row = m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(index));
    if (row < 0) return 0;
    // A negative key state means the key is down. With Ctrl held the pick toggles the row's check;
    // without it the pick only makes the row current.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0) {
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
        UpdateRadiusLimits();
    }
    m_pList->SetCurSel(row);
    SetFocus();
    NotifyChanged(0, nullptr);
    return 1;
}

int KxLinesToAxesDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxProject* project = GetProject();
    if (flags != kxlinestoaxesdialog::kLeftPress || !project) return 0;
    // A negative index means that no line was found, and the pick is then reported as not handled.
    const std::int64_t line = project->FindNearestLine(x, y, tolerance);
    return line >= 0 ? CatchLine(line) : 0;
}

void KxLinesToAxesDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                               std::uint32_t colour, double)
{
    KxProject* project = GetProject();
    if (!dc || !project || !m_pList) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QPen previous = dc->GetPen();
    // Without layers both pens fall back to the colour passed in.
    const QPen selection(kxw::ColorFromRef(layers ? layers->GetSelColor() : colour), 1);
    const QPen active(kxw::ColorFromRef(layers ? layers->GetActiveColor(colour) : colour), 1);
    QPen activeDashed = active;
    activeDashed.setStyle(Qt::DashLine);
    const int current = m_pList->GetCurSel();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const bool checked = m_pList->GetCheck(row) != 0;
        // Checked rows and the current row are drawn. The current one gets the active colour,
        // solid if checked and dashed if not; the other checked ones get the selection colour.
        if (!checked && row != current) continue;
        dc->SelectPen(row != current ? selection : checked ? active : activeDashed);
        project->DrawLine(dc, static_cast<std::int64_t>(m_pList->GetKey(row)), pixelX, orgX, pixelY, orgY);
    }
    // The caller's pen is put back, since the device context is used on after this call.
    dc->SelectPen(previous);
}

// ---- OK -------------------------------------------------------------------------------------------------------

void KxLinesToAxesDialog::SelectOnly(const std::vector<int>& rows, const std::vector<int>& checkedRows)
{
    if (!m_pList) return;
    // Item -1 addresses all rows, so the old selection is cleared first. The checks are a separate
    // state and stay.
    m_pList->SetItemState(-1, 0, kxw::LVIS_SELECTED);
    for (const int position : rows)
        m_pList->SetItemState(checkedRows[std::size_t(position)], kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);
}

void KxLinesToAxesDialog::OnOK()
{
    KxProject* project = GetProject();
    if (!project || !UpdateData(true)) return;
    std::vector<int> checkedRows;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) checkedRows.push_back(row);
    // Brings m_makeGradient in line with the lines checked now, so the request below does not
    // carry an outdated flag.
    UpdateRadiusLimits();
    KxLinesToAxes::Request request;
    request.rows = CheckedRows();
    request.hzRadius = kxlinestoaxesdialog::ReadRadius(m_hzRadius);
    request.vtRadius = kxlinestoaxesdialog::ReadRadius(m_vtRadius);
    request.gradient = m_makeGradient != 0;
    request.keepLines = m_keepLines != 0;
    KxLinesToAxes run(Feedback(), kTemplateId);
    const KxLinesToAxes::Outcome outcome = run.Run(*project, m_axes, request);
    // Every refusal leaves the dialog open with the input kept. Name conflicts select the rows
    // concerned, and a radius that is too large moves the focus to its edit.
    switch (outcome.refused) {
    case 0:
        break;
    case KxLinesToAxes::kNamesTwice:
    case KxLinesToAxes::kNamesInProject:
        SelectOnly(outcome.marked, checkedRows);
        return;
    case KxLinesToAxes::kHzRadiusTooLarge:
        GotoDlgCtrl(GetDlgItem(kHzRadius));
        return;
    case KxLinesToAxes::kVtRadiusTooLarge:
        GotoDlgCtrl(GetDlgItem(kVtRadius));
        return;
    default:
        return;
    }
    // The size is read from the window, so it is saved before the task and the dialog end.
    SaveSize();
    EndTask();
    KxTaskDialog::OnOK();
}

void KxLinesToAxesDialog::SaveSize()
{
    // The members are refreshed first because SaveINI is given no values of its own. OnOK calls
    // this only after an accepted run, so a refused one stores nothing.
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
}

void KxLinesToAxesDialog::PostNcDestroy()
{
    // The rows are removed before the base class finishes the teardown. The destructor does the
    // same for a dialog that ends without passing through here.
    if (m_pList) m_pList->DeleteAllItems();
    KxTaskDialog::PostNcDestroy();
}
