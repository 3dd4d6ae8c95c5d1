#pragma once
// KxAxisFilePair: what the formats that keep one alignment in two files beside each other (a horizontal file and a
// gradient file of a derived name: Trimble GEDO TDT/HDT, ProVI A/T) share when they read and write them - the file
// of a derived name as it lies in its folder (names compared without case, as the instruments' and design
// programs' own file systems do), the question before a file beside the chosen one is replaced, and the writing of
// the pair: the first file goes into a scratch file beside its target, the second file is written, and only then
// does the first take its target's place, so that a failed save leaves both old files as they were. An alignment
// without gradient asks whether an existing gradient file of its name, which a later load would pair with it, is
// deleted.
//
// UI thread only.

#include <QString>
#include <QStringList>

class KxFeedback;

class KxAxisFilePair
{
public:
    /// The file of the path as it lies in its folder: the path when it exists, else the one entry of the folder
    /// that differs from it only in case, else the path.
    static QString OnDisk(const QString& path);
    /// Asks about an existing file with the file's own question ("Ausgabedatei %s gibt es schon."); a new name
    /// chosen there replaces the path. False when refused.
    static bool AskExisting(QString& path, KxFeedback& feedback);
    /// Writes the first lines to firstPath and, with second given, the second lines to secondPath (KxFile write
    /// mode for every line): the first is committed only after the second was written. False (with the old files
    /// kept, the scratch file removed) when a file cannot be written.
    static bool Write(const QString& firstPath, const QStringList& first, const QString& secondPath,
                      const QStringList* second, int writeMode, KxFeedback& feedback);
    /// For an alignment without gradient: asks whether the gradient file beside it is deleted (when there is one).
    static void OfferRemoval(const QString& axisName, const QString& gradientPath, KxFeedback& feedback);
};
