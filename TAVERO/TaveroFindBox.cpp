#include "TaveroFindBox.h"

#include <QKeyEvent>

TaveroFindBox::TaveroFindBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void TaveroFindBox::keyPressEvent(QKeyEvent* event)
{
    // The line edit passes Return on to the box after its own signal: this is the one place that acts on it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_onReturn) {
        event->accept();
        m_onReturn();
        return;
    }
    QComboBox::keyPressEvent(event);
}
