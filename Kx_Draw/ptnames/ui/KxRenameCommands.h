#pragma once
// KxRenameCommands: the project window's operations that run the naming dialogs of this folder modally - renaming
// by start name or name mask ("Bearbeiten > Namen > Anpassen...", KxRenumberDialog) and selecting equally named
// points ("Bearbeiten > Auswahl > Gleiche Namen...", KxSelEqualDialog). The window's command handler announces the
// command, calls Run with the row's operation name, refreshes the view with the row's hint when Run answers 1 and
// ends the announcement.
//
// UI thread only.

class KxCoorBase;

namespace kxw
{
class Wnd;
}

class KxRenameCommands
{
public:
    /// Whether the operation name is one of this family's.
    static bool Has(const char* operation);
    /// Runs the operation's dialog modally with the project, parent the window; 1 when it ended with OK, 0 otherwise
    /// or for a name of another family.
    static int Run(const char* operation, KxCoorBase& project, kxw::Wnd* parent);
};
