#pragma once
// KxFrameFile: the frame parameter file (".FRM"), a complete plan frame as text in UTF-8: a comment head, the format
// line "R0|V1.0", one line "R<n>|<value>" per typed parameter R1 to R66, then the frame's own drawing elements as
// metafile records - for R53 = 0 to 4 one block relative to the stamp origin, for R53 = 5 one block per header and
// footer cell behind its marker line ("T<k>" header cell k, "B<k>" footer cell k), relative to the cell's anchor
// (its left edge, for a centred or right-aligned text its middle or right edge, and the top of its row).
//
// Reading passes over the parameter lines, the comments and the marker lines (the markers are found in one pass
// over the file, then each cell's lines go to the metafile reader). Writing goes through a temporary file beside the
// target and a rename: a failed write leaves the old file. UI thread only.

#include "plangen/KxFrameBuilder.h"

#include <QString>
#include <vector>

class KxDrawBase;
class KxLayers;
class KxFeedback;
class KxParams;
struct tagDRAWDESC;

class KxFrameFile
{
public:
    /// What Write answers.
    enum Result : int
    {
        kFailed = -1,    ///< the file could not be created or a block not written; an old file stays
        kNoElements = 0, ///< the parameters only (the file is complete)
        kWritten = 1     ///< parameters and element blocks
    };

    /// Reads the file's parameters into the set (defaults for missing ones), its stamp elements into `elements`
    /// (freed first) and, for R53 = 5, its header and footer cells into `cells` (emptied first); `placeholders`
    /// counts the texts with placeholders. 1 read, 0 when the file cannot be opened (the set holds the defaults).
    static int LoadParams(KxParams& params, const QString& fileName, int* placeholders, const double sheetParams[8],
                          KxFrameCells& cells, tagDRAWDESC** elements, KxFeedback& feedback);
    /// Writes the frame of the drawing (every element not on "RAHMEN" or "GITTER") with the parameters into the
    /// file; R61 of the set is 0 afterwards. `commentLine` is the second line's text after "! " (the standard
    /// comment line with the time of writing).
    static Result Write(const QString& fileName, const KxDrawBase& drawing, KxParams& params,
                        const QString& commentLine, KxFeedback& feedback);
    /// Stores every layer's visibility in table order, then shows every layer but "RAHMEN" and "GITTER", which it
    /// hides (what a frame file keeps is what stays visible). 1 when any layer's visibility changed.
    static int HideFrameLayers(KxLayers& layers, std::vector<int>& visibility);
    /// Gives every layer the visibility stored for it.
    static void RestoreLayerVisibility(KxLayers& layers, const std::vector<int>& visibility);
};
