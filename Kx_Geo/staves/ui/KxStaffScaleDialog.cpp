/*
 * Edits one division of a staff: the bottom and top marks in their own edits, the marks between
 * them as rows of a list. Two edits mirror the selected row, and their changes go straight into
 * it, while the end marks are kept in m_range. The flag m_active separates typing from filling by
 * the program, so each method that fills edits clears it and then restores its former value.
 * NextEntry walks through the rows and adds new ones, and OnOK joins range and rows into a
 * division for the staff.
 */
#include "staves/ui/KxStaffScaleDialog.h"

#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "staves/KxStavesTexts.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <cmath>

namespace
{
// Half of the last of the three decimals shown; marks closer together than this count as the same.
constexpr double kMarkTolerance = 5e-4;

QString Fixed(double value, int decimals)
{
    return FormatDouble(value, decimals);
}
} // namespace

KXW_REGISTER_RESOURCES(KxStaffScaleDialog)
{
    using D = KxStaffScaleDialog;
    kxw::Dlg d(D::kTemplateId, u"Teilung");
    d.font(u"Microsoft Sans Serif", 8).size(230, 190);
    d.label(22322, u"", kxw::tpl::Hidden).at(7, 7, 24, 150);
    d.label(-1, u"&Oben").at(60, 9, 30, 8);
    d.edit(D::kTop).at(92, 7, 60, 12);
    d.edit(D::kTopCorrection).at(158, 7, 60, 12);
    d.label(D::kList, u"L").at(60, 24, 158, 100);
    d.label(D::kRowLabel, u"N").at(60, 130, 30, 8);
    d.edit(D::kMark).at(92, 128, 60, 12);
    d.edit(D::kCorrection).at(158, 128, 40, 12);
    d.button(D::kNext, u">>").at(200, 127, 18, 14);
    d.label(-1, u"&Unten").at(60, 149, 30, 8);
    d.edit(D::kBottom).at(92, 147, 60, 12);
    d.edit(D::kBottomCorrection).at(158, 147, 60, 12);
    d.defButton(IDOK, u"OK").at(112, 168, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(168, 168, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxStaffScaleDialog, KxDialog)
    .on(kxm::ListClick, &KxStaffScaleDialog::OnListClick)
    .onControl(kxm::EN_CHANGE, KxStaffScaleDialog::kMark, &KxStaffScaleDialog::OnChangeRow)
    .onControl(kxm::EN_CHANGE, KxStaffScaleDialog::kCorrection, &KxStaffScaleDialog::OnChangeRow)
    .onControlRange(kxm::EN_CHANGE, KxStaffScaleDialog::kBottom, KxStaffScaleDialog::kTopCorrection,
                    &KxStaffScaleDialog::OnChangeRange)
    .onCommand(KxStaffScaleDialog::kNext, &KxStaffScaleDialog::OnNext);

KxStaffScaleDialog::KxStaffScaleDialog(KxStaff& staff, int left, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_staff(staff), m_left(left)
{
    if (parent)
        SetTopLeft(3, 3, parent);
}

KxStaffScaleDialog::~KxStaffScaleDialog() = default;

bool KxStaffScaleDialog::OnInitDialog()
{
    // The picture takes the place of a label that the template creates hidden, so it has to be
    // shown explicitly afterwards.
    ReplaceControl(22322, &m_picture);
    const bool result = KxDialog::OnInitDialog();
    m_picture.ShowWindow(kxm::SW_SHOW);
    SetWindowText(kxstaves::TextPart(22321, m_left ? 0 : 1));
    m_range = m_staff.GetDivisionRange(m_left);
    ShowRange();
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(unsigned(kList), this, nullptr)) {
        m_list.reset();
        return result;
    }
    m_list->SetTitle(22322, 1.0);
    m_list->EnableEdit(QStringLiteral("Teilstrich|1/100 mm"), nullptr, 2, 1, 1);
    m_list->AllowDragging();
    m_list->ShowTooltips(22322, 1);
    const KxStaffDivision division = m_staff.GetDivision(m_left);
    // The first and last entries are the ends of the range and stay out of the list: a division of
    // five marks fills rows 0 to 2 with entries 1 to 3.
    for (std::size_t i = 1; i + 1 < division.size(); ++i)
        m_list->InsertItem(int(i - 1), kxw::Format(QStringLiteral("%0.3lf|%0.2lf"), division[i].Mark,
                                                   division[i].Correction),
                           std::uint64_t(i));
    if (division.size() >= 3)
        SetTextOf(kRowLabel, kxw::Format(kxstaves::Text(22328), 1));
    else
        NextEntry(false);
    SelectRow(0);
    GotoDlgCtrl(kMark, 0);
    // Set only after the edits have been filled, so that the initial texts are not taken for
    // input.
    m_active = true;
    // The bottom correction is for display; OnChangeRange keeps the value in m_range and does not
    // read this edit.
    if (kxw::Wnd* bottomCorrection = GetDlgItem(kBottomCorrection))
        bottomCorrection->EnableWindow(false);
    if (kxw::Wnd* next = GetDlgItem(kNext))
        next->GetWidget()->setToolTip(kxstaves::Text(22346));
    return false;
}

void KxStaffScaleDialog::ShowRange()
{
    // The former state is restored instead of true, so a call during initialisation does not
    // switch on change handling too early.
    const bool active = m_active;
    m_active = false;
    SetTextOf(kBottom, Fixed(m_range.bottom, 3));
    SetTextOf(kBottomCorrection, Fixed(m_range.bottomCorrection, 2));
    SetTextOf(kTop, Fixed(m_range.top, 3));
    SetTextOf(kTopCorrection, Fixed(m_range.topCorrection, 2));
    m_active = active;
}

bool KxStaffScaleDialog::RowFilled(int row) const
{
    // A row needs both a mark and a correction. The list is used unchecked here, so the caller
    // must have made sure it exists.
    return !m_list->GetItemText(row, 0).trimmed().isEmpty() && !m_list->GetItemText(row, 1).trimmed().isEmpty();
}

int KxStaffScaleDialog::CountedRows() const
{
    if (!m_list)
        return 0;
    const int rows = m_list->GetItemCount();
    // Only the last row may be unfinished without being counted: three rows with a blank
    // correction in the last give 2.
    return rows > 0 && !RowFilled(rows - 1) ? rows - 1 : rows;
}

bool KxStaffScaleDialog::MarkAcceptable(int row, int counted) const
{
    const double mark = GetDouble(m_list->GetItemText(row, 0), 0, 0, 1);
    // With a range of 0 to 3, a mark of 3.0004 is still accepted and 3.001 is not.
    if (mark < m_range.bottom - kMarkTolerance || mark > m_range.top + kMarkTolerance)
        return false;
    // The row is not compared with itself. Beside an existing mark 1.000, a mark of 1.0004 counts
    // as a duplicate and 1.001 does not.
    for (int other = 0; other < counted; ++other)
        if (other != row && std::abs(GetDouble(m_list->GetItemText(other, 0), 0, 0, 1) - mark) < kMarkTolerance)
            return false;
    return true;
}

void KxStaffScaleDialog::Refuse(bool beep)
{
    if (beep)
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
    GotoDlgCtrl(kMark, 0);
}

bool KxStaffScaleDialog::NextEntry(bool beep)
{
    if (!m_list)
        return false;
    const int counted = CountedRows();
    const int row = m_list->GetCurSel();
    // The current row must be complete, within the range and free of duplicates before the
    // selection moves on. With no row selected there is nothing to check.
    if (row >= 0 && (!RowFilled(row) || (counted > 0 && !MarkAcceptable(row, counted)))) {
        Refuse(beep);
        return false;
    }
    // Filled rows that follow are visited first; a new row is inserted only after the last of
    // them.
    if (row >= 0 && row + 1 < counted) {
        SelectRow(row + 1);
        GotoDlgCtrl(kMark, 0);
        return true;
    }
    const int inserted = row >= 0 ? row + 1 : m_list->GetItemCount();
    m_list->InsertItem(inserted, QStringLiteral("|"), 0);
    // The first mark is proposed at the bottom and the second 0.1 above it. Later ones repeat the
    // last step: after 0.5 and 0.8 comes 2 * 0.8 - 0.5 = 1.1. The new row lies behind the two rows
    // read here, so their indexes still hold. The proposal is not limited to the top of the range.
    double proposal = m_range.bottom;
    if (counted == 1)
        proposal = m_range.bottom + 0.1;
    else if (counted > 1 && row > 0)
        proposal = 2 * GetDouble(m_list->GetItemText(row, 0), 0, 0, 1) -
                   GetDouble(m_list->GetItemText(row - 1, 0), 0, 0, 1);
    SelectRow(inserted);
    // The proposal stands in the edit only; the row takes it when the user confirms or changes it.
    const bool active = m_active;
    m_active = false;
    SetTextOf(kMark, Fixed(proposal, 3));
    m_active = active;
    UpdateMarker();
    GotoDlgCtrl(kMark, 0);
    return true;
}

void KxStaffScaleDialog::SelectRow(int row)
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount())
        return;
    if (m_list->GetCurSel() != row)
        m_list->SetCurSel(row);
    // OnChangeRow stores both edits at once. Without the pause, setting the mark would write the
    // previous row's correction into the new row before it is read.
    const bool active = m_active;
    m_active = false;
    SetTextOf(kMark, m_list->GetItemText(row, 0));
    SetTextOf(kCorrection, m_list->GetItemText(row, 1));
    SetTextOf(kRowLabel, kxw::Format(kxstaves::Text(22328), row + 1));
    m_active = active;
    UpdateMarker();
}

void KxStaffScaleDialog::UpdateMarker()
{
    // The mark is read from the edit, not from the list, so a proposal that is not yet in its row
    // is shown as well.
    m_picture.SetMarker(GetDoubleOf(kMark), m_range.bottom, m_range.top);
}

void KxStaffScaleDialog::OnChangeRow()
{
    const int row = m_list && m_active ? m_list->GetCurSel() : -1;
    if (row < 0)
        return;
    // Both edits are stored whichever of them changed, so typing just the correction also confirms
    // a proposed mark.
    m_list->SetItemText(row, 0, GetTextOf(kMark));
    m_list->SetItemText(row, 1, GetTextOf(kCorrection));
    UpdateMarker();
}

void KxStaffScaleDialog::OnChangeRange()
{
    if (!m_active)
        return;
    // A mark or correction with letters keeps the old range, as one below the bottom does.
    for (const int id : {int(kBottom), int(kTop), int(kTopCorrection)}) {
        // The texts are tested before conversion, so letters do not slip into the range as some
        // number.
        if (!KxNumberField::IsNumber(GetTextOf(id), 1)) {
            kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
            return;
        }
    }
    const KxStaff::Range range{GetDoubleOf(kBottom), m_range.bottomCorrection, GetDoubleOf(kTop),
                               GetDoubleOf(kTopCorrection)};
    // Equal ends are allowed. A top below the bottom, such as 1 under 2, leaves m_range and the
    // marker as they were.
    if (range.top < range.bottom) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    m_range = range;
    UpdateMarker();
}

kxw::LRESULT KxStaffScaleDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    int row = m_list ? m_list->GetCurSel() : -1;
    if (row < 0)
        return 0;
    const int last = m_list->GetItemCount() - 1;
    // Leaving an entirely blank last row removes it; a row with one of the two values stays, and
    // so does a sole row.
    if (last > 0 && row != last && m_list->GetItemText(last, 0).trimmed().isEmpty() &&
        m_list->GetItemText(last, 1).trimmed().isEmpty())
        m_list->DeleteItem(last);
    // The selection is read again because the list has possibly lost a row.
    row = m_list->GetCurSel();
    SelectRow(row);
    return 0;
}

void KxStaffScaleDialog::OnNext()
{
    NextEntry(true);
}

bool KxStaffScaleDialog::ValuesAreNumbers()
{
    KxDialogFeedback feedback(this);
    QString text;
    for (const int id : {int(kBottom), int(kTop), int(kTopCorrection)})
        if (!KxNumberField::Take(*this, id, text, feedback, 1, kTemplateId))
            return false;
    for (int row = 0; row < CountedRows(); ++row) {
        if (KxNumberField::IsNumber(m_list->GetItemText(row, 0), 1) &&
            KxNumberField::IsNumber(m_list->GetItemText(row, 1), 1))
            continue;
        // The faulty row is selected before the message, so the user sees which entry is meant;
        // the check stops at the first one.
        SelectRow(row);
        feedback.Ask(QStringLiteral("Staff"), kTemplateId, 1085, 0, kxw::DataExchange::MsgNumber());
        GotoDlgCtrl(kMark, 0);
        return false;
    }
    return true;
}

void KxStaffScaleDialog::OnOK()
{
    // The filled rows all count; marks out of order or outside the range are sorted into the division, with its
    // message.
    NextEntry(false);
    if (!ValuesAreNumbers())
        return;
    const int counted = CountedRows();
    // The ends enclose the rows: bottom 0, rows 1 and 2 and top 3 give a division of four entries.
    // An unfinished last row is left out by CountedRows.
    KxStaffDivision division{{m_range.bottom, m_range.bottomCorrection}};
    for (int i = 0; i < counted; ++i)
        division.push_back({GetDouble(m_list->GetItemText(i, 0), 0, 0, 1),
                            GetDouble(m_list->GetItemText(i, 1), 0, 0, 1)});
    division.push_back({m_range.top, m_range.topCorrection});
    KxDialogFeedback feedback(this);
    m_staff.SetDivision(m_left, division, feedback);
    // The check is given no division of its own, so the new one has to be in the staff beforehand.
    // If it fails, the dialog stays open.
    if (m_staff.CheckFootCorrection(feedback))
        EndDialog(IDOK);
}
