// KxFileFind: walk, criteria, text search and archive scanning of the file find.

#include "files/KxFileFind.h"

#include "files/KxFileAPI.h"
#include "files/KxFileFilter.h"
#include "files/KxZip.h"
#include "platform/KxFormat.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxStrings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <climits>
#include <cmath>
#include <sys/stat.h>

namespace
{
// Searches folder trees and the contents of archives for entries that meet the criteria, and hands
// each hit to the sink. Run picks the root folders and SearchFolder walks them recursively,
// passing each file to SearchEntry. SearchArchive unpacks an archive into a temporary folder and
// calls SearchFolder on it with a new Level, which maps the temporary paths back to shown ones. A
// result of 0 travels up through all of them and means cancelled; -1 from SearchEntry ends only
// the current folder. The counters and the cancel flag belong to one Run, which resets them.
constexpr qint64 kBlockBytes = 64000;  // about 32000 characters of UTF-16

// These types are at the same time the text numbers that Location uses for the name of the
// document kind.
bool IsDocument(unsigned type)
{
    return type >= 1204 && type <= 1206;
}

bool IsPacked(unsigned type)
{
    return type > 0 && type < 100;
}

// 0 when the path cannot be read; EnterFolder then treats it like a folder on another mount.
std::uint64_t DeviceOf(const QString& path)
{
    struct stat status{};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? std::uint64_t(status.st_dev) : 0;
}

/// File systems that hold no user files (kernel views, device nodes); never searched.
bool IsVirtualFileSystem(const QString& path)
{
    static const QStringList kVirtual = {
        QStringLiteral("proc"),     QStringLiteral("sysfs"),      QStringLiteral("devtmpfs"),
        QStringLiteral("devpts"),   QStringLiteral("cgroup"),     QStringLiteral("cgroup2"),
        QStringLiteral("securityfs"), QStringLiteral("debugfs"),  QStringLiteral("tracefs"),
        QStringLiteral("pstore"),   QStringLiteral("bpf"),        QStringLiteral("configfs"),
        QStringLiteral("fusectl"),  QStringLiteral("mqueue"),     QStringLiteral("hugetlbfs"),
        QStringLiteral("autofs"),   QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs")};
    return kVirtual.contains(QString::fromLatin1(QStorageInfo(path).fileSystemType()));
}

/// Decodes a file block by block in one encoding; multi-byte sequences split between blocks are kept.
class BlockDecoder
{
public:
    explicit BlockDecoder(int encoding) : m_encoding(encoding)
    {
        if (encoding == 1)
            m_decoder = QStringDecoder(QStringDecoder::Utf8);
        else if (encoding == 2)
            m_decoder = QStringDecoder(QStringDecoder::Utf16LE);
        else if (encoding == 3)
            m_decoder = QStringDecoder(QStringDecoder::Utf16BE);
    }
    QString Decode(const QByteArray& bytes)
    {
        // For these encodings the decoder remembers an incomplete sequence at the end of a block,
        // so one object must get all blocks of a file in order.
        if (m_encoding >= 1 && m_encoding <= 3)
            return m_decoder.decode(bytes);
        return DecodeCodePage(bytes, unsigned(GetCodePageID(m_encoding)));
    }

private:
    int m_encoding;
    QStringDecoder m_decoder;
};
} // namespace

KxFileFind::KxFileFind(const KxFindCriteria& criteria) : m_criteria(criteria) {}

// Counts local days from 31 December 1949 as 0, the fraction being the time of day: 1.25 is 1
// January 1950, 06:00. Rounding down keeps the fraction positive for earlier dates: -0.25 gives
// day -1 and 0.75, which is 30 December 1949, 18:00.
KxFileTime KxFileFind::FileTimeOfDays(double dayCount)
{
    const double days = std::floor(dayCount);
    const QDateTime local(QDate(1949, 12, 31).addDays(qint64(days)), QTime(0, 0));
    const qint64 seconds = qint64(std::llround((dayCount - days) * 86400.0));
    return KxFileTime::FromUnixSeconds(local.addSecs(seconds).toSecsSinceEpoch());
}

// The reverse of FileTimeOfDays, in local time as well: 1 January 1950, 06:00 gives 1 + 0.25.
double KxFileFind::DaysOfFileTime(const KxFileTime& fileTime)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(fileTime.ToUnixSeconds()).toLocalTime();
    const double days = double(QDate(1949, 12, 31).daysTo(local.date()));
    return days + local.time().msecsSinceStartOfDay() / 86400000.0;
}

// 0 when the limits can be met, else 1193 for the sizes or 1194 for the times. Equal limits are
// refused too. Run does not call this, so the caller has to ask beforehand.
int KxFileFind::CheckCriteria() const
{
    if (m_criteria.larger && m_criteria.smaller && m_criteria.upperSize <= m_criteria.lowerSize)
        return 1193;
    if (m_criteria.later && m_criteria.earlier && m_criteria.laterThan.ticks >= m_criteria.earlierThan.ticks)
        return 1194;
    return 0;
}

// A folder has neither a size to compare nor a text to search, so such a criterion keeps folder
// names out of the result. A text criterion with an empty search text does not count.
int KxFileFind::MatchesFolderNames() const
{
    if (!m_criteria.folderNames || m_criteria.larger || m_criteria.smaller)
        return 0;
    return m_criteria.text && !m_criteria.searchText.isEmpty() ? 0 : 1;
}

int KxFileFind::MatchEntry(const KX_FILE_DATA& entry) const
{
    if (!KxFileFilter(m_criteria.filter).MatchFile(entry.name))
        return 0;
    // An entry without a write time passes both time limits.
    if (entry.lastWriteTime.ticks != 0) {
        if (m_criteria.later && entry.lastWriteTime.ticks < m_criteria.laterThan.ticks)
            return 0;
        if (m_criteria.earlier && entry.lastWriteTime.ticks > m_criteria.earlierThan.ticks)
            return 0;
    }
    // Folders leave before the size tests, which apply to files only.
    if (entry.attributes & KX_ATTR_DIRECTORY)
        return 1;
    // Both size limits are inclusive: with a lower limit of 1000, 1000 passes and 999 does not.
    if (m_criteria.larger && entry.size < double(m_criteria.lowerSize) - 0.01)
        return 0;
    if (m_criteria.smaller && entry.size > double(m_criteria.upperSize) + 0.01)
        return 0;
    return 1;
}

int KxFileFind::FindText(const QString& path, unsigned type) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int encoding = GetFileEncoding(path);
    // The later rule wins: the detected encoding gives way to dosText, and this to the fixed
    // encoding of the XML parts of a document.
    if (m_criteria.dosText)
        encoding = 4;
    if (IsDocument(type) && path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        encoding = 1;
    QString pattern = m_criteria.searchText;
    if (m_criteria.interpretCodes) {
        int converted = 1;
        // Needs the final encoding and so must follow its choice. A pattern that cannot be
        // converted finds nothing.
        pattern = StrConvert(pattern, &converted, encoding, 0, 1);
        if (!converted)
            return 0;
    }
    // Must stay ahead of the loop: for an empty pattern, right() below would get -1 and return the
    // whole text, so the carried part would grow with each block.
    if (pattern.isEmpty())
        return 0;
    BlockDecoder decoder(encoding);
    QString carried;  // the end of the previous block, so that a text across two blocks is found
    while (!file.atEnd()) {
        const QByteArray bytes = file.read(kBlockBytes);
        if (bytes.isEmpty())
            return 0;
        const QString text = carried + decoder.Decode(bytes);
        if (StrFind(text, pattern, m_criteria.caseSensitive, 0) >= 0)
            return 1;
        // One character less than the pattern is enough: for "plan" three are kept, so "pl" at the
        // end of one block and "an" at the start of the next are found together.
        carried = text.right(pattern.size() - 1);
    }
    return 0;
}

// Asks the progress callback, which gets the folder on entering it and an empty text for each
// entry. Once it has refused, the flag stays set until the next Run.
int KxFileFind::Continue(const QString& folder)
{
    if (m_progress && !m_progress(folder))
        m_bCancelled = 1;
    return m_bCancelled ? 0 : 1;
}

int KxFileFind::Run(const QString& startFolder)
{
    m_nFound = 0;
    m_bCancelled = 0;
    m_extracted = 0;
    m_nDepth = 0;
    // From here on folder paths end with "/", because the methods below form paths by plain
    // joining of folder and name.
    QString start = QDir::cleanPath(startFolder);
    if (!start.endsWith(QLatin1Char('/')))
        start += QLatin1Char('/');
    QStringList folders;
    if (m_criteria.range == 3)
        folders = KxFileAPI::GetAllDrives(0);
    else if (m_criteria.range == 2)
        folders = {QStorageInfo(start).rootPath()};
    else
        folders = {start};
    for (QString folder : std::as_const(folders)) {
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        // A new Level with an empty root means that the walk is not inside an archive.
        Level level;
        // 0 comes back only after a cancel; a sink that refuses further hits ends a folder, not
        // the search.
        if (!SearchFolder(folder, level, DeviceOf(folder)))
            break;
    }
    return m_bCancelled ? 0 : 1;
}

// `device` is that of the folder where the walk began and is passed down unchanged, so below
// another mount the check is made again for each subfolder.
int KxFileFind::EnterFolder(const QString& path, std::uint64_t device) const
{
    if (path.size() >= PATH_MAX)
        return 0;
    const std::uint64_t own = DeviceOf(path);
    if (own == device)
        return 1;
    // Another mount: "whole drive" and "all drives" stay on theirs; no virtual file system at all.
    return m_criteria.range < 2 && !IsVirtualFileSystem(path) ? 1 : 0;
}

int KxFileFind::SearchFolder(const QString& folder, Level& level, std::uint64_t device)
{
    if (!Continue(folder))
        return 0;
    KxDirectory directory(folder);
    KX_FILE_DATA entry;
    while (directory.FindNext(&entry)) {
        if (!Continue(QString()))
            return 0;
        if (entry.attributes & KX_ATTR_DIRECTORY) {
            if (entry.attributes & KX_ATTR_REPARSE_POINT)
                continue;  // a link may lead out of the tree or into a loop
            const QString sub = folder + entry.name + QLatin1Char('/');
            // Range 0 stays in the start folder itself, but the subfolders of an unpacked archive
            // are still searched. They come before the hit for the folder's own name.
            if ((m_criteria.range != 0 || !level.root.isEmpty()) && EnterFolder(sub, device)
                && !SearchFolder(sub, level, device))
                return 0;
            // Folder names inside archives are not listed, as level.type is not 0 there.
            if (MatchesFolderNames() && level.type == 0 && MatchEntry(entry)) {
                const QString tip = KxFileAPI::GetTipText(entry.name, 0, entry.lastWriteTime, 0, 0);
                const QString location = kxw::Format(kxframework::Text(1203), folder + tip);
                if (!Add(entry, DisplayPath(folder, entry.name, level), location, level.root.isEmpty() ? 0 : 1))
                    return 1;
            }
        } else {
            const int result = SearchEntry(folder, entry, level);
            if (result == 0)
                return 0;
            if (result < 0)
                return 1;  // the rest of this folder is passed over
        }
        // The Level is shared by all subfolders of a document, so one hit ends the walk on each of
        // its floors and the document is listed once.
        if (level.documentHit)
            return 1;
    }
    return 1;
}

QString KxFileFind::DisplayPath(const QString& folder, const QString& name, const Level& level) const
{
    if (level.root.isEmpty())
        return folder + name;
    // The root ends with "/", and the -1 keeps it as the joint. Root "/tmp/k/", folder
    // "/tmp/k/sub/", name "a.txt" and base "/data/x.zip" give "/data/x.zip/sub/a.txt".
    return level.displayBase + folder.mid(level.root.size() - 1) + name;
}

QString KxFileFind::Location(const QString& folder, const KX_FILE_DATA& entry, const Level& level,
                             unsigned type) const
{
    QString prefix;
    // Names the archives passed on the way, such as "sub/y.zip -> ", ahead of the entry.
    for (const QString& element : level.chain)
        prefix += element + QStringLiteral(" -> ");
    if (IsDocument(type)) {
        const QString name = kxframework::Text(type);
        return kxw::Format(kxframework::Text(1202), prefix + name);
    }
    const QString relative = level.root.isEmpty() ? folder : folder.mid(level.root.size());
    const QString text =
        prefix + relative + KxFileAPI::GetTipText(entry.name, entry.size, entry.lastWriteTime, 0, 1);
    if (type == 0) return kxw::Format(kxframework::Text(1201), text);
    return kxw::Format(kxframework::Text(1202), text);
}

int KxFileFind::Add(const KX_FILE_DATA& entry, const QString& path, const QString& location, int inArchive)
{
    // Counts the hit even when no sink is set.
    ++m_nFound;
    if (!m_sink)
        return 1;
    return m_sink(KxFoundFile{entry, path, location, inArchive});
}

int KxFileFind::SearchEntry(const QString& folder, const KX_FILE_DATA& entry, Level& level)
{
    const QString path = folder + entry.name;
    // With archive search off the type is 0, and an archive is handled like any other file.
    const unsigned type = m_criteria.archives ? KxFileAPI::GetArchiveType(entry.name) : 0;
    if (IsDocument(type)) {
        // A document is listed once: itself, or with a text criterion when one of its parts holds the text.
        if (!MatchEntry(entry))
            return 1;
        if (!m_criteria.text || m_criteria.searchText.isEmpty()) {
            return Add(entry, DisplayPath(folder, entry.name, level), Location(folder, entry, level, type),
                       level.root.isEmpty() ? 0 : 1)
                       ? 1
                       : -1;
        }
        return SearchArchive(folder, entry, level, type);
    }
    // The contents are searched first; afterwards the archive goes through the tests below as a
    // file of its own.
    if (IsPacked(type) && !SearchArchive(folder, entry, level, type))
        return 0;
    // For a part of a document only the text counts, since name, time and size were already tested
    // on the document. The hit is reported with the data of the document, not those of the part.
    if (IsDocument(level.type)) {
        if (!FindText(path, level.type))
            return 1;
        level.documentHit = 1;
        return Add(level.archive, level.displayBase, Location(folder, entry, level, level.type), level.nested) ? 1
                                                                                                            : -1;
    }
    if (!MatchEntry(entry))
        return 1;
    if (m_criteria.text && !m_criteria.searchText.isEmpty() && !FindText(path, 0))
        return 1;
    return Add(entry, DisplayPath(folder, entry.name, level), Location(folder, entry, level, level.type),
               level.root.isEmpty() ? 0 : 1)
               ? 1
               : -1;
}

int KxFileFind::SearchArchive(const QString& folder, const KX_FILE_DATA& entry, Level& outer, unsigned type)
{
    // Archives nested too deeply, like unreadable or too large ones, are passed over with 1, so
    // the search goes on.
    if (m_nDepth >= kMaxNesting)
        return 1;
    const QString archivePath = folder + entry.name;
    KxZip zip(archivePath);
    std::vector<KxZipInfo> items;
    if (!zip.GetContent(QString(), items, 1))
        return 1;  // not readable as an archive: passed over
    std::uint64_t listed = 0;
    for (const KxZipInfo& item : items)
        listed += item.m_Size;
    // The minimum keeps the unsigned subtraction from wrapping: with a limit of 100 and 120
    // already used, 0 is left instead of a huge number.
    if (listed > m_extractLimit - std::min(m_extracted, m_extractLimit))
        return 1;  // beyond what one search may unpack
    // The folder is deleted with this object at the end of the method, so the search in it has to
    // finish before the return.
    QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/kxfind-XXXXXX"));
    if (!temporary.isValid() || !zip.Extract(temporary.path(), nullptr, 1))
        return 1;
    uint32_t counts[4] = {0, 0, 0, 0};
    double written = 0.0;
    KxFileAPI::CountFilesInDir(temporary.path() + QLatin1Char('/'), counts, &written);
    // Charges the larger of the listed and the counted size. The amount is not given back when the
    // folder goes, so the limit holds for the whole Run.
    m_extracted += std::max<std::uint64_t>(listed, std::uint64_t(written));

    Level inner;
    inner.root = temporary.path() + QLatin1Char('/');
    inner.type = type;
    inner.displayBase = DisplayPath(folder, entry.name, outer);
    inner.archive = entry;
    inner.nested = outer.root.isEmpty() ? 0 : 1;
    inner.chain = outer.chain;
    // The outermost archive is not added, since it lies in a real folder. For "sub/y.zip" inside
    // x.zip the chain is empty within x.zip and holds "sub/y.zip" within y.zip.
    if (!outer.root.isEmpty())
        inner.chain.append(folder.mid(outer.root.size()) + entry.name);
    ++m_nDepth;
    // The device is read anew, because the temporary folder may lie on another mount than the
    // start folder and EnterFolder would then refuse its subfolders for ranges 2 and 3.
    const int result = SearchFolder(inner.root, inner, DeviceOf(inner.root));
    --m_nDepth;
    return result;
}
