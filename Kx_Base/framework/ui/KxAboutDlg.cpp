// KxAboutDlg: dialog 100 and the texts of its lines.

#include "framework/ui/KxAboutDlg.h"

#include "files/KxFullName.h"
#include "framework/KxContactData.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>

using namespace kxw;
using namespace kxw::tpl;

// Registers the about box template and fills it when the dialog opens. The template carries empty
// labels and two link placeholders; OnInitDialog writes the texts into the labels and puts the
// link members in place of the placeholders. The static helpers build the single lines from their
// arguments and the framework texts, so they work without an open dialog. Numbers such as 1031 and
// 1032 serve both as control ids and as ids of framework texts.
KXW_REGISTER_RESOURCES(KxAboutDlg)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxAboutDlg::kTemplateId, u"Über...").font(u"Microsoft Sans Serif", 8).size(222, 122)
                    .picture(1035, ws::SsIcon).at(8, 8, 21, 20)
                    .label(1030, u"").at(40, 8, 175, 10)
                    .label(1032, u"").at(40, 20, 175, 8)
                    .label(1031, u"").at(40, 30, 175, 8)
                    .label(KxAboutDlg::kHolderId, u"").at(40, 46, 175, 8)
                    .label(KxAboutDlg::kAddressId, u"").at(40, 56, 175, 8)
                    .label(KxAboutDlg::kPhoneId, u"").at(40, 66, 175, 8)
                    .placeholder(1033, Kind::Link).at(40, 80, 175, 10)
                    .placeholder(1034, Kind::Link).at(40, 92, 175, 10)
                    .defButton(IDOK, u"OK").at(86, 104, 50, 14));
}

KxAboutDlg::KxAboutDlg() : KxDialog(kTemplateId, nullptr) {}

KxAboutDlg::~KxAboutDlg() = default;

QDate KxAboutDlg::ReleaseDate()
{
    // __DATE__ pads a one-digit day with a blank, "Jan  5 2026"; simplified() leaves one blank so
    // that "MMM d yyyy" matches. The C locale reads the English month names whatever the user's
    // language.
    const QDate date = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return date.isValid() ? date : QDate(2026, 1, 1);
}

QString KxAboutDlg::CallLine(const QString& prefix, const QString& path, const QFontMetrics& metrics, int width)
{
    QString line;
    // Tries ever shorter forms, from the full length down to 6, and stops at the first that fits.
    // If none fits, the form for length 6 is returned although it is too wide.
    for (int length = int(path.size()); length > 5; --length) {
        line = prefix + KxFullName(path).GetName(length);
        if (metrics.horizontalAdvance(line) < width)
            break;
    }
    return line;
}

QString KxAboutDlg::VersionLine(const QString& version, const QDate& released, const QString& extra)
{
    KxTime time;
    time.SetTime(released.year(), released.month(), released.day(), 0, 0, 0);
    QString line = Format(kxframework::Text(1032, QStringLiteral("Version %s (%s)")), version, time.FormatDate());
    // The texts hold both variants separated by a bar; part 1, counted from 0, picks "64bit" here
    // and "UNICODE" below.
    line += QStringLiteral(" / ") + StrPart(kxframework::Text(1033, QStringLiteral("32bit|64bit")), 1, u'|');
    line += QStringLiteral(" / ") + StrPart(kxframework::Text(1034, QStringLiteral("ANSI|UNICODE")), 1, u'|');
    return line + extra;
}

QString KxAboutDlg::MailAddress(const QString& appName)
{
    QString subject = Format(kxframework::Text(1035, QStringLiteral("Nachricht aus %s")), appName);
    // Runs after Format, so blanks in the program name are replaced too: "My App" ends as
    // "Nachricht%20aus%20My%20App".
    subject.replace(QLatin1Char(' '), QStringLiteral("%20"));
    return KxContactData::ContactMail() + QStringLiteral("?subject=") + subject;
}

bool KxAboutDlg::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (Wnd* icon = GetDlgItem(1035); icon && !m_icon.isNull())
        if (auto* label = qobject_cast<QLabel*>(icon->GetWidget()))
            label->setPixmap(m_icon.pixmap(32, 32));
    SetDlgItemText(1030, m_strAppName);

    KxWinApp* app = KxWinApp::Current();
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    // Same face and point size as the template, so CallLine measures what the label shows. 8
    // points at 96 dpi are 8 * 96 / 72, about 11 pixels.
    font.setPixelSize(MulDiv(8, app ? app->GetScreenResolution(2) : 96, 72));
    Wnd* callCtrl = GetDlgItem(1031);
    // Without the control the width is 0, nothing fits, and CallLine goes down to its shortest
    // form.
    const int width = callCtrl ? callCtrl->GetClientRect().width() : 0;
    SetDlgItemText(1031, CallLine(kxframework::Text(1031, QStringLiteral("Aufruf: ")),
                                  QCoreApplication::applicationFilePath(), QFontMetrics(font), width));
    SetDlgItemText(1032, VersionLine(m_strVersion, ReleaseDate(), m_strVersionExtra));
    SetDlgItemText(kHolderId, KxContactData::Holder());
    SetDlgItemText(kAddressId, KxContactData::PostalAddress());
    SetDlgItemText(kPhoneId, KxContactData::Phone());

    ReplaceControl(1033, &m_mailLink);
    m_mailLink.SetURL(MailAddress(m_strAppName));
    m_mailLink.SetURLPrefix(QStringLiteral("mailto:"));
    m_mailLink.SizeToContent();
    ReplaceControl(1034, &m_webLink);
    m_webLink.SetURL(KxContactData::WebAddress());
    m_webLink.SetURLPrefix(QStringLiteral("https://"));
    m_webLink.SizeToContent();

    if (Wnd* ok = GetDlgItem(IDOK))
        ok->SetFocus();
    // False tells the dialog code that the focus has been set here, so it does not move it to the
    // first control.
    return false;
}
