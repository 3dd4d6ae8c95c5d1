// KxZip on libarchive. See KxZip.h for the stand-in and the mended faults.
//
// Structure: Open reads the item list (one pass over the headers); Extract checks every selected item for
// safety before anything is written, then makes a second pass that writes the selected items; Pack collects
// the files, writes the archive through a QSaveFile and commits it only when everything went well.

#include "files/KxZip.h"

#include "files/KxZipSupport.h"
#include "utilities/KxFeedback.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

/// One listed item as an extraction sees it: chosen or not, its path below the destination and what it is.
struct KxZipExtractItem
{
    bool selected = false;
    QString listedPath;     ///< the item's path in the listing
    QString relative;       ///< its safe path below the destination
    unsigned fileType = 0;  ///< AE_IF* of libarchive
    QString linkTarget;     ///< symbolic link target, "/" separators
    bool hardLink = false;  ///< a hard link to another item
    QString hardLinkSource; ///< the safe path below the destination of the item a hard link copies
};

namespace
{
using kxzip::Ask;
using kxzip::Trace;

// Message texts of the design (1262, 1263) and of the mended faults; tag "Compression".
const char* const kText1262 = "Der Zielordner beinhaltet bereits eine Datei %s.\n\nWollen Sie diese Datei mit %s ersetzen?"
                              "|&Ja|Ja für alle|&Nein|Nein für alle|&Abbrechen";
const char* const kText1263 = "Die Datei %s kann nicht überschrieben werden.\n\nEntweder besteht kein Schreibrecht oder "
                              "die Datei ist anderweitig im Zugriff.|&Überspringen|&Abbrechen";
const char* const kTextUnsafe = "Das Archiv %s enthält den Eintrag \"%s\", der außerhalb des Zielordners %s landen würde "
                                "(absoluter Pfad, \"..\" oder Verknüpfung nach außen).\n\nAus Sicherheitsgründen wird "
                                "nichts entpackt.";
const char* const kTextPackFailed = "Das Archiv %s konnte nicht geschrieben werden: %s\n\n%s";
const char* const kTextPackLocked = "Das Archiv %s wurde ohne die Datei %s geschrieben: sie ist von einem anderen "
                                    "Programm gesperrt.";

constexpr std::uint64_t kFileTimeEpochOffset = 116444736000000000ULL; // 1601-01-01 to 1970-01-01 in 100 ns

std::uint64_t ToFileTime(std::int64_t seconds, long nanoseconds)
{
    const std::int64_t ticks = seconds * 10000000LL + nanoseconds / 100;
    if (ticks < -static_cast<std::int64_t>(kFileTimeEpochOffset))
        return 0;
    return static_cast<std::uint64_t>(ticks + static_cast<std::int64_t>(kFileTimeEpochOffset));
}

/// Runs libarchive's text conversions in UTF-8 whatever the process locale is (names in archives and on
/// disk are taken as UTF-8); restores the thread's locale at the end.
class Utf8Locale
{
public:
    Utf8Locale()
    {
        m_locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (m_locale)
            m_previous = uselocale(m_locale);
    }
    ~Utf8Locale()
    {
        if (m_locale) {
            uselocale(m_previous);
            freelocale(m_locale);
        }
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t m_locale = nullptr;
    locale_t m_previous = nullptr;
};

/// An archive being read, freed at scope end.
struct ReadArchive
{
    archive* a = archive_read_new();
    ~ReadArchive()
    {
        if (a)
            archive_read_free(a);
    }
};

QString ErrorText(archive* a)
{
    const char* text = a ? archive_error_string(a) : nullptr;
    return text ? QString::fromUtf8(text) : QStringLiteral("unbekannter Fehler");
}

/// Registers the reader of the format that the extension names; false when there is none.
bool SupportFormat(archive* a, const QString& format)
{
    if (format == QLatin1String("7z"))
        return archive_read_support_format_7zip(a) == ARCHIVE_OK;
    if (format == QLatin1String("rar"))
        return archive_read_support_format_rar(a) == ARCHIVE_OK && archive_read_support_format_rar5(a) == ARCHIVE_OK;
    if (format == QLatin1String("gzip"))
        return archive_read_support_filter_gzip(a) == ARCHIVE_OK && archive_read_support_format_raw(a) == ARCHIVE_OK;
    if (format == QLatin1String("bzip2"))
        return archive_read_support_filter_bzip2(a) == ARCHIVE_OK && archive_read_support_format_raw(a) == ARCHIVE_OK;
    if (format == QLatin1String("cab"))
        return archive_read_support_format_cab(a) == ARCHIVE_OK;
    if (format == QLatin1String("tar"))
        return archive_read_support_format_tar(a) == ARCHIVE_OK;
    if (format == QLatin1String("iso"))
        return archive_read_support_format_iso9660(a) == ARCHIVE_OK;
    if (archive_read_support_format_zip(a) != ARCHIVE_OK)
        return false;
    // Zip names without the UTF-8 flag are in the DOS code page, as 7-Zip reads them.
    archive_read_set_format_option(a, "zip", "hdrcharset", "CP437");
    return true;
}

/// Opens the archive file for reading with the handler of its extension.
bool OpenForReading(ReadArchive& ra, const QString& path, const QString& format, QString& error,
                    void* passphraseData = nullptr, archive_passphrase_callback* passphrase = nullptr)
{
    if (!ra.a || !SupportFormat(ra.a, format)) {
        error = QStringLiteral("kein Leser für das Format %1").arg(format);
        return false;
    }
    if (passphrase)
        archive_read_set_passphrase_callback(ra.a, passphraseData, passphrase);
    if (archive_read_open_filename(ra.a, QFile::encodeName(path).constData(), 64 * 1024) != ARCHIVE_OK) {
        error = ErrorText(ra.a);
        return false;
    }
    return true;
}

QString EntryText(const char* utf8, const wchar_t* wide, const char* raw)
{
    if (utf8)
        return QString::fromUtf8(utf8);
    if (wide)
        return QString::fromWCharArray(wide);
    if (raw)
        return QString::fromLatin1(raw);
    return QString();
}

QString EntryPath(archive_entry* entry)
{
    return EntryText(archive_entry_pathname_utf8(entry), archive_entry_pathname_w(entry), archive_entry_pathname(entry));
}

/// An item path as listed: "\" taken as "/", trailing separators dropped (folders are stored with one).
QString ListedPath(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString LastComponentZip(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

/// Level of an archive path (`KxPathName::GetLevel` after one separator is appended): the number of
/// separators; -1 for an empty path.
int PathLevel(const QString& path)
{
    if (path.isEmpty())
        return -1;
    return static_cast<int>(path.count(QLatin1Char('/')));
}

/// Component i of an archive path (`KxPathName::GetPart` with i, 0); empty when the path has fewer.
QString PathPart(const QString& path, int i)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    return i >= 0 && i < parts.size() ? parts.at(i) : QString();
}

/// The path up to, not including, the separator that closes component i (`KxPathName::GetPrevPart` with i, 0).
QString PathPrefix(const QString& path, int i)
{
    int pos = -1;
    for (int k = 0; k <= i; ++k) {
        pos = path.indexOf(QLatin1Char('/'), pos + 1);
        if (pos < 0)
            return path;
    }
    return path.left(pos);
}

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// True when the canonical form of folder lies in (or is) the canonical destination.
bool LiesInside(const QString& canonicalFolder, const QString& canonicalDestination)
{
    if (canonicalFolder.isEmpty())
        return false;
    if (canonicalFolder == canonicalDestination)
        return true;
    const QString base = canonicalDestination.endsWith(QLatin1Char('/')) ? canonicalDestination
                                                                         : canonicalDestination + QLatin1Char('/');
    return canonicalFolder.startsWith(base);
}

/// Creates folder (with its parents) below destination, never through a link that leads outside.
bool MakeFolderInside(const QString& canonicalDestination, const QString& relativeFolder)
{
    QString current = canonicalDestination;
    for (const QString& part : relativeFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        current += QLatin1Char('/') + part;
        QFileInfo info(current);
        if (!info.exists() && !info.isSymLink()) {
            if (::mkdir(QFile::encodeName(current).constData(), 0777) != 0 && errno != EEXIST)
                return false;
        }
        const QString canonical = QFileInfo(current).canonicalFilePath();
        if (!LiesInside(canonical, canonicalDestination) || !QFileInfo(canonical).isDir())
            return false;
    }
    return true;
}

/// The state of one extraction: the callback objects of the design folded into one.
struct Extraction
{
    QString archivePath;
    QString destination;
    QString canonicalDestination;
    int overwriteAll = 0;
    bool skipAll = false;
    KxZipProgress* progress = nullptr;
    KxFeedback* feedback = nullptr;
    std::uint64_t total = 0;
    std::uint64_t done = 0;
    bool cancelled = false;
    int failures = 0;
    QString firstFailure;
    bool passwordAsked = false;
    QByteArray password; // lives only here; never stored nor traced
};

const char* PassphraseCallback(archive*, void* data)
{
    auto* x = static_cast<Extraction*>(data);
    if (x->passwordAsked)
        return nullptr; // the one password was given (libarchive keeps it); a wrong one fails the items
    x->passwordAsked = true;
    QString entered;
    const QRect progressWindow = x->progress ? x->progress->GetWindowRect() : QRect();
    if (!kxzip::AskPassword(x->archivePath, entered, progressWindow)) {
        x->cancelled = true;
        return nullptr;
    }
    x->password = entered.toUtf8();
    return x->password.constData();
}

bool ReportProgress(Extraction& x)
{
    if (!x.progress)
        return true;
    const double percent = x.total > 0 ? static_cast<double>(x.done) * 100.0 / static_cast<double>(x.total) : 100.0;
    if (x.progress->ShowProcess(percent) == 0) {
        x.cancelled = true;
        return false;
    }
    return true;
}

enum class ItemAnswer { Write, Skip, Abort };

/// What to do with a file item whose disk path exists (step 8 of "Extracting one item").
ItemAnswer ResolveExisting(Extraction& x, const QString& diskPath, const QString& relativePath)
{
    if (x.skipAll)
        return ItemAnswer::Skip;
    if (!x.overwriteAll) {
        const std::int64_t answer =
            Ask(*x.feedback, 1265, 1075, 0, QString::fromUtf8(kText1262), {diskPath, relativePath});
        if (answer == -2)
            x.overwriteAll = 1;
        else if (answer == -3)
            return ItemAnswer::Skip;
        else if (answer == -4) {
            x.skipAll = true;
            return ItemAnswer::Skip;
        } else if (answer != 1)
            return ItemAnswer::Abort;
        else
            return ItemAnswer::Write; // "&Ja": created anew over the old file
    }
    // Overwrite all: clear the attributes (make it writable) and delete it.
    const QByteArray native = QFile::encodeName(diskPath);
    struct stat st{};
    if (::lstat(native.constData(), &st) == 0 && !S_ISLNK(st.st_mode))
        ::chmod(native.constData(), (st.st_mode & 07777) | S_IWUSR);
    if (::unlink(native.constData()) != 0 && errno != ENOENT) {
        const std::int64_t answer = Ask(*x.feedback, 1265, 1085, 1, QString::fromUtf8(kText1263), {diskPath});
        return answer == 1 ? ItemAnswer::Skip : ItemAnswer::Abort;
    }
    return ItemAnswer::Write;
}

void SetModificationTime(const QString& path, archive_entry* entry, bool followLink)
{
    if (!archive_entry_mtime_is_set(entry))
        return;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = archive_entry_mtime(entry);
    times[1].tv_nsec = archive_entry_mtime_nsec(entry);
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, followLink ? 0 : AT_SYMLINK_NOFOLLOW);
}

/// Writes one file item's data; answers false for a failed item (the partial file is then removed).
bool WriteFileData(Extraction& x, archive* a, const QString& diskPath, archive_entry* entry, bool& fatal)
{
    const QByteArray native = QFile::encodeName(diskPath);
    // An existing link at the disk path is replaced, never written through.
    struct stat st{};
    if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode))
        ::unlink(native.constData());
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        // "A file to extract that cannot be created stops the extraction without a message."
        x.firstFailure = QStringLiteral("%1: %2").arg(diskPath, QString::fromLocal8Bit(std::strerror(errno)));
        fatal = true;
        return false;
    }
    bool ok = true;
    const void* buffer = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    la_int64_t end = 0; // behind the last byte written
    for (;;) {
        const int r = archive_read_data_block(a, &buffer, &size, &offset);
        if (r == ARCHIVE_EOF)
            break;
        if (r != ARCHIVE_OK) { // a warning here is a data error such as a bad CRC
            ok = false;
            if (x.firstFailure.isEmpty())
                x.firstFailure = QStringLiteral("%1: %2").arg(diskPath, ErrorText(a));
            fatal = (r == ARCHIVE_FATAL);
            break;
        }
        const char* bytes = static_cast<const char*>(buffer);
        size_t left = size;
        off_t at = static_cast<off_t>(offset);
        while (left > 0) {
            const ssize_t n = ::pwrite(fd, bytes, left, at);
            if (n <= 0) {
                if (n < 0 && errno == EINTR)
                    continue;
                ok = false;
                fatal = true;
                x.firstFailure = QStringLiteral("%1: %2").arg(diskPath, QString::fromLocal8Bit(std::strerror(errno)));
                break;
            }
            bytes += n;
            left -= static_cast<size_t>(n);
            at += n;
        }
        if (!ok)
            break;
        end = std::max<la_int64_t>(end, offset + static_cast<la_int64_t>(size));
        x.done += size;
        if (!ReportProgress(x)) {
            ok = false;
            break;
        }
    }
    const la_int64_t announced = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    if (ok && end < announced) {
        // A sparse entry ends in a hole: the file takes the size the entry announces. Any other entry must bring
        // all its bytes; a few damaged bytes could otherwise announce gigabytes.
        if (archive_entry_sparse_count(entry) > 0) {
            ok = ::ftruncate(fd, static_cast<off_t>(announced)) == 0;
        } else {
            ok = false;
            if (x.firstFailure.isEmpty())
                x.firstFailure =
                    QStringLiteral("%1: nur %2 von %3 Bytes im Archiv").arg(diskPath).arg(end).arg(announced);
        }
    }
    if (::close(fd) != 0)
        ok = false;
    if (!ok) {
        ::unlink(native.constData());
        return false;
    }
    SetModificationTime(diskPath, entry, true);
    const mode_t perm = archive_entry_perm(entry) & 0777;
    if (perm != 0)
        ::chmod(native.constData(), perm | S_IRUSR);
    return true;
}

/// Which listed items an extraction takes: all without a selection, else those whose paths the selection names
/// (a key with a negative value names every item of that path, else only the first). A key names the items of
/// its own spelling, and only when the archive has none the items that differ from it in letter case: an archive
/// may hold a.txt and A.TXT, each with its own data.
std::vector<char> SelectedItems(const std::vector<KxZipInfo>& items, const QMap<QString, int>* selection)
{
    std::vector<char> selected(items.size(), selection ? 0 : 1);
    if (!selection)
        return selected;
    for (auto it = selection->constBegin(); it != selection->constEnd(); ++it) {
        const QString key = ListedPath(it.key());
        const bool spelled =
            std::any_of(items.begin(), items.end(), [&key](const KxZipInfo& item) { return item.m_Path == key; });
        for (size_t k = 0; k < items.size(); ++k) {
            if (spelled ? items[k].m_Path == key : SameText(items[k].m_Path, key)) {
                selected[k] = 1;
                if (it.value() >= 0)
                    break;
            }
        }
    }
    return selected;
}

/// An item's path below the current folder (prefix: the current folder with "/", or empty).
QString RelativeItemPath(const QString& path, const QString& prefix)
{
    if (path.isEmpty())
        return KxZip::ContentFileName();
    if (!prefix.isEmpty() && path.size() > prefix.size() && SameText(path.left(prefix.size()), prefix))
        return path.mid(prefix.size());
    return path;
}

/// Sets the item's safe paths below the destination; false for an item that would land outside it (an absolute
/// path, "..", a link pointing outside, a hard link to an unsafe path).
bool MakeItemPathsSafe(KxZipExtractItem& item, const QString& prefix, const QString& hardLink)
{
    if (!KxZip::MakeSafeRelativePath(RelativeItemPath(item.listedPath, prefix), item.relative))
        return false;
    if (item.fileType == AE_IFLNK) {
        // A link may only point to a place inside the destination.
        const QString& target = item.linkTarget;
        const int slash = item.relative.lastIndexOf(QLatin1Char('/'));
        const QString base = slash >= 0 ? item.relative.left(slash + 1) : QString();
        const bool rooted = target.startsWith(QLatin1Char('/')) ||
                            (target.size() >= 2 && target.at(1) == QLatin1Char(':') && target.at(0).isLetter());
        QString resolved;
        if (target.isEmpty() || rooted || !KxZip::MakeSafeRelativePath(base + target, resolved))
            return false;
    }
    return !item.hardLink || KxZip::MakeSafeRelativePath(RelativeItemPath(hardLink, prefix), item.hardLinkSource);
}

/// Counts a failed item; the first failure's text is kept.
void NoteFailure(Extraction& x, const QString& text)
{
    x.failures++;
    x.firstFailure = text;
}

/// A folder item: made inside the destination with the entry's time.
void ExtractFolder(Extraction& x, archive_entry* entry, const QString& relative, const QString& diskPath)
{
    if (!MakeFolderInside(x.canonicalDestination, relative))
        NoteFailure(x, QStringLiteral("Ordner %1 kann nicht angelegt werden").arg(relative));
    else
        SetModificationTime(diskPath, entry, true);
}

/// A symbolic link item, made anew over whatever stands at the disk path.
void ExtractSymbolicLink(Extraction& x, const KxZipExtractItem& item, const QString& diskPath)
{
    const QByteArray native = QFile::encodeName(diskPath);
    ::unlink(native.constData());
    if (::symlink(QFile::encodeName(item.linkTarget).constData(), native.constData()) != 0)
        NoteFailure(x, QStringLiteral("Verknüpfung %1 kann nicht angelegt werden").arg(diskPath));
}

/// A hard link item: a copy of the item already extracted (both inside the destination).
void ExtractHardLink(Extraction& x, const KxZipExtractItem& item, const QString& diskPath)
{
    const QString source = x.canonicalDestination + QLatin1Char('/') + item.hardLinkSource;
    ::unlink(QFile::encodeName(diskPath).constData());
    const QFileInfo sourceInfo(source);
    if (sourceInfo.isSymLink() || !LiesInside(sourceInfo.canonicalFilePath(), x.canonicalDestination) ||
        !QFile::copy(source, diskPath))
        NoteFailure(x, QStringLiteral("Verweis %1 kann nicht angelegt werden").arg(diskPath));
}

/// Whether the item may be written over what stands at its disk path (nothing, or a file the user lets go);
/// a folder there fails the item, an abort cancels the extraction.
bool MayWriteOver(Extraction& x, const QString& diskPath, const QString& relative)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(diskPath).constData(), &st) != 0)
        return true;
    if (S_ISDIR(st.st_mode)) {
        NoteFailure(x, QStringLiteral("%1 ist ein Ordner").arg(diskPath));
        return false;
    }
    const ItemAnswer answer = ResolveExisting(x, diskPath, relative);
    if (answer == ItemAnswer::Abort)
        x.cancelled = true;
    return answer == ItemAnswer::Write;
}

/// Writes one selected item at the archive's current entry; fatal: the extraction cannot go on.
void ExtractEntry(Extraction& x, archive* a, archive_entry* entry, const KxZipExtractItem& item, bool& fatal)
{
    const QString& rel = item.relative;
    const QString diskPath = x.canonicalDestination + QLatin1Char('/') + rel;
    const int slash = rel.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0 && !MakeFolderInside(x.canonicalDestination, rel.left(slash))) {
        NoteFailure(x, QStringLiteral("Ordner von %1 liegt nicht im Zielordner").arg(rel));
        Ask(*x.feedback, 0, 1105, 1, QString::fromUtf8(kTextUnsafe), {x.archivePath, item.listedPath, x.destination});
        fatal = true;
        return;
    }
    if (item.fileType == AE_IFDIR) {
        ExtractFolder(x, entry, rel, diskPath);
    } else if (!MayWriteOver(x, diskPath, rel)) {
        if (x.cancelled)
            return;
    } else if (item.fileType == AE_IFLNK) {
        ExtractSymbolicLink(x, item, diskPath);
    } else if (item.hardLink && archive_entry_size(entry) <= 0) {
        ExtractHardLink(x, item, diskPath);
    } else {
        if (!WriteFileData(x, a, diskPath, entry, fatal) && !x.cancelled)
            x.failures++;
        if (x.progress && !x.cancelled && x.total == 0)
            ReportProgress(x);
        return;
    }
    archive_read_data_skip(a);
}

/// The second pass over the archive: every selected entry written, the others passed over.
void ExtractEntries(Extraction& x, archive* a, const std::vector<KxZipExtractItem>& plan)
{
    bool fatal = false;
    archive_entry* entry = nullptr;
    for (size_t index = 0; !fatal && !x.cancelled; ++index) {
        const int r = archive_read_next_header(a, &entry);
        if (r == ARCHIVE_EOF)
            return;
        if (r < ARCHIVE_WARN) {
            x.failures++;
            if (x.firstFailure.isEmpty())
                x.firstFailure = ErrorText(a);
            return;
        }
        if (index >= plan.size() || !plan[index].selected) {
            archive_read_data_skip(a);
            continue;
        }
        ExtractEntry(x, a, entry, plan[index], fatal);
    }
}
} // namespace

// ------------------------------------------------------------------------------------------------

KxZip::KxZip(const QString& archivePath) : m_ArchivePath(archivePath)
{
    const QString name = QFileInfo(archivePath).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    m_Extension = dot >= 0 ? name.mid(dot + 1) : QString();
}

KxZip::~KxZip() = default;

QString KxZip::GetFileName(int withSeparator) const
{
    return withSeparator ? m_ArchivePath + QLatin1Char('/') : m_ArchivePath;
}

QString KxZip::FormatOf(const QString& extension)
{
    const QString e = extension.toUpper();
    if (e == QLatin1String("7Z"))
        return QStringLiteral("7z");
    if (e == QLatin1String("RAR"))
        return QStringLiteral("rar");
    if (e == QLatin1String("GZ"))
        return QStringLiteral("gzip");
    if (e == QLatin1String("CAB"))
        return QStringLiteral("cab");
    if (e == QLatin1String("TAR"))
        return QStringLiteral("tar");
    if (e == QLatin1String("ISO"))
        return QStringLiteral("iso");
    if (e == QLatin1String("BZ2"))
        return QStringLiteral("bzip2");
    return QStringLiteral("zip");
}

bool KxZip::MakeSafeRelativePath(const QString& path, QString& safe)
{
    safe.clear();
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.contains(QChar(0)))
        return false;
    if (p.startsWith(QLatin1Char('/')))
        return false; // absolute or UNC
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter())
        return false; // drive
    QStringList kept;
    for (const QString& part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (kept.isEmpty())
                return false;
            kept.removeLast();
            continue;
        }
        kept.append(part);
    }
    if (kept.isEmpty())
        return false;
    safe = kept.join(QLatin1Char('/'));
    return true;
}

void KxZip::SetPasswordProvider(PasswordProvider provider)
{
    kxzip::SetPasswordProvider(std::move(provider));
}

KxFeedback& KxZip::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Silent();
}

int KxZip::Fail(const QString& reason)
{
    m_LastError = reason;
    Trace(QStringLiteral("Zip: %1 - %2").arg(m_ArchivePath, reason));
    return 0;
}

// ---- Reading the item list ------------------------------------------------------------------------

int KxZip::Open(int completeFolders)
{
    m_Items.clear();
    m_RawItems.clear();
    m_LastError.clear();
    Utf8Locale utf8;
    ReadArchive ra;
    const QString format = FormatOf(m_Extension);
    QString error;
    if (!OpenForReading(ra, m_ArchivePath, format, error))
        return Fail(error);
    const bool raw = (format == QLatin1String("gzip") || format == QLatin1String("bzip2"));
    archive_entry* entry = nullptr;
    for (;;) {
        const int r = archive_read_next_header(ra.a, &entry);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN) {
            m_Items.clear();
            m_RawItems.clear();
            return Fail(ErrorText(ra.a));
        }
        KxZipInfo info;
        RawItem rawItem;
        info.m_Path = raw ? QString() : ListedPath(EntryPath(entry)); // the raw reader names its one item "data"
        info.m_Name = LastComponentZip(info.m_Path);
        rawItem.fileType = archive_entry_filetype(entry);
        info.m_bFolder = rawItem.fileType == AE_IFDIR;
        info.m_Size = info.m_bFolder || !archive_entry_size_is_set(entry)
                          ? 0
                          : static_cast<std::uint64_t>(std::max<la_int64_t>(0, archive_entry_size(entry)));
        info.m_Time = archive_entry_mtime_is_set(entry)
                          ? ToFileTime(archive_entry_mtime(entry), archive_entry_mtime_nsec(entry))
                          : 0;
        if (rawItem.fileType == AE_IFLNK) {
            rawItem.linkTarget = EntryText(archive_entry_symlink_utf8(entry), archive_entry_symlink_w(entry),
                                           archive_entry_symlink(entry));
            rawItem.linkTarget.replace(QLatin1Char('\\'), QLatin1Char('/'));
        }
        if (archive_entry_hardlink(entry) || archive_entry_hardlink_w(entry))
            rawItem.hardLink = ListedPath(EntryText(archive_entry_hardlink_utf8(entry), archive_entry_hardlink_w(entry),
                                                    archive_entry_hardlink(entry)));
        rawItem.permissions = archive_entry_perm(entry);
        m_Items.push_back(info);
        m_RawItems.push_back(rawItem);
        archive_read_data_skip(ra.a);
    }
    if (archive_read_close(ra.a) != ARCHIVE_OK)
        return Fail(ErrorText(ra.a));
    if (completeFolders)
        CompleteFolders();
    return 1;
}

void KxZip::CompleteFolders()
{
    std::vector<KxZipInfo> added;
    const size_t count = m_Items.size();
    for (size_t k = 0; k < count; ++k) {
        const KxZipInfo& item = m_Items[k];
        // A path with "", "." or ".." between its separators names no folders of the archive.
        QString safe;
        if (item.m_bFolder || (MakeSafeRelativePath(item.m_Path, safe) && safe != item.m_Path))
            continue;
        const int level = PathLevel(item.m_Path);
        if (level == 0)
            continue;
        if (level < 0) {
            if (added.empty())
                return;
            continue;
        }
        for (int i = 0; i < level; ++i) {
            const QString folder = PathPrefix(item.m_Path, i);
            // Folders that differ in letter case only are folders of their own.
            bool found =
                std::any_of(added.begin(), added.end(), [&](const KxZipInfo& f) { return f.m_Path == folder; });
            if (!found)
                found = std::any_of(m_Items.begin(), m_Items.begin() + static_cast<std::ptrdiff_t>(count),
                                    [&](const KxZipInfo& f) { return f.m_bFolder && f.m_Path == folder; });
            if (!found) {
                KxZipInfo entry;
                entry.m_Path = folder;
                entry.m_Name = PathPart(item.m_Path, i);
                entry.m_Time = item.m_Time; // left to the implementer: the time of the item that shows the folder
                entry.m_bFolder = true;
                added.push_back(entry);
            } else if (added.empty()) {
                return; // the archive lists its folders itself
            }
        }
    }
    m_Items.insert(m_Items.end(), added.begin(), added.end());
    m_RawItems.resize(m_Items.size(), RawItem{AE_IFDIR, {}, {}, 0});
}

int KxZip::GetRoot(std::vector<KxZipInfo>& items)
{
    m_CurrentFolder.clear();
    if (!Open(1))
        return 0;
    for (const KxZipInfo& item : m_Items) {
        if (item.m_Path == item.m_Name)
            items.push_back(item);
    }
    return 1;
}

int KxZip::GetContent(const QString& folderGiven, std::vector<KxZipInfo>& items, int recursive)
{
    if (!Open(1))
        return 0;
    QString folder = folderGiven;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString bare = folder;
    while (bare.endsWith(QLatin1Char('/')))
        bare.chop(1);
    const int level = bare.isEmpty() ? -1 : PathLevel(bare);
    const QString part = PathPart(bare, level);
    const qsizetype n = folder.size();
    for (const KxZipInfo& item : m_Items) {
        const int itemLevel = PathLevel(item.m_Path);
        if (itemLevel < level || item.m_Path.size() <= n)
            continue;
        if (!recursive && itemLevel > level + 1)
            continue;
        if (level >= 0 && PathPart(item.m_Path, level) != part)
            continue;
        if (item.m_Path.left(n) != folder) // a folder that differs in letter case only is another one
            continue;
        items.push_back(item);
    }
    if (!recursive)
        m_CurrentFolder = bare;
    return 1;
}

// ---- Extracting -------------------------------------------------------------------------------------

int KxZip::Extract(const QString& destination, const QMap<QString, int>* selection, int overwrite,
                   KxZipProgress* progress)
{
    m_LastError.clear();
    // The item list without completion: list positions are the library's indices.
    if (!Open(0))
        return 0;
    std::vector<KxZipExtractItem> plan;
    std::uint64_t total = 0;
    if (const KxZipExtractItem* unsafe = PlanExtraction(selection, plan, total)) {
        Ask(Feedback(), 0, 1105, 1, QString::fromUtf8(kTextUnsafe), {m_ArchivePath, unsafe->listedPath, destination});
        return Fail(QStringLiteral("unsicherer Eintrag %1").arg(unsafe->listedPath));
    }
    if (!QDir().mkpath(destination))
        return Fail(QStringLiteral("Zielordner %1 kann nicht angelegt werden").arg(destination));
    Extraction x;
    x.archivePath = m_ArchivePath;
    x.destination = destination;
    x.canonicalDestination = QFileInfo(destination).canonicalFilePath();
    x.overwriteAll = overwrite;
    x.progress = progress;
    x.feedback = &Feedback();
    x.total = total;
    if (x.canonicalDestination.isEmpty())
        return Fail(QStringLiteral("Zielordner %1 fehlt").arg(destination));

    Utf8Locale utf8;
    ReadArchive ra;
    QString error;
    if (!OpenForReading(ra, m_ArchivePath, FormatOf(m_Extension), error, &x, PassphraseCallback))
        return Fail(error);
    if (progress)
        progress->StartProcess();
    ExtractEntries(x, ra.a, plan);
    if (progress)
        progress->EndProcess();
    const bool closed = archive_read_close(ra.a) == ARCHIVE_OK;
    if (x.cancelled)
        return Fail(QStringLiteral("abgebrochen"));
    if (x.failures > 0)
        return Fail(QStringLiteral("%1 Eintrag/Einträge fehlerhaft: %2").arg(x.failures).arg(x.firstFailure));
    if (!closed)
        return Fail(ErrorText(ra.a));
    return 1;
}

const KxZipExtractItem* KxZip::PlanExtraction(const QMap<QString, int>* selection,
                                              std::vector<KxZipExtractItem>& plan, std::uint64_t& total) const
{
    const std::vector<char> selected = SelectedItems(m_Items, selection);
    // Relative paths: the prefix of the current folder cut off.
    const QString prefix = m_CurrentFolder.isEmpty() ? QString() : m_CurrentFolder + QLatin1Char('/');
    plan.assign(m_Items.size(), KxZipExtractItem());
    total = 0;
    for (size_t k = 0; k < m_Items.size(); ++k) {
        if (!selected[k])
            continue;
        KxZipExtractItem& item = plan[k];
        item.selected = true;
        item.listedPath = m_Items[k].m_Path;
        item.fileType = m_RawItems[k].fileType;
        item.linkTarget = m_RawItems[k].linkTarget;
        item.hardLink = !m_RawItems[k].hardLink.isEmpty();
        if (!MakeItemPathsSafe(item, prefix, m_RawItems[k].hardLink))
            return &item;
        total += m_Items[k].m_Size;
    }
    return nullptr;
}

// ---- Packing ----------------------------------------------------------------------------------------

namespace
{
/// One file to pack (`CDirItem` of the design).
struct DirItem
{
    QString fullPath;
    QString nameInArchive;
    std::uint64_t size = 0;
    QDateTime modified;
    QDateTime accessed;
    QDateTime created;
    bool folder = false;
    unsigned permissions = 0644;
};

la_ssize_t WriteToSaveFile(archive*, void* data, const void* buffer, size_t length)
{
    auto* file = static_cast<QSaveFile*>(data);
    const qint64 n = file->write(static_cast<const char*>(buffer), static_cast<qint64>(length));
    return n < 0 ? -1 : static_cast<la_ssize_t>(n);
}

int CloseSaveFile(archive*, void*)
{
    return ARCHIVE_OK;
}

/// Chooses the writer of the format; false when libarchive has none for it.
bool SetWriterFormat(archive* a, const QString& format, int level)
{
    const std::string lv = std::to_string(std::clamp(level, 0, 9));
    if (format == QLatin1String("7z")) {
        if (archive_write_set_format_7zip(a) != ARCHIVE_OK)
            return false;
        if (level <= 0)
            return archive_write_set_format_option(a, "7zip", "compression", "store") == ARCHIVE_OK;
        return archive_write_set_format_option(a, "7zip", "compression", "lzma2") == ARCHIVE_OK &&
               archive_write_set_format_option(a, "7zip", "compression-level", lv.c_str()) == ARCHIVE_OK;
    }
    if (format == QLatin1String("zip")) {
        if (archive_write_set_format_zip(a) != ARCHIVE_OK)
            return false;
        archive_write_set_format_option(a, "zip", "hdrcharset", "UTF-8");
        if (level <= 0)
            return archive_write_set_format_option(a, "zip", "compression", "store") == ARCHIVE_OK;
        return archive_write_set_format_option(a, "zip", "compression", "deflate") == ARCHIVE_OK &&
               archive_write_set_format_option(a, "zip", "compression-level", lv.c_str()) == ARCHIVE_OK;
    }
    if (format == QLatin1String("tar"))
        return archive_write_set_format_pax_restricted(a) == ARCHIVE_OK;
    if (format == QLatin1String("gzip"))
        return archive_write_set_format_raw(a) == ARCHIVE_OK && archive_write_add_filter_gzip(a) == ARCHIVE_OK &&
               (level <= 0 || archive_write_set_filter_option(a, "gzip", "compression-level", lv.c_str()) == ARCHIVE_OK);
    if (format == QLatin1String("bzip2"))
        return archive_write_set_format_raw(a) == ARCHIVE_OK && archive_write_add_filter_bzip2(a) == ARCHIVE_OK;
    return false; // rar, cab, iso: no writer
}

// The items to pack: each path that exists, named in the archive below the root (else by its file name), with its
// size, times and permissions; total adds up the sizes. A path not found is added to skipped.
std::vector<DirItem> KxZipPackItems(const QString& root, const std::vector<QString>& files, QStringList& skipped,
                                    std::uint64_t& total)
{
    std::vector<DirItem> items;
    for (const QString& path : files) {
        QString clean = path;
        while (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
            clean.chop(1);
        const QFileInfo info(clean);
        if (!info.exists()) {
            skipped.append(path);
            Trace(QStringLiteral("Zip.Pack: %1 not found, passed over").arg(path));
            continue;
        }
        DirItem item;
        item.fullPath = clean;
        if (!root.isEmpty() && clean.size() > root.size() && SameText(clean.left(root.size()), root))
            item.nameInArchive = clean.mid(root.size()).trimmed();
        else
            item.nameInArchive = info.fileName();
        item.nameInArchive.replace(QLatin1Char('\\'), QLatin1Char('/'));
        item.folder = info.isDir();
        item.size = item.folder ? 0 : static_cast<std::uint64_t>(info.size());
        item.modified = info.lastModified();
        item.accessed = info.lastRead();
        item.created = info.birthTime();
        struct stat st{};
        if (::stat(QFile::encodeName(clean).constData(), &st) == 0)
            item.permissions = st.st_mode & 0777;
        total += item.size;
        items.push_back(item);
    }
    return items;
}

void SetEntryTime(archive_entry* entry, const QDateTime& t, void (*set)(archive_entry*, time_t, long))
{
    if (!t.isValid())
        return;
    const qint64 ms = t.toMSecsSinceEpoch();
    set(entry, static_cast<time_t>(ms / 1000), static_cast<long>((ms % 1000) * 1000000));
}
} // namespace

int KxZip::Pack(const QString& rootGiven, const std::vector<QString>& files, int level, KxZipProgress* progress)
{
    m_LastError.clear();
    m_SkippedPaths.clear();
    QString root = rootGiven;
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')) && !root.endsWith(QLatin1Char('\\')))
        root += QLatin1Char('/');

    // 1. The items.
    std::uint64_t total = 0;
    const std::vector<DirItem> dirItems = KxZipPackItems(root, files, m_SkippedPaths, total);

    const QString format = FormatOf(m_Extension);
    const bool existed = QFileInfo::exists(m_ArchivePath);
    auto failPack = [&](const QString& reason) {
        const QString tail = existed ? QStringLiteral("Die bisherige Datei ist unverändert geblieben.")
                                     : QStringLiteral("Es wurde keine Datei angelegt.");
        Ask(Feedback(), 0, 1105, 1, QString::fromUtf8(kTextPackFailed), {m_ArchivePath, reason, tail});
        return Fail(reason);
    };

    // 2./3. The writer and the temporary file beside the archive. The file outlives the writer. A writer
    // left on failure or cancel is closed before it is freed, so that the open entry's compression stream
    // is ended; what closing writes goes to the temporary file, which is then discarded.
    QSaveFile out(m_ArchivePath);
    Utf8Locale utf8;
    archive* a = archive_write_new();
    if (!a)
        return failPack(QStringLiteral("kein Speicher"));
    struct Free
    {
        archive* a;
        ~Free()
        {
            archive_write_close(a);
            archive_write_free(a);
        }
    } freeWriter{a};
    archive_write_set_bytes_in_last_block(a, 1); // no padding after the archive's end
    if (!SetWriterFormat(a, format, level))
        return failPack(QStringLiteral("kein Schreiber für das Format %1 (%2)").arg(format, ErrorText(a)));
    if ((format == QLatin1String("gzip") || format == QLatin1String("bzip2")) && dirItems.size() != 1)
        return failPack(QStringLiteral("das Format %1 nimmt genau eine Datei auf").arg(format));

    if (!out.open(QIODevice::WriteOnly))
        return failPack(out.errorString());
    if (archive_write_open(a, &out, nullptr, WriteToSaveFile, CloseSaveFile) != ARCHIVE_OK)
        return failPack(ErrorText(a));

    // 6. The items.
    std::uint64_t done = 0;
    QStringList locked;
    std::vector<char> buffer(256 * 1024);
    for (const DirItem& item : dirItems) {
        int fd = -1;
        if (!item.folder) {
            fd = ::open(QFile::encodeName(item.fullPath).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return failPack(QStringLiteral("%1: %2").arg(item.fullPath, QString::fromLocal8Bit(std::strerror(errno))));
            if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
                // Held exclusively by another program (the sharing violation of the design): left out.
                ::close(fd);
                locked.append(item.fullPath);
                m_SkippedPaths.append(item.fullPath);
                Trace(QStringLiteral("Zip.Pack: %1 is locked, left out").arg(item.fullPath));
                continue;
            }
        }
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, item.nameInArchive.toUtf8().constData());
        archive_entry_set_filetype(entry, item.folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry, item.folder ? 0755 : item.permissions);
        archive_entry_set_size(entry, static_cast<la_int64_t>(item.size));
        SetEntryTime(entry, item.modified, archive_entry_set_mtime);
        SetEntryTime(entry, item.accessed, archive_entry_set_atime);
        SetEntryTime(entry, item.created, archive_entry_set_birthtime);
        const int hr = archive_write_header(a, entry);
        archive_entry_free(entry);
        if (hr < ARCHIVE_WARN) {
            if (fd >= 0)
                ::close(fd);
            return failPack(ErrorText(a));
        }
        std::uint64_t left = item.size;
        while (fd >= 0 && left > 0) {
            const ssize_t n = ::read(fd, buffer.data(), static_cast<size_t>(std::min<std::uint64_t>(left, buffer.size())));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ::close(fd);
                return failPack(QStringLiteral("%1 ist beim Lesen kürzer geworden oder nicht lesbar").arg(item.fullPath));
            }
            if (archive_write_data(a, buffer.data(), static_cast<size_t>(n)) != n) {
                ::close(fd);
                return failPack(ErrorText(a));
            }
            left -= static_cast<std::uint64_t>(n);
            done += static_cast<std::uint64_t>(n);
            if (progress && progress->ShowProcess(total ? static_cast<double>(done) * 100.0 / static_cast<double>(total)
                                                        : 100.0) == 0) {
                ::close(fd);
                return failPack(QStringLiteral("vom Benutzer abgebrochen"));
            }
        }
        if (fd >= 0)
            ::close(fd);
        if (archive_write_finish_entry(a) < ARCHIVE_WARN)
            return failPack(ErrorText(a));
    }
    if (progress && dirItems.empty() && progress->ShowProcess(100.0) == 0)
        return failPack(QStringLiteral("vom Benutzer abgebrochen"));

    // 7. Complete the archive, then rename it over the old one.
    if (archive_write_close(a) != ARCHIVE_OK)
        return failPack(ErrorText(a));
    if (!out.commit())
        return failPack(out.errorString());
    if (!locked.isEmpty()) {
        Ask(Feedback(), 0, 1085, 1, QString::fromUtf8(kTextPackLocked),
            {m_ArchivePath, locked.join(QStringLiteral(", "))});
        return Fail(QStringLiteral("gesperrte Datei(en) ausgelassen: %1").arg(locked.join(QStringLiteral(", "))));
    }
    return 1;
}
