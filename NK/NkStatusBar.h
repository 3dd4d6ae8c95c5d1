#pragma once
// NkStatusBar: the file manager's status bar without size grip; pane 0 under the left column, pane 1 under the
// right one, each with the summary of its file pane.

#include <QStatusBar>

class QLabel;

class NkStatusBar : public QStatusBar
{
public:
    explicit NkStatusBar(QWidget* parent = nullptr);

    void SetPaneText(int pane, const QString& text);
    QString GetPaneText(int pane) const;
    void SetPaneWidths(int left, int right);

private:
    QLabel* m_pPanes[2];
};
