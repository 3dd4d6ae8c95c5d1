/*
 * Lets the user edit two numeric limits as text and shows three labels derived from other data:
 * the used staves, those missing from the staff table, and the tolerance formula. The labels are
 * rebuilt whenever the page becomes active and after the dialog that can change them. The staff
 * table and the list of used numbers are borrowed through SetStaves, and the page copes with
 * either being absent.
 */
#include "niv/ui/KxZtoHeights1.h"

#include "niv/KxNivTitle.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "ptcalc/KxTolTravHRule.h"
#include "ptcalc/ui/KxTolTravHDialog.h"
#include "staves/KxStaves.h"
#include "utilities/KxArrays.h"
#include "utilities/KxServices.h"

#include <cstdlib>

using namespace kxw;

KXW_REGISTER_RESOURCES(KxZtoHeights1)
{
    using P = KxZtoHeights1;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 22112, QStringLiteral("Verwendet wurde(n): Nr. "));
    r.AddString(module, 22113, QStringLiteral("Noch nicht definiert: Nr. "));
    r.AddDialog(module, Dlg(P::kTemplateId, u"Verfahren")
                            .font(u"Microsoft Sans Serif", 8)
                            .label(-1, u"&Genauigkeitsklasse (mm / km)")
                            .edit(P::kPrecisionId)
                            .label(-1, u"&Zielweitenprüfung auf jedem Standpunkt (m, 0=keine)")
                            .edit(P::kSetupDiffId)
                            .button(P::kToleranceId, u"&Abschlussfehler...")
                            .label(P::kFormulaId, u"")
                            .button(P::kStavesId, u"&Latten...")
                            .label(P::kUsedStavesId, u"")
                            .label(P::kUndefinedStavesId, u""));
}

KXW_MAP(KxZtoHeights1, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxZtoHeights1::kToleranceId, &KxZtoHeights1::OnTolerance)
    .onControl(kxm::BN_CLICKED, KxZtoHeights1::kStavesId, &KxZtoHeights1::OnStaves);

namespace kxztoheights1
{
/// The used staff numbers (absolute values) that pass `keep`, joined by ", ".
template <class Keep> QString StaffList(const KxIntArray* used, Keep keep)
{
    // The sign of a stored number is dropped and the order kept: -12 and 7 give "12, 7". A null
    // list gives an empty text.
    QStringList numbers;
    for (std::int64_t i = 0; used && i < used->GetSize(); ++i) {
        const int number = int(std::llabs(used->GetAt(i)));
        if (keep(number)) numbers << QString::number(number);
    }
    return numbers.join(QStringLiteral(", "));
}
} // namespace kxztoheights1

KxZtoHeights1::KxZtoHeights1() : KxPropertyPage(kTemplateId) {}

// Only the pointers are kept, so both objects must outlive the page's use of them. Labels already
// shown change at the next ShowStaves.
void KxZtoHeights1::SetStaves(KxStaves* staves, KxIntArray* usedStaves)
{
    m_staves = staves;
    m_usedStaves = usedStaves;
}

// Both values pass through as typed; no number check takes place here.
void KxZtoHeights1::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, kPrecisionId, m_precisionText);
    DDX_Text(dx, kSetupDiffId, m_setupDiffText);
}

bool KxZtoHeights1::OnSetActive()
{
    const bool result = KxPropertyPage::OnSetActive();
    ShowStaves();
    ShowTolerance();
    return result;
}

void KxZtoHeights1::ShowStaves()
{
    SetTextOf(kUsedStavesId,
              KxNivTitle::Text(22112) + kxztoheights1::StaffList(m_usedStaves, [](int) { return true; }));
    // With staves 12 and 13 used and only 12 in the table, this yields "13". Without a table
    // nothing counts as undefined, and the label is then cleared rather than left with a bare
    // prefix.
    const QString undefined =
        kxztoheights1::StaffList(m_usedStaves, [this](int n) { return m_staves && !m_staves->HasStaff(n); });
    SetTextOf(kUndefinedStavesId, undefined.isEmpty() ? QString() : KxNivTitle::Text(22113) + undefined);
}

void KxZtoHeights1::OnStaves()
{
    if (!m_staves) return;
    // Numbers are compared as absolute values, so -1 can stand for "none found" and also ends the
    // search at the first hit. It is passed on as it is when every used staff is defined.
    int first = -1;
    for (std::int64_t i = 0; m_usedStaves && i < m_usedStaves->GetSize() && first < 0; ++i) {
        const int number = int(std::llabs(m_usedStaves->GetAt(i)));
        if (!m_staves->HasStaff(number)) first = number;
    }
    m_staves->Edit(first, nullptr);
    // Staves may have been defined in the dialog, so the undefined list is worked out again.
    ShowStaves();
}

void KxZtoHeights1::OnTolerance()
{
    // These arguments must equal those in ShowTolerance; otherwise the page would show the formula
    // of another tolerance than the one edited.
    KxTolTravHDialog dialog(1, 1000.0, 0, this);
    if (dialog.DoModal() == IDOK) ShowTolerance();
}

void KxZtoHeights1::ShowTolerance()
{
    SetTextOf(kFormulaId, KxTolTravHRule(1, 1000.0, 0, KxServices::Get().GetPersist()).GetFormula(nullptr, nullptr, nullptr));
}
