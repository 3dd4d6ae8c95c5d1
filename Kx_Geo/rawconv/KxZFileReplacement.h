#pragma once
// KxZFileReplacement: the new content of a Z-file goes into a temporary file beside it (a copy of the old content
// when appending); Commit renames it over the Z-file (the file a symbolic link points to) once it is complete, and
// a replacement that is not committed removes its temporary file, so the old Z-file stays as it was.

#include <QString>

class KxZFileReplacement
{
public:
    KxZFileReplacement() = default;
    ~KxZFileReplacement();
    KxZFileReplacement(const KxZFileReplacement&) = delete;
    KxZFileReplacement& operator=(const KxZFileReplacement&) = delete;

    /// Makes the temporary file; false when none can be made.
    bool Begin(const QString& zFile, bool append);
    const QString& TemporaryPath() const { return m_temp; }
    /// Puts the temporary file in the Z-file's place (an empty one when the writer removed it); false when that
    /// fails.
    bool Commit();

private:
    QString m_destination;
    QString m_temp;
};
