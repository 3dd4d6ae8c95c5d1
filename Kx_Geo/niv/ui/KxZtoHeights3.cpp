/*
 * Keeps the near-axis option and its distance in one signed number, m_axisTolerance. OnInitDialog
 * splits it into check box and text, DoDataExchange ties both to their controls, and OnKillActive
 * joins them again. The owner sets the two m_has flags before the page initialises, and finds an
 * edited distance in m_axisTolerance only after OnKillActive has succeeded.
 */
#include "niv/ui/KxZtoHeights3.h"

#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <cmath>

using namespace kxw;

KXW_REGISTER_RESOURCES(KxZtoHeights3)
{
    using P = KxZtoHeights3;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(P::kTemplateId, u"Profile")
                    .font(u"Microsoft Sans Serif", 8)
                    .check(P::kProfilesId, u"&Profile berechnen und übernehmen")
                    .check(P::kNearAxisId, u"Achsnahe &Querprofilpunkte auch zum Längsprofil hinzufügen, falls "
                                           u"Achsabstand kleiner als (m)")
                    .edit(P::kNearAxisTextId));
}

KXW_MAP(KxZtoHeights3, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxZtoHeights3::kProfilesId, &KxZtoHeights3::OnProfiles);

KxZtoHeights3::KxZtoHeights3() : KxPropertyPage(kTemplateId) {}

bool KxZtoHeights3::OnInitDialog()
{
    // 0.1 gives a set box and -0.1 a cleared one; the text is the same for both, since the sign is
    // dropped for the field.
    m_nearAxis = m_axisTolerance > 0 ? 1 : 0;
    m_nearAxisText = KxStdFile::FormatDist(std::fabs(m_axisTolerance), 1, u'.', 0);
    const bool result = KxPropertyPage::OnInitDialog();
    const bool usable = m_hasProjectHeights && m_hasProfile;
    for (int id : {kProfilesId, kNearAxisId, kNearAxisTextId})
        if (Wnd* control = GetDlgItem(id); control && !usable) control->EnableWindow(false);
    // Follows the base class call because it reads the check box back from the control; with
    // profiles off, the near-axis controls start disabled.
    if (usable) OnProfiles();
    return result;
}

void KxZtoHeights3::DoDataExchange(DataExchange& dx)
{
    DDX_Check(dx, kProfilesId, m_profiles);
    DDX_Check(dx, kNearAxisId, m_nearAxis);
    DDX_Text(dx, kNearAxisTextId, m_nearAxisText);
}

void KxZtoHeights3::OnProfiles()
{
    m_profiles = GetCheckOf(kProfilesId);
    for (int id : {kNearAxisId, kNearAxisTextId})
        if (Wnd* control = GetDlgItem(id)) control->EnableWindow(m_profiles != 0);
}

bool KxZtoHeights3::OnKillActive()
{
    if (!KxPropertyPage::OnKillActive()) return false;
    // With the box cleared the typed text is ignored and the previous distance survives as a
    // negative number: 0.1 becomes -0.1, and so does -0.1.
    m_axisTolerance = m_nearAxis ? GetDouble(m_nearAxisText, 0, 0, 1) : -std::fabs(m_axisTolerance);
    return true;
}
