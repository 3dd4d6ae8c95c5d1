// KxTachyPage1: the general options of a total-station file.

#include "stdfile/ui/KxTachyPage1.h"

#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxTextView.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/ui/KxPageControls.h"

#include <QWidget>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
// Fills the general page from its public members and switches controls by format type and option
// bits. The owner calls SetFormat and sets the members first, since OnInitDialog decides from them
// what is visible and enabled. DoDataExchange ties members to controls, while the state of the
// area check box is also read straight from the control on each click. Both file buttons end in
// ShowFile and differ only in the read-only flag they pass.
constexpr unsigned kTachyViewTip = 5703, kTachyEditTip = 5704, kTachyViewIcon = 5705, kTachyEditIcon = 5706;
} // namespace

KXW_REGISTER_RESOURCES(KxTachyPage1)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(5620, u"Allgemein").font(u"Microsoft Sans Serif", 8)
                    .edit(5621, u"", Opt{ws::EsReadOnly, 0}).button(5622, u"View").button(5623, u"Edit")
                    .label(5624, u"Format")
                    .check(5625, u"&Area-Nummer").edit(5626)
                    .check(5627, u"Automatisch &hochzählen").check(5628, u"Auch &Höhe importieren")
                    .check(5630, u"&Führende Nullen entfernen").check(5629, u"&Nur Ziffern ausgeben")
                    .check(5631, u"Punktcode-Umsetzung").button(5632, u"&PKU...").edit(5633, u"", Opt{ws::EsReadOnly, 0}));
    r.AddString(QStringLiteral(KXW_MODULE_NAME), kTachyViewTip, QStringLiteral("Datei ansehen (F3)"));
    r.AddString(QStringLiteral(KXW_MODULE_NAME), kTachyEditTip, QStringLiteral("Datei bearbeiten (F4)"));
    KxCommandIcons::Register(r, QStringLiteral(KXW_MODULE_NAME),
                             {{kTachyViewIcon, "edit-find"}, {kTachyEditIcon, "accessories-text-editor"}});
}

KxTachyPage1::KxTachyPage1()
    : KxPropertyPage(kTemplateId)
{
}

KxTachyPage1::~KxTachyPage1() = default;

// Stores the values and touches no control, so a call after OnInitDialog does not change which
// controls are visible.
void KxTachyPage1::SetFormat(int type, const QString& description)
{
    m_nType = type;
    m_strFormat = description;
}

bool KxTachyPage1::OnInitDialog()
{
    // No point-code conversion table can be chosen here: the conversion stays off.
    m_nPointCode = 0;
    const bool result = KxPropertyPage::OnInitDialog();
    const bool geodimeter = m_nType == kGeodimeterType;
    // The format text and the area controls exclude each other: type 15 hides 5624 and shows 5625
    // and 5626, other types do the reverse.
    kxpages::ShowControl(*this, kFormatId, !geodimeter);
    kxpages::ShowControl(*this, kAreaOnId, geodimeter);
    kxpages::ShowControl(*this, kAreaId, geodimeter);
    const struct
    {
        int bit, id;
    } options[] = {{1, kCountUpId}, {2, kHeightId}, {4, kZerosId}, {8, kDigitsId}};
    // Each bit is tested on its own: a mask of 5 (1 + 4) shows the count-up and zeros boxes and
    // hides the other two, and the default mask 0 hides all four.
    for (const auto& option : options)
        kxpages::ShowControl(*this, option.id, (m_nVisibleOptions & option.bit) != 0);
    for (int id : {kPointCodeId, kPkuId})
        kxpages::EnableControl(*this, id, false);
    KxCommandIcons::PutOnButton(GetDlgItem(kViewId), kTachyViewIcon, StringTable::Load(kTachyViewTip));
    KxCommandIcons::PutOnButton(GetDlgItem(kEditId), kTachyEditIcon, StringTable::Load(kTachyEditTip));
    // Comes after the base call because it takes the state from the check box, not from the
    // member, and the area edit has to start out matching it.
    OnAreaOn();
    return result;
}

void KxTachyPage1::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, kFileId, m_strFileName);
    DDX_Text(dx, kFormatId, m_strFormat);
    DDX_Check(dx, kCountUpId, m_nCountUp);
    DDX_Check(dx, kHeightId, m_nImportHeight);
    DDX_Check(dx, kZerosId, m_nRemoveZeros);
    DDX_Check(dx, kDigitsId, m_nOnlyDigits);
    DDX_Check(dx, kPointCodeId, m_nPointCode);
    DDX_Check(dx, kAreaOnId, m_nAreaOn);
    DDX_Text(dx, kAreaId, m_nArea);
    DDX_Text(dx, kTableId, m_strTableName);
}

// Works from m_strFileName, which the read-only edit cannot change by typing, so no exchange is
// needed first. Without a name nothing opens and no message appears. The view is a local object
// and is gone once its modal loop ends.
void KxTachyPage1::ShowFile(int viewOnly)
{
    if (m_strFileName.isEmpty())
        return;
    KxTextView view(QString(), viewOnly, this, KxTextView::kAllControls, 0, 0);
    view.LoadFile(m_strFileName);
    view.DoModal(0);
}

void KxTachyPage1::OnView()
{
    ShowFile(1);
}

void KxTachyPage1::OnEdit()
{
    ShowFile(0);
}

void KxTachyPage1::OnAreaOn()
{
    m_nAreaOn = GetCheckOf(kAreaOnId);
    kxpages::EnableControl(*this, kAreaId, m_nAreaOn != 0);
}

KXW_MAP(KxTachyPage1, KxPropertyPage)
    .onCommand(KxTachyPage1::kViewId, &KxTachyPage1::OnView)
    .onCommand(KxTachyPage1::kEditId, &KxTachyPage1::OnEdit)
    .onControl(kxm::BN_CLICKED, KxTachyPage1::kAreaOnId, &KxTachyPage1::OnAreaOn);
