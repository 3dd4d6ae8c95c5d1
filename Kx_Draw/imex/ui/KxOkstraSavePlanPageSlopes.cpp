// KxOkstraSavePlanPageSlopes: the slope switch of the OKSTRA plan export.

#include "imex/ui/KxOkstraSavePlanPageSlopes.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// Offers one check box that decides whether the counted slopes are exported. The owner sets the
// count and the exchange text before the window opens; OnInitDialog turns the text into the tick,
// and CollectResults turns the tick back into text and a return value. Without slopes the text is
// left untouched.
constexpr unsigned kSavePlanSlopesNoData = 10251;
constexpr unsigned kSavePlanSlopesFound = 10278;
} // namespace

KXW_REGISTER_RESOURCES(KxOkstraSavePlanPageSlopes)
{
    using P = KxOkstraSavePlanPageSlopes;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Replaces the template caption of the check box once the count is known. String 10251 for the
    // empty case is registered by the feature pages.
    r.AddString(module, kSavePlanSlopesFound, QString::fromUtf8("%d Böschungsobjekte gefunden"));
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, QString::fromUtf8("Böschungen"))
                            .font(u"Microsoft Sans Serif", 8)
                            .size(200, 170)
                            .label(P::kNoData, u"Keine Daten", kxw::tpl::Hidden)
                            .at(7, 7, 186, 12)
                            .check(P::kExport, QString::fromUtf8("Böschungsobjekte"))
                            .at(7, 7, 186, 10));
}

KXW_MAP(KxOkstraSavePlanPageSlopes, KxPropertyPage);

KxOkstraSavePlanPageSlopes::KxOkstraSavePlanPageSlopes() : KxPropertyPage(kTemplateId) {}

KxOkstraSavePlanPageSlopes::~KxOkstraSavePlanPageSlopes() = default;

// The box is set in OnInitDialog and read in CollectResults, so there is nothing to transfer here.
void KxOkstraSavePlanPageSlopes::DoDataExchange(kxw::DataExchange&) {}

bool KxOkstraSavePlanPageSlopes::OnInitDialog()
{
    const int band = AddResizingBand(0);
    AddResizingCtrl(band, kNoData, 0);
    AddResizingCtrl(band, kExport, 2);
    // Text that is empty or no number gives 0, so the box starts unticked.
    m_nExport = m_strExchange.trimmed().toInt();
    const bool focus = KxPropertyPage::OnInitDialog();
    if (m_nSlopeCount < 1) {
        if (kxw::Wnd* check = GetDlgItem(kExport)) check->ShowWindow(kxm::SW_HIDE);
        SetTextOf(int(kNoData), kxw::Format(kxw::LoadString(kSavePlanSlopesNoData), QString::fromUtf8("Böschungen")));
        if (kxw::Wnd* note = GetDlgItem(kNoData)) note->ShowWindow(kxm::SW_SHOW);
        return focus;
    }
    CheckDlgButton(kExport, m_nExport ? 1 : 0);
    SetTextOf(int(kExport), kxw::Format(kxw::LoadString(kSavePlanSlopesFound), m_nSlopeCount));
    return focus;
}

// Here 0 means "no slopes to write", unlike the feature pages, where 0 stops the OK.
int KxOkstraSavePlanPageSlopes::CollectResults()
{
    // Returns before the exchange text is written, so a sheet without slopes does not overwrite
    // the stored choice.
    if (m_nSlopeCount <= 0) return 0;
    if (GetWidget()) m_nExport = IsDlgButtonChecked(kExport) ? 1 : 0;
    m_strExchange = QString::number(m_nExport);
    return m_nExport ? 1 : 0;
}
