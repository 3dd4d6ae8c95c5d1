// KxDirFileOps: clipboard, hand-over of file jobs and the companion's replies of one directory pane.

#include "dirview/KxDirFileOps.h"

#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirJobRunner.h"
#include "dirview/KxDirSpace.h"
#include "files/KxFileAPI.h"
#include "files/KxZip.h"
#include "framework/KxNKCommand.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxTime.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMimeData>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cstdint>

namespace KxDirFileOpsText
{
const char* const kModule = "DirCore";

QString CleanFolder(const QString& folder)
{
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

bool IsWildName(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}
} // namespace KxDirFileOpsText

KxDirFileOps::KxDirFileOps(KxDirSpace& pane, KxFeedback& feedback, int paneNumber)
    : m_pane(pane), m_feedback(feedback), m_paneNumber(paneNumber)
{
}

QString KxDirFileOps::Folder() const
{
    return m_pane.GetFolderName(1);
}

int KxDirFileOps::CanChangeFiles() const
{
    return m_pane.IsFileSystem(0) && !m_pane.GetZipItem() && !m_pane.IsFindContainer();
}

int KxDirFileOps::CheckFileItem(const tagITEMINFO& item)
{
    if (item.Type < 0 && item.Type != KX_ITEM_FOLDER && item.Type != KX_ITEM_FOLDERLINK)
        return 1;
    const QFileInfo info(item.FullName);
    const bool there = item.Type == KX_ITEM_FOLDERLINK ? info.isSymLink()
                       : item.Type == KX_ITEM_FOLDER   ? info.isDir()
                                                       : (info.exists() || info.isSymLink());
    if (there)
        return 1;
    const std::int64_t answer = m_feedback.Ask(QString::fromLatin1(KxDirFileOpsText::kModule), 0, 1075, 0,
                                               kxframework::Text(2106), item.DispName);
    if (answer == 1)
        m_pane.Refresh(QString(), 0, 1);
    return 0;
}

QStringList KxDirFileOps::ConcatenateFileNames(int mark, int withFolders)
{
    QStringList names;
    if (!m_pane.IsFileSystem(0))
        return names;
    KxDirCore& core = *m_pane.GetDirCore();
    const bool inArchive = m_pane.GetZipItem() != nullptr;
    for (int row = 0; row < core.GetItemCount(); ++row) {
        tagITEMINFO* item = core.GetItem(row);
        if (!core.IsSelected(row))
            continue;
        // A folder shortcut goes with the folders as the link itself (its target is never copied or removed).
        if (item->Type < 0 && !((item->Type == KX_ITEM_FOLDER || item->Type == KX_ITEM_FOLDERLINK) && withFolders))
            continue;
        if (!inArchive && !CheckFileItem(*item))
            return {};
        if (mark)
            item->Cut = 1;
        QString name = item->FullName;
        if (item->Type == KX_ITEM_FOLDERLINK)
            while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
                name.chop(1); // the link, not the folder it leads to
        names.append(name);
    }
    return names;
}

QMimeData* KxDirFileOps::MakeDropData(const QStringList& paths, int cut)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    if (cut)
        data->setData(QString::fromLatin1(kCutMimeType), QByteArrayLiteral("1"));
    return data;
}

QStringList KxDirFileOps::PathsOf(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.append(QDir::cleanPath(url.toLocalFile()));
    return paths;
}

int KxDirFileOps::IsCutData(const QMimeData* data)
{
    return data && data->data(QString::fromLatin1(kCutMimeType)) == QByteArrayLiteral("1") ? 1 : 0;
}

int KxDirFileOps::OnCopy(QClipboard& clipboard)
{
    if (m_pane.GetZipItem())
        return 0;
    const QStringList names = ConcatenateFileNames(0, 1);
    if (names.isEmpty())
        return 0;
    clipboard.setMimeData(MakeDropData(names, 0));
    ClearCutMarks();
    return 1;
}

int KxDirFileOps::OnCut(QClipboard& clipboard)
{
    if (!CanChangeFiles())
        return 0;
    ClearCutMarks();
    const QStringList names = ConcatenateFileNames(1, 1);
    if (names.isEmpty())
        return 0;
    clipboard.setMimeData(MakeDropData(names, 1));
    return 1;
}

QString KxDirFileOps::ListText() const
{
    const KxDirCore& core = *m_pane.GetDirCore();
    int selected = 0;
    for (int row = 0; row < core.GetItemCount(); ++row)
        selected += core.IsSelected(row);
    QString text;
    KxTime time;
    for (int row = 0; row < core.GetItemCount(); ++row) {
        const tagITEMINFO* item = core.GetItem(row);
        if (selected >= 2 ? !core.IsSelected(row) : (item->Type == KX_ITEM_UPDIR || item->Type == KX_ITEM_DRIVE))
            continue;
        const QString size = item->Type < 0 ? QStringLiteral("Dir") : KxFileAPI::FormatSize(item->Size, 1, core.GetShowKB());
        text += item->DispName + QLatin1Char('\t') + size + QLatin1Char('\t') + time.FormatFileTime(item->Time) +
                QStringLiteral("\r\n");
    }
    return text;
}

int KxDirFileOps::OnListToClipboard(QClipboard& clipboard)
{
    const QString text = ListText();
    if (text.isEmpty())
        return 0;
    clipboard.setText(text);
    return 1;
}

int KxDirFileOps::ClearCutMarks()
{
    int any = 0;
    for (tagITEMINFO* item : m_pane.GetDirCore()->GetRows()) {
        any |= item->Cut;
        item->Cut = 0;
    }
    return any;
}

int KxDirFileOps::OnPaste(QClipboard& clipboard)
{
    if (!CanChangeFiles())
        return 0;
    const QMimeData* data = clipboard.mimeData();
    const QStringList paths = PathsOf(data);
    if (paths.isEmpty())
        return 0;
    KxDirCore& core = *m_pane.GetDirCore();
    const int allowed = core.IsRefreshAllowed();
    core.SetRefreshAllowed(0);
    const int cut = IsCutData(data);
    const int sent = CopyClipFiles(paths, -1, 0, cut);
    core.SetRefreshAllowed(allowed);
    if (sent && cut)
        clipboard.clear(); // the cut files are on their way: a second paste would find nothing
    return sent;
}

int KxDirFileOps::CanPaste(const QClipboard& clipboard) const
{
    return CanChangeFiles() && !PathsOf(clipboard.mimeData()).isEmpty() ? 1 : 0;
}

QString KxDirFileOps::TargetOfRow(int targetRow, int& stop) const
{
    stop = 0;
    const QString folder = Folder();
    const tagITEMINFO* item = targetRow >= 0 ? m_pane.GetDirCore()->GetItem(targetRow) : nullptr;
    if (!item)
        return folder;
    if (item->Type == KX_ITEM_FOLDER)
        return QDir(folder).filePath(QFileInfo(item->FullName).fileName()) + QLatin1Char('/');
    if (item->Type != KX_ITEM_UPDIR)
        return folder;
    QDir parent(folder);
    if (!parent.cdUp()) {
        stop = 1;
        return QString();
    }
    return parent.absolutePath().endsWith(QLatin1Char('/')) ? parent.absolutePath()
                                                             : parent.absolutePath() + QLatin1Char('/');
}

int KxDirFileOps::CopyClipFiles(const QStringList& paths, int targetRow, int dropped, int move)
{
    if (paths.isEmpty())
        return 0;
    int stop = 0;
    const QString target = TargetOfRow(targetRow, stop);
    if (stop || target.isEmpty())
        return 0;
    const QString source = QFileInfo(paths.first()).absolutePath() + QLatin1Char('/');
    if (!QFileInfo(source).isDir() || !QFileInfo(target).isDir() || !QFileInfo(target).isWritable()) {
        m_feedback.Ask(QString::fromLatin1(KxDirFileOpsText::kModule), 0, 1075, 0, kxframework::Text(2090));
        return 0;
    }
    const bool sameFolder = KxDirFileOpsText::CleanFolder(source) == KxDirFileOpsText::CleanFolder(target);
    bool intoItself = false;
    for (const QString& path : paths)
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink() && KxDirJobRunner::IsSameOrBelow(target, path))
            intoItself = true;
    if ((dropped && sameFolder) || intoItself) {
        m_feedback.Ask(QString::fromLatin1(KxDirFileOpsText::kModule), 0, 1075, 0, kxframework::Text(2082));
        return 0;
    }
    if (!move && !HasRoom(paths, target))
        return 0;
    KxNKCommand command = KxNKCommand::Copy(m_paneNumber, 0, move ? 1 : 0, source, target, QStringLiteral("*.*"));
    command.SetField(KxNKCommand::kReservedOrItems, QStringLiteral("1"));
    for (const QString& path : paths)
        command.AddPath(path);
    return command.Send(m_feedback);
}

int KxDirFileOps::CanDropFiles(const QStringList& paths, int targetRow, int fromThisList)
{
    if (paths.isEmpty() || !m_pane.IsFileSystem(0))
        return 0;
    const tagITEMINFO* item = targetRow >= 0 ? m_pane.GetDirCore()->GetItem(targetRow) : nullptr;
    const bool ontoFolder = item && (item->Type == KX_ITEM_FOLDER || (item->Type == KX_ITEM_UPDIR && !m_pane.IsRootDir()));
    int stop = 0;
    const QString target = TargetOfRow(ontoFolder ? targetRow : -1, stop);
    if (stop || target.isEmpty())
        return 0;
    for (const QString& path : paths)
        if (KxDirJobRunner::IsSameOrBelow(target, path))
            return 0;
    const QString source = QFileInfo(paths.first()).absolutePath();
    if (KxDirFileOpsText::CleanFolder(source) == KxDirFileOpsText::CleanFolder(target))
        return 0;
    return ontoFolder || !fromThisList ? 1 : 0;
}

int KxDirFileOps::DropFiles(const QStringList& paths, int targetRow, int move)
{
    if (m_pane.GetZipItem()) {
        m_feedback.Ask(QString::fromLatin1(KxDirFileOpsText::kModule), 0, 1050, 0, kxframework::Text(1003));
        return 0;
    }
    const tagITEMINFO* item = targetRow >= 0 ? m_pane.GetDirCore()->GetItem(targetRow) : nullptr;
    const bool ontoFolder = item && (item->Type == KX_ITEM_FOLDER || item->Type == KX_ITEM_UPDIR);
    KxDirCore& core = *m_pane.GetDirCore();
    const int allowed = core.IsRefreshAllowed();
    core.SetRefreshAllowed(0);
    const int sent = CopyClipFiles(paths, ontoFolder ? targetRow : -1, 1, move);
    core.SetRefreshAllowed(allowed);
    return sent;
}

int KxDirFileOps::HasRoom(const QStringList& paths, const QString& target)
{
    double total = 0.0;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink()) {
            uint32_t counts[4] = {0, 0, 0, 0};
            double bytes = 0.0;
            KxFileAPI::CountFilesInDir(path, counts, &bytes);
            total += bytes;
        } else if (info.size() > 0.5) {
            total += double(info.size());
        }
    }
    const double space = KxFileAPI::SpaceOnPath(target, 0);
    if (total < space)
        return 1;
    return m_feedback.Ask(QString::fromLatin1(KxDirFileOpsText::kModule), 0, 1075, 0, kxframework::Text(2083),
                          KxFileAPI::FormatSize(total), KxFileAPI::FormatSize(space)) == -2
               ? 1
               : 0;
}

int KxDirFileOps::CheckTypedName(const QString& name)
{
    if (KxDirJobRunner::IsPlainName(name))
        return 1;
    m_feedback.Ask(QString::fromLatin1(KxDirFileOpsText::kModule), 0, 1075, 0, kxframework::Text(2094), name);
    return 0;
}

int KxDirFileOps::Rename(int row, const QString& newName)
{
    if (!CanChangeFiles())
        return Nothing;
    const tagITEMINFO* item = m_pane.GetDirCore()->GetItem(row);
    if (!item || (item->Type != KX_ITEM_FOLDER && item->Type < 0) || !CheckFileItem(*item))
        return Nothing;
    const QString oldName = QFileInfo(item->FullName).fileName();
    if (newName == oldName)
        return Nothing;
    if (KxDirFileOpsText::IsWildName(newName) || !CheckTypedName(newName))
        return AskAgain;
    const bool caseOnly = newName.compare(oldName, Qt::CaseInsensitive) == 0;
    return Send({QStringLiteral("3"), QString::number(m_paneNumber), WindowField(), item->FullName, Folder(),
                 newName, caseOnly ? QStringLiteral("1") : QStringLiteral("0")})
               ? Done
               : Nothing;
}

int KxDirFileOps::NewFile(const QString& name)
{
    if (!CanChangeFiles())
        return Nothing;
    if (!CheckTypedName(name))
        return AskAgain;
    const QFileInfo info(QDir(Folder()).filePath(name));
    if (info.exists() || info.isSymLink()) {
        m_pane.Refresh(QString(), 0, 1);
        m_pane.GetDirCore()->SelectItem(name, 1, 0, 0);
        m_feedback.Ask(QString::fromLatin1(KxDirFileOpsText::kModule), 1220, 1075, 0,
                       info.isDir() ? kxframework::Text(2089) : kxframework::Text(2112), name);
        return AskAgain;
    }
    return Send({QStringLiteral("2"), QString::number(m_paneNumber), WindowField(), QStringLiteral("1"), Folder(),
                 name})
               ? Done
               : Nothing;
}

QString KxDirFileOps::TemplateFolder()
{
    const QString home = QDir::homePath();
    QFile settings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QStringLiteral("/user-dirs.dirs"));
    if (settings.open(QIODevice::ReadOnly | QIODevice::Text)) {
        static const QRegularExpression entry(QStringLiteral("^\\s*XDG_TEMPLATES_DIR\\s*=\\s*\"([^\"]*)\""));
        while (!settings.atEnd()) {
            const QRegularExpressionMatch match = entry.match(QString::fromUtf8(settings.readLine()));
            if (!match.hasMatch())
                continue;
            QString folder = match.captured(1);
            folder.replace(QStringLiteral("$HOME"), home);
            if (!QDir::isAbsolutePath(folder))
                break;
            // The home folder itself switches the templates off.
            return QDir::cleanPath(folder) == QDir::cleanPath(home) ? QString() : QDir::cleanPath(folder);
        }
    }
    return home + QStringLiteral("/Templates");
}

QStringList KxDirFileOps::Templates()
{
    QStringList paths;
    const QString folder = TemplateFolder();
    if (folder.isEmpty())
        return paths;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : entries)
        paths.append(info.absoluteFilePath());
    return paths;
}

int KxDirFileOps::NewFromTemplate(const QString& templatePath, QString& name)
{
    const QFileInfo source(templatePath);
    if (!CanChangeFiles() || !source.isFile())
        return 0;
    const QString base = source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    const QDir folder(Folder());
    auto taken = [&folder](const QString& candidate) {
        const QFileInfo info(folder.filePath(candidate));
        return info.exists() || info.isSymLink();
    };
    name = source.fileName();
    for (int number = 2; taken(name); ++number)
        name = base + QStringLiteral(" (%1)").arg(number) + suffix;
    KxNKCommand command = KxNKCommand::Copy(m_paneNumber, 0, 0, source.absolutePath() + QLatin1Char('/'), Folder(), name);
    command.AddPath(source.absoluteFilePath());
    return command.Send(m_feedback);
}

int KxDirFileOps::MakeSubDir(const QString& name)
{
    if (!m_pane.CanMakeSubDir())
        return Nothing;
    if (!CheckTypedName(name))
        return AskAgain;
    const int made = m_pane.MakeSubDir(name, &m_feedback);
    return made < 0 ? AskAgain : (made ? Done : Nothing);
}

int KxDirFileOps::DeleteFound()
{
    if (!m_pane.IsFindContainer())
        return 0;
    KxDirCore& core = *m_pane.GetDirCore();
    const QStringList names = ConcatenateFileNames(0, 1);
    if (names.isEmpty())
        return 0;
    if (m_feedback.Ask(QString::fromLatin1(KxDirFileOpsText::kModule), 0, 1075, 0, kxframework::Text(2093),
                       int(names.size())) != 1)
        return 0;
    const int count = core.GetItemCount();
    QString following = count > 0 ? core.GetItem(0)->FullName : QString();
    for (int row = 0; row < count - 1; ++row)
        if (core.IsSelected(row))
            following = core.GetItem(row + 1)->FullName;
    int moved = 0;
    for (const QString& path : names) {
        if (!KxFileAPI::MoveToTrash(path)) {
            m_feedback.Ask(QString::fromLatin1(KxDirFileOpsText::kModule), 0, 1075, 0, kxframework::Text(2114), path);
            continue;
        }
        ++moved;
        m_pane.RemoveFindFile(path);
    }
    for (int row = 0; row < core.GetItemCount(); ++row)
        if (core.GetItem(row)->FullName == following) {
            core.SelectItemById(row, 0);
            break;
        }
    return moved;
}

QString KxDirFileOps::TempFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        return QString();
    const QString folder = cache + QStringLiteral("/_nk/");
    if (!QDir().mkpath(folder))
        return QString();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

void KxDirFileOps::EmptyTempFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty())
        QDir(cache + QStringLiteral("/_nk")).removeRecursively();
}

int KxDirFileOps::UnZipToTemp(const QString& entry, QString& path)
{
    KxZip* zip = m_pane.GetZipItem();
    const QString folder = TempFolder();
    if (!zip || folder.isEmpty())
        return 0;
    const QMap<QString, int> selection{{entry, 0}};
    zip->SetFeedback(&m_feedback);
    const int extracted = zip->Extract(folder, &selection, 1);
    zip->SetFeedback(nullptr);
    if (!extracted)
        return 0;
    if (entry.isEmpty())
        return NameTheContent(zip->GetFileName(0), folder, path);
    for (const QString& candidate : {QDir(folder).filePath(entry), folder + QFileInfo(entry).fileName()}) {
        if (QFileInfo(candidate).isFile() && KxDirJobRunner::IsSameOrBelow(candidate, folder)) {
            path = QDir::cleanPath(candidate);
            return 1;
        }
    }
    return 0;
}

int KxDirFileOps::NameTheContent(const QString& archive, const QString& folder, QString& path)
{
    // Extraction writes the item without a path under a fixed name; the program it is opened with gets it under
    // the name its row shows, whose suffix tells what the file is. An earlier copy of that name is replaced.
    const QString named = folder + KxDirSpace::ContentName(archive);
    const QString extracted = folder + KxZip::ContentFileName();
    if (named != extracted) {
        QFile::remove(named);
        if (!QFile::rename(extracted, named))
            return 0;
    }
    path = QDir::cleanPath(named);
    return 1;
}

int KxDirFileOps::HandleReply(const QStringList& fields)
{
    if (fields.size() < 4)
        return 1;
    const QString folder = KxDirFileOpsText::CleanFolder(Folder());
    const QString operation = fields[1];
    if (operation == QLatin1String("0")) {
        const bool source = KxDirFileOpsText::CleanFolder(fields[3]) == folder;
        const bool target = fields.size() > 4 && !fields[4].isEmpty() && KxDirFileOpsText::CleanFolder(fields[4]) == folder;
        if (source || target)
            m_pane.Refresh(QString(), 0, 1);
        return 1;
    }
    if (operation == QLatin1String("1")) {
        if (fields.size() < 6 || KxDirFileOpsText::CleanFolder(fields[5]) != folder)
            return 1;
        m_pane.Refresh(QString(), 0, 1);
        KxDirCore& core = *m_pane.GetDirCore();
        if (core.GetItemCount() == 0)
            return 1;
        const int row = std::clamp(fields[3].toInt() - fields[4].toInt() + 1, 0, core.GetItemCount() - 1);
        core.SelectItem(core.GetItem(row)->DispName, 1, 0, 0);
        return 1;
    }
    if (KxDirFileOpsText::CleanFolder(fields[3]) == folder)
        m_pane.Refresh(fields.size() > 4 ? fields[4] : QString(), 0, 1);
    return 1;
}

int KxDirFileOps::Send(const QStringList& fields)
{
    return KxNKCommand::FromFields(fields).Send(m_feedback);
}

QString KxDirFileOps::WindowField() const
{
    return QStringLiteral("0x00000000");
}
