// KxCompOptionsDialog: the options of the directory comparison.

#include "dirview/compare/ui/KxCompOptionsDialog.h"

#include "dirview/compare/KxDirCompOperations.h"
#include "dirview/compare/KxDirCompOptions.h"
#include "dirview/compare/ui/KxDirCompareDialog.h"
#include "files/KxFileFilter.h"
#include "framework/ui/KxEditBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QCursor>
#include <cmath>

using namespace kxw;
using namespace kxw::tpl;

namespace KxCompOptionsParts
{
// Texts of the first column, in row order. The row index also selects the entry in m_Codes, and
// row + 1 is the kind number passed to AllowsCode, so these texts can't be reordered on their own.
const char* const kKinds[6] = {"On the left only", "On the right only", "New > Old", "Old < New", "Different files", "Identical files"};
/// The time picker shows a correction as a time of day of a day far from the edges of its range.
constexpr double kCorrectionDay = 20000.0;
} // namespace KxCompOptionsParts

KXW_REGISTER_RESOURCES(KxCompOptionsDialog)
{
    // The placeholders only reserve an id and a rectangle. The time controls, the filter box and
    // the operation list are created on them by id while the dialog initialises, so an id changed
    // here must also change there.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxCompOptionsDialog::kTemplateId, u"Comparison Options")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(273, 199)
                    .check(KxCompOptionsDialog::kCorrectCheck, u"&Correct the file time on the right hand side by").at(7, 8, 180, 10)
                    .edit(KxCompOptionsDialog::kSign).at(190, 6, 12, 12)
                    .placeholder(KxCompOptionsDialog::kCorrection, Kind::DateTime).at(206, 6, 60, 12)
                    .check(KxCompOptionsDialog::kToleranceCheck, u"&File times are identical, within a tolerance of (sec)").at(7, 24, 195, 10)
                    .edit(KxCompOptionsDialog::kTolSec).at(206, 22, 60, 12)
                    .check(KxCompOptionsDialog::kOldCheck, u"File is '&Old' only if time is older than").at(7, 40, 140, 10)
                    .placeholder(KxCompOptionsDialog::kOldDate, Kind::DateTime).at(150, 38, 60, 12)
                    .placeholder(KxCompOptionsDialog::kOldTime, Kind::DateTime).at(214, 38, 52, 12)
                    .check(KxCompOptionsDialog::kNewerCheck, u"Files on the left > date+time:").at(7, 56, 140, 10)
                    .placeholder(KxCompOptionsDialog::kNewerDate, Kind::DateTime).at(150, 54, 60, 12)
                    .placeholder(KxCompOptionsDialog::kNewerTime, Kind::DateTime).at(214, 54, 52, 12)
                    .label(-1, u"File filter (all = *.*)").at(7, 72, 140, 8)
                    .placeholder(KxCompOptionsDialog::kFilter, Kind::Combo).at(150, 70, 116, 12)
                    .placeholder(KxCompOptionsDialog::kOperations, Kind::ListView).at(7, 88, 259, 84)
                    .defButton(IDOK, u"OK").at(162, 178, 50, 14)
                    .button(IDCANCEL, u"Cancel").at(216, 178, 50, 14));
}

// All four checks share one handler, because UpdateEnables recomputes every group instead of only
// the one that was clicked.
KXW_MAP(KxCompOptionsDialog, KxDialog)
    .onCommand(KxCompOptionsDialog::kCorrectCheck, &KxCompOptionsDialog::UpdateEnables)
    .onCommand(KxCompOptionsDialog::kToleranceCheck, &KxCompOptionsDialog::UpdateEnables)
    .onCommand(KxCompOptionsDialog::kOldCheck, &KxCompOptionsDialog::UpdateEnables)
    .onCommand(KxCompOptionsDialog::kNewerCheck, &KxCompOptionsDialog::UpdateEnables)
    .on(kxm::ListClick, &KxCompOptionsDialog::OnListClick);

// The options are held by reference and edited in place, so they must outlive the dialog.
KxCompOptionsDialog::KxCompOptionsDialog(KxDirCompOptions& options, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_options(options)
{
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the complete types.
KxCompOptionsDialog::~KxCompOptionsDialog() = default;

bool KxCompOptionsDialog::OnInitDialog()
{
    // Loading comes first: every later step fills its controls from m_options.
    m_options.LoadSettings();
    m_options.SetCorrection(m_options.m_Correction, m_options.m_bCorrect);
    m_options.SetTolerance(m_options.m_Tolerance);
    m_options.SetOldLimit(m_options.m_OldLimit);
    KxDialog::OnInitDialog();
    CreateTimeControls();
    m_pFilter = std::make_unique<KxEditBox>();
    if (m_pFilter->Create(kFilter, this)) {
        m_pFilter->SetLexicalSort();
        m_pFilter->SetAllLabels(m_options.m_FilterLabels, 0, 0);
        m_pFilter->SetText(m_options.m_FilterText);
    } else {
        // A null m_pFilter tells TakeInputs to leave the stored filter text and labels as they
        // are.
        m_pFilter.reset();
    }
    CreateOperationList();
    // Runs last, so that the enabled state is applied to the controls created above as well.
    UpdateEnables();
    return true;
}

void KxCompOptionsDialog::CreateTimeControls()
{
    m_Correction.Create(this, kCorrection, 0);
    m_Correction.SetFormat(QStringLiteral("%2H:%2M:%2S"));
    // The picker gets only the size of the correction; its direction is in the separate sign
    // field. A correction of -1 hour is -0.041667 days, so the picker receives 20000.041667 and
    // shows 01:00:00.
    m_Correction.SetTime(std::fabs(m_options.m_Correction) + KxCompOptionsParts::kCorrectionDay);
    m_OldDate.Create(this, kOldDate, 1);
    m_OldTime.Create(this, kOldTime, 0);
    // A limit of 0 means none and isn't a date to show, so both pickers then keep the state they
    // have after Create.
    if (m_options.m_OldLimit > 0.5) {
        m_OldDate.SetTime(m_options.m_OldLimit);
        m_OldTime.SetTime(m_options.m_OldLimit);
    }
    m_NewerDate.Create(this, kNewerDate, 1);
    m_NewerTime.Create(this, kNewerTime, 0);
    m_NewerDate.SetTime(m_options.m_NewerLimit);
    m_NewerTime.SetTime(m_options.m_NewerLimit);
}

void KxCompOptionsDialog::CreateOperationList()
{
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kOperations, this, nullptr, 1)) {
        // Without a list the dialog still works: OnListClick ignores clicks and TakeInputs keeps
        // the stored codes.
        m_pList.reset();
        return;
    }
    m_pList->SetTitle(QStringLiteral("Comparison result      |Suggested operation            "), 1.0);
    for (int row = 0; row < 6; ++row) {
        // Each row carries its operation code as the item key. The text in the second column is
        // for display only; the code is read back from the key.
        const int code = m_options.m_Codes[static_cast<size_t>(row)];
        m_pList->InsertItem(row, QString::fromLatin1(KxCompOptionsParts::kKinds[row]) + QLatin1Char('|') + KxDirCompOperations::CodeText(code),
                            std::uint64_t(code));
    }
    m_pList->SetCurSel(0);
}

// Covers only the checks and the two text fields. The pickers, the filter and the operation list
// are read separately in TakeInputs.
void KxCompOptionsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    DDX_Check(dx, kCorrectCheck, m_options.m_bCorrect);
    DDX_Check(dx, kToleranceCheck, m_options.m_bTolerance);
    DDX_Check(dx, kOldCheck, m_options.m_bOld);
    DDX_Check(dx, kNewerCheck, m_options.m_bNewerOnly);
    DDX_Text(dx, kSign, m_options.m_Sign);
    DDX_Text(dx, kTolSec, m_options.m_TolSec);
}

void KxCompOptionsDialog::UpdateEnables()
{
    // each check and the fields it enables (0: none)
    static const int groups[4][3] = {{kCorrectCheck, kSign, kCorrection},
                                     {kToleranceCheck, kTolSec, 0},
                                     {kOldCheck, kOldDate, kOldTime},
                                     {kNewerCheck, kNewerDate, kNewerTime}};
    for (const auto& group : groups) {
        // Reads the check box itself, not the option member, which doesn't follow a click until
        // the next data exchange.
        const bool on = IsDlgButtonChecked(group[0]) != 0;
        for (int k = 1; k < 3; ++k)
            if (Wnd* control = group[k] ? GetDlgItem(group[k]) : nullptr)
                control->EnableWindow(on);
    }
}

// Changes text and key together, since the menu default and TakeInputs rely on the key while the
// user sees the text. The options themselves stay unchanged until OK.
void KxCompOptionsDialog::ShowRow(int row, int code)
{
    m_pList->SetItemText(row, 1, KxDirCompOperations::CodeText(code));
    m_pList->SetKey(row, std::uint64_t(code));
}

LRESULT KxCompOptionsDialog::OnListClick(WPARAM wParam, LPARAM)
{
    const ListClick click = ListClick::decode(wParam);
    if (click.kind != ListClick::Right || click.row < 0 || click.row > 5 || !m_pList)
        return 0;
    // The menu is loaded anew for each click, so the entries removed below for one kind are back
    // for the next row.
    Menu menu;
    if (!menu.LoadMenu(KxDirCompareDialog::kFileMenu))
        return 0;
    Menu* popup = menu.GetSubMenu(0);
    // Command ids are 31949 + code, so codes 2 to 10 are the commands 31951 to 31959. Those not
    // allowed for the kind of this row are taken out.
    for (int code = 2; code <= 10; ++code)
        if (!KxDirCompOperations::AllowsCode(click.row + 1, code))
            popup->RemoveMenu(unsigned(31949 + code), MF_BYCOMMAND);
    const int current = static_cast<int>(m_pList->GetKey(click.row));
    popup->SetDefaultItem(unsigned(31949 + current));
    const QPoint at = QCursor::pos();
    const int chosen = popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x(), at.y(), this);
    // With TPM_RETURNCMD the call returns the chosen id, or 0 when the menu is dismissed; 0 fails
    // the range test and the row keeps its code. Choosing 31953, for example, stores code 4.
    if (chosen >= 31951 && chosen <= 31959)
        ShowRow(click.row, chosen - 31949);
    return 0;
}

bool KxCompOptionsDialog::TakeInputs()
{
    // Must come first: the checks, the sign and the tolerance text used below are brought up to
    // date by this exchange.
    if (!UpdateData(true))
        return false;
    const double correction = m_Correction.GetTime(0, 0);
    // Dropping the whole days removes kCorrectionDay again: 20000.041667 gives 0.041667, one hour.
    // The result is therefore always shorter than a day, and a minus anywhere in the sign field
    // makes it negative.
    const double timeOfDay = correction - std::floor(correction);
    m_options.m_Correction =
        m_options.m_bCorrect ? (m_options.m_Sign.contains(QLatin1Char('-')) ? -timeOfDay : timeOfDay) : 0.0;
    // Seconds become days, the unit of the comparison: 2 seconds are about 0.0000231. An unchecked
    // option is stored as 0, which switches the tolerance off.
    m_options.m_Tolerance = m_options.m_bTolerance ? GetDouble(m_options.m_TolSec) / 86400.0 : 0.0;
    m_options.m_OldLimit = m_options.m_bOld ? std::floor(m_OldDate.GetTime(0, 0)) + m_OldTime.GetTime(0, 0) : 0.0;
    // Stored even when its check is off, unlike the values above; m_bNewerOnly carries the on/off
    // state, so the moment entered is kept.
    m_options.m_NewerLimit = std::floor(m_NewerDate.GetTime(0, 0)) + m_NewerTime.GetTime(0, 0);
    if (m_pFilter) {
        m_options.m_FilterLabels = m_pFilter->GetAllLabels();
        m_options.m_FilterText = m_pFilter->GetText();
    }
    // A temporary filter, used only to find out whether the text is accepted.
    KxFileFilter check;
    if (!check.SetFilter(m_options.m_FilterText))
        return false;
    // The list test is part of the loop condition, so without a list no code is overwritten.
    for (int row = 0; m_pList && row < 6; ++row)
        m_options.m_Codes[static_cast<size_t>(row)] = static_cast<int>(m_pList->GetKey(row));
    return true;
}

void KxCompOptionsDialog::OnOK()
{
    if (!TakeInputs())
        return;
    // Reached only when all inputs were accepted, so refused input is never saved from here.
    m_options.SaveSettings();
    EndDialog(IDOK);
}
