// KxProfImpo66Dialog: the REB 066 import dialog, and the registration of its file type.

#include "profile/formats/ui/KxProfImpo66Dialog.h"

#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/KxProfReb66File.h"
#include "profile/formats/ui/KxProfExpo66Dialog.h"
#include "utilities/KxFeedback.h"

namespace kxprofimpo66dialog
{
/// The smallest size (dialog units).
constexpr int kMinWidth = 160;
constexpr int kMinHeight = 155;
/// "Es wurde nichts verändert." and its picture.
constexpr unsigned kNothingDoneText = 1004;
constexpr unsigned kNothingDonePicture = 1050;
} // namespace kxprofimpo66dialog

KXW_REGISTER_RESOURCES(KxProfImpo66Dialog)
{
    using namespace kxw::tpl;
    using D = KxProfImpo66Dialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d = D::Template(D::kTemplateId, u"Import Profile in Datenart 66", 175);
    d.label(D::kListTitle, u"&Horizonte").at(7, 25, 50, 8);
    d.placeholder(D::kList, kxw::Kind::ListView).at(60, 25, 199, 70);
    d.check(D::kMirrorCheck, u"Punkte &spiegeln", TabStop).at(60, 100, 199, 10);
    D::AddNearAxisRow(d, 116);
    D::AddButtonRow(d, 154);
    r.AddDialog(module, d);
    r.AddString(module, D::kListTitleText, QStringLiteral("Horizonte"));
    KxProfExchange::RegisterFormat(KxProfExchange::kCodeDa66, &D::LoadThrough<KxProfImpo66Dialog>,
                                   &D::SaveThrough<KxProfExpo66Dialog>);
}

KxProfImpo66Dialog::KxProfImpo66Dialog(KxProfilesFacade& profiles, kxw::Wnd* parent)
    : KxProfRebListDialog(kTemplateId, profiles, parent)
{}

KxProfImpo66Dialog::~KxProfImpo66Dialog() = default;

// Has to run before the dialog is shown: it fills m_codes, from which FillList builds its rows and
// which CheckedCodes falls back on.
bool KxProfImpo66Dialog::CheckFile(const QString& path)
{
    SetPath(path);
    return KxProfReb66File(Feedback()).CheckFile(path, m_codes);
}

bool KxProfImpo66Dialog::OnInitDialog()
{
    using namespace kxprofimpo66dialog;
    // The size keys differ from the WIDTH and HEIGHT of the 054 dialog, so the two resizable
    // dialogs remember their sizes separately.
    BindSize(QStringLiteral("WIDTH66"), QStringLiteral("HEIGHT66"));
    LoadSharedSettings();
    const bool result = InitResizing({{{kListTitle, 0}, {kList, 2}}, {{kMirrorCheck, 2}}, NearAxisBand()},
                                     QSize(kMinWidth, kMinHeight));
    FillList();
    return result;
}

void KxProfImpo66Dialog::FillList()
{
    if (!MakeList(kListTitleText)) return;
    m_pList->SetSortModus(0, 1, 1);
    m_pList->ShowTooltips(nullptr, 1);
    m_pList->AllowSelMenu(1, nullptr);
    // The horizon code itself is the row's key, while the text is only its display form.
    // CheckedCodes can therefore take the number from the key, in whatever order the rows stand,
    // without parsing the text.
    for (int code : m_codes)
        m_pList->InsertItem(m_pList->GetItemCount(), KxObjectTypes::GetHorizonCode(code, 1),
                            static_cast<std::uint64_t>(code), 1);
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
}

// Without a list the user had no way to choose, so all codes of the file count as checked. A list
// with no row checked is a different case and gives an empty vector. For the codes 1, 5 and 7 with
// 5 unchecked the result holds 1 and 7.
std::vector<int> KxProfImpo66Dialog::CheckedCodes() const
{
    if (!m_pList) return m_codes;
    std::vector<int> codes;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (m_pList->GetCheck(row) == 1) codes.push_back(static_cast<int>(m_pList->GetKey(row)));
    }
    return codes;
}

void KxProfImpo66Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxProfExchangeDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kMirrorCheck, m_mirror);
    ExchangeNearAxis(dx);
}

void KxProfImpo66Dialog::OnOK()
{
    using namespace kxprofimpo66dialog;
    // Both steps can refuse, and then the dialog stays open with nothing read. The checked codes
    // are gathered later, in the call to Import itself.
    if (!UpdateData(true)) return;
    if (!TakeAxisName()) return;
    const std::unique_ptr<KxProfExchangeImport> import = MakeImport(false);
    KxProfReb66File::Result result = KxProfReb66File::kNotRead;
    {
        kxw::WaitCursor wait;
        result = KxProfReb66File(Feedback())
                     .Import(GetPath(), CheckedCodes(), m_mirror != 0, *import, GetAdd() != 0,
                             KxProfExchangeImport::ReadDistance(GetDist()));
    }
    // Not read at all: the dialog stays open and no further message is given here.
    if (result == KxProfReb66File::kNotRead) return;
    // No point came in, so the dialog stays open for another choice of horizons and saves nothing.
    // The message appears only after a complete reading; one that ended early returns without it.
    // The 054 and 055 dialogs close in this case.
    if (import->AddedPoints() == 0) {
        if (result == KxProfReb66File::kRead)
            Feedback().Ask(KxProfExchange::Module(), 0, kNothingDonePicture, 0, kNothingDoneText);
        return;
    }
    // Reached only when at least one point was added, even if the reading ended early, so size and
    // settings are kept for successful imports alone.
    KeepSize();
    SaveINI(1);
    EndDialog(IDOK);
}
