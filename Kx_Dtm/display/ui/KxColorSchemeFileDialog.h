#pragma once
// KxColorSchemeFileDialog: the file choice of the colour displays' schemes ("Farbschema laden" / "Farbschema
// speichern") and the scheme file they propose first, in the user's current folder.

#include <QString>

namespace kxw
{
class Wnd;
}

class KxColorSchemeFileDialog
{
public:
    /// The default scheme file `name` in the user's current folder (the bare name without folders).
    static QString DefaultPath(const QString& name);
    /// The file the user chose to load (it must exist) or to save (replacing one is asked), starting at `start`
    /// with the file filter; an empty text when the user cancelled.
    static QString Ask(bool open, const QString& start, const QString& filter, kxw::Wnd* parent);
};
