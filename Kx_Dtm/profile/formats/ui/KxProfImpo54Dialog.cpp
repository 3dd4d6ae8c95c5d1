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

namespace kxprofimpo54dialog
{
/// The smallest size (dialog units).
constexpr int kMinWidth = 155;
constexpr int kMinHeight = 160;
/// The list's columns.
constexpr int kPositionColumn = 0;
constexpr int kCodeColumn = 2;
} // namespace kxprofimpo54dialog

KXW_REGISTER_RESOURCES(KxProfImpo54Dialog)
{
    using namespace kxw::tpl;
    using D = KxProfImpo54Dialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d = D::Template(D::kTemplateId, u"Import Profile in Datenart 54", 180);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 25, 252, 80);
    D::AddNearAxisRow(d, 110);
    d.check(D::kCloseCheck, u"&Offene Elling-Linien schließen", TabStop).at(7, 134, 252, 10);
    D::AddButtonRow(d, 159);
    r.AddDialog(module, d);
    r.AddString(module, D::kTitlesText, QStringLiteral("DA54 Pos.|DA54 Beschreibung|EP-KZ"));
    r.AddString(module, D::kPromptsText, QStringLiteral("||EP-Kennziffer"));
    KxProfExchange::RegisterFormat(KxProfExchange::kCodeDa54, &D::LoadThrough<KxProfImpo54Dialog>,
                                   &D::SaveThrough<KxProfExpo54Dialog>);
}

KxProfImpo54Dialog::KxProfImpo54Dialog(KxProfilesFacade& profiles, kxw::Wnd* parent)
    : KxProfRebListDialog(kTemplateId, profiles, parent)
{}

KxProfImpo54Dialog::~KxProfImpo54Dialog() = default;

QString KxProfImpo54Dialog::CheckEllingPosText(const QString& text)
{
    return KxProfReb54File::CheckEllingPosText(text);
}

// Needs the feedback set beforehand, since the check reports through it. The path is kept because
// OnInitDialog and OnOK read the file again from GetPath; the file object used here is a temporary
// and leaves no positions behind.
bool KxProfImpo54Dialog::CheckFile(const QString& path)
{
    SetPath(path);
    return KxProfReb54File(Feedback()).CheckFile(path);
}

bool KxProfImpo54Dialog::OnInitDialog()
{
    using namespace kxprofimpo54dialog;
    // The size keys, the close flag and the shared settings are read before InitResizing, so the
    // members already hold the stored values when it runs.
    BindSize(QStringLiteral("WIDTH"), QStringLiteral("HEIGHT"));
    LoadINI(KxProfExchange::KeyClose(), &m_close);
    LoadSharedSettings();
    const bool result =
        InitResizing({{{kList, 2}}, NearAxisBand(), {{kCloseCheck, 2}}}, QSize(kMinWidth, kMinHeight));
    // This object lives as long as the dialog: it carries the position table from here, through
    // the user's edits, to the import in OnOK. A second object there would not know the edited
    // codes.
    m_pFile = std::make_unique<KxProfReb54File>(Feedback());
    m_pFile->ReadPositions(GetPath());
    FillList();
    return result;
}

void KxProfImpo54Dialog::FillList()
{
    using namespace kxprofimpo54dialog;
    // Without a list the dialog goes on with no rows, and the table keeps the codes and choices
    // that ReadPositions gave it.
    if (!MakeList(kTitlesText)) return;
    for (int column = 0; column < 3; ++column)
        m_pList->SetSortModus(column, column == kCodeColumn ? 3 : 2, 1);
    m_pList->EnableEdit(kPromptsText, nullptr, 2, 1, 0);
    m_pList->SetEditCheck(kCodeColumn, &KxProfImpo54Dialog::CheckEllingPosText);
    const std::vector<KxProfReb54File::Position>& positions = m_pFile->Positions();
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const KxProfReb54File::Position& p = positions[k];
        const QString text = p.text + u'|' + p.description + u'|' + QString::number(p.code);
        // The check mark starts from the table's own choice. The key is the index in Positions(),
        // but TakeRows goes by the position text instead.
        m_pList->InsertItem(m_pList->GetItemCount(), text, static_cast<std::uint64_t>(k), p.chosen ? 1 : 0);
    }
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
}

// Writes the code and check mark of each row back to the table. Rows are matched by the text of
// the position column and not by row number, so sorting the list cannot mix up the codes.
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
    // Has to come before Import, which runs on the same object and would otherwise work with the
    // proposed codes instead of the edited ones.
    TakeRows();
    const std::unique_ptr<KxProfExchangeImport> import = MakeImport(false);
    KxProfReb54File::Result result = KxProfReb54File::kNotRead;
    {
        // The inner block ends the wait cursor before the dialog saves its settings and closes.
        kxw::WaitCursor wait;
        result = m_pFile->Import(GetPath(), *import, m_close != 0, GetAdd() != 0,
                                 KxProfExchangeImport::ReadDistance(GetDist()));
    }
    // A file that was not read leaves the dialog open with nothing saved, so the user can try
    // again or cancel.
    if (result == KxProfReb54File::kNotRead) return;
    KeepSize();
    SaveINI(1);
    // A reading that ended early still counts as an import if points came in: with 12 added points
    // the dialog ends with IDOK, with none it ends with IDCANCEL. The settings are saved in both
    // cases.
    EndDialog(result == KxProfReb54File::kRead || import->AddedPoints() > 0 ? IDOK : IDCANCEL);
}
