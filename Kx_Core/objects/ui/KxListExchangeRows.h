#pragma once
// KxListExchangeRows: a dialog's point list as the rows of an attribute exchange - the row key is the point index,
// one column holds the values, the check marks choose points.
//
// UI thread only.

#include "objects/KxAttrExchangeRows.h"

class KxListCtrl;

class KxListExchangeRows : public KxAttrExchangeRows
{
public:
    KxListExchangeRows(KxListCtrl& list, int valueColumn) : m_list(list), m_column(valueColumn) {}

    int GetRowCount() const override;
    std::int64_t GetPointIndex(int row) const override;
    QString GetValue(int row) const override;
    void SetValue(int row, const QString& value) override;
    bool IsChecked(int row) const override;
    void SetChecked(int row, bool checked) override;

private:
    KxListCtrl& m_list;
    int m_column;
};
