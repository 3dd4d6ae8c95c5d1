#pragma once
// KxTraversePointFile: the point list of a traverse as a text file of the suite: the comment "Polygonpunkte:" and one
// point name per line, in traverse order. Reading skips comment lines ("!" first) and takes the first 16
// characters of every other line, blanks removed, as a name.
//
// Mended faults:
//  * A name that begins with "!" (read from a line with blanks in front) is written with one blank in front:
//    at the start of its line it was read back as a comment, and the list lost the point.
//  * Control characters of a name read become blanks: a line feed or carriage return inside a line of a file
//    ended otherwise was written into the saved list as a line end and split the name into two lines.
//  * A name with a character the ANSI code page lacks (read from a UTF-8 or UTF-16 list) is refused: the list,
//    written in that code page, held "#" in its place and read back another name.

#include <QString>
#include <QStringList>

class KxTraversePointFile
{
public:
    /// The names of the file in order; false (names empty) when it cannot be opened.
    static bool Read(const QString& path, QStringList& names);
    /// Writes the non-empty names, replacing the file or appended to it; false at the first write that fails (the
    /// lines written before stay), and false without writing when a name holds a character the ANSI code page
    /// lacks.
    static bool Write(const QString& path, const QStringList& names, bool append);
};
