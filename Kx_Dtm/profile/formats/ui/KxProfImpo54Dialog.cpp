// KxProfImpo54Dialog: the REB 054 import dialog, and the registration of its file type.

#include "profile/formats/ui/KxProfImpo54Dialog.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/ui/KxProfExpo54Dialog.h"
#include "utilities/KxNumbers.h"

#include <QWidget>

namespace kxprofimpo54dialog
{
/// The smallest size (dialog units).
constexpr int kMinWidth = 155;
constexpr int kMinHeight = 160;
/// The list's columns.
constexpr int kPositionColumn = 0;
constexpr int kCodeColumn = 2;

int Load(KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback)
{
    KxProfImpo54Dialog dialog(profiles);
    dialog.SetFeedback(&feedback);
    if (!dialog.CheckFile(path)) return 0;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int Save(KxProfilesFacade& profiles, const QString& path, int openMode, KxFeedback& feedback)
{
    KxProfExpo54Dialog dialog(profiles, path, openMode);
    dialog.SetFeedback(&feedback);
    return dialog.DoModal() == IDOK ? 1 : 0;
}
} // namespace kxprofimpo54dialog

KXW_REGISTER_RESOURCES(KxProfImpo54Dialog)
{
    using namespace kxw::tpl;
    using D = KxProfImpo54Dialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Import Profile in Datenart 54");
    d.font(u"Microsoft Sans Serif", 8).size(266, 180);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(D::kAxisLabel, u"&Bezugsachse").at(7, 9, 50, 8);
    d.combo(D::kAxisBox, TabStop).at(60, 7, 199, 100);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 25, 252, 80);
    d.check(D::kNearAxisCheck,
            u"Achsnahe &Querprofilpunkte auch zum Längsprofil hinzufügen, falls Achsabstand kleiner als (m)", TabStop)
        .at(7, 110, 210, 18);
    d.edit(D::kNearAxisDist, u"", TabStop).at(220, 112, 39, 12);
    d.check(D::kCloseCheck, u"&Offene Elling-Linien schließen", TabStop).at(7, 134, 252, 10);
    d.defButton(IDOK, u"OK").at(158, 159, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(209, 159, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, D::kTitlesText, QStringLiteral("DA54 Pos.|DA54 Beschreibung|EP-KZ"));
    r.AddString(module, D::kPromptsText, QStringLiteral("||EP-Kennziffer"));
    KxProfExchange::RegisterFormat(KxProfExchange::kCodeDa54, &kxprofimpo54dialog::Load, &kxprofimpo54dialog::Save);
}

KxProfImpo54Dialog::KxProfImpo54Dialog(KxProfilesFacade& profiles, kxw::Wnd* parent)
    : KxProfExchangeDialog(kTemplateId, profiles, parent)
{}

KxProfImpo54Dialog::~KxProfImpo54Dialog() = default;

QString KxProfImpo54Dialog::CheckEllingPosText(const QString& text)
{
    return KxProfReb54File::CheckEllingPosText(text);
}

bool KxProfImpo54Dialog::CheckFile(const QString& path)
{
    SetPath(path);
    return KxProfReb54File(Feedback()).CheckFile(path);
}

bool KxProfImpo54Dialog::OnInitDialog()
{
    using namespace kxprofimpo54dialog;
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(KxProfExchange::KeyClose(), &m_close);
    LoadSharedSettings();
    const std::vector<std::vector<std::pair<unsigned, int>>> bands = {{{kAxisLabel, 0}, {kAxisBox, 2}},
                                                                      {{kList, 2}},
                                                                      {{kNearAxisCheck, 2}, {kNearAxisDist, 0}},
                                                                      {{kCloseCheck, 2}},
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
    m_pFile = std::make_unique<KxProfReb54File>(Feedback());
    m_pFile->ReadPositions(GetPath());
    FillList();
    return result;
}

void KxProfImpo54Dialog::FillList()
{
    using namespace kxprofimpo54dialog;
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(static_cast<unsigned>(kList), this, nullptr)) {
        m_pList.reset();
        return;
    }
    m_pList->SetTitle(kTitlesText, 1.0);
    m_pList->SetListMode(1, 0);
    for (int column = 0; column < 3; ++column)
        m_pList->SetSortModus(column, column == kCodeColumn ? 3 : 2, 1);
    m_pList->EnableEdit(kPromptsText, nullptr, 2, 1, 0);
    m_pList->SetEditCheck(kCodeColumn, &KxProfImpo54Dialog::CheckEllingPosText);
    const std::vector<KxProfReb54File::Position>& positions = m_pFile->Positions();
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const KxProfReb54File::Position& p = positions[k];
        const QString text = p.text + u'|' + p.description + u'|' + QString::number(p.code);
        m_pList->InsertItem(m_pList->GetItemCount(), text, static_cast<std::uint64_t>(k), p.chosen ? 1 : 0);
    }
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
}

void KxProfImpo54Dialog::TakeRows()
{
    using namespace kxprofimpo54dialog;
    if (!m_pList || !m_pFile) return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const QString code = m_pList->GetItemText(row, kCodeColumn);
        m_pFile->SetPositionCode(m_pList->GetItemText(row, kPositionColumn).trimmed(),
                                 static_cast<int>(GetInt(code, 0, code.size(), nullptr)), m_pList->GetCheck(row) == 1);
    }
}

void KxProfImpo54Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxProfExchangeDialog::DoDataExchange(dx);
    ExchangeNearAxis(dx);
    kxw::DDX_Check(dx, kCloseCheck, m_close);
}

void KxProfImpo54Dialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (!TakeAxisName()) return;
    if (!m_pFile) return;
    TakeRows();
    const std::unique_ptr<KxProfExchangeImport> import = MakeImport(false);
    KxProfReb54File::Result result = KxProfReb54File::kNotRead;
    {
        kxw::WaitCursor wait;
        result = m_pFile->Import(GetPath(), *import, m_close != 0, GetAdd() != 0,
                                 KxProfExchangeImport::ReadDistance(GetDist()));
    }
    if (result == KxProfReb54File::kNotRead) return;
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
    EndDialog(result == KxProfReb54File::kRead || import->AddedPoints() > 0 ? IDOK : IDCANCEL);
}
