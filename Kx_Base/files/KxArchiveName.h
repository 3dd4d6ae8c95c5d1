#pragma once
// KxArchiveName: the archive path that the archive options dialog proposes and splits, and the
// compression levels of its strength list. No window is involved.
//
// Formats: index 0 "7z", 1 "zip" (string 1269 "7z|zip"); the entry is also the archive's extension.
// Strengths (string 1270 "Keine|Schnellste|Schnell|Normal|Maximum|Ultra") give the levels 0, 1, 3,
// 5, 7, 9; any other index 5.

#include <QString>
#include <map>

class KxArchiveName
{
public:
    /// Selected items: full path to list type (-4 a folder), in key order.
    using Selection = std::map<QString, int>;

    /// The extension of a format index ("7z" or "zip"; "7z" for an unknown index).
    static QString Extension(int format);
    /// The compression level of a strength index.
    static int CompressionLevel(int strength);

    /// The proposed name without folder and extension: one selected folder gives its name, one file its
    /// name without extension; several items the name of the folder of the first item, "pack" when that
    /// is the root.
    static QString ProposeName(const Selection& selection);
    /// The proposed archive path: the target folder (when given) or the source folder, the name, "." and
    /// the format's extension.
    static QString ProposePath(const QString& sourceFolder, const QString& targetFolder, const Selection& selection,
                               int format);
    /// The path with the format's extension in place of its own.
    static QString WithFormat(const QString& archivePath, int format);

    /// Splits the archive path at its last separator into the folder (full, with "/"; a relative path is
    /// taken relative to the source folder) and the name. A bare name lies in the source folder.
    /// 1 when the folder exists as a directory.
    static int Split(const QString& sourceFolder, const QString& archivePath, QString& folder, QString& name);
};
