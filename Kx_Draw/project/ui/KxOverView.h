#pragma once
// KxOverView: the overview of a project window (bottom left pane). So far only the pane itself, that the project window
// creates and sizes.
//
// UI thread only.

#include "framework/KxDocView.h"
#include "platform/KxWnd.h"

class KxCoorBase;

class KxOverView : public kxw::Wnd, public KxDocView
{
public:
    KxOverView();
    ~KxOverView() override;

    /// Creates the pane as a child of `parent` for the project.
    bool CreateView(kxw::Wnd* parent, int id, KxCoorBase* base);
    KxCoorBase* GetBase() const { return m_pBase; }
    /// The project window that holds the pane.
    kxw::Wnd* GetParentFrame() const override { return GetParent(); }

private:
    KxCoorBase* m_pBase = nullptr;
};
