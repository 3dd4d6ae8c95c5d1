#pragma once
// A report writer for the tests of the volume tasks: it keeps the numbers of each list by template and field at
// full precision, and the names of the templates written, in order.

#include "app/KxReports.h"

#include <QString>
#include <QStringList>

#include <map>

class KxDtmVolumeReports : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        current = name;
        return 1;
    }
    void SetListValue(const QString& name, double value) override { values[current][name] = value; }
    int OutputList(int output) override
    {
        if (output) written.push_back(current);
        return 1;
    }
    /// The number of the field in the template's list; -1 when it was not set.
    double Value(const QString& list, const QString& field) const
    {
        const auto fields = values.find(list);
        if (fields == values.end()) return -1.0;
        const auto it = fields->second.find(field);
        return it == fields->second.end() ? -1.0 : it->second;
    }
    QString current;
    std::map<QString, std::map<QString, double>> values;
    QStringList written;
};
