#pragma once
// KxMenuReportActive: the active item a user sets by clicking (a point, a line, an alignment, a profile, a line of
// the terrain model, a 3D object) that a greyed command of the project window waits for. The menu report sets it
// on the project before it tries the command again, as a user would click the item first. The project holds one
// active item at a time, so each command gets the one it names.
//
// UI thread only.

#include <QString>

#include <cstdint>

class KxCoorBase;

class KxMenuReportActive
{
public:
    /// An item as the project keeps it active: its kind (KxCoorSelection::ActiveKind) and index.
    struct Item
    {
        unsigned kind = 0;
        std::int64_t index = -1;
    };

    /// The first item of the project that meets `need`, a greyed command's need in the report's words ("eine
    /// aktive Achse", "ein aktiver Punkt im Netz", "ein aktiver Punkt oder eine aktive Linie", ...); false when
    /// the need is no active item or the project holds none that meets it.
    static bool For(KxCoorBase& project, const QString& need, Item& item);
    /// The next item after `item` of its kind that meets `need`, for a command whose rule also wants the item to
    /// lack something (a point outside the network, an alignment without gradient); false when there is none.
    static bool Next(KxCoorBase& project, const QString& need, Item& item);
};
