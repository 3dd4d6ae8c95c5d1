#pragma once
// KxCopyTarget: the target text of a copy or move ("sub/*.TXT", "/data/out/", "plan.bak") split into
// the target folder and the name mask, as the copy dialog and its folder choice need it.
//
// Relative texts are taken relative to the start folder (the folder of the copied files). "\" is read
// as a separator too, like everywhere in the suite's path values (files/KxPathName.h).

#include <QString>

class KxCopyTarget
{
public:
    /// Splits `target`: a text that names an existing folder, or ends with a separator, gives that folder
    /// and "*.*"; otherwise the text up to its last separator is the folder and the rest the mask; a text
    /// without separator is a mask in the start folder. `folder` is a full path with trailing "/".
    /// 1 when the folder exists, 0 otherwise (also for the root alone, and for a relative text without
    /// start folder).
    static int Split(const QString& startFolder, const QString& target, QString& folder, QString& mask);

    /// The text relative to the start folder as a full, cleaned path with trailing "/" (empty when it
    /// cannot be made: a relative text without start folder).
    static QString FullFolder(const QString& startFolder, const QString& text);
};
