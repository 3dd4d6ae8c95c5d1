// KxDrawDoc: the members that reach the views and the frame of the plan window.

#include "document/KxDrawDoc.h"

#include "sheet/KxDrawSheet.h"

void KxDrawDoc::EndViewportFocus(KxDrawSheet* /*sheet*/) {}

void KxDrawDoc::ShowNoSheet() {}

void KxDrawDoc::ShowSheetInViews(KxDrawSheet* /*previous*/, KxDrawSheet* /*sheet*/, int /*keepArea*/) {}
