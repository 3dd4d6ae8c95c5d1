#pragma once
// KxMDIChildWnd: the base of the document child frames inside a KxPersMDIFrame, with the help topic
// that the frame's help command uses and the menu that the frame shows while the child is active.
//
// UI thread only.

#include "platform/KxWnd.h"

#include <QString>

class KxPersMDIFrame;

namespace kxw
{
class Menu;
}

class KxMDIChildWnd : public kxw::Wnd
{
public:
    KxMDIChildWnd();
    ~KxMDIChildWnd() override;

    /// Creates the child window in the frame's MDI area, showing `content` (taken over).
    bool CreateChild(KxPersMDIFrame* frame, QWidget* content, const QString& title = QString());

    /// The menu the main frame shows while this window is active; null: the main frame's own.
    virtual const kxw::Menu* GetFrameMenu() const { return nullptr; }

    void SetHelpID(unsigned helpId) { m_HelpID = helpId; }
    unsigned GetHelpID() const { return m_HelpID; }

private:
    unsigned m_HelpID = 0;
};
