#pragma once
// KxPointSelCommands: the project window's operations that run the dialogs of this family modally - the selections
// by object type, validity, time, role and station ("Bearbeiten > Auswahl"), the mean of equally named points
// ("Koordinaten > Mitteln...") and the project properties ("Datei > Eigenschaften..."). The window's command handler
// announces the command, calls Run with the row's operation name, refreshes the view with the row's hint when Run
// answers 1 and ends the announcement.
//
// UI thread only.

class KxCoorBase;

namespace kxw
{
class Wnd;
}

class KxPointSelCommands
{
public:
    /// Whether the operation name is one of this family's.
    static bool Has(const char* operation);
    /// Runs the operation's dialog modally with the project, parent the window; 1 when it ended with OK (the view
    /// is to be refreshed), 0 otherwise or for a name of another family.
    static int Run(const char* operation, KxCoorBase& project, kxw::Wnd* parent);
};
