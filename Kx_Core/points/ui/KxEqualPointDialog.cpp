/*
 * Asks for the tolerances and the scope of a search for points at equal positions and hands them
 * out through getters. The tolerances live twice: as text, which the edit fields and the settings
 * use, and as numbers, which ReadTolerance fills from that text when OK is pressed. OnInitDialog
 * loads the settings and picks the scope; OnOK reads the fields, checks them, saves and closes, so
 * the numeric getters count only after it has succeeded.
 */
#include "points/ui/KxEqualPointDialog.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "points/KxPointDlgNumbers.h"
#include "points/KxPointTexts.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxEqualPointDialog)
{
    // The scope is the place of the radio in its group, not its id: 5452 stands first and gives 0
    // (selected points), 5449 gives 1 (all points).
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(5400, u"Lagegleiche Punkte").font(u"Microsoft Sans Serif", 8)
                    .group(-1, u"Punkte").radio(5452, u"&Selektierte Punkte", Group | TabStop).radio(5449, u"&Alle Punkte").end()
                    .label(-1, u"&Falls Lagedifferenz kleiner (m)").edit(5401)
                    .check(5402, u"&Nur wenn auch Höhendifferenz kleiner (m)").edit(5403)
                    .check(5404, u"Nur Punkte mit identischer &Objektart vergleichen")
                    .defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen"));
}

namespace
{
constexpr int kPlanTol = 5401;
constexpr int kHeightTest = 5402;
constexpr int kHeightTol = 5403;
constexpr int kSameType = 5404;
constexpr int kSelected = 5452;
} // namespace

KxEqualPointDialog::KxEqualPointDialog(KxPointArray* store, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pStore(store)
{
}

void KxEqualPointDialog::UpdateSelectionText()
{
    // The text is built anew each time, so repeated calls do not pile up counts. 12 selected
    // points append " (12)", none append nothing.
    m_strSelText = kxpoints::Text(5400);
    const std::int64_t selected = m_pStore->GetSelCount();
    if (selected > 0)
        m_strSelText += kxw::Format(QStringLiteral(" (%Id)"), selected);
    SetTextOf(kSelected, m_strSelText);
}

double KxEqualPointDialog::GetPlanTolerance() const
{
    return m_dPlanTol;
}

double KxEqualPointDialog::GetHeightTolerance() const
{
    return m_bHeightTest ? m_dHeightTol : -1.0;
}

bool KxEqualPointDialog::OnInitDialog()
{
    m_strPlanTol = QStringLiteral("0.010");
    m_strHeightTol = QStringLiteral("0.040");
    m_bHeightTest = 0;
    m_bSameType = 0;
    LoadINI(QStringLiteral("HZTOL"), &m_strPlanTol);
    LoadINI(QStringLiteral("VTTOL"), &m_strHeightTol);
    LoadINI(QStringLiteral("VTYES"), &m_bHeightTest);
    LoadINI(QStringLiteral("OBJTYPE"), &m_bSameType);
    LoadINI(1, QStringLiteral("PointArrayEqualPos"));
    const bool hasSelection = m_pStore->GetSelCount() > 0;
    m_nScope = hasSelection ? 0 : 1;
    KxDialog::OnInitDialog();
    UpdateSelectionText();
    // Without a selection the scope starts at 1 and this radio is disabled, so an empty selection
    // cannot be chosen.
    if (Ctrl* selected = GetDlgItem(kSelected))
        selected->EnableWindow(hasSelection);
    return true;
}

void KxEqualPointDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Radio(dx, kSelected, m_nScope);
    DDX_Text(dx, kPlanTol, m_strPlanTol);
    DDX_Check(dx, kHeightTest, m_bHeightTest);
    DDX_Text(dx, kHeightTol, m_strHeightTol);
    DDX_Check(dx, kSameType, m_bSameType);
}

bool KxEqualPointDialog::ReadTolerance(int id, const QString& text, double* value)
{
    if (!kxpoints::ReadFieldNumber(text, value, KxFeedback::Default())) {
        GotoDlgCtrl(id, 0);
        return false;
    }
    if (*value > 0)
        return true;
    QueryBox(kxpoints::Module(), kTemplateId, 1095, 0, QStringLiteral("Die Toleranz muss größer als 0 sein."));
    GotoDlgCtrl(id, 0);
    return false;
}

void KxEqualPointDialog::OnOK()
{
    if (!UpdateData(true) || !ReadTolerance(kPlanTol, m_strPlanTol, &m_dPlanTol))
        return;
    // The height field is checked only while its switch is on; otherwise unreadable text in it
    // does not block OK.
    if (m_bHeightTest && !ReadTolerance(kHeightTol, m_strHeightTol, &m_dHeightTol))
        return;
    SaveINI(1);
    EndDialog(IDOK);
}
