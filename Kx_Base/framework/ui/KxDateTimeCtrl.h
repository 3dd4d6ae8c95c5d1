#pragma once
// KxDateTimeCtrl: the date or time picker of the suite's dialogs. It shows the user's date or time
// format (KxWinApp) in the picker's letters (KxTimeFormat::PickerFormat) and converts between the
// picker and the suite's day count (KxTime: days since 31.12.1949; a time picker answers the time of
// day as a fraction of a day). Created over a dialog placeholder, whose rectangle, id and tab place it
// takes.
//
// A picker without value answers 1e100 (not set) from GetTime.

#include "platform/KxDateTimeCtrl.h"

#include <QString>

namespace kxw
{
class Dialog;
}

class KxDateTimeCtrl : public kxw::DateTimeCtrl
{
public:
    /// Answer of GetTime after a refused range check.
    static constexpr double kRefused = -1e20;

    KxDateTimeCtrl() = default;

    /// Replaces the placeholder `id` of `parent` by a date picker (isDate nonzero) or a time picker with
    /// the application's date or time format; 1, or 0 when the dialog has no such placeholder.
    int Create(kxw::Dialog* parent, unsigned id, int isDate);
    /// Sets the display format from a date or time format of the suite; a time picker is set to the
    /// current time with the seconds 0.
    void SetFormat(const QString& format);
    /// The picked value as a day count. With `check`, a year outside 1970..2038 (`fileTimeRange`) or
    /// outside 1601..30827 is refused with a message (module "Time", texts 1056, 1057): kRefused.
    double GetTime(int check, int fileTimeRange);
    /// Shows the day count; a value that has no date of the picker (years 100..9999) leaves it empty.
    void SetTime(double value);
    int IsDate() const { return m_bDate; }

private:
    int m_bDate = 1;
};
