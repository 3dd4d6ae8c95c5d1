#pragma once
// KxRawPrepareDialog: the load of raw measurement files from the user interface: the raw file dialog in
// files-only mode, then the preparation of the choice (KxRawPrepare) with the program's dialogs and reports, so
// that device files run through their option sheet and converter into the Z-file that is then read.

class KxRawFile;

namespace kxw
{
class Wnd;
}

class KxRawPrepareDialog
{
public:
    /// 1 when a readable native file stands under the file name of `file`; 0 when the dialog was cancelled or
    /// nothing could be prepared.
    static int Prepare(KxRawFile& file, kxw::Wnd* parent);
};
