#pragma once
// KxParamSetStore: the stored parameter sets of PARAM.DAT as the given-parameter tasks use them. Each task has a
// kind: the load chooser lists the stored types the kind accepts (height 1: 1, 3, 6, 8, 9; conformal 2: 2, 3, 9;
// spatial 4: 3, 4, 6, 8, 9; linear 7: 2, 3, 5, 6, 7, 8, 9; linear with height 8: 1, 2, 3, 5, 6, 7, 8, 9) and a set
// saved from the task is stored under the type of its kind (the linear task with height as 8, so that the height
// and the spatial task load it). Saving never changes the type of the working transformation. The file is written
// into a temporary file beside it and renamed over it only after a complete write (KxFile).
//
// UI thread only: loading and saving run the modal choosers of the transformation parameters.

#include <QPoint>

class KxTransformation;
namespace kxw
{
class Wnd;
}

class KxParamSetStore
{
public:
    enum Kind : unsigned
    {
        kHeight = 1,
        kConform = 2,
        kSpatial = 4,
        kLinear = 7,
        kLinear2Dh = 8,
    };

    /// The screen point where a chooser opens for a button: its top-left corner, 2 pixels right and 1 down.
    static QPoint CornerOf(const kxw::Wnd* button);
    /// The stored type under which a set of the kind is saved.
    static unsigned SaveType(Kind kind) { return kind; }

    /// Lets the user pick a stored set the kind accepts and copies it (parameters, type, name, residual
    /// interpolation) into `trans`; 1 after a set was loaded, 0 when the user cancelled.
    static int Load(KxTransformation& trans, const QPoint& corner, Kind kind);
    /// Lets the user store the parameters of `trans` under the type of the kind (new title or an overwritten set);
    /// the type of `trans` stays as it was. 1 after the file was written.
    static int Save(KxTransformation& trans, const QPoint& corner, Kind kind);
};
