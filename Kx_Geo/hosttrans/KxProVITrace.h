#pragma once
// KxProVITrace: the trace file "ProVITrans.REC" of the point-transformation interface for a road-design host. Each
// line is the time since the object was made (processor time, "%2H:%2M:%S"), two blanks and the text; the file is
// opened for appending and closed again for every line, so that it survives a host that ends without destroying the
// interface.

#include <QString>

#include <cstdint>

class KxFeedback;

class KxProVITrace
{
public:
    KxProVITrace();
    ~KxProVITrace();
    KxProVITrace(const KxProVITrace&) = delete;
    KxProVITrace& operator=(const KxProVITrace&) = delete;

    /// Mode 1: a fresh trace file in `folder` (with separator), or, when that is empty, in the folder of the
    /// environment variable "TEMP"; both message boxes go to `feedback`. Any other mode stops tracing. The previous
    /// mode; 0 when there is no folder for the file (the mode stays 0).
    int SetMode(int mode, const QString& folder, KxFeedback& feedback);
    int GetMode() const { return m_mode; }
    /// The trace file's path; empty while the mode is 0.
    QString GetFileName() const { return m_mode == 1 ? m_fileName : QString(); }
    /// Appends one line while the mode is 1.
    void Write(const QString& text);

    /// The file's name in its folder.
    static QString FileName() { return QStringLiteral("ProVITrans.REC"); }

private:
    QString Elapsed() const;

    int m_mode = 0;
    QString m_fileName;
    std::int64_t m_start = 0;
};
