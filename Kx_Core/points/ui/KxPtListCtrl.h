#pragma once
// KxPtListCtrl: the list control of the suite's point tables. Besides everything of KxListCtrl its
// tooltips and the labels of its entry dialog name the attributes of each row's object type: the
// composed text is the prefix (the titles of the leading columns, "|"-separated) followed by the
// attribute names of the object type whose code stands in the code column of the row. An unknown
// code shows the attribute names of the default object type.

#include "list/ui/KxListCtrl.h"

#include <QString>

class KxPtListCtrl : public KxListCtrl
{
public:
    KxPtListCtrl();
    ~KxPtListCtrl() override;

    /// Switches the tooltips on; prefix leads every composed text, codeColumn (from 0) holds the codes.
    void ShowPtTooltips(const QString& prefix, int codeColumn);
    /// The same with the prefix from string `textId` of the string table.
    void ShowPtTooltips(int textId, int codeColumn);

    using KxListCtrl::GetTipText;

protected:
    /// The tooltip of the cell under the mouse, titled from the row's composed text; empty outside
    /// the rows.
    QString GetTipText(const QString* titles) override;
    /// ComposeToolTip(row).
    QString GetQuestText(int row) override;

private:
    /// The prefix, then "|" and the name of each attribute 0 to MAXATT - 1 of the row's object type.
    QString ComposeToolTip(int row);

    QString m_strTipPrefix;
    int m_nCodeColumn = -1;
};
