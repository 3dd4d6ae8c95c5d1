#pragma once
// KxBottomTabView: the strip of four tabs along the bottom of the file manager's right column. The index of a
// tab is the view type of the column: 0 the second directory pane, 1 printing, 2 the calculator, 3 the program
// launcher. Choosing a tab tells the main frame (the handler given), which exchanges the view above.

#include <QTabBar>
#include <functional>

class KxBottomTabView : public QTabBar
{
public:
    explicit KxBottomTabView(QWidget* parent = nullptr);

    /// The tooltip of a tab; empty for an index outside 0 to 3.
    static QString GetTabTip(int index);
    /// Height of the first tab; 0 when there is none.
    int GetTabHeight() const;
    int GetCurSel() const { return currentIndex(); }
    void SetCurSel(int index);
    void SetTabChangedHandler(std::function<void()> handler) { m_TabChanged = std::move(handler); }

private:
    void OnTabChanged();

    std::function<void()> m_TabChanged;
    bool m_Setting = false;
};
