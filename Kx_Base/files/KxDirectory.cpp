// KxDirectory and KX_FILE_DATA on POSIX opendir/readdir and lstat. See KxDirectory.h.

#include "files/KxDirectory.h"

#include "files/KxFileFilter.h"
#include "files/KxFileName.h"
#include "platform/KxTrace.h"
#include "utilities/KxStrings.h"

#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace
{
template <class... A>
void TraceFileApi(const QString& format, const A&... args)
{
    kxw::Trace(format, args...);
}

// Folds one UTF-16 unit to one, so the result has the length of the input.
QString FoldUpper(const QString& text)
{
    QString folded(text.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(ToUpper(text.at(i).unicode()));
    return folded;
}

/// Whether two names are equal without case, as their upper-cased forms compare; the fold maps one character to
/// one, so names of other lengths differ without a look at their characters.
bool EqualFolded(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (ToUpper(a.at(i).unicode()) != ToUpper(b.at(i).unicode()))
            return false;
    return true;
}

// The order in which NTFS hands out the entries of a folder: by the upper-cased names, ordinal.
bool NtfsLess(const QString& a, const QString& b)
{
    const int folded = FoldUpper(a).compare(FoldUpper(b), Qt::CaseSensitive);
    if (folded != 0)
        return folded < 0;
    // Names that differ only in case fold alike; the exact comparison puts "A" before "a", so the
    // sorted order does not depend on the order readdir delivers.
    return a.compare(b, Qt::CaseSensitive) < 0;
}

KxFileTime FileTimeOf(const struct timespec& time)
{
    KxFileTime fileTime;
    // Ticks are 100 ns: 2 s and 500 ns give 20000005. The sum is signed, so times before 1970
    // count back from the epoch offset.
    const int64_t ticks = int64_t(time.tv_sec) * 10000000 + int64_t(time.tv_nsec) / 100;
    fileTime.ticks = uint64_t(int64_t(KxFileTime::kUnixEpochTicks) + ticks);
    return fileTime;
}

// Trailing separators are ignored: "/a/b//" gives "b". The root "/" gives an empty string, because
// its one separator is kept as the end and then stops the backward walk.
QString LastComponent(const QString& path)
{
    qsizetype end = path.size();
    while (end > 1 && path.at(end - 1) == QLatin1Char('/'))
        --end;
    qsizetype start = end;
    while (start > 0 && path.at(start - 1) != QLatin1Char('/'))
        --start;
    return path.mid(start, end - start);
}
} // namespace

// A null data pointer is allowed and makes this a plain existence test.
int KxFillFileData(const QString& path, KX_FILE_DATA* data)
{
    if (path.isEmpty())
        return 0;
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info;
    // lstat looks at the link itself, so a dangling link still counts as existing.
    if (::lstat(encoded.constData(), &info) != 0)
        return 0;
    uint32_t attributes = 0;
    if (S_ISLNK(info.st_mode))
    {
        // The link bit must be set before info is replaced by the target's data, which no longer
        // shows that the path was a link. A link to a folder thus ends with 0x400 and 0x10,
        // together 0x410. If stat fails, info keeps the link's own values.
        attributes |= KX_ATTR_REPARSE_POINT;
        struct stat target;
        if (::stat(encoded.constData(), &target) == 0)
            info = target;
    }
    // The name comes from the path given, so a link keeps its own name and is hidden by that name,
    // not by its target's.
    const QString name = LastComponent(path);
    if (S_ISDIR(info.st_mode))
        attributes |= KX_ATTR_DIRECTORY;
    if (name.startsWith(QLatin1Char('.')) && name != QLatin1String(".") && name != QLatin1String(".."))
        attributes |= KX_ATTR_HIDDEN;
    if (!(info.st_mode & S_IWUSR))
        attributes |= KX_ATTR_READONLY;
    if (data)
    {
        data->name = name;
        data->attributes = attributes;
        data->size = S_ISDIR(info.st_mode) ? 0.0 : double(info.st_size);
        data->lastWriteTime = FileTimeOf(info.st_mtim);
    }
    return 1;
}

// Decides from the cheapest case to the dearest: match-all masks, plain names, then patterns on
// folded copies. An empty mask matches nothing, unlike "*".
int KxMatchSearchMask(const QString& mask, const QString& name)
{
    if (mask.isEmpty() || name.isEmpty())
        return 0;
    if (mask == QLatin1String("*") || mask == QLatin1String("*.*"))
        return 1;
    // Without wildcards the mask is a name: equal without case, nothing more (no blank padding). A folder is
    // searched for one name entry by entry, so this case compares without making folded copies.
    if (!mask.contains(QLatin1Char('*')) && !mask.contains(QLatin1Char('?')) && !mask.endsWith(QLatin1Char('.')))
        return EqualFolded(mask, name) ? 1 : 0;
    const QString foldedMask = FoldUpper(mask);
    const QString foldedName = FoldUpper(name);
    // The added extension gives the mask's last dot something to meet: for "READ*.*" the name
    // "README" is tried as "README.X". A name that has an extension still fits, as "*" takes the
    // rest.
    if (foldedMask.endsWith(QLatin1String(".*")))
        return KxFileFilter::MatchPattern(foldedMask, foldedName + QStringLiteral(".X"));
    // For "*." a name with a dot is refused at once, and the others are matched against "*", the
    // mask without its dot.
    if (foldedMask.endsWith(QLatin1Char('.')))
    {
        if (foldedName.contains(QLatin1Char('.')))
            return 0;
        return KxFileFilter::MatchPattern(foldedMask.left(foldedMask.size() - 1), foldedName);
    }
    return KxFileFilter::MatchPattern(foldedMask, foldedName);
}

KxDirectory::KxDirectory(const QString& folder)
    : m_Folder(folder)
{
}

KxDirectory::~KxDirectory()
{
    Close();
}

// Drops only the names read and the position; folder, mask, filter and listing stay, so the next
// FindNext opens the same search again.
void KxDirectory::Close()
{
    m_Open = false;
    m_Names.clear();
    m_Next = 0;
}

void KxDirectory::SetFilter(unsigned kinds, int includeHidden)
{
    m_Kinds = kinds;
    m_IncludeHidden = includeHidden;
    Close();
}

// The mask is applied when the search opens, so names already collected under the old one have to
// be dropped.
void KxDirectory::SetFilter(const QString& mask)
{
    m_Mask = mask;
    Close();
}

bool KxDirectory::ReadNames(const QString& folder, const QString& mask, QStringList& names)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    // Traced before the result is checked, so a folder that fails to open also leaves a record,
    // with handle -1.
    TraceFileApi(QStringLiteral("FileAPI.KxDirectory.FindNext: Mask=%s hFind=%d"), folder + mask,
                 dir ? ::dirfd(dir) : -1);
    // On failure the caller's list is left as it was; it is cleared only once the folder is open.
    if (!dir)
        return false;
    names.clear();
    while (const dirent* entry = ::readdir(dir))
    {
        const QString name = QFile::decodeName(entry->d_name);
        if (KxMatchSearchMask(mask, name))
            names << name;
    }
    ::closedir(dir);
    // readdir promises no order, so the sort makes it repeatable.
    std::sort(names.begin(), names.end(), NtfsLess);
    return true;
}

void KxDirectory::UseListing(const QStringList& entries)
{
    // Only the address is kept, and it stays in use after Close: each restarted search filters the
    // same list again.
    m_Listing = &entries;
    Close();
}

bool KxDirectory::Open()
{
    // The separator is added once and stays in m_Folder, since FindNext joins folder and name
    // directly. back() needs a folder that is not empty, which FindNext checks before it calls
    // here.
    if (!IsDirSeparator(m_Folder.back()))
        m_Folder += QLatin1Char('/');
    if (m_Listing)
    {
        // The listing is sorted already; the matching entries keep its order.
        m_Names.clear();
        for (const QString& name : *m_Listing)
            if (KxMatchSearchMask(m_Mask, name))
                m_Names << name;
    }
    else if (!ReadNames(m_Folder, m_Mask, m_Names))
        return false;
    m_Next = 0;
    m_Open = true;
    return true;
}

// Opens the search on the first call, then goes through the collected names until one passes the
// filters. Attributes are fetched here, one entry per step, so they are as fresh as the call and
// not as old as the listing.
int KxDirectory::FindNext(KX_FILE_DATA* data)
{
    if (!m_Open)
    {
        if (m_Folder.isEmpty())
            return 0;
        if (!Open())
            return 0;
    }
    while (m_Next < m_Names.size())
    {
        // The position moves on before any test, so a skipped entry is not tried again.
        const QString name = m_Names.at(m_Next++);
        KX_FILE_DATA entry;
        if (!KxFillFileData(m_Folder + name, &entry))
            continue; // removed since the folder was read
        entry.name = name;
        const bool hiddenOk = m_IncludeHidden || !(entry.attributes & KX_ATTR_HIDDEN);
        if (entry.attributes & KX_ATTR_DIRECTORY)
        {
            // "." and ".." match a mask such as "*" and can be among the names, so they are
            // dropped here.
            if (!(m_Kinds & 1) || name == QLatin1String(".") || name == QLatin1String("..") || !hiddenOk)
                continue;
        }
        else
        {
            if (!(m_Kinds & 2))
                continue;
            // A file is traced before the hidden test, so the trace also names hidden files that
            // are then skipped.
            TraceFileApi(QStringLiteral("FileAPI.KxDirectory.FindNext: file %s found"), m_Folder + name);
            if (!hiddenOk)
                continue;
        }
        // With a null pointer the search still advances and reports that an entry was found.
        if (data)
            *data = entry;
        return 1;
    }
    // Closing at the end makes the next call list the folder anew, so a loop has to stop at the
    // first 0.
    Close();
    return 0;
}
