#include "settings/ui/KxSetDlg7.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

using namespace kxw;
using namespace kxw::tpl;

namespace
{
void RegisterStringsSetDlg7(ResourceRegistry& registry)
{
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), 5092,
                       QStringLiteral("Altgrad.MinSek (GGGG.MMSSDD)|Altgrad.Minuten (GGGG.MMDDDD)|Altgrad.Dezimale"));
}
} // namespace

KXW_REGISTER_RESOURCES(KxSetDlg7)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxSetDlg7::kTemplateId, u"Einheiten").font(u"Microsoft Sans Serif", 8)
                    .group(-1, u"Winkel").radio(KxSetDlg7::kGonId, u"&Gon", Group | TabStop).radio(KxSetDlg7::kDegreesId, u"&Altgrad")
                        .dropList(KxSetDlg7::kFaceListId, Group | TabStop).end()
                    .group(-1, u"Strecken").radio(KxSetDlg7::kMetresId, u"&Meter", Group | TabStop)
                        .radio(KxSetDlg7::kMetresId + 1, u"&Fuß (dezimal)", Disabled).radio(KxSetDlg7::kMetresId + 2, u"Fuß, &Inches", Disabled).end()
                    .check(50707, u"&Längen westlich Greenwich = positiv", TabStop));
    RegisterStringsSetDlg7(r);
}

KxSetDlg7::KxSetDlg7() : KxPropertyPage(kTemplateId)
{
}

bool KxSetDlg7::OnInitDialog()
{
    if (auto* combo = GetDlgItemAs<ComboBox>(kFaceListId))
        for (const QString& part : StringTable::Load(5092).split(u'|'))
            combo->AddString(part);
    const bool result = KxPropertyPage::OnInitDialog();
    OnAngleUnit();
    return result;
}

void KxSetDlg7::DoDataExchange(DataExchange& dx)
{
    DDX_Radio(dx, kGonId, m_nAngle);
    DDX_CBIndex(dx, kFaceListId, m_nAFace);
    DDX_Radio(dx, kMetresId, m_nDUnit);
    DDX_Check(dx, 50707, m_nWestPos);
}

void KxSetDlg7::OnAngleUnit()
{
    if (Ctrl* list = GetDlgItem(kFaceListId))
        list->EnableWindow(GetCheckOf(kDegreesId) != 0);
}

KXW_MAP(KxSetDlg7, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxSetDlg7::kGonId, &KxSetDlg7::OnAngleUnit)
    .onControl(kxm::BN_CLICKED, KxSetDlg7::kDegreesId, &KxSetDlg7::OnAngleUnit);
