#include "editor/ui/KxAutoInsertDialog.h"

#include "editor/KxAutoInsertEvent.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditView.h"
#include "editor/ui/KxExportDialog.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxStrings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

namespace KxAutoInsertDialogNames
{
using AID = KxAutoInsertDialog;
const QString kInsertModule = QStringLiteral("InsDlg");
constexpr int kTextEntries = 32;
constexpr int kFileEntries = 12;
} // namespace KxAutoInsertDialogNames

KXW_REGISTER_RESOURCES(KxAutoInsertDialog)
{
    using AID = KxAutoInsertDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(AID::kTemplateId, u"Zeilen einfügen").font(u"Microsoft Sans Serif", 8).size(280, 214)
                    .group(-1, u"Einzufügender Text").at(7, 4, 266, 92)
                        .radio(AID::kTextSourceId, u"&Text", Group | TabStop).at(14, 17, 50, 10)
                        .radio(AID::kFileSourceId, QString()).at(14, 59, 12, 10)
                        .radio(AID::kClipboardSourceId, u"&Zw.ablage").at(14, 42, 50, 10)
                        .combo(AID::kTextId, Group | TabStop).at(66, 15, 200, 100)
                        .check(AID::kInterpretId, u"&Interpretiere Zeichen-Eingabe <#Nr>", TabStop).at(66, 29, 200, 10)
                        .label(AID::kClipboardId, QString()).at(66, 42, 200, 9)
                        .button(AID::kFileButtonId, u"&Datei...", TabStop).at(28, 57, 36, 14)
                        .combo(AID::kFileNameId, TabStop).at(66, 58, 200, 100)
                        .check(AID::kRemoveEofId, u"&EOF (ASCII 26) entfernen", TabStop).at(66, 76, 200, 10).end()
                    .group(-1, u"Einfügen").at(7, 100, 266, 50)
                        .radio(AID::kPlaceFirstId, u"&Am Anfang der markierten Zeilen", Group | TabStop).at(14, 111, 252, 10)
                        .radio(AID::kPlaceFirstId + 1, u"Am &Zeilenende, vor EOL (Zeilen werden verlängert)").at(14, 123, 252, 10)
                        .radio(AID::kPlaceFirstId + 2, u"Am Zeilenende, &nach EOL (Text wird neue Zeile)").at(14, 135, 252, 10).end()
                    .placeholder(AID::kProgressId, Kind::Progress).at(7, 158, 266, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(169, 194, 50, 14)
                    .button(IDCANCEL, u"Abbrechen", TabStop).at(223, 194, 50, 14));
}

KXW_MAP(KxAutoInsertDialog, KxColumnToolDialog)
    .onControlRange(kxm::BN_CLICKED, KxAutoInsertDialog::kTextSourceId, KxAutoInsertDialog::kClipboardSourceId,
                    &KxAutoInsertDialog::OnSource)
    .onControl(kxm::BN_CLICKED, KxAutoInsertDialog::kFileButtonId, &KxAutoInsertDialog::OnFile)
    .onControl(kxm::CBN_EDITCHANGE, KxAutoInsertDialog::kTextId, &KxAutoInsertDialog::OnTextChanged)
    .onControl(kxm::CBN_SELCHANGE, KxAutoInsertDialog::kTextId, &KxAutoInsertDialog::OnTextChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxAutoInsertDialog::kFileNameId, &KxAutoInsertDialog::OnFileChanged)
    .onControl(kxm::CBN_SELCHANGE, KxAutoInsertDialog::kFileNameId, &KxAutoInsertDialog::OnFileChanged);

KxAutoInsertDialog::KxAutoInsertDialog(KxEditView* view, KxAutoInsertEvent* event, Wnd* parent)
    : KxColumnToolDialog(kTemplateId, KxAutoInsertEvent::kType, view, event, parent), m_pView(view)
{
    const QChar end(KxEditBox::kLabelEnd);
    m_strFiles = KxExportDialog::DefaultFileName() + end;
    if (view && view->GetEditBase()) m_nCodePage = view->GetEditBase()->GetEncoding();
    if (event) {
        m_nSource = std::clamp(int(event->GetInt(0)), 0, 2);
        m_strTexts = event->GetText(1) + end;
        m_nInterpret = int(event->GetInt(2));
        m_strFiles = event->GetText(3) + end;
        m_nRemoveEof = int(event->GetInt(4));
        m_nPlace = std::clamp(int(event->GetInt(5)), 0, 2);
        return;
    }
    LoadINI(QStringLiteral("SOURCE"), &m_nSource);
    LoadINI(QStringLiteral("INSTEXT"), &m_strTexts);
    LoadINI(QStringLiteral("FILENAME"), &m_strFiles);
    LoadINI(QStringLiteral("EOFMODE"), &m_nRemoveEof);
    LoadINI(QStringLiteral("INSMODE"), &m_nPlace);
    LoadINI(1, QStringLiteral("ImExDialog"));
    m_nSource = std::clamp(m_nSource, 0, 2);
    m_nPlace = std::clamp(m_nPlace, 0, 2);
}

int KxAutoInsertDialog::RadioOfSource(int source)
{
    return source == 1 ? kClipboardSourceId : source == 2 ? kFileSourceId : kTextSourceId;
}

bool KxAutoInsertDialog::OnInitDialog()
{
    const QChar end(KxEditBox::kLabelEnd);
    KxDialog::OnInitDialog();
    m_Progress.Create(kProgressId, this, 0);
    m_Progress.SetPos(0);
    if (!IsWorkingMode()) SetHelpID(kEventHelpId);
    m_TextBox.Create(kTextId, this);
    m_TextBox.SetAllLabels(m_strTexts, KxAutoInsertDialogNames::kTextEntries, 0);
    m_TextBox.SetWindowText(m_strTexts.section(end, 0, 0));
    QString file = m_strFiles.section(end, 0, 0);
    if (KxFileAPI::SizeOf(file) < 0.5 && !file.isEmpty())
        file = QDir(QDir::currentPath()).filePath(QFileInfo(file).fileName());
    m_FileBox.Create(kFileNameId, this);
    m_FileBox.SetLexicalSort();
    m_FileBox.SetAllLabels(m_strFiles, KxAutoInsertDialogNames::kFileEntries, 0);
    m_FileBox.SetWindowText(file);
    if (m_pView) {
        int64 length = 0;
        const std::unique_ptr<char16_t[]> text = m_pView->GetClipboardText(&length, 0);
        if (text) m_strClipboard = QString::fromUtf16(text.get(), qsizetype(length));
    }
    if (m_strClipboard.isEmpty()) {
        EnableItem(kClipboardSourceId, false);
        if (m_nSource == 1) m_nSource = 0;
    }
    SetTextOf(kClipboardId, m_strClipboard);
    SetCheckOf(kRemoveEofId, m_nRemoveEof ? 1 : 0);
    SetCheckOf(kInterpretId, m_nInterpret ? 1 : 0);
    for (int source = 0; source < 3; ++source) SetCheckOf(RadioOfSource(source), source == m_nSource ? 1 : 0);
    for (int place = 0; place < 3; ++place) SetCheckOf(kPlaceFirstId + place, place == m_nPlace ? 1 : 0);
    m_bInitialised = true;
    ApplySource();
    if (m_nSource == 0) GotoDlgCtrl(kTextId, 0);
    if (m_nSource == 2) GotoDlgCtrl(kFileNameId, 0);
    return true;
}

void KxAutoInsertDialog::ApplySource()
{
    const bool text = m_nSource == 0;
    const bool file = m_nSource == 2;
    EnableItem(kTextId, text);
    EnableItem(kFileButtonId, file);
    EnableItem(kFileNameId, file);
    EnableItem(kRemoveEofId, file);
    EnableItem(kClipboardId, m_nSource == 1);
    bool ok = true;
    if (text) {
        const QString typed = m_TextBox.GetWindowText();
        ok = !IsWorkingMode() || !typed.isEmpty();
        if (IsWorkingMode()) {
            const bool convertible = CanConvert(typed, m_nCodePage) != 0;
            SetCheckOf(kInterpretId, convertible ? 1 : 0);
            EnableItem(kInterpretId, convertible);
        } else {
            EnableItem(kInterpretId, true);
        }
    } else {
        EnableItem(kInterpretId, false);
        ok = file ? KxFileAPI::SizeOf(m_FileBox.GetWindowText().trimmed()) > 0.5 : !m_strClipboard.isEmpty();
    }
    EnableItem(IDOK, ok);
}

void KxAutoInsertDialog::OnSource(unsigned id)
{
    m_nSource = int(id) == kClipboardSourceId ? 1 : int(id) == kFileSourceId ? 2 : 0;
    ApplySource();
}

void KxAutoInsertDialog::OnTextChanged()
{
    if (m_bInitialised && m_nSource == 0) ApplySource();
}

void KxAutoInsertDialog::OnFileChanged()
{
    if (!m_bInitialised) return;
    EnableItem(kInterpretId, false);
    if (m_nSource == 2) ApplySource();
}

void KxAutoInsertDialog::OnFile()
{
    KxFileDialog files(1, QString(), m_FileBox.GetWindowText().trimmed(), 0, QString(), this);
    files.m_pTitle = kxframework::Text(2481, QStringLiteral("Einzufügende Datei"));
    if (files.DoModal() != IDOK) return;
    m_FileBox.SetWindowText(files.GetPathName());
    ApplySource();
}

void KxAutoInsertDialog::TakeControls()
{
    m_strTexts = m_TextBox.GetAllLabels();
    m_strFiles = m_FileBox.GetAllLabels();
    m_nInterpret = GetCheckOf(kInterpretId);
    m_nRemoveEof = GetCheckOf(kRemoveEofId);
    const int place = GetRadioOf(kPlaceFirstId);
    m_nPlace = place >= 0 && place < 3 ? place : 0;
}

void KxAutoInsertDialog::FillEvent(KxRecordEvent& event)
{
    const QChar end(KxEditBox::kLabelEnd);
    auto& insert = static_cast<KxAutoInsertEvent&>(event);
    insert.SetInt(0, m_nSource);
    insert.SetText(1, m_strTexts.section(end, 0, 0));
    insert.SetInt(2, m_nInterpret);
    insert.SetText(3, m_strFiles.section(end, 0, 0));
    insert.SetInt(4, m_nRemoveEof);
    insert.SetInt(5, m_nPlace);
    insert.m_Type = KxAutoInsertEvent::kType;
}

bool KxAutoInsertDialog::TextToInsert(QString* text)
{
    using namespace KxAutoInsertDialogNames;
    if (m_nSource == 1) {
        *text = m_strClipboard;
        return !text->isEmpty();
    }
    if (m_nSource == 0) {
        *text = StrConvert(m_strTexts.section(QChar(KxEditBox::kLabelEnd), 0, 0), nullptr,
                           m_nInterpret ? m_nCodePage : -1, 1, 1);
        return !text->isEmpty();
    }
    const QString name = m_strFiles.section(QChar(KxEditBox::kLabelEnd), 0, 0);
    int64 eofCount = 0;
    {
        KxFile file(1);
        file.SetFeedback(&KxFeedback::Default());
        if (!file.Open(name, 1, 13, 26)) return false;
        eofCount = file.EofCount();
        file.Close(1);
    }
    bool drop = m_nRemoveEof != 0;
    if (eofCount > 0 && !drop) {
        const int answer = QueryBox(kInsertModule, GetHelpID(), 1070, 0,
                                    kxframework::Text(2484, QStringLiteral("Am Ende der Datei %s wurden %d EOF-Zeichen "
                                                                           "(ASCII 26) gefunden. Beim Import in eine "
                                                                           "Textdatei sollten diese entfernt "
                                                                           "werden.|&Entfernen|&Belassen|&Abbrechen")),
                                    name, eofCount);
        if (answer != 1 && answer != -2) return false;
        drop = answer == 1;
    }
    *text = KxEditView::ReadInsertFile(name, drop ? 1 : 0);
    return !text->isEmpty();
}

void KxAutoInsertDialog::OnOK()
{
    using namespace KxAutoInsertDialogNames;
    if (AbortAsked()) return;
    TakeControls();
    if (!IsWorkingMode()) {
        FillEvent(*m_pEvent);
        EndDialog(IDOK);
        return;
    }
    KxEditBase* base = m_pView ? m_pView->GetEditBase() : nullptr;
    if (!base) return;
    if (base->Marks().GetLineMarkCount(0, base->LinesInDoc(), base->LinesInDoc()) < 0) {
        QueryBox(kInsertModule, GetHelpID(), 1090, 1,
                 kxframework::Text(1924, QStringLiteral("Die Zeilenauswahl wurde gesperrt, wahrscheinlich weil die "
                                                        "Zeilenanzahl zu groß ist.\n\nDie Aufgabe ist daher nicht "
                                                        "durchführbar (leider).")));
        return;
    }
    QString text;
    if (!TextToInsert(&text)) return;
    const QString question =
        kxframework::Text(2483, QStringLiteral("Soll das automatische Einfügen abgebrochen werden?|&Ja|&Nein"));
    RunAndClose(question, [this, &text](KxFeedback& progress) {
        return m_pView->ExecuteAutoInsert(text, m_nPlace, &progress, nullptr);
    }, false);
}
