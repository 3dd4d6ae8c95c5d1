#pragma once
// KxProjectCollection: the project collection ".KXM", a text file that lists project files so that a set of
// projects opens together.
//
// Format: UTF-8 with byte-order mark, CR LF after every line, no trailing blanks. Lines 1 and 3 are "!" and 85
// "-", line 2 "! ORTELA-Projektsammlung erstellt am <time>" (time as "%2d-%3B-%4Y um %2H:%2M", German month),
// then one project per line: its path relative to the collection's folder (a project beside the collection is its
// bare file name), or its absolute path when there is no relative one.
// Reading: a line that begins with "!" is a comment; every other line, an empty one too, names a project, tried
// first in the collection's folder, then as written; lines are not trimmed. "\" and "/" both separate folders,
// so that collections written on Windows are read.
//
// Computations only: questions and messages go through the KxFeedback, the warnings into the error file.
// UI thread only.

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

class KxCoreServices;
class KxDocument;
class KxFeedback;

class KxProjectCollection
{
public:
    /// A project to write: the path of its file (empty when it has none) and its name for messages.
    struct Project
    {
        QString path;
        QString name;
    };
    /// Opens one listed project; the document, or null when it failed.
    using Opener = std::function<KxDocument*(const QString& path)>;

    /// Writes the collection at `time`. A project without a file is left out with message 10917. 1 when the file
    /// was written, 0 when it could not be created or written.
    static int Write(const QString& collectionPath, const std::vector<Project>& projects, const QDateTime& time,
                     KxFeedback& feedback);
    /// Write at the time of the suite's clock (kxw::Clock).
    static int Write(const QString& collectionPath, const std::vector<Project>& projects, KxFeedback& feedback);
    /// The second header line for the time of writing.
    static QString HeaderLine(const QDateTime& time);
    /// The line of a project file in a collection at collectionPath.
    static QString ProjectLine(const QString& collectionPath, const QString& projectPath);

    /// The folder of a collection: its path up to and including the last separator; empty without one.
    static QString Folder(const QString& collectionPath);
    /// The project lines of the collection, comments left out; false when the file cannot be read.
    static bool ReadLines(const QString& collectionPath, QStringList& lines, KxFeedback& feedback);
    /// The file a project line names: beside the collection, else as written; empty when neither exists.
    static QString Resolve(const QString& folder, const QString& line);
    /// Opens every listed project that exists through `open`; a missing one is a warning (32826) in the error
    /// file, inside a summary that ends with 32825 when warnings were written. The result of the last open
    /// attempt (null when none was tried). The report writer and standard object types are those of `services`.
    static KxDocument* Read(const QString& collectionPath, const Opener& open, KxCoreServices& services,
                            KxFeedback& feedback);
};
