// KxMailReport: texts, file choice and archive of the message to the maker.

#include "framework/KxMailReport.h"

#include "files/KxFileAPI.h"
#include "files/KxZip.h"
#include "platform/KxFormat.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxTime.h"

#include <QFile>
#include <QFileInfo>

namespace
{
constexpr int kZipLevel = 5;

QString FormatTime(const QDateTime& time, const QString& format)
{
    KxTime kxTime;
    kxTime.SetTimeValue(time.toSecsSinceEpoch());
    return kxTime.Format(format);
}
} // namespace

QString KxMailReport::Separator()
{
    return QStringLiteral("=-").repeated(32) + QStringLiteral("\r\n");
}

QString KxMailReport::Greeting()
{
    return kxframework::Text(2448);
}

QString KxMailReport::TypeLabel(int type)
{
    static const char16_t* const labels[] = {u"&Fehlermeldung", u"&Verbesserung", u"&Erweiterung"};
    return QString::fromUtf16(labels[type >= 0 && type <= 2 ? type : 0]);
}

QString KxMailReport::Subject(int type)
{
    return TypeLabel(type).remove(QLatin1Char('&'));
}

QString KxMailReport::HeaderText(int type, const QString& owner, const QString& appName, const QDateTime& now,
                                 const QDateTime& moduleDate)
{
    const int kind = type >= 0 && type <= 2 ? type : 0;
    KxTime today;
    today.SetTimeValue(now.toSecsSinceEpoch());
    QString header = QStringLiteral("Lizenznehmer: ") + owner.leftJustified(32, QLatin1Char(' '), true)
                     + QStringLiteral("\r\n");
    header += today.Format(kxframework::Text(2442)) +
              kxw::Format(kxframework::Text(2443), today.FormatDate(), today.FormatTime()) + QStringLiteral("\r\n");
    header += kxframework::Text(2444 + unsigned(kind)) +
              kxw::Format(kxframework::Text(2447), appName, FormatTime(moduleDate, QStringLiteral("%2d/%2m/%y"))) +
              QStringLiteral("\r\n");
    return header + Separator();
}

QString KxMailReport::AttachmentText(const QString& settingsFile, const std::vector<Attachment>& files, double* total)
{
    const QString title = kxframework::Text(2449);
    *total = 0;
    if (files.empty()) return title + QStringLiteral("\r\n") + kxframework::Text(2450);
    QString text = kxw::Format(QStringLiteral("%d ") + title, int(files.size()) + 1) + QStringLiteral("\r\n");
    text += kxw::Format(kxframework::Text(2452), QFileInfo(settingsFile).fileName());
    const QString line = kxframework::Text(2451);
    for (const Attachment& file : files) {
        text += QStringLiteral("\r\n") + kxw::Format(line, file.name, KxFileAPI::FormatSize(file.size));
        *total += file.size;
    }
    return text;
}

QString KxMailReport::Body(const QString& header, const QString& message, const QString& attachmentText)
{
    return header + QStringLiteral("\r\n") + message + QStringLiteral("\r\n\r\n") + Separator()
           + QStringLiteral("\r\n") + attachmentText;
}

QString KxMailReport::MessageText(const QString& editorText)
{
    QString normalised = editorText;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    QString last = lines.takeLast();
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    if (!QString(last).remove(QChar(26)).isEmpty())
        text += last;
    return text;
}

KxMailReport::Choice KxMailReport::Choose(const QStringList& paths)
{
    Choice choice;
    if (!paths.isEmpty())
        choice.folder = QFileInfo(paths.first()).absolutePath() + QLatin1Char('/');
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.fileName().compare(QLatin1String("CONFIG.INI"), Qt::CaseInsensitive) == 0)
            continue;
        QFile file(path);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
            choice.locked << info.fileName();
            continue;
        }
        choice.files.push_back({info.absoluteFilePath(), info.fileName(), double(info.size())});
    }
    return choice;
}

int KxMailReport::Pack(const QString& archive, const QString& settingsFile, const std::vector<Attachment>& files)
{
    std::vector<QString> paths;
    if (QFileInfo(settingsFile).isFile())
        paths.push_back(QFileInfo(settingsFile).absoluteFilePath());
    for (const Attachment& file : files)
        paths.push_back(file.path);
    // No root: every file lands at the top level under its bare name.
    KxZip zip(archive);
    return zip.Pack(QString(), paths, kZipLevel) == 1 && zip.GetSkippedPaths().isEmpty() ? 1 : 0;
}

QString KxMailReport::SendResultTrace(int result)
{
    static const struct
    {
        int code;
        const char* name;
    } names[] = {{1, "USER_ABORT"},          {2, "MAIL FAILURE "},          {3, "LOGIN_FAILURE "},
                 {5, "INSUFFICIENT_MEMORY"}, {9, "TOO_MANY_FILES"},         {10, "TOO_MANY_RECIPIENTS"},
                 {11, "ATTACHMENT_NOT_FOUND"}, {12, "ATTACHMENT_OPEN_FAILURE"}, {14, "UNKNOWN_RECIPIENT"},
                 {15, "BAD_RECIPTYPE"},      {18, "TEXT_TOO_LARGE"},        {21, "AMBIGUOUS_RECIPIENT"},
                 {25, "INVALID_RECIPS"}};
    for (const auto& entry : names)
        if (entry.code == result)
            return QStringLiteral("MailDlg.SendEmail: ") + QLatin1String(entry.name);
    return QString();
}
