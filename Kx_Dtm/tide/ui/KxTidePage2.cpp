/*
 * Edits a gauge's readings in a list whose current row is mirrored by two pickers and a level
 * field. Picking a row copies its texts into the fields through ShowRow, and a change in a field
 * goes back into the row through UpdateRow; m_update is lowered during the first direction so that
 * it does not set off the second. The list is filled from the gauge when the page is activated and
 * goes back through ListToGauge when it is left, so in between the list alone holds the user's
 * edits.
 */
#include "tide/ui/KxTidePage2.h"

#include "framework/ui/KxDateTimeCtrl.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "tide/KxGauge.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QAbstractScrollArea>
#include <QWidget>
#include <cmath>

namespace kxtidepage2
{
const QString kModule = QStringLiteral("Sonar");
constexpr unsigned kStop = 1085;
constexpr unsigned kListTitle = 17500;
constexpr unsigned kColumns = 17501;
constexpr unsigned kNextTip = 17519;
/// A picker without a value answers a day count this large.
constexpr double kNoPickedTime = 1e99;
/// Times at or below this are no times the pickers can show.
constexpr double kInvalidTime = -9e19;

/// The time of a row's date and time columns; false when they cannot be read.
bool RowTime(KxListCtrl& list, int row, double& day)
{
    // A row without a date, such as the one OnNext appends, counts as unreadable before any
    // parsing; otherwise date and time are joined by a space and parsed as one user time.
    const QString date = list.GetItemText(row, 0).trimmed();
    if (date.isEmpty()) return false;
    KxTime time;
    if (time.SetUserTime(date + u' ' + list.GetItemText(row, 1).trimmed(), 1) != 1) return false;
    day = time.GetTime(0);
    return true;
}

/// Repaints the rows after their texts were changed in place (the rows are painted on the list's viewport).
void RefreshRows(KxListCtrl& list)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(list.GetWidget())) area->viewport()->update();
}
} // namespace kxtidepage2

KXW_REGISTER_RESOURCES(KxTidePage2)
{
    using namespace kxw;
    using namespace kxw::tpl;
    using P = KxTidePage2;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxtidepage2::kListTitle), QStringLiteral("Datum | Uhrzeit| Pegel  "));
    r.AddString(module, int(kxtidepage2::kColumns), QStringLiteral("Datum|Uhrzeit|Pegelstand (m)"));
    r.AddString(module, int(kxtidepage2::kNextTip), QString::fromUtf8("Nächster Eintrag"));
    Dlg d(P::kTemplateId, u"Eingabe");
    d.font(u"Microsoft Sans Serif", 8).size(250, 160);
    d.placeholder(P::kListId, Kind::ListView).at(7, 7, 236, 100);
    d.label(-1, u"&Datum / Zeit").at(7, 115, 60, 8);
    d.placeholder(P::kDateId, Kind::DateTime).at(70, 113, 70, 12);
    d.placeholder(P::kTimeId, Kind::DateTime).at(145, 113, 50, 12);
    d.label(-1, u"&Pegel (m)").at(7, 133, 60, 8);
    d.edit(P::kLevelId, QString(), TabStop).at(70, 131, 70, 12);
    d.button(P::kNextId, u">>", TabStop).at(145, 130, 30, 14);
    r.AddDialog(module, d);
}

KxTidePage2::KxTidePage2(std::function<KxGauge*()> gauge, KxFeedback& feedback)
    : KxPropertyPage(kTemplateId), m_gauge(std::move(gauge)), m_feedback(feedback)
{}

// Stands here because the header only forward-declares the controls, and unique_ptr needs their
// complete types to delete them.
KxTidePage2::~KxTidePage2() = default;

bool KxTidePage2::OnInitDialog()
{
    using namespace kxtidepage2;
    const bool result = KxPropertyPage::OnInitDialog();
    m_pDate = std::make_unique<KxDateTimeCtrl>();
    m_pDate->Create(this, kDateId, 1);
    m_pTime = std::make_unique<KxDateTimeCtrl>();
    m_pTime->Create(this, kTimeId, 0);
    m_pList = std::make_unique<KxListCtrl>();
    // Without a list the pointer is dropped again, so the null checks in the other methods hold;
    // m_update then stays false as well.
    if (!m_pList->Create(unsigned(kListId), this, nullptr)) {
        m_pList.reset();
        return result;
    }
    m_pList->SetTitle(kxw::LoadString(kListTitle), 1);
    const int widths[] = {16, 5, 8};
    m_pList->EnableEdit(kxw::LoadString(kColumns), widths, 2, 1, 1);
    m_pList->AllowDragging();
    m_pList->AllowFileImEx(QStringLiteral("GaugeValues"), u'|', 3);
    if (kxw::Wnd* next = GetDlgItem(kNextId); next && next->GetWidget())
        next->GetWidget()->setToolTip(kxw::LoadString(kNextTip));
    if (KxGauge* gauge = m_gauge()) gauge->SetModified(0);
    // m_update is still false here, so the start value of the level field reaches no row.
    SetTextOf(kLevelId, QStringLiteral("1.00"));
    m_update = true;
    // The list is still empty, so CurrentRow gives -1 and OnNext appends row 0, the row the fields
    // then write into.
    OnNext();
    ShowRow(0);
    if (m_pDate) GotoDlgCtrl(m_pDate.get());
    return result;
}

bool KxTidePage2::OnSetActive()
{
    const bool result = KxPropertyPage::OnSetActive();
    FillList();
    return result;
}

void KxTidePage2::FillList()
{
    const KxGauge* gauge = m_gauge();
    // An empty gauge leaves the list as it is, so a single row typed earlier, too few for
    // ListToGauge, is still there on return.
    if (!m_pList || !gauge || gauge->GetCount() == 0) return;
    m_pList->DeleteAllItems();
    for (std::int64_t i = 0; i < gauge->GetCount(); ++i) {
        KxTime time;
        time.SetTime(gauge->GetTime(i), 0);
        m_pList->InsertItem(int(i), time.FormatDate() + u'|' + time.FormatTime() + u'|' +
                                        kxw::Format(QStringLiteral("%.2lf"), gauge->GetValue(i)));
    }
    // Taken before OnNext adds the empty row, and read back from the list, so it has the same
    // rounding as the texts ListToGauge compares it with.
    m_filled = RowTexts();
    // With the last row selected and shown, OnNext appends a row behind it and moves the pickers
    // on: a last reading at 12:00 leaves them at 12:10.
    SelectRow(int(gauge->GetCount()) - 1);
    ShowRow(int(gauge->GetCount()) - 1);
    OnNext();
    if (m_pTime) GotoDlgCtrl(m_pTime.get());
}

QStringList KxTidePage2::RowTexts()
{
    QStringList rows;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        const QString date = m_pList->GetItemText(row, 0).trimmed();
        // Rows without a date are dropped, so the appended empty row does not make the list look
        // changed.
        if (!date.isEmpty())
            rows << date + u'|' + m_pList->GetItemText(row, 1).trimmed() + u'|' +
                        m_pList->GetItemText(row, 2).trimmed();
    }
    return rows;
}

int KxTidePage2::CurrentRow() const
{
    // An m_row outside the list becomes -1, which UpdateRow ignores and OnNext takes as the place
    // before row 0.
    return m_pList && m_row >= 0 && m_row < m_pList->GetItemCount() ? m_row : -1;
}

void KxTidePage2::SelectRow(int row)
{
    m_row = row;
    if (m_pList) m_pList->SetCurSel(row);
}

double KxTidePage2::PickersTime()
{
    using kxtidepage2::kNoPickedTime;
    if (!m_pDate || !m_pTime) return kNoPickedTime;
    const double date = m_pDate->GetTime(0, 0);
    const double time = m_pTime->GetTime(0, 0);
    if (date >= kNoPickedTime || time >= kNoPickedTime || date <= kxtidepage2::kInvalidTime ||
        time <= kxtidepage2::kInvalidTime)
        return kNoPickedTime;
    // The day comes from the date picker and the fraction from the time picker, whose own day is
    // ignored: 45000.0 and 3.25 give 45000.25.
    return std::floor(date) + (time - std::floor(time));
}

void KxTidePage2::SetPickers(double time)
{
    if (!m_pDate || !m_pTime) return;
    m_pDate->SetTime(std::floor(time));
    m_pTime->SetTime(time);
}

void KxTidePage2::ShowRow(int row)
{
    double day = 0.0;
    // A row whose time cannot be read leaves the fields unchanged, so clicking the empty row keeps
    // the time the pickers propose.
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount() || !kxtidepage2::RowTime(*m_pList, row, day)) return;
    // Setting the controls can raise the notifications mapped to OnFieldChanged; with m_update
    // false UpdateRow returns at once instead of writing half-set fields into the row.
    m_update = false;
    SetPickers(day);
    SetTextOf(kLevelId, m_pList->GetItemText(row, 2));
    m_update = true;
}

void KxTidePage2::UpdateRow()
{
    // All three columns are rewritten whichever field changed, so typing a level into the empty
    // row also enters the pickers' date and time.
    const int row = CurrentRow();
    if (!m_update || row < 0) return;
    const double picked = PickersTime();
    QString date;
    QString time;
    if (picked < kxtidepage2::kNoPickedTime) {
        KxTime value;
        value.SetTime(picked, 0);
        date = value.FormatDate();
        time = value.FormatTime();
    }
    m_pList->SetItemText(row, 0, date);
    m_pList->SetItemText(row, 1, time);
    m_pList->SetItemText(row, 2, GetTextOf(kLevelId));
    kxtidepage2::RefreshRows(*m_pList);
}

kxw::LRESULT KxTidePage2::OnListRow(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0) return 0;
    m_row = click.row;
    ShowRow(click.row);
    return 0;
}

void KxTidePage2::OnNext()
{
    if (!m_pList) return;
    const int row = CurrentRow();
    // A row still lacking date or level takes the fields as they stand, so the button accepts a
    // proposed time and level without an edit; a filled row is not rewritten.
    if (row >= 0 &&
        (m_pList->GetItemText(row, 0).trimmed().isEmpty() || m_pList->GetItemText(row, 2).trimmed().isEmpty()))
        UpdateRow();
    const int next = row + 1;
    if (next < m_pList->GetItemCount()) {
        SelectRow(next);
        ShowRow(next);
    } else {
        // Read before the insertion, as the base for the step. The proposed time enters the new
        // row only on an edit or the next press.
        const double picked = PickersTime();
        m_pList->EditInsert(QStringLiteral("||"), next);
        SelectRow(next);
        if (picked < kxtidepage2::kNoPickedTime) {
            m_update = false;
            SetPickers(picked + kNextStep);
            m_update = true;
        }
    }
    if (m_pTime) GotoDlgCtrl(m_pTime.get());
}

bool KxTidePage2::LevelsAreNumbers()
{
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        double day = 0.0;
        // Rows without a readable time are passed over here because ReadList leaves them out as
        // well.
        if (!kxtidepage2::RowTime(*m_pList, row, day) || KxNumberField::IsNumber(m_pList->GetItemText(row, 2), 1))
            continue;
        m_feedback.Ask(kxtidepage2::kModule, kTemplateId, kxtidepage2::kStop, 0, kxw::DataExchange::MsgNumber());
        SelectRow(row);
        ShowRow(row);
        GotoDlgCtrl(GetDlgItem(kLevelId));
        return false;
    }
    return true;
}

bool KxTidePage2::ReadList(KxGauge& target)
{
    target.RemoveAll();
    if (!m_pList) return true;
    // The check covers the whole list before the first AddValue, so a failure leaves the target
    // empty rather than partly filled.
    if (!LevelsAreNumbers()) return false;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        double day = 0.0;
        if (!kxtidepage2::RowTime(*m_pList, row, day)) continue;
        target.AddValue(day, GetDouble(m_pList->GetItemText(row, 2).trimmed(), 0, 0, 1));
    }
    return true;
}

bool KxTidePage2::ListToGauge()
{
    KxGauge* gauge = m_gauge();
    if (!m_pList || m_pList->GetItemCount() == 0 || !gauge) return true;
    if (!m_filled.isEmpty() && RowTexts() == m_filled) return true;
    // The rows go into a scratch gauge first, so the real one is neither emptied nor marked
    // modified when a level is bad, fewer than two readings remain or nothing differs.
    KxGauge scratch(20);
    if (!ReadList(scratch)) return false;
    if (scratch.GetCount() < 2 || scratch.IsEqual(gauge)) return true;
    // These are the same rows that have just passed the level check, so the result needs no test.
    ReadList(*gauge);
    gauge->SetModified(1);
    return true;
}

bool KxTidePage2::OnKillActive()
{
    // A level with letters would enter the gauge as 0 m: the page keeps the focus on it.
    if (!ListToGauge()) return false;
    return KxPropertyPage::OnKillActive();
}

KXW_MAP(KxTidePage2, KxPropertyPage)
    .on(kxm::ListClick, &KxTidePage2::OnListRow)
    .onControl(kxm::EN_CHANGE, KxTidePage2::kLevelId, &KxTidePage2::OnFieldChanged)
    .onNotify(KxTidePage2::kDateId, kxm::DTN_DATETIMECHANGE, &KxTidePage2::OnFieldChanged)
    .onNotify(KxTidePage2::kTimeId, kxm::DTN_DATETIMECHANGE, &KxTidePage2::OnFieldChanged)
    .onCommand(KxTidePage2::kNextId, &KxTidePage2::OnNext);
