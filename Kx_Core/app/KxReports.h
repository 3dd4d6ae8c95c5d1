#pragma once
// KxReports: the report writer of a running program. It writes the list file (the computation
// protocol, "<title>.LST") and the error file ("<title>.ERR") in the current folder, fills lists from
// the report templates (KxTplData), gathers like messages in sum reports, and lets a computation write
// into up to eight temporary lists ("!L<n>!.TMP") that are later copied into the list file or
// discarded. The running core application owns the one writer (KxCoreServices::GetReports). Questions
// go to the writer's feedback (SetFeedback; KxFeedback::Silent() unless one is set).
//
// Open modes (core settings LSTINIT and ERRINIT): 4 overwrite, 5 append, 6 ask overwrite or append,
// 10 the series LST, L01 .. L99 (ERR, E01 .. E99). Line modes are those of KxFile::Write: mode / 10
// empty lines (or a page break with LSTPAGE / ERRPAGE for 40 and more), mode % 10 the line end.
//
// Error blocks are 86 characters wide: a 21-character prefix ("Warnung in Geo     : ") and the
// message in parts of at most 65 characters. A message text is never read as a format: callers that
// give arguments pass the format and the arguments separately (WriteError with arguments), and only
// then is the format the key under which a sum report gathers similar messages.
//
// The list and error files are shown in text windows beside the work ("LstWindow", "ErrWindow",
// KxReportView) that follow each new line; the beginning of each list is bookmarked. The error file is
// shown modally when the report box asks for it. The windows, the report box and the status line belong to the
// user interface: the writer reaches them through KxReportWindowLink (app/ui/KxReportWindows installs it; the
// window bodies are in app/ui/KxReportsViews.cpp); without it the writer only writes its files.
//
// UI thread only.

#include "platform/KxFormat.h"
#include "utilities/KxTime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class KxCoreServices;
class KxEditCtrl;
class KxFeedback;
class KxFile;
class KxFolders;
class KxReportView;
class KxTextView;
class KxTplData;

namespace kxw
{
class Wnd;
}

/// Destroys a list or error window through the user interface that made it (KxReportWindowLink).
struct KxReportViewDelete
{
    void operator()(KxReportView* view) const;
};

class KxReports
{
    friend class KxReportWindows;

public:
    using ViewPtr = std::unique_ptr<KxReportView, KxReportViewDelete>;

    /// Indices of the core settings the report writer reads (KxCoreServices::GetSetting).
    enum SettingIndex : unsigned
    {
        kLstInit = 0,
        kLstVers = 1,
        kLstTime = 2,
        kLstUser = 3,
        kLstPage = 4,
        kLstAuto = 5,
        kErrInit = 7,
        kErrVers = 8,
        kErrTime = 9,
        kErrUser = 10,
        kErrPage = 11,
        kBell = 12,
        kErrLong = 13,
        kErrAuto = 14,
    };

    /// Works for the running core application (may be none: nothing can be opened then).
    KxReports();
    /// Works for `services` (the core services of a running program; null: none, nothing can be opened then).
    explicit KxReports(KxCoreServices* services);
    /// Ends a running sum report, discards the temporary lists of this run, closes both files.
    virtual ~KxReports();
    KxReports(const KxReports&) = delete;
    KxReports& operator=(const KxReports&) = delete;

    /// The feedback that asks the questions of the writer and its templates (not owned; null:
    /// KxFeedback::Silent()).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxFeedback& Feedback() const;

    // ---- Lists from templates -------------------------------------------------------------------

    /// Loads the template "Module.Name"; with openFiles the list and error files are opened. 0 on
    /// failure (nothing is written then).
    virtual int LoadTemplate(const QString& name, int openFiles);
    /// Sets a field of the loaded template to a text ("$NAME"), a number or an integer (for "$NAME" an
    /// integer is the number of a string of the string table).
    virtual void SetListValue(const QString& name, const QString& text);
    virtual void SetListValue(const QString& name, double value);
    virtual void SetListValue(const QString& name, std::int64_t value);
    void SetListValue(const QString& name, int value) { SetListValue(name, static_cast<std::int64_t>(value)); }
    /// Writes the rows of the loaded template (output 0: discards them); 0 on failure. With core setting
    /// LSTAUTO the first list of a run is shown.
    virtual int OutputList(int output);
    /// Whether values were set since the last load (of the nested template with `nested`).
    int GotListValues(int nested);

    // ---- Error messages -------------------------------------------------------------------------

    /// Writes one message (type 0 plain, 1 note, 2 warning, 3 abort) of the sender to the error file.
    /// The text is written as it is. A message of type 3 closes the files and goes, with text 5257, to
    /// the program's fatal sink (SetFatalSink), which decides whether the process ends; without a sink it is
    /// traced. Either way the call returns 0: a library never ends the process.
    virtual int WriteError(int type, const QString& sender, const QString& text);
    /// The same with a format and its arguments; inside a sum report similar messages (same format)
    /// are gathered.
    template <class A, class... R>
    int WriteError(int type, const QString& sender, const QString& format, const A& first, const R&... rest)
    {
        return WriteErrorV(type, sender, format, {kxw::FormatArg(first), kxw::FormatArg(rest)...}, 0);
    }
    /// The same with the format of string `stringId`, whose number WroteError can ask for.
    template <class... A> int WriteError(int type, const QString& sender, unsigned stringId, const A&... args)
    {
        return WriteErrorV(type, sender, StringText(stringId), {kxw::FormatArg(args)...}, stringId);
    }
    /// What the program does with a fatal message (sender, message): ORTELA shows it and ends. Null removes
    /// the sink.
    using FatalSink = std::function<void(const QString& sender, const QString& message)>;
    static void SetFatalSink(FatalSink sink);
    /// Brackets many like messages into one summary.
    virtual void StartSumReport();
    /// Ends the sum report, closing with the text when it is not empty.
    virtual int EndSumReport(const QString& text);
    /// The same with the text of a string (none for 0).
    int EndSumReport(unsigned stringId) { return EndSumReport(stringId ? StringText(stringId) : QString()); }
    /// Non-zero while a sum report runs.
    virtual int IsRunningSumReport() const;
    /// Messages of that type gathered by the running sum report (all types for 0).
    std::int64_t GetSumCount(int type) const;
    /// Whether the running sum report gathered the message of that string number.
    int WroteError(unsigned stringId) const;
    /// Header and separator lines written to the error file.
    std::int64_t GetErrorLines() const { return m_nErrorBlocks; }
    /// Shows the text in the report box (KxReportBox), whose button shows the error file.
    void ShowErrMessage(const QString& text);
    /// The window whose text shows each message (null: none); the flag has no effect.
    void SetStatusWnd(kxw::Wnd* window, int flag);
    void ClearStatusLine();

    /// Splits a text into lines of at most `width` characters (breaks after a delimiter within the last
    /// width / 5 characters, CR / LF end lines); the start and length of each line are appended.
    static std::int64_t MakeUpLines(const QString& text, int width, QList<qsizetype>& starts,
                                    QList<qsizetype>& lengths);

    // ---- Files ----------------------------------------------------------------------------------

    /// Opens the list and error files by their modes; 1 when open.
    int OpenFiles();
    void CloseFiles();
    /// Deletes the 100 files of the list series (list 1) or of the error series (list 0).
    void DeleteFiles(int list);
    /// Writes one line to the list (or the active temporary list), with the start lines first.
    int WriteText(const QString& text, int mode);
    int WriteList(const QString& text, int mode) { return WriteText(text, mode); }
    /// Lines of the active temporary lists, else of the list file.
    std::int64_t GetListLines() const;
    /// The base name of the list and error files (used by the next opening).
    void SetAppName(const QString& name) { m_appName = name; }
    const QString& GetAppName() const { return m_appName; }
    QString GetListName() const { return m_listName; }
    QString GetErrorName() const { return m_errorName; }

    /// Makes temporary list n (1..8) the active one, appending to it with `append`. 1 when open.
    int OpenTmpList(int n, int append);
    /// Copies (with `copy`) list `source` to the end of list `target`, deletes the source; the target
    /// becomes active. 1 when the target opened.
    int AppendTmpToTmp(int source, int target, int copy);
    /// Ends the temporary lists: with `write` their lines go to the list file, else they are discarded.
    void CloseAllTmpLists(int write);

    // ---- Windows --------------------------------------------------------------------------------

    /// Shows the list window ("LstWindow") beside the work, the caret on the beginning of the last list;
    /// while temporary lists are active, those lists in a modal view (message 5262 when they hold no
    /// line yet). The file stays open.
    void ShowListReport();
    /// Shows the error window ("ErrWindow"), its last lines in sight; with `modal` it runs modally and
    /// is closed afterwards.
    void ShowErrorReport(int modal = 0);
    /// Closes an open error window and shows the error file in a modal view (through the window link;
    /// nothing without one).
    void ShowErrText();
    /// Closes the list and then the error window; 0 when one of them refuses (the main frame's close).
    int CloseViews();
    /// Destroys and forgets the list or error window; 0 for any other window.
    int CloseView(KxTextView* view);
    KxTextView* GetListWnd() const;
    KxTextView* GetErrWnd() const;
    /// Bookmarks the lines where a list begins: after a form feed or after at least `threshold` empty
    /// lines (2 in the error window, 4 in the list window). The last line marked (0-based), 0 when none.
    static std::int64_t SetBookMarks(KxEditCtrl* edit, int threshold);
    /// Whether line `line` (0-based) of the editor control carries a bookmark.
    static bool IsBookMark(KxEditCtrl* edit, std::int64_t line);

    // ---- Templates ------------------------------------------------------------------------------

    /// The template store, made on first use (null outside a suite application).
    KxTplData* GetTplData();
    /// Discards the store; the next use builds and loads it anew.
    void DeleteTplData();
    /// The alias of the template of that name, or an empty text.
    QString GetTplAlias(const QString& name);

    /// The user's name for lists (USERNAME, else the login name).
    static QString UserName();
    /// The current time.
    static KxTime Now();

protected:
    int WriteErrorV(int type, const QString& sender, const QString& format, const QList<kxw::FormatArg>& args,
                    unsigned stringId);

private:
    /// Hands a fatal message to the program's sink, or traces it.
    static void ReportFatal(const QString& sender, const QString& message);

    struct SumEntry
    {
        QString key;
        QString firstMessage;
        int type = 0;
        int kind = 0; ///< 1 equal messages, 0 similar ones
        std::int64_t count = 0;
        unsigned stringId = 0;
    };

    static QString StringText(unsigned id);
    /// The folders of the program of the writer's core services, else null.
    KxFolders* RunningFolders() const;
    int Setting(unsigned index) const;
    void Trace(const QString& text) const;
    QString FileName(const QString& extension) const;
    QString TmpName(int n) const;
    int OpenListAndError(int listMode, int errorMode);
    int OpenSeries(int errorMode);
    int FinishOpen(bool listNew, bool errorNew);
    int WriteStartLines(int& separation);
    QString VersionLine() const;
    QString TimeLine() const;
    QString UserLine() const;
    int WriteMessage(int type, const QString& message, int toFile, int toWindow);
    int WriteErrorLine(const QString& text, int mode, int toFile, int toWindow);
    int WriteErrorHead(int toFile, int toWindow);
    /// The lines of one message block: the prefix line and the continuation lines.
    static QStringList BlockLines(const QString& message);
    /// Writes the lines of one message block.
    int WriteBlock(int type, const QString& message, int toFile, int toWindow);
    int GatherMessage(int type, const QString& message, const QString& format, bool hadArgs);
    int WriteTmpToList(int n);
    void ShowTmpLists();
    /// The main window of the running core application, or null.
    static kxw::Wnd* MainWindow();
    /// A read-only window titled by string `titleId` with the path, named `name` ("LstWindow", ...).
    ViewPtr MakeView(unsigned titleId, const QString& path, const QString& name);
    void LoadView(KxTextView* view, KxFile* file, const QString& path);
    /// Shows the file modally, the caret on its last bookmark (linesBeforeEnd < 0) or that many lines
    /// before its end.
    void ShowFileModal(KxFile* file, const QString& path, unsigned titleId, std::int64_t linesBeforeEnd);
    /// Appends to a view of the error file the messages that a running sum report holds for the file's end.
    void AddGatheredMessages(KxReportView* view) const;
    /// The bodies of ShowListReport, ShowErrorReport, ShowErrText and ShowErrMessage with the windows
    /// (app/ui/KxReportsViews.cpp).
    void ShowListWindow();
    void ShowErrorWindow(int modal);
    void ShowErrTextModal();
    void ShowErrBox(const QString& text);
    void WriteOnView(const QString& text, int mode);
    /// After a list: its first line bookmarked in the list window, the caret there.
    void MarkListWindow();
    /// After lines were copied in: the bookmarks set anew, the caret on the last list.
    void RemarkListWindow();
    /// Lines of the list window when it is open, else of the list file.
    std::int64_t ListWindowLines() const;

    KxCoreServices* m_pServices = nullptr; ///< the core services the writer works for; null: none
    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxTplData> m_pTplData;
    QString m_appName;
    int m_bFilesOpen = 0;
    std::unique_ptr<KxFile> m_pListFile;
    QString m_listName;
    std::int64_t m_nListLines = 0;
    std::unique_ptr<KxFile> m_pTmpFile;
    std::array<std::int64_t, 9> m_nTmpLines{};
    int m_nTmpList = 0;
    int m_bTmpUsed = 0;
    std::int64_t m_nBookMark = 0;
    int m_bAutoShow = 1;
    std::unique_ptr<KxFile> m_pErrorFile;
    QString m_errorName;
    ViewPtr m_pListWnd;
    ViewPtr m_pErrWnd;
    int m_bErrAutoOpen = 1;

    QString m_lastMessage;
    std::int64_t m_nErrorBlocks = 0;
    kxw::Wnd* m_pStatusWnd = nullptr;
    int m_nStatusFlag = 0;
    int m_nSumDepth = 0;
    QList<SumEntry> m_sum;
    unsigned m_nLastStringId = 0;
    int m_bStartLineDue = 1;
    int m_bErrorHeadDue = 1;
    int m_bSeparatorDue = 1;
};
