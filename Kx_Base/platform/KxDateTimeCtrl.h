#pragma once
// kxw::DateTimeCtrl: the date and time picker ("SysDateTimePick32", the CDateTimeCtrl role) on a
// QDateTimeEdit. A date picker (style DTS_SHORTDATEFORMAT) opens a calendar; a time picker
// (DTS_TIMEFORMAT) steps with up-down buttons. The display format uses the picker letters that Qt and
// Windows share (dd, MM, MMM, MMMM, yy, yyyy, HH, mm, ss). The picker can hold no value (GDT_NONE): it
// then shows nothing and GetTime answers false. The user's changes are kept; they send no notification.

#include "platform/KxCtrl.h"

#include <QDateTime>
#include <QString>

class QDateTimeEdit;

namespace kxw
{
/// Picker styles.
inline constexpr std::uint32_t DTS_SHORTDATEFORMAT = 0x0000;
inline constexpr std::uint32_t DTS_TIMEFORMAT = 0x0009;

class DateTimeCtrl : public Ctrl
{
public:
    DateTimeCtrl() : Ctrl(Kind::DateTime) {}

    /// Sets the display format (DTM_SETFORMAT).
    void SetFormat(const QString& pickerFormat);
    QString GetFormat() const { return m_format; }
    /// The shown value; false when the picker holds none (GDT_NONE).
    bool GetTime(QDateTime& value) const;
    /// Shows the value; an invalid value leaves the picker without value.
    void SetTime(const QDateTime& value);
    /// The text the picker shows.
    QString GetText() const override;

    void CopyStateFrom(Ctrl& other) override;

protected:
    QWidget* CreateWidget() override;
    void ConnectWidget() override;

private:
    QDateTimeEdit* edit() const;
    void Show();

    QString m_format;
    QDateTime m_value;
};
} // namespace kxw
