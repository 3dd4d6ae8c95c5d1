/*
 * Edits the two angular coefficients of a traverse rule, which are shown in the user's unit but
 * calculated and stored in gon. The conversion happens in DoDataExchange whenever the fields are
 * read, so OnChangeTest and OnOK must call UpdateData(true) before they use m_coefficients or
 * m_texts. The test group and its up-down are borrowed from KxTolRuleDialog.
 */
#include "ptcalc/ui/KxTolTravBDialog.h"

#include "app/KxCoreServices.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "ptcalc/KxTolRuleSet.h"
#include "ptcalc/KxTolTravBRule.h"
#include "ptcalc/ui/KxTolRuleDialog.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
// These numbers must match those KxTolRuleDialog uses, as its AddTestGroup and InitTestCount
// create and look up the controls by them.
constexpr int kAngularConstant = 23401, kAngularTestLength = 23404, kAngularResult = 23405, kAngularTestCount = 23421;
} // namespace

KXW_REGISTER_RESOURCES(KxTolTravBDialog)
{
    kxw::Dlg d(23430, u"Zulässiger Winkelfehler");
    d.font(u"Microsoft Sans Serif", 8)
        .label(-1, u"&Grenzwert =")
        .edit(23401)
        .label(-1, u"Konstante")
        .label(-1, u"+")
        .edit(23402)
        .label(-1, u"/ Länge (m) * Wurzel (N) * (N-1)")
        .label(-1, u"Anwendung beim Winkelabschlussfehler eines Polygonzuges");
    KxTolRuleDialog::AddTestGroup(d, true);
    d.defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxTolTravBDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, kAngularTestLength, &KxTolTravBDialog::OnChangeTest)
    .onControl(kxm::EN_CHANGE, kAngularTestCount, &KxTolTravBDialog::OnChangeTest);

KxTolTravBDialog::KxTolTravBDialog(std::int64_t count, double length, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_length(length), m_count(count)
{}

bool KxTolTravBDialog::OnInitDialog()
{
    const QList<KxTolRuleSet::Key> keys = KxTolTravBRule::Keys();
    for (int k = 0; k < 2; ++k) {
        // The default goes in first and the entry is evaluated only after the section has been
        // loaded below.
        m_entries[k] = KxTolRuleSet::PaddedEntry(keys[k].defaultEntry);
        LoadINI(QString::fromUtf16(keys[k].key), &m_entries[k]);
    }
    LoadINI(2, KxTolRuleSet::TraverseSection());
    for (int k = 0; k < 2; ++k) {
        // The stored value is gon; only the text for the field is converted to the user's unit.
        m_coefficients[k] = KxTolRuleSet::EntryValue(m_entries[k]);
        m_texts[k] = KxHexEdit::GonToUser(m_coefficients[k], 4, 0);
    }
    if (m_length > 0.001) m_testLength = QString::asprintf("%.3f", m_length);
    // The same lower bound of 3 goes to the up-down below, so field and up-down start with the
    // same count.
    m_testCount = QString::number(std::max<long long>(m_count, 3));
    KxDialog::OnInitDialog();
    KxTolRuleDialog::InitTestCount(*this, m_count, 3);
    m_initialised = true;
    OnChangeTest();
    return true;
}

void KxTolTravBDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    for (int k = 0; k < 2; ++k)
        DDX_Text(dx, kAngularConstant + k, m_edits[k], m_texts[k]);
    kxw::DDX_Text(dx, kAngularTestLength, m_testLength);
    kxw::DDX_Text(dx, kAngularTestCount, m_testCount);
    // When the members are written to the fields the coefficients are already known, so the
    // conversion applies to reading only.
    if (!dx.m_bSaveAndValidate) return;
    // Both coefficients as gon; with degrees the fields then show gon, so that the rule set always holds gon.
    const bool degrees = KxCoreServices::Get().GetSetting(KxCoreServices::kAngle) == 1;
    for (int k = 0; k < 2; ++k) {
        m_coefficients[k] = m_edits[k].GetAngle(2);
        // An entry of 0.9 degrees becomes 1 gon and the text "1.00000". Without this OnOK would
        // store 0.9 as if it were gon.
        if (degrees) m_texts[k] = QString::asprintf("%.5f", m_coefficients[k]);
    }
}

void KxTolTravBDialog::OnChangeTest()
{
    if (!m_initialised || !UpdateData(true)) return;
    const double length = m_testLength.trimmed().isEmpty() ? 0.0 : GetDouble(m_testLength.trimmed());
    const long long count = m_testCount.trimmed().toLongLong();
    QString result;
    if (KxTolRuleDialog::AreNumbers({m_testLength}) && std::abs(length) > 0.1 && count > 0.9)
        result =
            QStringLiteral("-> ") + KxHexEdit::GonToUser(KxTolTravBRule::Evaluate(m_coefficients, length, count), 4, 1);
    SetTextOf(kAngularResult, result);
}

// The reading directly before the loop is what guarantees gon in m_texts. A failed reading or a
// failed save leaves the dialog open.
void KxTolTravBDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // The texts hold gon now (see DoDataExchange).
    for (int k = 0; k < 2; ++k)
        KxTolRuleSet::SetEntryValue(m_entries[k], m_texts[k]);
    if (SaveINI(1)) EndDialog(IDOK);
}
