/*
 * Registers the dialog's template and drives its live preview. OnInitDialog loads the settings,
 * fills the controls and then calls OnModeChanged, which leads into OnRangeChanged and from there
 * into UpdateLastName or UpdateMaskExample, depending on the mode. A change of mode, range or
 * entry field enters the same chain at its own point, so the later steps rely on m_count,
 * m_firstName and m_lastName from the last OnRangeChanged. OnOK does not use the preview: it reads
 * the controls again and has KxRenumberNames make all names before any of them is committed.
 */
#include "ptnames/ui/KxRenumberDialog.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptnames/KxRenumberNames.h"

#include <vector>

namespace kxrenumberdialog
{
// The position in this array is the combo box index, the value of m_mode and the stored MODE
// setting, so the order must not change.
const char* const kModes[2] = {"Start und Inkrement", "Namensmaske"};
} // namespace kxrenumberdialog

KXW_REGISTER_RESOURCES(KxRenumberDialog)
{
    using D = KxRenumberDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, QStringLiteral("Punktnamen anpassen"));
    d.font(u"Microsoft Sans Serif", 8).size(220, 170);
    KxEditRangeDialog::AddRangeGroup(d, 7, 7, 206);
    d.group(-1, QString::fromUtf8("Neue Namen über")).at(7, 58, 206, 76);
    d.dropList(D::kMode, TabStop).at(15, 70, 100, 60);
    d.label(D::kNewNameLabel, u"&Neuer Name").at(15, 88, 60, 8);
    d.label(D::kFromLabel, u"&Von...").at(120, 72, 90, 8);
    // The start field and the mask field further down share the position 15, 98, and the two
    // read-only result fields overlap as well. OnModeChanged shows one set and hides the other.
    d.edit(D::kStart, QString(), TabStop).at(15, 98, 70, 12);
    d.label(D::kIncrementLabel, u"&Inkrement").at(90, 88, 40, 8);
    d.edit(D::kIncrement, QString(), TabStop).at(90, 98, 24, 12);
    d.spin(D::kIncrementSpin).at(114, 98, 10, 12);
    d.label(D::kToLabel, u"&Bis...").at(130, 88, 78, 8);
    d.edit(D::kLastName).at(130, 98, 76, 12);
    d.edit(D::kMask, QString(), TabStop).at(15, 98, 100, 12);
    d.edit(D::kMaskExample).at(120, 98, 86, 12);
    d.check(D::kZeroes, QString::fromUtf8("Mit &führenden Nullen"), TabStop).at(15, 116, 120, 10);
    d.end();
    d.check(D::kList, u"&Protokoll erstellen", TabStop).at(7, 140, 100, 10);
    d.defButton(IDOK, u"OK").at(106, 152, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(163, 152, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxRenumberDialog, KxEditRangeDialog)
    .onCommand(KxEditRangeDialog::kActiveRadio, &KxRenumberDialog::OnRangeChanged)
    .onCommand(KxEditRangeDialog::kSelectedRadio, &KxRenumberDialog::OnRangeChanged)
    .onCommand(KxEditRangeDialog::kAllRadio, &KxRenumberDialog::OnRangeChanged)
    .onControl(kxm::CBN_SELCHANGE, KxRenumberDialog::kMode, &KxRenumberDialog::OnModeChanged)
    .onControl(kxm::EN_CHANGE, KxRenumberDialog::kStart, &KxRenumberDialog::UpdateLastName)
    .onControl(kxm::EN_CHANGE, KxRenumberDialog::kIncrement, &KxRenumberDialog::UpdateLastName)
    .onCommand(KxRenumberDialog::kZeroes, &KxRenumberDialog::UpdateLastName)
    .onControl(kxm::EN_CHANGE, KxRenumberDialog::kMask, &KxRenumberDialog::UpdateMaskExample);

KxRenumberDialog::KxRenumberDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxEditRangeDialog(kTemplateId, parent, project)
{}

KxRenumberDialog::~KxRenumberDialog() = default;

// Start name, mask and mode are not exchanged here. They are read straight from their controls, so
// UpdateData alone does not bring them up to date.
void KxRenumberDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditRangeDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kIncrement, m_increment);
    kxw::DDX_Check(dx, kZeroes, m_zeroes);
    kxw::DDX_Check(dx, kList, m_list);
}

bool KxRenumberDialog::OnInitDialog()
{
    // Holds back the change handlers while the controls are being filled. Without it they would
    // compute a preview from half-set fields.
    m_ready = false;
    // Defaults go in before the LoadINI calls, so a setting that is not stored keeps its default.
    // The increment is not among the settings and starts at 1 each time.
    m_list = 1;
    m_mask = QStringLiteral("PP_<N>");
    m_increment = 1;
    m_zeroes = 0;
    m_mode = 0;
    LoadINI(QStringLiteral("LIST"), &m_list);
    LoadINI(QStringLiteral("MODE"), &m_mode);
    LoadINI(QStringLiteral("MASK"), &m_mask);
    LoadINI(QStringLiteral("ZEROES"), &m_zeroes);
    LoadINI(1, QStringLiteral("RenumberDialog"));
    // The value becomes a combo box index below, so a stored 5, for example, falls back to 0.
    if (m_mode != 0 && m_mode != 1) m_mode = 0;
    KxEditRangeDialog::OnInitDialog();
    if (auto* list = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kMode))) {
        for (const char* mode : kxrenumberdialog::kModes)
            list->AddString(QString::fromUtf8(mode));
        list->SetCurSel(m_mode);
    }
    if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(kStart))) edit->SetLimitText(KxPointArray::GetNameMaxLen());
    // Two characters are enough for both ends of the spin range set below, -9 and 99.
    if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(kIncrement))) edit->SetLimitText(2);
    for (const int id : {int(kLastName), int(kMaskExample)})
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetReadOnly(true);
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kIncrementSpin))) {
        spin->SetRange(-9, 99);
        spin->SetPos(m_increment);
    }
    // The mask has no entry in DoDataExchange and must be put into its field by hand.
    SetTextOf(kMask, m_mask);
    m_ready = true;
    OnModeChanged();
    return true;
}

// Anything but entry 1 counts as mode 0, including a missing combo box or one without a selection.
int KxRenumberDialog::ChosenMode() const
{
    const auto* list = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(kMode));
    return list && list->GetCurSel() == 1 ? 1 : 0;
}

void KxRenumberDialog::OnModeChanged()
{
    if (!m_ready) return;
    m_mode = ChosenMode();
    const bool counting = m_mode == 0;
    for (const int id :
         {int(kNewNameLabel), int(kStart), int(kIncrementLabel), int(kIncrement), int(kIncrementSpin), int(kLastName)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(counting ? kxm::SW_SHOW : kxm::SW_HIDE);
    for (const int id : {int(kMask), int(kMaskExample)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(counting ? kxm::SW_HIDE : kxm::SW_SHOW);
    // The two range labels stay visible in both modes but carry different texts, so they have to
    // be written again after a switch.
    OnRangeChanged();
}

// Fetches the points of the chosen range and keeps their number and the first and last name, in
// the order RangePoints returns them. An empty range leaves both names empty.
void KxRenumberDialog::OnRangeChanged()
{
    if (!m_ready || !m_pBase) return;
    m_nRange = GetRadioOf(kActiveRadio);
    const std::vector<std::int64_t> points = KxRenumberNames(*m_pBase, Feedback()).RangePoints(m_nRange);
    m_count = static_cast<std::int64_t>(points.size());
    m_firstName = points.empty() ? QString() : m_pBase->GetPointName(points.front(), 0);
    m_lastName = points.empty() ? QString() : m_pBase->GetPointName(points.back(), 0);
    if (ChosenMode() == 0) {
        SetTextOf(kFromLabel, QStringLiteral("&Von %1").arg(m_firstName));
        SetTextOf(kToLabel, QStringLiteral("&Bis %1").arg(m_lastName));
        UpdateLastName();
    } else {
        SetTextOf(kFromLabel, QStringLiteral("Namensmaske"));
        SetTextOf(kToLabel, QStringLiteral("Name: %1").arg(m_firstName));
        UpdateMaskExample();
    }
}

void KxRenumberDialog::UpdateLastName()
{
    if (!m_ready) return;
    // Text that is no number, such as a lone minus sign while typing, counts as 0.
    const int increment = GetTextOf(kIncrement).trimmed().toInt();
    // The leading zeroes option is offered only when counting downwards.
    if (kxw::Wnd* zeroes = GetDlgItem(kZeroes))
        zeroes->ShowWindow(ChosenMode() == 0 && increment < 0 ? kxm::SW_SHOW : kxm::SW_HIDE);
    const QString start = GetTextOf(kStart).trimmed();
    QString last = start;
    // The first point takes the start name itself, so the last one lies count - 1 steps on: 5
    // points with increment 2 give a step of 8. With one point or none the start name is shown
    // unchanged.
    if (!start.isEmpty() && m_count > 1)
        last = KxRenumberNames::StepName(start, static_cast<int>((m_count - 1) * increment), GetCheckOf(kZeroes) != 0);
    SetTextOf(kLastName, last);
}

void KxRenumberDialog::UpdateMaskExample()
{
    if (!m_ready) return;
    const QString mask = GetTextOf(kMask);
    // The example stays empty for an invalid mask or an empty range. Otherwise the mask PP_<N> and
    // the first name 17 show PP_17.
    const bool shown = KxRenumberNames::IsValidMask(mask) && !m_firstName.isEmpty();
    SetTextOf(kMaskExample, shown ? KxRenumberNames::MaskName(mask, m_firstName) : QString());
}

// Makes all names first and commits them only if that worked, so a refused entry leaves the
// project unchanged and the dialog open.
void KxRenumberDialog::OnOK()
{
    if (!m_pBase || !UpdateData(true)) return;
    m_mode = ChosenMode();
    KxRenumberNames::Options options;
    options.mode = m_mode;
    options.start = GetTextOf(kStart).trimmed();
    options.increment = m_increment;
    options.zeroes = m_zeroes;
    options.mask = GetTextOf(kMask);
    KxRenumberNames renumber(*m_pBase, Feedback());
    const std::vector<std::int64_t> points = renumber.RangePoints(m_nRange);
    const QStringList names = renumber.MakeNames(options, points, m_nRange);
    // An empty list means that no names could be made. The focus goes to the field that decides
    // the names in the current mode.
    if (names.isEmpty()) {
        if (kxw::Wnd* focus = GetDlgItem(m_mode == 1 ? kMask : kStart)) focus->SetFocus();
        return;
    }
    // The member is what SaveINI stores, so a mask typed before switching to counting does not
    // replace the stored one.
    if (m_mode == 1) m_mask = options.mask;
    renumber.Commit(points, names, m_list);
    SaveINI(1);
    EndDialog(IDOK);
}

// Goes directly to KxDialog, past the handlers of the classes in between, because this dialog runs
// modally and not as a task.
void KxRenumberDialog::OnCancel()
{
    KxDialog::OnCancel();
}
