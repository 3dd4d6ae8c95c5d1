// KxRawData: saving the readings of all stations as a new Z-file. The records go into a temporary file beside
// the target, which replaces the target only after the whole file was written and closed; a failed write or a
// cancel removes it and leaves the target as it was.

#include "tachy/KxRawData.h"

#include "app/KxReports.h"
#include "rawfile/KxRawFile.h"
#include "tachy/KxRawStation.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kxrawdatasave
{
constexpr const char* kNotSavedText = "Die Datei %s konnte nicht gespeichert werden (%s).\n\nIhr bisheriger Inhalt "
                                      "bleibt unverändert erhalten.";

/// An empty file of a new name beside `target`; empty when none can be made (`error` then says why).
QString MakeTempBeside(const QString& target, QString& error)
{
    QTemporaryFile temp(QFileInfo(target).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!temp.open()) {
        error = temp.errorString();
        return QString();
    }
    temp.setAutoRemove(false);
    return temp.fileName();
}

/// The temporary file takes the target's place, with the target's permissions when it exists; the reason when
/// it cannot, else empty.
QString ReplaceTarget(const QString& temp, const QString& target)
{
    const QFileInfo old(target);
    QFile::setPermissions(temp, old.exists() ? old.permissions()
                                             : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                   QFile::ReadOther);
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) == 0)
        return QString();
    return QString::fromLocal8Bit(std::strerror(errno));
}

/// Whether a station's stretch lies inside the stretch of an earlier station of its name: it was united into
/// that one, which holds its readings.
class UnitedStretches
{
public:
    bool Inside(const KxRawStation& station) const
    {
        int64_t first = 0;
        int64_t last = 0;
        station.GetLineRange(&first, &last);
        for (const auto& [from, to] : m_stretches.value(station.GetName()))
            if (from <= first && last <= to)
                return true;
        return false;
    }
    void Add(const KxRawStation& station)
    {
        int64_t first = 0;
        int64_t last = 0;
        station.GetLineRange(&first, &last);
        m_stretches[station.GetName()].append({first, last});
    }

private:
    QHash<QString, QList<std::pair<int64_t, int64_t>>> m_stretches;
};
} // namespace kxrawdatasave

int KxRawData::SaveFile(const QString& fileName, int openMode, int fDate, int fTime, double start, double range)
{
    if (m_stations.empty()) {
        m_feedback.Ask(kxtachy::RawModule(), 0, 1050, 0, 1004u);
        m_fileName = fileName;
        m_modified = 0;
        return 1;
    }
    SelectAll(1);
    if (!PostLoad(0, 0, 0, 100.0, nullptr, 0, nullptr))
        return 0;
    QString error;
    const QString temp = kxrawdatasave::MakeTempBeside(fileName, error);
    if (temp.isEmpty()) {
        m_feedback.Ask(kxtachy::RawModule(), 1130, 1110, 1, QString::fromUtf8(kxrawdatasave::kNotSavedText), fileName,
                       error);
        return 0;
    }
    // An append keeps the old records in front of the new ones.
    if (openMode == 5 && QFileInfo::exists(fileName) && (!QFile::remove(temp) || !QFile::copy(fileName, temp))) {
        QFile::remove(temp);
        return 0;
    }
    KxRawFile file(m_feedback);
    file.SetReports(&Reports());
    if (!file.Open(temp, openMode == 5 ? 5 : 4)) {
        QFile::remove(temp);
        return 0;
    }
    file.SetZFile(fileName);
    const int64_t written = WriteStations(file, fDate, fTime, start, range);
    if (!file.Close(1) || written < 0) {
        QFile::remove(temp);
        return 0;
    }
    if (written > 0 && !(error = kxrawdatasave::ReplaceTarget(temp, fileName)).isEmpty()) {
        QFile::remove(temp);
        m_feedback.Ask(kxtachy::RawModule(), 1130, 1110, 1, QString::fromUtf8(kxrawdatasave::kNotSavedText), fileName,
                       error);
        return 0;
    }
    if (written == 0) {
        QFile::remove(temp);
        m_feedback.Ask(kxtachy::RawModule(), 0, 1050, 0, 1004u);
    }
    m_fileName = fileName;
    m_modified = 0;
    return 1;
}

int64_t KxRawData::WriteStations(KxRawFile& file, int fDate, int fTime, double start, double range)
{
    file.Reset();
    if (!m_jobName.isEmpty() || !m_jobText.isEmpty()) {
        // The job texts wait in the writer for the first measurement record; the call itself has no target, so
        // its "target without observation" note is not told.
        KxRawValues v;
        v.Set(0, 0);
        v.Set(1, 0);
        QString noTarget(16, u' ');
        std::array<int64_t, 6> lines{};
        file.SetReports(nullptr);
        file.SaveValues(v, QString(16, u' '), noTarget, tag_LINEINFO(), tag_LINEINFO(), lines,
                        {m_jobName, m_jobText, QString(), QString()}, 0, 0, 0, nullptr);
        file.SetReports(&Reports());
    }
    const double share = range / static_cast<double>(m_stations.size());
    int64_t lineCount = 0;
    kxrawdatasave::UnitedStretches written;
    for (size_t i = 0; i < m_stations.size(); ++i) {
        KxRawStation& station = *m_stations[i];
        if (station.GetState() < 1 || written.Inside(station))
            continue;
        written.Add(station);
        station.SetFeedback(&m_feedback);
        KxReports& reports = Reports();
        reports.StartSumReport();
        const int64_t lines = station.SaveReadings(file, fDate, fTime, start + share * static_cast<double>(i), share);
        reports.EndSumReport(QString());
        if (lines < 0)
            return -1;
        lineCount += lines;
    }
    return lineCount;
}

QString KxRawData::JobField(const QString& text, int length)
{
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == u' ')
        ++first;
    return text.mid(first, length);
}
