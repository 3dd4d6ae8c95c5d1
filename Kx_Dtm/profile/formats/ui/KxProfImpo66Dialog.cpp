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

#include <QWidget>

namespace kxprofimpo66dialog
{
/// The smallest size (dialog units).
constexpr int kMinWidth = 160;
constexpr int kMinHeight = 155;
/// "Es wurde nichts verändert." and its picture.
constexpr unsigned kNothingDoneText = 1004;
constexpr unsigned kNothingDonePicture = 1050;

int Load(KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback)
{
    KxProfImpo66Dialog dialog(profiles);
    dialog.SetFeedback(&feedback);
    if (!dialog.CheckFile(path)) return 0;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int Save(KxProfilesFacade& profiles, const QString& path, int openMode, KxFeedback& feedback)
{
    KxProfExpo66Dialog dialog(profiles, path, openMode);
    dialog.SetFeedback(&feedback);
    return dialog.DoModal() == IDOK ? 1 : 0;
}
} // namespace kxprofimpo66dialog

KXW_REGISTER_RESOURCES(KxProfImpo66Dialog)
{
    using namespace kxw::tpl;
    using D = KxProfImpo66Dialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Import Profile in Datenart 66");
    d.font(u"Microsoft Sans Serif", 8).size(266, 175);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(D::kAxisLabel, u"&Bezugsachse").at(7, 9, 50, 8);
    d.combo(D::kAxisBox, TabStop).at(60, 7, 199, 100);
    d.label(D::kListTitle, u"&Horizonte").at(7, 25, 50, 8);
    d.placeholder(D::kList, kxw::Kind::ListView).at(60, 25, 199, 70);
    d.check(D::kMirrorCheck, u"Punkte &spiegeln", TabStop).at(60, 100, 199, 10);
    d.check(D::kNearAxisCheck,
            u"Achsnahe &Querprofilpunkte auch zum Längsprofil hinzufügen, falls Achsabstand kleiner als (m)", TabStop)
        .at(7, 116, 210, 18);
    d.edit(D::kNearAxisDist, u"", TabStop).at(220, 118, 39, 12);
    d.defButton(IDOK, u"OK").at(158, 154, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(209, 154, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, D::kListTitleText, QStringLiteral("Horizonte"));
    KxProfExchange::RegisterFormat(KxProfExchange::kCodeDa66, &kxprofimpo66dialog::Load, &kxprofimpo66dialog::Save);
}

KxProfImpo66Dialog::KxProfImpo66Dialog(KxProfilesFacade& profiles, kxw::Wnd* parent)
    : KxProfExchangeDialog(kTemplateId, profiles, parent)
{}

KxProfImpo66Dialog::~KxProfImpo66Dialog() = default;

bool KxProfImpo66Dialog::CheckFile(const QString& path)
{
    SetPath(path);
    return KxProfReb66File(Feedback()).CheckFile(path, m_codes);
}

bool KxProfImpo66Dialog::OnInitDialog()
{
    using namespace kxprofimpo66dialog;
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(QStringLiteral("WIDTH66"), &m_width);
    LoadINI(QStringLiteral("HEIGHT66"), &m_height);
    LoadSharedSettings();
    const std::vector<std::vector<std::pair<unsigned, int>>> bands = {{{kAxisLabel, 0}, {kAxisBox, 2}},
                                                                      {{kListTitle, 0}, {kList, 2}},
                                                                      {{kMirrorCheck, 2}},
                                                                      {{kNearAxisCheck, 2}, {kNearAxisDist, 0}},
                                                                      {{IDOK, 0}, {IDCANCEL, 0}}};
    const int kinds[] = {0, 2, 0, 0, 0};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const int band = AddResizingBand(kinds[i]);
        for (const auto& [id, mode] : bands[i])
            AddResizingCtrl(band, id, mode);
    }
    const bool result = KxProfExchangeDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kMinWidth), yPixel(kMinHeight));
    SetSize(m_width, m_height);
    InitAxisBox();
    FillList();
    return result;
}

void KxProfImpo66Dialog::FillList()
{
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(static_cast<unsigned>(kList), this, nullptr)) {
        m_pList.reset();
        return;
    }
    m_pList->SetTitle(kListTitleText, 1.0);
    m_pList->SetListMode(1, 0);
    m_pList->SetSortModus(0, 1, 1);
    m_pList->ShowTooltips(nullptr, 1);
    m_pList->AllowSelMenu(1, nullptr);
    for (int code : m_codes)
        m_pList->InsertItem(m_pList->GetItemCount(), KxObjectTypes::GetHorizonCode(code, 1),
                            static_cast<std::uint64_t>(code), 1);
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
}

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

void KxProfImpo66Dialog::StoreSize()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
}

void KxProfImpo66Dialog::OnOK()
{
    using namespace kxprofimpo66dialog;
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
    if (result == KxProfReb66File::kNotRead) return;
    if (import->AddedPoints() == 0) {
        if (result == KxProfReb66File::kRead)
            Feedback().Ask(KxProfExchange::Module(), 0, kNothingDonePicture, 0, kNothingDoneText);
        return;
    }
    StoreSize();
    SaveINI(1);
    EndDialog(IDOK);
}
