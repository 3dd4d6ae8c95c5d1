/*
 * Lets the user edit one staff through a list of values and a single edit that mirrors the
 * selected row. Typed text lives in the list until OnOK moves it into m_copy; the number of scales
 * goes there earlier, when a division is opened. The division dialog writes to m_copy too, so
 * cancelling this dialog drops its changes as well. The caller's staff is written at the very end
 * of OnOK, after the values, the scale lengths and the file name have been checked in that order.
 */
#include "staves/ui/KxStaffDialog.h"

#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "staves/KxStaves.h"
#include "staves/KxStavesTexts.h"
#include "staves/ui/KxStaffScaleDialog.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <cmath>

namespace
{
// Must match the labels in string 22326 and the order of GetValueTexts, since labels and values
// are paired by row.
constexpr int kRows = 7;
// Counted from 0: the fourth label of 22326, the number of scales.
constexpr int kScalesRow = 3;

bool SamePath(const QString& a, const QString& b)
{
    // Relative paths are resolved against the current directory first, so a bare file name and its
    // full path can compare equal.
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}
} // namespace

KXW_REGISTER_RESOURCES(KxStaffDialog)
{
    using D = KxStaffDialog;
    kxw::Dlg d(D::kTemplateId, u"Nivellierlatte");
    d.font(u"Microsoft Sans Serif", 8).size(250, 170);
    d.label(D::kList, u"L").at(7, 7, 170, 100);
    // The two hidden labels only reserve places; OnInitDialog puts the one-scale and the two-scale
    // picture there by these ids.
    d.label(22335, u"", kxw::tpl::Hidden).at(185, 7, 25, 100);
    d.label(22336, u"", kxw::tpl::Hidden).at(212, 7, 30, 100);
    d.label(D::kLabel, u"").at(7, 114, 170, 8);
    d.edit(D::kValue).at(7, 124, 170, 12);
    d.button(D::kLeft, u"&Links...").at(7, 148, 50, 14);
    d.button(D::kRight, u"&Rechts...").at(62, 148, 50, 14);
    d.defButton(IDOK, u"OK").at(133, 148, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(188, 148, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxStaffDialog, KxDialog)
    .on(kxm::ListClick, &KxStaffDialog::OnListClick)
    .on(kxm::ListChanged, &KxStaffDialog::OnListChanged)
    .onControl(kxm::EN_CHANGE, KxStaffDialog::kValue, &KxStaffDialog::OnChangeValue)
    .onCommand(KxStaffDialog::kLeft, &KxStaffDialog::OnLeft)
    .onCommand(KxStaffDialog::kRight, &KxStaffDialog::OnRight);

KxStaffDialog::KxStaffDialog(KxStaff& staff, bool isNew, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_staff(staff), m_new(isNew)
{
    if (parent)
        SetTopLeft(3, 3, parent);
}

KxStaffDialog::~KxStaffDialog() = default;

void KxStaffDialog::FillValueList(KxListCtrl& list, const KxStaff& staff)
{
    list.DeleteAllItems();
    const QStringList labels = kxstaves::Text(22326).split(u'|');
    const QStringList values = staff.GetValueTexts();
    // QStringList::value gives an empty string for a missing index, so a short label or value list
    // leaves blanks instead of reading out of range.
    for (int row = 0; row < kRows; ++row)
        list.InsertItem(row, labels.value(row) + u'|' + values.value(row), std::uint64_t(row));
}

QString KxStaffDialog::GetStaffInfoText(const KxStaff& staff, bool withFolder)
{
    const QStringList formats = kxstaves::Text(22327).split(u'|');
    QStringList lines{staff.GetDateText(), kxw::Format(formats.value(0), staff.GetLength()),
                      kxw::Format(formats.value(1), staff.GetScales())};
    if (staff.GetScales() > 1)
        lines << kxw::Format(formats.value(2), std::abs(staff.GetStaffConstant()));
    if (withFolder)
        lines << kxw::Format(formats.value(3), staff.GetCalibFolder());
    return lines.join(u'\n');
}

bool KxStaffDialog::OnInitDialog()
{
    // From here on the dialog reads and changes the copy; m_staff stays as it was until OnOK.
    m_staff.Copy(m_copy);
    ReplaceControl(22335, &m_one);
    ReplaceControl(22336, &m_two);
    const bool result = KxDialog::OnInitDialog();
    SetWindowText(kxstaves::TextPart(22323, m_new ? 0 : 1));
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(unsigned(kList), this, nullptr)) {
        // Without a list the dialog still opens; the other methods test m_list, and ListValues
        // then returns no values.
        m_list.reset();
        return result;
    }
    m_list->SetTitle(22324, 1.0);
    m_list->EnableEdit(QStringLiteral("|") + kxstaves::TextPart(22332, 1), nullptr, 2, 1, 0);
    m_list->ShowTooltips(22332, 1);
    FillValueList(*m_list, m_copy);
    Validate();
    UpdateScales();
    ShowRow(0);
    GotoDlgCtrl(kValue, 0);
    return false;
}

QStringList KxStaffDialog::ListValues() const
{
    QStringList values;
    for (int row = 0; m_list && row < kRows; ++row)
        values << m_list->GetItemText(row, 1);
    return values;
}

void KxStaffDialog::ShowRow(int row)
{
    if (!m_list || row < 0 || row >= kRows)
        return;
    m_row = row;
    if (m_list->GetCurSel() != row)
        m_list->SetCurSel(row);
    // Filling the edit can raise the same change message as typing. The flag makes OnChangeValue
    // ignore it, so showing a row does not write back into the list.
    m_showing = true;
    SetTextOf(kLabel, m_list->GetItemText(row, 0));
    SetTextOf(kValue, m_list->GetItemText(row, 1));
    m_showing = false;
}

void KxStaffDialog::UpdateScales()
{
    // The text in the list decides, not m_copy, so the button and the picture follow a number that
    // has just been typed.
    const int scales = m_list ? int(GetInt(m_list->GetItemText(kScalesRow, 1))) : 1;
    if (kxw::Wnd* right = GetDlgItem(kRight))
        right->EnableWindow(scales == 2);
    KxStaffPicture::ShowFor(scales, m_one, m_two);
}

void KxStaffDialog::OnChangeValue()
{
    if (m_showing || !m_list)
        return;
    m_list->SetItemText(m_row, 1, GetTextOf(kValue));
    // Only the number of scales is checked while typing, because the right button and the picture
    // depend on it; the other rows wait for a later Validate.
    if (m_row != kScalesRow)
        return;
    Validate();
    UpdateScales();
}

kxw::LRESULT KxStaffDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    // A click on the row already shown is ignored, so the edit is not filled again.
    if (m_list && m_list->GetCurSel() >= 0 && m_list->GetCurSel() != m_row)
        ShowRow(m_list->GetCurSel());
    return 0;
}

kxw::LRESULT KxStaffDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    // A value edited in the list itself: the edit below and the scales follow it.
    ShowRow(m_row);
    UpdateScales();
    return 0;
}

bool KxStaffDialog::Validate()
{
    // The numbers found are also the part numbers in 22329: 1 and 4 append the sentences on the
    // staff number and on the scales. A value can be unusual without being refused; the message
    // then appears and the result is still true.
    bool refused = false;
    const QList<int> parts = KxStaff::FindUnusualValues(ListValues(), refused);
    if (parts.isEmpty())
        return true;
    QString text = kxstaves::TextPart(22329, 0);
    for (int part : parts)
        text += kxstaves::TextPart(22329, part);
    QueryBox(kxstaves::Module(), 22310, 1085, 0, QStringLiteral("%s"), text);
    return !refused;
}

void KxStaffDialog::OnLeft()
{
    EditDivision(1);
}

void KxStaffDialog::OnRight()
{
    EditDivision(0);
}

void KxStaffDialog::EditDivision(int left)
{
    // The list may hold a newer number of scales than the copy, and the division dialog works on
    // the copy, so it is handed over first.
    m_copy.SetScales(int(GetInt(m_list ? m_list->GetItemText(kScalesRow, 1) : QString())));
    KxStaffScaleDialog dialog(m_copy, left, this);
    dialog.DoModal();
    Validate();
}

bool KxStaffDialog::ScaleLengthsAgree()
{
    if (m_copy.GetScales() != 2)
        return true;
    const KxStaff::Range left = m_copy.GetDivisionRange(1);
    const KxStaff::Range right = m_copy.GetDivisionRange(0);
    const double leftLength = left.top - left.bottom;
    // The lengths may differ by one percent of the left one: with 3.00 on the left, 2.98 on the
    // right passes and 2.95 brings up the question. Answer 1 is the first button, "Ja".
    if (std::abs(leftLength - (right.top - right.bottom)) <= std::abs(leftLength) / 100)
        return true;
    return QueryBox(kxstaves::Module(), kTemplateId, 1085, 0, kxstaves::Text(22340)) == 1;
}

bool KxStaffDialog::FileNameIsFree()
{
    KxStaves* table = m_copy.GetOwner();
    if (!GetParent() || !table)
        return true;
    const QString path = m_copy.GetCalibPath();
    for (const auto& [key, set] : table->GetDataSets()) {
        const auto* other = static_cast<const KxStaff*>(set.GetData());
        // The table holds the original staff, not the copy, so the original is excluded by
        // address; otherwise a staff would collide with its own file name. Entries outside scopes
        // 1 to 3 and staves with number 0 do not take part.
        if (set.GetScope() < 1 || set.GetScope() > 3 || !other || other == &m_staff || other->GetNumber() == 0)
            continue;
        if (SamePath(other->GetCalibPath(), path)) {
            QueryBox(kxstaves::Module(), kTemplateId, 1085, 1, kxstaves::Text(22345), path);
            return false;
        }
    }
    return true;
}

void KxStaffDialog::OnOK()
{
    if (!Validate())
        return;
    // Both checks below read the scales, divisions and path from the copy, so the list values must
    // be in it first. If one fails, the dialog stays open and m_staff is untouched.
    m_copy.TakeValueTexts(ListValues());
    if (!ScaleLengthsAgree() || !FileNameIsFree())
        return;
    // An unchanged staff is not marked as modified. The mark is set on the copy before it is
    // written back.
    if (!m_copy.IsEqual(m_staff)) {
        m_copy.SetModified(1);
        m_copy.Copy(m_staff);
    }
    EndDialog(IDOK);
}
