// KxFile on POSIX descriptors. See KxFile.h for the stand-in and the mended faults.
//
// Reading: where every byte is one character (the single-byte code pages, and UTF-8 files of ASCII bytes
// only) the file's bytes are read through a window of a megabyte as lines are taken, and mapped to
// characters per line (the text stays in the processor's cache; the whole file is never held). Other
// files are decoded at the first read after Open (in chunks, UTF-8 chunks cut back before a
// sequence that crosses the chunk's end) into m_Text. Lines are then taken from the text by number. A read
// after Rewind decodes again only when the file (size, times, identity) or the encoding changed since. The
// last line read is kept as a place in the text; its text is made when asked or before the text changes.
// Writing: every piece is converted (utilities/KxCodePages.h) and written at the size, which is the
// write position; new content goes to a temporary file beside the target (see StartNewContent).

#include "files/KxFile.h"

#include "files/KxDirectory.h"
#include "files/KxFileChoiceDecision.h"
#include "files/KxFileAPI.h"
#include "files/KxFullName.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
constexpr uint64_t kDefaultChunk = 1000000000ULL;
uint64_t g_chunkSize = kDefaultChunk;
/// Bytes read at once in the encodings of one or two bytes per unit (all but UTF-8), whose text does not
/// depend on where the bytes are cut (at an even place): a small buffer that stays in the cache.
constexpr uint64_t kUnitBlock = uint64_t(1) << 20;
/// The bytes a buffered file collects before it writes them (SetWriteBuffered).
constexpr uint64_t kWriteBlockBytes = uint64_t(1) << 20;

// Messages of Open and Write (help id 1130, the file name shortened to 48 characters as argument).
const char* const kText1100 = "Datei %s kann nicht zum Lesen und Schreiben erzeugt werden";
const char* const kText1101 = "Datei %s konnte nicht angelegt werden. Wählen Sie eine Datei mit Lese- und Schreibzugriff";
const char* const kText1102 = "Datei %s nicht gefunden";
const char* const kText1103 = "Vorgewählte Datei %s hat die Größe 0. Eine andere Datei lesen? |&Ja|&Nein|&Abbrechen";
const char* const kText1104 = "Ausgabedatei %s gibt es schon.|&Überschreiben|&Daten anhängen|&Abbrechen";
const char* const kText1105 = "Ausgabedatei %s gibt es schon.|&Überschreiben|&Daten anhängen";
const char* const kText1106 = "Ausgabedatei %s gibt es schon.|&Überschreiben|&Neuer Name...";
const char* const kText1107 = "Ausgabedatei %s gibt es schon. Wählen Sie bitte eine andere Datei";
const char* const kText1108 = "Datei %s hat den Nur-Lesen Status und kann nicht geöffnet werden.|&Andere Datei|&Status ändern";
const char* const kText1109 = "Vorgewählte Datei %s hat den Nur-Lesen Status. Wählen Sie eine andere";
const char* const kText1110 = "Datei %s ist ein Verzeichnis und wird daher nicht geöffnet";
const char* const kText1111 = "Vorgewählte Datei %s ist ein Verzeichnis. Andere Datei wählen?|&Ja|&Nein|&Abbrechen";
const char* const kText1113 = "Fehler beim Schreiben der Datei %s (Laufwerk voll?) |&Wiederholen|&Abbrechen";
const char* const kText1114 = "Die Datei %s ist nicht zugänglich.\n\nVielleicht ist die Datei schreibgeschützt, es besteht ein "
                              "Fremdzugriff oder Sie haben das Programm zweimal gestartet.";
// The platform's standard report of a file error, and the mended save and memory messages.
const char* const kTextPlatform = "Fehler bei Datei %s: %s";
const char* const kTextNotSaved = "Die Datei %s konnte nicht gespeichert werden (%s).\n\nIhr bisheriger Inhalt bleibt "
                                  "unverändert erhalten.";
const char* const kTextNoMemory = "Die Datei %s ist zu groß: für ihren Inhalt ist nicht genug Speicher vorhanden.";

bool IsWritingMode(int number)
{
    return number >= 3;
}

bool MayOfferAnother(int number)
{
    return number == 2 || number == 3 || number == 7 || number == 8 || number == 9;
}

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/// Writes all bytes at the offset; false on an error or a short write.
bool WriteAllAt(int fd, const char* bytes, size_t count, off_t offset, int& error)
{
    while (count > 0) {
        const ssize_t n = ::pwrite(fd, bytes, count, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        bytes += n;
        count -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

/// The bytes of the byte-order mark of an encoding (none for 0, 4 and unknown codes).
QByteArray ByteOrderMark(int encoding)
{
    switch (encoding) {
    case KxEncUtf8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case KxEncUtf16LE:
        return QByteArray("\xFF\xFE", 2);
    case KxEncUtf16BE:
        return QByteArray("\xFE\xFF", 2);
    default:
        return QByteArray();
    }
}

/// Whether the first bytes of a file are those of a byte-order mark as Open takes them (GetFileEncoding).
bool BeginsAsByteOrderMark(QByteArrayView head)
{
    return head.startsWith("\xEF\xBB\xBF") || head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF");
}

/// The encoding of the file's byte-order mark as GetFileEncoding answers it without the line ends: 0 without a mark
/// or when the file cannot be read. Read through the system's calls: Open asks it of every file, and a Qt file device
/// made, opened and closed for three bytes cost more than the rest of opening a short file.
int EncodingOfByteOrderMark(const QByteArray& native)
{
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return KxEncAnsi;
    struct stat info{};
    char head[3];
    ssize_t count = 0;
    // As many bytes as the file's size gives, at most three (none of a device or a file of the proc file system).
    if (::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode) && info.st_size > 0) {
        const size_t wanted = info.st_size < 3 ? static_cast<size_t>(info.st_size) : 3;
        do
            count = ::pread(fd, head, wanted, 0);
        while (count < 0 && errno == EINTR);
    }
    ::close(fd);
    const QByteArrayView read(head, count > 0 ? count : 0);
    for (const int encoding : {KxEncUtf8, KxEncUtf16LE, KxEncUtf16BE})
        if (read.startsWith(ByteOrderMark(encoding)))
            return encoding;
    return KxEncAnsi;
}

/// Reads `count` bytes from the offset; false on an error or a file shorter than that.
bool ReadFileBytesAt(int fd, char* bytes, size_t count, off_t offset)
{
    while (count > 0) {
        const ssize_t n = ::pread(fd, bytes, count, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        count -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

/// Code page of an encoding that KxFile reads and writes; 0 ... 4 only (others give nothing).
bool CodePageOf(int encoding, unsigned& codePage)
{
    if (encoding < KxEncAnsi || encoding > KxEncDos)
        return false;
    codePage = encoding == KxEncAnsi ? kAnsiCodePage : static_cast<unsigned>(GetCodePageID(encoding));
    return true;
}
/// The characters of the 256 byte values where the encoding gives one character per byte: the
/// single-byte code pages, and UTF-8 (used only for files of ASCII bytes). False for the others.
bool KxFileByteCharacters(int encoding, std::array<char16_t, 256>& chars)
{
    if (encoding == KxEncUtf8) {
        static const std::array<char16_t, 256> identity = [] {
            std::array<char16_t, 256> same{};
            for (int b = 0; b < 256; ++b)
                same[static_cast<size_t>(b)] = static_cast<char16_t>(b);
            return same;
        }();
        chars = identity;
        return true;
    }
    unsigned codePage = 0;
    if ((encoding != KxEncAnsi && encoding != KxEncDos) || !CodePageOf(encoding, codePage))
        return false;
    // Every file opened asks for these: a single-byte page hands over its table instead of decoding all bytes.
    if (SingleByteCharacters(codePage, chars))
        return true;
    char all[256];
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    const QString decoded = DecodeCodePage(QByteArrayView(all, 256), codePage);
    if (decoded.size() != 256)
        return false;
    std::copy_n(reinterpret_cast<const char16_t*>(decoded.constData()), 256, chars.begin());
    return true;
}

/// True when no byte has its high bit set.
bool KxFileIsAscii(const unsigned char* bytes, uint64_t count)
{
    uint64_t k = 0;
    uint64_t high = 0;
    for (; k + 8 <= count; k += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + k, 8);
        high |= word;
    }
    for (; k < count; ++k)
        high |= bytes[k];
    return (high & 0x8080808080808080ULL) == 0;
}

/// Widens ASCII bytes to their characters: true when every byte is ASCII, all `count` characters then
/// written; false at the first byte with its high bit set (what was written before it stays).
bool KxFileWidenAscii(const unsigned char* bytes, uint64_t count, char16_t* to)
{
    uint64_t k = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; k + 16 <= count; k += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
        if (_mm_movemask_epi8(chunk) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k + 8), _mm_unpackhi_epi8(chunk, zero));
    }
#endif
    for (; k < count; ++k) {
        if (bytes[k] & 0x80)
            return false;
        to[k] = bytes[k];
    }
    return true;
}

/// The characters of a window of a byte text, by their place in the text (for the line scan).
struct KxFileByteChars
{
    const unsigned char* window;
    uint64_t windowStart;
    const char16_t* chars;
    char16_t operator[](uint64_t k) const { return chars[window[k - windowStart]]; }
};
/// Whether the UTF-16 text of the first `use` bytes ends in the first half of a surrogate pair.
bool KxFileEndsInHighSurrogate(const QByteArray& buffer, uint64_t use, bool little)
{
    const auto* b = reinterpret_cast<const unsigned char*>(buffer.constData()) + use - 2;
    const unsigned high = little ? b[1] : b[0];
    return high >= 0xD8 && high <= 0xDB;
}

} // namespace

// ------------------------------------------------------------------------------------------------

KxFile::KxFile(int keep) : m_bKeep(keep) {}

KxFile::~KxFile()
{
    if (m_bOpen)
        Close(0);
    if (!m_bKeep)
        RemoveFile();
}

void KxFile::SetChunkSize(uint64_t bytes)
{
    g_chunkSize = bytes ? bytes : kDefaultChunk;
}

QString KxFile::GetName(int length) const
{
    if (length == 0)
        return m_FileName;
    KxFullName full(m_FileName);
    return full.GetName(length, 1);
}

void KxFile::Trace(const QString& line) const
{
    kxw::Trace(QStringLiteral("%s"), line);
}

KxFeedback& KxFile::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Silent();
}

/// The choice of another file in the questions of Open, taken through the feedback (the suite's file dialog
/// under the dialog feedback).
int KxFile::SelectNewFile(int created)
{
    if (created)
        return 0; // no selection dialog for a file that this call created
    KxFileChoiceDecision decision(m_FileName);
    if (!Feedback().Decide(decision) || decision.path.isEmpty())
        return 0;
    m_FileName = decision.path;
    return 1;
}

int64_t KxFile::Message(unsigned picture, unsigned flags, const QString& text)
{
    return Feedback().Ask(QStringLiteral("File"), 1130, picture, flags, text, GetName(48));
}

// ---- Opening ----------------------------------------------------------------------------------------

/// What an Open call asks for (sharing, the mode number and the offers it may make), and what its turns over
/// the file name have found so far.
struct KxFile::OpenRequest
{
    explicit OpenRequest(int mode) : exclusive((mode & 0x400) != 0), twoButtons((mode & 0x800) != 0)
    {
        number = twoButtons ? (mode & ~0x800) : (mode & ~0x400);
        if (number < 0 || number > 9)
            number = 3;
        writing = IsWritingMode(number);
        mayOffer = MayOfferAnother(number);
    }

    bool exclusive;
    bool twoButtons;
    int number = 3;
    bool writing = false;
    bool mayOffer = false;
    bool created = false; ///< this call created the file
    bool append = false;  ///< the user chose to append to the data
};

int KxFile::Open(const QString& fileName, int mode, char16_t lineEnd, char16_t eofChar)
{
    // 2. Already open (mended: the encoding of the open file is not touched).
    if (m_bOpen)
        return AnswerAlreadyOpen(fileName);
    // 1. The encoding from the byte-order mark.
    m_nEncoding = m_nDetectedEncoding = EncodingOfByteOrderMark(QFile::encodeName(fileName));
    // 3. Reset.
    ResetForOpen(fileName, lineEnd, eofChar);
    // 4. Sharing and the mode number.
    OpenRequest request(mode);
    // 6. Turns over the current file name.
    KX_FILE_DATA data;
    for (;;) {
        const OpenTurn turn = TakeOpenTurn(request, fileName, data);
        if (turn == OpenTurn::Fail)
            return 0;
        if (turn == OpenTurn::Done)
            break;
    }
    return OpenPlatformFile(request, data);
}

int KxFile::AnswerAlreadyOpen(const QString& fileName)
{
    if (QFileInfo(fileName).absoluteFilePath() == QFileInfo(m_FileName).absoluteFilePath()) {
        Trace(kxw::Format(QStringLiteral("File.Open: WARNING! File %s was already open"), fileName));
        return 1;
    }
    Trace(kxw::Format(QStringLiteral("File.Open: WARNING! File %s was already open, %s not opened"), m_FileName,
                      fileName));
    return 0;
}

void KxFile::ResetForOpen(const QString& fileName, char16_t lineEnd, char16_t eofChar)
{
    m_FileName = fileName;
    m_cLineEnd = lineEnd;
    m_cEof = eofChar;
    m_bLineEndSeen = lineEnd == 13 ? 0 : 1;
    m_nSizeAtOpen = m_nSize = 0;
    m_bRewound = 0;
    m_nLineCounter = m_nDecoded = m_nReadPos = 0;
    m_bAllRead = 0;
    m_nWrittenLines = 0;
    m_nWrittenChars = 0;
    m_bWriteErrorAsked = 0;
    m_nLinesBefore = 0;
    m_bWriteFailed = false;
    m_bStartWritten = false;
    m_bAppendCopyDue = false;
    m_bMemoryReported = false;
    m_lastLine = LastLine();
    m_LastLineText.clear();
    m_bLastLineMade = true;
    m_decodedFrom.valid = false;
}

KxFile::OpenTurn KxFile::TakeOpenTurn(OpenRequest& request, const QString& fileName, KX_FILE_DATA& data)
{
    // a.
    if (!KxFileAPI::GetFileData(m_FileName, &data)) {
        const OpenTurn turn = MakeMissingFile(request, fileName, data);
        if (turn != OpenTurn::Done)
            return turn;
    }
    // d. A folder.
    if (data.attributes & KX_ATTR_DIRECTORY) {
        if (request.mayOffer)
            return Message(1080, 0, QString::fromUtf8(kText1111)) == 1 ? OfferAnotherFile(request) : OpenTurn::Fail;
        Message(1055, 0, QString::fromUtf8(kText1110));
        return OpenTurn::Fail;
    }
    if (!request.writing) {
        // e.
        if (request.number == 2 && data.size < 0.5)
            return Message(1075, 0, QString::fromUtf8(kText1103)) == 1 ? OfferAnotherFile(request) : OpenTurn::Fail;
        return OpenTurn::Done;
    }
    // f. Read-only.
    if (data.attributes & KX_ATTR_READONLY)
        return RefuseReadOnly(request);
    // g. The file holds data.
    if (data.size > 0.5)
        return AskAboutData(request);
    return OpenTurn::Done;
}

KxFile::OpenTurn KxFile::OfferAnotherFile(const OpenRequest& request)
{
    return SelectNewFile(request.created) ? OpenTurn::Again : OpenTurn::Fail;
}

KxFile::OpenTurn KxFile::MakeMissingFile(OpenRequest& request, const QString& fileName, KX_FILE_DATA& data)
{
    // b.
    if (!request.writing) {
        if (request.number == 0)
            return OpenTurn::Fail;
        Message(1105, 1, QString::fromUtf8(kText1102));
        return request.number == 2 ? OfferAnotherFile(request) : OpenTurn::Fail;
    }
    const int fd = ::open(QFile::encodeName(m_FileName).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        Feedback().Ask(QStringLiteral("File"), 1130, 1105, 1, QString::fromUtf8(kTextPlatform), GetName(48),
                       ErrnoText(error));
        if (request.mayOffer) {
            Message(1055, 1, QString::fromUtf8(kText1101));
            return OfferAnotherFile(request);
        }
        Message(1055, 0, QString::fromUtf8(kText1100));
        return OpenTurn::Fail;
    }
    ::close(fd);
    request.created = true;
    // c.
    if (!KxFileAPI::GetFileData(m_FileName, &data)) {
        Trace(kxw::Format(QStringLiteral("File.Open: WARNING! File %s could not be opened (create=%d)"), fileName,
                          request.writing ? 1 : 0));
        return OpenTurn::Fail;
    }
    return OpenTurn::Done;
}

KxFile::OpenTurn KxFile::RefuseReadOnly(OpenRequest& request)
{
    if (request.mayOffer) {
        Message(1055, 0, QString::fromUtf8(kText1109));
        return OfferAnotherFile(request);
    }
    const int64_t answer = Message(1105, 1, QString::fromUtf8(kText1108));
    if (answer == 1) {
        request.mayOffer = true;
        Message(1055, 0, QString::fromUtf8(kText1109));
        return OfferAnotherFile(request);
    }
    if (answer == -2) {
        KxFileAPI::SetReadOnly(m_FileName, 0, 0, Feedback());
        return OpenTurn::Again;
    }
    return OpenTurn::Fail;
}

KxFile::OpenTurn KxFile::AskAboutData(OpenRequest& request)
{
    switch (request.number) {
    case 5:
        request.append = true;
        return OpenTurn::Done;
    case 6:
    case 7:
        return AskAppendOrOverwrite(request);
    case 8:
        return AskOverwrite(request);
    case 9:
        Message(1080, 0, QString::fromUtf8(kText1107));
        return SelectNewFile(request.created) ? OpenTurn::Again : OpenTurn::Done; // nothing chosen: overwritten
    default:
        return OpenTurn::Done;
    }
}

KxFile::OpenTurn KxFile::AskAppendOrOverwrite(OpenRequest& request)
{
    for (;;) {
        const int64_t answer = Message(1080, 0, QString::fromUtf8(request.twoButtons ? kText1105 : kText1104));
        if (answer == 1)
            return OpenTurn::Done;
        if (answer == -2) {
            request.append = true;
            return OpenTurn::Done;
        }
        if (answer != -3 || request.number != 7)
            return OpenTurn::Fail;
        if (SelectNewFile(request.created))
            return OpenTurn::Again;
        // cancelled: the question comes again
    }
}

KxFile::OpenTurn KxFile::AskOverwrite(const OpenRequest& request)
{
    for (;;) {
        const int64_t answer = Message(1080, 0, QString::fromUtf8(kText1106));
        if (answer == 2)
            return OpenTurn::Fail;
        if (answer != -2)
            return OpenTurn::Done; // overwrite
        if (SelectNewFile(request.created))
            return OpenTurn::Again;
    }
}

int KxFile::OpenPlatformFile(const OpenRequest& request, const KX_FILE_DATA& data)
{
    // h. The platform file, with the sharing of step 4.
    const QByteArray native = QFile::encodeName(m_FileName);
    int fd = ::open(native.constData(), (request.writing ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    int openError = fd < 0 ? errno : 0;
    if (fd >= 0 && ::flock(fd, (request.exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        openError = errno;
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        const bool iniOnCd = QFileInfo(m_FileName).suffix().compare(QLatin1String("INI"), Qt::CaseInsensitive) == 0 &&
                             KxFileAPI::IsCDdrive(m_FileName);
        if (request.number != 0 && !iniOnCd)
            Message(1105, 1, QString::fromUtf8(kText1114));
        Trace(kxw::Format(QStringLiteral("File.Open: WARNING! File %s not accessible: %s"), m_FileName,
                          ErrnoText(openError)));
        return 0;
    }
    struct stat st{};
    ::fstat(fd, &st);
    m_nFd = fd;
    m_Dev = st.st_dev;
    m_Ino = st.st_ino;
    m_nSizeOnDisk = -1;
    m_bWriting = request.writing;
    // Only new content goes to the target: a file opened for reading resolves no links (a status call per folder).
    m_TargetPath.clear();
    if (request.writing) {
        m_TargetPath = QFileInfo(m_FileName).canonicalFilePath();
        if (m_TargetPath.isEmpty())
            m_TargetPath = QFileInfo(m_FileName).absoluteFilePath();
    }
    // i. Sizes and capacity.
    m_nSizeAtOpen = request.created ? 0 : static_cast<uint64_t>(data.size + 0.5);
    m_nSize = m_nSizeAtOpen;
    const uint64_t capacity = static_cast<uint64_t>(st.st_size) + 1;
    if (capacity > m_nCapacity) {
        ReleaseText();
        m_Text.squeeze();
        m_bHaveText = false;
    }
    m_nCapacity = capacity;
    m_bOpen = 1;
    if (request.append)
        Append();
    else
        Rewind();
    return 1;
}

// ---- Positioning ---------------------------------------------------------------------------------------

int KxFile::Rewind()
{
    FlushPendingAsked();
    m_nLinesBefore = 0;
    m_nLineCounter = m_nReadPos = m_nDecoded = 0;
    m_bAllRead = 0;
    m_bRewound = 1;
    m_bAppendCopyDue = false;
    if (DataFd() < 0) {
        Trace(kxw::Format(QStringLiteral("File.Rewind: WARNING! Rewind failed in file %s"), m_FileName));
        return 0;
    }
    return 1;
}

int KxFile::Append()
{
    m_nLinesBefore = 0;
    m_bRewound = 0;
    m_nLineCounter = m_nReadPos = 0;
    m_bAllRead = 0;
    if (DataFd() < 0 || !EnsureDecoded()) {
        Trace(kxw::Format(QStringLiteral("File.Append: WARNING! Append failed in file %s"), m_FileName));
        return 0;
    }
    if (m_cEof != 0) {
        uint64_t eofBytes = 1;
        if (m_nEncoding == KxEncUtf16LE || m_nEncoding == KxEncUtf16BE)
            eofBytes = 2;
        uint64_t k = m_nDecoded;
        while (k > 0 && CharAt(k - 1) == m_cEof && m_nSize >= eofBytes) {
            m_nSize -= eofBytes;
            --k;
        }
    }
    if (m_nSize > 0) {
        // The line ends of the existing content, with the LF rule of the readers.
        LineSpan span;
        int64_t lines = 0;
        while (NextLine(span, false, 0)) {
            if (span.endKind != 0)
                ++lines;
        }
        m_nLinesBefore = lines;
    }
    m_nReadPos = 0;
    m_bAppendCopyDue = m_bAppendSafely && m_bWriting && !m_bWriteInPlace && m_nTempFd < 0 && m_nSize > 0;
    return 1;
}

int KxFile::SetEOF()
{
    if (m_bRewound) {
        m_nSize = 0;
        m_bRewound = 0;
        if (!StartNewContent())
            return 0;
    }
    if (!FlushPendingAsked())
        return 0;
    if (DataFd() < 0 || ::ftruncate(DataFd(), static_cast<off_t>(m_nSize)) != 0) {
        Trace(kxw::Format(QStringLiteral("File.SetEOF: WARNING! Failed in file %s"), m_FileName));
        return 0;
    }
    return 1;
}

// ---- Decoding ----------------------------------------------------------------------------------------

uint64_t KxFile::ReadEncodedString()
{
    const int fd = DataFd();
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return 0;
    const uint64_t fileLength = static_cast<uint64_t>(st.st_size);
    unsigned codePage = 0;
    const bool known = CodePageOf(m_nEncoding, codePage);
    const bool utf16 = m_nEncoding == KxEncUtf16LE || m_nEncoding == KxEncUtf16BE;
    LastLineText(); // the last line's text is made before its decoded text goes
    m_decodedFrom.valid = false;
    ++m_nDecodes;
    bool complete = true;
    try {
        ReleaseText();
        m_bHaveText = true;
        if (KxFileByteCharacters(m_nEncoding, m_byteChars)) {
            const int64_t count = ReadByteText(fd, fileLength, complete);
            if (count < 0)
                return 0;
            if (m_bByteText) {
                if (complete)
                    m_decodedFrom = StampOf(fd, st);
                return static_cast<uint64_t>(count);
            }
            complete = true; // UTF-8 with other characters than ASCII: decoded below
        }
        uint64_t chunk = std::min<uint64_t>(g_chunkSize, fileLength);
        if (m_nEncoding != KxEncUtf8)
            chunk = std::min(chunk, kUnitBlock);
        if (utf16 && chunk > 1)
            chunk &= ~uint64_t(1);
        const bool inPieces = chunk < fileLength;
        if (inPieces)
            m_Text.reserve(static_cast<qsizetype>(std::max<uint64_t>(m_nCapacity, fileLength + 1)));
        QByteArray buffer;
        buffer.resize(static_cast<qsizetype>(std::max<uint64_t>(chunk, 4)));
        uint64_t position = 0;
        bool first = true;
        while (position < fileLength) {
            const uint64_t want = std::min<uint64_t>(std::max<uint64_t>(chunk, 4), fileLength - position);
            const ssize_t got = ::pread(fd, buffer.data(), static_cast<size_t>(want), static_cast<off_t>(position));
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                Trace(kxw::Format(QStringLiteral("KxFile::ReadEncodedString: WARNING! ReadEncodedString failed in file %s"),
                                  m_FileName));
                complete = false;
                break;
            }
            if (got == 0) {
                m_Text.clear();
                return 0;
            }
            uint64_t use = static_cast<uint64_t>(got);
            if (m_nEncoding == KxEncUtf8 && position + use < fileLength) {
                // Cut back before a multi-byte sequence that does not end exactly at the chunk's end.
                const auto* b = reinterpret_cast<const unsigned char*>(buffer.constData());
                uint64_t k = use;
                uint64_t back = 0;
                while (k > 0 && back < 4 && (b[k - 1] & 0xC0) == 0x80) {
                    --k;
                    ++back;
                }
                if (k > 0) {
                    const unsigned char lead = b[k - 1];
                    const uint64_t need = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
                    if (need > 1 && need != back + 1)
                        use = k - 1;
                }
                if (use == 0)
                    use = static_cast<uint64_t>(got); // a chunk of only continuation bytes: take it as it is
            }
            if (utf16 && position + use < fileLength && use > 2 &&
                KxFileEndsInHighSurrogate(buffer, use, m_nEncoding == KxEncUtf16LE))
                use -= 2; // the pair is decoded whole with the next chunk
            uint64_t skip = 0;
            if (first && m_nEncoding == m_nDetectedEncoding && m_nEncoding >= KxEncUtf8 && m_nEncoding <= KxEncUtf16BE) {
                const QByteArray mark = ByteOrderMark(m_nEncoding);
                if (use >= static_cast<uint64_t>(mark.size()) &&
                    QByteArrayView(buffer.constData(), mark.size()) == QByteArrayView(mark))
                    skip = static_cast<uint64_t>(mark.size());
            }
            first = false;
            if (known) {
                QString piece =
                    DecodeCodePage(QByteArrayView(buffer.constData() + skip, static_cast<qsizetype>(use - skip)), codePage);
                if (!inPieces && m_Text.isEmpty())
                    m_Text = std::move(piece); // the whole file in one piece: no copy
                else
                    m_Text += piece;
            }
            position += use;
        }
    } catch (const std::bad_alloc&) {
        ReleaseText();
        m_Text.squeeze();
        m_bHaveText = false;
        return ~uint64_t(0);
    }
    if (complete)
        m_decodedFrom = StampOf(fd, st);
    return static_cast<uint64_t>(m_Text.size());
}

int64_t KxFile::ReadByteText(int fd, uint64_t fileLength, bool& complete)
{
    // Nothing is read now but the byte-order mark and, in UTF-8, the check that every byte is ASCII;
    // HoldBytes reads the bytes as lines are taken. A file that became shorter reads as empty (as the
    // decoder does).
    m_nByteStart = 0;
    if (m_nEncoding == KxEncUtf8 && m_nDetectedEncoding == KxEncUtf8 && fileLength >= 3) {
        char mark[3];
        if (::pread(fd, mark, 3, 0) == 3 && QByteArrayView(mark, 3) == QByteArrayView(ByteOrderMark(KxEncUtf8)))
            m_nByteStart = 3;
    }
    uint64_t position = m_nByteStart;
    if (m_nEncoding == KxEncUtf8) {
        // A piece no larger than the file: a block of a megabyte for a file of a few lines cost more to get and
        // give back than the reading itself.
        QByteArray piece(static_cast<qsizetype>(std::min(kUnitBlock, fileLength - position)), Qt::Uninitialized);
        while (position < fileLength) {
            const ssize_t got = ::pread(fd, piece.data(), static_cast<size_t>(std::min(kUnitBlock, fileLength - position)),
                                        static_cast<off_t>(position));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                Trace(kxw::Format(
                    QStringLiteral("KxFile::ReadEncodedString: WARNING! ReadEncodedString failed in file %s"), m_FileName));
                complete = false;
                break;
            }
            if (got == 0)
                return -1;
            if (!KxFileIsAscii(reinterpret_cast<const unsigned char*>(piece.constData()), static_cast<uint64_t>(got)))
                return 0;
            position += static_cast<uint64_t>(got);
        }
    } else {
        position = fileLength;
    }
    m_bByteText = true;
    m_nByteLength = position - m_nByteStart;
    m_nWindowStart = 0;
    m_Bytes.resize(0);
    m_bPlainLineEnds = m_bAsciiPlain = true;
    for (int b = 0; b < 256; ++b) {
        const char16_t c = m_byteChars[static_cast<size_t>(b)];
        if ((c == 10 || c == 13 || b == 10 || b == 13) && c != b)
            m_bPlainLineEnds = false;
        if (b < 0x80 && c != b)
            m_bAsciiPlain = false;
    }
    return static_cast<int64_t>(m_nByteLength);
}

bool KxFile::LoadWindow(uint64_t start, uint64_t count, uint64_t before)
{
    start = std::min(start, m_nByteLength);
    count = std::min(count, m_nByteLength - start);
    const uint64_t held = static_cast<uint64_t>(m_Bytes.size());
    if (start >= m_nWindowStart && start + count <= m_nWindowStart + held)
        return true;
    const uint64_t window = std::min(kUnitBlock, g_chunkSize);
    before = std::min(before, window / 2);
    const uint64_t first = start - std::min(start, before);
    const uint64_t want = std::min(std::max(count + (start - first), window), m_nByteLength - first);
    m_Bytes.resize(static_cast<qsizetype>(want));
    m_nWindowStart = first;
    uint64_t got = 0;
    while (got < want) {
        const ssize_t n = ::pread(DataFd(), m_Bytes.data() + got, static_cast<size_t>(want - got),
                                  static_cast<off_t>(m_nByteStart + first + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<uint64_t>(n);
    }
    if (got == want)
        return true;
    // The file changed or cannot be read any more: what cannot be read reads as blanks.
    Trace(kxw::Format(QStringLiteral("KxFile::ReadEncodedString: WARNING! ReadEncodedString failed in file %s"),
                      m_FileName));
    std::fill(m_Bytes.data() + got, m_Bytes.data() + want, ' ');
    return false;
}

uint64_t KxFile::TextLength() const
{
    return m_bByteText ? m_nByteLength : static_cast<uint64_t>(m_Text.size());
}

char16_t KxFile::CharAt(uint64_t k)
{
    if (!m_bByteText)
        return m_Text.at(static_cast<qsizetype>(k)).unicode();
    HoldBytes(k, 1, kUnitBlock);
    return m_byteChars[static_cast<unsigned char>(m_Bytes.constData()[k - m_nWindowStart])];
}

void KxFile::CopyChars(uint64_t start, uint64_t count, char16_t* to)
{
    if (!m_bByteText) {
        std::copy_n(reinterpret_cast<const char16_t*>(m_Text.constData()) + start, count, to);
        return;
    }
    HoldBytes(start, count, 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_Bytes.constData()) + (start - m_nWindowStart);
    if (m_bAsciiPlain && KxFileWidenAscii(bytes, count, to))
        return; // ASCII bytes are their characters
    for (uint64_t k = 0; k < count; ++k)
        to[k] = m_byteChars[bytes[k]];
}

QString KxFile::TextOf(uint64_t start, uint64_t count)
{
    if (!m_bByteText)
        return m_Text.mid(static_cast<qsizetype>(start), static_cast<qsizetype>(count));
    const uint64_t length = TextLength();
    start = std::min(start, length);
    count = std::min(count, length - start);
    QString text(static_cast<qsizetype>(count), Qt::Uninitialized);
    CopyChars(start, count, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

uint64_t KxFile::FindByteLineEnd(uint64_t pos, uint64_t end)
{
    // Only the byte of the line-end character is that character where the bytes 10 and 13 are plain, so
    // that a byte search finds the line's end. A line that runs past the window's end is held from its
    // start in a window twice as long as the part searched (the line is then copied from that window).
    for (uint64_t from = pos; from < end;) {
        HoldBytes(pos, std::max<uint64_t>(1, 2 * (from - pos)), 0);
        const uint64_t stop = std::min(end, m_nWindowStart + static_cast<uint64_t>(m_Bytes.size()));
        const auto* window = reinterpret_cast<const unsigned char*>(m_Bytes.constData());
        const bool known = m_bLineEndSeen || m_cLineEnd != 13;
        uint64_t k = stop;
        if (known && m_bPlainLineEnds && (m_cLineEnd == 13 || m_cLineEnd == 10)) {
            const void* found = std::memchr(window + (from - m_nWindowStart), m_cLineEnd, static_cast<size_t>(stop - from));
            if (found)
                k = m_nWindowStart + static_cast<uint64_t>(static_cast<const unsigned char*>(found) - window);
        } else {
            k = FindLineEnd(KxFileByteChars{window, m_nWindowStart, m_byteChars.data()}, from, stop);
        }
        if (k < stop)
            return k;
        from = stop;
    }
    return end;
}

void KxFile::ReleaseText()
{
    m_Text.clear();
    m_Bytes.clear();
    m_bByteText = false;
    m_nByteStart = m_nByteLength = m_nWindowStart = 0;
}

KxFile::DecodeStamp KxFile::StampOf(int fd, const struct stat& st) const
{
    DecodeStamp stamp;
    stamp.valid = true;
    stamp.fd = fd;
    stamp.dev = st.st_dev;
    stamp.ino = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    stamp.changed = st.st_ctim;
    stamp.encoding = m_nEncoding;
    stamp.detectedEncoding = m_nDetectedEncoding;
    stamp.chunk = g_chunkSize;
    return stamp;
}

bool KxFile::IsDecodedTextCurrent() const
{
    const int fd = DataFd();
    struct stat st{};
    if (!m_bHaveText || !m_decodedFrom.valid || fd < 0 || ::fstat(fd, &st) != 0)
        return false;
    const DecodeStamp now = StampOf(fd, st);
    const auto sameTime = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    const DecodeStamp& then = m_decodedFrom;
    return now.fd == then.fd && now.dev == then.dev && now.ino == then.ino && now.size == then.size &&
           sameTime(now.modified, then.modified) && sameTime(now.changed, then.changed) &&
           now.encoding == then.encoding && now.detectedEncoding == then.detectedEncoding && now.chunk == then.chunk;
}

bool KxFile::EnsureDecoded()
{
    FlushPendingAsked();
    if (m_bAllRead && m_bHaveText)
        return true;
    if (IsDecodedTextCurrent()) {
        // Rewound over an unchanged file: the text decoded before is the file's text.
        m_nDecoded = TextLength();
        m_bAllRead = 1;
        return true;
    }
    const uint64_t count = ReadEncodedString();
    if (count == ~uint64_t(0)) {
        m_nDecoded = 0;
        m_bAllRead = 0;
        if (!m_bMemoryReported) {
            m_bMemoryReported = true;
            Message(1105, 1, QString::fromUtf8(kTextNoMemory));
        }
        return false;
    }
    m_nDecoded = count;
    m_bAllRead = 1;
    return true;
}

uint64_t KxFile::GetNumChars()
{
    if (!m_bOpen)
        return 0;
    m_bAllRead = 0;
    if (!EnsureDecoded())
        return 0;
    return m_nDecoded;
}

int64_t KxFile::EofCount()
{
    if (m_cEof == 0 || !m_bOpen)
        return 0;
    m_bAllRead = 0;
    if (!EnsureDecoded())
        return 0;
    int64_t count = 0;
    for (uint64_t k = m_nDecoded; k > 0 && CharAt(k - 1) == m_cEof; --k)
        ++count;
    return count;
}

// ---- Lines -------------------------------------------------------------------------------------------

template <class CharsT>
uint64_t KxFile::FindLineEnd(const CharsT& chars, uint64_t pos, uint64_t end)
{
    for (uint64_t k = pos; k < end; ++k) {
        const char16_t c = chars[k];
        if (c == m_cLineEnd)
            return k;
        if (m_cLineEnd == 13 && !m_bLineEndSeen && c == 10) {
            m_cLineEnd = 10; // a LF before any CR: the file's lines end with LF
            return k;
        }
    }
    return end;
}

bool KxFile::NextLine(LineSpan& span, bool dropEof, uint64_t recordLength)
{
    const uint64_t end = m_nDecoded;
    uint64_t pos = m_nReadPos;
    if (pos >= end)
        return false;
    span = LineSpan();
    span.start = pos;
    if (m_cLineEnd == 0) {
        // Fixed-length records of recordLength characters (the whole rest without a length).
        const uint64_t length = recordLength ? std::min(recordLength, end - pos) : end - pos;
        span.length = length;
        m_nReadPos = pos + length;
    } else {
        uint64_t k = end;
        if (m_bByteText) {
            k = FindByteLineEnd(pos, end);
        } else {
            k = FindLineEnd(reinterpret_cast<const char16_t*>(m_Text.constData()), pos, end);
        }
        span.length = k - pos;
        if (k < end) {
            m_bLineEndSeen = 1;
            span.endKind = 1;
            uint64_t next = k + 1;
            if (m_cLineEnd == 13 && next < end && CharAt(next) == 10) {
                span.endKind = 2;
                ++next;
            }
            m_nReadPos = next;
        } else {
            m_nReadPos = end;
        }
    }
    if (span.endKind == 0 && m_nReadPos >= end) {
        // The last line runs to the end of the data: without end-of-file characters in the character reader.
        if (dropEof && m_cEof != 0) {
            while (span.length > 0 && CharAt(span.start + span.length - 1) == m_cEof)
                --span.length;
        }
        if (span.length == 0)
            return false;
    }
    return true;
}

bool KxFile::SeekLine(uint64_t line, bool characterReader, uint64_t recordLength, LineSpan& span, bool& repeated)
{
    repeated = false;
    if (!m_bOpen || line == 0)
        return false;
    if (line < m_nLineCounter || m_nLineCounter == 0 || (characterReader && line <= 1))
        Rewind();
    if (line == m_nLineCounter) {
        repeated = true;
        return true;
    }
    if (!EnsureDecoded())
        return false;
    SkipKnownLines(line);
    bool passed = false;
    LineSpan last;
    while (m_nLineCounter < line) {
        const uint64_t position = m_nReadPos;
        if (!NextLine(span, characterReader, recordLength)) {
            // A line that does not exist is not passed; the last line passed is the one kept.
            m_nReadPos = position;
            if (passed)
                SetLastLine(last.start, last.length, 0, nullptr, 0);
            return false;
        }
        ++m_nLineCounter;
        NoteLineStart(span);
        last = span;
        passed = true;
    }
    return true;
}

void KxFile::NoteLineStart(const LineSpan& span)
{
    // Fixed-length records depend on the reader's length, and a line without a line end is the last one, whose
    // existence depends on the reader (end-of-file characters): neither is kept.
    if (m_nLineStartsOf != m_nDecodes) {
        m_lineStarts.clear();
        m_nLineStartsOf = m_nDecodes;
    }
    if (m_cLineEnd != 0 && span.endKind != 0 && m_lineStarts.size() + 1 == m_nLineCounter)
        m_lineStarts.push_back(m_nReadPos);
}

void KxFile::SkipKnownLines(uint64_t line)
{
    // The line after the place moved to is kept too, so it ends with a line-end character and exists for every
    // reader: it is passed as before, and it is the last line passed when `line` does not exist.
    if (m_cLineEnd == 0 || m_nLineStartsOf != m_nDecodes || m_lineStarts.size() < 2)
        return;
    const uint64_t to = std::min<uint64_t>(line - 1, m_lineStarts.size() - 1);
    if (to <= m_nLineCounter)
        return;
    m_nLineCounter = to;
    m_nReadPos = m_lineStarts[static_cast<size_t>(to - 1)];
}

int64_t KxFile::Read(char16_t* buffer, uint64_t length, uint64_t line, int form)
{
    if (!buffer || length == 0)
        return -1;
    LineSpan span;
    bool repeated = false;
    if (!SeekLine(line, true, length, span, repeated))
        return -1;
    if (repeated) {
        const QString& last = LastLineText();
        const auto n = static_cast<uint64_t>(last.size());
        if (n >= length)
            return 0;
        std::copy_n(reinterpret_cast<const char16_t*>(last.constData()), n, buffer);
        buffer[n] = 0;
        return static_cast<int64_t>(n);
    }
    const uint64_t n = span.length;
    if (form < 0) {
        // Fixed width: at most L characters, blanks up to L; no line end, no zero.
        const uint64_t copied = std::min(n, length);
        CopyChars(span.start, copied, buffer);
        std::fill(buffer + copied, buffer + length, u' ');
        const uint64_t kept = std::min(n, length - 1);
        SetLastLine(span.start, kept, length - 1 - kept, nullptr, 0);
        return static_cast<int64_t>(n);
    }
    if (form == 0) {
        const uint64_t copied = std::min(n, length - 1);
        CopyChars(span.start, copied, buffer);
        buffer[copied] = 0;
        SetLastLine(span.start, copied, 0, nullptr, 0);
        return static_cast<int64_t>(n);
    }
    // Forms 1 and 2: the characters and the line end (CR LF in form 2 when the line ended so).
    char16_t ending[2] = {m_cLineEnd, 0};
    uint64_t endCount = m_cLineEnd != 0 ? 1 : 0;
    if (form >= 2 && span.endKind == 2) {
        ending[1] = 10;
        endCount = 2;
    }
    const uint64_t room = length > endCount ? length - endCount : 0;
    const uint64_t copied = std::min(n, room);
    CopyChars(span.start, copied, buffer);
    const uint64_t endsStored = std::min<uint64_t>(endCount, length - copied);
    std::copy_n(ending, endsStored, buffer + copied);
    SetLastLine(span.start, copied, 0, ending, static_cast<int>(endsStored));
    return static_cast<int64_t>(n + endCount);
}

int64_t KxFile::ReadFixed(uint64_t line, uint64_t width, std::u16string_view& view, bool* repeated)
{
    view = {};
    if (repeated)
        *repeated = false;
    if (width == 0)
        return -1;
    LineSpan span;
    bool again = false;
    if (!SeekLine(line, true, width, span, again))
        return -1;
    if (repeated)
        *repeated = again;
    if (again)
        return RepeatedView(width, view);
    const auto shown = static_cast<size_t>(std::min(span.length, width));
    if (m_bByteText) {
        if (m_lineChars.size() < shown)
            m_lineChars.resize(shown);
        CopyChars(span.start, shown, m_lineChars.data());
        view = std::u16string_view(m_lineChars.data(), shown);
    } else {
        view = std::u16string_view(reinterpret_cast<const char16_t*>(m_Text.constData()) + span.start, shown);
    }
    const uint64_t kept = std::min(span.length, width - 1);
    SetLastLine(span.start, kept, width - 1 - kept, nullptr, 0);
    return static_cast<int64_t>(span.length);
}

namespace
{
/// The kept line's text once made as a repeated fixed-width read hands it out: the text and a zero in `buffer`;
/// nothing when it does not fit.
int64_t KxFileRepeatedViewOf(const QString& last, uint64_t width, std::u16string& buffer, std::u16string_view& view)
{
    const auto n = static_cast<uint64_t>(last.size());
    if (n >= width)
        return 0;
    buffer.assign(reinterpret_cast<const char16_t*>(last.constData()), static_cast<size_t>(n));
    buffer.push_back(u'\0');
    view = buffer;
    return static_cast<int64_t>(n);
}

/// Appends `count` blanks in copies of a block: a wide field's blanks go in a few block copies instead of one
/// store per character.
void KxFileAppendBlanks(std::u16string& text, uint64_t count)
{
    static const std::u16string block(4096, u' ');
    for (uint64_t left = count; left > 0;) {
        const uint64_t part = std::min<uint64_t>(left, block.size());
        text.append(block.data(), static_cast<size_t>(part));
        left -= part;
    }
}
} // namespace

int64_t KxFile::RepeatedView(uint64_t width, std::u16string_view& view)
{
    // As Read copies the kept line into a buffer: the text and a zero, nothing when it does not fit. The line is
    // put together in the buffer from its place, its blanks and its ending: a reader of wide fields (the drawings
    // ask for 65536 characters) would otherwise have its blanks made, copied and grown several times.
    if (m_bLastLineMade)
        return KxFileRepeatedViewOf(m_LastLineText, width, m_repeatedLine, view);
    const LastLine& last = m_lastLine;
    const uint64_t length = TextLength();
    const uint64_t start = std::min(last.start, length);
    const uint64_t count = std::min(last.count, length - start);
    const uint64_t n = count + last.blanks + static_cast<uint64_t>(last.endCount);
    if (n >= width)
        return 0;
    m_repeatedLine.clear();
    m_repeatedLine.reserve(static_cast<size_t>(n + 1));
    m_repeatedLine.resize(static_cast<size_t>(count));
    CopyChars(start, count, m_repeatedLine.data());
    KxFileAppendBlanks(m_repeatedLine, last.blanks);
    m_repeatedLine.append(last.ending, static_cast<size_t>(last.endCount));
    m_repeatedLine.push_back(u'\0');
    view = m_repeatedLine;
    return static_cast<int64_t>(n);
}

void KxFile::SetLastLine(uint64_t start, uint64_t count, uint64_t blanks, const char16_t* ending, int endCount)
{
    m_lastLine.start = start;
    m_lastLine.count = count;
    m_lastLine.blanks = blanks;
    m_lastLine.endCount = endCount;
    for (int k = 0; k < endCount; ++k)
        m_lastLine.ending[k] = ending[k];
    m_bLastLineMade = false;
}

const QString& KxFile::LastLineText()
{
    if (m_bLastLineMade)
        return m_LastLineText;
    const LastLine& last = m_lastLine;
    m_LastLineText = TextOf(last.start, last.count);
    m_LastLineText.append(QString(static_cast<qsizetype>(last.blanks), u' '));
    m_LastLineText.append(QStringView(last.ending, last.endCount));
    m_bLastLineMade = true;
    return m_LastLineText;
}

int64_t KxFile::ReadA(char* buffer, uint64_t length, uint64_t line, int form)
{
    if (!buffer || length == 0)
        return -1;
    std::u16string wide(static_cast<size_t>(length), u'\0');
    const int64_t result = Read(wide.data(), length, line, form);
    const QByteArray ansi = EncodeCodePage(QStringView(wide.data(), static_cast<qsizetype>(length)), kAnsiCodePage);
    std::copy_n(ansi.constData(), std::min<uint64_t>(length, static_cast<uint64_t>(ansi.size())), buffer);
    return result;
}

int KxFile::Read(QString& text, uint64_t line, int form)
{
    LineSpan span;
    bool repeated = false;
    if (!SeekLine(line, false, 0, span, repeated))
        return -1;
    if (repeated) {
        text = LastLineText();
        return static_cast<int>(text.size());
    }
    const char16_t ending[2] = {m_cLineEnd, 10};
    int endCount = 0;
    if (form >= 1 && m_cLineEnd != 0)
        endCount = form >= 2 && span.endKind == 2 ? 2 : 1;
    AssignText(text, span.start, span.length, ending, endCount);
    // The last line is kept as its place; its text is made when it is read again.
    SetLastLine(span.start, span.length, 0, ending, endCount);
    return static_cast<int>(text.size());
}

void KxFile::AssignText(QString& text, uint64_t start, uint64_t count, const char16_t* ending, int endCount)
{
    // A string that only the caller holds keeps its buffer when it is large enough (the readers pass the
    // same string line after line), else it gets a new one.
    const auto size = static_cast<qsizetype>(count + static_cast<uint64_t>(endCount));
    if (text.isDetached() && text.capacity() >= size)
        text.resize(size);
    else
        text = QString(size, Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(text.data());
    CopyChars(start, count, to);
    std::copy_n(ending, endCount, to + count);
}

// ---- Writing ----------------------------------------------------------------------------------------

bool KxFile::StartNewContent()
{
    if (!m_bWriting || m_nFd < 0)
        return m_nFd >= 0;
    if (m_nTempFd >= 0)
        return true; // new content again: written from 0 over the temporary file, cut by Close
    if (m_bWriteInPlace) {
        m_bHaveText = false;
        return ::ftruncate(m_nFd, 0) == 0;
    }
    // A temporary file beside the target (links resolved), made with O_EXCL (mkstemp).
    const QFileInfo target(m_TargetPath);
    QByteArray pattern = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                           QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        Trace(kxw::Format(QStringLiteral("File.Write: no temporary file beside %s (%s), written in place"), m_FileName,
                          ErrnoText(errno)));
        return true; // written in place as the design describes
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    struct stat st{};
    if (::fstat(m_nFd, &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    m_nTempFd = fd;
    m_TempPath = QFile::decodeName(pattern);
    m_bHaveText = false;
    return true;
}

bool KxFile::StartAppendCopy()
{
    m_bAppendCopyDue = false;
    if (!StartNewContent() || m_nTempFd < 0)
        return m_nTempFd < 0;
    // The old content up to the write position (end-of-file characters behind it stay out).
    QByteArray block(static_cast<qsizetype>(std::min<uint64_t>(m_nSize, kWriteBlockBytes)), Qt::Uninitialized);
    for (uint64_t done = 0; done < m_nSize;) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(m_nSize - done, uint64_t(block.size())));
        const ssize_t got = ::pread(m_nFd, block.data(), want, static_cast<off_t>(done));
        int error = 0;
        if (got <= 0 || !WriteAllAt(m_nTempFd, block.constData(), static_cast<size_t>(got), static_cast<off_t>(done),
                                    error)) {
            Trace(kxw::Format(QStringLiteral("File.Write: the old content of %s could not be copied, appended in "
                                             "place"),
                              m_FileName));
            DiscardTemp();
            return false;
        }
        done += static_cast<uint64_t>(got);
    }
    return true;
}

void KxFile::DiscardTemp()
{
    if (m_nTempFd >= 0) {
        ::close(m_nTempFd);
        m_nTempFd = -1;
    }
    if (!m_TempPath.isEmpty()) {
        ::unlink(QFile::encodeName(m_TempPath).constData());
        m_TempPath.clear();
    }
}

bool KxFile::KeepStartReadable()
{
    const bool singleByte = m_nEncoding == KxEncAnsi || m_nEncoding == KxEncDos;
    if (!m_bStartWritten || !singleByte || m_bWriteFailed || m_nSize < 2)
        return true;
    char head[3] = {0, 0, 0};
    const size_t headSize = static_cast<size_t>(std::min<uint64_t>(m_nSize, 3));
    if (!ReadFileBytesAt(DataFd(), head, headSize, 0) ||
        !BeginsAsByteOrderMark(QByteArrayView(head, static_cast<qsizetype>(headSize))))
        return true;
    // The characters the code page carried, now in UTF-8 behind its mark: Open takes the mark for what it says.
    unsigned codePage = 0;
    CodePageOf(m_nEncoding, codePage);
    QByteArray bytes(static_cast<qsizetype>(m_nSize), Qt::Uninitialized);
    int error = 0;
    if (ReadFileBytesAt(DataFd(), bytes.data(), static_cast<size_t>(bytes.size()), 0)) {
        const QByteArray utf8 = ByteOrderMark(KxEncUtf8) + EncodeCodePage(DecodeCodePage(bytes, codePage), kCodePageUtf8);
        if (WriteAllAt(DataFd(), utf8.constData(), static_cast<size_t>(utf8.size()), 0, error)) {
            m_nSize = static_cast<uint64_t>(utf8.size());
            m_nEncoding = KxEncUtf8;
            return true;
        }
    }
    m_bWriteFailed = true;
    Trace(kxw::Format(QStringLiteral("File.Close: WARNING! %s could not be written as UTF-8 (%s)"), m_FileName,
                      ErrnoText(error ? error : errno)));
    return false;
}

void KxFile::DiscardNewContent()
{
    m_bStartWritten = false;
    if (m_nTempFd < 0) {
        if (m_nWrittenChars > 0)
            Trace(kxw::Format(QStringLiteral("File.Close: WARNING! %s was written in place, its new content stays"),
                              m_FileName));
        return;
    }
    m_Pending = QByteArray();
    DiscardTemp();
    m_nSize = m_nSizeAtOpen;
    m_nWrittenChars = 0;
    m_nWrittenLines = 0;
}

int64_t KxFile::WriteEncodedString(const char16_t* text, uint64_t count, int bom)
{
    if (m_bAppendCopyDue)
        StartAppendCopy();
    unsigned codePage = 0;
    const bool known = CodePageOf(m_nEncoding, codePage);
    if (m_bWriteBuffered && known && count > 0 && !(bom && m_nSize == 0) && IsSingleByteCodePage(codePage))
        return WriteSingleBytesIntoPending(QStringView(text, static_cast<qsizetype>(count)), codePage);
    QByteArray bytes;
    if (bom && m_nSize == 0)
        bytes = ByteOrderMark(m_nEncoding);
    if (known && count > 0)
        bytes += EncodeCodePage(QStringView(text, static_cast<qsizetype>(count)), codePage);
    if (bytes.isEmpty())
        return 0;
    if (m_bWriteBuffered) {
        if (static_cast<uint64_t>(m_Pending.size() + bytes.size()) > kWriteBlockBytes && !FlushPending())
            return -1;
        m_Pending += bytes;
    } else {
        int error = 0;
        if (!WriteAllAt(DataFd(), bytes.constData(), static_cast<size_t>(bytes.size()), static_cast<off_t>(m_nSize),
                        error)) {
            errno = error;
            return -1;
        }
    }
    return NoteWritten(static_cast<uint64_t>(bytes.size()), count);
}

int64_t KxFile::WriteSingleBytesIntoPending(QStringView text, unsigned codePage)
{
    // One byte per character: the block is flushed exactly where the encoded array would have made it so.
    if (static_cast<uint64_t>(m_Pending.size() + text.size()) > kWriteBlockBytes && !FlushPending())
        return -1;
    // The block grows with what is written (its capacity doubling, kept after a flush): a file of a few lines
    // takes a few hundred bytes, not a whole block, and a large one a handful of copies on its first block.
    const qsizetype before = m_Pending.size();
    AppendSingleByteCodePage(text, codePage, m_Pending);
    return NoteWritten(static_cast<uint64_t>(m_Pending.size() - before), static_cast<uint64_t>(text.size()));
}

int64_t KxFile::NoteWritten(uint64_t bytes, uint64_t characters)
{
    if (m_nSize == 0 && bytes > 0)
        m_bStartWritten = true;
    m_nSize += bytes;
    m_nCapacity += bytes;
    m_nWrittenChars += characters;
    if (m_bHaveText) {
        LastLineText(); // the last line's text is made before its decoded text goes
        ReleaseText();
        m_bHaveText = false;
    }
    m_bAllRead = 0;
    return static_cast<int64_t>(bytes);
}

bool KxFile::FlushPending()
{
    if (m_Pending.isEmpty())
        return true;
    int error = 0;
    const uint64_t start = m_nSize - static_cast<uint64_t>(m_Pending.size());
    if (!WriteAllAt(DataFd(), m_Pending.constData(), static_cast<size_t>(m_Pending.size()), static_cast<off_t>(start),
                    error)) {
        errno = error;
        return false;
    }
    m_Pending.truncate(0);
    return true;
}

bool KxFile::FlushPendingAsked()
{
    while (!FlushPending()) {
        if (AskWriteRetry(errno))
            continue;
        // The size goes back to what is on disk.
        m_nSize -= static_cast<uint64_t>(m_Pending.size());
        m_Pending.truncate(0);
        m_bWriteFailed = true;
        Trace(kxw::Format(QStringLiteral("File.Write: WARNING! Write failed in file %s"), m_FileName));
        return false;
    }
    return true;
}

bool KxFile::AskWriteRetry(int error)
{
    if (m_bWriteErrorAsked)
        return false;
    Feedback().Ask(QStringLiteral("File"), 1130, 1110, 1, QString::fromUtf8(kTextPlatform), GetName(48),
                   ErrnoText(error));
    if (Message(1110, 1, QString::fromUtf8(kText1113)) == 1)
        return true;
    m_bWriteErrorAsked = 1;
    return false;
}

void KxFile::DropPendingFrom(uint64_t size)
{
    const uint64_t start = m_nSize - static_cast<uint64_t>(m_Pending.size());
    m_Pending.truncate(size > start ? static_cast<qsizetype>(size - start) : 0);
}

int KxFile::Write(const char16_t* text, int64_t length, int writeMode, int bom)
{
    if (!m_bOpen)
        return 0;
    uint64_t count = 0;
    if (text) {
        if (length < 0) {
            while (text[count] != 0)
                ++count;
        } else {
            count = static_cast<uint64_t>(length);
        }
    }
    const int units = writeMode % 10;
    const int tens = writeMode / 10;
    if (units == 0 || units == 1) {
        while (count > 0 && text[count - 1] == u' ')
            --count;
    }
    if (m_bRewound) {
        m_nSize = 0;
        m_bRewound = 0;
        StartNewContent();
    }
    const char16_t crlf[2] = {13, 10};
    const char16_t single[1] = {m_cLineEnd};
    const char16_t* lineEnd = m_cLineEnd == 13 ? crlf : single;
    const uint64_t lineEndCount = m_cLineEnd == 13 ? 2 : (m_cLineEnd == 0 ? 0 : 1);

    for (;;) {
        const uint64_t sizeBefore = m_nSize;
        const uint64_t charsBefore = m_nWrittenChars;
        const int64_t linesBefore = m_nWrittenLines;
        bool ok = true;
        auto piece = [&](const char16_t* p, uint64_t n) {
            if (ok && WriteEncodedString(p, n, bom) < 0)
                ok = false;
        };
        if (m_bPageFF && tens > 3 && m_nSize > 0) {
            const char16_t formFeed = 12;
            piece(&formFeed, 1);
            piece(lineEnd, lineEndCount);
            if (ok)
                ++m_nWrittenLines;
        } else {
            for (int k = 0; k < tens && ok; ++k) {
                piece(lineEnd, lineEndCount);
                if (ok)
                    ++m_nWrittenLines;
            }
        }
        piece(text, count);
        if (units == 0 || units == 2) {
            piece(lineEnd, lineEndCount);
            if (ok)
                ++m_nWrittenLines;
        }
        if (ok)
            return 1;

        if (AskWriteRetry(errno)) {
            // Mended: the retry starts at the size before this Write, so nothing is written twice.
            DropPendingFrom(sizeBefore);
            m_nSize = sizeBefore;
            m_nWrittenChars = charsBefore;
            m_nWrittenLines = linesBefore;
            continue;
        }
        m_bWriteFailed = true;
        Trace(kxw::Format(QStringLiteral("File.Write: WARNING! Write failed in file %s"), m_FileName));
        return 0;
    }
}

int KxFile::Write(const QString& text, int writeMode)
{
    return Write(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), writeMode, 1);
}

int KxFile::Write(unsigned stringId, int writeMode)
{
    return Write(kxw::StringTable::Load(stringId), writeMode);
}

int KxFile::WriteA(const char* text, int64_t length, int writeMode)
{
    if (!text)
        return Write(QString(), writeMode);
    const qsizetype n = length < 0 ? static_cast<qsizetype>(std::strlen(text)) : static_cast<qsizetype>(length);
    return Write(DecodeCodePage(QByteArrayView(text, n), kAnsiCodePage), writeMode);
}

int KxFile::WriteA(const QByteArray& text, int writeMode)
{
    return Write(DecodeCodePage(QByteArrayView(text), kAnsiCodePage), writeMode);
}

// ---- Closing ----------------------------------------------------------------------------------------

bool KxFile::IsSameFileAsOpened() const
{
    struct stat st{};
    if (::stat(QFile::encodeName(m_FileName).constData(), &st) != 0 || st.st_dev != m_Dev || st.st_ino != m_Ino)
        return false;
    if (m_nSizeOnDisk < 0)
        return true;
    return st.st_size == m_nSizeOnDisk && st.st_ctim.tv_sec == m_Ctime.tv_sec && st.st_ctim.tv_nsec == m_Ctime.tv_nsec;
}

void KxFile::RememberIdentity(const struct stat& st)
{
    m_Dev = st.st_dev;
    m_Ino = st.st_ino;
    m_Ctime = st.st_ctim;
    m_nSizeOnDisk = st.st_size;
}

int KxFile::Close(int removal)
{
    if (!m_bOpen) {
        Trace(kxw::Format(QStringLiteral("File.Close: WARNING! File %s was already closed"), m_FileName));
        return 1;
    }
    if (removal == kDiscard) {
        DiscardNewContent();
        removal = 0;
    }
    int result = 1;
    if (!FlushPendingAsked())
        result = 0;
    m_Pending = QByteArray();
    if (!KeepStartReadable())
        result = 0;
    // 2. The overwritten file is cut at the size of its new content.
    if (m_nWrittenChars > 0 && m_nSize > 0 && !m_bRewound && m_nTempFd < 0 && m_nSize < m_nSizeAtOpen)
        SetEOF();
    if (m_nTempFd < 0 && m_bWriteFailed) {
        // Written in place: what the failed write left is all the file holds, so the save is not complete.
        Trace(kxw::Format(QStringLiteral("File.Close: WARNING! %s is incomplete after a failed write"), m_FileName));
        result = 0;
    }
    QString notSaved;
    if (m_nTempFd >= 0) {
        if (m_bWriteFailed)
            notSaved = QStringLiteral("Schreibfehler");
        else if (::ftruncate(m_nTempFd, static_cast<off_t>(m_nSize)) != 0 || ::fsync(m_nTempFd) != 0)
            notSaved = ErrnoText(errno);
    }
    // 3. Close; a complete new content replaces the target.
    struct stat closing{};
    if (m_nTempFd < 0 && ::fstat(m_nFd, &closing) == 0)
        RememberIdentity(closing);
    if (::close(m_nFd) != 0) {
        Trace(kxw::Format(QStringLiteral("File.Close: WARNING! Close failed in file %s"), m_FileName));
        result = 0;
    }
    m_nFd = -1;
    m_bOpen = 0;
    if (m_nTempFd >= 0) {
        if (notSaved.isEmpty()) {
            ::close(m_nTempFd);
            m_nTempFd = -1;
            const QByteArray temp = QFile::encodeName(m_TempPath);
            if (::rename(temp.constData(), QFile::encodeName(m_TargetPath).constData()) != 0) {
                notSaved = ErrnoText(errno);
            } else {
                m_TempPath.clear();
                const int dir = ::open(QFile::encodeName(QFileInfo(m_TargetPath).absolutePath()).constData(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (dir >= 0) {
                    ::fsync(dir);
                    ::close(dir);
                }
                struct stat st{};
                if (::stat(QFile::encodeName(m_TargetPath).constData(), &st) == 0)
                    RememberIdentity(st);
            }
        }
        if (!notSaved.isEmpty()) {
            DiscardTemp();
            Feedback().Ask(QStringLiteral("File"), 1130, 1110, 1, QString::fromUtf8(kTextNotSaved), GetName(48),
                           notSaved);
            Trace(kxw::Format(QStringLiteral("File.Close: WARNING! %s not saved (%s), old content kept"), m_FileName,
                              notSaved));
            result = 0;
        }
    }
    // 4. Removal (mended: mode 0 only for files this object opened for writing).
    if ((removal == 0 && m_bWriting && m_nSizeAtOpen == 0 && m_nSize == 0) || removal == -1)
        RemoveFile();
    return result;
}

void KxFile::RemoveFile()
{
    if (m_FileName.isEmpty())
        return;
    const QByteArray native = QFile::encodeName(m_FileName);
    struct stat st{};
    if (::lstat(native.constData(), &st) != 0)
        return; // gone: nothing to remove later (mended)
    if (m_Dev != 0 && !IsSameFileAsOpened()) {
        Trace(kxw::Format(QStringLiteral("File.RemoveFile: %s is another file now, kept"), m_FileName));
        return;
    }
    if (::unlink(native.constData()) != 0)
        KxServices::Get().AddFileToRemove(m_FileName);
}
