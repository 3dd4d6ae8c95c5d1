/*
 * Lets the user edit the three coefficients of a rule and see at once what tolerance they give for
 * a test length. LoadRules turns the stored entries into field texts, DoDataExchange moves these
 * between members and fields, and ParseValues turns them into the numbers the rule's formula
 * takes. OnChangeTest and OnOK both run that chain from the fields onward, the first to show a
 * result, the second to write the texts back into the entries and save them. The templates of the
 * three derived dialogs are registered here and differ in labels and in having a count.
 */
#include "ptcalc/ui/KxTolRuleDialog.h"

#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
// The coefficient fields are addressed as kTolConstant + k, so 23401 to 23403 must stay
// consecutive.
constexpr int kTolConstant = 23401, kTolTestLength = 23404, kTolResult = 23405, kTolTestCount = 23421,
              kTolCountSpin = 23422;

/// The template of a rule dialog: caption, the labels of the two factors, the note on its use.
kxw::Dlg TolRuleTemplate(unsigned id, const char16_t* caption, const char16_t* factor1, const char16_t* factor2,
                         const char16_t* note, bool withCount)
{
    kxw::Dlg d(id, caption);
    d.font(u"Microsoft Sans Serif", 8)
        .label(-1, u"&Grenzwert (m) =")
        .edit(23401)
        .label(-1, u"Konstante")
        .label(-1, u"+")
        .edit(23402)
        .label(-1, factor1)
        .label(-1, u"+")
        .edit(23403)
        .label(-1, factor2)
        .label(-1, note);
    KxTolRuleDialog::AddTestGroup(d, withCount);
    d.defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen");
    return d;
}
} // namespace

KXW_REGISTER_RESOURCES(KxTolRuleDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, TolRuleTemplate(23400, u"Zulässiger Streckenfehler", u"* Strecke (m)", u"* Wurzel (Strecke)",
                                        u"Anwendung bei Spannmaß-Kontrolle, Hin- Rück- Vergleich, Längenabweichung "
                                        u"einer Messungslinie...",
                                        false));
    r.AddDialog(module, TolRuleTemplate(23410, u"Zulässiger Längsfehler", u"* Länge (m)", u"* Wurzel (Länge)",
                                        u"Anwendung beim Längsfehler eines Polygonzuges", false));
    r.AddDialog(module, TolRuleTemplate(23420, u"Zulässiger Querfehler", u"* Länge (m)", u"* Wurzel (N) * N",
                                        u"Anwendung beim Querfehler eines Polygonzuges", true));
}

// A change of the test length or count starts the calculation; new coefficients are picked up at
// the next such change or on OK.
KXW_MAP(KxTolRuleDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, kTolTestLength, &KxTolRuleDialog::OnChangeTest)
    .onControl(kxm::EN_CHANGE, kTolTestCount, &KxTolRuleDialog::OnChangeTest);

KxTolRuleDialog::KxTolRuleDialog(const Rule& rule, double length, std::int64_t count, kxw::Wnd* parent)
    : KxDialog(rule.templateId, parent), m_rule(rule), m_length(length), m_count(count)
{}

void KxTolRuleDialog::AddTestGroup(kxw::Dlg& dialog, bool withCount)
{
    dialog.group(-1, u"Test").label(-1, u"Länge (m)").edit(kTolTestLength);
    if (withCount) dialog.label(-1, u"Anzahl Punkte").edit(kTolTestCount).spin(kTolCountSpin);
    dialog.label(kTolResult, u"").end();
}

// Without an up-down in the template the cast gives null and nothing happens. A count of 0 with
// lower 3 starts at 3.
void KxTolRuleDialog::InitTestCount(KxDialog& dialog, long long count, int lower)
{
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(dialog.GetDlgItem(kTolCountSpin))) {
        spin->SetRange(lower, 1000);
        spin->SetPos(static_cast<int>(std::max<long long>(count, lower)));
    }
}

bool KxTolRuleDialog::AreNumbers(std::initializer_list<QString> texts)
{
    return std::all_of(texts.begin(), texts.end(), [](const QString& text) { return KxNumberField::IsNumber(text); });
}

// all_of stops at the first bad field, so the user gets one message even if several fields are
// wrong.
bool KxTolRuleDialog::FieldsAreNumbers(KxDialog& dialog, std::initializer_list<int> ids)
{
    KxDialogFeedback feedback(&dialog);
    QString text;
    return std::all_of(ids.begin(), ids.end(), [&](int id) {
        return KxNumberField::Take(dialog, id, text, feedback, 0, dialog.GetTemplateId());
    });
}

void KxTolRuleDialog::LoadRules()
{
    // The entries are loaded once per dialog object; a later call keeps what is in the members.
    if (m_loaded) return;
    for (int k = 0; k < 3; ++k) {
        m_entries[k] = KxTolRuleSet::PaddedEntry(m_rule.keys[k].defaultEntry);
        LoadINI(QString::fromUtf16(m_rule.keys[k].key), &m_entries[k]);
    }
    LoadINI(2, m_rule.section);
    // The value sits in characters 1 to 9 of an entry, after the leading character, which is why
    // the fields are limited to 9 characters.
    for (int k = 0; k < 3; ++k)
        m_values[k] = m_entries[k].mid(1, 9).trimmed();
    ParseValues();
    m_loaded = true;
}

// A blank field counts as 0, so its term simply drops out of the formula.
void KxTolRuleDialog::ParseValues()
{
    for (int k = 0; k < 3; ++k)
        m_coefficients[k] = m_values[k].trimmed().isEmpty() ? 0.0 : GetDouble(m_values[k].trimmed());
}

bool KxTolRuleDialog::OnInitDialog()
{
    // Entries and test values go into the members before the base call, since nothing after it in
    // this method writes them to the fields.
    LoadRules();
    // A length of 1 mm or less leaves the field blank; 125.5 shows as "125.500".
    if (m_length > 0.001) m_testLength = QString::asprintf("%.3f", m_length);
    m_testCount = QString::number(std::max<long long>(m_count, 3));
    KxDialog::OnInitDialog();
    InitTestCount(*this, m_count, 3);
    for (int id = kTolConstant; id < kTolConstant + 3; ++id) {
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetLimitText(9);
    }
    // Until here OnChangeTest returns at once, so change messages sent while the fields are being
    // filled cannot read a half-filled dialog. The call below then computes the first result.
    m_initialised = true;
    OnChangeTest();
    return true;
}

void KxTolRuleDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    for (int k = 0; k < 3; ++k)
        kxw::DDX_Text(dx, kTolConstant + k, m_values[k]);
    kxw::DDX_Text(dx, kTolTestLength, m_testLength);
    // Templates without a count have no field 23421 to exchange.
    if (m_rule.withCount) kxw::DDX_Text(dx, kTolTestCount, m_testCount);
}

void KxTolRuleDialog::OnChangeTest()
{
    if (!m_initialised || !UpdateData(true)) return;
    ParseValues();
    const double length = m_testLength.trimmed().isEmpty() ? 0.0 : GetDouble(m_testLength.trimmed());
    // Text that is no integer gives 0 and so fails the count test below; the count therefore needs
    // no place in AreNumbers.
    const long long count = m_testCount.trimmed().toLongLong();
    QString result;
    const bool numbers = AreNumbers({m_values[0], m_values[1], m_values[2], m_testLength});
    if (numbers && std::abs(length) > 0.1 && (!m_rule.withCount || count > 0.9))
        result = QString::asprintf("-> %.4f (m)", m_rule.evaluate(m_coefficients, length, count));
    SetTextOf(kTolResult, result);
}

// The texts themselves, not the parsed numbers, go into the entries, so the user's notation is
// what SetEntryValue receives. If saving fails the dialog stays open with the input intact.
void KxTolRuleDialog::OnOK()
{
    if (!FieldsAreNumbers(*this, {kTolConstant, kTolConstant + 1, kTolConstant + 2}) || !UpdateData(true)) return;
    ParseValues();
    for (int k = 0; k < 3; ++k)
        KxTolRuleSet::SetEntryValue(m_entries[k], m_values[k]);
    if (SaveINI(1)) EndDialog(IDOK);
}
