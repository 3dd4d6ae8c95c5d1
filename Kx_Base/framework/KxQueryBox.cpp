// QueryBox (Part 3.121): builds the record of the box, asks it through the platform's modal loop and
// shows a plain dialog when no hook answers.

#include "framework/KxQueryBox.h"

#include "framework/KxFrameworkText.h"
#include "framework/KxWinApp.h"
#include "platform/KxApp.h"
#include "platform/KxBeep.h"
#include "platform/KxModalLoop.h"
#include "platform/KxWnd.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace
{
bool g_busy = false;

struct BusyGuard
{
    BusyGuard() { g_busy = true; }
    ~BusyGuard() { g_busy = false; }
};

constexpr int kMaxButtons = 6;

/// MessageBeep type of a picture: hand for the stop pictures, exclamation for the warnings, else asterisk.
unsigned BeepOf(unsigned picture)
{
    if (picture >= 1105 && picture <= 1115)
        return 0x10;
    if (picture >= 1085 && picture <= 1100)
        return 0x30;
    return 0x40;
}

QString TrimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

/// Splits the formatted text into the message and the button labels (Part 3.121, OnInitDialog 4, 5, 15).
void SplitText(const QString& formatted, QString& message, QStringList& labels)
{
    const qsizetype bar = formatted.indexOf(QLatin1Char('|'));
    message = bar < 0 ? formatted : formatted.left(bar);
    QStringList parts;
    if (bar >= 0) {
        const QString rest = formatted.mid(bar + 1);
        if (!rest.isEmpty()) {
            parts = rest.split(QLatin1Char('|'));
            if (rest.endsWith(QLatin1Char('|')))
                parts.removeLast();  // the last character closes a part only once
        }
    }
    const qsizetype count = std::clamp<qsizetype>(parts.size(), 1, kMaxButtons);
    QString previous = QStringLiteral(" OK ");
    labels.clear();
    for (qsizetype i = 0; i < count; ++i) {
        const QString label = i < parts.size() ? TrimBlanks(parts.at(i)) : QString();
        if (!label.isEmpty())
            previous = label;
        labels.append(previous);
    }
}

/// The plain box: message, buttons in rows of up to three, run through the modal loop as template 1070.
std::int64_t ShowPlainBox(const kxw::MessageBoxRecord& record, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("KxQueryDlg"));
    dialog.setWindowTitle(record.caption);
    dialog.setWindowModality(Qt::ApplicationModal);
    kxw::ModalSession session(1070, record.caption, &dialog);

    auto* layout = new QVBoxLayout(&dialog);
    auto* message = new QLabel(record.text, &dialog);
    message->setObjectName(QStringLiteral("1071"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    layout->addWidget(message);

    auto* row = new QGridLayout;
    layout->addLayout(row);
    const int n = static_cast<int>(record.labels.size());
    const int perRow = n == 4 ? 2 : 3;
    QList<QPushButton*> buttons;
    for (int i = 0; i < n; ++i) {
        auto* button = new QPushButton(record.labels.at(i), &dialog);
        button->setObjectName(QString::number(1072 + i));
        button->setAutoDefault(false);
        row->addWidget(button, i / perRow, i % perRow);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&session, &dialog, i] {
            session.end(kxw::MessageBoxRecord::ResultOfButton(i));
            dialog.hide();
        });
        buttons.append(button);
    }
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&session](int) { session.end(2); });

    const int defaultButton = record.defaultButton < n ? record.defaultButton : 0;
    buttons.at(defaultButton)->setDefault(true);
    dialog.show();
    buttons.at(defaultButton)->setFocus();
    const std::int64_t result = kxw::ModalLoop::Run(session);
    dialog.hide();
    return result;
}
} // namespace

bool IsQueryBoxOpen()
{
    return g_busy;
}

namespace
{
std::int64_t QueryBoxImpl(const QString& module, unsigned helpId, unsigned picture, unsigned flags, unsigned textId,
                          const QString& format, const QList<kxw::FormatArg>& args)
{
    KxWinApp* app = KxWinApp::Current();
    kxw::App* platformApp = kxw::App::Current();
    kxw::Wnd* mainWnd = platformApp ? platformApp->GetMainWnd() : nullptr;
    const bool tracing = app && app->GetTraceMode();
    if (tracing)
        app->Trace(QStringLiteral("QueryBox III: pMainWnd = %x Sender=%s Text=%s"),
                   mainWnd ? mainWnd->GetSafeHwnd().value() : 0, module, format);
    if (!mainWnd || !mainWnd->GetWidget())
        return 2;
    if (tracing)
        app->Trace(QStringLiteral("QueryBox III: ReferenceCount = %d"), g_busy ? 1 : 0);
    if (g_busy)
        return 2;
    BusyGuard busy;

    // Caption: more than one "|" after the message makes a question (a text that begins with "|" has none).
    qsizetype m = format.indexOf(QLatin1Char('|'));
    if (m <= 0)
        m = format.size();
    const qsizetype bars = QStringView(format).mid(m).count(QLatin1Char('|'));
    const QString captionFormat = bars > 1 ? kxframework::Text(1079, QStringLiteral("Frage von %s"))
                                           : kxframework::Text(1078, QStringLiteral("Meldung von %s"));

    kxw::MessageBoxRecord record;
    record.tag = module;
    record.helpId = helpId;
    record.picture = picture;
    record.flags = flags;
    record.textId = textId;
    record.format = format;
    record.caption = kxw::Format(captionFormat, module);
    SplitText(kxw::FormatV(format, args), record.text, record.labels);
    const int defaultButton = static_cast<int>(flags / 10);
    record.defaultButton = defaultButton < record.labels.size() ? defaultButton : 0;
    record.beep = flags % 10 ? BeepOf(picture) : 0;
    if (record.beep)
        kxw::Beep::Current().MessageBeep(record.beep);

    // Parent: the active window, else the main window (the active view comes with the frames).
    kxw::Wnd* active = platformApp->GetActiveWindow();
    QWidget* parent = active && active->GetWidget() ? active->GetWidget() : mainWnd->GetWidget();
    return kxw::ModalLoop::MessageBox(record, [&record, parent] { return ShowPlainBox(record, parent); });
}
} // namespace

std::int64_t QueryBoxV(const QString& module, unsigned helpId, unsigned picture, unsigned flags, const QString& text,
                       const QList<kxw::FormatArg>& args)
{
    return QueryBoxImpl(module, helpId, picture, flags, 0, text, args);
}

std::int64_t QueryBoxV(const QString& module, unsigned helpId, unsigned picture, unsigned flags, unsigned textId,
                       const QList<kxw::FormatArg>& args)
{
    return QueryBoxImpl(module, helpId, picture, flags, textId, kxframework::Text(textId, QString()), args);
}

std::int64_t NothingDone(const QString& module)
{
    return QueryBoxImpl(module, 0, 1050, 0, 1004,
                    kxframework::Text(1004, QStringLiteral("Die gewünschte(n) Operation(en) wurde(n) nicht ausgeführt.\n\n"
                                                           "Prüfen Sie bitte Ihre Einstellungen usw. oder überlegen Sie, "
                                                           "warum nichts ausgeführt werden konnte.")),
                        {});
}

std::int64_t NotYetImplemented(const QString& module)
{
    return QueryBoxImpl(module, 0, 1065, 0, 1003,
                    kxframework::Text(1003, QStringLiteral("Leider ist die von Ihnen gewählte Aufgabe bzw. Funktion noch "
                                                           "nicht implementiert.\n\nWir bemühen uns, diese Lücke so bald "
                                                           "wie möglich zu schließen.\n\nEmpfehlung: Falls Sie an dieser "
                                                           "Funktion dringend interessiert sind, rufen Sie uns bitte an.")),
                        {});
}

std::int64_t EndOfMemory(const QString& module, std::uint64_t dimension)
{
    return QueryBoxImpl(module, 0, 1105, 1, 1000,
                    kxframework::Text(1000, QStringLiteral("Die vom Programm vorgesehene Dimension von %d ist erschöpft. "
                                                           "Die Speicherung wird daher abgebrochen.\n\nMelden Sie bitte "
                                                           "den Fehler an den Programm-Hersteller, damit die Dimension "
                                                           "vergrößert werden kann.")),
                    {kxw::FormatArg(dimension)});
}

std::int64_t InternalError(const QString& module, int withButtons)
{
    QString text = kxframework::Text(1001, QStringLiteral("Interner Fehler aufgetreten.\n\nBitte senden Sie eine Nachricht "
                                                          "mit den dazugehörigen Dateien an den Programmhersteller (am "
                                                          "einfachsten mit der Meldebox)."));
    if (withButtons)
        text += kxframework::Text(1002, QStringLiteral("|&Weiter|&Abbrechen"));
    return QueryBox(module, 0, 1095, 1, text);
}

std::int64_t LowResources(const QString& module)
{
    return QueryBoxImpl(module, 0, 1105, 1, 1006,
                    kxframework::Text(1006, QStringLiteral("Das System hat keine Grafik-Resourcen mehr.\n\nBitte schließen "
                                                           "Sie alle Anwendungen und starten Sie das Programm noch einmal.")),
                        {});
}
