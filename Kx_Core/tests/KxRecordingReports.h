#pragma once
// KxRecordingReports: a report writer for tests. It writes no files; every call is recorded as one line
// of a log in call order, so a test can compare the whole protocol of a computation at once:
//   "Load PtArray.ShiftNames 1"   LoadTemplate(name, openFiles), also when the load fails
//   "$OLD=    A1"                 SetListValue of a text, number ('g', 15 digits) or integer
//   "Output 1"                    OutputList(output)
//   "Error 2 PtArray: text"       WriteError(type, sender, text)
//   "StartSum" / "EndSum text"    the sum report brackets
// Templates named in failingTemplates fail to load (LoadTemplate returns 0).

#include "app/KxReports.h"

#include <QSet>
#include <QString>
#include <QStringList>

class KxRecordingReports : public KxReports
{
public:
    int LoadTemplate(const QString& name, int openFiles) override
    {
        log << QStringLiteral("Load %1 %2").arg(name).arg(openFiles);
        return failingTemplates.contains(name) ? 0 : 1;
    }
    void SetListValue(const QString& name, const QString& text) override { log << name + u'=' + text; }
    void SetListValue(const QString& name, double value) override
    {
        log << name + u'=' + QString::number(value, 'g', 15);
    }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        log << name + u'=' + QString::number(value);
    }
    int OutputList(int output) override
    {
        log << QStringLiteral("Output %1").arg(output);
        return 1;
    }
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        log << QStringLiteral("Error %1 %2: %3").arg(type).arg(sender, text);
        return 1;
    }
    void StartSumReport() override
    {
        log << QStringLiteral("StartSum");
        ++sumDepth;
    }
    int EndSumReport(const QString& text) override
    {
        log << QStringLiteral("EndSum ") + text;
        sumDepth = sumDepth > 0 ? sumDepth - 1 : 0;
        return 1;
    }
    int IsRunningSumReport() const override { return sumDepth > 0 ? 1 : 0; }

    /// The recorded calls, one line each, in call order.
    QStringList log;
    /// Names of templates whose LoadTemplate fails.
    QSet<QString> failingTemplates;
    int sumDepth = 0;
};
