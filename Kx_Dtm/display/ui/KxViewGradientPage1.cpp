/*
 * Turns typing and button clicks on the automatic page into calls on the dialog and shows the
 * resulting step as a sentence. Interval and density factor live in the dialog's class list, so
 * the page reads them back from there after a change instead of keeping copies. SetDialog has to
 * run before the window is made: without a dialog the interval edit is not filled and the handlers
 * return at once.
 */
#include "display/ui/KxViewGradientPage1.h"

#include "display/ui/KxViewGradientDialog.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxFormat.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

#include <cmath>

namespace kxviewgradientpage1
{
const char16_t* const kHintText = u"Zur Änderung der Farbe klicken Sie bitte auf das oberste Feld.";
const char16_t* const kStepFormat =
    u"Durch den aktuellen Dichtefaktor von %.3f ergibt sich eine Höhenstufe von %.3f m.";
// The order has to match the button array in OnInitDialog, which pairs text 0 with kDenser and
// text 1 with kWider.
const char16_t* const kTips = u"Höhenstufen dichter|Höhenstufen weiter";
} // namespace kxviewgradientpage1

KXW_MAP(KxViewGradientPage1, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, KxViewGradientPage1::kInterval, &KxViewGradientPage1::OnIntervalChanged)
    .onCommand(KxViewGradientPage1::kDenser, &KxViewGradientPage1::OnDenser)
    .onCommand(KxViewGradientPage1::kWider, &KxViewGradientPage1::OnWider);

KxViewGradientPage1::KxViewGradientPage1() : KxPropertyPage(KxViewGradientDialog::kAutomaticTemplateId) {}

KxViewGradientPage1::~KxViewGradientPage1() = default;

bool KxViewGradientPage1::OnInitDialog()
{
    const bool focus = KxPropertyPage::OnInitDialog();
    m_pTips = std::make_unique<KxToolTipCtrl>();
    if (m_pTips->Create(this)) {
        const QStringList tips = QString::fromUtf16(kxviewgradientpage1::kTips).split(u'|');
        const int buttons[] = {kDenser, kWider};
        for (int i = 0; i < 2; ++i) {
            if (kxw::Wnd* button = GetDlgItem(buttons[i]))
                m_pTips->AddWindowTool(button, reinterpret_cast<const char16_t*>(tips[i].utf16()));
        }
    }
    // Filling the edit can raise EN_CHANGE like typing does. The flag makes OnIntervalChanged
    // ignore it, so the formatted text is not read back over the more exact interval in the
    // dialog.
    m_filling = true;
    if (m_pDialog) SetDlgItemText(kInterval, FormatDouble(m_pDialog->Classes().interval, 3));
    m_filling = false;
    SetDlgItemText(kHint, QString::fromUtf16(kxviewgradientpage1::kHintText));
    RefreshStepText();
    return focus;
}

bool KxViewGradientPage1::OnSetActive()
{
    const bool active = KxPropertyPage::OnSetActive();
    // The 0 has to agree with this page's place in the sheet, where it is added first.
    if (m_pDialog) m_pDialog->PageActivated(0);
    return active;
}

void KxViewGradientPage1::RefreshStepText()
{
    if (!m_pDialog) return;
    const KxGradientClassList& classes = m_pDialog->Classes();
    // The step is the interval divided by the factor: an interval of 5 with factor 2 gives 2.5 m.
    // The arguments follow the order of the two placeholders, factor first.
    SetDlgItemText(kStepText, kxw::Format(QString::fromUtf16(kxviewgradientpage1::kStepFormat),
                                          classes.densityFactor, classes.interval / classes.densityFactor));
}

void KxViewGradientPage1::OnIntervalChanged()
{
    if (m_filling || !m_pDialog) return;
    // When the dialog refuses the number, as it may while the entry is half typed, the sentence
    // keeps the last accepted step. The edit itself is not rewritten, which leaves the user's
    // typing alone.
    if (m_pDialog->SetInterval(GetDoubleOf(kInterval))) RefreshStepText();
}

void KxViewGradientPage1::OnDenser()
{
    if (!m_pDialog) return;
    m_pDialog->Denser();
    RefreshStepText();
}

void KxViewGradientPage1::OnWider()
{
    if (!m_pDialog) return;
    m_pDialog->Wider();
    RefreshStepText();
}
