#pragma once
// KxSymbolShowDialog ("Symbole", dialog 10370, OK "&Zeigen"): the overview pages of the application's symbols -
// the 99 built-in symbols with their numbers ("+-n" where a centred variant exists) ten per row on the first page,
// then the user symbols with their names ten per row, all as seen from the project folder or one section per
// scope file. Rows are 2.2 cm apart; a page breaks when a row would fall below 3.2 cm.
//
// UI thread only.

#include "engine/ui/KxResourceShowDialog.h"

class KxSymbols;

class KxSymbolShowDialog : public KxResourceShowDialog
{
public:
    static constexpr unsigned kTemplateId = 10370;
    /// The radio buttons of the two orders.
    static constexpr int kOrderRadio = 10371;

    explicit KxSymbolShowDialog(kxw::Wnd* parent, KxDrawDoc* doc = nullptr, KxDrawFrame* frame = nullptr);

    /// Draws the overview of the symbols in the order (KxResourceOverview::Order) onto new pages of the document.
    static KxResourceOverview::Result DrawOverview(KxDrawDoc& doc, KxSymbols& symbols, int order);

protected:
    KxResourceOverview::Result Draw(KxDrawDoc& doc, int order) override;
};
