// KxUndoMemory: history, groups, per-type change counts and the undo trace.

#include "framework/KxUndoMemory.h"

#include "files/KxFolders.h"
#include "framework/KxUndoText.h"
#include "platform/KxClock.h"
#include "platform/KxFormat.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxServices.h"

#include <QFile>

#include <algorithm>
#include <new>

namespace
{
const QString kModuleUndoMemory = QStringLiteral("UndoMem");
constexpr unsigned kPictureInfo = 1095;
constexpr unsigned kPictureQuestionUndoMemory = 1100;
constexpr std::size_t kGrowth = 2048;

// The undo trace is process-wide: on from TraceInit for the rest of the process.
bool g_traceOn = false;
qint64 g_traceStartMs = 0;
QString g_tracePath;  // the file TraceInit started

void Reserve(std::vector<std::unique_ptr<tagUNDORECORD>>& records)
{
    // Grown by half its size (at least kGrowth): a fixed step would copy the array once per step, quadratic in
    // the records of one large action.
    if (records.size() == records.capacity())
        records.reserve(records.capacity() + std::max(kGrowth, records.capacity() / 2));
}
} // namespace

KxUndoMemory::KxUndoMemory(int waitThreshold) : m_nWaitThreshold(waitThreshold)
{
    m_aTypeTracks.reserve(kGrowth);
}

KxUndoMemory::~KxUndoMemory()
{
    Free();
}

// ---- Overridables ----------------------------------------------------------------------------------

int KxUndoMemory::StartGroup(std::int64_t size, std::uint64_t undoID)
{
    Init();
    m_iStep = 0;
    m_nLevel += 1;
    if (g_traceOn)
        TraceMessage(kxw::Format(QStringLiteral("KxUndoMemory.StartGroup: %s=%3d iStep=%3d iStamp=%8Id Size=%8d UndoID=%8Id"),
                                 TraceIndent(m_nLevel - 1, "Level"), m_nLevel, m_iStep, m_iStamp,
                                 size, undoID));
    // A group inside another is part of the enclosing operation: without an id of its own it keeps the
    // operation's id, and once the operation was asked whether it shall be undoable that answer holds.
    const bool nested = m_nLevel > 1;
    if (!nested || undoID != 0)
        SetID(undoID);
    if (nested && m_bAsked)
        return 1;
    if (m_nGroupSize <= 0 || m_nGroupSize >= size)
        return 1;
    const int answer = ConfirmStart();
    m_bException = 0;
    if (answer == 0) {
        CloseGroup();
        return 0;
    }
    m_bAsked = 1;
    if (answer == 2)
        SetException();
    return 1;
}

int KxUndoMemory::CloseGroup()
{
    if (m_aRecords.empty() && !m_bInitialised) {
        m_iStep = 1;
        m_nLevel = 0;
        return 0;
    }
    if (g_traceOn)
        TraceMessage(kxw::Format(QStringLiteral("KxUndoMemory.CloseGroup: %s=%3d iStep=%3d iStamp=%8Id"),
                                 TraceIndent(m_nLevel - 1, "Level"), m_nLevel, m_iStep, m_iStamp));
    if (m_nLevel <= 0)
        return 0;
    m_nLevel -= 1;
    const bool outermost = m_nLevel == 0;
    int answer = 0;
    if (outermost) {
        answer = CanUndo() && m_aRecords[m_nPos - 1]->iStamp == m_iStamp ? 1 : 0;
        m_iStep = 1;
        m_iStamp += 1;
        if (m_bException)
            Clear(0);
        m_bException = 0;
        m_bAsked = 0;
    }
    // An inner group keeps the operation running without undo: only the outermost ends that state.
    return answer;
}

std::int64_t KxUndoMemory::UndoRecord(tagUNDORECORD*, KxFeedback*)
{
    return -1;
}

std::int64_t KxUndoMemory::RedoRecord(tagUNDORECORD*, KxFeedback*)
{
    return -1;
}

std::unique_ptr<KxFeedback> KxUndoMemory::MakeStepFeedback(unsigned)
{
    return nullptr;
}

KxFeedback& KxUndoMemory::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Silent();
}

void KxUndoMemory::FreeRecord(tagUNDORECORD* record)
{
    if (!record)
        return;
    ::operator delete(record->pData);
    record->pData = nullptr;
}

int KxUndoMemory::ConfirmStart()
{
    if (!m_bNotifyUser)
        return 1;
    switch (Feedback().Ask(kModuleUndoMemory, kxundo::kUndoTitle, kPictureQuestionUndoMemory, 1, QStringLiteral("%s"),
                           kxundo::Text(kxundo::kConfirmStart))) {
    case 1:
        return 1;
    case -2:
        return 2;
    case -3:
    case 2:
        return 0;
    default:
        return 1;
    }
}

void KxUndoMemory::NotifyOverflow()
{
    if (m_bNotifyUser)
        Feedback().Ask(kModuleUndoMemory, kxundo::kUndoTitle, kPictureInfo, 1, QStringLiteral("%s"),
                       kxundo::Text(kxundo::kOverflow));
}

// ---- History ---------------------------------------------------------------------------------------

void KxUndoMemory::SaveRecord(std::uint64_t pos, std::int64_t before, std::int64_t after, void* data, unsigned type)
{
    GetTrackOfType(type, 1)->nChanges += 1;
    if (m_bException) {
        tagUNDORECORD dropped{pos, before, after, data, type, m_iStamp, m_nUndoID};
        FreeRecord(&dropped);
        return;
    }
    Init();
    DropRedoPart();
    Reserve(m_aRecords);
    m_aRecords.push_back(std::make_unique<tagUNDORECORD>(tagUNDORECORD{pos, before, after, data, type, m_iStamp, m_nUndoID}));
    m_iStamp += m_iStep;
    m_nPos += 1;
    if (g_traceOn)
        TraceMessage(kxw::Format(QStringLiteral("KxUndoMemory.SaveRecord: %s=%3d iStep=%3d iStamp=%8Id Type=%8d"),
                                 TraceIndent(m_nLevel, "Level"), m_nLevel, m_iStep,
                                 m_aRecords.back()->iStamp, type));
    m_bWasChanged = 1;
}

void KxUndoMemory::DropRedoPart()
{
    while (static_cast<std::int64_t>(m_aRecords.size()) > m_nPos) {
        FreeRecord(m_aRecords.back().get());
        m_aRecords.pop_back();
    }
}

int KxUndoMemory::CanUndo() const
{
    return !m_aRecords.empty() && m_nPos > 0 ? 1 : 0;
}

int KxUndoMemory::CanRedo() const
{
    return !m_aRecords.empty() && m_nPos < GetCount() ? 1 : 0;
}

std::int64_t KxUndoMemory::StepStart(std::int64_t last) const
{
    const std::int64_t stamp = m_aRecords[last]->iStamp;
    std::int64_t first = last;
    while (first > 0 && m_aRecords[first - 1]->iStamp == stamp)
        --first;
    return first;
}

std::int64_t KxUndoMemory::StepEnd(std::int64_t first) const
{
    const std::int64_t stamp = m_aRecords[first]->iStamp;
    std::int64_t end = first + 1;
    while (end < GetCount() && m_aRecords[end]->iStamp == stamp)
        ++end;
    return end;
}

std::int64_t KxUndoMemory::Undo()
{
    if (!CanUndo())
        return -1;
    return RunStep(true, m_nPos - StepStart(m_nPos - 1));
}

std::int64_t KxUndoMemory::Redo()
{
    if (!CanRedo())
        return -1;
    return RunStep(false, StepEnd(m_nPos) - m_nPos);
}

std::int64_t KxUndoMemory::RunStep(bool undo, std::int64_t n)
{
    TraceStep(undo ? "Undo      " : "Redo      ", n);
    std::unique_ptr<KxFeedback> progress;
    if (m_nWaitThreshold >= 1 && n >= m_nWaitThreshold)
        progress = MakeStepFeedback(undo ? kxundo::kUndoTitle : kxundo::kRedoTitle);
    std::int64_t result = -1;
    for (std::int64_t j = 1; j <= n; ++j) {
        // Undo takes the record before the position, redo the one at it.
        tagUNDORECORD* record = m_aRecords[undo ? --m_nPos : m_nPos++].get();
        TraceRecord(undo ? "Undo cmd  " : "Redo cmd  ", j, record->nType);
        const std::int64_t hint = undo ? UndoRecord(record, progress.get()) : RedoRecord(record, progress.get());
        if (tagTYPETRACK* track = GetTrackOfType(record->nType, undo ? 0 : 1))
            track->nChanges += undo ? -1 : 1;
        if (hint >= 0)
            result = hint;
        if (progress && !progress->Progress(100.0 * static_cast<double>(j) / static_cast<double>(n)))
            break;
    }
    m_bWasChanged = 1;
    return result;
}

void KxUndoMemory::Clear(int notify)
{
    if (notify && m_bNotifyUser)
        Feedback().Ask(kModuleUndoMemory, kxundo::kUndoTitle, kPictureInfo, 0, QStringLiteral("%s"),
                       kxundo::Text(kxundo::kClearNotice));
    for (const std::unique_ptr<tagUNDORECORD>& record : m_aRecords) {
        if (record->pData)
            FreeRecord(record.get());
    }
    m_aRecords.clear();
    m_bException = 0;
    m_bAsked = 0;
    m_bInitialised = 0;
    m_nPos = 0;
    m_iStamp = 1;
    m_iStep = 1;
    m_nLevel = 0;
    m_nUndoID = 0;
}

tagUNDORECORD* KxUndoMemory::GetRecord(std::int64_t index) const
{
    if (index < 0 || index >= GetCount())
        throw kx::InvalidArgument("KxUndoMemory::GetRecord: index outside the history");
    return m_aRecords[index].get();
}

// ---- Modified state per record type ------------------------------------------------------------------

bool KxUndoMemory::TrackSelected(const tagTYPETRACK& track, const int* types, int n) const
{
    if (!types || n <= 0)
        return true;
    return std::find(types, types + n, static_cast<int>(track.nType)) != types + n;
}

int KxUndoMemory::GetModified(const int* types, int n) const
{
    for (const tagTYPETRACK& track : m_aTypeTracks) {
        if (TrackSelected(track, types, n) && track.nChanges != track.nSaved)
            return 1;
    }
    return 0;
}

void KxUndoMemory::SetModified(int modified, const int* types, int n)
{
    Init();
    bool selected = false;
    for (tagTYPETRACK& track : m_aTypeTracks) {
        if (!TrackSelected(track, types, n))
            continue;
        track.nSaved = modified ? -1 : track.nChanges;
        selected = true;
    }
    if (!modified || selected)
        return;
    // Nothing selected: no track of types[0] yet, or (without types) no track at all.
    GetTrackOfType(types && n > 0 ? static_cast<unsigned>(types[0]) : 0u, 1)->nSaved = -1;
}

void KxUndoMemory::SetException()
{
    SetModified(1, nullptr, 0);
    m_bException = 1;
}

tagTYPETRACK* KxUndoMemory::GetTrackOfType(unsigned type, int create)
{
    for (tagTYPETRACK& track : m_aTypeTracks) {
        if (track.nType == type)
            return &track;
    }
    if (!create)
        return nullptr;
    m_aTypeTracks.push_back(tagTYPETRACK{type, 0, 0});
    return &m_aTypeTracks.back();
}

int KxUndoMemory::Init()
{
    if (m_bInitialised)
        return 1;
    Free();
    m_bException = 0;
    m_bInitialised = 1;
    return 1;
}

// ---- Undo ids ----------------------------------------------------------------------------------------

void KxUndoMemory::SetID(std::uint64_t id)
{
    Init();
    m_nUndoID = id;
}

std::uint64_t KxUndoMemory::GetID(std::int64_t index) const
{
    return GetRecord(index < 0 ? m_nPos : index)->nUndoID;
}

std::int64_t KxUndoMemory::GetUndoPos(std::uint64_t id) const
{
    if (id == 0)
        return -1;
    std::int64_t steps = 0;
    for (std::int64_t last = m_nPos - 1; last >= 0; last = StepStart(last) - 1, ++steps) {
        if (m_aRecords[last]->nUndoID == id)
            return steps;
    }
    return -1;
}

std::int64_t KxUndoMemory::GetRedoPos(std::uint64_t id) const
{
    if (id == 0)
        return -1;
    std::int64_t steps = 0;
    for (std::int64_t first = m_nPos; first < GetCount(); first = StepEnd(first), ++steps) {
        if (m_aRecords[first]->nUndoID == id)
            return steps;
    }
    return -1;
}

// ---- Undo trace --------------------------------------------------------------------------------------

QString KxUndoMemory::TraceFileName()
{
    if (!g_tracePath.isEmpty())
        return g_tracePath;
    KxFolders* folders = KxServices::Get().GetFolders();
    if (!folders)
        return QString();
    return folders->GetUsrFolder(1) + QStringLiteral("Undo.REC");
}

namespace
{
/// "HH:MM:SS" of the time since TraceInit (hours counted modulo a day), as the program's trace shows it.
QString UndoTraceElapsed(qint64 elapsedMs)
{
    const qint64 seconds = std::max<qint64>(elapsedMs, 0) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(static_cast<int>((seconds / 3600) % 24), 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>((seconds / 60) % 60), 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>(seconds % 60), 2, 10, QLatin1Char('0'));
}

/// Writes one line (elapsed time, two blanks, text, CR LF) in the system code page, to a new file or at
/// the end of the file. Quiet: the trace must never bother the user.
bool WriteTraceLine(const QString& path, QIODevice::OpenMode mode, const QString& text)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | mode))
        return false;
    const qint64 elapsed = kxw::Clock::Current().Milliseconds() - g_traceStartMs;
    const QString line = UndoTraceElapsed(elapsed) + QStringLiteral("  ") + text + QStringLiteral("\r\n");
    const QByteArray bytes = EncodeCodePage(line, kAnsiCodePage);
    return file.write(bytes) == bytes.size();
}
} // namespace

bool KxUndoMemory::TraceInit()
{
    g_traceStartMs = kxw::Clock::Current().Milliseconds();
    const QString path = TraceFileName();
    if (!WriteTraceLine(path, QIODevice::Truncate, QStringLiteral("Trace initialized")))
        return false;
    g_tracePath = path;
    g_traceOn = true;
    return true;
}

void KxUndoMemory::TraceMessage(const QString& text)
{
    if (g_traceOn)
        WriteTraceLine(g_tracePath, QIODevice::Append, text);
}

QString KxUndoMemory::TraceIndent(int level, const char* name) const
{
    const int before = std::clamp(level, 0, 10);
    return kxw::Format(QStringLiteral("0x%016X %s %s%s"), reinterpret_cast<quintptr>(this),
                       QString(before, QLatin1Char(' ')), name, QString(10 - before, QLatin1Char(' ')));
}

void KxUndoMemory::TraceStep(const char* what, std::int64_t count) const
{
    if (!g_traceOn)
        return;
    TraceMessage(kxw::Format(QStringLiteral("KxUndoMemory.%s: %s=%3d iStep=%3d iStamp=%8Id Count=%8Id"),
                             what, TraceIndent(m_nLevel, "Level"), m_nLevel, m_iStep, m_iStamp, count));
}

void KxUndoMemory::TraceRecord(const char* what, std::int64_t index, unsigned type) const
{
    if (!g_traceOn)
        return;
    TraceMessage(kxw::Format(QStringLiteral("KxUndoMemory.%s: %s=%3d Type =%3d"), what,
                             TraceIndent(m_nLevel, "Index"), index, type));
}
