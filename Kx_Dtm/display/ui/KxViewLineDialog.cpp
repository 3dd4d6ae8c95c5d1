#include "display/ui/KxViewLineDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

namespace kxviewlinedialog
{
const char16_t* const kLabels[KxDtmViewSettings::kLineKinds] = {
    u"&Außengrenze", u"&Löcher", u"&Bruchkanten", u"&Sonstige Linien", u"&Unsichtbare Linien", u"&Dreiecksnummern"};
} // namespace kxviewlinedialog

KXW_REGISTER_RESOURCES(KxViewLineDialog)
{
    using namespace kxw::tpl;
    kxw::Dlg d(KxViewLineDialog::kTemplateId, u"Ansicht der DGM-Linien");
    d.font(u"Microsoft Sans Serif", 8).size(200, 128);
    for (int k = 0; k < KxDtmViewSettings::kLineKinds; ++k) {
        const int y = 7 + 16 * k;
        d.check(KxViewLineDialog::kFirstCheck + k, kxviewlinedialog::kLabels[k], TabStop).at(7, y, 90, 10);
        d.picture(KxViewLineDialog::kFirstFrame + k, kxw::ws::SsBlackFrame).at(100, y - 1, 40, 12);
        d.button(KxViewLineDialog::kFirstButton + k, u"&Farbe ...", TabStop).at(146, y - 2, 46, 14);
    }
    d.defButton(IDOK, u"OK").at(40, 108, 50, 14).button(IDCANCEL, u"Abbrechen").at(110, 108, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxViewLineDialog, KxDtmViewDialog)
    .onCommandRange(KxViewLineDialog::kFirstButton, KxViewLineDialog::kFirstButton + KxDtmViewSettings::kLineKinds - 1,
                    &KxDtmViewDialog::OnColor);

KxViewLineDialog::KxViewLineDialog(int fastDraw, kxw::Wnd* parent)
    : KxDtmViewDialog(kTemplateId, parent), m_fastDraw(fastDraw)
{
    for (int k = 0; k < KxDtmViewSettings::kLineKinds; ++k)
        m_colors.Add(kFirstFrame + k, kFirstButton + k, &m_settings.lineColor[k]);
}

void KxViewLineDialog::SetLineView(const KxDtmViewSettings& settings)
{
    std::copy(std::begin(settings.lineColor), std::end(settings.lineColor), m_settings.lineColor);
    std::copy(std::begin(settings.lineShown), std::end(settings.lineShown), m_settings.lineShown);
    m_given = true;
}

bool KxViewLineDialog::OnInitDialog()
{
    const KxDtmViewSettings given = m_settings;
    for (int k = 0; k < KxDtmViewSettings::kLineKinds; ++k) {
        LoadINI(KxDtmViewSettings::LineColorKey(k), &m_settings.lineColor[k]);
        LoadINI(KxDtmViewSettings::LineShowKey(k), &m_settings.lineShown[k]);
    }
    LoadINI(1, KxDtmViewSettings::StoredSection());
    if (m_given) SetLineView(given);
    if (m_fastDraw) {
        m_settings.lineShown[KxDtmViewSettings::kBorder] = 1;
        m_settings.lineShown[KxDtmViewSettings::kOtherLines] = 0;
        m_settings.lineShown[KxDtmViewSettings::kHiddenLines] = 0;
        m_settings.lineShown[KxDtmViewSettings::kTriangleNumbers] = 0;
    }
    KxDialog::OnInitDialog();
    ShowColors();
    return true;
}

void KxViewLineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    for (int k = 0; k < KxDtmViewSettings::kLineKinds; ++k)
        kxw::DDX_Check(dx, kFirstCheck + k, m_settings.lineShown[k]);
}
