#include "editor/ui/KxEdiTableDialog.h"

#include "files/ui/KxFileDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <QRegularExpression>
#include <QStringList>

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
} // namespace KxEdiTableDialogNames

KXW_REGISTER_RESOURCES(KxEdiTableDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxEdiTableDialog::kTemplateId, u"Tabelle Suche / Ersetze").font(u"Microsoft Sans Serif", 8)
                    .size(300, 200)
                    .label(-1, u"Suche nach   |Ersetze durch").at(7, 5, 286, 9)
                    .edit(KxEdiTableDialog::kListId, u"",
                          Style(ws::EsMultiLine | ws::EsWantReturn | ws::VScroll | ws::HScroll) | TabStop)
                    .at(7, 16, 286, 156)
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
    .onControl(kxm::EN_CHANGE, KxEdiTableDialog::kListId, &KxEdiTableDialog::OnListChanged);

KxEdiTableDialog::KxEdiTableDialog(const QString& fileName, int encoding, Wnd* parent, KxFeedback& feedback,
                                   bool recording)
    : KxDialog(kTemplateId, parent), m_feedback(feedback), m_Table(feedback, encoding), m_bRecording(recording)
{
    m_Table.SetFileName(fileName);
    LoadINI(QStringLiteral("WIDTH"), &m_Width);
    LoadINI(QStringLiteral("HEIGHT"), &m_Height);
    LoadINI(1, QStringLiteral("KxEdiTableDialog"));
}

KxEdiTableDialog::~KxEdiTableDialog() = default;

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
    if (m_Width > 0 && m_Height > 0 && GetWidget()) GetWidget()->resize(m_Width, m_Height);
    if (!m_bHanded) m_Table.LoadTable(m_Table.GetFileName(), kTemplateId, true);
    FillList();
    return true;
}

void KxEdiTableDialog::FillList()
{
    const QChar d = m_Table.ChooseDelimiter();
    QStringList lines;
    for (int i = 0; i < m_Table.GetPairCount(); ++i)
        lines << d + KxReplaceTable::WrittenForm(m_Table.Search(i)) + d + QLatin1Char(' ') + d +
                     KxReplaceTable::WrittenForm(m_Table.Replacement(i)) + d;
    m_bFilling = true;
    SetTextOf(kListId, lines.join(QStringLiteral("\r\n")));
    m_bFilling = false;
    const bool rows = m_Table.GetPairCount() > 0;
    if (Wnd* swap = GetDlgItem(kSwapId)) swap->EnableWindow(rows);
    if (Wnd* save = GetDlgItem(kSaveId)) save->EnableWindow(rows);
}

void KxEdiTableDialog::ReadList()
{
    const QString name = m_Table.GetFileName();
    m_Table.Clear();
    m_Table.SetFileName(name);
    const QStringList lines = GetTextOf(kListId).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString& line : lines) {
        QString search, replacement;
        if (KxReplaceTable::ParseLine(line, &search, &replacement)) m_Table.AddPair(search, replacement);
    }
}

void KxEdiTableDialog::OnListChanged()
{
    if (!m_bFilling) m_bChanged = true;
}

void KxEdiTableDialog::OnLoad()
{
    QString name = m_Table.GetFileName();
    KxReplaceTable::FindTableFile(&name);
    KxFileDialog files(1, QString(), name, 0, KxEdiTableDialogNames::kFilter, this);
    files.m_pTitle = QStringLiteral("Tabelle laden");
    if (files.DoModal() != IDOK || !AskSave()) return;
    m_Table.LoadTable(files.GetPathName(), kTemplateId, true);
    m_bChanged = false;
    FillList();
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
    m_Table.SetFileName(files.GetPathName());
    const int mode = files.m_SaveMode == KxFileDialog::kSaveAppend ? 5 : 4;
    if (!m_Table.SaveTable(files.GetPathName(), mode)) return false;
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
        if (answer == 1) return SaveAs() ? 1 : 0;
        if (answer != 2) return 0;
        if (!m_bRecording) {
            m_Table.SetFileName(QString());
            return 1;
        }
        m_feedback.Ask(kModule, kTemplateId, 1105, 1, kMustSave);
    }
}

void KxEdiTableDialog::OnOK()
{
    if (!AskSave()) return;
    ReadList();
    if (QWidget* widget = GetWidget()) {
        m_Width = widget->width();
        m_Height = widget->height();
    }
    SaveINI(1);
    EndDialog(IDOK);
}
