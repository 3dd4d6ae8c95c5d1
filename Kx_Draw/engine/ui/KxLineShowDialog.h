#pragma once
// KxLineShowDialog ("Linienmuster", dialog 10420, OK "&Zeigen"): the overview pages of the application's line
// types - the six built-in types with their numbers, then the user types with their names, one sample line
// from 4 to 18 cm per row and 1 cm between rows, all as seen from the project folder or one section per scope file.
//
// UI thread only.

#include "engine/ui/KxResourceShowDialog.h"

class KxLineTypes;

class KxLineShowDialog : public KxResourceShowDialog
{
public:
    static constexpr unsigned kTemplateId = 10420;
    /// The radio buttons of the two orders.
    static constexpr int kOrderRadio = 10421;

    explicit KxLineShowDialog(kxw::Wnd* parent, KxDrawDoc* doc = nullptr, KxDrawFrame* frame = nullptr);

    /// Draws the overview of the line types in the order (KxResourceOverview::Order) onto new pages.
    static KxResourceOverview::Result DrawOverview(KxDrawDoc& doc, KxLineTypes& lineTypes, int order);

protected:
    KxResourceOverview::Result Draw(KxDrawDoc& doc, int order) override;
};
