#pragma once
// KxSplitterWnd: the splitter of the file manager's right column (the exchangeable view above the tab strip).
// While it is locked the bar between its rows can neither be dragged nor shows the sizing cursor.

#include <QSplitter>

class KxSplitterWnd : public QSplitter
{
public:
    explicit KxSplitterWnd(Qt::Orientation orientation, QWidget* parent = nullptr);

    void SetLocked(int locked);
    int IsLocked() const { return m_Locked; }

protected:
    QSplitterHandle* createHandle() override;

private:
    int m_Locked = 0;
};
