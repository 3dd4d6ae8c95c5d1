/*
 * Couples a station shift with the new station at a chosen place on an alignment, so that editing
 * either field rewrites the other. The place is a main point chosen by number or a project point
 * that is typed or clicked, and both ways end in setting m_current, the station that the two
 * fields are related to. The dialog's own writes clear m_bReady for their duration, which keeps
 * the change handlers from answering them. The alignment itself is only read: the owner fetches
 * the shift with GetShift, and Draw supplies the preview for the view.
 */
#include "axistasks/ui/KxStatAShiftDialog.h"

#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QPen>

namespace kxstatashiftdialog
{
constexpr int kDecimals = 4;
/// Pixels of a chord in the preview.
constexpr double kChordTolerance = 0.5;

QString ModeWord(int mode)
{
    return mode == KxStatAShiftDialog::kPoint ? QStringLiteral("Punkt") : QStringLiteral("Hauptpunkt");
}
} // namespace kxstatashiftdialog

KXW_REGISTER_RESOURCES(KxStatAShiftDialog)
{
    using D = KxStatAShiftDialog;
    kxw::Dlg d(D::kTemplateId, u"Stationsverschiebung");
    d.font(u"Microsoft Sans Serif", 8).size(220, 96);
    d.label(D::kPointLabel, u"Station im").at(7, 9, 40, 8);
    d.dropList(D::kMode).at(48, 7, 56, 60);
    // The number edit with its spin button and the name edit share the same place; SetTexts shows
    // the one that fits the mode. The spin button writes its position into the number edit, so a
    // click on it reaches OnNumberChanged like typing.
    d.edit(D::kNumber).at(108, 7, 30, 12).spin(D::kSpin, kxw::tpl::Style(kxw::ws::UdsSetBuddyInt)).at(138, 7, 10, 12);
    d.edit(D::kPointName).at(108, 7, 40, 12);
    d.edit(D::kCurrent, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(148, 7, 66, 12);
    d.label(D::kShiftLabel, u"Stations&verschiebung (m)").at(7, 27, 130, 8);
    d.edit(D::kShift).at(148, 25, 66, 12);
    d.label(D::kNewValueLabel, u"Neue Station im Hauptpunkt 1").at(7, 43, 130, 8);
    d.edit(D::kNewValue).at(148, 41, 66, 12);
    d.label(D::kNote, u"Alle Stationen der Achse werden um den gleichen Betrag verschoben.").at(7, 58, 206, 16);
    d.defButton(IDOK, u"OK").at(108, 78, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(164, 78, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxStatAShiftDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELCHANGE, KxStatAShiftDialog::kMode, &KxStatAShiftDialog::OnModeChanged)
    .onControl(kxm::EN_CHANGE, KxStatAShiftDialog::kNumber, &KxStatAShiftDialog::OnNumberChanged)
    .onControl(kxm::EN_CHANGE, KxStatAShiftDialog::kPointName, &KxStatAShiftDialog::OnPointNameChanged)
    .onControl(kxm::EN_CHANGE, KxStatAShiftDialog::kShift, &KxStatAShiftDialog::OnShiftChanged)
    .onControl(kxm::EN_CHANGE, KxStatAShiftDialog::kNewValue, &KxStatAShiftDialog::OnNewValueChanged);

KxStatAShiftDialog::KxStatAShiftDialog(KxCoorBase* project, const KxAxis& axis, QPoint screenPosition, kxw::Wnd* parent,
                                       kxw::Wnd* owner)
    : KxTaskDialog(kTemplateId, parent), m_position(screenPosition), m_axis(axis)
{
    // m_position and m_axis are bound in the initialiser list, before Create makes the window
    // whose OnInitDialog uses them.
    m_pBase = project;
    SetOwnerWnd(owner);
    Create(kTemplateId, parent);
    m_nWanted = kWantPoint;
}

double KxStatAShiftDialog::GetShift() const
{
    // The text is parsed only after a confirmed OK, so callers must compare with kNoShift before
    // they apply the result.
    return m_bOK ? GetDouble(m_shiftText, 0, 0, 1) : kNoShift;
}

void KxStatAShiftDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kShift, m_shiftText);
}

bool KxStatAShiftDialog::OnInitDialog()
{
    m_mode = kMainPoint;
    m_mainPoint = 1;
    m_shiftText = QStringLiteral("0.0000");
    m_nHotPoint = -1;
    m_pointName.clear();
    SetTopLeft(m_position.x(), m_position.y(), nullptr);
    KxTaskDialog::OnInitDialog();
    m_bReady = 0;
    if (auto* mode = GetDlgItemAs<kxw::ComboBox>(kMode)) {
        // The strings are added in the order of the Mode values, because OnModeChanged compares
        // the list index with kPoint directly.
        mode->AddString(kxstatashiftdialog::ModeWord(kMainPoint));
        mode->AddString(kxstatashiftdialog::ModeWord(kPoint));
        mode->SetCurSel(kMainPoint);
    }
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kSpin))
        spin->SetRange(1, static_cast<int>(m_axis.GetHzElementCount() + 1));
    m_bReady = 1;
    SetTexts();
    SelectMainPoint(1);
    return true;
}

void KxStatAShiftDialog::SetTexts()
{
    const QString what = m_mode == kPoint ? m_pointName : QString::number(m_mainPoint);
    // The old value is restored instead of setting 1, so a call made while the dialog is still
    // being filled leaves the handlers off.
    const int initialised = m_bReady;
    m_bReady = 0;
    // Both markers are replaced in one pass, so a point name that itself contains %1 is shown
    // unchanged.
    SetTextOf(kNewValueLabel, QStringLiteral("Neue Station im %1 %2").arg(kxstatashiftdialog::ModeWord(m_mode), what));
    const bool point = m_mode == kPoint;
    if (kxw::Wnd* w = GetDlgItem(kNumber)) w->ShowWindow(point ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (kxw::Wnd* w = GetDlgItem(kSpin)) w->ShowWindow(point ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (kxw::Wnd* w = GetDlgItem(kPointName)) w->ShowWindow(point ? kxm::SW_SHOW : kxm::SW_HIDE);
    m_bReady = initialised;
}

// Writes a number with four decimals without waking the change handlers. Otherwise a write to
// kShift would run OnShiftChanged, which writes kNewValue while the user is still typing there.
void KxStatAShiftDialog::WriteQuietly(int id, double value)
{
    const int initialised = m_bReady;
    m_bReady = 0;
    SetTextOf(id, FormatDouble(value, kxstatashiftdialog::kDecimals));
    m_bReady = initialised;
}

void KxStatAShiftDialog::Redraw()
{
    if (GetParent()) NotifyChanged(0, nullptr);
}

void KxStatAShiftDialog::SelectMainPoint(std::int64_t n)
{
    const std::int64_t count = m_axis.GetHzElementCount();
    if (n < 1 || n > count + 1) return;
    m_mainPoint = n;
    const int initialised = m_bReady;
    m_bReady = 0;
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kSpin)) spin->SetPos(static_cast<int>(n));
    if (GetTextOf(kNumber).trimmed() != QString::number(n)) SetTextOf(kNumber, QString::number(n));
    m_bReady = initialised;
    // Main point n is the start of element n, and the last one is the end of the last element.
    // With three elements, n = 3 reads the start of index 2 and n = 4 reads the end of the same
    // index 2.
    const KxHzElement& element = *m_axis.GetHzElement(std::min(n, count) - 1);
    m_current = n <= count ? element.GetStartStation() : element.GetEndStation();
    WriteQuietly(kCurrent, m_current);
    // The shift is kept when the point changes and the new station follows: at station 250 with a
    // shift of 5 it becomes 255.0000.
    WriteQuietly(kNewValue, m_current + GetDoubleOf(kShift));
    SetTexts();
    Redraw();
}

int KxStatAShiftDialog::SelectPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    if (index < 0 || !project || index >= project->GetPointCount()) return 0;
    const KxPoint3D p = project->GetPoint3D(index);
    double first = 0.0, last = 0.0;
    m_axis.GetMinMaxStation(&first, &last, 1);
    double result[2] = {0.0, 0.0};
    // The search covers the alignment's station range and 5 m to both sides. Only a return of
    // exactly 1 takes the point; after another result the earlier point, name and station stay.
    // The station is read from result[1].
    const int found = m_axis.GetStation(p.x, p.y, first, last, -kSearchWidth, kSearchWidth, result, nullptr);
    int taken = 0;
    if (found == 1) {
        m_nHotPoint = index;
        m_pointName = project->GetPointName(index, 0).trimmed();
        const int initialised = m_bReady;
        m_bReady = 0;
        if (GetTextOf(kPointName) != m_pointName) SetTextOf(kPointName, m_pointName);
        m_bReady = initialised;
        SetTexts();
        m_current = result[1];
        WriteQuietly(kCurrent, m_current);
        WriteQuietly(kNewValue, m_current + GetDoubleOf(kShift));
        taken = 1;
    }
    Redraw();
    return taken;
}

int KxStatAShiftDialog::CatchPoint(std::int64_t index)
{
    // Point clicks in the view count only in point mode; otherwise 0 reports the click as not
    // taken.
    if (m_mode != kPoint) return 0;
    return SelectPoint(index);
}

void KxStatAShiftDialog::OnModeChanged()
{
    if (!m_bReady) return;
    m_mode = GetIndexOf(kMode) == kPoint ? kPoint : kMainPoint;
    SetTexts();
    Redraw();
}

void KxStatAShiftDialog::OnNumberChanged()
{
    if (!m_bReady) return;
    // A number outside 1 to element count + 1 is ignored by SelectMainPoint, so the last valid
    // point stays while the user is typing.
    SelectMainPoint(GetIntOf(kNumber));
}

void KxStatAShiftDialog::OnPointNameChanged()
{
    if (!m_bReady) return;
    KxProject* project = GetProject();
    if (!project) return;
    // The lookup runs at each change of the text, so a name is tried while it is being typed.
    // SelectPoint turns down a negative index and keeps the earlier point.
    SelectPoint(project->GetPointIndex(GetTextOf(kPointName).trimmed(), nullptr));
}

void KxStatAShiftDialog::OnShiftChanged()
{
    if (!m_bReady) return;
    WriteQuietly(kNewValue, m_current + GetDoubleOf(kShift));
}

void KxStatAShiftDialog::OnNewValueChanged()
{
    if (!m_bReady) return;
    // The inverse of OnShiftChanged: with the current station 100, a new station of 102.5 gives
    // the shift 2.5000.
    WriteQuietly(kShift, GetDoubleOf(kNewValue) - m_current);
}

void KxStatAShiftDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // Set before the base class handles OK, so that GetShift already gives the entered value to
    // code called from there. If UpdateData fails, the dialog stays unconfirmed.
    m_bOK = 1;
    KxTaskDialog::OnOK();
}

void KxStatAShiftDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double size)
{
    static_cast<void>(size);
    const std::int64_t count = m_axis.GetHzElementCount();
    // Without elements the index below would become -1, so nothing is drawn.
    if (!dc || count == 0) return;
    const QPen previous = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    const auto drawElement = [&](std::int64_t i, double offset) {
        const KxHzElement& element = *m_axis.GetHzElement(i);
        element.Draw(*dc, pixelX, orgX, pixelY, orgY, element.GetStartStation(), element.GetEndStation(), 0.0,
                     kxstatashiftdialog::kChordTolerance, offset);
    };
    if (m_mode == kMainPoint) {
        // The last main point has no element of its own and shows the last element, as in
        // SelectMainPoint.
        drawElement(std::min(m_mainPoint, count) - 1, 0.0);
    } else {
        // Each element is drawn twice, offset by 5 m to either side, which outlines the search
        // band. The connecting line runs from the picked point to the alignment at m_current and
        // is left out if GetPosition returns a negative value.
        for (std::int64_t i = 0; i < count; ++i) {
            drawElement(i, -kSearchWidth);
            drawElement(i, kSearchWidth);
        }
        KxProject* project = GetProject();
        double x = 0.0, y = 0.0, direction[4] = {};
        if (m_nHotPoint >= 0 && project && m_axis.GetPosition(m_current, 0.0, &x, &y, direction, 0) >= 0) {
            const KxPoint3D p = project->GetPoint3D(m_nHotPoint);
            dc->MoveTo(GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY));
            dc->LineTo(GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY));
        }
    }
    // The caller's pen is put back, since the device context is shared with the rest of the
    // drawing.
    dc->SelectPen(previous);
}
