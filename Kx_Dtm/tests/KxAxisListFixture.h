#pragma once
// Reports that keep every value set, in order, to read back the fields of the alignment lists and offset points
// without a template engine: the values of one field in the order they were set, one per row.

#include "app/KxReports.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace axislists
{
class RecordingReports : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        loaded << name;
        return loadable;
    }
    void SetListValue(const QString& name, const QString& text) override { values[name] << text; }
    void SetListValue(const QString& name, double value) override { values[name] << QString::number(value, 'f', 6); }
    void SetListValue(const QString& name, std::int64_t value) override { values[name] << QString::number(value); }
    int OutputList(int) override
    {
        ++outputs;
        return 1;
    }
    /// The values of the field, one per time it was set.
    QStringList Field(const QString& name) const { return values.value(name); }

    int loadable = 1;
    int outputs = 0;
    QStringList loaded;
    QMap<QString, QStringList> values;
};
} // namespace axislists
