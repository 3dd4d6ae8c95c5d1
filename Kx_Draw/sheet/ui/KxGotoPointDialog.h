#pragma once
// KxGotoPointDialog ("Gehe zu Punkt"): the choice of a named point of a sheet to jump to - the selection dialog with
// the point names in one column, sorted by it, and the button bar. The plan views hand Choose to
// KxDrawSheet::GotoPoint, which offers the names of its named point symbols.
//
// UI thread only.

#include "app/ui/KxSelectDialog.h"

#include <QStringList>

class KxGotoPointDialog : public KxSelectDialog
{
public:
    static constexpr unsigned kHelpId = 12460;
    static constexpr unsigned kCaptionId = 12461; ///< "Gehe zu Punkt"
    static constexpr unsigned kTitleId = 12462;   ///< "Punkt Name"
    static constexpr unsigned kInfoId = 12463;    ///< "Bitte wählen Sie den Punkt aus"

    explicit KxGotoPointDialog(const QStringList& names, kxw::Wnd* parent = nullptr);

    /// The row of the chosen name (in the order given); -1 when the dialog is cancelled or nothing is chosen.
    static int Choose(const QStringList& names, kxw::Wnd* parent = nullptr);
};
