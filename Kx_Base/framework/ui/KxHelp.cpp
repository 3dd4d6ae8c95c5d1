// KxHelp: the help file, its topics, the copy from a network drive, and the news.

#include "framework/ui/KxHelp.h"

#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxTextView.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "utilities/KxFrameworkText.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
// Finds the program's HTML help file, opens it in a browser at a topic where possible, and shows
// the news text in a modal view. ShowHelp gets the path from HelpFile, which may first copy the
// file to a local folder, then checks that it exists, adds the topic and hands the URL to OpenUrl.
// The only state kept between calls is the opener, which OpenUrl and SetOpener share through
// CurrentOpener.
constexpr unsigned kNewsControls = 0x1C408;

KxHelp::Opener& CurrentOpener()
{
    // Empty until SetOpener is called; OpenUrl then uses the desktop's browser.
    static KxHelp::Opener opener;
    return opener;
}

/// Whether the page has an element with this id.
bool HasTopic(const QString& file, unsigned helpId)
{
    QFile page(file);
    if (!page.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = page.readAll();
    const QByteArray id = QByteArray::number(helpId);
    // The closing quote is part of the search, so topic 12 does not match id="1234". Only this
    // spelling, without blanks around the equals sign, is found.
    return text.contains("id=\"" + id + "\"") || text.contains("id='" + id + "'");
}
} // namespace

bool KxHelp::OpenUrl(const QUrl& url)
{
    const Opener& opener = CurrentOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

KxHelp::Opener KxHelp::SetOpener(Opener opener)
{
    // The previous opener is returned so that a caller can put it back later.
    return std::exchange(CurrentOpener(), std::move(opener));
}

QString KxHelp::HelpName()
{
    KxWinApp* app = KxWinApp::Current();
    return (app ? app->GetAppName(0) : QStringLiteral("Kx")) + QStringLiteral(".HTML");
}

QString KxHelp::HelpFile()
{
    KxWinApp* app = KxWinApp::Current();
    KxFolders* folders = app ? app->GetFolders() : nullptr;
    if (!folders)
        return QString();
    const QString program = folders->GetExeFolder(1);
    const QString helpName = HelpName();
    // No separator is added here, so the program folder must already end with one; the temporary
    // path gets its own below.
    if (!KxFileAPI::IsNetworkDrive(program))
        return program + helpName;
    QString temp = KxFileAPI::FolderByEnvironment(QStringLiteral("$TEMP$"));
    // A "$" left in the result is treated as a name that was not resolved, and Qt's temporary
    // folder is used instead.
    if (temp.isEmpty() || temp.contains(QLatin1Char('$')))
        temp = QDir::tempPath();
    temp += QLatin1Char('/');
    const QFileInfo source(program + helpName);
    const QFileInfo copy(temp + helpName);
    // A copy with the same or a later time is kept. The copy's path is returned whether or not
    // copying succeeded, so ShowHelp checks that the file exists.
    if (source.exists() && (!copy.exists() || copy.lastModified() < source.lastModified()))
        KxFileAPI::CopyTheFile(source.filePath(), copy.filePath(), 4, 0, 1, KxFeedback::Default());
    return copy.filePath();
}

void KxHelp::ShowHelp(unsigned helpId)
{
    const QString file = HelpFile();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        QueryBox(QStringLiteral("WinApp"), 0, 1085, 0,
                 kxframework::Text(1021, QStringLiteral("Keine Hilfe gefunden.\n\nEs fehlt die compilierte "
                                                        "HTML-Hilfe-Datei %s.")),
                 file);
        return;
    }
    QUrl url = QUrl::fromLocalFile(file);
    // The page is searched last, and only for a non-zero id without Ctrl. For topic 2600 found in
    // the page, the URL ends in "#2600".
    if (helpId && !kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL) && HasTopic(file, helpId))
        url.setFragment(QString::number(helpId));
    if (OpenUrl(url))
        return;
    QueryBox(QStringLiteral("WinApp"), 0, 1085, 0,
             kxframework::Text(1020, QStringLiteral("Die Hilfe kann nicht angezeigt werden.\n\nOffenbar wurde das "
                                                    "HTML-Hilfe-System (noch) nicht installiert.\n\nEmpfehlung: "
                                                    "Installieren Sie den MS Internet Explorer 4.0 und starten Sie "
                                                    "HHUPD.EXE")));
}

void KxHelp::ShowNews()
{
    KxWinApp* app = KxWinApp::Current();
    KxFolders* folders = app ? app->GetFolders() : nullptr;
    // A folder object implies an application object, so app can be used below without another
    // check.
    if (!folders)
        return;
    const QString name = app->GetAppName(0) + QStringLiteral(".NEW");
    const QString title = kxframework::Text(1024, QStringLiteral("Was ist neu? ")) + name;
    KxTextView view(title, 1, app->GetMainWnd(), kNewsControls, 0, 0);
    view.LoadFile(folders->GetExeFolder(1) + name);
    view.DoModal(0);
}
