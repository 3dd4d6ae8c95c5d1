/*
 * Compares the instrument and prism numbers used in the raw data with the tables and shows which
 * are still missing. The caller hands over tables, number lists and the subtense-bar flag before
 * the page opens; the page keeps bare pointers, so these objects must outlive its use.
 * UsedNumbersOf filters a list, and its result feeds both the labels and the start number of the
 * table dialogs. The used numbers are shown once at the start, while the missing ones are worked
 * out anew after a table dialog.
 */
#include "tachy/ui/KxZtoPolarPage6.h"

#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxTachyTexts.h"
#include "tachy/ui/KxInstrDialog.h"
#include "tachy/ui/KxPrismDialog.h"
#include "tachy/ui/KxSubtenseBarDialog.h"
#include "tachy/ui/KxZtoPolarAngle.h"
#include "utilities/KxArrays.h"
#include "utilities/KxStrings.h"

#include <cstdlib>
#include <functional>

using namespace kxw;

KXW_REGISTER_RESOURCES(KxZtoPolarPage6)
{
    using P = KxZtoPolarPage6;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // OnInitDialog picks a part by position, 0 for not used and 1 for used, so the order of the
    // two must stay.
    r.AddString(module, 21931, QStringLiteral("Wurde nicht verwendet|Wurde verwendet"));
    r.AddString(module, 21932, QStringLiteral("Verwendet wurde(n): Nr. "));
    r.AddString(module, 21933, QStringLiteral("Verwendet wurde(n): Nr. "));
    r.AddString(module, 21934, QStringLiteral("Noch nicht definiert: Nr. "));
    r.AddDialog(module, Dlg(21930, u"Instrumente").font(u"Microsoft Sans Serif", 8)
                            .button(P::kInstrumentsId, u"&Instrumente...").label(P::kUsedInstrumentsId, u"")
                            .label(P::kUndefinedInstrumentsId, u"")
                            .button(P::kPrismsId, u"&Prismen...").label(P::kUsedPrismsId, u"")
                            .label(P::kUndefinedPrismsId, u"")
                            .button(P::kSubtenseBarId, u"&Basislatte...").label(P::kSubtenseBarUsedId, u"")
                            .label(-1, u"&Toleranz für Richt.gleichheit").edit(P::kDirectionTolId));
}

namespace
{
/// The numbers joined with ", " ("%d" without sign).
QString JoinUsedNumbers(const std::vector<std::int64_t>& numbers)
{
    QStringList texts;
    for (std::int64_t n : numbers)
        texts << kxw::Format(QStringLiteral("%d"), int(std::llabs(n)));
    return texts.join(QStringLiteral(", "));
}

// Keeps the order and any duplicates of the list. A null list gives an empty result, as the loop
// condition tests the pointer before each access.
std::vector<std::int64_t> UsedNumbersOf(const KxIntArray* used, const std::function<bool(int)>& keep)
{
    std::vector<std::int64_t> numbers;
    for (std::int64_t i = 0; used && i < used->GetSize(); ++i) {
        if (keep(int(used->GetAt(i))))
            numbers.push_back(used->GetAt(i));
    }
    return numbers;
}

QString UndefinedNumbersText(const std::vector<std::int64_t>& numbers)
{
    // An empty list gives no text rather than the bare prefix, so the label goes blank once
    // nothing is missing.
    return numbers.empty() ? QString() : kxtachy::Text(21934) + JoinUsedNumbers(numbers);
}
} // namespace

KxZtoPolarPage6::KxZtoPolarPage6()
    : KxPropertyPage(kTemplateId)
{
}

void KxZtoPolarPage6::SetInstruments(KxInstruments* instruments, KxIntArray* used)
{
    m_pInstruments = instruments;
    m_pUsedInstruments = used;
}

void KxZtoPolarPage6::SetPrisms(KxPrisms* prisms, KxIntArray* used, int subtenseBar)
{
    m_pPrisms = prisms;
    m_pUsedPrisms = used;
    m_subtenseBar = subtenseBar;
}

std::vector<std::int64_t> KxZtoPolarPage6::UndefinedInstrumentNumbers() const
{
    return UsedNumbersOf(m_pUsedInstruments, [this](int n) {
        // Without a table nothing counts as undefined. With used numbers 0, 2, 5 and a table that
        // defines only 2, just 5 is left: 0 is passed over before the table is asked.
        return n != 0 && m_pInstruments && !m_pInstruments->IsInstrumentDefined(n);
    });
}

std::vector<std::int64_t> KxZtoPolarPage6::UndefinedPrismNumbers() const
{
    return UsedNumbersOf(m_pUsedPrisms, [this](int n) { return n != 0 && m_pPrisms && !m_pPrisms->IsPrismDefined(n); });
}

QString KxZtoPolarPage6::UndefinedInstruments() const
{
    return UndefinedNumbersText(UndefinedInstrumentNumbers());
}

QString KxZtoPolarPage6::UndefinedPrisms() const
{
    return UndefinedNumbersText(UndefinedPrismNumbers());
}

int KxZtoPolarPage6::FirstUndefinedInstrument() const
{
    const auto numbers = UndefinedInstrumentNumbers();
    return numbers.empty() ? -1 : int(numbers.front());
}

int KxZtoPolarPage6::FirstUndefinedPrism() const
{
    const auto numbers = UndefinedPrismNumbers();
    return numbers.empty() ? -1 : int(numbers.front());
}

bool KxZtoPolarPage6::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    const auto all = [](int) { return true; };
    // The used list takes in 0 too, which the undefined list leaves out: 0, 2, 5 ends the label
    // with "Nr. 0, 2, 5".
    SetTextOf(kUsedInstrumentsId, kxtachy::Text(21932) + JoinUsedNumbers(UsedNumbersOf(m_pUsedInstruments, all)));
    SetTextOf(kUndefinedInstrumentsId, UndefinedInstruments());
    SetTextOf(kUsedPrismsId, kxtachy::Text(21933) + JoinUsedNumbers(UsedNumbersOf(m_pUsedPrisms, all)));
    SetTextOf(kUndefinedPrismsId, UndefinedPrisms());
    SetTextOf(kSubtenseBarUsedId, StrPart(kxtachy::Text(21931), m_subtenseBar ? 1 : 0, u'|'));
    // The tolerance can be edited only when the subtense bar was used.
    if (Wnd* tolerance = GetDlgItem(kDirectionTolId))
        tolerance->EnableWindow(m_subtenseBar != 0);
    return result;
}

void KxZtoPolarPage6::DoDataExchange(DataExchange& dx)
{
    KxZtoPolarAngle::Exchange(dx, kDirectionTolId, m_directionTolEdit, m_directionTol, -1);
}

QPoint KxZtoPolarPage6::TableDialogPosition(int buttonId) const
{
    const Wnd* button = GetDlgItem(buttonId);
    // A button whose corner is at (200, 300) gives (203, 260); without the button the position is
    // (0, 0).
    return button ? button->GetWindowRect().topLeft() + QPoint(3, -40) : QPoint();
}

void KxZtoPolarPage6::OnInstruments()
{
    if (!m_pInstruments)
        return;
    // The start number is worked out at each click, so after an entry was added the next click
    // begins at a number that is still missing.
    KxInstrDialog dialog(m_pInstruments, FirstUndefinedInstrument(), this, true);
    dialog.SetPosition(TableDialogPosition(kInstrumentsId));
    dialog.DoModal();
    SetTextOf(kUndefinedInstrumentsId, UndefinedInstruments());
}

void KxZtoPolarPage6::OnPrisms()
{
    if (!m_pPrisms)
        return;
    KxPrismDialog::RunPrismDialog(*m_pPrisms, FirstUndefinedPrism(), TableDialogPosition(kPrismsId), this);
    SetTextOf(kUndefinedPrismsId, UndefinedPrisms());
}

void KxZtoPolarPage6::OnSubtenseBar()
{
    // No label is refreshed: whether the bar was used is known from SetPrisms, and this dialog
    // does not change it.
    KxSubtenseBarDialog::RunSubtenseBarDialog(this);
}

KXW_MAP(KxZtoPolarPage6, KxPropertyPage)
    .onCommand(KxZtoPolarPage6::kInstrumentsId, &KxZtoPolarPage6::OnInstruments)
    .onCommand(KxZtoPolarPage6::kPrismsId, &KxZtoPolarPage6::OnPrisms)
    .onCommand(KxZtoPolarPage6::kSubtenseBarId, &KxZtoPolarPage6::OnSubtenseBar);
