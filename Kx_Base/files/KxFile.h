#pragma once
// KxFile: the text file through which every file format of the suite is read and written.
// Opens by a mode number (read, create, overwrite, append, with the design's questions), reads by line
// number (line end CR by default, LF recognised; end-of-file character 26 by default), and applies the
// file's encoding (codes of: 0 ANSI = Windows-1252, 1 UTF-8, 2 UTF-16 LE, 3 UTF-16 BE,
// 4 DOS = 437) on every read and write, with the byte-order mark at the start of new UTF content.
//
// Linux stand-in: a POSIX descriptor in place of CFile. Sharing: every open takes
// flock(LOCK_SH | LOCK_NB), the exclusive open (mode bit 0x400) LOCK_EX | LOCK_NB, so that the suite's
// own processes see Windows-like sharing failures (message 1114). The conversions are those of
// utilities/KxCodePages.h. The selection of another file in Open is a decision through the feedback
// (KxFileChoiceDecision; the dialog feedback shows the suite's file dialog "Wahl der neuen Datei").
//
// Mended faults (notes of this class):
//  * Saving: new content (an overwrite, or anything written after Rewind) goes into a temporary file
//    beside the target; Close renames it over the target only after a complete, flushed write. A failed
//    write or rename leaves the old file intact, Close says so (tag "File") and answers 0. Appending
//    writes in place (the old content is not rewritten), unless SetAppendSafely is on: then the old
//    content is copied into the temporary file at the first write and the new records follow it there,
//    so a failed append leaves the old file whole. When no temporary file can be made beside the
//    target (folder not writable), the file is written in place as the design describes.
//  * Close with removal mode 0 removes an empty file only when this object opened it in a writing mode
//    (another process may be filling an empty file that we only read).
//  * Open on an object that is already open does not touch the encoding; for another file name it traces
//    and answers 0 (later writes meant for file B would land in file A).
//  * The retry of a failed Write (answer "&Wiederholen") starts again at the size before this Write,
//    so no text is written twice; the counters are reset to their values before the Write.
//  * Memory for the decoded text that cannot be had is an error: a message (once per Open) and the
//    readers answer -1.
//  * A file written from its start in the ANSI or DOS code page whose first characters make the bytes of a
//    byte-order mark ("ÿþ", "þÿ", "ï»¿" in ANSI) read back as UTF-16 or UTF-8 text. Close writes such a file as
//    UTF-8 with its mark instead (the characters the code page carried, so it reads back the same); every other
//    file keeps its bytes, and files that exist are read as before.
//  * RemoveFile deletes only the file this object opened (same device and inode, and the change time and
//    size it had when it was closed); a file that is gone
//    is not handed to the program's list of files to remove later (KxServices::AddFileToRemove).

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

class KxFeedback;
struct KX_FILE_DATA;

class KxFile
{
public:
    /// keep 0 makes the file temporary: it is removed when the object is destroyed.
    explicit KxFile(int keep = 1);
    virtual ~KxFile();
    KxFile(const KxFile&) = delete;
    KxFile& operator=(const KxFile&) = delete;

    /// Opens the file (mode 0..9 with the bits 0x400 exclusive and 0x800); lineEnd is
    /// the line-end character (13, 10, or 0 for fixed-length records), eofChar the end-of-file
    /// character (26, or 0 for none). 1 when open, 0 when not.
    int Open(const QString& fileName, int mode, char16_t lineEnd = 13, char16_t eofChar = 26);

    /// Character reader: line `line` (from 1) into buffer (length in characters) in form 0 (zero
    /// ended), 1 (with line end), 2 (with CR LF), or < 0 (fixed width, padded with blanks). The
    /// line's full length, or -1 when the line does not exist.
    int64_t Read(char16_t* buffer, uint64_t length, uint64_t line, int form);
    /// The fixed-width reader without a copy: the characters that Read(buffer, width, line, -1) would put
    /// into a buffer of blanks, as a view of the decoded text or of the line's characters (positions past
    /// the view keep their blanks).
    /// The view is valid until the next call on this file. Answers as that Read; `repeated` (may be null)
    /// tells that the line was the one read last, whose kept text the view then shows.
    int64_t ReadFixed(uint64_t line, uint64_t width, std::u16string_view& view, bool* repeated = nullptr);
    /// Reads like Read into a wide buffer of the given length and copies it converted to ANSI.
    int64_t ReadA(char* buffer, uint64_t length, uint64_t line, int form);
    /// String reader: the line without a length limit; the text's length, or -1. A string that no one
    /// else holds keeps its buffer when the line fits into it.
    int Read(QString& text, uint64_t line, int form);

    /// Writes length characters (-1: up to the zero character). writeMode: units digit 0 (line end
    /// after, trailing blanks dropped), 1 (no line end, blanks dropped), 2 (line end after), 3 (as
    /// given); tens digit: line ends before. bom: the byte-order mark may start the content.
    int Write(const char16_t* text, int64_t length, int writeMode, int bom);
    int Write(const QString& text, int writeMode = 0);
    /// Writes string `stringId` of the string table.
    int Write(unsigned stringId, int writeMode);
    /// Writes `length` bytes of ANSI text (-1: up to the zero byte), one character per byte.
    int WriteA(const char* text, int64_t length, int writeMode);
    int WriteA(const QByteArray& text, int writeMode);

    /// Closes: removal 0 removes a file that was empty when opened for writing and stayed empty, -1
    /// always removes, kDiscard drops the new content waiting beside the target (a cancelled or failed save:
    /// the target keeps what it held at Open; then as 0), others keep. 1, or 0 when the new content could not
    /// be saved. Content written in place (SetWriteInPlace, plain appending, no room beside the target) stays.
    int Close(int removal = 0);
    static constexpr int kDiscard = -2;
    int Rewind();
    int Append();
    int SetEOF();
    void SetPageFF(int pageFeed) { m_bPageFF = pageFeed; }
    /// New content written where the file stands (emptied first) instead of beside it, for a log that others
    /// read while it is written and that must keep what it holds when the program ends without closing it.
    void SetWriteInPlace(bool inPlace) { m_bWriteInPlace = inPlace; }
    /// Appending goes into a copy of the old content beside the target, which replaces it at Close (data files
    /// whose old records must survive a failed append; a log that others read while it grows stays off).
    void SetAppendSafely(bool safely) { m_bAppendSafely = safely; }
    /// Written bytes collected in memory and written in blocks (the last one by Close or the next read) instead
    /// of at every Write, for large files written in one go; a write failure then shows at the Write or the
    /// Close that writes the block. Not for a log that others read while it is written.
    void SetWriteBuffered(bool buffered) { m_bWriteBuffered = buffered; }

    uint64_t GetSize() const { return m_nSize; }
    uint64_t ActSize() const { return m_bRewound ? 0 : m_nSize; }
    uint64_t WrittenChars() const { return m_nWrittenChars; }
    int64_t WrittenLines() const { return m_nWrittenLines; }
    int64_t GetLineCount() const { return m_nLinesBefore + m_nWrittenLines; }
    /// Decodes the whole file from its start: its number of characters.
    uint64_t GetNumChars();
    /// The number of end-of-file characters at the end of the decoded file (0 without such character).
    int64_t EofCount();

    int IsOpen() const { return m_bOpen; }
    int GetEncoding() const { return m_nEncoding; }
    void SetEncoding(int encoding) { m_nEncoding = encoding; }
    /// The encoding found by Open from the byte-order mark; -1 before the first Open.
    int GetDetectedEncoding() const { return m_nDetectedEncoding; }
    /// The line-end character now in use (13 may have become 10 while reading).
    char16_t GetLineEnd() const { return m_cLineEnd; }
    /// The file name; with a length other than 0 shortened for messages (KxFullName::GetName).
    QString GetName(int length = 0) const;

    /// The feedback that asks the file's questions (module "File"); null (the start) leaves them unasked
    /// (KxFeedback::Silent()). The feedback must outlive the file or be reset.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    /// How often the file's text was decoded since construction: lines read in between come from one text.
    uint64_t GetDecodeCount() const { return m_nDecodes; }

    /// Test hook: the chunk size of the decoding in bytes (default 1,000,000,000); 0 restores it.
    static void SetChunkSize(uint64_t bytes);

private:
    struct LineSpan
    {
        uint64_t start = 0;   ///< first character of the line in the decoded text
        uint64_t length = 0;  ///< characters before the line end
        int endKind = 0;      ///< 0 no line end (end of data), 1 one character, 2 CR LF
    };

    /// The last line read: characters of the decoded text, then blanks (fixed width) or line-end characters.
    /// Its text is made only when asked, or before the decoded text changes.
    struct LastLine
    {
        uint64_t start = 0;          ///< its first character in the decoded text
        uint64_t count = 0;          ///< characters taken from the decoded text
        uint64_t blanks = 0;         ///< blanks after them
        char16_t ending[2] = {0, 0}; ///< line-end characters after them
        int endCount = 0;
    };

    /// The file state that the decoded text was made from; equal states give the same text.
    struct DecodeStamp
    {
        bool valid = false;
        int fd = -1;
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        int encoding = 0;
        int detectedEncoding = 0;
        uint64_t chunk = 0;
    };

    // The steps of Open (KxFile.cpp): the request of one call, then turns over the file name until the file
    // may be opened (Done), another file was chosen (Again) or the call fails.
    struct OpenRequest;
    enum class OpenTurn { Done, Again, Fail };
    int AnswerAlreadyOpen(const QString& fileName);
    void ResetForOpen(const QString& fileName, char16_t lineEnd, char16_t eofChar);
    OpenTurn TakeOpenTurn(OpenRequest& request, const QString& fileName, KX_FILE_DATA& data);
    /// The file selection dialog: Again with the chosen file, Fail when nothing was chosen.
    OpenTurn OfferAnotherFile(const OpenRequest& request);
    /// A file that does not exist: created for writing, else refused or another one offered.
    OpenTurn MakeMissingFile(OpenRequest& request, const QString& fileName, KX_FILE_DATA& data);
    OpenTurn RefuseReadOnly(OpenRequest& request);
    /// Modes 5 to 9 on a file that holds data: append, overwrite or another file.
    OpenTurn AskAboutData(OpenRequest& request);
    OpenTurn AskAppendOrOverwrite(OpenRequest& request);
    OpenTurn AskOverwrite(const OpenRequest& request);
    /// Opens and locks the platform file and sets the sizes; 1 open, 0 not accessible.
    int OpenPlatformFile(const OpenRequest& request, const KX_FILE_DATA& data);
    int SelectNewFile(int created);
    void RemoveFile();
    int64_t WriteEncodedString(const char16_t* text, uint64_t count, int bom);
    // A buffered single-byte write goes straight into the pending block.
    int64_t WriteSingleBytesIntoPending(QStringView text, unsigned codePage);
    // Counts bytes and characters written and drops the decoded text a write makes stale.
    int64_t NoteWritten(uint64_t bytes, uint64_t characters);
    uint64_t ReadEncodedString();
    int64_t ReadByteText(int fd, uint64_t fileLength, bool& complete);
    /// Makes the window of the byte text hold [start, start + count) (clipped to the text), with up to `before`
    /// bytes in front where it has to be read anew; false when the file could not be read (blanks then).
    bool HoldBytes(uint64_t start, uint64_t count, uint64_t before)
    {
        // Lines are taken one after the other, almost always from the window as it stands.
        if (start >= m_nWindowStart && start + count <= m_nWindowStart + static_cast<uint64_t>(m_Bytes.size()))
            return true;
        return LoadWindow(start, count, before);
    }
    bool LoadWindow(uint64_t start, uint64_t count, uint64_t before);
    uint64_t FindByteLineEnd(uint64_t pos, uint64_t end);
    uint64_t TextLength() const;
    char16_t CharAt(uint64_t k);
    void CopyChars(uint64_t start, uint64_t count, char16_t* to);
    QString TextOf(uint64_t start, uint64_t count);
    /// Sets `text` to `count` characters from `start` and the `endCount` line-end characters.
    void AssignText(QString& text, uint64_t start, uint64_t count, const char16_t* ending, int endCount);
    void ReleaseText();
    bool EnsureDecoded();
    DecodeStamp StampOf(int fd, const struct stat& st) const;
    bool IsDecodedTextCurrent() const;
    void SetLastLine(uint64_t start, uint64_t count, uint64_t blanks, const char16_t* ending, int endCount);
    const QString& LastLineText();
    int64_t RepeatedView(uint64_t width, std::u16string_view& view);
    bool NextLine(LineSpan& span, bool dropEof, uint64_t recordLength);
    template <class CharsT>
    uint64_t FindLineEnd(const CharsT& chars, uint64_t pos, uint64_t end);
    bool SeekLine(uint64_t line, bool characterReader, uint64_t recordLength, LineSpan& span, bool& repeated);
    /// Keeps where the line after a passed line starts (lines that end with a line-end character only).
    void NoteLineStart(const LineSpan& span);
    /// Moves over the lines before `line` whose starts are kept, up to a line that exists in every reader.
    void SkipKnownLines(uint64_t line);
    int DataFd() const { return m_nTempFd >= 0 ? m_nTempFd : m_nFd; }
    bool StartNewContent();
    /// The first write after Append: the temporary file beside the target with the old content up to the
    /// write position; false when the old content cannot be copied (the file is then written in place).
    bool StartAppendCopy();
    void DiscardTemp();
    /// Close's kDiscard: the new content beside the target goes, and the file counts as unwritten.
    void DiscardNewContent();
    bool FlushPending();
    bool FlushPendingAsked();
    /// Close's guard of a file written from its start in a single-byte code page: when its first bytes are those
    /// of a byte-order mark, which Open would take for UTF-16 or UTF-8, its content is written again as UTF-8 with
    /// the mark, the same characters. False when that failed.
    bool KeepStartReadable();
    /// The write-failure question (unless cancelled before): true when the user chose to repeat.
    bool AskWriteRetry(int error);
    void DropPendingFrom(uint64_t size);
    KxFeedback& Feedback() const;
    int64_t Message(unsigned picture, unsigned flags, const QString& text);
    void Trace(const QString& line) const;
    bool IsSameFileAsOpened() const;

    QString m_FileName;
    char16_t m_cLineEnd = 13;
    char16_t m_cEof = 26;
    int m_bKeep = 1;
    int m_bOpen = 0;
    uint64_t m_nSizeAtOpen = 0;
    uint64_t m_nSize = 0;
    int m_bRewound = 0;
    QString m_Text;               ///< the decoded text (encodings of more than one byte per character)
    /// One character per byte (ANSI, DOS, and UTF-8 files of ASCII bytes only): the text is the file's
    /// m_nByteLength bytes from m_nByteStart on (after the byte-order mark), read through a window
    /// (m_Bytes, from text place m_nWindowStart), with the characters of the byte values.
    bool m_bByteText = false;
    QByteArray m_Bytes;
    uint64_t m_nByteStart = 0;
    uint64_t m_nByteLength = 0;
    uint64_t m_nWindowStart = 0;
    bool m_bPlainLineEnds = false; ///< bytes 10 and 13 alone are the characters 10 and 13
    bool m_bAsciiPlain = false;    ///< the ASCII bytes are their own characters
    std::array<char16_t, 256> m_byteChars{};
    std::u16string m_lineChars;   ///< a line of the byte text as characters (the view of ReadFixed)
    bool m_bHaveText = false;
    uint64_t m_nLineCounter = 0;
    uint64_t m_nDecoded = 0;
    uint64_t m_nReadPos = 0;
    int m_bLineEndSeen = 0;
    int m_bAllRead = 0;
    /// Where lines start in the decoded text number m_nLineStartsOf (GetDecodeCount): m_lineStarts[n - 1] is the
    /// start of line n + 1, kept when line n was passed with its line end. Built as lines are passed, so that a
    /// read back does not search the lines from the first one again; another decoded text drops it.
    std::vector<uint64_t> m_lineStarts;
    uint64_t m_nLineStartsOf = 0;
    LastLine m_lastLine;
    QString m_LastLineText;       ///< the last line's text once made
    bool m_bLastLineMade = true;  ///< m_LastLineText holds the last line
    std::u16string m_repeatedLine; ///< the last line and a zero for ReadFixed of the same line
    DecodeStamp m_decodedFrom;
    uint64_t m_nDecodes = 0;
    int64_t m_nWrittenLines = 0;
    uint64_t m_nWrittenChars = 0;
    int64_t m_bWriteErrorAsked = 0;
    int m_bPageFF = 0;
    int64_t m_nLinesBefore = 0;
    int m_nEncoding = 0;
    int m_nDetectedEncoding = -1;
    uint64_t m_nCapacity = 0;
    KxFeedback* m_pFeedback = nullptr;

    // Linux stand-in state.
    int m_nFd = -1;               ///< the file as opened (read, and in place writes)
    int m_nTempFd = -1;           ///< new content beside the target, renamed over it by Close
    QString m_TempPath;
    QString m_TargetPath;         ///< where the new content goes (links resolved)
    bool m_bWriting = false;      ///< opened in a writing mode
    bool m_bWriteInPlace = false; ///< new content in the file itself (SetWriteInPlace)
    bool m_bAppendSafely = false;  ///< appending into a copy beside the target (SetAppendSafely)
    bool m_bAppendCopyDue = false; ///< opened for appending safely, nothing written yet (StartAppendCopy)
    bool m_bWriteBuffered = false; ///< written bytes collected in m_Pending (SetWriteBuffered)
    QByteArray m_Pending;          ///< written, not yet on disk: the last m_Pending.size() bytes of the size
    bool m_bWriteFailed = false;  ///< a Write failed for good since Open
    bool m_bStartWritten = false; ///< the file's first bytes were written since Open (KeepStartReadable)
    bool m_bMemoryReported = false;
    dev_t m_Dev = 0;
    ino_t m_Ino = 0;
    // Change time and size when the file was closed: a file deleted and written anew by another program can
    // get the same inode number at once, so the inode alone does not tell it apart.
    struct timespec m_Ctime{};
    off_t m_nSizeOnDisk = -1;

    void RememberIdentity(const struct stat& st);
};
