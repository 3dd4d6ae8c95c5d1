#pragma once
// KxPatternShowDialog ("Flächenmuster", dialog 10470, OK "&Zeigen"): the overview pages of the application's hatch
// patterns - cells of 3.2 x 3.1 cm, each with a bracket below that holds its name: first one row of the standard
// patterns ("SOLID" filled, the others hatched with "STANDARD"), then the user patterns five cells per row, all as
// seen from the project folder or one section per scope file. A pattern whose largest line offset d is above 1.3
// is drawn with the factor 1/d.
//
// UI thread only.

#include "engine/ui/KxResourceShowDialog.h"

class KxPatterns;

class KxPatternShowDialog : public KxResourceShowDialog
{
public:
    static constexpr unsigned kTemplateId = 10470;
    /// The radio buttons of the two orders.
    static constexpr int kOrderRadio = 10471;

    explicit KxPatternShowDialog(kxw::Wnd* parent, KxDrawDoc* doc = nullptr, KxDrawFrame* frame = nullptr);

    /// Draws the overview of the patterns in the order (KxResourceOverview::Order) onto new pages.
    static KxResourceOverview::Result DrawOverview(KxDrawDoc& doc, KxPatterns& patterns, int order);

protected:
    KxResourceOverview::Result Draw(KxDrawDoc& doc, int order) override;
};
