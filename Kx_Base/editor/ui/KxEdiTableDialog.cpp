#include "editor/ui/KxEdiTableDialog.h"

#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxSizeBand.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <QWidget>

using namespace kxw;
using namespace kxw::tpl;

namespace KxEdiTableDialogNames
{
const QString kModule = QStringLiteral("RepTDlg");
const QString kFilter = QStringLiteral("Tabelle (*.TAB)|*.TAB||");
const QString kAskSave = QStringLiteral(
    "Die Tabelle wurde geändert.\n\nMöchten Sie die Tabelle in einer Datei sichern?|&Ja|&Nein|&Abbrechen");
const QString kMustSave =
    QStringLiteral("Während einer Makro-Aufzeichnung muss die Tabelle zwingend in einer Datei gespeichert werden.");
constexpr std::int64_t kYes = 1;
constexpr std::int64_t kNo = -2;
} // namespace KxEdiTableDialogNames

KXW_REGISTER_RESOURCES(KxEdiTableDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxEdiTableDialog::kTemplateId, u"Tabelle Suche / Ersetze").font(u"Microsoft Sans Serif", 8)
                    .size(300, 200)
                    .style(ws::ThickFrame)
                    .placeholder(KxEdiTableDialog::kListId, Kind::ListView).at(7, 7, 286, 165)
                    .button(KxEdiTableDialog::kLoadId, u"&Laden...", TabStop).at(7, 179, 50, 14)
                    .button(KxEdiTableDialog::kSwapId, u"&Tauschen", TabStop).at(61, 179, 50, 14)
                    .button(KxEdiTableDialog::kSaveId, u"&Speichern...", TabStop).at(115, 179, 50, 14)
                    .defButton(IDOK, u"OK", TabStop).at(189, 179, 50, 14)
                    .button(IDCANCEL, u"Abbrechen", TabStop).at(243, 179, 50, 14));
}

KXW_MAP(KxEdiTableDialog, KxDialog)
    .onCommand(KxEdiTableDialog::kLoadId, &KxEdiTableDialog::OnLoad)
    .onCommand(KxEdiTableDialog::kSwapId, &KxEdiTableDialog::OnSwap)
    .onCommand(KxEdiTableDialog::kSaveId, &KxEdiTableDialog::OnSave)
    .on(kxm::ListChanged, &KxEdiTableDialog::OnListChanged);

KxEdiTableDialog::KxEdiTableDialog(const QString& fileName, int encoding, Wnd* parent, KxFeedback& feedback,
                                   bool recording)
    : KxDialog(kTemplateId, parent), m_feedback(feedback), m_Table(feedback, encoding), m_pParent(parent),
      m_bRecording(recording)
{
    m_Table.SetFileName(fileName);
    m_Size.Bind(*this);
    LoadINI(QStringLiteral("FACTOR"), &m_Factor);
    LoadINI(1, QStringLiteral("KxEdiTableDialog"));
    AddBands();
}

KxEdiTableDialog::~KxEdiTableDialog() = default;

void KxEdiTableDialog::AddBands()
{
    using Band = KxSizeBand;
    AddResizingCtrl(AddResizingBand(Band::Stretching), kListId, Band::Stretching);
    const int buttons = AddResizingBand(Band::Fixed);
    for (const int id : {kLoadId, kSwapId, kSaveId, int(IDOK), int(IDCANCEL)})
        AddResizingCtrl(buttons, unsigned(id), Band::Fixed);
}

void KxEdiTableDialog::SetPairs(const KxReplaceTable& table)
{
    const QString name = m_Table.GetFileName();
    m_Table.Clear();
    for (int i = 0; i < table.GetPairCount(); ++i) m_Table.AddPair(table.Search(i), table.Replacement(i));
    m_Table.SetFileName(name);
    m_bHanded = true;
}

bool KxEdiTableDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    PlaceBesideParent();
    const QSize size = m_Size.Restored(*this);
    SetSize(size.isValid() ? size.width() : -1, size.isValid() ? size.height() : -1);
    CreateList();
    if (!m_bHanded) m_Table.LoadTable(m_Table.GetFileName(), kTemplateId, true);
    FillList();
    m_bChanged = false;
    return true;
}

void KxEdiTableDialog::PlaceBesideParent()
{
    Wnd* button = m_pParent ? m_pParent->GetDlgItem(kParentButtonId) : nullptr;
    if (!button || !button->GetWidget() || !m_pParent->GetWidget()) return;
    const QPoint at = button->GetWidget()->mapTo(m_pParent->GetWidget(), QPoint(3, 2));
    SetTopLeft(at.x(), at.y(), m_pParent);
}

void KxEdiTableDialog::CreateList()
{
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kListId, this, nullptr)) {
        m_pList.reset();
        return;
    }
    m_pList->SetTitle(kxframework::Text(2241, QStringLiteral("Suche nach   |Ersetze durch")), m_Factor);
    m_pList->SetSortModus(0, 2, 1);
    m_pList->SetSortModus(1, 2, 1);
    m_pList->SetListMode(2, 0);
    m_pList->EnableEdit(kxframework::Text(2242, QStringLiteral("Suchtext|Ersetze-Text")), nullptr, 1, 1, 0);
    m_pList->AllowFileImEx(QStringLiteral("SearchReplace"), u' ', 3);
    m_pList->ShowTooltips(nullptr, 1);
    m_pList->SetFocus(-1);
    m_pList->SetResizingOfHeader(1);
}

QString KxEdiTableDialog::Framed(const QString& text) const
{
    const QString written = KxReplaceTable::WrittenForm(text);
    if (written.isEmpty()) return written;
    if (written.size() >= 2 && written.front() == m_Delimiter && written.back() == m_Delimiter) return written;
    return m_Delimiter + written + m_Delimiter;
}

QString KxEdiTableDialog::Unframed(const QString& text) const
{
    for (const QChar frame : {m_Delimiter, QChar(u'"')})
        if (text.size() >= 2 && text.front() == frame && text.back() == frame) return text.mid(1, text.size() - 2);
    return text;
}

void KxEdiTableDialog::FillList()
{
    if (!m_pList) return;
    m_Delimiter = m_Table.ChooseDelimiter();
    m_bFilling = true;
    m_pList->DeleteAllItems();
    for (int i = 0; i < m_Table.GetPairCount(); ++i)
        m_pList->InsertItem(i, Framed(m_Table.Search(i)) + QLatin1Char('|') + Framed(m_Table.Replacement(i)));
    if (m_Table.GetPairCount() > 0) m_pList->SetCurSel(0);
    m_bFilling = false;
    UpdateButtons();
}

void KxEdiTableDialog::UpdateButtons()
{
    const bool rows = m_pList && m_pList->GetItemCount() > 0;
    if (Wnd* swap = GetDlgItem(kSwapId)) swap->EnableWindow(rows);
    if (Wnd* save = GetDlgItem(kSaveId)) save->EnableWindow(rows);
}

void KxEdiTableDialog::ReadList()
{
    if (!m_pList) return;
    const QString name = m_Table.GetFileName();
    m_Table.Clear();
    m_Table.SetFileName(name);
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        m_Table.AddPair(Unframed(m_pList->GetItemText(row, 0)), Unframed(m_pList->GetItemText(row, 1)));
}

LRESULT KxEdiTableDialog::OnListChanged(WPARAM, LPARAM)
{
    if (m_bFilling) return 0;
    m_bChanged = true;
    UpdateButtons();
    return 0;
}

void KxEdiTableDialog::OnLoad()
{
    QString name = m_Table.GetFileName();
    KxReplaceTable::FindTableFile(&name);
    KxFileDialog files(1, QString(), name, 0, KxEdiTableDialogNames::kFilter, this);
    files.m_pTitle = QStringLiteral("Tabelle laden");
    if (files.DoModal() != IDOK || !AskSave()) return;
    m_Table.LoadTable(files.GetPathName(), kTemplateId, true);
    FillList();
    m_bChanged = false;
    GotoDlgCtrl(IDOK, 0);
}

void KxEdiTableDialog::OnSwap()
{
    ReadList();
    m_Table.Swap();
    FillList();
    m_bChanged = true;
    GotoDlgCtrl(IDOK, 0);
}

bool KxEdiTableDialog::SaveAs()
{
    QString name = m_Table.GetFileName();
    KxReplaceTable::FindTableFile(&name);
    KxFileDialog files(0, QString(), name, KxFileDialog::kOverwritePrompt, KxEdiTableDialogNames::kFilter, this);
    files.m_pTitle = QStringLiteral("Tabelle speichern");
    files.m_ExistMode = 2;
    if (files.DoModal() != IDOK) return false;
    ReadList();
    const int mode = files.m_SaveMode == KxFileDialog::kSaveAppend ? 5 : 4;
    if (!m_Table.SaveTable(files.GetPathName(), mode, kTemplateId)) return false;
    m_Table.SetFileName(files.GetPathName());
    m_bChanged = false;
    return true;
}

void KxEdiTableDialog::OnSave()
{
    SaveAs();
    GotoDlgCtrl(IDOK, 0);
}

int KxEdiTableDialog::AskSave()
{
    using namespace KxEdiTableDialogNames;
    if (!m_bChanged) return 1;
    ReadList();
    for (;;) {
        const std::int64_t answer = m_feedback.Ask(kModule, kTemplateId, 1100, 1, kAskSave);
        if (answer == kYes) return SaveAs() ? 1 : 0;
        if (answer != kNo) return 0;
        if (!m_bRecording) {
            m_Table.SetFileName(QString());
            return 1;
        }
        m_feedback.Ask(kModule, kTemplateId, 1105, 1, kMustSave);
    }
}

void KxEdiTableDialog::StoreSettings()
{
    m_Size.Remember(*this);
    if (m_pList) m_Factor = m_pList->GetFactor();
    SaveINI(1);
}

void KxEdiTableDialog::OnOK()
{
    if (!AskSave()) return;
    ReadList();
    StoreSettings();
    EndDialog(IDOK);
}

void KxEdiTableDialog::OnCancel()
{
    StoreSettings();
    EndDialog(IDCANCEL);
}
