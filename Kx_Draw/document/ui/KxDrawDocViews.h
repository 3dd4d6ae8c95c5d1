#pragma once
// KxDrawDocViews: the plan window's frame and views of a drawing document, found among the document's views
// (the first of each class; null when missing), and the end of the task dialog running in the plan view.

class KxDrawDoc;
class KxDrawFrame;
class KxFocusView;
class KxRightView;
class KxSheetView;

class KxDrawDocViews
{
public:
    static KxDrawFrame* Frame(const KxDrawDoc& doc);
    static KxRightView* RightView(const KxDrawDoc& doc);
    static KxFocusView* FocusView(const KxDrawDoc& doc);
    static KxSheetView* SheetView(const KxDrawDoc& doc);
    /// Ends the task dialog running in the plan view; 0 when the user keeps it.
    static int ClearTask(const KxDrawDoc& doc);
};
