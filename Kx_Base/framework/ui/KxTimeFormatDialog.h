#pragma once
// KxTimeFormatDialog ("Format von Datum und Zeit", dialog 1050): the user builds the date format from
// three lists (1055, 1056, 1057) with two separators (1063, 1064) and the time format from three lists
// (1058, 1059, 1060) with two separators (1061, 1062); the previews 1051 and 1065 show the current date
// and time in the formats, and stay empty while two lists conflict (two years, months or days; twice
// the same of hours, minutes, seconds), which also keeps OK from closing the dialog.
//
// Constructed without formats, it reads them from section "TimeFormat" (keys "DATEFMT", "TIMEFMT",
// user settings; defaults string 1053 "%2d-%3B-%4Y|%2H:%2M") when they are first needed, and OK saves
// them. Constructed with formats (KxTime's question for given formats), it works on those and OK saves
// nothing. The application object reads the formats through the getters without showing the dialog.
// The computation lies in KxTimeFormat.

#include "framework/KxTimeFormat.h"
#include "framework/ui/KxDialog.h"

#include <QString>

namespace kxw
{
class ComboBox;
}

class KxTimeFormatDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1050;

    explicit KxTimeFormatDialog(kxw::Wnd* parent = nullptr);
    /// Works on given formats (parsed and rebuilt at once); OK does not save them.
    KxTimeFormatDialog(const QString& dateFormat, const QString& timeFormat, const QString& dateOrder,
                       const QString& timeOrder, kxw::Wnd* parent = nullptr);

    /// The formats and their order letters; each loads the stored formats first when it is empty.
    QString GetDateFmt();
    QString GetTimeFmt();
    QString GetDateOrder();
    QString GetTimeOrder();
    /// Reads both formats from the settings (defaults string 1053), parses and rebuilds them.
    void LoadFormat();

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnDateChange();
    void OnTimeChange();
    /// A list or separator of the date (or time) part changed: rebuild and preview, or no preview
    /// while two lists conflict.
    void OnPartChange(bool date);
    /// Reads the separators and the three lists from firstList on; false while a handler runs.
    bool ReadPart(int firstList, int selections[3]);
    /// Writes the separator of the edit field back when the field shows another text.
    void ShowSeparator(int id, const QString& separator);
    void FillList(int id, const QStringList& texts, int selected);
    QString Now(const QString& format) const;

    KxTimeFormat m_format;
    int m_bGiven = 0;
    int m_bInHandler = 0;
};
