// QueryBox: builds the record of the box, asks it through the platform's modal loop and shows
// KxQueryDlg when no hook answers. The strings of the standard messages and the captions are the
// base library's strings 1000..1006, 1078 and 1079.

#include "framework/ui/KxQueryBox.h"

#include "framework/KxQueryLayout.h"
#include "framework/ui/KxQueryDlg.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxApp.h"
#include "platform/KxBeep.h"
#include "platform/KxModalLoop.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxWnd.h"

#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <cstring>

// QueryBoxImpl and the standard messages load these strings by number. Placeholders must match the
// callers: string 1000 takes the dimension from EndOfMemory, 1078 and 1079 take the module tag.
KXW_REGISTER_RESOURCES(KxQueryBox)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 1000,
                QStringLiteral("Die vom Programm vorgesehene Dimension von %d ist erschöpft. Die Speicherung wird daher "
                               "abgebrochen.\n\nMelden Sie bitte den Fehler an den Programm-Hersteller, damit die "
                               "Dimension vergrößert werden kann."));
    r.AddString(module, 1001,
                QStringLiteral("Interner Fehler aufgetreten.\n\nBitte senden Sie eine Nachricht mit den dazugehörigen "
                               "Dateien an den Programmhersteller (am einfachsten mit der Meldebox)."));
    // Begins with "|" because InternalError appends it to string 1001: the bar ends the message,
    // and the parts after it become button labels.
    r.AddString(module, 1002, QStringLiteral("|&Weiter|&Abbrechen"));
    r.AddString(module, 1003,
                QStringLiteral("Leider ist die von Ihnen gewählte Aufgabe bzw. Funktion noch nicht implementiert.\n\n"
                               "Wir bemühen uns, diese Lücke so bald wie möglich zu schließen.\n\nEmpfehlung: Falls "
                               "Sie an dieser Funktion dringend interessiert sind, rufen Sie uns bitte an."));
    r.AddString(module, 1004,
                QStringLiteral("Die gewünschte(n) Operation(en) wurde(n) nicht ausgeführt.\n\nPrüfen Sie bitte Ihre "
                               "Einstellungen usw. oder überlegen Sie, warum nichts ausgeführt werden konnte."));
    r.AddString(module, 1006,
                QStringLiteral("Das System hat keine Grafik-Resourcen mehr.\n\nBitte schließen Sie alle Anwendungen "
                               "und starten Sie das Programm noch einmal."));
    r.AddString(module, 1078, QStringLiteral("Meldung von %s"));
    r.AddString(module, 1079, QStringLiteral("Frage von %s"));
}

namespace
{
bool g_busy = false;

// The destructor clears the flag on every way out of the scope, exceptions included. It does not
// restore an earlier value, so a guard may be made only after g_busy was found false; a nested one
// would clear the flag while the outer box is still open.
struct BusyGuard
{
    BusyGuard() { g_busy = true; }
    ~BusyGuard() { g_busy = false; }
};

/// MessageBeep type of a picture: hand for the stop pictures, exclamation for the warnings, else asterisk.
unsigned BeepOf(unsigned picture)
{
    // For example, 1105 gives the hand, 1095 the exclamation, and 1050 or 0 the asterisk.
    if (picture >= 1105 && picture <= 1115)
        return kxw::MB_ICONHAND;
    if (picture >= 1085 && picture <= 1100)
        return kxw::MB_ICONEXCLAMATION;
    return kxw::MB_ICONASTERISK;
}

/// A box that is not shown still leaves its text: in the trace, and without a main window on stderr.
void ReportNotShown(KxWinApp* app, const QString& reason, const QString& module, const QString& text, bool toStderr)
{
    const QString line =
        kxw::Format(QStringLiteral("QueryBox III: not shown (%s) Sender=%s Text=%s"), reason, module, text);
    // The line is passed as an argument of "%s", because a "%" in the message would otherwise be
    // read as a directive; the same holds for fprintf below.
    if (app)
        app->Trace(QStringLiteral("%s"), line);
    if (toStderr)
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

// The dialog takes the whole formatted text, labels included, not the separate message and labels
// of the record. A DoModal result of -1 becomes 2, so callers see a dialog that failed to run as a
// closed box.
std::int64_t ShowBox(const kxw::MessageBoxRecord& record, const QString& formatted, kxw::Wnd* parent)
{
    KxQueryDlg dialog(record.caption, formatted, parent);
    dialog.SetHelpID(record.helpId);
    dialog.SetPicture(record.picture);
    dialog.SetDefaultButton(record.defaultButton);
    const std::int64_t result = dialog.DoModal();
    return result == -1 ? 2 : result;
}

/// The box's parent: the active window, else the main window.
kxw::Wnd* ParentOf(kxw::App& app, kxw::Wnd* mainWnd)
{
    kxw::Wnd* active = app.GetActiveWindow();
    // An active window without a widget is passed over for the main window, whose widget
    // QueryBoxImpl has already checked.
    return active && active->GetWidget() ? active : mainWnd;
}

/// The text of the box: a format text with arguments is formatted; a text without arguments is shown as
/// it is, so that a "%" in a text from outside (a file name, a system message) reads no argument.
QString FormatBoxText(const QString& format, const QList<kxw::FormatArg>& args)
{
    return args.isEmpty() ? format : kxw::FormatV(format, args);
}

// Formatting comes before the checks, so that a refused box is reported with its final text. The
// main window is tested before the busy flag, so a box asked without one goes to stderr even while
// another is open. The flag is then held until the answer is back.
std::int64_t QueryBoxImpl(const QString& module, unsigned helpId, unsigned picture, unsigned flags, unsigned textId,
                          const QString& format, const QList<kxw::FormatArg>& args)
{
    KxWinApp* app = KxWinApp::Current();
    kxw::App* platformApp = kxw::App::Current();
    kxw::Wnd* mainWnd = platformApp ? platformApp->GetMainWnd() : nullptr;
    if (app)
        app->Trace(QStringLiteral("QueryBox III: pMainWnd = %x Sender=%s Text=%s"),
                   mainWnd ? mainWnd->GetSafeHwnd().value() : 0, module, format);
    const QString formatted = FormatBoxText(format, args);
    if (!mainWnd || !mainWnd->GetWidget()) {
        ReportNotShown(app, QStringLiteral("no main window"), module, formatted, true);
        return 2;
    }
    if (app)
        app->Trace(QStringLiteral("QueryBox III: ReferenceCount = %d"), g_busy ? 1 : 0);
    if (g_busy) {
        ReportNotShown(app, QStringLiteral("another box is open"), module, formatted, false);
        return 2;
    }
    BusyGuard busy;

    // Judged on the format text, so a "|" brought in by an argument does not change the caption.
    const unsigned captionId = KxQueryLayout::IsQuestion(format) ? 1079 : 1078;
    kxw::MessageBoxRecord record;
    record.tag = module;
    record.helpId = helpId;
    record.picture = picture;
    record.flags = flags;
    record.textId = textId;
    record.format = format;
    record.caption = kxw::Format(kxw::LoadString(captionId), module);
    record.text = KxQueryLayout::MessageOf(formatted);
    record.labels = KxQueryLayout::LabelsOf(formatted);
    // Flags are read as decimal digits: 21 means a beep and default button 2, the third one. With
    // only two labels, index 2 is out of range and becomes 0.
    const int defaultButton = static_cast<int>(flags / 10);
    record.defaultButton = defaultButton < record.labels.size() ? defaultButton : 0;
    record.beep = flags % 10 ? BeepOf(picture) : 0;
    if (record.beep)
        kxw::Beep::Current().MessageBeep(record.beep);

    kxw::Wnd* parent = ParentOf(*platformApp, mainWnd);
    // The lambda refers to record and formatted, which are locals here, so it must run before
    // MessageBox returns and must not be kept for later.
    return kxw::ModalLoop::MessageBox(record,
                                      [&record, &formatted, parent] { return ShowBox(record, formatted, parent); });
}
} // namespace

bool IsQueryBoxOpen()
{
    return g_busy;
}

std::int64_t QueryBoxV(const QString& module, unsigned helpId, unsigned picture, unsigned flags, const QString& text,
                       const QList<kxw::FormatArg>& args)
{
    return QueryBoxImpl(module, helpId, picture, flags, 0, text, args);
}

std::int64_t QueryBoxV(const QString& module, unsigned helpId, unsigned picture, unsigned flags, unsigned textId,
                       const QList<kxw::FormatArg>& args)
{
    return QueryBoxImpl(module, helpId, picture, flags, textId, kxw::LoadString(textId), args);
}

std::int64_t QueryBoxFormatted(const QString& module, unsigned helpId, unsigned picture, unsigned flags,
                               const QString& text)
{
    return QueryBoxImpl(module, helpId, picture, flags, 0, text, {});
}

void RegisterQueryBox()
{
    // This takes a plain function with a fixed parameter list, which the QueryBox templates do not
    // offer. Messages arriving this way pass the main window and busy checks too.
    kxw::ModalLoop::SetQueryFunction(&QueryBoxFormatted);
}

std::int64_t NothingDone(const QString& module)
{
    return QueryBox(module, 0, 1050, 0, 1004u);
}

std::int64_t NotYetImplemented(const QString& module)
{
    return QueryBox(module, 0, 1065, 0, 1003u);
}

std::int64_t EndOfMemory(const QString& module, std::uint64_t dimension)
{
    return QueryBox(module, 0, 1105, 1, 1000u, dimension);
}

std::int64_t InternalError(const QString& module, int withButtons)
{
    QString text = kxw::LoadString(1001);
    // With these labels the result is 1 for "&Weiter", -2 for "&Abbrechen" and 2 for a closed box.
    if (withButtons)
        text += kxw::LoadString(1002);
    return QueryBox(module, 0, 1095, 1, text);
}

std::int64_t ReportLastError(const QString& module)
{
    // Read before anything else, because later library calls may overwrite errno; for the same
    // reason callers must come here directly after the failed operation.
    const int code = errno;
    const char* system = std::strerror(code);
    // A later strerror call may reuse its buffer, so the text is copied into a QString at once. A
    // null or empty text falls back to the number, as in "Systemfehler 5" for code 5.
    const QString text = system && *system ? QString::fromLocal8Bit(system)
                                           : kxw::Format(QStringLiteral("Systemfehler %d"), code);
    return QueryBox(module, 0, 1090, 1, text);
}

std::int64_t LowResources(const QString& module)
{
    return QueryBox(module, 0, 1105, 1, 1006u);
}
