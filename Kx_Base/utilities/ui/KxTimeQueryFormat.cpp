// KxTime::QueryFormat: the user's choice of date and time formats through the format dialog (1050). It
// lives apart from KxTime.cpp so that the date computations include no dialog.

#include "utilities/KxTime.h"

#include "framework/ui/KxTimeFormatDialog.h"
#include "platform/KxIds.h"

int KxTime::QueryFormat(QString& dateFormat, QString& timeFormat, QString& dateOrder, QString& timeOrder,
                        kxw::Wnd* parent)
{
    KxTimeFormatDialog dialog(dateFormat, timeFormat, dateOrder, timeOrder, parent);
    if (dialog.DoModal() != IDOK)
        return 0;
    dateFormat = dialog.GetDateFmt();
    timeFormat = dialog.GetTimeFmt();
    dateOrder = dialog.GetDateOrder();
    timeOrder = dialog.GetTimeOrder();
    return 1;
}
