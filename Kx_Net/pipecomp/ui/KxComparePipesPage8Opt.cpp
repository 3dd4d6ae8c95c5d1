/*
 * Registers the dialog's template and its two item lists, then fills the combo boxes from those
 * lists and exchanges the selected positions with two integers. Each list is one string joined
 * with '|', so an item's place in that string is the value the caller passes in and reads back.
 * The boxes are filled and the values brought into range before the base class completes the
 * set-up.
 */
#include "pipecomp/ui/KxComparePipesPage8Opt.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

KXW_REGISTER_RESOURCES(KxComparePipesPage8Opt)
{
    using D = KxComparePipesPage8Opt;
    kxw::Dlg d(D::kTemplate, u"Pipe Displacement Options");
    d.font(u"Microsoft Sans Serif", 8).size(196, 70);
    d.label(-1, u"&Displacement values from").at(7, 9, 90, 8);
    d.dropList(D::kMode).at(100, 7, 89, 60);
    d.label(-1, u"&Type of displacement line").at(7, 27, 90, 8);
    d.dropList(D::kLineType).at(100, 25, 89, 60);
    d.defButton(IDOK, u"OK").at(74, 50, 55, 14);
    d.button(IDCANCEL, u"Cancel").at(134, 50, 55, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kModeTexts,
                QStringLiteral("3D displacement|Lateral displacement|Longitudinal displacement|Vector length"));
    r.AddString(module, D::kLineTypeTexts, QStringLiteral("Difference in epochs|Distortion rate"));
    r.AddDialog(module, d);
}

KxComparePipesPage8Opt::KxComparePipesPage8Opt(int mode, int lineType, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_mode(mode), m_lineType(lineType)
{}

bool KxComparePipesPage8Opt::OnInitDialog()
{
    // Each pair ties a control to its string; kMode and kModeTexts share the number 29031, but one
    // identifies a control and the other a string.
    const std::pair<unsigned, unsigned> combos[] = {{kMode, kModeTexts}, {kLineType, kLineTypeTexts}};
    for (const auto& [id, items] : combos)
        if (auto* combo = GetDlgItemAs<kxw::ComboBox>(id))
            for (const QString& item : kxw::LoadString(items).split(u'|'))
                combo->AddString(item);
    // The limits 3 and 1 are the last positions of the two lists and must grow with them; a mode
    // of 7 opens as 0.
    if (m_mode < 0 || m_mode > 3) m_mode = 0;
    if (m_lineType < 0 || m_lineType > 1) m_lineType = 0;
    return KxDialog::OnInitDialog();
}

void KxComparePipesPage8Opt::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_CBIndex(dx, kMode, m_mode);
    kxw::DDX_CBIndex(dx, kLineType, m_lineType);
}
