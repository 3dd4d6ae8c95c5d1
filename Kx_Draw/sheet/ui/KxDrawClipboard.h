#pragma once
// KxDrawClipboard: the system clipboard for the element blocks of drawing sheets (KxDrawSheet's clipboard
// block). The block goes under the private MIME type kMimeType with its exact bytes, the final zero byte
// included, so that it passes between sheets, drawings and sessions unchanged.
//
// UI thread only.

#include <QByteArray>
#include <QString>
#include <cstdint>

class KxCoorLine;
class KxDrawSheet;
class KxFeedback;
class KxPoint;
class KxRect;
struct tagDRAWDESC;

class KxDrawClipboard
{
public:
    static const QString kMimeType;

    /// Puts the block of the selected elements on the clipboard; 0 when nothing could be copied or there is
    /// no clipboard, else 1.
    static int CopyElements(const KxDrawSheet& sheet, int global);
    /// As CopyElements, then deletes the selected elements (locked ones stay) and answers that result; 0
    /// without deleting when nothing went onto the clipboard.
    static int CutElements(KxDrawSheet& sheet, int global, KxFeedback& feedback);
    /// Pastes the clipboard's block of the form into the sheet (KxDrawSheet::PasteData); 0 when the clipboard
    /// holds none.
    static int PasteElements(KxDrawSheet& sheet, const KxRect& view, int* moved, KxPoint* position, int global,
                             double x, double y, int mode, KxFeedback& feedback);
    /// 1 when the clipboard holds a block that begins with the mark of the form ("ORTELA-DE=" for global,
    /// "ORTELA-DE-" otherwise), or else point text of a project (KxDrawSheet::IsPointText).
    static int CanPaste(int global);
    /// Pastes the clipboard's point text into the sheet (KxDrawSheet::PastePoints); 0 without one.
    static int PastePoints(KxDrawSheet& sheet, int* moved);
    /// 1 when the clipboard text names project polylines ("ORTELA-DB" and ",1=").
    static int CanPasteLine();
    /// Adds one polyline per project polyline the clipboard's reference text names, each an undo step of its
    /// own. A reference counts only while its project is open and still holds the line with two vertices or
    /// more (the text carries this session's handles, never addresses). 1 when a line was added.
    static int PasteLine(KxDrawSheet& sheet, int* moved);
    /// The polyline element (the caller's) of a project polyline in the sheet's coordinates: arcs approximated,
    /// heights not set become 0, text "name|code|attributes", layer, line type and pen of its object type; null
    /// without vertices or when the sheet cannot convert world coordinates.
    static tagDRAWDESC* ConvertLine(const KxDrawSheet& sheet, KxCoorLine* line);
    /// A copy of the clipboard's block of either form, L bytes without the final zero; empty when the
    /// clipboard holds none or its length field exceeds the data.
    static QByteArray GetClipboardData();
    /// Puts the bytes and a zero byte on the clipboard; 0 without a clipboard.
    static int SetClipboardData(const QByteArray& data);
};
