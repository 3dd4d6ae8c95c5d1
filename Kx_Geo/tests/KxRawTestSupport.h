#pragma once
// Helpers of the raw and levelling file tests: a fixture with a temporary folder, a recording report writer and
// the core setting COMMENT off (restored afterwards), and small file helpers.

#include "app/KxCoreServices.h"
#include "app/KxReportWindowLink.h"
#include "app/KxReports.h"
#include "rawfile/KxRawFile.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace kxrawtest
{
/// Records the error-file messages as "Error <type> <module>: <text>" and list values as "<name>=<value>".
class Reports : public KxReports
{
public:
    void SetListValue(const QString& name, const QString& text) override { log << name + u'=' + text; }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        log << name + u'=' + QString::number(value);
    }
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        log << QStringLiteral("Error %1 %2: %3").arg(type).arg(sender, text);
        return 1;
    }
    QStringList log;
};

inline QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The lines of a file in the ANSI code page (CR LF or LF), without the last empty one.
inline QStringList Lines(const QString& path)
{
    QString text = QString::fromLatin1(Bytes(path));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

/// The records of a native raw file with a code of at least `minCode` (comments and remarks have none).
inline std::vector<KxRawRecord> ReadRecords(const QString& path, KxFeedback& feedback, KxReports& reports,
                                            int minCode = 1)
{
    std::vector<KxRawRecord> records;
    KxRawFile file(feedback);
    file.SetReports(&reports);
    if (!file.Open(path, 1))
        return records;
    KxRawRecord record;
    for (uint64_t line = 1;; ++line) {
        const int code = file.Read(record, line);
        if (code < 0)
            break;
        if (code >= minCode)
            records.push_back(record);
    }
    file.Close(0);
    return records;
}

/// Records the texts of the report box instead of showing it.
class ReportBoxes : public KxReportWindowLink
{
public:
    void ShowListReport(KxReports&) override {}
    void ShowErrorReport(KxReports&, int) override {}
    void ShowErrText(KxReports&) override {}
    void ShowErrMessage(KxReports&, const QString& text) override { texts << text; }
    void WriteOnView(KxReports&, const QString&, int) override {}
    void MarkListWindow(KxReports&) override {}
    void RemarkListWindow(KxReports&) override {}
    std::int64_t ListWindowLines(const KxReports&) override { return 0; }
    void ErrorLine(KxReports&, const QString&, int) override {}
    void ErrorBlockEnd(KxReports&) override {}
    void SetStatusText(kxw::Wnd*, const QString&) override {}
    void DestroyView(KxReportView*) override {}

    QStringList texts;
};

/// Writes the lines with CR LF (ANSI) into the folder; the path.
inline QString WriteText(const QTemporaryDir& dir, const QString& name, const QStringList& lines)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        for (const QString& line : lines)
            file.write((line + QStringLiteral("\r\n")).toLatin1());
    return path;
}
} // namespace kxrawtest

class KxRawFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_comment = KxCoreServices::Get().GetSetting(27);
        KxCoreServices::Get().SetSetting(0, 27);
    }
    void TearDown() override { KxCoreServices::Get().SetSetting(m_comment, 27); }

    QTemporaryDir dir;
    kxrawtest::Reports reports;

private:
    int m_comment = 1;
};
