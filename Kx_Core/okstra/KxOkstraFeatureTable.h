#pragma once
// The feature meaning lists (Fachbedeutungslisten) of OKSTRA as KxOkstra lists and loads them: the directory of
// the lists found in the feature table folder, keyed "<list name> <first version digit>.<other digits>" without
// regard to case, and one loaded list, from a code (ordered by its characters, case matters) to its description
// and kind ("Punkt", "Linie", "Flaeche"), codes that repeat in the file order.

#include <QString>
#include <map>
#include <utility>

/// One list of the directory: its name (the federal state it belongs to, "Alle" for all), main version and
/// sub-version.
struct OK_FEATURETABLENAME
{
    QString name;
    int major = 0;
    int minor = 0;
};

/// Orders the directory's keys without regard to case.
struct KxOkstraFeatureKeyLess
{
    bool operator()(const QString& left, const QString& right) const
    {
        return QString::compare(left, right, Qt::CaseInsensitive) < 0;
    }
};

using KxOkstraFeatureTables = std::map<QString, OK_FEATURETABLENAME, KxOkstraFeatureKeyLess>;
/// code -> (description, kind)
using KxOkstraFeatureTable = std::multimap<QString, std::pair<QString, QString>>;
