// KxTextView: dialog 1620, construction, loading and adding text, closing and saving.

#include "framework/ui/KxTextView.h"

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCtrl.h"
#include "files/KxFileAPI.h"
#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxModalLoop.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <QFile>
#include <QFileDialog>
#include <QStringDecoder>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxTextView)
{
    // The ids 1623 to 1639 belong together: EnableTopControls walks this range and the message map
    // routes it to OnButton. A new tool button needs an id inside it, or both places must change.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxTextView::kTemplateId, u"TextView")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(448, 300)
                    .style(ws::ThickFrame)
                    .button(1623, u"Impo")
                    .at(2, 2, 15, 14)
                    .button(1624, u"Expo")
                    .at(2, 2, 15, 14)
                    .button(1625, u"Save")
                    .at(2, 2, 15, 14)
                    .button(1626, u"Prnt")
                    .at(2, 2, 15, 14)
                    .button(1627, u"Cut")
                    .at(17, 2, 15, 14)
                    .button(1628, u"Copy")
                    .at(32, 2, 15, 14)
                    .button(1629, u"Paste")
                    .at(47, 2, 15, 14)
                    .button(1630, u"Undo")
                    .at(62, 2, 15, 14)
                    .button(1631, u"Redo")
                    .at(77, 2, 15, 14)
                    .button(KxTextView::kSelId, u"Sel")
                    .at(92, 2, 15, 14)
                    .button(1635, u"Menu")
                    .at(92, 2, 15, 14)
                    .button(1636, u"Set")
                    .at(92, 2, 15, 14)
                    .placeholder(KxTextView::kFontBoxId, Kind::Combo)
                    .at(92, 2, 80, 14)
                    .button(1638, u"Big")
                    .at(92, 2, 15, 14)
                    .button(1639, u"Smal")
                    .at(107, 2, 15, 14)
                    .edit(KxTextView::kEditId, u"",
                          Style(ws::EsMultiLine | ws::EsAutoVScroll | ws::EsWantReturn | ws::VScroll | ws::HScroll))
                    .at(2, 18, 444, 262)
                    .label(KxTextView::kStatusId, u"")
                    .at(2, 288, 200, 8)
                    .label(1641, u"Line", Style(ws::SsRight))
                    .at(250, 288, 36, 8)
                    .label(1642, u"Col", Style(ws::SsRight))
                    .at(286, 288, 24, 8)
                    .label(1643, u"Code", Style(ws::SsRight))
                    .at(310, 288, 44, 8)
                    .label(1644, u"Ins", Style(ws::SsCenter))
                    .at(354, 288, 16, 8)
                    .button(KxTextView::kCloseId, u"Clo&se")
                    .at(394, 284, 50, 14));
    // The buttons' pictures, by icon id (the button's id - 2, for Big and Smal - 3).
    KxCommandIcons::Register(r, QStringLiteral(KXW_MODULE_NAME),
                             {{1621, "document-open"},
                              {1622, "document-save-as"},
                              {1623, "document-save"},
                              {1624, "document-print"},
                              {1625, "edit-cut"},
                              {1626, "edit-copy"},
                              {1627, "edit-paste"},
                              {1628, "edit-undo"},
                              {1629, "edit-redo"},
                              {1630, "kx-select-rectangle"},
                              {1631, "edit-find"},
                              {1632, "edit-find-replace"},
                              {1633, "open-menu"},
                              {1634, "preferences-system"},
                              {1635, "kx-bigger"},
                              {1636, "kx-smaller"}});
}

namespace KxTextViewParts
{
/// The feedback of a save: passes everything on and notes whether the user was asked or stopped it, so that
/// only a save that failed by itself is reported as a failure.
class SaveFeedback : public KxFeedback
{
public:
    // Keeps only a reference, so the target must outlive this object.
    explicit SaveFeedback(KxFeedback& target) : m_target(target) {}
    bool Progress(double percent) override { return Note(m_target.Progress(percent)); }
    bool Progress(const QString& text) override { return Note(m_target.Progress(text)); }
    std::int64_t Ask(const KxQuestion& question) override
    {
        // Asking alone counts as taking part, whatever the answer is.
        m_bAsked = true;
        return m_target.Ask(question);
    }
    void Note(const QString& module, const QString& text) override { m_target.Note(module, text); }
    void EndProgress() override { m_target.EndProgress(); }
    bool UserTookPart() const { return m_bAsked || m_bStopped; }

private:
    // A false from the target means stop. The flag is sticky: a later true doesn't clear it, while
    // the caller still gets the current answer unchanged.
    bool Note(bool goOn)
    {
        m_bStopped = m_bStopped || !goOn;
        return goOn;
    }
    KxFeedback& m_target;
    bool m_bAsked = false;
    bool m_bStopped = false;
};
} // namespace KxTextViewParts

KxTextView::KxTextView(const QString& title, int viewOnly, Wnd* parent, unsigned controls, int sizeMode,
                       int minimizeBox, const QString& section)
    : KxDialog(kTemplateId, parent), m_Section(section.isEmpty() ? QStringLiteral("TextView") : section),
      m_bFixedTitle(title.isEmpty() ? 0 : 1), m_bViewOnly(viewOnly), m_Controls(controls & kBuiltControls),
      m_SizeMode(sizeMode), m_bMinimizeBox(minimizeBox)
{
    // Without a title the caption is the pattern with an empty name, and LoadFile later fills in
    // the path. A given title sets m_bFixedTitle and stays through every load.
    m_Title = title.isEmpty() ? kxw::Format(viewOnly ? kxframework::Text(1658, QStringLiteral("View - %s"))
                                                     : kxframework::Text(1657, QStringLiteral("Edit - %s")),
                                            QString())
                              : title;
    m_StatusText = viewOnly ? kxframework::Text(1660, QStringLiteral("Bereit. Beenden Sie View mit ESC"))
                            : kxframework::Text(1659, QStringLiteral("Bereit. Beenden Sie Edit mit ESC"));
    m_CloseText = kxframework::Text(1637, QStringLiteral("Sch&ließen"));
    // OnInitDialog shows m_Title and m_StatusText, so these texts are filled before the window is
    // created.
    Create(parent);
    if (KxEditCtrl* editor = GetEditCtrl()) {
        // These settings are made after Create, once for the lifetime of the editor object.
        editor->SetReadOnly(viewOnly);
        editor->SetLineDisplay(1);
        editor->SetTabMode(1);
    }
}

KxTextView::~KxTextView()
{
    // Releases the editor while the other members of the view still exist. GetEditCtrl would
    // create a new one if it were called after this.
    m_pEditCtrl.reset();
}

KxEditCtrl* KxTextView::GetEditCtrl()
{
    // The editor object is created on first use, so it can exist before it has a window. Callers
    // that need the window therefore test GetWnd() as well.
    if (!m_pEditCtrl) m_pEditCtrl = std::make_unique<KxEditCtrl>();
    return m_pEditCtrl.get();
}

bool KxTextView::KeepsRectangle() const
{
    // Views placed relative to their parent neither load nor save a rectangle. OnInitDialog and
    // SaveSize both ask here, so that reading and writing stay in step.
    return (m_SizeMode & (InsideParent | StartOnParent | CoverParent)) == 0;
}

bool KxTextView::OnInitDialog()
{
    if (KeepsRectangle()) {
        // The entry names are tied to the member addresses first; the call with the section name
        // follows once all four are known.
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

    // The start rectangle is chosen in this order: the parent's area if the size mode asks for it
    // and the area isn't empty, then the stored rectangle if it has a positive size, else the
    // geometry the dialog was created with.
    QRect start = GetWidget()->geometry();
    const Edges parent = ParentArea();
    if ((m_SizeMode & (StartOnParent | CoverParent)) && parent.right > parent.left)
        start = QRect(parent.left, parent.top, parent.right - parent.left, parent.bottom - parent.top);
    else if (m_Right > m_Left && m_Bottom > m_Top)
        start = QRect(m_Left, m_Top, m_Right - m_Left, m_Bottom - m_Top);
    ForceToScreen(start);
    // Right and bottom are exclusive here (left + width), unlike QRect::right(), which is one
    // less. A window at 100 with width 400 gives m_Right 500, and m_Right - m_Left restores 400.
    // SaveSize uses the same convention.
    m_Left = start.left();
    m_Top = start.top();
    m_Right = start.left() + start.width();
    m_Bottom = start.top() + start.height();
    GetWidget()->setMinimumSize(kMinSize, kMinSize);
    RecalcPosition();
    ShowTitle();
    ShowStatusLine(m_StatusText);

    KxEditCtrl* editor = GetEditCtrl();
    // The editor's window is made in the place of the template's edit control kEditId, with this
    // dialog as its parent.
    if (!editor || !editor->Initialize(kEditId, this, KxEditCtrl::kClientEdge)) return false;
    // The editing controls are masked out before SetUpButtons runs, so a view-only window is set
    // up without them.
    if (m_bViewOnly) m_Controls &= ~kEditOnlyControls;
    CreateFontBox();
    SetUpButtons();
    EnableTopControls(1);
    if (!m_bMinimizeBox) GetWidget()->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    editor->setFocus();
    Layout();
    StartProcess(0u, 0);
    // The timer runs every 200 ms until DoModal or OnDestroy stops it.
    SetTimer(kUpdateTimer, 200);
    return false;
}

void KxTextView::ShowTitle()
{
    SetWindowText(m_Title);
}

void KxTextView::OnDestroy()
{
    if (m_pApp && IsKxWinApp() && m_pApp->GetTraceMode()) m_pApp->Trace(QStringLiteral("TextView.OnDestroy"));
    // The timer and a modal session are ended before the base class handles the destruction.
    KillTimer(kUpdateTimer);
    // A modal run over a window that is gone would never end, and its parent would stay disabled.
    if (m_pSession) m_pSession->end(IDCANCEL);
    KxDialog::OnDestroy();
}

void KxTextView::EnableTopControls(int enable)
{
    // Ids in the range without a control are skipped, so gaps in the numbering do no harm.
    for (int id = 1623; id <= 1639; ++id)
        if (Ctrl* button = GetDlgItem(id)) button->EnableWindow(enable != 0);
    m_ButtonState.fill(1);
    // Enabling the controls also ends a running process; disabling them leaves it running.
    if (enable && IsProcessRunning()) EndProcess(0);
}

// ---- text --------------------------------------------------------------------------------------

QString KxTextView::DecodeFile(const QByteArray& bytes, int encoding)
{
    switch (encoding) {
    case KxEncUtf8:
        // The first three bytes are dropped unconditionally as the UTF-8 byte order mark, and two
        // bytes in each UTF-16 case below. These encodings must therefore only be given for bytes
        // that begin with their mark.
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
    // A nonzero result means the conversion failed. The bytes are then taken as Latin-1, so that
    // the text still shows instead of a row of null characters.
    if (!bytes.isEmpty() &&
        CodePage2Unicode(bytes.constData(), reinterpret_cast<char16_t*>(text.data()),
                         encoding == KxEncDos ? kCodePageDos : kAnsiCodePage, int(bytes.size())) != 0)
        return QString::fromLatin1(bytes);
    return text;
}

int KxTextView::LoadFile(const QString& path, int rawAppend, int encoding)
{
    // A path that doesn't exist answers 1 and leaves text, title and m_FileName as they are; 0
    // below means that the editor has no window yet.
    if (!KxFileAPI::IsExisting(path)) return 1;
    KxEditCtrl* editor = GetEditCtrl();
    if (!editor || !editor->GetWnd()) return 0;
    ShowStatusLine(kxframework::Text(1656, QStringLiteral("Lade Datei...")));
    // A negative encoding asks for detection from the file itself.
    if (encoding < 0) encoding = GetFileEncoding(path);
    int result = 0;
    if (rawAppend) {
        // Appending keeps the title, even one that was built from an earlier path.
        result = AppendFile(path, encoding);
    } else {
        if (!m_bFixedTitle) {
            m_Title = kxw::Format(m_bViewOnly ? kxframework::Text(1658, QStringLiteral("View - %s"))
                                              : kxframework::Text(1657, QStringLiteral("Edit - %s")),
                                  path);
            ShowTitle();
        }
        result = editor->LoadFile(path, encoding);
    }
    // Puts the idle text back after the loading message, whether the load succeeded or not.
    ShowStatusLine(m_StatusText);
    m_FileName = path;
    return result;
}

int KxTextView::AppendFile(const QString& path, int encoding)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QString text = DecodeFile(file.readAll(), encoding);
    constexpr qsizetype kPiece = 64000;
    // The text goes to the editor in pieces: 150000 characters become 64000, 64000 and 22000. An
    // empty file runs no step and answers 1. If a piece is refused, the answer is 0 and the pieces
    // before it stay in the editor.
    for (qsizetype at = 0; at < text.size(); at += kPiece)
        if (!GetEditCtrl()->LoadText(text.mid(at, kPiece), 0, 1)) return 0;
    return 1;
}

void KxTextView::Redraw()
{
    KxEditCtrl* editor = GetEditCtrl();
    if (!editor) return;
    editor->GetBase()->DetectDocChange(0);
    editor->update();
}

QString KxTextView::LayoutLine(const QString& line, int width, int layout)
{
    // A width of 0 or less means no cut. The cut comes before the trimming, so blanks that end up
    // last after it are removed too.
    QString copy = width > 0 ? line.left(width) : line;
    // The ones digit of layout picks the ending: 0 trims trailing blanks and adds a line end, 1
    // only trims, 2 only adds the line end, and other digits do neither. The tens give the number
    // of empty lines in front: "abc  " with layout 20 becomes two line ends, "abc" and a line end.
    const int kind = layout % 10;
    if (kind == 0 || kind == 1) {
        qsizetype end = copy.size();
        while (end > 0 && copy.at(end - 1).isSpace())
            --end;
        copy.truncate(end);
    }
    if (kind == 0 || kind == 2) copy += QStringLiteral("\r\n");
    return QStringLiteral("\r\n").repeated(layout / 10) + copy;
}

int KxTextView::AddText(const QString& text, bool repaint, bool followEnd)
{
    KxEditCtrl* editor = GetEditCtrl();
    if (!editor || !editor->GetWnd()) return 0;
    // LoadText takes the follow flag before the repaint flag, the reverse of this method's
    // parameters.
    return editor->LoadText(text, followEnd ? 1 : 0, repaint ? 1 : 0);
}

int KxTextView::AppendLine(const QString& line, int width, int layout, int followEnd)
{
    if (!AddText(LayoutLine(line, width, layout), true, followEnd != 0)) return 0;
    // While a process runs, ContinueProcess decides the answer, so a producer that adds lines in a
    // loop must check it after each line.
    return IsProcessRunning() ? ContinueProcess() : 1;
}

int KxTextView::CatchLine(const QString& line, int width, int layout)
{
    KxEditCtrl* editor = GetEditCtrl();
    if (!editor) return 0;
    // The reader follows the end when the caret stands on the last line.
    std::int64_t column = 0;
    // This must be read before the text is added: the new line raises the line count, and a caret
    // on the old last line would no longer match.
    const bool following = editor->GetCurrentLine(&column) == editor->GetLineCount();
    // Unlike AppendLine, this doesn't ask the editor to repaint for each line.
    if (!AddText(LayoutLine(line, width, layout), false, following)) return 0;
    return IsProcessRunning() ? ContinueProcess() : 1;
}

// ---- closing -----------------------------------------------------------------------------------

std::int64_t KxTextView::DoModal(std::int64_t firstLine)
{
    if (!IsWindow()) return -1;
    // OnEndView refuses to close while a process runs, so a process left open would keep the modal
    // view from ending.
    if (IsProcessRunning()) EndProcess(0);
    if (KxEditCtrl* editor = GetEditCtrl()) editor->SetTopLine(firstLine);
    Wnd* parent = GetParent();
    QWidget* window = GetWidget();
    // The parent is disabled while the view runs; a view that lies inside its parent's window would go grey with
    // it, so that parent stays as it is, and a view of its own window keeps its input.
    const bool inside = parent && parent->GetWidget() && parent->GetWidget()->isAncestorOf(window);
    // Remembers whether the parent was disabled by this call; a parent that was already disabled
    // before stays so afterwards.
    const bool disabledHere = parent && !inside && parent->IsWindow() && parent->IsWindowEnabled();
    if (disabledHere) parent->EnableWindow(false);
    window->setEnabled(true);
    window->show();
    window->raise();
    // From here on OnEndView ends the session instead of sending the parent a message or
    // destroying the window.
    m_bModal = 1;
    KillTimer(kUpdateTimer);
    window->update();

    ModalSession session(kTemplateId, m_Title, window, this);
    // The session lives on this stack frame. OnEndView and OnDestroy reach it through the pointer,
    // which is cleared as soon as the loop returns.
    m_pSession = &session;
    ModalLoop::Run(session);
    m_pSession = nullptr;

    // The window may have been destroyed during the loop, in which case OnDestroy has ended the
    // session with IDCANCEL. Window and parent are therefore tested again before use.
    if (IsWindow()) GetWidget()->hide();
    if (disabledHere && parent->IsWindow()) {
        parent->EnableWindow(true);
        parent->GetWidget()->raise();
    }
    DestroyWindow();
    if (parent && parent->IsWindow()) parent->SetFocus();
    return session.result();
}

void KxTextView::OnCancel()
{
    OnEndView();
}

void KxTextView::OnOK()
{
    // OK and Cancel take the same way out, so both pass the question about unsaved changes.
    OnCancel();
}

void KxTextView::OnEndView()
{
    if (IsProcessRunning()) {
        // The producer is still on the stack: it may be broken, but the window stays until it ends.
        ConfirmAbort(0);
        return;
    }
    // A 0 means that the user wants to stay or that the save didn't succeed; the view remains open
    // with the focus in the text.
    if (!SaveModified()) {
        if (KxEditCtrl* editor = GetEditCtrl()) editor->setFocus();
        return;
    }
    // The rectangle is read while the window still exists, before any of the three ways of closing
    // below.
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
    KxEditCtrl* editor = GetEditCtrl();
    // Answers 1 when closing may go on, which holds at once for a view-only window or an
    // unmodified text.
    if (m_bViewOnly || !editor || editor->GetModify() != 1) return 1;
    if (IsWindow()) {
        // A minimized view is restored first, so that the user can see the text the question is
        // about.
        if (GetWidget()->isMinimized()) GetWidget()->showNormal();
        editor->setFocus();
    }
    const auto answer = QueryBox(QStringLiteral("TextView"), 1100, 1100, 1,
                                 kxframework::Text(1638, QStringLiteral("Der Text wurde geändert. Sollen die "
                                                                        "Änderungen gespeichert werden?|&Ja|&Nein|"
                                                                        "&Abbrechen")));
    // Answer 1 closes only if the save succeeds, and -2 goes on without saving. Every other answer
    // keeps the view open.
    if (answer == 1) return SaveText();
    return answer == -2 ? 1 : 0;
}

QString KxTextView::ChooseExportFile()
{
    FileDialogRecord record;
    record.kind = FileDialogRecord::Kind::Save;
    record.caption = kxframework::Text(1640, QStringLiteral("Datei-Export"));
    record.filter = QStringLiteral("Texte (*.TXT *.LST);;Alle (*)");
    // The callback writes the chosen path into the record and reports whether there is one; a
    // cancelled dialog leaves it empty, and the method then answers an empty string.
    const bool chosen = ModalLoop::FileDialog(record, [&record] {
        record.fileName = QFileDialog::getSaveFileName(nullptr, record.caption, record.fileName, record.filter);
        return !record.fileName.isEmpty();
    });
    return chosen ? record.fileName : QString();
}

int KxTextView::SaveText()
{
    KxEditCtrl* editor = GetEditCtrl();
    if (!editor) return 0;
    KxEditBase* base = editor->GetBase();
    QString target = base->GetDocName();
    // A text without a document name needs a file from the user first; a cancelled choice answers
    // 0, which also stops a close that is in progress.
    if (target.isEmpty()) {
        target = ChooseExportFile();
        if (target.isEmpty()) return 0;
    }
    KxTextViewParts::SaveFeedback feedback(KxFeedback::Default());
    base->SetFeedback(&feedback);
    const int written = editor->SaveFile(target, 4);
    // The feedback object is local, so the base must be given the default one again before this
    // method returns; otherwise it would keep a dangling pointer.
    base->SetFeedback(&KxFeedback::Default());
    if (written) {
        // The chosen name becomes the document's name only after a successful save, so a failed
        // first save asks for a file again next time.
        base->SetDocName(target);
        // No failure message appears if the user was asked something or stopped the save, since
        // the outcome is then already known to them.
        m_FileName = target;
    } else if (!feedback.UserTookPart()) {
        QueryBox(QStringLiteral("TextView"), 0, 1090, 0,
                 QStringLiteral("Die Datei %s konnte nicht gespeichert werden."), target);
    }
    editor->setFocus();
    return written;
}

kxw::LRESULT KxTextView::OnTextChanged(kxw::WPARAM, kxw::LPARAM lParam)
{
    KxEditCtrl* editor = GetEditCtrl();
    // Only the change message of this view's own editor updates the mark; the sender is identified
    // by lParam.
    if (editor && KxEditCtrl::FromLParam(lParam) == editor) editor->UpdateAsterisk(this);
    return 0;
}

void KxTextView::SaveSize()
{
    if (!KeepsRectangle() || !IsWindow()) return;
    QWidget* window = GetWidget();
    // The geometry of a minimized or maximized window isn't the one to restore next time, so the
    // window returns to its normal state before it is measured.
    if (window->isMinimized() || window->isMaximized()) window->showNormal();
    const QRect rect = window->geometry();
    m_Left = rect.left();
    m_Top = rect.top();
    m_Right = rect.left() + rect.width();
    m_Bottom = rect.top() + rect.height();
    // SaveINI is given no values, so the four members must be up to date before this call.
    SaveINI(1);
}

// The close button leads to OnEndView just as OnOK and OnCancel do. The first command range must
// match the loop in EnableTopControls.
KXW_MAP(KxTextView, KxDialog)
    .on(kxm::WM_SIZE, &KxTextView::OnViewSize)
    .on(KxTextView::kTextChangedMessage, &KxTextView::OnTextChanged)
    .onTimer(&KxTextView::OnTimer)
    .onControl(kxm::BN_CLICKED, KxTextView::kCloseId, &KxTextView::OnEndView)
    .onControl(kxm::CBN_SELCHANGE, KxTextView::kFontBoxId, &KxTextView::OnFontBox)
    .onCommandRange(1623, 1639, &KxTextView::OnButton)
    .onCommandRange(KxTextView::kPrintSetupFirst, KxTextView::kPrintSetupFirst + 8, &KxTextView::OnPrintSetup);
