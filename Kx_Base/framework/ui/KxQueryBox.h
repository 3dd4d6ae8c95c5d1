#pragma once
// QueryBox: the suite's one message box, and its standard messages.
//
//   QueryBox("File", 0, 1090, 0, "Datei %s nicht gefunden.", name);             // 1 (OK) or 2 (closed)
//   QueryBox("Persist", 0, 1075, 0, "Überschreiben?|&Ja|&Nein");               // 1, -2, or 2
//   QueryBox("Time", 1170, 1090, 0, 1056u);                                    // text from string 1056
//
// The text before the first "|" is the message, formatted with the arguments (kxw::Format, the rules
// of platform/KxFormat.h); a text given without arguments is shown as it is (its "%" read nothing). Each
// further part is the label of one button (at most six; blanks around a label are dropped; an empty part
// takes the label before it; no label gives one button " OK "). "&" marks a mnemonic in a label and is
// shown as it is in the message. Caption: string 1079 "Frage von %s" when the format text has more than
// one "|" after its message, otherwise string 1078 "Meldung von %s", filled with the module tag.
// Result: 1 for the first button, -2..-6 for the second to sixth, 2 when the box is closed (Escape,
// close box) or not shown.
//
// Flags: a non-zero units digit beeps through kxw::Beep (MB_ICONHAND for pictures 1105..1115,
// MB_ICONEXCLAMATION for 1085..1100, MB_ICONASTERISK otherwise); the tens digit is the 0-based index of the
// default button (beyond the buttons: 0). Pictures: 1050..1115 in steps of 5 (KxQueryPictures), 0 none.
//
// Not shown (result 2 at once, no beep): while the application object (kxw::App, normally the KxWinApp)
// has no main window (kxw::App::SetMainWnd), and while another QueryBox is open (also one asked from
// inside its modal loop). Such a box is written to the trace ("QueryBox III: not shown (...) Sender=...
// Text=..."), and without a main window also to stderr, so that its message is not lost.
// Otherwise the box is described in a kxw::MessageBoxRecord and asked through kxw::ModalLoop::MessageBox:
// a test hook answers it (kxw::test::ModalDriver::onBox...), or KxQueryDlg (template 1070) shows it
// (a ModalDriver drives it with onBoxShowReal and onModal(1070, ...)).
//
// UI thread only.

#include "platform/KxFormat.h"

#include <QList>
#include <QString>
#include <cstdint>

/// QueryBox with a format text and an argument list passed through.
std::int64_t QueryBoxV(const QString& module, unsigned helpId, unsigned picture, unsigned flags, const QString& text,
                       const QList<kxw::FormatArg>& args);
/// QueryBox with the id of a string of any module's string table as format text (empty when there is none).
std::int64_t QueryBoxV(const QString& module, unsigned helpId, unsigned picture, unsigned flags, unsigned textId,
                       const QList<kxw::FormatArg>& args);

/// The suite's message box with a format text and its arguments.
template <class... A>
std::int64_t QueryBox(const QString& module, unsigned helpId, unsigned picture, unsigned flags, const QString& text,
                      const A&... args)
{
    return QueryBoxV(module, helpId, picture, flags, text, QList<kxw::FormatArg>{kxw::FormatArg(args)...});
}

/// The suite's message box with a string id and the arguments of its format text.
template <class... A>
std::int64_t QueryBox(const QString& module, unsigned helpId, unsigned picture, unsigned flags, unsigned textId,
                      const A&... args)
{
    return QueryBoxV(module, helpId, picture, flags, textId, QList<kxw::FormatArg>{kxw::FormatArg(args)...});
}

/// QueryBox(module, 0, 1050, 0, 1004): "Die gewünschte(n) Operation(en) wurde(n) nicht ausgeführt. ..."
std::int64_t NothingDone(const QString& module);
/// QueryBox(module, 0, 1065, 0, 1003): the function is not implemented yet.
std::int64_t NotYetImplemented(const QString& module);
/// QueryBox(module, 0, 1105, 1, 1000, dimension): a fixed dimension is exhausted.
std::int64_t EndOfMemory(const QString& module, std::uint64_t dimension);
/// QueryBox(module, 0, 1095, 1, string 1001 [+ string 1002 "|&Weiter|&Abbrechen" with the flag]).
std::int64_t InternalError(const QString& module, int withButtons = 0);
/// QueryBox(module, 0, 1090, 1, text) with the system's text for the calling thread's last error (errno),
/// shown as it is; "Systemfehler <code>" when the system has none.
std::int64_t ReportLastError(const QString& module);
/// QueryBox(module, 0, 1105, 1, 1006): no graphics resources left.
std::int64_t LowResources(const QString& module);

/// True while a QueryBox is open (the process-wide busy flag).
bool IsQueryBoxOpen();

/// QueryBox with a text that is formatted already (no "%" directives are read in it; the same as
/// QueryBox without arguments).
std::int64_t QueryBoxFormatted(const QString& module, unsigned helpId, unsigned picture, unsigned flags,
                               const QString& text);
/// Makes QueryBox the platform layer's query function (kxw::ModalLoop::SetQueryFunction), so that the
/// platform's own messages (data exchange failures...) use it. KxWinApp's constructor calls it.
void RegisterQueryBox();
