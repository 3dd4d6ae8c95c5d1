#pragma once
// KxRefraGraphCtrl: the drawing area of the refraction preview. It paints the layout of KxRefraGraph for the
// table it is given (5 pixels inside its rectangle): white ground, black day lines with their dates and the zero
// line, the blue curve; moving the pointer over it updates its tool tip with time and value.
//
// UI thread only.

#include "platform/KxCtrl.h"
#include "tachy/ui/KxRefraGraph.h"

#include <functional>

class KxRefraction;

class KxRefraGraphCtrl : public kxw::Ctrl
{
public:
    explicit KxRefraGraphCtrl(std::function<const KxRefraction*()> table);
    ~KxRefraGraphCtrl() override;

    /// The layout of the last paint (or of now, when `refresh`).
    const KxRefraGraph& GetLayout(bool refresh);
    /// Draws the layout with a painter on a device of the control's size.
    void Paint(QPainter& painter);

protected:
    QWidget* CreateWidget() override;

private:
    std::function<const KxRefraction*()> m_table;
    KxRefraGraph m_layout;
};
