#pragma once
// TaveroFindBox: the history box of the editor's find bar. It shows the shared find history (it is one of the
// find windows of KxFindData) and keeps the text the user types or picks as the find data's optional entry, which
// the next quick find takes into the history. Return (or Enter) in it hands over to the action it was given (the
// search for the next occurrence) and is consumed, so that it acts once per key.
//
// UI thread only.

#include "editor/KxFindInst.h"

#include <QComboBox>
#include <functional>

class KxFindData;

class TaveroFindBox : public QComboBox, public KxFindInst
{
public:
    explicit TaveroFindBox(QWidget* parent = nullptr);

    /// Registers the box with the shared find settings (not owned) and shows their history; null unregisters it,
    /// which the frame does when it is destroyed (the box itself may go after the settings).
    void Attach(KxFindData* findData);
    void SetReturnAction(std::function<void()> action) { m_onReturn = std::move(action); }

    /// From KxFindData: the entries of the new history, entry 0 as the box's text (the options are the dialogs').
    void SetFindText(const QString& history, const std::array<int, 6>& options) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TakeAsOptionalEntry(const QString& text);

    std::function<void()> m_onReturn;
    KxFindData* m_pFindData = nullptr;
};
