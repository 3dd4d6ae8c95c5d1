#pragma once
// KxLoadLfileDialog ("Polylinien laden"): the suite's file dialog narrowed to the types of polyline (line) files, the
// proposed type preselected. The dialog only chooses: the caller loads with the path and the type.
//
// UI thread only.

#include "coorfiles/ui/KxCoorFileDialog.h"

class KxLoadLfileDialog : public KxCoorFileDialog
{
public:
    static constexpr unsigned kHelpId = 10551;

    KxLoadLfileDialog(const QString& fileName, unsigned type, kxw::Wnd* parent = nullptr);
};
