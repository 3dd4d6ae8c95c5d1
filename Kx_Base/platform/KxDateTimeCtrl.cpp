// kxw::DateTimeCtrl: the date and time picker on QDateTimeEdit.

#include "platform/KxDateTimeCtrl.h"

#include "platform/KxMessages.h"

#include <QDateTimeEdit>

namespace kxw
{
namespace
{
/// What the picker shows while it holds no value: its minimum with a blank special text.
const QDateTime kNoValue(QDate(1600, 1, 1), QTime(0, 0));
} // namespace

QWidget* DateTimeCtrl::CreateWidget()
{
    auto* e = new QDateTimeEdit;
    e->setMinimumDateTime(kNoValue);
    e->setCalendarPopup((GetStyle() & DTS_TIMEFORMAT) != DTS_TIMEFORMAT);
    return e;
}

void DateTimeCtrl::ConnectWidget()
{
    Show();
    if (QDateTimeEdit* e = edit())
        QObject::connect(e, &QDateTimeEdit::dateTimeChanged, e, [this](const QDateTime& value) {
            if (m_programmatic || m_creating || value == kNoValue) return;
            m_value = value;
            // The user's change is told to the parent, as the picker does (DTN_DATETIMECHANGE).
            NMHDR hdr;
            NotifyParent(hdr, kxm::DTN_DATETIMECHANGE);
        });
}

QDateTimeEdit* DateTimeCtrl::edit() const
{
    return qobject_cast<QDateTimeEdit*>(GetWidget());
}

void DateTimeCtrl::Show()
{
    QDateTimeEdit* e = edit();
    if (!e)
        return;
    Programmatic guard(*this);
    if (!m_format.isEmpty())
        e->setDisplayFormat(m_format);
    e->setSpecialValueText(m_value.isValid() ? QString() : QStringLiteral(" "));
    e->setDateTime(m_value.isValid() ? m_value : kNoValue);
}

void DateTimeCtrl::SetFormat(const QString& pickerFormat)
{
    m_format = pickerFormat;
    Show();
}

bool DateTimeCtrl::GetTime(QDateTime& value) const
{
    value = m_value;
    return m_value.isValid();
}

void DateTimeCtrl::SetTime(const QDateTime& value)
{
    m_value = value.isValid() ? value : QDateTime();
    Show();
}

QString DateTimeCtrl::GetText() const
{
    if (!m_value.isValid())
        return QString();
    const QDateTimeEdit* e = edit();
    return e ? e->text() : m_value.toString(m_format);
}

void DateTimeCtrl::CopyStateFrom(Ctrl& other)
{
    Ctrl::CopyStateFrom(other);
    if (auto* picker = dynamic_cast<DateTimeCtrl*>(&other)) {
        m_format = picker->m_format;
        m_value = picker->m_value;
        Show();
    }
}
} // namespace kxw
