// QueryBox: builds the record of the box, asks it through the platform's modal loop and
// shows a plain dialog when no hook answers.

#include "framework/KxQueryBox.h"

#include "framework/KxFrameworkText.h"
#include "framework/KxWinApp.h"
#include "platform/KxApp.h"
#include "platform/KxBeep.h"
#include "platform/KxModalLoop.h"
#include "platform/KxWnd.h"

#include "platform/KxDialog.h"
#include "platform/KxMessages.h"

#include <QWidget>

#include <algorithm>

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

/// Splits the formatted text into the message and the button labels (OnInitDialog 4, 5, 15).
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

/// Layout of the box in dialog units, by the rules of the box (KxQueryDlg::OnInitDialog, steps 5 to 12),
/// without a picture (P = 0) until the pictures come with the box of the later issue.
kxw::DialogTemplate BoxTemplate(const kxw::MessageBoxRecord& record)
{
    const int p = 0;
    const int n = static_cast<int>(record.labels.size());
    const int l = static_cast<int>(record.text.size());
    int longestLabel = 4;
    for (const QString& label : record.labels)
        longestLabel = std::max(longestLabel, static_cast<int>(TrimBlanks(label).size()));
    const int b = std::max(50, 4 * longestLabel + 8);
    int longestWord = 0;
    for (const QString& word : record.text.split(QLatin1Char(' ')))
        longestWord = std::max(longestWord, static_cast<int>(word.size()));
    int w = std::min(300, std::max(p + 2 * l, p + 7 + 4 * longestWord));
    w = std::max(w, b + 14 + (b + 5) * (std::min(n, 3) - 1));
    w = std::max(w, 150);
    const int t = w - p - 2;
    const int c = std::max(1, t / 4);
    int lines = 1;
    int run = 0;
    for (QChar ch : record.text) {
        if (ch == QLatin1Char('\n')) {
            lines += run / c + 1;
            run = 0;
        } else {
            ++run;
        }
    }
    lines += run / c;
    int textHeight = std::max(8 * lines + 14, p + 7);
    int h = textHeight + (n <= 3 ? 26 : 45);
    if (h > 300) {
        h = 300;
        textHeight = n <= 3 ? 274 : 265;
    }

    using namespace kxw::tpl;
    kxw::Dlg dlg(1070, record.caption);
    dlg.size(w, h);
    dlg.label(1071, record.text, Style(kxw::ws::SsNoPrefix)).at(p, 7, t, textHeight - 7);
    // Centres per row: one, two or three buttons; four are two rows of two, five three and two, six 3 + 3.
    const int m = w / 2;
    const int d = b + 5;
    auto centres = [m, d](int count) {
        switch (count) {
        case 1:
            return QList<int>{m};
        case 2:
            return QList<int>{m - d / 2, m + d / 2};
        default:
            return QList<int>{m - d, m, m + d};
        }
    };
    QList<int> perRow;
    switch (n) {
    case 4:
        perRow = {2, 2};
        break;
    case 5:
        perRow = {3, 2};
        break;
    case 6:
        perRow = {3, 3};
        break;
    default:
        perRow = {n};
        break;
    }
    int index = 0;
    for (int row = 0; row < perRow.size(); ++row) {
        for (int x : centres(perRow[row])) {
            const int id = 1072 + index;
            if (index == record.defaultButton)
                dlg.defButton(id, record.labels.at(index));
            else
                dlg.button(id, record.labels.at(index));
            dlg.at(x - b / 2, textHeight - 14 + 19 * (row + 1), b, 14);
            ++index;
        }
    }
    return dlg.take();
}

/// The box as a dialog of the platform layer (template 1070): button 1072 ends it with 1, 1073..1077
/// with -2..-6; Escape and the close box with 2.
class PlainQueryDlg : public kxw::Dialog
{
public:
    PlainQueryDlg(const kxw::MessageBoxRecord& record, kxw::Wnd* parent)
        : kxw::Dialog(BoxTemplate(record), parent),
          m_buttons(static_cast<int>(record.labels.size())),
          m_default(record.defaultButton)
    {
    }

    bool OnInitDialog() override
    {
        kxw::Dialog::OnInitDialog();
        if (kxw::Ctrl* button = GetDlgItem(1072 + m_default))
            GotoDlgCtrl(button);
        return false;
    }
    bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam) override
    {
        const int id = static_cast<int>(kxw::LoWord(wParam));
        if (kxw::HiWord(wParam) == kxm::BN_CLICKED && id >= 1072 && id < 1072 + m_buttons) {
            EndDialog(kxw::MessageBoxRecord::ResultOfButton(id - 1072));
            return true;
        }
        return kxw::Dialog::OnCommand(wParam, lParam);
    }
    void OnOK() override {}  // IDOK is no button of the box
    void OnCancel() override { EndDialog(2); }

private:
    int m_buttons;
    int m_default;
};

std::int64_t ShowPlainBox(const kxw::MessageBoxRecord& record, kxw::Wnd* parent)
{
    PlainQueryDlg dialog(record, parent);
    const std::int64_t result = dialog.DoModal();
    return result == -1 ? 2 : result;
}
} // namespace

bool IsQueryBoxOpen()
{
    return g_busy;
}

namespace
{
std::int64_t QueryBoxImpl(const QString& module, unsigned helpId, unsigned picture, unsigned flags, unsigned textId,
                          const QString& format, const QList<kxw::FormatArg>& args, bool formatted = false)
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
    SplitText(formatted ? format : kxw::FormatV(format, args), record.text, record.labels);
    const int defaultButton = static_cast<int>(flags / 10);
    record.defaultButton = defaultButton < record.labels.size() ? defaultButton : 0;
    record.beep = flags % 10 ? BeepOf(picture) : 0;
    if (record.beep)
        kxw::Beep::Current().MessageBeep(record.beep);

    // Parent: the active window, else the main window (the active view comes with the frames).
    kxw::Wnd* active = platformApp->GetActiveWindow();
    kxw::Wnd* parent = active && active->GetWidget() ? active : mainWnd;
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

std::int64_t QueryBoxFormatted(const QString& module, unsigned helpId, unsigned picture, unsigned flags,
                               const QString& text)
{
    return QueryBoxImpl(module, helpId, picture, flags, 0, text, {}, true);
}

void RegisterQueryBox()
{
    kxw::ModalLoop::SetQueryFunction(&QueryBoxFormatted);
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
