#pragma once
// KxLineReportsRecorder: a report writer of the polyline tests that records every list as
// "<template>| field=value; ..." in output order (numbers with 4 decimals); templates named in `missing` are not
// there.

#include "app/KxReports.h"

#include <QString>
#include <QStringList>
#include <cmath>

class KxLineReportsRecorder : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        if (missing.contains(name)) return 0;
        current = name + u'|';
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override { Add(name, text); }
    void SetListValue(const QString& name, double value) override { Add(name, QString::number(value, 'f', 4)); }
    void SetListValue(const QString& name, std::int64_t value) override { Add(name, QString::number(value)); }
    int OutputList(int) override
    {
        rows << current;
        return 1;
    }
    /// The value of the field in the row, NaN when absent.
    double Value(qsizetype row, const QString& field) const
    {
        const QString key = u' ' + field + u'=';
        const qsizetype at = rows.value(row).indexOf(key);
        if (at < 0) return std::nan("");
        const qsizetype from = at + key.size();
        return rows[row].mid(from, rows[row].indexOf(u';', from) - from).toDouble();
    }
    QStringList rows;
    QStringList missing;

private:
    void Add(const QString& name, const QString& value) { current += QStringLiteral(" %1=%2;").arg(name, value); }
    QString current;
};
