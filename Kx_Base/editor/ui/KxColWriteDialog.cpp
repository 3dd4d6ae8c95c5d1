#include "editor/ui/KxColWriteDialog.h"

#include "editor/KxColWriteEvent.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditColumnExec.h"
#include "editor/ui/KxEditCore.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxStrings.h"

using namespace kxw;
using namespace kxw::tpl;

namespace KxColWriteDialogNames
{
constexpr int kHistoryEntries = 32;
/// The column tool's write modes of the tasks replace, overwrite, insert.
constexpr int kWriteMode[] = {1, 0, 2};
} // namespace KxColWriteDialogNames

KXW_REGISTER_RESOURCES(KxColWriteDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxColWriteDialog::kTemplateId, u"Spalte schreiben").font(u"Microsoft Sans Serif", 8).size(260, 150)
                    .group(-1, u"Aufgabe").at(7, 4, 246, 88)
                        .label(-1, u"&Was tun?").at(14, 17, 50, 9)
                        .dropList(KxColWriteDialog::kTaskId, TabStop).at(66, 15, 180, 80)
                        .label(-1, u"&Text").at(14, 35, 50, 9)
                        .combo(KxColWriteDialog::kTextId, TabStop).at(66, 33, 180, 100)
                        .label(KxColWriteDialog::kRulerId, u"").at(66, 48, 180, 2)
                        .check(KxColWriteDialog::kInterpretId, u"&Interpretiere Zeichen-Eingabe <#Nr>", TabStop)
                        .at(14, 54, 232, 10)
                        .check(KxColWriteDialog::kExtendId, u"&Zeilen automatisch verlängern", TabStop).at(14, 66, 232, 10)
                        .check(KxColWriteDialog::kMarkedOnlyId, u"&Auf markierte Zeilen beschränken", TabStop)
                        .at(14, 78, 232, 10).end()
                    .placeholder(KxColWriteDialog::kProgressId, Kind::Progress).at(7, 98, 246, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(149, 128, 50, 14)
                    .button(IDCANCEL, u"Abbrechen", TabStop).at(203, 128, 50, 14));
}

KXW_MAP(KxColWriteDialog, KxColumnToolDialog)
    .onControl(kxm::CBN_SELCHANGE, KxColWriteDialog::kTaskId, &KxColWriteDialog::OnTaskChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxColWriteDialog::kTextId, &KxColWriteDialog::OnTextChanged)
    .onControl(kxm::CBN_SELCHANGE, KxColWriteDialog::kTextId, &KxColWriteDialog::OnTextChanged);

KxColWriteDialog::KxColWriteDialog(KxEditCore* editor, KxColWriteEvent* event, Wnd* parent)
    : KxColumnToolDialog(kTemplateId, KxColWriteEvent::kType, editor, event, parent)
{
    if (event) {
        m_strText = event->GetParams(&m_nTask, &m_nInterpret, &m_nExtend, &m_nMarkedOnly);
        m_strHistory = m_strText + QChar(KxEditBox::kLabelEnd);
        return;
    }
    if (MarkedLinesInSelection()) LoadINI(QStringLiteral("LINONLY"), &m_nMarkedOnly);
    LoadINI(QStringLiteral("TEXT"), &m_strHistory);
    LoadINI(QStringLiteral("TODO"), &m_nTask);
    LoadINI(QStringLiteral("FILL"), &m_nExtend);
    LoadINI(1, QStringLiteral("ColWriteDialog"));
    if (m_nTask < 0 || m_nTask > 2) m_nTask = 0;
}

int KxColWriteDialog::Encoding() const
{
    KxEditBase* base = m_pEditor ? m_pEditor->GetEditBase() : nullptr;
    return base ? base->GetEncoding() : 1;
}

KxColWriteDialog::int64 KxColWriteDialog::ColumnWidth() const
{
    return IsWorkingMode() ? SelectedColumn().Width() : m_strText.size();
}

bool KxColWriteDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_TextBox.Create(kTextId, this);
    m_TextBox.SetAllLabels(m_strHistory, KxColWriteDialogNames::kHistoryEntries, 1);
    m_TextBox.SetWindowText(m_strText.isEmpty() ? m_strHistory.section(QChar(KxEditBox::kLabelEnd), 0, 0) : m_strText);
    if (auto* list = GetDlgItemAs<ComboBox>(kTaskId)) {
        const QString tasks =
            kxframework::Text(2323, QStringLiteral("Spalte ersetzen|Spalte überschreiben|Spalte einfügen"));
        for (const QString& task : tasks.split(QLatin1Char('|'), Qt::SkipEmptyParts)) list->AddString(task);
        list->SetCurSel(m_nTask);
    }
    SetCheckOf(kExtendId, m_nExtend);
    SetCheckOf(kInterpretId, m_nInterpret);
    InitCommon(kProgressId, kMarkedOnlyId, m_nMarkedOnly);
    if (IsWorkingMode()) OnTextChanged();
    GotoDlgCtrl(kTextId, 0);
    return false;
}

void KxColWriteDialog::OnTaskChanged()
{
    if (auto* list = GetDlgItemAs<ComboBox>(kTaskId)) m_nTask = std::max(list->GetCurSel(), 0);
    LimitToColumn();
    GotoDlgCtrl(kTextId, 0);
}

void KxColWriteDialog::OnTextChanged()
{
    if (!IsWorkingMode()) return;
    const bool codes = CanConvert(m_TextBox.GetWindowText(), Encoding()) != 0;
    SetCheckOf(kInterpretId, codes ? 1 : 0);
    EnableItem(kInterpretId, codes);
    LimitToColumn();
}

void KxColWriteDialog::LimitToColumn()
{
    if (!IsWorkingMode() || m_nTask == 0) return;
    QString text = m_TextBox.GetWindowText();
    const int width = int(ColumnWidth());
    if (GetCheckOf(kInterpretId)) {
        if (!LimitInput(text, width, 0)) return;
    } else if (text.size() > width) {
        text.truncate(width);
    } else {
        return;
    }
    m_TextBox.SetWindowText(text);
}

QString KxColWriteDialog::ConvertedText(bool* ok) const
{
    *ok = true;
    if (!m_nInterpret) return m_strText;
    int result = 1;
    const QString converted = StrConvert(m_strText, &result, Encoding(), 0, 1);
    *ok = result != 0;
    return converted;
}

void KxColWriteDialog::FillEvent(KxRecordEvent& event)
{
    auto& write = static_cast<KxColWriteEvent&>(event);
    write.SetParams(m_nTask, m_strText, m_nInterpret, m_nExtend, m_nMarkedOnly);
    write.m_Type = KxColWriteEvent::kType;
}

void KxColWriteDialog::OnOK()
{
    if (AbortAsked()) return;
    if (auto* list = GetDlgItemAs<ComboBox>(kTaskId)) m_nTask = std::max(list->GetCurSel(), 0);
    LimitToColumn();
    m_strText = m_TextBox.GetWindowText();
    m_nInterpret = GetCheckOf(kInterpretId);
    m_nExtend = GetCheckOf(kExtendId);
    m_nMarkedOnly = GetCheckOf(kMarkedOnlyId);
    bool ok = true;
    const QString text = ConvertedText(&ok);
    if (!ok && IsWorkingMode()) {
        GotoDlgCtrl(kTextId, 0);
        return;
    }
    m_strHistory = m_TextBox.GetAllLabels();
    const QString question =
        kxframework::Text(2322, QStringLiteral("Soll das Überschreiben der Spalte abgebrochen werden?|&Ja|&Nein"));
    RunAndClose(question, [this, text](KxFeedback& progress) {
        return KxEditColumnExec(*m_pEditor, &progress)
            .ExecuteColReplace(m_nMarkedOnly ? 18u : 2u, m_nExtend, text, KxColWriteDialogNames::kWriteMode[m_nTask],
                               0.0, 100.0, 1, nullptr);
    });
}
