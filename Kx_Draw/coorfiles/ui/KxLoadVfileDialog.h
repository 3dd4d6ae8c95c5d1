#pragma once
// KxLoadVfileDialog ("Verbindungen (Linien) laden"): the suite's file dialog narrowed to the types of vertex
// (connection) files, the proposed type preselected. The dialog only chooses: the caller loads with the path and the
// type.
//
// UI thread only.

#include "coorfiles/ui/KxCoorFileDialog.h"

class KxLoadVfileDialog : public KxCoorFileDialog
{
public:
    static constexpr unsigned kHelpId = 10552;

    KxLoadVfileDialog(const QString& fileName, unsigned type, kxw::Wnd* parent = nullptr);
};
