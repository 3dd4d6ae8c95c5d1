// KxPathName. Linux forms of drives, UNC paths and the working folder: see KxPathName.h.

#include "files/KxPathName.h"

#include "files/KxFileName.h"
#include "files/KxFolders.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QDir>

namespace
{
// One provider for the whole process; while it is set, neither the folders object nor QDir is
// asked.
KxPathName::WorkingFolderProvider g_WorkingFolderProvider = nullptr;

QString RemoveTrailingWhiteSpacePathName(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

QString WorkingFolder()
{
    QString folder;
    if (g_WorkingFolderProvider)
        folder = g_WorkingFolderProvider();
    else if (KxServices::IsInstalled()) {
        // KxFolders::GetCurrentDir (working folder, with separator) of the program's folders. The
        // guard keeps a folders object that is being made (and itself uses paths) from asking again.
        static thread_local bool asking = false;
        // A nested request on the same thread skips the folders object and takes QDir's folder.
        // The flag is per thread, so other threads still ask normally.
        if (!asking)
        {
            asking = true;
            if (KxFolders* folders = KxServices::Get().GetFolders())
                folder = folders->GetCurrentDir(0, 1);
            asking = false;
        }
        if (folder.isEmpty())
            folder = QDir::currentPath();
    }
    if (!folder.isEmpty() && !IsDirSeparator(folder.back()))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

KxPathName::WorkingFolderProvider KxPathName::SetWorkingFolderProvider(WorkingFolderProvider provider)
{
    const WorkingFolderProvider previous = g_WorkingFolderProvider;
    g_WorkingFolderProvider = provider;
    // The former provider is handed back so that a caller can restore it.
    return previous;
}

KxPathName::KxPathName(const QString& path, int trusted, int folderFlag)
    : m_App(QCoreApplication::instance())
{
    SetName(path, trusted, folderFlag);
}

int KxPathName::SetName(const QString& path, int trusted, int folderFlag)
{
    // Both flags are cached findings about m_Path and must fall before it can change. A null path
    // keeps the old text but has it trimmed and checked again on next use.
    m_Trimmed = 0;
    m_Valid = 0;
    if (path.isNull())
        return 0;

    bool haveFolder = true;
    QString folderText;
    if (folderFlag)
        folderText = path;
    else
    {
        qsizetype sep = path.size() - 1;
        while (sep >= 0 && !IsDirSeparator(path.at(sep)))
            --sep;
        if (sep < 0)
            haveFolder = false; // a bare file name: the path stays as it was
        else if (sep == 0)
            folderText = path.left(1); // "/name": the folder is the root
        else
            folderText = path.left(sep);
    }

    int result = 1;
    if (haveFolder)
    {
        // The first text is stored as it is, even a relative one; IsValid refuses that later
        // unless it was set as trusted.
        if (m_Path.isEmpty())
            m_Path = folderText;
        else
        {
            // The temporary object decides between replacing and extending. On "/a/b/", the text
            // "/x" gives "/x/", while "x" is resolved to "/a/b/x/".
            KxPathName temporary(folderText, 0, 1);
            if (temporary.IsDrive() || temporary.IsUNC() || temporary.IsValid())
                m_Path = temporary.GetName(-1, 1, 0);
            else
                result = ResolveRelative(folderText);
        }
    }

    // A single character is enough only for the root "/".
    if (m_Path.isEmpty() || (m_Path.size() < 2 && !IsDirSeparator(m_Path.at(0))))
        return 0;
    if (!IsDirSeparator(m_Path.back()))
        m_Path += QLatin1Char('/');
    // Tested after the separator is added, so that even a failed resolution leaves a path ending
    // in a separator, as the level counting expects.
    if (!result)
        return 0;
    // A trusted path skips both Trim and the check in IsValid, so white space or a bad folder name
    // in it stays unnoticed.
    m_Trimmed = trusted ? 1 : 0;
    m_Valid = trusted ? 1 : 0;
    return 1;
}

void KxPathName::Trim()
{
    if (m_Trimmed)
        return;
    // Each segment is taken over whole, without its trailing white space, instead of being gathered character by
    // character: the folders of every table are trimmed several times whenever a table is made.
    QString rebuilt;
    rebuilt.reserve(m_Path.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < m_Path.size(); ++i)
    {
        if (!IsDirSeparator(m_Path.at(i)))
            continue;
        qsizetype end = i;
        while (end > start && m_Path.at(end - 1).isSpace())
            --end;
        // An empty segment is dropped, except at the beginning: "/a //b/" becomes "/a/b/", but
        // "//srv/share/" keeps both leading separators.
        if (end > start)
        {
            rebuilt += QStringView(m_Path).sliced(start, end - start);
            rebuilt += QLatin1Char('/');
        }
        else if (rebuilt.size() <= 1)
            rebuilt += QLatin1Char('/'); // the "//" of a UNC path, the leading "/" of a rooted path
        start = i + 1;
    }
    // Text after the last separator is dropped.
    m_Path = rebuilt;
    m_Trimmed = 1;
}

// The level is the number of folders below the root: "/" has 0, "/a/b/" has 2, and "//srv/share/"
// has 0 because server and share belong to the root. The path is counted as it stands, without
// trimming.
int KxPathName::GetLevel() const
{
    if (m_Path.isEmpty())
        return -1;
    int separators = 0;
    for (const QChar c : m_Path)
        separators += IsDirSeparator(c);
    return separators - (IsUNC(m_Path) ? 4 : 1);
}

qsizetype KxPathName::SeparatorOfLevel(int level) const
{
    // Starting at -3 makes the fourth separator of a UNC path, the one after the share, level 0.
    // This must stay in step with GetLevel and IsValid.
    int number = IsUNC(m_Path) ? -3 : 0;
    for (qsizetype i = 0; i < m_Path.size(); ++i)
    {
        if (!IsDirSeparator(m_Path.at(i)))
            continue;
        if (number == level)
            return i;
        ++number;
    }
    return -1;
}

QString KxPathName::GetName(int level, int withSeparator, int maxLength)
{
    Trim();
    // The working folder is stored, not just returned: later calls give the same folder even if
    // the working folder has changed since.
    if (m_Path.isEmpty())
        m_Path = WorkingFolder();

    QString result = m_Path;
    if (level >= 0)
    {
        const qsizetype sep = SeparatorOfLevel(level);
        // A level deeper than the path leaves the whole path as the result. For "/a/b/", level 1
        // gives "/a/".
        if (sep >= 0)
            result = m_Path.left(sep + 1);
    }
    // The text ends in a separator here, so one character is cut; the root "/" becomes empty.
    if (!withSeparator && !result.isEmpty())
        result.chop(1);

    if (maxLength > 0 && result.size() > maxLength)
    {
        const int m = maxLength;
        if (m > 6)
        {
            const int tail = m / 3 > 3 ? m / 3 - 3 : 0;
            result = result.left(m - m / 3) + QStringLiteral("...") + (tail > 0 ? result.right(tail) : QString());
        }
        else if (m - 3 > 0)
            result = result.left(m - 3) + QStringLiteral("...");
        else
            result = QString(m, QLatin1Char('.'));
    }
    return result;
}

QString KxPathName::GetPart(int level, int withSeparator)
{
    if (level <= 0)
        return GetName(0, withSeparator, 0);
    GetName(-1, 1, 0); // trims and fills an empty path
    const qsizetype from = SeparatorOfLevel(level - 1);
    const qsizetype to = SeparatorOfLevel(level);
    // A level beyond the path gives a null text. For "/a/b/", level 2 lies between the separators
    // at positions 2 and 4, which gives "b".
    if (from < 0 || to < 0)
        return QString();
    return m_Path.mid(from + 1, to - from - 1 + (withSeparator ? 1 : 0));
}

QString KxPathName::GetPrevPart(int level, int withSeparator)
{
    // A negative level must not reach GetName, which would take it as a request for the whole
    // path.
    if (level <= 0)
        return GetName(0, withSeparator, 0);
    return GetName(level, withSeparator, 0);
}

int KxPathName::IsDrive(const QString& text)
{
    if (text.isEmpty() || !IsDirSeparator(text.at(0)))
        return 0;
    // One leading separator makes a drive, two do not: "/home" is one, "//srv" and "home" are not.
    return text.size() > 1 && IsDirSeparator(text.at(1)) ? 0 : 1;
}

int KxPathName::IsDriveToG(const QString& text)
{
    return IsDrive(text);
}

int KxPathName::IsUNC(const QString& text)
{
    return text.size() >= 2 && IsDirSeparator(text.at(0)) && text.at(0) == text.at(1) ? 1 : 0;
}

int KxPathName::IsDrive()
{
    Trim();
    return IsDrive(m_Path);
}

int KxPathName::IsValid()
{
    if (m_Valid)
        return 1;
    // Unlike GetName, this does not put the working folder into an empty path.
    if (m_Path.isEmpty())
        return 0;
    Trim();
    if (m_Path.isEmpty() || !(IsDrive(m_Path) || IsUNC(m_Path)))
        return 0;
    // Every folder name below the root, each between the separator of its level and the one before: one walk along
    // the path instead of looking for both separators of every level from its start.
    const int levels = GetLevel();
    int number = IsUNC(m_Path) ? -3 : 0; // of the next separator, counted as SeparatorOfLevel counts them
    qsizetype previous = -1;
    for (qsizetype i = 0; i < m_Path.size(); ++i)
    {
        if (!IsDirSeparator(m_Path.at(i)))
            continue;
        // Only folders below the root are checked as names; server and share have numbers below 1
        // and are passed over. In "/a/b/", the separators numbered 1 and 2 close the parts "a" and
        // "b".
        if (number >= 1 && number <= levels)
        {
            KxFileName part(m_Path.mid(previous + 1, i - previous - 1), 0);
            if (!part.IsValid())
                return 0;
        }
        ++number;
        previous = i;
    }
    m_Valid = 1;
    return 1;
}

int KxPathName::ResolveRelative(const QString& relative)
{
    // A relative text needs a valid base. The last segment takes effect only when a separator
    // follows it, so one is added below where it is absent.
    if (!IsValid())
        return 0;
    QString r = RemoveTrailingWhiteSpacePathName(relative);
    if (r.isEmpty() || !IsDirSeparator(r.back()))
        r += QLatin1Char('/');
    if (IsUNC(r))
    {
        m_Path = r;
        m_Trimmed = 0;
        return 1;
    }
    if (IsDirSeparator(r.at(0)))
    {
        // The new text has not been trimmed yet, so the flag has to fall with the change.
        m_Path = GetRoot(0) + r;
        m_Trimmed = 0;
        return 1;
    }

    int result = 1;
    QString segment;
    for (const QChar c : std::as_const(r))
    {
        if (!IsDirSeparator(c))
        {
            segment += c;
            continue;
        }
        if (segment.isEmpty())
            continue;
        bool onlyDots = true;
        for (const QChar s : std::as_const(segment))
            onlyDots = onlyDots && s == QLatin1Char('.');
        if (onlyDots)
        {
            // One dot stays, and each further dot goes up one level: from "/a/b/" with level 2,
            // ".." leads to level 1, "/a/", and "..." to the root.
            const int target = GetLevel() - int(segment.size() - 1);
            if (target < 0)
            {
                // Going above the root stops there and makes the result 0, but the remaining
                // segments are still applied: "../../x" from "/a/" ends as "/x/" with result 0.
                m_Path = GetName(0, 1, 0);
                result = 0;
            }
            else
                m_Path = GetName(target, 1, 0);
        }
        else
            m_Path += segment + QLatin1Char('/');
        segment.clear();
    }
    return result;
}
