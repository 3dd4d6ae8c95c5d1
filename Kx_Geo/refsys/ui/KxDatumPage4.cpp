/*
 * Shows the two status texts of the sheet's datum and hands them out on request. Typing in either
 * field makes page 1 apply its entries to the work copy, while m_texts keeps the texts for times
 * without a window.
 */
#include "refsys/ui/KxDatumPage4.h"

#include "api/KxDatum.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/ui/KxDatumDialog.h"

KXW_REGISTER_RESOURCES(KxDatumPage4)
{
    using P = KxDatumPage4;
    kxw::Dlg d(int(P::kTemplateId), u"Status");
    d.font(u"Microsoft Sans Serif", 8).size(270, 226);
    d.label(-1, u"Lagestatus:").at(7, 9, 60, 8);
    d.edit(P::kHorizontal).at(70, 7, 190, 12);
    d.label(-1, u"Höhenstatus:").at(7, 27, 60, 8);
    d.edit(P::kHeight).at(70, 25, 190, 12);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxDatumPage4, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, KxDatumPage4::kHorizontal, &KxDatumPage4::OnChangeStatus)
    .onControl(kxm::EN_CHANGE, KxDatumPage4::kHeight, &KxDatumPage4::OnChangeStatus);

KxDatumPage4::KxDatumPage4(KxDatumDialog& sheet) : KxPropertyPage(kTemplateId), m_sheet(sheet) {}

KxDatumPage4::~KxDatumPage4() = default;

void KxDatumPage4::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kHorizontal, m_texts[0]);
    kxw::DDX_Text(dx, kHeight, m_texts[1]);
}

bool KxDatumPage4::OnInitDialog()
{
    // Read before the base class call, which needs the texts ready for the exchange with the
    // fields.
    m_sheet.GetDatum().GetSystemInfo(m_texts);
    KxPropertyPage::OnInitDialog();
    m_ready = true;
    return true;
}

void KxDatumPage4::GetStatusTexts(QString texts[2])
{
    // The live fields are copied into m_texts first; without a window the last stored texts are
    // returned.
    if (IsWindow()) {
        m_texts[0] = GetTextOf(kHorizontal);
        m_texts[1] = GetTextOf(kHeight);
    }
    texts[0] = m_texts[0];
    texts[1] = m_texts[1];
}

void KxDatumPage4::SetStatusTexts(const QString texts[2])
{
    m_texts[0] = texts[0];
    m_texts[1] = texts[1];
    if (IsWindow()) UpdateData(false);
}

void KxDatumPage4::OnChangeStatus()
{
    // Until OnInitDialog has finished, notices come from filling the fields and must not touch the
    // work copy.
    if (m_ready) m_sheet.GetPage1().ApplyToWorkCopy();
}
