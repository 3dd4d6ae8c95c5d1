#pragma once
// TaveroFindBox: the history box of the editor's find bar. Return (or Enter) in it hands the text to the action it
// was given (the search for the next occurrence) and is consumed, so that it acts once per key.
//
// UI thread only.

#include <QComboBox>
#include <functional>

class TaveroFindBox : public QComboBox
{
public:
    explicit TaveroFindBox(QWidget* parent = nullptr);

    void SetReturnAction(std::function<void()> action) { m_onReturn = std::move(action); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_onReturn;
};
