#pragma once
// kxw::FileAssoc: document types of a program in the freedesktop shell (the stand-in for the file
// classes of the Windows registry).
//
// A document type is a MIME type of its own, defined by a shared-mime-info package
// "<data>/mime/packages/<name>.xml" with its comment and glob patterns ("*.kx"); a program opens it
// through a desktop entry "<data>/applications/<name>.desktop" that lists the MIME type. <data> is
// the user's data folder ($XDG_DATA_HOME, else ~/.local/share). The MIME cache of the data folder is
// refreshed with update-mime-database when that program exists. Nothing here writes a default
// application (mimeapps.list): a program never takes over another program's types.
//
// UI thread only (files and a short outside program).

#include <QString>
#include <QStringList>

namespace kxw
{
class FileAssoc
{
public:
    /// Works in the given data folder; empty takes the user's data folder at each call.
    explicit FileAssoc(const QString& dataHome = QString());

    /// The user's data folder as the freedesktop rules give it.
    QString DataHome() const;
    /// The MIME type of a registry type id: "application/x-" + the id in lower case, characters other
    /// than letters, digits, ".", "+" and "-" replaced by "-".
    static QString MimeTypeOf(const QString& typeId);
    /// The file base name (package and desktop entry) of a type id.
    static QString FileNameOf(const QString& typeId);

    /// Writes the MIME package of the type (comment and globs such as "*.kx"). False on failure.
    bool WriteMimeType(const QString& typeId, const QString& comment, const QStringList& globs);
    /// Whether the type's package exists.
    bool HasMimeType(const QString& typeId) const;
    /// Removes the type's package. False when it did not exist.
    bool RemoveMimeType(const QString& typeId);

    /// Writes the desktop entry that opens the type with `program` (argument list before the file;
    /// the file is passed as %f). `name` is the entry's visible name. False on failure.
    bool WriteDesktopEntry(const QString& typeId, const QString& name, const QStringList& program);
    bool RemoveDesktopEntry(const QString& typeId);
    /// Whether the type's own desktop entry exists.
    bool HasDesktopEntry(const QString& typeId) const;
    /// Whether a desktop entry other than this type's own lists the type's MIME type.
    bool HasOtherHandlers(const QString& typeId) const;

    /// The MIME type that a glob ("*.kx") belongs to in the MIME caches of the data folders (the user's
    /// first, then $XDG_DATA_DIRS), compared without case; empty when none claims it.
    QString GlobOwner(const QString& glob) const;

    /// Refreshes the MIME cache of the data folder (update-mime-database, when installed).
    void UpdateMimeCache() const;

    /// A desktop-entry Exec argument quoted as the desktop-entry format asks.
    static QString QuoteExecArg(const QString& argument);

private:
    QString PackagePath(const QString& typeId) const;
    QString DesktopPath(const QString& typeId) const;

    QString m_dataHome;
};
} // namespace kxw
