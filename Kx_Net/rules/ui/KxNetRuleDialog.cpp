/*
 * Builds the window templates of the six weighting-rule dialogs and runs what they share from
 * opening to storing. The rule object holds the field texts and choices, and the data exchange
 * moves them between it and the controls. Each click or edit takes the controls into the rule and
 * recomputes the test result through virtual calls that derived dialogs can override. The rule has
 * to be loaded before the base class initialises the window. On OK the numbers are checked, turned
 * into the rule's own form and validated, and only then stored.
 */
#include "rules/ui/KxNetRuleDialog.h"

#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxNumberField.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "rules/KxNetRuleSigma.h"
#include "rules/KxNetRuleTexts.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <vector>

namespace kxnetruledialog
{
using namespace kxw::tpl;
using R = KxNetRuleDialog;

kxw::Dlg& Sources(kxw::Dlg& d, const char16_t* observations, const char16_t* parameters)
{
    // Only the first button opens a group, so the pair counts as one choice: 0 for the
    // observations, 1 for the parameters, as m_rule.para is read later.
    return d.radio(R::kSourceObservations, observations, Group | TabStop).radio(R::kSourceParameters, parameters);
}

kxw::Dlg& Edit(kxw::Dlg& d, int labelId, const char16_t* label, int id)
{
    return d.label(labelId, label).edit(id, u"", TabStop);
}

// Adds the test section and returns the same dialog, so callers can append further controls. A
// null note or mean leaves that control out. testLabel gives the distance label an id when it must
// be hidden later together with its field; -1 is for labels that stay.
kxw::Dlg& Test(kxw::Dlg& d, const char16_t* note, const char16_t* mean, int testLabel = -1)
{
    d.check(R::kSqrtCheck, u"&Wurzel aus der Quadratsumme", TabStop);
    Edit(d, testLabel, u"Prüfstrecke (m)", R::kTestDistance).label(-1, u"Ergebnis").label(R::kResult, u"");
    if (note) d.label(R::kNote, note);
    if (mean) d.check(R::kMeanCheck, mean, TabStop);
    return d;
}

kxw::Dlg Start(unsigned id, const char16_t* caption)
{
    kxw::Dlg d(id, caption);
    d.font(u"Microsoft Sans Serif", 8);
    return d;
}

kxw::Dlg& Finish(kxw::Dlg& d)
{
    return d.defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen");
}

kxw::Dlg Distances()
{
    kxw::Dlg d = Start(28170, u"Gewichtung der Strecken");
    Sources(d, u"&Beobachtungsspeicher verwenden", u"Aus &Parametern berechnen");
    // The first two parameter fields have the ids 28171 and 28172 in all six templates, which lets
    // one message map and one exchange loop serve every kind.
    Edit(d, -1, u"&Konstanter Anteil (mm)", 28171);
    Edit(d, -1, u"&Proportionaler Anteil (mm * D[km])", 28172);
    Test(d, u"Die Parameter gelten für eine einzelne Strecke", u"&Mittel mehrfacher Strecken bilden");
    return Finish(d);
}

kxw::Dlg Directions()
{
    kxw::Dlg d = Start(28180, u"Gewichtung der Richtungen");
    Sources(d, u"&Beobachtungsspeicher verwenden", u"Aus &Parametern berechnen");
    Edit(d, 28181, u"&Konstanter Anteil (mgon)", 28171);
    // This label has an id of its own because its text changes with the form chosen in the drop
    // list beside it.
    Edit(d, 28182, u"&Zentrierfehler (mgon / D[km])", 28172).dropList(28183, TabStop);
    Test(d, nullptr, nullptr).label(-1, u"Querabw.").label(28186, u"");
    return Finish(d);
}

kxw::Dlg Levelled()
{
    kxw::Dlg d = Start(28201, u"Gewichtung der Höhenunterschiede (nivelliert)");
    Sources(d, u"&Beobachtungsspeicher verwenden", u"&Parameter");
    d.dropList(R::kFormCombo, TabStop);
    Edit(d, -1, u"&Konstanter Anteil (mm)", 28171);
    // The distance pair 28207/28172 and the set-up pair 28208/28202 both exist in the window; the
    // dialog shows the one that matches the combo.
    Edit(d, 28207, u"&mm * Wurzel (D[km])", 28172);
    Edit(d, 28208, u"&mm * Wurzel (Aufstellungen)", 28202);
    Test(d, u"Die Parameter gelten für einen einzelnen Nivellementhöhenunterschied", u"&Mittel mehrfacher Höhen bilden",
         28209);
    Edit(d, 28210, u"Aufstellungen", R::kTestSetups);
    return Finish(d);
}

kxw::Dlg OtherHeights()
{
    kxw::Dlg d = Start(28200, u"Gewichtung der Höhenunterschiede");
    Sources(d, u"&Beobachtungsspeicher verwenden", u"&Parameter");
    d.dropList(R::kFormCombo, TabStop);
    // The fields 28171, 28172, 28202 and 28203 belong to the general form, 28204 to 28206 to the
    // trigonometric one. All are created here, and the dialog hides the set not in use.
    Edit(d, -1, u"&Konstanter Anteil (mm)", 28171);
    Edit(d, 28207, u"&mm * Wurzel (D[km])", 28172);
    Edit(d, 28208, u"&mm * D[km]", 28202);
    Edit(d, 28209, u"Genauigkeit der &Refraktion (mm)", 28203);
    Edit(d, -1, u"&Konstanter Anteil (mm)", 28204);
    Edit(d, 28211, u"Winkelgenauigkeit (mgon)", 28205);
    Edit(d, 28212, u"Genauigkeit der &Refraktion (mm)", 28206);
    Test(d, u"Die Parameter gelten für einen einzelnen Höhenunterschied", u"&Mittel mehrfacher Höhen bilden");
    return Finish(d);
}

kxw::Dlg Zenith()
{
    kxw::Dlg d = Start(28210, u"Gewichtung der Zenitwinkel");
    Sources(d, u"&Beobachtungsspeicher verwenden", u"Aus &Parametern berechnen");
    Edit(d, 28181, u"Winkelgenauigkeit (mgon)", 28171);
    Edit(d, -1, u"Genauigkeit von &ih und th (mm)", 28172);
    Edit(d, -1, u"Genauigkeit der &Refraktion", 28202);
    Test(d, u"Die Parameter gelten für einen einzelnen Zenitwinkel", u"&Mittel mehrfacher Zenitwinkel bilden");
    return Finish(d);
}

// Does not call Test, so this window has no test distance, result, note or check boxes. Code
// shared by all kinds must allow for these controls being absent.
kxw::Dlg Baselines()
{
    kxw::Dlg d = Start(28220, u"Gewichtung der GNSS-Basislinien");
    d.radio(R::kSourceObservations, u"Werte der &Auswertung verwenden", Group | TabStop);
    Edit(d, -1, u"&Multiplikationsfaktor", 28221);
    d.radio(R::kSourceParameters, u"&Folgende Parameter verwenden");
    Edit(d, -1, u"&Konstanter Wert (mm)", 28171);
    Edit(d, -1, u"mm * &Wurzel (D[km])", 28172);
    Edit(d, -1, u"&Streckenabhängig (mm * D[km])", 28202);
    Edit(d, -1, u"&Refraktionsabh. (mm * D*D[km])", 28203);
    Edit(d, -1, u"Zentrierfehler &Lage (mm)", 28222);
    Edit(d, -1, u"Zentrierfehler &Höhe (mm)", 28223);
    return Finish(d);
}
} // namespace kxnetruledialog

// The ids given to the templates must agree with the kTemplateId values that the derived classes
// pass to the constructor.
KXW_REGISTER_RESOURCES(KxNetRuleDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxnetruledialog::Distances());
    r.AddDialog(module, kxnetruledialog::Directions());
    r.AddDialog(module, kxnetruledialog::Levelled());
    r.AddDialog(module, kxnetruledialog::OtherHeights());
    r.AddDialog(module, kxnetruledialog::Zenith());
    r.AddDialog(module, kxnetruledialog::Baselines());
}

// Clicks go to OnSwitch because they can change which controls are enabled; edits only need a new
// result. Derived maps name this class as their base and add just their own combo. The baseline
// fields 28221 to 28223 are not listed, as that dialog has no result to refresh.
KXW_MAP(KxNetRuleDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxNetRuleDialog::kSourceObservations, &KxNetRuleDialog::OnSwitch)
    .onControl(kxm::BN_CLICKED, KxNetRuleDialog::kSourceParameters, &KxNetRuleDialog::OnSwitch)
    .onControl(kxm::BN_CLICKED, KxNetRuleDialog::kSqrtCheck, &KxNetRuleDialog::OnSwitch)
    .onControl(kxm::BN_CLICKED, KxNetRuleDialog::kMeanCheck, &KxNetRuleDialog::OnSwitch)
    .onControl(kxm::EN_CHANGE, 28171, &KxNetRuleDialog::OnChangeValue)
    .onControl(kxm::EN_CHANGE, 28172, &KxNetRuleDialog::OnChangeValue)
    .onControl(kxm::EN_CHANGE, 28202, &KxNetRuleDialog::OnChangeValue)
    .onControl(kxm::EN_CHANGE, 28203, &KxNetRuleDialog::OnChangeValue)
    .onControl(kxm::EN_CHANGE, 28204, &KxNetRuleDialog::OnChangeValue)
    .onControl(kxm::EN_CHANGE, 28205, &KxNetRuleDialog::OnChangeValue)
    .onControl(kxm::EN_CHANGE, 28206, &KxNetRuleDialog::OnChangeValue)
    .onControl(kxm::EN_CHANGE, KxNetRuleDialog::kTestDistance, &KxNetRuleDialog::OnChangeValue)
    .onControl(kxm::EN_CHANGE, KxNetRuleDialog::kTestSetups, &KxNetRuleDialog::OnChangeValue);

// Sets only the kind and its flags; the stored values are read by LoadRule when the window opens.
KxNetRuleDialog::KxNetRuleDialog(unsigned templateId, int kind, const std::optional<QPoint>& position,
                                 kxw::Wnd* parent, bool observed, bool forceMean)
    : KxDialog(templateId, parent), m_rule(kind, observed, forceMean), m_position(position)
{}

void KxNetRuleDialog::LoadRule()
{
    // A second call must do nothing: the directions dialog loads first and converts a text, and
    // the base OnInitDialog then calls this again. Loading twice would overwrite the converted
    // text.
    if (m_registered) return;
    m_registered = true;
    // Starts from a fresh rule of the same kind and flags, so values read earlier through GetRule
    // do not linger.
    m_rule = KxNetWeightRule(m_rule.Kind(), m_rule.IsObserved(), m_rule.IsMeanForced());
    m_rule.Register(*this);
    LoadINI(2, KxNetWeightRule::Section(m_rule.Kind()));
    m_rule.FinishLoad();
}

int KxNetRuleDialog::GetRule(double* values, std::int64_t* mean)
{
    return m_rule.GetRule(values, mean);
}

QString KxNetRuleDialog::GetRuleText()
{
    return m_rule.GetRuleText();
}

bool KxNetRuleDialog::OnInitDialog()
{
    LoadRule();
    m_testDistance = QStringLiteral("1000.000");
    if (m_position) SetTopLeft(m_position->x(), m_position->y(), nullptr);
    KxDialog::OnInitDialog();
    // EnableControls leaves these two controls alone, so their state is settled here for the life
    // of the window. Without observations neither can be used, and a forced mean cannot be
    // switched off.
    Enable(kSourceObservations, m_rule.IsObserved());
    Enable(kMeanCheck, m_rule.IsObserved() && !m_rule.IsMeanForced());
    // Up to this point change notifications are ignored, since the fields are still being filled.
    // Enabling and the result are therefore brought up to date explicitly afterwards. Both calls
    // are virtual and reach derived overrides before the derived OnInitDialog has filled its
    // combo.
    m_initialised = true;
    EnableControls();
    OnChangeValue();
    return true;
}

void KxNetRuleDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    const std::vector<KxNetWeightRule::Key>& keys = KxNetWeightRule::Keys(m_rule.Kind());
    // Key i and text i belong together, so the order of Keys fixes the meaning of each entry in
    // m_rule.texts.
    for (std::size_t i = 0; i < keys.size(); ++i)
        kxw::DDX_Text(dx, keys[i].control, m_rule.texts[i]);
    kxw::DDX_Radio(dx, kSourceObservations, m_rule.para);
    // Each of these exchanges is limited to the kinds that have the control; the baseline
    // template, for example, has no test distance.
    if (KxNetWeightRule::HasSqrt(m_rule.Kind())) kxw::DDX_Check(dx, kSqrtCheck, m_rule.sqrt);
    if (KxNetWeightRule::HasMean(m_rule.Kind())) kxw::DDX_Check(dx, kMeanCheck, m_rule.mean);
    if (m_rule.Kind() != KxNetWeightRule::kBaselines) kxw::DDX_Text(dx, kTestDistance, m_testDistance);
}

void KxNetRuleDialog::Enable(int id, bool enable)
{
    // The null check lets callers pass ids that the current template lacks, such as kTestSetups in
    // the distances dialog.
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void KxNetRuleDialog::Show(int id, bool show)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxNetRuleDialog::EnableControls()
{
    const bool parameters = m_rule.para == 1;
    for (const KxNetWeightRule::Key& key : KxNetWeightRule::Keys(m_rule.Kind()))
        Enable(key.control, parameters);
    for (int id : {kSqrtCheck, kTestDistance, kTestSetups, kFormCombo})
        Enable(id, parameters);
    Show(kNote, m_rule.mean != 0 && parameters);
}

void KxNetRuleDialog::OnSwitch()
{
    // The exchange comes first because EnableControls reads m_rule.para, which must already hold
    // the new choice. If it fails, enabling and result stay as they were.
    if (!m_initialised || !UpdateData(true)) return;
    EnableControls();
    OnChangeValue();
}

double KxNetRuleDialog::TestSigma(double length, long long mode)
{
    return m_rule.Sigma(length, mode);
}

double KxNetRuleDialog::TestLength()
{
    const double length = GetDouble(m_testDistance.trimmed());
    // A distance of 0.0001 m or less counts as none, and ResultText then returns an empty text.
    return length > 0.0001 ? length : 0.0;
}

QString KxNetRuleDialog::AngleResult(double sigma)
{
    // One gon is 0.9 degrees or 3240 seconds of arc. A sigma of 0.0003 gon thus shows as 0.3 mgon,
    // or as 0.972 seconds when the unit is not gon.
    const bool degrees = KxNetWeightRule::AngleUnit() != 2;
    return kxw::Format(kxnetrules::Text(degrees ? 28191 : 28190),
                       FormatDouble(sigma * (degrees ? 3240 : 1000), KxNetWeightRule::Decimals(3, 3)));
}

QString KxNetRuleDialog::ResultText()
{
    const double length = TestLength();
    if (length <= 0) return QString();
    // The check box value 0 or 1 becomes mode 1 or 2.
    const double sigma = TestSigma(length, m_rule.sqrt + 1);
    if (m_rule.Kind() == KxNetWeightRule::kZenith) return AngleResult(sigma);
    // Text 28174 serves as the printf format, so it must contain exactly one floating-point
    // conversion. A sigma of 0.0025 is passed as 2.5.
    return QString::asprintf(kxnetrules::Text(28174).toUtf8().constData(), sigma * 1000);
}

int KxNetRuleDialog::TakeSelection(int comboId)
{
    const auto* combo = GetDlgItemAs<kxw::ComboBox>(comboId);
    // Takes the typed values into the rule before the caller changes the form, so nothing entered
    // is lost. A missing combo, no selection and a failed exchange all give -1.
    if (!combo || combo->GetCurSel() < 0 || !UpdateData(true)) return -1;
    return combo->GetCurSel();
}

void KxNetRuleDialog::ShowFields()
{
    // Each field written sends its change, which would read the fields not written yet back.
    m_initialised = false;
    UpdateData(false);
    // Sets the flag rather than restoring its former value, so this is for use once OnInitDialog
    // has completed the first filling.
    m_initialised = true;
}

bool KxNetRuleDialog::FieldsAreNumbers() const
{
    std::vector<int> ids = {kTestDistance, kTestSetups};
    for (const KxNetWeightRule::Key& key : KxNetWeightRule::Keys(m_rule.Kind()))
        ids.push_back(key.control);
    return std::all_of(ids.cbegin(), ids.cend(), [this](int id) {
        // An id without a control passes. Hidden and disabled fields are tested as well, unlike in
        // TakeNumbers.
        return !GetDlgItem(id) || KxNumberField::IsNumber(GetDlgItemText(id));
    });
}

void KxNetRuleDialog::OnChangeValue()
{
    if (!m_initialised) return;
    QString text;
    // Letters would be read as 0 and show the standard error of another rule.
    if (UpdateData(true) && m_rule.para == 1 && FieldsAreNumbers()) text = ResultText();
    // Written on every pass, so an earlier result is cleared when the source is not the parameters
    // or a field holds letters.
    SetDlgItemText(kResult, text);
}

bool KxNetRuleDialog::TakeNumber(int id, QString& text)
{
    KxDialogFeedback feedback(this);
    return KxNumberField::Take(*this, id, text, feedback, 0, GetHelpID());
}

bool KxNetRuleDialog::TakeNumbers()
{
    const std::vector<KxNetWeightRule::Key>& keys = KxNetWeightRule::Keys(m_rule.Kind());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const kxw::Ctrl* field = GetDlgItem(keys[i].control);
        // Fields that are disabled or hidden do not count for the current choice, so their content
        // cannot block OK.
        if (!field || !field->IsWindowEnabled() || !field->IsWindowVisible()) continue;
        if (!TakeNumber(keys[i].control, m_rule.texts[i])) return false;
    }
    return true;
}

void KxNetRuleDialog::OnOK()
{
    // A field of letters would store a rule whose part is 0.
    if (!TakeNumbers() || !UpdateData(true)) return;
    // Must precede Validate, so that the range is checked against the rule's own form and not the
    // one shown.
    TakeFields();
    KxNetWeightRule::Bounds bounds{};
    if (!m_rule.Validate(&bounds)) {
        // The window stays open after a refusal, so the rule has to match the displayed fields
        // again.
        ReturnFields();
        QueryBox(kxnetrules::SetupModule(), GetHelpID(), 1085, 0, kxnetrules::Text(28171), bounds.lower, bounds.upper);
        return;
    }
    // The save is bracketed by PrepareStore and AfterStore; keep the three in this order.
    // TakeFields is not undone on this path, because the window closes.
    m_rule.PrepareStore();
    SaveINI(1);
    m_rule.AfterStore();
    EndDialog(IDOK);
}
