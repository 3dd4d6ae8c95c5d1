#include "settings/ui/KxSetDlg8.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxSetDlg8)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxSetDlg8::kTemplateId, u"Namen / Attribute").font(u"Microsoft Sans Serif", 8)
                    .check(50801, u"&Eindeutige Punktnamen", TabStop)
                    .group(-1, u"Vergleich / Sortierung").check(50802, u"Ohne Groß-/Kleinschreibung", TabStop)
                        .check(50803, u"Linksbündig", TabStop).check(50804, u"Nur Alphanumerisch", TabStop).end()
                    .check(50805, u"&Punkt- und Linien-Namen auf 8 Zeichen beschränken", TabStop)
                    .check(50806, u"&Kritische Punkte automatisch melden", TabStop)
                    .label(-1, u"&Anzahl der Punktattribute").edit(KxSetDlg8::kMaxAttId).spin(50808)
                    .group(-1, u"Hyperlinks").check(50809, u"Erstelle Hyperlinks", TabStop)
                        .check(50810, u"Verwende Relative Pfade bei Drag and Drop", TabStop).end());
}

KxSetDlg8::KxSetDlg8() : KxPropertyPage(kTemplateId)
{
}

bool KxSetDlg8::OnInitDialog()
{
    if (auto* spin = GetDlgItemAs<SpinCtrl>(50808))
        spin->SetRange(8, 50);
    return KxPropertyPage::OnInitDialog();
}

void KxSetDlg8::DoDataExchange(DataExchange& dx)
{
    DDX_Check(dx, 50801, m_nUnique);
    DDX_Check(dx, 50802, m_nNoCase);
    DDX_Check(dx, 50803, m_nCompLeft);
    DDX_Check(dx, 50804, m_nCompAlpha);
    DDX_Check(dx, 50805, m_nMax8);
    DDX_Check(dx, 50806, m_nEqual);
    DDX_Text(dx, kMaxAttId, m_nMaxAtt);
    DDV_MinMaxInt(dx, m_nMaxAtt, 8, 50);
    DDX_Check(dx, 50809, m_nLstHyp);
    DDX_Check(dx, 50810, m_nPathRel);
}
