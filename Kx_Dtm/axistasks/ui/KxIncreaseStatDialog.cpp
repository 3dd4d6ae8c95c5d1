/*
 * Collects the densification options for plan and height, each with a mode and one number per
 * mode. The numbers stay in the arrays of m_values, while an edit holds just the current mode's
 * number as text. OnInitDialog writes the texts, SwitchMode trades one mode's number for
 * another's, and GetValues parses the last texts once OnOK has fetched them. While the code itself
 * fills controls it holds m_nInitialised at 0, so the change handlers ignore those writes.
 */
#include "axistasks/ui/KxIncreaseStatDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

#include <cmath>

namespace kxincreasestatdialog
{
// The position in this text is the mode number, which also indexes the value arrays and is
// compared with kSections, so the order must stay in step with both.
QStringList ModeTexts()
{
    return QStringLiteral("Pfeilhöhe(m)|Anzahl der Abschnitte|Fortschritt(m)").split(u'|');
}
constexpr int kSections = 1;
} // namespace kxincreasestatdialog

KXW_REGISTER_RESOURCES(KxIncreaseStatDialog)
{
    using D = KxIncreaseStatDialog;
    kxw::Dlg d(D::kTemplateId, u"Stationen verdichten");
    d.font(u"Microsoft Sans Serif", 8).size(200, 64);
    d.check(D::kHorizontal, u"&Lage").at(7, 9, 40, 10);
    d.dropList(D::kHorizontalMode).at(50, 7, 90, 60);
    d.edit(D::kHorizontalValue).at(146, 7, 46, 12);
    d.check(D::kVertical, u"&Höhe").at(7, 27, 40, 10);
    d.dropList(D::kVerticalMode).at(50, 25, 90, 60);
    d.edit(D::kVerticalValue).at(146, 25, 46, 12);
    d.defButton(IDOK, u"OK").at(86, 45, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(142, 45, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxIncreaseStatDialog, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, KxIncreaseStatDialog::kHorizontalMode, &KxIncreaseStatDialog::OnHorizontalMode)
    .onControl(kxm::CBN_SELCHANGE, KxIncreaseStatDialog::kVerticalMode, &KxIncreaseStatDialog::OnVerticalMode)
    .onControl(kxm::EN_CHANGE, KxIncreaseStatDialog::kHorizontalValue, &KxIncreaseStatDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxIncreaseStatDialog::kVerticalValue, &KxIncreaseStatDialog::OnValueChanged);

KxIncreaseStatDialog::KxIncreaseStatDialog(const KxIncreaseStatValues& values, bool hasGradient, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_values(values), m_hasGradient(hasGradient)
{
    // The modes index arrays of three values, so a mode of 7 becomes 2 and -1 becomes 0 before
    // first use.
    m_values.horizontalMode = std::clamp(m_values.horizontalMode, 0, 2);
    m_values.verticalMode = std::clamp(m_values.verticalMode, 0, 2);
}

// A section count is rounded to a whole number, so 2.0 gives "2"; the other modes show two
// decimals, so 0.126 gives "0.13", and that text is what is read back later.
QString KxIncreaseStatDialog::ValueText(int mode, double value)
{
    return mode == kxincreasestatdialog::kSections ? QString::number(std::lround(value))
                                                   : QString::asprintf("%.2f", value);
}

double KxIncreaseStatDialog::ReadValue(int mode, const QString& text)
{
    return mode == kxincreasestatdialog::kSections ? double(GetInt(text)) : GetDouble(text, 0, 0, 1);
}

void KxIncreaseStatDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kHorizontal, m_values.horizontal);
    kxw::DDX_Check(dx, kVertical, m_values.vertical);
    kxw::DDX_CBIndex(dx, kHorizontalMode, m_values.horizontalMode);
    kxw::DDX_CBIndex(dx, kVerticalMode, m_values.verticalMode);
    kxw::DDX_Text(dx, kHorizontalValue, m_horizontalText);
    kxw::DDX_Text(dx, kVerticalValue, m_verticalText);
}

bool KxIncreaseStatDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    for (const int id : {int(kHorizontalMode), int(kVerticalMode)})
        if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(id)))
            for (const QString& text : kxincreasestatdialog::ModeTexts())
                combo->AddString(text);
    m_horizontalText = ValueText(m_values.horizontalMode, m_values.horizontalValues[m_values.horizontalMode]);
    m_verticalText = ValueText(m_values.verticalMode, m_values.verticalValues[m_values.verticalMode]);
    // Without the flag, filling the first edit would make OnValueChanged read the other controls
    // back before they are filled.
    m_nInitialised = 0;
    UpdateData(false);
    m_nInitialised = 1;
    // Disabling the row changes no value: vertical keeps what the caller passed in.
    for (const int id : {int(kVertical), int(kVerticalMode), int(kVerticalValue)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(m_hasGradient);
    return true;
}

void KxIncreaseStatDialog::SwitchMode(int editId, int comboId, int& mode, double* values)
{
    if (!m_nInitialised) return;
    // The old number must be stored before mode changes. Going from mode 0 with "0.10" to mode 1
    // puts 0.1 into values[0] and shows values[1], by default "2".
    values[mode] = ReadValue(mode, GetTextOf(editId));
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(comboId));
    if (!combo || combo->GetCurSel() < 0) return;
    mode = std::clamp(combo->GetCurSel(), 0, 2);
    m_nInitialised = 0;
    SetTextOf(editId, ValueText(mode, values[mode]));
    m_nInitialised = 1;
}

void KxIncreaseStatDialog::OnHorizontalMode()
{
    SwitchMode(kHorizontalValue, kHorizontalMode, m_values.horizontalMode, m_values.horizontalValues);
}

void KxIncreaseStatDialog::OnVerticalMode()
{
    SwitchMode(kVerticalValue, kVerticalMode, m_values.verticalMode, m_values.verticalValues);
}

void KxIncreaseStatDialog::OnValueChanged()
{
    if (m_nInitialised) UpdateData(true);
}

void KxIncreaseStatDialog::OnOK()
{
    // SwitchMode changes an edit without updating its text member, so this last transfer is needed
    // before GetValues parses the texts.
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

KxIncreaseStatValues KxIncreaseStatDialog::GetValues()
{
    KxIncreaseStatValues values = m_values;
    values.horizontalValues[values.horizontalMode] = ReadValue(values.horizontalMode, m_horizontalText);
    values.verticalValues[values.verticalMode] = ReadValue(values.verticalMode, m_verticalText);
    return values;
}
