#pragma once
// KxMenuReportReason: why a command of the walked window is greyed, and whether that reason holds.
//
// A command of the project window's command table is answered by its own enabling rule (KxCommandNeeds): the
// facts it waits for, or that its operation is not built yet; when the rule holds on the project's facts the
// command is greyed although what it needs is there, which is a fault. The commands that the views, documents and
// frames enable by their own update handlers are answered by the table in KxMenuReportReason.cpp, taken from those
// handlers; where the table can look at the same data, it checks them too. A command with neither a command nor
// an update handler anywhere in the window's routing has nothing behind it.
//
// UI thread only.

#include <QString>
#include <QStringList>

class ORTELA;

class KxMenuReportReason
{
public:
    struct Answer
    {
        /// What it waits for, in the report's words ("wartet auf: Polardaten", "kein Befehl dahinter", ...).
        QString text;
        /// It is greyed although what it waits for is there.
        bool fault = false;
        /// Each thing it waits for ("eine aktive Achse", "ein aktiver Punkt oder eine aktive Linie"); empty when
        /// it waits for nothing named.
        QStringList needs;
    };

    /// The marker of a fault in the report's lines, which the check looks for.
    static QString FaultMarker();

    /// Why the command `id` is greyed in the active window of the program.
    static Answer Of(ORTELA& app, unsigned id);
};
