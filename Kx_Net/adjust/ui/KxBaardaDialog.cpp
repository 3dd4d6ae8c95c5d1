/*
 * Asks whether a detected blunder is deweighted or kept and how later ones are treated.
 * OnInitDialog derives the preselection, fills the texts and sets the lower radios to match, and
 * the two click handlers keep them in step afterwards. OnOK reads the controls back and turns the
 * choice into the dialog's result, so GetFurtherMode matters to a caller only after IDOK.
 */
#include "adjust/ui/KxBaardaDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxBaardaDialog)
{
    using Dialog = KxBaardaDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module,
                Dlg(Dialog::kTemplate, u"Data-Snooping nach Baarda")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(260, 170)
                    .group(-1, u"Gefunden")
                    .label(Dialog::kLabel, u"")
                    .label(Dialog::kDescription, u"")
                    .radio(Dialog::kRetain, u"Fehler &beibehalten", Group | TabStop)
                    .radio(Dialog::kDeweight, u"&Abwerten")
                    .end()
                    .group(-1, u"Weitere grobe Fehler")
                    .radio(Dialog::kConfirmEach, u"Jeden groben Fehler vor dem Abwerten &bestätigen", Group | TabStop)
                    .radio(Dialog::kTerminate, u"Bei unzureichender Konvergenz abbre&chen")
                    .radio(Dialog::kDeweightAll, u"&Alle groben Fehler bis zum Ende abwerten")
                    .end()
                    .defButton(IDOK, u"OK"));
    // The string ids reuse the numbers of the template and the first controls (kFirstText and
    // kTemplate are both 27770), so they may only be used with the string calls.
    r.AddString(module, Dialog::kFirstText,
                QStringLiteral("Die gegebenen Standardabweichungen (a priori) ergeben den folgenden groben Fehler:"));
    r.AddString(module, Dialog::kFurtherText, QStringLiteral("Ein weiterer grober Fehler wurde gefunden:"));
    // The two placeholders take the old and then the new value, in the order of the pair m_sigmas.
    r.AddString(module, Dialog::kDeweightText, QStringLiteral("&Abwerten (Std.abw. alt / neu = %.4f / %.4f)"));
}

KXW_MAP(KxBaardaDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxBaardaDialog::kRetain, &KxBaardaDialog::OnRetain)
    .onControl(kxm::BN_CLICKED, KxBaardaDialog::kDeweight, &KxBaardaDialog::OnDeweight);

KxBaardaDialog::KxBaardaDialog(const QString& description, int mode, std::pair<double, double> sigmas, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_description(description), m_mode(mode), m_sigmas(sigmas)
{}

int KxBaardaDialog::GetFurtherMode() const
{
    // Reverses the radio index: 0 gives 2, 1 gives 1, 2 gives 0. Reordering the three radios would
    // change the mode returned.
    return 2 - m_further;
}

bool KxBaardaDialog::OnInitDialog()
{
    // The test for a positive first value guards the division. With 0.5 and 5.0 the ratio is 10
    // and deweighting is preselected; a ratio of exactly 8 still selects retain. This has to
    // precede UpdateData(false), which shows the member.
    m_decision = m_sigmas.first > 0 && m_sigmas.second / m_sigmas.first > kDeweightRatio ? 1 : 0;
    m_further = 0;
    KxDialog::OnInitDialog();
    SetTopLeft(120, 15, GetParent());
    SetDlgItemText(kLabel, kxw::LoadString(m_mode == 1 ? kFirstText : kFurtherText));
    SetDlgItemText(kDescription, m_description);
    SetDlgItemText(kDeweight, kxw::Format(kxw::LoadString(kDeweightText), m_sigmas.first, m_sigmas.second));
    UpdateData(false);
    // The click handlers run only on a click, so the initial state of the lower radios is set
    // here.
    EnableFurther(m_decision == 1);
    return true;
}

void KxBaardaDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Radio(dx, kRetain, m_decision);
    DDX_Radio(dx, kConfirmEach, m_further);
}

void KxBaardaDialog::EnableFurther(bool enable)
{
    for (unsigned id : {unsigned(kConfirmEach), unsigned(kTerminate), unsigned(kDeweightAll)})
        if (Ctrl* radio = GetDlgItem(id)) radio->EnableWindow(enable);
}

void KxBaardaDialog::OnRetain()
{
    EnableFurther(false);
}

void KxBaardaDialog::OnDeweight()
{
    EnableFurther(true);
}

void KxBaardaDialog::OnOK()
{
    // m_decision holds the preselection until this exchange succeeds; on failure the dialog stays
    // open.
    if (!UpdateData(true)) return;
    if (m_decision == 1)
        EndDialog(IDOK);
    else
        EndDialog(IDCANCEL);
}
