#pragma once
// KxEpochSheetTarget: the drawing sheets of the epoch diagrams, each framed by a plan frame from a frame parameter
// file. Over the network's sheet target it loads a frame file's parameters, builds its frame on a frame sheet (or
// on the diagram sheet itself), gives a sheet the comment the frame's placeholders read, clears a rectangle of a
// frame sheet and shows a sheet whole. The user interface lays it over the drawing document; tests record it.

#include "adjust/KxNetSheetTarget.h"

#include <QString>
#include <vector>

class KxEpochSheetTarget : public KxNetSheetTarget
{
public:
    /// The rectangle of a diagram on its sheet (cm) and the frame's wishes.
    struct FrameCall
    {
        QString name;      ///< the diagram sheet's name
        QString file;      ///< the frame parameter file
        double rect[4]{};  ///< left, bottom, right, top (cm)
        int noGrid = 0;    ///< no coordinate grid in the frame
        std::vector<double> params; ///< the frame's parameters as the diagram fitted them (R21 fixed, ...)
    };
    /// The frame file's parameters (index i is R(i+1), cm); 0 when the file cannot be loaded.
    virtual int LoadFrame(const QString& file, std::vector<double>& values) = 0;
    /// The comment of eight "|" parts of a sheet begun here (after its EndSheet).
    virtual void SetComment(KxDrawBase& sheet, const QString& comment) = 0;
    /// The frame of the file around the diagram's rectangle onto the frame sheet (which may be the diagram sheet).
    virtual int PrepareFrame(KxDrawBase& frame, KxDrawBase& diagram, const FrameCall& call) = 0;
    /// Deletes the frame sheet's elements whose bounding box has a corner inside the rectangle (cm).
    virtual void DeleteElements(KxDrawBase& frame, const double rect[4]) = 0;
    /// Shows the sheet whole; nothing by default.
    virtual void ZoomToSheet(KxDrawBase& /*sheet*/) {}
};
