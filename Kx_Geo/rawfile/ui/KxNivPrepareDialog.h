#pragma once
// KxNivPrepareDialog: the load of levelling files from the user interface: the levelling file dialog in
// files-only mode, then the preparation of the choice (KxNivPrepare) with the program's dialogs and reports, so
// that device files run through their option sheet and converter into the Z-file that is then read.

class KxNivFile;

namespace kxw
{
class Wnd;
}

class KxNivPrepareDialog
{
public:
    /// 1 when a readable native levelling file stands under the file name of `file`; 0 when the dialog was
    /// cancelled or nothing could be prepared.
    static int Prepare(KxNivFile& file, kxw::Wnd* parent);
};
