#pragma once
// KxDtmChoiceDecision: the choice of one entry of a list that a terrain-model reader cannot make alone - the
// layer of a DXF file, the surface of a LandXML file, the horizon of a REB file, the TIN of a TP3 project. The
// suite's selection dialog shows it: the caption, the list title and the info text (string ids, 0 for none),
// one row per entry ("|" separates columns) and, when asked, the button bar. The answer: the row chosen, -1 when
// nobody chooses.

#include "utilities/KxDecision.h"

#include <QStringList>

class KxDtmChoiceDecision : public KxDecision
{
public:
    KxDtmChoiceDecision(unsigned dialogId, QString caption, unsigned listTitleId, unsigned infoTextId,
                        QStringList entryRows, bool withButtonBar)
        : KxDecision(dialogId, std::move(caption)), listTitle(listTitleId), infoText(infoTextId),
          rows(std::move(entryRows)), buttonBar(withButtonBar)
    {
    }

    unsigned listTitle;
    unsigned infoText;
    QStringList rows;
    bool buttonBar;
    int row = -1;
};
