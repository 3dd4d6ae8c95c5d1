/*
 * Lets the user pick the horizontal and the height system whose elements are loaded from a
 * GND-Edit database. The codes remembered from the last confirmed run are loaded first, then Fill
 * lists the systems of the decision and selects the remembered ones. OnOK maps the selected
 * positions back to codes, puts them into the decision and stores them for the next time. This
 * works only as long as the boxes keep the order of the code lists.
 */
#include "axis/formats/ui/KxAxisLoadGNDDialog.h"

#include "axis/formats/KxAxisGndDecision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

namespace kxaxisloadgnddialog
{
/// Fills the combo box with the codes and their texts and selects the remembered code (the first when the list
/// does not hold it, which then becomes the remembered one).
void Fill(kxw::ComboBox* box, const QStringList& codes, const QStringList& texts, QString& remembered)
{
    if (!box) return;
    box->ResetContent();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QString text = texts.value(i);
        // An entry shows the code, two blanks and the text. The code stands alone when the text is
        // empty, equal to it or absent because the list of texts is shorter.
        box->AddString(text.isEmpty() || text == codes[i] ? codes[i] : codes[i] + QStringLiteral("  ") + text);
    }
    qsizetype index = codes.indexOf(remembered);
    if (index < 0) {
        index = 0;
        // With no codes at all the remembered one becomes empty; value(0) yields an empty string
        // there instead of reading past the end.
        remembered = codes.value(0);
    }
    box->SetCurSel(static_cast<int>(index));
}
} // namespace kxaxisloadgnddialog

KXW_REGISTER_RESOURCES(KxAxisLoadGNDDialog)
{
    using D = KxAxisLoadGNDDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, u"Achsen von GND-Edit (DB AG) laden");
    d.font(u"Microsoft Sans Serif", 8).size(240, 92);
    d.label(-1, u"Dateiname").at(7, 10, 60, 8);
    d.edit(D::kFileName, QString(), Style(kxw::ws::EsReadOnly)).at(70, 8, 162, 12);
    d.label(-1, u"&Lagesystem").at(7, 28, 60, 8);
    // No sorting style may be added here: OnOK takes the position in the box as the index into the
    // codes. The height of 80 includes the opened list.
    d.combo(D::kHorizontal, Style(kxw::ws::CbsDropDownList)).at(70, 26, 162, 80);
    d.label(-1, u"&Höhensystem").at(7, 46, 60, 8);
    d.combo(D::kHeight, Style(kxw::ws::CbsDropDownList)).at(70, 44, 162, 80);
    d.defButton(IDOK, u"OK").at(128, 70, 50, 14).button(IDCANCEL, u"Abbrechen").at(182, 70, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    KxDecisionDialogs::Install<KxAxisGndDecision>(&KxAxisLoadGNDDialog::Decide);
}

KxAxisLoadGNDDialog::KxAxisLoadGNDDialog(KxAxisGndDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{}

bool KxAxisLoadGNDDialog::Decide(KxAxisGndDecision& decision)
{
    KxAxisLoadGNDDialog dialog(decision);
    return dialog.DoModal() == IDOK;
}

bool KxAxisLoadGNDDialog::OnInitDialog()
{
    using namespace kxaxisloadgnddialog;
    // The initial values of the members are the defaults for keys not stored yet. Loading has to
    // come before Fill, which looks these codes up.
    LoadINI(QStringLiteral("LSYS"), &m_horizontal);
    LoadINI(QStringLiteral("HSYS"), &m_height);
    LoadINI(1, QStringLiteral("AxisLoadGNDDialog"));
    const bool result = KxDialog::OnInitDialog();
    SetDlgItemText(kFileName, m_decision.GetFileName());
    Fill(dynamic_cast<kxw::ComboBox*>(GetDlgItem(kHorizontal)), m_decision.HorizontalCodes(),
         m_decision.HorizontalTexts(), m_horizontal);
    Fill(dynamic_cast<kxw::ComboBox*>(GetDlgItem(kHeight)), m_decision.HeightCodes(), m_decision.HeightTexts(),
         m_height);
    return result;
}

void KxAxisLoadGNDDialog::OnOK()
{
    const auto* horizontal = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kHorizontal));
    const auto* height = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kHeight));
    // The position is looked up in the code list instead of cutting the code out of the displayed
    // text. With no selection the index is -1 and value gives an empty code; without a box the
    // first code is taken.
    m_horizontal = m_decision.HorizontalCodes().value(horizontal ? horizontal->GetCurSel() : 0);
    m_height = m_decision.HeightCodes().value(height ? height->GetCurSel() : 0);
    m_decision.horizontal = m_horizontal;
    m_decision.height = m_height;
    // Storing happens only on OK. A code that Fill replaced because this database lacks it
    // therefore stays remembered if the user cancels.
    SaveINI(1);
    EndDialog(IDOK);
}
