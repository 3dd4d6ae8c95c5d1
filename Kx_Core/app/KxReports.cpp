// KxReports: templates, the list file with its start lines and open modes, temporary lists.

#include "app/KxReports.h"

#include "app/KxCoreServices.h"
#include "app/KxReportWindowLink.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "files/KxFullName.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "app/KxReportTexts.h"
#include "app/KxTplData.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace
{
constexpr int kSeries = 10;
constexpr int kNoCancel = 0x800;
constexpr int kTmpLists = 8;
// Lines copied out of a temporary list are cut here: of 5000 characters the first 2048 arrive.
constexpr int kLineLimit = 2048;

bool IsEmptyFile(const QString& path)
{
    return KxFileAPI::SizeOf(path) < 0.5;
}

KxReports::FatalSink& FatalSinkOfReports()
{
    static KxReports::FatalSink sink;
    return sink;
}

KxReportWindowLink*& ReportWindowLinkSlot()
{
    static KxReportWindowLink* link = nullptr;
    return link;
}
} // namespace

void KxReports::SetFatalSink(FatalSink sink)
{
    FatalSinkOfReports() = std::move(sink);
}

void KxReports::ReportFatal(const QString& sender, const QString& message)
{
    if (FatalSinkOfReports()) {
        FatalSinkOfReports()(sender, message);
        return;
    }
    kxw::Trace(QStringLiteral("Reports.WriteError: fatal, no sink Sender=%s Message=%s"), sender, message);
}

KxReportWindowLink* KxReportWindowLink::Get()
{
    return ReportWindowLinkSlot();
}

KxReportWindowLink* KxReportWindowLink::Install(KxReportWindowLink* link)
{
    KxReportWindowLink* previous = ReportWindowLinkSlot();
    ReportWindowLinkSlot() = link;
    return previous;
}

void KxReportViewDelete::operator()(KxReportView* view) const
{
    // A window exists only where the user interface made it, so its link is there to destroy it.
    if (KxReportWindowLink* windows = KxReportWindowLink::Get())
        windows->DestroyView(view);
}

KxReports::KxReports() : KxReports(KxCoreServices::IsInstalled() ? &KxCoreServices::Get() : nullptr)
{
}

KxReports::KxReports(KxCoreServices* services) : m_pServices(services)
{
    if (m_pServices)
        m_appName = m_pServices->ProgramServices().GetAppName(0);
}

KxReports::~KxReports()
{
    m_pListWnd.reset();
    m_pErrWnd.reset();
    // Nested sum reports are ended by one call: depth 3 is set to 1 first. In a destructor this
    // virtual call runs KxReports' own version, not that of a derived class.
    if (m_nSumDepth > 0) {
        m_nSumDepth = 1;
        EndSumReport(QString());
    }
    // Only a run that opened a temporary list removes them; otherwise files of these names in the
    // current folder that this writer did not make would go too.
    if (m_bTmpUsed)
        CloseAllTmpLists(0);
    CloseFiles();
}

KxFeedback& KxReports::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Silent();
}

QString KxReports::StringText(unsigned id)
{
    return kxreports::Text(id);
}

KxFolders* KxReports::RunningFolders() const
{
    return m_pServices ? m_pServices->ProgramServices().GetFolders() : nullptr;
}

int KxReports::Setting(unsigned index) const
{
    return m_pServices ? m_pServices->GetSetting(index) : 0;
}

void KxReports::Trace(const QString& text) const
{
    // The text goes in as an argument, so a percent sign in it is not taken for a placeholder.
    kxw::Trace(QStringLiteral("%s"), text);
}

QString KxReports::UserName()
{
    for (const char* variable : {"USERNAME", "USER", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

KxTime KxReports::Now()
{
    KxTime time;
    time.SetTime(static_cast<int64_t>(QDateTime::currentSecsSinceEpoch()));
    return time;
}

// ---- Templates -----------------------------------------------------------------------------------------

KxTplData* KxReports::GetTplData()
{
    if (!m_pTplData && m_pServices)
        m_pTplData = std::make_unique<KxTplData>(this, *m_pServices);
    return m_pTplData.get();
}

void KxReports::DeleteTplData()
{
    if (m_pTplData)
        m_pTplData->ResetValues();
    m_pTplData.reset();
}

QString KxReports::GetTplAlias(const QString& name)
{
    // Does not build the store: before the first template use the answer is empty.
    return m_pTplData ? m_pTplData->GetSectionAlias(name) : QString();
}

int KxReports::LoadTemplate(const QString& name, int openFiles)
{
    if (openFiles) {
        if (!OpenFiles())
            return 0;
        // Taken before any row is written, as the place where the new list will begin. With 120
        // lines it becomes 124, past the four empty lines of a mode 40 heading, or 121 with page
        // breaks; an empty list keeps 0.
        KxReportWindowLink* windows = KxReportWindowLink::Get();
        m_nBookMark = windows ? windows->ListWindowLines(*this) : m_nListLines;
        if (m_nBookMark > 0)
            m_nBookMark += Setting(kLstPage) ? 1 : 4;
    }
    KxTplData* data = GetTplData();
    return data ? data->LoadSection(name) : 0;
}

void KxReports::SetListValue(const QString& name, const QString& text)
{
    if (KxTplData* data = GetTplData())
        data->SetValue(name, KxTplData::kText, 0.0, text);
}

void KxReports::SetListValue(const QString& name, double value)
{
    if (KxTplData* data = GetTplData())
        data->SetValue(name, KxTplData::kNumeric, value, QString());
}

void KxReports::SetListValue(const QString& name, std::int64_t value)
{
    // For a name with "$" the value is a string number, so 5260 sets the text of string 5260; for
    // other names it becomes a double, exact up to 2^53.
    if (name.startsWith(u'$'))
        SetListValue(name, kxw::LoadString(static_cast<unsigned>(value)));
    else
        SetListValue(name, static_cast<double>(value));
}

int KxReports::GotListValues(int nested)
{
    KxTplData* data = GetTplData();
    return data ? data->GotValues(nested) : 0;
}

int KxReports::OutputList(int output)
{
    KxTplData* data = GetTplData();
    QStringList lines;
    QList<unsigned> flags;
    if (!data || !data->MakeOutput(lines, flags, output))
        return 0;
    for (qsizetype i = 0; output && i < lines.size(); ++i)
        if (!WriteList(lines[i], static_cast<int>(flags[i])))
            return 0;
    if (m_pTmpFile)
        return 1;
    // The first list of a run is shown when the user asked for it (once per run).
    if (m_bAutoShow && Setting(kLstAuto))
        ShowListReport();
    if (KxReportWindowLink* windows = KxReportWindowLink::Get())
        windows->MarkListWindow(*this);
    return 1;
}

// ---- Files ---------------------------------------------------------------------------------------------

QString KxReports::FileName(const QString& extension) const
{
    KxFolders* folders = RunningFolders();
    return folders ? folders->GetCurrentDir(0, 1) + m_appName + u'.' + extension : QString();
}

QString KxReports::TmpName(int n) const
{
    KxFolders* folders = RunningFolders();
    return folders ? folders->GetCurrentDir(0, 1) + kxw::Format(QStringLiteral("!L%d!.TMP"), n) : QString();
}

int KxReports::OpenFiles()
{
    // The flag is tested first: FinishOpen sets it only when both file objects exist, so the
    // pointers behind it are not null. If either file has been closed, the pair is opened anew.
    if (m_bFilesOpen && m_pListFile->IsOpen() && m_pErrorFile->IsOpen())
        return 1;
    if (!RunningFolders())
        return 0;
    CloseFiles();
    m_pListFile = std::make_unique<KxFile>();
    m_pErrorFile = std::make_unique<KxFile>();
    m_pListFile->SetFeedback(&Feedback());
    m_pErrorFile->SetFeedback(&Feedback());
    m_pListFile->SetPageFF(Setting(kLstPage));
    m_pErrorFile->SetPageFF(Setting(kErrPage));
    // Both files are read while they are written (the windows, the user's editor, a look after a crash).
    m_pListFile->SetWriteInPlace(true);
    m_pErrorFile->SetWriteInPlace(true);
    const int listMode = Setting(kLstInit);
    const int errorMode = Setting(kErrInit);
    return listMode == kSeries ? OpenSeries(errorMode) : OpenListAndError(listMode, errorMode);
}

int KxReports::OpenListAndError(int listMode, int errorMode)
{
    m_listName = FileName(QStringLiteral("LST"));
    m_errorName = FileName(QStringLiteral("ERR"));
    // Asked before Open, which may create the files; afterwards a new file could not be told from
    // an old one.
    const bool listNew = !KxFileAPI::IsExisting(m_listName);
    const bool errorNew = !KxFileAPI::IsExisting(m_errorName);
    if (errorMode != kSeries) {
        if (!m_pListFile->Open(m_listName, listMode | kNoCancel))
            return 0;
        // The result is not tested here because FinishOpen checks the error file and closes the
        // list again if it is not open.
        m_pErrorFile->Open(m_errorName, errorMode | kNoCancel);
        return FinishOpen(listNew, errorNew);
    }
    // The errors of this run only, beside a list that is kept.
    if (!m_pListFile->Open(m_listName, listMode))
        return 0;
    QFile::remove(m_errorName);
    Trace(QStringLiteral("Reports.OpenFiles: Ext=ERR 2.Name=") + m_errorName);
    m_pErrorFile->Open(m_errorName, 4);
    return FinishOpen(listNew, true);
}

int KxReports::OpenSeries(int errorMode)
{
    QString errorExtension = QStringLiteral("ERR");
    bool listNew = false;
    bool opened = false;
    // Takes the first empty place: 0 is LST, 1 to 99 are L01 to L99. If LST and L01 hold text and
    // L02 is free, the list becomes L02 and, in error mode 10, the errors go to E02. Pass 100
    // means that all places are full and returns to LST.
    for (int i = 0; i <= 100; ++i) {
        const QString extension = i == 0 || i == 100 ? QStringLiteral("LST") : kxw::Format(QStringLiteral("L%02d"), i);
        m_listName = FileName(extension);
        listNew = IsEmptyFile(m_listName);
        Trace(kxw::Format(QStringLiteral("Reports.OpenFiles: Ext=%s Lst-Name=%s"), extension, m_listName));
        if (i == 100) {
            // Answer -2 deletes the whole list series but no error files; any other answer keeps
            // them. The emptiness is asked again because the deletion may have changed it.
            if (Feedback().Ask(kxreports::Module(), kxreports::kHelpId, 1090, 0, 5258u) == -2)
                DeleteFiles(1);
            listNew = IsEmptyFile(m_listName);
            if (!m_pListFile->Open(m_listName, 7))
                return 0;
            opened = true;
            break;
        }
        if (listNew) {
            if (errorMode == kSeries)
                errorExtension = i == 0 ? QStringLiteral("ERR") : kxw::Format(QStringLiteral("E%02d"), i);
            break;
        }
    }
    // Mode 4 overwrites, so it is used only for a place found empty; a full series has already
    // opened LST with mode 7.
    if (!opened && !m_pListFile->Open(m_listName, 4))
        return 0;
    m_errorName = FileName(errorExtension);
    const bool errorNew = errorMode == kSeries || !KxFileAPI::IsExisting(m_errorName);
    // An error file of the series belongs to the list of the same number: an old one is replaced.
    if (errorMode == kSeries)
        QFile::remove(m_errorName);
    Trace(kxw::Format(QStringLiteral("Reports.OpenFiles: m_LstName=%s m_ErrName=%s"), m_listName, m_errorName));
    m_pErrorFile->Open(m_errorName, errorMode == kSeries ? 4 : errorMode);
    return FinishOpen(listNew, errorNew);
}

int KxReports::FinishOpen(bool listNew, bool errorNew)
{
    // Both files open or neither: the list alone is closed again and m_bFilesOpen stays 0. Only
    // new files get their encoding set below; an old file is left with the one it has.
    if (!m_pErrorFile->IsOpen()) {
        m_pListFile->Close(1);
        return 0;
    }
    m_bFilesOpen = 1;
    m_nListLines = m_pListFile->GetLineCount();
    if (listNew)
        m_pListFile->SetEncoding(1);
    if (errorNew)
        m_pErrorFile->SetEncoding(1);
    return 1;
}

void KxReports::CloseFiles()
{
    // A list or error file that this run made and left empty is removed.
    if (m_pListFile && m_pListFile->IsOpen())
        m_pListFile->Close(0);
    if (m_pErrorFile && m_pErrorFile->IsOpen())
        m_pErrorFile->Close(0);
    m_bFilesOpen = 0;
}

void KxReports::DeleteFiles(int list)
{
    for (int i = 0; i < 100; ++i) {
        const QString extension = i == 0 ? (list ? QStringLiteral("LST") : QStringLiteral("ERR"))
                                         : kxw::Format(list ? QStringLiteral("L%02d") : QStringLiteral("E%02d"), i);
        QFile::remove(FileName(extension));
    }
}

// ---- Writing the list ----------------------------------------------------------------------------------

QString KxReports::VersionLine() const
{
    const QString version = m_pServices ? m_pServices->ProgramServices().GetAppVersion() : QString();
    KxTime built;
    // The date of the running program file stands for the build date, so copying that does not
    // keep the file time changes the line.
    built.SetTime(QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toSecsSinceEpoch());
    return kxw::Format(kxreports::Text(5263), m_appName + u' ' + version, built.FormatDate());
}

QString KxReports::TimeLine() const
{
    // One reading serves date and time, so they cannot fall on two sides of midnight.
    KxTime now = Now();
    return kxw::Format(kxreports::Text(5264), now.FormatDate(), now.FormatTime());
}

QString KxReports::UserLine() const
{
    return kxw::Format(kxreports::Text(5265), UserName());
}

// The first line written uses up `separation` and sets it to 0. If no start line is switched on,
// it comes back unchanged and WriteText puts it on the text itself. Returns the number of lines
// written, or -1 after a failed write.
int KxReports::WriteStartLines(int& separation)
{
    int written = 0;
    const std::pair<unsigned, QString (KxReports::*)() const> lines[] = {
        {kLstVers, &KxReports::VersionLine}, {kLstTime, &KxReports::TimeLine}, {kLstUser, &KxReports::UserLine}};
    for (const auto& [setting, make] : lines) {
        if (!Setting(setting))
            continue;
        const QString line = (this->*make)();
        if (!m_pListFile->Write(line, separation))
            return -1;
        if (KxReportWindowLink* windows = KxReportWindowLink::Get())
            windows->WriteOnView(*this, line, separation);
        separation = 0;
        ++written;
    }
    return written;
}

int KxReports::WriteText(const QString& text, int mode)
{
    Trace(kxw::Format(QStringLiteral("Reports.WriteText: Mode=%d Len=%Id Text=%s"), mode, text.size(), text));
    // The list and error files are opened even when a temporary list takes the text, so without
    // them nothing is written there either.
    if (!OpenFiles())
        return 0;
    if (m_pTmpFile) {
        if (!m_pTmpFile->Write(text, mode))
            return 0;
        m_nTmpLines[m_nTmpList] = m_pTmpFile->GetLineCount();
        return 1;
    }
    int separation = 0;
    int startLines = 0;
    // Holds for an empty list and for the first line of a run into an old one. With old content
    // and no start lines, mode 12 becomes 42; after start lines, mode 40 becomes 30. The due flag
    // is cleared only after success, so a failed attempt is repeated.
    if (m_nListLines == 0 || m_bStartLineDue) {
        separation = m_pListFile->GetSize() > 1 ? 40 : 0;
        startLines = WriteStartLines(separation);
        if (startLines < 0)
            return 0;
        m_bStartLineDue = 0;
    }
    // Old content is set apart; a heading right after the start lines gets three empty lines only.
    if (separation == 40 && mode < 40)
        mode = 40 + mode % 10;
    else if (startLines > 0 && mode >= 40)
        mode = 30 + mode % 10;
    if (!m_pListFile->Write(text, mode))
        return 0;
    if (KxReportWindowLink* windows = KxReportWindowLink::Get())
        windows->WriteOnView(*this, text, mode);
    m_nListLines = m_pListFile->GetLineCount();
    return 1;
}

std::int64_t KxReports::GetListLines() const
{
    if (!m_pTmpFile)
        return m_nListLines;
    std::int64_t lines = 0;
    // Sums all eight, not just the active one: 10 lines in list 1 and 5 in list 3 give 15. Entry 0
    // is unused.
    for (int n = 1; n <= kTmpLists; ++n)
        lines += m_nTmpLines[n];
    return lines;
}

// ---- Temporary lists -----------------------------------------------------------------------------------

int KxReports::OpenTmpList(int n, int append)
{
    // m_nTmpLines has nine entries so that lists 1 to 8 index it directly; a number outside could
    // leave the array.
    if (n < 1 || n > kTmpLists)
        return 0;
    // The old list is closed first. If the new one does not open, no temporary list is active and
    // WriteText goes to the list file.
    m_pTmpFile.reset();
    m_nTmpList = 0;
    auto file = std::make_unique<KxFile>();
    file->SetFeedback(&Feedback());
    if (!append)
        m_nTmpLines[n] = 0;
    if (!file->Open(TmpName(n), append ? 5 : 4))
        return 0;
    file->SetEncoding(1);
    file->SetPageFF(Setting(kLstPage));
    m_pTmpFile = std::move(file);
    m_nTmpList = n;
    m_bTmpUsed = 1;
    return 1;
}

int KxReports::AppendTmpToTmp(int source, int target, int copy)
{
    if (source < 1 || source > kTmpLists || target < 1 || target > kTmpLists)
        return 0;
    // The source may be the active list; it has to be closed before it is read and removed.
    m_pTmpFile.reset();
    // The line count of this run decides, not the disk: a target with no lines is overwritten,
    // including a file left by an earlier run.
    if (!OpenTmpList(target, m_nTmpLines[target] > 0 ? 1 : 0))
        return 0;
    if (copy && m_nTmpLines[source] > 0) {
        // The reader ends with this block, before the source is removed; Windows does not normally
        // delete a file that is still open.
        KxFile from;
        QString line;
        if (from.Open(TmpName(source), 0))
            for (uint64_t i = 1; from.Read(line, i, 0) >= 0; ++i)
                m_pTmpFile->Write(line.left(kLineLimit), 0);
        m_nTmpLines[target] = m_pTmpFile->GetLineCount();
    }
    QFile::remove(TmpName(source));
    m_nTmpLines[source] = 0;
    return 1;
}

// Turns runs of empty lines back into line modes: three before a text give mode 30, twelve are
// capped to 90. Empty lines at the end are dropped, and a line starting with a form feed gets mode
// 2 without those before it. m_pTmpFile must be null, or WriteText would write into a temporary
// list.
int KxReports::WriteTmpToList(int n)
{
    KxFile from;
    if (!from.Open(TmpName(n), 0))
        return 0;
    QString line;
    int empty = 0;
    for (uint64_t i = 1; from.Read(line, i, 0) >= 0; ++i) {
        if (line.trimmed().isEmpty() && !line.contains(QChar(12))) {
            ++empty;
            continue;
        }
        const int mode = line.startsWith(QChar(12)) ? 2 : 10 * std::min(empty, 9);
        empty = 0;
        if (!WriteText(line.left(kLineLimit), mode))
            return 0;
    }
    return 1;
}

void KxReports::CloseAllTmpLists(int write)
{
    // Must come first: while m_pTmpFile is set, WriteText would send the copied lines back into
    // it.
    m_pTmpFile.reset();
    m_nTmpList = 0;
    if (!write) {
        for (int n = 1; n <= kTmpLists; ++n) {
            QFile::remove(TmpName(n));
            m_nTmpLines[n] = 0;
        }
        if (m_pTplData)
            m_pTplData->ResetValues();
        return;
    }
    if (!OpenFiles())
        return;
    for (int n = 1; n <= kTmpLists; ++n) {
        // Copied in the order 1 to 8, each file removed only after its copy succeeded. A failure
        // stops here and keeps this list and the later ones.
        if (m_nTmpLines[n] > 0 && !WriteTmpToList(n))
            return;
        QFile::remove(TmpName(n));
        m_nTmpLines[n] = 0;
    }
    if (KxReportWindowLink* windows = KxReportWindowLink::Get())
        windows->RemarkListWindow(*this);
}
