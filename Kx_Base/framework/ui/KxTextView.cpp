// KxTextView: dialog 1620, construction, loading and adding text, closing and saving.

#include "framework/ui/KxTextView.h"

#include "files/KxFileAPI.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxModalLoop.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFrameworkText.h"

#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QStringDecoder>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxTextView)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxTextView::kTemplateId, u"TextView")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(448, 300)
                    .style(ws::ThickFrame)
                    .button(1624, u"Expo").at(2, 2, 15, 14)
                    .button(1625, u"Save").at(2, 2, 15, 14)
                    .button(1627, u"Cut").at(17, 2, 15, 14)
                    .button(1628, u"Copy").at(32, 2, 15, 14)
                    .button(1629, u"Paste").at(47, 2, 15, 14)
                    .button(1630, u"Undo").at(62, 2, 15, 14)
                    .button(1631, u"Redo").at(77, 2, 15, 14)
                    .placeholder(KxTextView::kFontBoxId, Kind::Combo).at(92, 2, 80, 14)
                    .button(1638, u"Big").at(92, 2, 15, 14)
                    .button(1639, u"Smal").at(107, 2, 15, 14)
                    .edit(KxTextView::kEditId, u"",
                          Style(ws::EsMultiLine | ws::EsAutoVScroll | ws::EsWantReturn | ws::VScroll | ws::HScroll))
                    .at(2, 18, 444, 262)
                    .label(KxTextView::kStatusId, u"").at(2, 288, 200, 8)
                    .label(1641, u"Line", Style(ws::SsRight)).at(250, 288, 36, 8)
                    .label(1642, u"Col", Style(ws::SsRight)).at(286, 288, 24, 8)
                    .label(1643, u"Code", Style(ws::SsRight)).at(310, 288, 44, 8)
                    .label(1644, u"Ins", Style(ws::SsCenter)).at(354, 288, 16, 8)
                    .button(KxTextView::kCloseId, u"Clo&se").at(394, 284, 50, 14));
}

KxTextView::KxTextView(const QString& title, int viewOnly, Wnd* parent, unsigned controls, int sizeMode,
                       int minimizeBox, const QString& section)
    : KxDialog(kTemplateId, parent),
      m_Section(section.isEmpty() ? QStringLiteral("TextView") : section),
      m_bFixedTitle(title.isEmpty() ? 0 : 1),
      m_bViewOnly(viewOnly),
      m_Controls(controls & kBuiltControls),
      m_SizeMode(sizeMode),
      m_bMinimizeBox(minimizeBox)
{
    m_Title = title.isEmpty() ? kxw::Format(viewOnly ? kxframework::Text(1658, QStringLiteral("View - %s"))
                                                     : kxframework::Text(1657, QStringLiteral("Edit - %s")),
                                            QString())
                              : title;
    m_StatusText = viewOnly ? kxframework::Text(1660, QStringLiteral("Bereit. Beenden Sie View mit ESC"))
                            : kxframework::Text(1659, QStringLiteral("Bereit. Beenden Sie Edit mit ESC"));
    m_CloseText = kxframework::Text(1637, QStringLiteral("Sch&ließen"));
    Create(parent);
    if (QPlainTextEdit* editor = GetEditor()) {
        editor->setReadOnly(viewOnly != 0);
        editor->setTabChangesFocus(false);
    }
}

KxTextView::~KxTextView() = default;

QPlainTextEdit* KxTextView::GetEditor() const
{
    Ctrl* edit = GetDlgItem(kEditId);
    return edit ? qobject_cast<QPlainTextEdit*>(edit->GetWidget()) : nullptr;
}

bool KxTextView::KeepsRectangle() const
{
    return (m_SizeMode & (InsideParent | StartOnParent | CoverParent)) == 0;
}

bool KxTextView::OnInitDialog()
{
    if (KeepsRectangle()) {
        LoadINI(QStringLiteral("TOP"), &m_Top);
        LoadINI(QStringLiteral("BOTTOM"), &m_Bottom);
        LoadINI(QStringLiteral("LEFT"), &m_Left);
        LoadINI(QStringLiteral("RIGHT"), &m_Right);
        LoadINI(1, m_Section);
    }
    KxDialog::OnInitDialog();
    if (m_pApp && IsKxWinApp() && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("TextView.OnInitDialog: SizeMode=%d m_Left=%d %d %d %d"), m_SizeMode, m_Left,
                      m_Top, m_Right, m_Bottom);

    QRect start = GetWidget()->geometry();
    const Edges parent = ParentArea();
    if ((m_SizeMode & (StartOnParent | CoverParent)) && parent.right > parent.left)
        start = QRect(parent.left, parent.top, parent.right - parent.left, parent.bottom - parent.top);
    else if (m_Right > m_Left && m_Bottom > m_Top)
        start = QRect(m_Left, m_Top, m_Right - m_Left, m_Bottom - m_Top);
    ForceToScreen(start);
    m_Left = start.left();
    m_Top = start.top();
    m_Right = start.left() + start.width();
    m_Bottom = start.top() + start.height();
    GetWidget()->setMinimumSize(kMinSize, kMinSize);
    RecalcPosition();
    ShowTitle();
    ShowStatusLine(m_StatusText);

    if (m_bViewOnly)
        m_Controls &= ~kEditOnlyControls;
    CreateFontBox();
    EnableTopControls(1);
    if (!m_bMinimizeBox)
        GetWidget()->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    if (QPlainTextEdit* editor = GetEditor())
        editor->setFocus();
    Layout();
    StartProcess(0u, 0);
    SetTimer(kUpdateTimer, 200);
    return false;
}

void KxTextView::ShowTitle()
{
    SetWindowText(m_Title);
}

void KxTextView::OnDestroy()
{
    if (m_pApp && IsKxWinApp() && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("TextView.OnDestroy"));
    KillTimer(kUpdateTimer);
    KxDialog::OnDestroy();
}

void KxTextView::EnableTopControls(int enable)
{
    for (int id = 1623; id <= 1639; ++id)
        if (Ctrl* button = GetDlgItem(id))
            button->EnableWindow(enable != 0);
    m_ButtonState.fill(1);
    if (enable && IsProcessRunning())
        EndProcess(0);
}

// ---- text --------------------------------------------------------------------------------------

QString KxTextView::DecodeFile(const QByteArray& bytes, int encoding)
{
    switch (encoding) {
    case KxEncUtf8:
        return QStringDecoder(QStringDecoder::Utf8)(bytes.mid(3));
    case KxEncUtf16LE:
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    case KxEncUtf16BE:
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    default:
        break;
    }
    // Single-byte text: one character per byte in the ANSI or DOS code page.
    QString text(bytes.size(), QChar(0));
    if (!bytes.isEmpty()
        && CodePage2Unicode(bytes.constData(), reinterpret_cast<char16_t*>(text.data()),
                            encoding == KxEncDos ? kCodePageDos : kAnsiCodePage, int(bytes.size())) != 0)
        return QString::fromLatin1(bytes);
    return text;
}

int KxTextView::LoadFile(const QString& path, int rawAppend)
{
    if (!KxFileAPI::IsExisting(path))
        return 1;
    QPlainTextEdit* editor = GetEditor();
    if (!editor)
        return 0;
    ShowStatusLine(kxframework::Text(1656, QStringLiteral("Lade Datei...")));
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (opened) {
        const QString text = DecodeFile(file.readAll(), GetFileEncoding(path));
        if (rawAppend) {
            AddText(text, true, false);
        } else {
            editor->setPlainText(text);
            editor->document()->setModified(false);
            if (!m_bFixedTitle) {
                m_Title = kxw::Format(m_bViewOnly ? kxframework::Text(1658, QStringLiteral("View - %s"))
                                                  : kxframework::Text(1657, QStringLiteral("Edit - %s")),
                                      path);
                ShowTitle();
            }
        }
    }
    ShowStatusLine(m_StatusText);
    m_FileName = path;
    return opened ? 1 : 0;
}

QString KxTextView::LayoutLine(const QString& line, int width, int layout)
{
    QString copy = width > 0 ? line.left(width) : line;
    const int kind = layout % 10;
    if (kind == 0 || kind == 1) {
        qsizetype end = copy.size();
        while (end > 0 && copy.at(end - 1).isSpace())
            --end;
        copy.truncate(end);
    }
    if (kind == 0 || kind == 2)
        copy += QStringLiteral("\r\n");
    return QStringLiteral("\r\n").repeated(layout / 10) + copy;
}

int KxTextView::AddText(const QString& text, bool repaint, bool followEnd)
{
    QPlainTextEdit* editor = GetEditor();
    if (!editor)
        return 0;
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::End);
    const bool wasModified = editor->document()->isModified();
    cursor.insertText(plain);
    editor->document()->setModified(wasModified);  // produced text is no change of the user's
    if (followEnd) {
        editor->moveCursor(QTextCursor::End);
        editor->ensureCursorVisible();
    }
    if (repaint)
        editor->viewport()->repaint();
    return 1;
}

int KxTextView::AppendLine(const QString& line, int width, int layout, int followEnd)
{
    if (!AddText(LayoutLine(line, width, layout), true, followEnd != 0))
        return 0;
    return IsProcessRunning() ? ContinueProcess() : 1;
}

int KxTextView::CatchLine(const QString& line, int width, int layout)
{
    QPlainTextEdit* editor = GetEditor();
    if (!editor)
        return 0;
    // The reader follows the end when the caret stands on the last line.
    const bool following = editor->textCursor().blockNumber() >= editor->document()->blockCount() - 1;
    if (!AddText(LayoutLine(line, width, layout), false, following))
        return 0;
    return IsProcessRunning() ? ContinueProcess() : 1;
}

// ---- closing -----------------------------------------------------------------------------------

std::int64_t KxTextView::DoModal(std::int64_t firstLine)
{
    if (!IsWindow())
        return -1;
    if (IsProcessRunning())
        EndProcess(0);
    if (QPlainTextEdit* editor = GetEditor()) {
        const QTextBlock block = editor->document()->findBlockByNumber(int(firstLine));
        if (block.isValid()) {
            editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum());
            editor->setTextCursor(QTextCursor(block));
            editor->ensureCursorVisible();
        }
    }
    Wnd* parent = GetParent();
    const bool disabledHere = parent && parent->IsWindow() && parent->IsWindowEnabled();
    if (disabledHere)
        parent->EnableWindow(false);
    QWidget* window = GetWidget();
    window->show();
    window->raise();
    m_bModal = 1;
    KillTimer(kUpdateTimer);
    window->update();

    ModalSession session(kTemplateId, m_Title, window, this);
    m_pSession = &session;
    ModalLoop::Run(session);
    m_pSession = nullptr;

    if (IsWindow())
        GetWidget()->hide();
    if (disabledHere && parent->IsWindow()) {
        parent->EnableWindow(true);
        parent->GetWidget()->raise();
    }
    DestroyWindow();
    if (parent && parent->IsWindow())
        parent->SetFocus();
    return session.result();
}

void KxTextView::OnCancel()
{
    OnEndView();
}

void KxTextView::OnEndView()
{
    if (IsProcessRunning()) {
        // The producer is still on the stack: it may be broken, but the window stays until it ends.
        ConfirmAbort(0);
        return;
    }
    if (!SaveModified()) {
        if (QPlainTextEdit* editor = GetEditor())
            editor->setFocus();
        return;
    }
    SaveSize();
    if (m_bModal && m_pSession)
        m_pSession->end(IDOK);
    else if (Wnd* parent = GetParent())
        parent->SendMessage(kEndViewMessage, 0, GetSafeHwnd().toLParam());
    else
        DestroyWindow();
}

int KxTextView::SaveModified()
{
    QPlainTextEdit* editor = GetEditor();
    if (m_bViewOnly || !editor || !editor->document()->isModified())
        return 1;
    const auto answer = QueryBox(QStringLiteral("TextView"), 1100, 1100, 1,
                                 kxframework::Text(1638, QStringLiteral("Der Text wurde geändert. Sollen die "
                                                                        "Änderungen gespeichert werden?|&Ja|&Nein|"
                                                                        "&Abbrechen")));
    if (answer == 1)
        return SaveText();
    return answer == -2 ? 1 : 0;
}

QString KxTextView::ChooseExportFile()
{
    FileDialogRecord record;
    record.kind = FileDialogRecord::Kind::Save;
    record.caption = kxframework::Text(1640, QStringLiteral("Datei-Export"));
    record.filter = QStringLiteral("Texte (*.TXT *.LST);;Alle (*)");
    const bool chosen = ModalLoop::FileDialog(record, [&record] {
        record.fileName = QFileDialog::getSaveFileName(nullptr, record.caption, record.fileName, record.filter);
        return !record.fileName.isEmpty();
    });
    return chosen ? record.fileName : QString();
}

int KxTextView::WriteText(const QString& path)
{
    QPlainTextEdit* editor = GetEditor();
    if (!editor)
        return 0;
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QString text = editor->toPlainText();
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        file.write(text.toUtf8());
        written = file.commit();
    }
    if (!written) {
        QueryBox(QStringLiteral("TextView"), 0, 1090, 0, QStringLiteral("Die Datei %s konnte nicht gespeichert werden."),
                 path);
        return 0;
    }
    return 1;
}

int KxTextView::SaveText()
{
    QPlainTextEdit* editor = GetEditor();
    if (!editor)
        return 0;
    if (m_FileName.isEmpty()) {
        const QString chosen = ChooseExportFile();
        if (chosen.isEmpty())
            return 0;
        m_FileName = chosen;
    }
    if (!WriteText(m_FileName))
        return 0;
    editor->document()->setModified(false);
    editor->setFocus();
    return 1;
}

void KxTextView::SaveSize()
{
    if (!KeepsRectangle() || !IsWindow())
        return;
    QWidget* window = GetWidget();
    if (window->isMinimized() || window->isMaximized())
        window->showNormal();
    const QRect rect = window->geometry();
    m_Left = rect.left();
    m_Top = rect.top();
    m_Right = rect.left() + rect.width();
    m_Bottom = rect.top() + rect.height();
    SaveINI(1);
}

KXW_MAP(KxTextView, KxDialog)
    .on(kxm::WM_SIZE, &KxTextView::OnViewSize)
    .onTimer(&KxTextView::OnTimer)
    .onControl(kxm::BN_CLICKED, KxTextView::kCloseId, &KxTextView::OnEndView)
    .onControl(kxm::CBN_SELCHANGE, KxTextView::kFontBoxId, &KxTextView::OnFontBox)
    .onCommandRange(1623, 1639, &KxTextView::OnButton);
