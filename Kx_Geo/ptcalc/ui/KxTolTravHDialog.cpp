/*
 * Edits the height tolerance of one of two methods while holding the coefficient pairs of both.
 * The constructor sets defaults, OnInitDialog loads the stored pairs over them and shows the one
 * chosen by m_method, and ParseValues writes the field texts back into that pair alone. Each
 * change recomputes the test result, and OnOK saves after a last parse. The test group comes from
 * KxTolRuleDialog, whose control numbers are therefore used here too.
 */
#include "ptcalc/ui/KxTolTravHDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "ptcalc/KxTolTravHRule.h"
#include "ptcalc/ui/KxTolRuleDialog.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>

namespace
{
constexpr int kHeightConstant = 23401, kHeightFactor = 23402, kHeightTestLength = 23404, kHeightResult = 23405,
              kHeightTestCount = 23421, kHeightCountSpin = 23422, kHeightMethod = 23441, kHeightFactorLabel = 23442;
} // namespace

KXW_REGISTER_RESOURCES(KxTolTravHDialog)
{
    kxw::Dlg d(23440, u"Zulässiger Höhenfehler");
    d.font(u"Microsoft Sans Serif", 8)
        .label(-1, u"&Methode")
        .label(23441, u"")
        .label(-1, u"&Grenzwert (m) =")
        .edit(23401)
        .label(-1, u"Konstante")
        .label(-1, u"+")
        .edit(23402)
        .label(23442, u"")
        .label(-1, u"Anwendung beim Höhenabschlussfehler einer Nivellement-Linie oder eines Polygonzuges");
    KxTolRuleDialog::AddTestGroup(d, true);
    d.defButton(IDOK, u"OK");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Here the two coefficients also trigger the calculation, so the result follows them while they
// are typed.
KXW_MAP(KxTolTravHDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, kHeightConstant, &KxTolTravHDialog::OnChangeTest)
    .onControl(kxm::EN_CHANGE, kHeightFactor, &KxTolTravHDialog::OnChangeTest)
    .onControl(kxm::EN_CHANGE, kHeightTestLength, &KxTolTravHDialog::OnChangeTest)
    .onControl(kxm::EN_CHANGE, kHeightTestCount, &KxTolTravHDialog::OnChangeTest);

// The method becomes an array index, so every nonzero value is reduced to 1.
KxTolTravHDialog::KxTolTravHDialog(std::int64_t count, double length, int method, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_method(method ? 1 : 0), m_length(length), m_count(count)
{
    for (int m = 0; m < 2; ++m)
        for (int k = 0; k < 2; ++k)
            m_pairs[m][k] = KxTolTravHRule::kDefaults[m][k];
}

bool KxTolTravHDialog::OnInitDialog()
{
    // Both pairs are loaded, not just the visible one, so that the pair of the other method keeps
    // its stored values when OK saves.
    for (int m = 0; m < 2; ++m)
        for (int k = 0; k < 2; ++k)
            LoadINI(QString::fromUtf16(KxTolTravHRule::Key(m, k)), &m_pairs[m][k]);
    LoadINI(2, KxTolTravHRule::Section());
    // The field texts are read back by the first OnChangeTest, so a coefficient is used with the
    // decimals shown: 0.0123456 becomes 0.01235.
    m_values[0] = QString::asprintf("%.5f", m_pairs[m_method][0]);
    m_values[1] = QString::asprintf("%.6f", m_pairs[m_method][1]);
    if (m_length > 0.001) m_testLength = QString::asprintf("%.3f", m_length);
    // The lower bound is 2, not 3 as in the other dialogs: the trigonometric rule divides by the
    // root of N - 1, which is 1 for two points.
    m_testCount = QString::number(std::max<long long>(m_count, 2));
    KxDialog::OnInitDialog();
    for (const int id : {kHeightConstant, kHeightFactor}) {
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetLimitText(9);
    }
    // Both labels are empty in the template because their text depends on the method; each
    // resource text holds the variants separated by a bar.
    SetTextOf(kHeightMethod, StrPart(kxptcalc::Text(23443), m_method, u'|'));
    SetTextOf(kHeightFactorLabel, StrPart(kxptcalc::Text(23444), m_method, u'|'));
    KxTolRuleDialog::InitTestCount(*this, m_count, 2);
    // The levelling rule does not use the number of points, so field and up-down are disabled for
    // it.
    for (const int id : {kHeightTestCount, kHeightCountSpin}) {
        if (kxw::Ctrl* count = GetDlgItem(id)) count->EnableWindow(m_method == 1);
    }
    m_initialised = true;
    OnChangeTest();
    return true;
}

void KxTolTravHDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kHeightConstant, m_values[0]);
    kxw::DDX_Text(dx, kHeightFactor, m_values[1]);
    kxw::DDX_Text(dx, kHeightTestLength, m_testLength);
    kxw::DDX_Text(dx, kHeightTestCount, m_testCount);
}

// Only the pair of the current method changes; a blank field becomes 0.
void KxTolTravHDialog::ParseValues()
{
    for (int k = 0; k < 2; ++k)
        m_pairs[m_method][k] = m_values[k].trimmed().isEmpty() ? 0.0 : GetDouble(m_values[k].trimmed());
}

// For levelling with 0.002 and 0.004, a test length of 2250 m is 2.25 km with root 1.5, so the
// result is 0.002 + 0.006, shown as "-> 0.0080 (m)". Letters in a field, or a length of 0.1 m or
// less, clear the result.
void KxTolTravHDialog::OnChangeTest()
{
    if (!m_initialised || !UpdateData(true)) return;
    ParseValues();
    const double length = m_testLength.trimmed().isEmpty() ? 0.0 : GetDouble(m_testLength.trimmed());
    const long long count = m_testCount.trimmed().toLongLong();
    QString result;
    if (KxTolRuleDialog::AreNumbers({m_values[0], m_values[1], m_testLength}) && std::abs(length) > 0.1)
        result = QString::asprintf("-> %.4f (m)", KxTolTravHRule::Evaluate(m_pairs[m_method], length, count, m_method));
    SetTextOf(kHeightResult, result);
}

void KxTolTravHDialog::OnOK()
{
    if (!KxTolRuleDialog::FieldsAreNumbers(*this, {kHeightConstant, kHeightFactor}) || !UpdateData(true)) return;
    // SaveINI is given no values, so m_pairs must hold the new numbers before it is called.
    ParseValues();
    if (SaveINI(1)) EndDialog(IDOK);
}
