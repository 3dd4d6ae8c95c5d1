/*
 * Writes the timed trace lines of the host transformation. SetMode picks the folder, replaces an
 * old trace file with an empty one and switches tracing on; Write then opens, extends and closes
 * that file for every line.
 */
#include "hosttrans/KxProVITrace.h"

#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "hosttrans/KxProVITexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <QtGlobal>

namespace kxprovitrace
{
const QString& Module()
{
    static const QString module = QStringLiteral("ProVITrans");
    return module;
}
constexpr int kOpenCreate = 4;
constexpr int kOpenAppend = 5;
constexpr int kKeepFile = 1;
constexpr double kMillisecondsPerDay = 86400000.0;
} // namespace kxprovitrace

KxProVITrace::KxProVITrace() : m_start(KxTime::GetProcessTime()) {}

KxProVITrace::~KxProVITrace() = default;

int KxProVITrace::SetMode(int mode, const QString& folder, KxFeedback& feedback)
{
    const int previous = m_mode;
    if (mode != 1) {
        m_mode = 0;
        return previous;
    }
    QString dir = folder;
    if (dir.isEmpty()) {
        dir = qEnvironmentVariable("TEMP");
        if (dir.isEmpty()) {
            feedback.Ask(kxprovitrace::Module(), 0, 0, 0, kxprovitexts::Text(29504));
            m_mode = 0;
            return 0;
        }
        // The file name is appended directly, so the folder needs a closing separator; a folder
        // passed in must bring its own.
        if (!dir.endsWith(u'/')) dir += u'/';
    }
    m_fileName = dir + FileName();
    feedback.Ask(kxprovitrace::Module(), 0, 0, 0, kxprovitexts::Text(29505), m_fileName);
    KxFileAPI::DeleteTheFile(m_fileName, 0, 0, KxFeedback::Silent());
    KxFile file;
    if (file.Open(m_fileName, kxprovitrace::kOpenCreate)) file.Close(kxprovitrace::kKeepFile);
    m_mode = 1;
    return previous;
}

QString KxProVITrace::Elapsed() const
{
    KxTime time;
    // The time is set in days, so the milliseconds are divided by 86400000: 3600000 ms become 1/24
    // day, one hour.
    time.SetTime(static_cast<double>(KxTime::GetProcessTime() - m_start) / kxprovitrace::kMillisecondsPerDay, 0);
    return time.Format(QStringLiteral("%2H:%2M:%S"));
}

void KxProVITrace::Write(const QString& text)
{
    if (m_mode != 1) return;
    KxFile file;
    // A line whose file cannot be opened is dropped without a message.
    if (!file.Open(m_fileName, kxprovitrace::kOpenAppend)) return;
    file.Write(Elapsed() + QStringLiteral("  ") + text);
    file.Close(kxprovitrace::kKeepFile);
}
