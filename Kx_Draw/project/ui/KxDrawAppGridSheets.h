#pragma once
// KxDrawAppGridSheets: the grid plan's sheets on the application's drawing document, the sheet drawn shown
// maximised in the drawing window. The application installs one while it lives.

#include "document/KxDrawDocGridSheets.h"

class KxDrawAppGridSheets : public KxDrawDocGridSheets
{
public:
    int HasDrawing() override;

protected:
    KxDrawDoc* Document() override;
    void ShowSheet(int index) override;
};
