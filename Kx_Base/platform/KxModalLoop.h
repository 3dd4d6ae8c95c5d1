#pragma once
// kxw::ModalLoop: the one place through which everything modal runs (DoModal of dialogs, the suite's
// message box QueryBox, popup menus with TPM_RETURNCMD, file, colour and print set-up dialogs).
//
// Production: a modal dialog runs a nested QEventLoop until EndDialog; a message box, popup menu or file
// dialog calls the "show" function its caller passes. Tests install a ModalHook (kxw::test::ModalDriver)
// that answers each of them from a script, records it, and fails at once when nothing is scripted, so a
// test never hangs in a modal loop.
//
// Message boxes: the caller (QueryBox) fills a MessageBoxRecord with everything the user would
// see and calls ModalLoop::MessageBox(record, show). A hook may answer the record itself (the box is not
// built) or let `show` run the real box, which then comes back here as a modal dialog (template 1070).

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QEventLoop;

namespace kxw
{
class Dialog;

/// Everything a message box shows and answers; filled by QueryBox before it asks.
struct MessageBoxRecord
{
    QString tag;                  ///< module tag of the caller ("Dialog", "Persist", ...)
    unsigned helpId = 0;          ///< help number, 0 = none
    unsigned picture = 0;         ///< bitmap number 1050..1115 (steps of 5), 0 = none
    unsigned flags = 0;           ///< units digit: beep; tens digit: index of the default button
    unsigned textId = 0;          ///< string-table id when the text came from one, else 0
    QString format;               ///< the format text as given, before formatting ("...%s...|&Ja|&Nein")
    QString caption;              ///< "Meldung von Dialog" / "Frage von Dialog"
    QString text;                 ///< the formatted message: the part before the first "|"
    QStringList labels;           ///< button labels in order (" OK " when the text has none)
    int defaultButton = 0;        ///< 0-based index of the default button
    unsigned beep = 0;            ///< MessageBeep type sent (0x10 hand, 0x30 exclamation, 0x40 asterisk), 0 = none
    std::int64_t result = 0;      ///< 1, -2..-6 for the buttons, 2 for Escape/close or "not shown"

    /// QueryBox's result for the button with 0-based index i: 1 for the first, -(i+1) for the others.
    static std::int64_t ResultOfButton(int i) { return i <= 0 ? 1 : -(i + 1); }
};

/// A popup menu shown with TrackPopupMenu (TPM_RETURNCMD or not).
struct PopupMenuRecord
{
    unsigned menuId = 0;          ///< resource id of the menu, 0 when built in code
    QStringList texts;            ///< item texts of the shown level ("" for separators)
    QList<int> commands;          ///< command ids, parallel to texts (0 for separators and submenus)
    QList<bool> enabled;          ///< enabled state, parallel to texts
    QPoint screenPos;             ///< where it opens, screen pixels
    unsigned flags = 0;           ///< TPM_* flags
    int defaultCommand = 0;       ///< command id of the default item, 0 when none
    int result = 0;               ///< chosen command id, 0 when dismissed
};

/// An open/save file dialog, a folder choice, a colour or print set-up dialog.
struct FileDialogRecord
{
    enum class Kind { Open, OpenMany, Save, Folder, Colour, PrintSetup };
    Kind kind = Kind::Open;
    QString caption;
    QString directory;            ///< initial folder
    QString fileName;             ///< initial name; on success the chosen file (first of several)
    QString filter;               ///< Qt filter string ("Punkte (*.KOO);;Alle (*)")
    QStringList selected;         ///< on success: every chosen file
    std::uint32_t colour = 0;     ///< Colour: in the initial COLORREF, out the chosen one
    bool accepted = false;        ///< result: true = OK
};

/// One modal dialog between DoModal and EndDialog. The dialog owns it; the loop and the hook see it.
class ModalSession
{
public:
    ModalSession(unsigned templateId, QString caption, QWidget* window, Dialog* dialog = nullptr)
        : templateId(templateId), caption(std::move(caption)), window(window), dialog(dialog)
    {
    }
    ModalSession(const ModalSession&) = delete;
    ModalSession& operator=(const ModalSession&) = delete;

    const unsigned templateId;    ///< dialog template number (1070 for QueryBox's box)
    const QString caption;        ///< window caption at the start
    const QPointer<QWidget> window;
    Dialog* const dialog;         ///< the dialog object, or null for other modal windows

    /// Ends the session with a result (EndDialog); the loop returns it. A second call keeps the first result.
    void end(std::int64_t result);
    bool ended() const { return m_ended; }
    std::int64_t result() const { return m_result; }

private:
    friend class ModalLoop;
    bool m_ended = false;
    std::int64_t m_result = 0;
    QEventLoop* m_loop = nullptr;
};

/// Test hook: installed by test::ModalDriver. All functions run on the UI thread.
class ModalHook
{
public:
    virtual ~ModalHook() = default;
    /// A modal dialog is shown (after OnInitDialog). The hook drives it and should end it; when it returns
    /// with the session still open, ModalLoop ends it with IDCANCEL (2) so that nothing hangs.
    virtual void runDialog(ModalSession& session) = 0;
    /// A message box is asked. Return the result to answer it without building the box, or nullopt to let
    /// the real box run (it then arrives in runDialog with its template id). `record.result` is set by the loop.
    virtual std::optional<std::int64_t> messageBox(MessageBoxRecord& record) = 0;
    /// A popup menu: return the chosen command id (0 = dismissed) or nullopt for the real menu.
    virtual std::optional<int> popupMenu(PopupMenuRecord& record) = 0;
    /// A file/colour/print dialog: fill the record and return true/false, or nullopt for the real dialog.
    virtual std::optional<bool> fileDialog(FileDialogRecord& record) = 0;
    /// After a message box was answered (by the hook or by the real box): the record with its result.
    virtual void messageBoxAnswered(const MessageBoxRecord& record) { (void)record; }
};

class ModalLoop
{
public:
    /// Runs a modal dialog whose window is shown: through the hook when one is installed, else a nested
    /// QEventLoop until session.end(). Returns the session's result.
    static std::int64_t Run(ModalSession& session);

    /// Asks a message box: the hook's answer, else show() (the real box); 2 when neither exists.
    /// The result is also stored in record.result.
    static std::int64_t MessageBox(MessageBoxRecord& record, const std::function<std::int64_t()>& show);

    /// Popup menu: the hook's answer, else show(); 0 when neither exists. Stored in record.result.
    static int PopupMenu(PopupMenuRecord& record, const std::function<int()>& show);

    /// File/colour/print dialog: the hook's answer, else show(); false when neither exists.
    static bool FileDialog(FileDialogRecord& record, const std::function<bool()>& show);

    /// The suite's message box as a function: QueryBox registers itself here, so that the
    /// platform layer (data exchange failures, ...) asks through it. Arguments as QueryBox's: module tag,
    /// help id, picture, flags, the text (already formatted; "|" separates the button labels).
    using QueryFunction = std::function<std::int64_t(const QString& tag, unsigned helpId, unsigned picture,
                                                     unsigned flags, const QString& text)>;
    static void SetQueryFunction(QueryFunction query);
    /// Asks through the registered QueryBox; without one, builds the record by QueryBox's rules (caption
    /// "Meldung von %s" / "Frage von %s", labels, default button, beep type) and calls MessageBox with a
    /// plain QMessageBox as the real box.
    static std::int64_t Query(const QString& tag, unsigned helpId, unsigned picture, unsigned flags,
                              const QString& text);
    /// The record QueryBox's rules make of these arguments (used by Query's fallback; QueryBox may use it).
    static MessageBoxRecord MakeRecord(const QString& tag, unsigned helpId, unsigned picture, unsigned flags,
                                       const QString& text);

    /// Installs (or with null removes) the hook; returns the previous one.
    static ModalHook* SetHook(ModalHook* hook);
    static ModalHook* Hook();

    /// The open modal sessions, innermost last (the "modal stack").
    static const QList<ModalSession*>& Sessions();
    /// Innermost open session, or null.
    static ModalSession* Current();
    /// Number of modal things open now (dialogs, boxes, menus, file dialogs).
    static int Depth();

    /// Watchdog for real (unhooked) modal loops in tests: a loop still open after ms milliseconds is reported
    /// to onOverrun (with the template id and caption) and ended with IDCANCEL. 0 (the default) switches it
    /// off. KxModalDriverGTest.h sets it for test executables.
    static void SetWatchdog(int ms, std::function<void(const QString&)> onOverrun);

    /// Processes events until done() or the timeout (ms) passes; returns done(). For hooks and tests that
    /// let a real loop run for a bounded time.
    static bool ProcessUntil(const std::function<bool()>& done, int timeoutMs);
};
} // namespace kxw
