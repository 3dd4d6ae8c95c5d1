#pragma once
// KxUserFormatEditor: the link from the file-type registry to the editors of user formats. The registry
// makes no dialog itself; a program's user interface installs an editor, and while one is installed a
// file opened with the new-format entry as its type, or a points-only format used for lines, is defined in
// the editor on that file and the result stored as a user format. Without one such a file is refused.
//
// UI thread only.

#include <QString>

class KxUserFormatEditor
{
public:
    virtual ~KxUserFormatEditor();

    /// The descriptor made in the column format editor on the sample file; flags 1 points only, 3 points and
    /// lines, 2 the line part of `descriptor` only. Empty when the user cancelled.
    virtual QString EditColumnFormat(const QString& samplePath, int flags, const QString* descriptor) = 0;
    /// The descriptor made in the geographic format editor on the sample file; empty when cancelled.
    virtual QString EditGeoFormat(const QString& samplePath) = 0;

    /// The installed editor, or null.
    static KxUserFormatEditor* Installed();
    /// Installs an editor (null: none); the one installed before.
    static KxUserFormatEditor* Install(KxUserFormatEditor* editor);
};
