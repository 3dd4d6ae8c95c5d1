// KxDXFLoadPage1: the file, layers, coordinate range, factor and the new plan's name and scale.

#include "imex/ui/KxDXFLoadPage1.h"

#include "drawing/KxDrawScales.h"
#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <QAction>
#include <QToolBar>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace
{
// These string ids share numbers with controls and with the page's template (10170 is all three).
// They do not meet, because strings are looked up through the string table and controls through
// GetDlgItem.
constexpr unsigned kDxfLoadPage1RangesId = 10170;
constexpr unsigned kDxfLoadPage1DefaultNameId = 10171;
constexpr unsigned kDxfLoadPage1SizeId = 10172;
constexpr unsigned kDxfLoadPage1Picture = 1085;
constexpr int kDxfLoadPage1HelpId = 10170;
// The lock bar: child, visible; tool tips, no divider, not aligned to the parent, flat; at least 24 pixels wide.
constexpr std::uint32_t kDxfLoadPage1BarStyle = 0x40000000u | 0x10000000u;
constexpr std::uint32_t kDxfLoadPage1BarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u | 0x0800u;
constexpr int kDxfLoadPage1BarWidth = 24;

QString DxfLoadPage1Number(double value)
{
    return QString::number(value, 'f', 3);
}
} // namespace

KXW_REGISTER_RESOURCES(KxDXFLoadPage1)
{
    using P = KxDXFLoadPage1;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    KxCommandIcons::Register(r, module, {{P::kLockButton, "system-lock-screen"}});
    r.AddString(module, P::kLockButton, QStringLiteral("Koordinatenbereich ent-/sperren"));
    // The order of the entries is the meaning of m_rangeChoice: UpdateRange uses the index to pick
    // from its array of rectangles, so both must be changed together.
    r.AddString(module, kDxfLoadPage1RangesId, QStringLiteral("Alle Elemente|DXF-Extents|Aktuelle Ansicht"));
    r.AddString(module, kDxfLoadPage1DefaultNameId, QStringLiteral("Planname"));
    // UpdatePlanSize fills the two places with the width first and then the height.
    r.AddString(module, kDxfLoadPage1SizeId, QString::fromUtf8("Plangröße %.2f X %.2f cm"));
    r.AddString(module, P::kNoNameId, QStringLiteral("Bitte geben Sie einen Plannamen ein."));
    r.AddString(module, P::kBadScaleId, QString::fromUtf8("Bitte geben Sie eine gültige Maßstabszahl (z.B. 100) ein."));
    // The four range fields start read-only, in line with m_lock starting at 1. The hidden label
    // kLockPlace only reserves the id that MakeLockBar gives to the tool bar.
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, u"Plan")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(228, 220)
                            .label(10165, u"DXF-Datei")
                            .edit(P::kFileEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                            .check(P::kLayerTableCheck, QString::fromUtf8("&Layereinstellungen aus DXF-Table übernehmen"))
                            .label(10170, QString::fromUtf8("&Priorität für alle Layer (0-9)"))
                            .edit(P::kPriorityEdit)
                            .spin(P::kPrioritySpin)
                            .group(10171, u"Koordinatenbereich")
                            .dropList(P::kRangeCombo)
                            .label(P::kLockPlace, u"", kxw::tpl::Hidden)
                            .edit(P::kMinXEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                            .edit(P::kMinYEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                            .edit(P::kMaxXEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                            .edit(P::kMaxYEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                            .check(P::kInsideCheck, u"Nur &innen liegende Elemente")
                            .end()
                            .label(10184, QString::fromUtf8("&Faktor für die DXF-Koordinaten"))
                            .edit(P::kFactorEdit)
                            .group(P::kPlanGroup, u"Neuer Plan")
                            .label(10179, u"&Planname")
                            .edit(P::kNameEdit)
                            .label(10181, QString::fromUtf8("&Maßstab  1 :"))
                            .edit(P::kScaleEdit)
                            .label(P::kSizeText, u"")
                            .end());
}

// Changes to the edits are also reported when the page sets their text itself. The handlers for
// factor and scale therefore test m_guard to tell the page's own writes from the user's typing.
KXW_MAP(KxDXFLoadPage1, KxPropertyPage)
    .onControl(kxm::CBN_SELCHANGE, KxDXFLoadPage1::kRangeCombo, &KxDXFLoadPage1::OnRangeChosen)
    .onControl(kxm::EN_CHANGE, KxDXFLoadPage1::kFactorEdit, &KxDXFLoadPage1::OnFactorChanged)
    .onControl(kxm::EN_CHANGE, KxDXFLoadPage1::kScaleEdit, &KxDXFLoadPage1::OnScaleChanged)
    .onCommand(KxDXFLoadPage1::kLockButton, &KxDXFLoadPage1::OnLockRange);

KxDXFLoadPage1::KxDXFLoadPage1()
    : KxPropertyPage(kTemplateId), m_planName(kxw::StringTable::Load(kDxfLoadPage1DefaultNameId)),
      m_range(0.0, 0.0, 100.0, 100.0)
{}

// Only stores the values, so it has to run before the page is created: OnInitDialog selects the
// range choice and UpdateRange then derives the shown range from the three rectangles. They stay
// in DXF units here; the factor is applied to a copy later.
void KxDXFLoadPage1::SetFileInfo(const QString& path, double scaleFactor, const KxRect& extents,
                                 const KxRect& headerExtents, const KxRect& view)
{
    m_path = path;
    m_scaleText = KxDrawScales::FormatScale(scaleFactor, 0);
    m_extents = extents;
    m_headerExtents = headerExtents;
    m_view = view;
    m_range = headerExtents;
    // The element extent inside the file's extents: those are the range to start with.
    m_rangeChoice = extents.IsCoveredBy(headerExtents) ? 1 : 0;
    // Only the last suffix is dropped: "haus.eg.dxf" gives the name "haus.eg". With an empty path
    // the name set before stays.
    if (!path.isEmpty()) m_planName = QFileInfo(path).completeBaseName();
}

// Moves the fields to the members and back. The range values and the plan size are not part of it:
// UpdateRange and UpdatePlanSize write them, and GetPlacement reads the typed range itself.
void KxDXFLoadPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFileEdit, m_path);
    kxw::DDX_Check(dx, kLayerTableCheck, m_layerTable);
    kxw::DDX_Text(dx, kPriorityEdit, m_priority);
    // The range check belongs directly behind the exchange of its own field, so that a refused
    // value is tied to the priority edit.
    kxw::DDV_MinMaxInt(dx, m_priority, 0, 9);
    kxw::DDX_Check(dx, kInsideCheck, m_onlyInside);
    kxw::DDX_Text(dx, kNameEdit, m_planName);
    kxw::DDX_Text(dx, kScaleEdit, m_scaleText);
    kxw::DDX_CBIndex(dx, kRangeCombo, m_rangeChoice);
    if (dx.m_bSaveAndValidate) {
        kxw::DDX_Text(dx, kFactorEdit, m_factorText);
        // The factor is exchanged as text so that half-typed input does no harm to m_factor. "2.5"
        // is taken; a blank field, "0" or "abc" (which parses as 0) leaves the last usable factor
        // in force. Negative factors pass, as only the magnitude is tested.
        const double factor = m_factorText.trimmed().toDouble();
        if (!m_factorText.trimmed().isEmpty() && std::fabs(factor) > 1e-8) m_factor = factor;
    } else {
        m_factorText = DxfLoadPage1Number(m_factor);
        kxw::DDX_Text(dx, kFactorEdit, m_factorText);
    }
}

bool KxDXFLoadPage1::OnInitDialog()
{
    // Filling the edits must not look like typing. Without the guard OnFactorChanged would
    // recalculate from a half-filled page, and OnScaleChanged would set m_userScale and so switch
    // off the fitted scale.
    m_guard = true;
    const bool focus = KxPropertyPage::OnInitDialog();
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kRangeCombo))) {
        for (const QString& entry : kxw::StringTable::Load(kDxfLoadPage1RangesId).split(u'|'))
            combo->AddString(entry);
        // The selection must be set before UpdateRange below, which reads the choice back from the
        // combo box.
        combo->SetCurSel(m_rangeChoice);
    }
    // Without a layer table in the file the box is disabled and off; with one it starts ticked.
    // Control and member are set alike, since the next UpdateData(true) reads the control back.
    if (kxw::Wnd* check = GetDlgItem(kLayerTableCheck)) check->EnableWindow(m_hasLayerTable != 0);
    SetCheckOf(kLayerTableCheck, m_hasLayerTable ? 1 : 0);
    m_layerTable = m_hasLayerTable ? 1 : 0;
    m_guard = false;
    UpdateRange();
    m_userScale = false;
    // The bar has to exist before ShowLock, which sets the pressed state of its button.
    MakeLockBar();
    ShowLock();
    if (m_mode == 1) {
        for (unsigned id : {kLayerTableCheck, kPlanGroup, 10179u, kNameEdit, 10181u, kScaleEdit, kSizeText})
            if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(kxm::SW_HIDE);
    }
    return focus;
}

// Derives the range from the chosen rectangle, times the factor, then shows it and refits the
// scale. It starts from the unscaled rectangle each time, so factors do not pile up: a width of 20
// gives 40 with factor 2 and 60 with factor 3 afterwards. Values typed into the four fields are
// overwritten. Without a window only m_range is set.
void KxDXFLoadPage1::UpdateRange()
{
    if (GetWidget()) UpdateData(true);
    const KxRect* ranges[] = {&m_extents, &m_headerExtents, &m_view};
    // An index outside 0 to 2, such as -1 for no selection, falls back to the extents of all
    // elements.
    m_range = *ranges[m_rangeChoice >= 0 && m_rangeChoice < 3 ? m_rangeChoice : 0];
    m_range.ScaleRect(m_factor);
    if (!GetWidget()) return;
    SetDlgItemText(kMinXEdit, DxfLoadPage1Number(m_range.left));
    SetDlgItemText(kMinYEdit, DxfLoadPage1Number(m_range.bottom));
    SetDlgItemText(kMaxXEdit, DxfLoadPage1Number(m_range.right));
    SetDlgItemText(kMaxYEdit, DxfLoadPage1Number(m_range.top));
    if (!m_userScale) {
        // Writing the fitted scale would otherwise reach OnScaleChanged, count as typed and stop
        // every later fit.
        m_guard = true;
        const QString scale =
            KxDrawScales::FormatScale(KxDrawScales::FitScale(m_range.Width(), m_range.Height(), 0.5), 0);
        if (GetDlgItemText(kScaleEdit) != scale) SetDlgItemText(kScaleEdit, scale);
        m_scaleText = scale;
        m_guard = false;
    }
    UpdatePlanSize();
}

// Replaces the hidden label by a tool bar with the lock button and makes room for it in the row of
// the range choice.
void KxDXFLoadPage1::MakeLockBar()
{
    kxw::Wnd* place = GetDlgItem(kLockPlace);
    kxw::Wnd* combo = GetDlgItem(kRangeCombo);
    if (!place || !combo) return;
    // The bar takes over the label's id, so the label goes first; two children with one id would
    // make GetDlgItem ambiguous.
    place->DestroyWindow();
    if (!m_lockBar.CreateEx(this, kDxfLoadPage1BarCtrlStyle, kDxfLoadPage1BarStyle, kLockPlace)) return;
    m_lockBar.SetButtons({kLockButton});
    if (QAction* lock = m_lockBar.FindButton(kLockButton)) {
        lock->setCheckable(true);
        lock->setIcon(KxCommandIcons::Icon(kLockButton));
        lock->setToolTip(kxw::StringTable::Load(kLockButton));
    }
    // The bar takes the end of the range choice's row, the choice keeps the rest of it.
    QSize needed(kDxfLoadPage1BarWidth, kDxfLoadPage1BarWidth);
    if (auto* widget = qobject_cast<QToolBar*>(m_lockBar.GetWidget())) {
        widget->setToolButtonStyle(Qt::ToolButtonIconOnly);
        widget->setIconSize(QSize(16, 16));
        needed = needed.expandedTo(widget->sizeHint());
        widget->setMinimumSize(needed);
    }
    // QRect::right() is the last pixel inside, hence the + 1 for the bar. With a row from 10 to
    // 109 and a bar 24 wide, the combo box shrinks by 28 and ends at 81, and the bar covers 86 to
    // 109, which leaves a gap of 4 pixels.
    const QRect row = ScreenToClient(combo->GetWindowRect());
    combo->MoveWindow(row.adjusted(0, 0, -(needed.width() + 4), 0));
    m_lockBar.MoveWindow(QRect(QPoint(row.right() + 1 - needed.width(), row.center().y() - needed.height() / 2), needed));
}

// Toggles the lock. Locking again keeps the tick and the typed values; the values last until the
// next UpdateRange. m_onlyInside follows the tick at the next UpdateData(true).
void KxDXFLoadPage1::OnLockRange()
{
    m_lock = m_lock ? 0 : 1;
    ShowLock();
    // Typed values only count for elements inside them.
    if (!m_lock) SetCheckOf(kInsideCheck, 1);
}

void KxDXFLoadPage1::ShowLock()
{
    for (unsigned id : {kMinXEdit, kMinYEdit, kMaxXEdit, kMaxYEdit})
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetReadOnly(m_lock != 0);
    // A checkable action flips itself when clicked. Setting it from m_lock keeps the member in
    // charge, and setChecked does not trigger the command again.
    if (QAction* lock = m_lockBar.FindButton(kLockButton)) lock->setChecked(m_lock != 0);
}

// Reads the field directly, so the number is current while the user types. Text that is no number
// gives 0, which UpdatePlanSize turns away.
double KxDXFLoadPage1::ScaleNumber() const
{
    return (GetWidget() ? GetDlgItemText(kScaleEdit) : m_scaleText).trimmed().toDouble();
}

void KxDXFLoadPage1::UpdatePlanSize()
{
    const double scale = ScaleNumber();
    // This keeps the division below from a zero scale; the size shown last stays until the number
    // is usable.
    if (scale < 1e-4 || !GetWidget()) return;
    // A range 50 units wide gives 50 / 200 * 100 = 25 cm at 1 : 200. The absolute values cover a
    // range turned over by a negative factor.
    SetDlgItemText(kSizeText, kxw::Format(kxw::StringTable::Load(kDxfLoadPage1SizeId),
                                          std::fabs(m_range.Width()) / scale * 100.0,
                                          std::fabs(m_range.Height()) / scale * 100.0));
}

void KxDXFLoadPage1::OnRangeChosen()
{
    UpdateRange();
}

void KxDXFLoadPage1::OnFactorChanged()
{
    if (m_guard) return;
    // An emptied field gets the last usable factor back, under the guard because this write is a
    // change too.
    if (GetDlgItemText(kFactorEdit).trimmed().isEmpty()) {
        m_guard = true;
        SetDlgItemText(kFactorEdit, DxfLoadPage1Number(m_factor));
        m_guard = false;
    }
    UpdateRange();
}

void KxDXFLoadPage1::OnScaleChanged()
{
    if (m_guard) return;
    // From the first typed scale on, UpdateRange leaves the scale alone and only the plan size
    // follows the range.
    m_userScale = true;
    UpdatePlanSize();
}

bool KxDXFLoadPage1::CheckInput()
{
    if (GetWidget()) UpdateData(true);
    // A back scene has no name or scale fields on show, so there is nothing the user could
    // correct.
    if (m_mode == 1) return true;
    if (m_planName.trimmed().isEmpty()) {
        QueryBox(QStringLiteral("DrawImEx"), kDxfLoadPage1HelpId, kDxfLoadPage1Picture, 0, kNoNameId);
        return false;
    }
    const double scale = m_scaleText.trimmed().toDouble();
    // Written as a negated comparison so that NaN fails as well; blank text parses as 0 and fails
    // too. The division below therefore never meets zero.
    if (!(scale >= 0.001)) {
        QueryBox(QStringLiteral("DrawImEx"), kDxfLoadPage1HelpId, kDxfLoadPage1Picture, 0, kBadScaleId);
        return false;
    }
    return KxDrawScales::CheckScale(1.0 / scale, 1, KxFeedback::Default()) != 0;
}

// Writes eight values, so the caller's array must hold that many. With "only inside" ticked it
// also puts the typed values into m_range, so GetRange returns them only after this call.
void KxDXFLoadPage1::GetPlacement(double out[8])
{
    if (GetWidget()) UpdateData(true);
    if (m_onlyInside && GetWidget())
        m_range.SetRect(GetDlgItemText(kMinXEdit).toDouble(), GetDlgItemText(kMinYEdit).toDouble(),
                        GetDlgItemText(kMaxXEdit).toDouble(), GetDlgItemText(kMaxYEdit).toDouble());
    const double scale = m_scaleText.trimmed().toDouble();
    // Plan centimetres per drawing unit: scale 200 gives 0.5, so a range of 50 by 20 becomes a
    // plan of 25 by 10. A and d are both this factor and b and c are 0, that is, equal scaling
    // without rotation. A scale that is not positive gives 1.
    const double f = scale > 0.0 ? 100.0 / scale : 1.0;
    out[0] = m_range.left;
    out[1] = m_range.bottom;
    out[2] = f;
    out[3] = 0.0;
    out[4] = 0.0;
    out[5] = f;
    out[6] = m_range.Width() * f;
    out[7] = m_range.Height() * f;
}
