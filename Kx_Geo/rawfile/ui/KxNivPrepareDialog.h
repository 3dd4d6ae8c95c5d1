#pragma once
// KxNivPrepareDialog: the load of levelling files from the user interface: the levelling file dialog in
// files-only mode, then the preparation of the choice by the levelling file (a native levelling file is read;
// the conversion of device files is not part of this road yet and gives the notice that it is not implemented).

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
