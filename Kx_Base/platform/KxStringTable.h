#pragma once
// kxw::StringTable: the STRINGTABLE of each module and LoadString(id).
//
// A module's strings are a UTF-8 text, usually a file in the module's qrc (":/Kx_Base/strings.txt"), one
// string a line:
//
//     # comment lines and empty lines are skipped
//     1353<TAB>Soll der Prozess abgebrochen werden?|&Ja|&Nein
//     1001<TAB>Interner Fehler aufgetreten.\n\nBitte senden Sie ...
//
// In the text "\n" stands for a line feed, "\r" for a carriage return, "\t" for a tab and "\\" for a
// backslash; everything else is taken as it is. The strings go into the ResourceRegistry under the module's name,
// so a string id that two modules both define is reported there.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kxw
{
class ResourceRegistry;

class StringTable
{
public:
    /// Outcome of reading one table.
    struct LoadResult
    {
        int count = 0;           ///< strings registered
        QStringList errors;      ///< "strings.txt:12: no tab after the id" ...; empty when all was read
        bool ok() const { return errors.isEmpty(); }
    };

    /// Reads "id<TAB>text" lines and registers them for `module`. `source` names the data in error texts.
    static LoadResult Parse(const QByteArray& utf8, const QString& module, const QString& source = QString(),
                            ResourceRegistry* registry = nullptr);
    /// The same for a file (also ":/..." from a qrc); a missing file is one error.
    static LoadResult LoadFile(const QString& path, const QString& module, ResourceRegistry* registry = nullptr);
    /// The table of a library's computations (or a program's), ":/<module>/strings.txt" in its qrc, into the
    /// process registry as the built-in texts of its numbers: a string that a module registers itself goes first
    /// (ResourceRegistry::AddTableString). Each error is warned about (a program goes on without the strings it
    /// could not read).
    static LoadResult LoadModuleTable(const QString& module);

    /// The string with this id, program modules first; empty when no module has it (LoadString failing).
    static QString Load(unsigned id);
    /// The same, telling whether the string exists.
    static bool Load(unsigned id, QString& text);

    /// Decodes the "\n", "\r", "\t", "\\" escapes of the table text.
    static QString Unescape(const QString& escaped);
    /// The reverse of Unescape, for writing tables.
    static QString Escape(const QString& text);
};

/// LoadString(id): the string, empty when there is none.
inline QString LoadString(unsigned id)
{
    return StringTable::Load(id);
}
} // namespace kxw
