#pragma once
// KxAttrExchangeRows: the point list on screen that an attribute exchange works on - one row per point, keyed by
// the point's index in the point store, with a value column and a check mark. The dialog that shows the list
// implements it over its list control.

#include <QString>
#include <cstdint>

class KxAttrExchangeRows
{
public:
    virtual ~KxAttrExchangeRows() = default;
    virtual int GetRowCount() const = 0;
    /// The point of the row (its index in the point store).
    virtual std::int64_t GetPointIndex(int row) const = 0;
    /// The text of the row's value cell.
    virtual QString GetValue(int row) const = 0;
    virtual void SetValue(int row, const QString& value) = 0;
    virtual bool IsChecked(int row) const = 0;
    virtual void SetChecked(int row, bool checked) = 0;
};
