// KxMailDialog: the message to the maker, packed and handed to the desktop's mail program.

#include "framework/ui/KxMailDialog.h"

#include "editor/ui/KxEditCtrl.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "framework/KxContactData.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMailer.h"
#include "platform/KxMessages.h"
#include "platform/KxModalLoop.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxFrameworkText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <cmath>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxMailDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), Dlg(2440, u"Meldung an KX")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .radio(2442, u"&Fehlermeldung", Group | TabStop)
                                                     .radio(2443, u"&Verbesserung")
                                                     .radio(2444, u"&Erweiterung")
                                                     .label(2445, u"Header")
                                                     .end()
                                                     .button(2446, u"&Nachricht >>")
                                                     .label(2452, u"")
                                                     .label(2453, u"")
                                                     .edit(2447, u"", Style(ws::EsMultiLine) | TabStop)
                                                     .button(2448, u"&Dateien...")
                                                     .label(2454, u"")
                                                     .label(2455, u"")
                                                     .label(2449, u"Anhang")
                                                     .button(2450, u"&Fertigstellen")
                                                     .progress(2451));
}

namespace
{
const QString kModuleMailDialog = QStringLiteral("MailDlg");
constexpr int kFirstType = 2442;
constexpr int kHeader = 2445;
constexpr int kMessageButton = 2446;
constexpr int kEditorMailDialog = 2447;
constexpr int kFilesButton = 2448;
constexpr int kAttachText = 2449;
constexpr int kFinishButton = 2450;
constexpr int kProgressMailDialog = 2451;
constexpr int kMinWidthDlu = 280;
constexpr int kMinHeightDlu = 180;

KxWinApp* TracingApp()
{
    KxWinApp* app = KxWinApp::Current();
    return app && IsKxWinApp() && app->GetTraceMode() ? app : nullptr;
}

QDateTime ModuleDate()
{
    const QFileInfo module(QCoreApplication::applicationFilePath());
    return module.exists() ? module.lastModified() : QDateTime::currentDateTime();
}
} // namespace

KxMailDialog::KxMailDialog(const QString& settingsFile, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_strSettingsFile(settingsFile)
{
    KxWinApp* app = KxWinApp::Current();
    if (m_strSettingsFile.isEmpty() && app && app->GetPersist()) m_strSettingsFile = app->GetPersist()->GetUserFile();
    // Six bands: report types and header, the message button, the editor, the files button, the
    // attachment text, the finish button with the progress bar.
    const int kinds[6] = {0, 0, 2, 0, 2, 0};
    const int ids[6][2] = {{kFirstType, kHeader}, {kMessageButton, 2452}, {2453, kEditorMailDialog},
                           {kFilesButton, 2454},  {2455, kAttachText},    {kFinishButton, kProgressMailDialog}};
    for (int band = 0; band < 6; ++band) {
        const int index = AddResizingBand(kinds[band]);
        if (band == 0) {
            AddResizingCtrl(index, kFirstType + 1, 0);
            AddResizingCtrl(index, kFirstType + 2, 0);
        }
        AddResizingCtrl(index, unsigned(ids[band][0]), 0);
        AddResizingCtrl(index, unsigned(ids[band][1]), 2);
    }
}

KxMailDialog::~KxMailDialog()
{
    SaveINI(1);
}

bool KxMailDialog::OnInitDialog()
{
    const QRect window = GetWindowRect();
    m_nWidth = window.width();
    m_nHeight = window.height();
    m_nReportType = 0;
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("REPORTTYPE"), &m_nReportType);
    LoadINI(1, QStringLiteral("BaseError"));
    if (m_nReportType < 0 || m_nReportType > 2) m_nReportType = 0;
    BuildHeader();
    BuildAttachmentText();
    KxDialog::OnInitDialog();
    CreateEditor();
    m_strMessage = KxMailReport::Greeting();
    m_nGreetingLength = int(m_strMessage.size());
    UpdateData(false);
    SetSize(std::max(m_nWidth, xPixel(kMinWidthDlu)), std::max(m_nHeight, yPixel(kMinHeightDlu)));
    OnMessage();
    return false;
}

void KxMailDialog::CreateEditor()
{
    m_pEditor = std::make_unique<KxEditCtrl>();
    if (!m_pEditor->Initialize(kEditorMailDialog, this, KxEditCtrl::kClientEdge)) {
        m_pEditor.reset();
        return;
    }
    m_pEditor->SetMargins(0, 0);
    m_pEditor->SetFont(QStringLiteral("Courier New"), 9, 1);
    m_pEditor->Empty();
    m_pEditor->InitView();
    m_pEditor->update();
    m_bEditorReady = 1;
}

QString KxMailDialog::EditorText() const
{
    QString text;
    const std::int64_t last = m_pEditor->GetLineCount();
    for (std::int64_t line = 0; line <= last; ++line)
        text += m_pEditor->GetLineText(line, 1);
    return text;
}

/// The message into the editor; the caret keeps its line and column.
void KxMailDialog::LoadEditor()
{
    std::int64_t column = 0;
    const std::int64_t line = m_pEditor->GetCurrentLine(&column);
    m_pEditor->Empty();
    m_pEditor->LoadText(m_strMessage, 0, 1);
    m_pEditor->GotoLineCol(line, column);
}

void KxMailDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    const bool ready = m_bEditorReady && m_pEditor;
    if (ready && !dx.m_bSaveAndValidate) LoadEditor();
    DDX_Radio(dx, kFirstType, m_nReportType);
    DDX_Text(dx, kHeader, m_strHeader);
    DDX_Text(dx, kAttachText, m_strAttachText);
    if (ready && dx.m_bSaveAndValidate) m_strMessage = KxMailReport::MessageText(EditorText());
}

void KxMailDialog::BuildHeader()
{
    KxWinApp* app = KxWinApp::Current();
    m_strHeader =
        KxMailReport::HeaderText(m_nReportType, app ? app->GetOwnerName() : QString(),
                                 app ? app->GetAppName() : QString(), QDateTime::currentDateTime(), ModuleDate());
}

void KxMailDialog::BuildAttachmentText()
{
    m_strAttachText = KxMailReport::AttachmentText(m_strSettingsFile, m_Attachments, &m_dTotalSize);
}

void KxMailDialog::OnReportType(unsigned id)
{
    UpdateData(true);
    m_nReportType = int(id) - kFirstType;
    BuildHeader();
    UpdateData(false);
}

void KxMailDialog::OnMessage()
{
    if (!m_pEditor) return;
    m_pEditor->EnableWindow(1);
    GotoDlgCtrl(m_pEditor->GetWnd());
    const std::int64_t last = m_pEditor->GetLineCount();
    m_pEditor->GotoLineCol(last, m_pEditor->LineLength(last));
    Invalidate();
}

LRESULT KxMailDialog::OnEditorChange(WPARAM, LPARAM lParam)
{
    if (!m_bEditorReady || !m_pEditor || KxEditCtrl::FromLParam(lParam) != m_pEditor.get()) return 0;
    m_strMessage = KxMailReport::MessageText(EditorText());
    if (Ctrl* finish = GetDlgItem(kFinishButton)) finish->EnableWindow(!m_strMessage.isEmpty());
    return 0;
}

bool KxMailDialog::PreTranslateMessage(Msg& msg)
{
    if (msg.message == kxm::WM_KEYDOWN && msg.wParam == kxm::VK_ESCAPE) {
        OnCancel();
        return true;
    }
    if ((msg.message == kxm::WM_KEYUP || msg.message == kxm::WM_CHAR) && msg.wParam == kxm::VK_ESCAPE) return true;
    if (msg.message == kxm::WM_KEYDOWN && msg.wParam == kxm::VK_TAB && m_pEditor &&
        GetFocusCtrl() == m_pEditor->GetWnd()) {
        const bool shift = KeyState::Instance().GetKeyState(kxm::VK_SHIFT) < 0;
        GotoDlgCtrl(GetDlgItem(shift ? kFilesButton : kFirstType));
        return true;
    }
    return KxDialog::PreTranslateMessage(msg);
}

void KxMailDialog::OnFiles()
{
    UpdateData(true);
    if (m_pEditor) m_pEditor->EnableWindow(0);
    FileDialogRecord record;
    record.kind = FileDialogRecord::Kind::OpenMany;
    record.caption = kxframework::Text(2455, QStringLiteral("Auswahl von Projektdatei(en)"));
    record.directory = m_strFolder;
    record.filter = QStringLiteral("Alle (*)");
    const bool chosen = ModalLoop::FileDialog(record, [&record] {
        record.selected = QFileDialog::getOpenFileNames(nullptr, record.caption, record.directory, record.filter);
        return !record.selected.isEmpty();
    });
    if (!chosen) return;
    const KxMailReport::Choice choice = KxMailReport::Choose(record.selected);
    m_strFolder = choice.folder;
    m_Attachments = choice.files;
    bool declined = false;
    if (!choice.locked.isEmpty()) {
        const QString question = kxframework::Text(
            2462, QStringLiteral("Folgende Dateien sind gesperrt und können nicht zur Nachricht hinzugefügt werden:"
                                 "\n\n%s\n\nMit 'Weiter' werden alle anderen Dateien hinzugefügt.|&Weiter|&Abbrechen"));
        declined =
            QueryBox(kModuleMailDialog, GetHelpID(), 1085, 1, question, choice.locked.join(QStringLiteral(", "))) != 1;
        if (declined) m_Attachments.clear();
    }
    BuildAttachmentText();
    UpdateData(false);
    if (declined) return;
    if (m_strMessage.size() > m_nGreetingLength)
        GotoDlgCtrl(GetDlgItem(kFinishButton));
    else
        OnMessage();
}

bool KxMailDialog::PackFiles()
{
    m_strArchive.clear();
    if (m_Attachments.empty()) return true;
    KxWinApp* app = KxWinApp::Current();
    KxFolders* folders = app ? app->GetFolders() : nullptr;
    if (!folders) return false;
    const QString archive = folders->GetUsrFolder(1) + app->GetAppName() + QStringLiteral(".ZIP");
    if (!KxMailReport::Pack(archive, m_strSettingsFile, m_Attachments)) return false;
    m_strArchive = archive;
    return true;
}

void KxMailDialog::RestoreFinishLabel(const QString& label)
{
    SetDlgItemText(kFinishButton, label);
}

void KxMailDialog::OnFinish()
{
    if (IsProcessRunning()) {
        ConfirmAbort(1);
        return;
    }
    UpdateData(true);
    const QRect window = GetWindowRect();
    m_nWidth = window.width();
    m_nHeight = window.height();
    const QString label = GetDlgItemText(kFinishButton);
    SetDlgItemText(kFinishButton, kxframework::Text(2454, QStringLiteral("&Abbrechen")));
    StartProcess(0u, 0);
    const bool packed = PackFiles();
    EndProcess(0);
    if (!packed) {
        QueryBox(kModuleMailDialog, GetHelpID(), 1085, 1,
                 kxframework::Text(2463, QStringLiteral("Es trat ein Fehler beim Packen der Dateien auf!\n\nBitte "
                                                        "wählen Sie ggf. nochmals die Dateien aus, die hinzugefügt "
                                                        "werden sollen.")));
        RestoreFinishLabel(label);
        return;
    }
    const double archiveSize = m_strArchive.isEmpty() ? 0 : double(QFileInfo(m_strArchive).size());
    if (!m_strArchive.isEmpty() && archiveSize <= 0) {
        QueryBox(kModuleMailDialog, GetHelpID(), 1090, 1,
                 kxframework::Text(2458, QStringLiteral("Leider konnte die Datei %s nicht erstellt werden.")),
                 m_strArchive);
        RestoreFinishLabel(label);
        return;
    }
    const QString closing = QStringLiteral(" Sie können es jetzt per E-Mail an %1 senden.\n\nVielen Dank für Ihre "
                                           "Mithilfe.\n\nIhr KX-Entwicklungsteam|&E-Mail|&Abbrechen")
                                .arg(KxContactData::SupportMail());
    std::int64_t answer = 0;
    if (m_strArchive.isEmpty())
        answer = QueryBox(kModuleMailDialog, GetHelpID(), 1060, 0,
                          kxframework::Text(2457, QStringLiteral("Ihre Nachricht ist fertig.") + closing));
    else
        answer = QueryBox(kModuleMailDialog, GetHelpID(), 1060, 0,
                          kxframework::Text(2456, QStringLiteral("Alle gewählten Dateien wurden im Archiv %s "
                                                                 "zusammengestellt (Dateigröße %s).") +
                                                      closing),
                          m_strArchive, KxFileAPI::FormatSize(archiveSize));
    if (answer != 1) {
        RestoreFinishLabel(kxframework::Text(2453, QStringLiteral("&Fertigstellen")));
        return;
    }
    SendEmail();
    EndDialog(IDOK);
}

bool KxMailDialog::SendEmail()
{
    MailMessage message;
    message.recipientAddress = KxContactData::SupportMail();
    message.recipientName = kxframework::Text(2460, QStringLiteral("KX-Entwicklung"));
    message.subject = KxMailReport::Subject(m_nReportType);
    message.body = KxMailReport::Body(m_strHeader, m_strMessage, m_strAttachText);
    message.attachmentPath = m_strArchive;
    int result = 0;
    {
        WaitCursor wait;
        result = Mailer::Current().Send(message);
    }
    if (result == Mailer::kSent) return true;
    const QString trace = KxMailReport::SendResultTrace(result);
    if (KxWinApp* app = TracingApp(); app && !trace.isEmpty()) app->Trace(trace);
    QueryBox(kModuleMailDialog, GetHelpID(), 1090, 1,
             kxframework::Text(2461, QStringLiteral("Beim Senden der E-Mail ist ein Fehler aufgetreten.")));
    return false;
}

int KxMailDialog::ShowProcess(double percent)
{
    if (auto* progress = GetDlgItemAs<ProgressCtrl>(kProgressMailDialog)) progress->SetPos(int(std::lround(percent)));
    return KxDialog::ShowProcess(percent);
}

KXW_MAP(KxMailDialog, KxDialog)
    .onControlRange(kxm::BN_CLICKED, 2442, 2444, &KxMailDialog::OnReportType)
    .onControl(kxm::BN_CLICKED, kMessageButton, &KxMailDialog::OnMessage)
    .on(KxEditCtrl::kTextWrittenMessage, &KxMailDialog::OnEditorChange)
    .onControl(kxm::BN_CLICKED, kFilesButton, &KxMailDialog::OnFiles)
    .onControl(kxm::BN_CLICKED, kFinishButton, &KxMailDialog::OnFinish);
