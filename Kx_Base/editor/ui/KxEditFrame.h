#pragma once
// KxEditFrame: the frame of an editor window (the edit control's or the view's): it holds the text area (the
// editor widget) and the two scroll bars, and gives the editor back before it goes, so that the editor object
// outlives its window.
//
// UI thread only.

#include <QFrame>
#include <QPointer>

class KxEditCore;

class KxEditFrame : public QFrame
{
public:
    /// Puts the editor and two scroll bars into the frame; the scroll bars follow the editor from then on.
    explicit KxEditFrame(KxEditCore& editor);
    ~KxEditFrame() override;

    /// Takes the editor out of the frame (without a parent, hidden, without scroll bars).
    void Release();

private:
    QPointer<KxEditCore> m_editor;
};
