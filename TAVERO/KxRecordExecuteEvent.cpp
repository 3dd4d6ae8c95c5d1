#include "KxRecordExecuteEvent.h"

#include <QFileInfo>

KxRecordExecuteEvent::KxRecordExecuteEvent() : KxFieldEvent(kType, "EditExecute", "tii")
{
    SetCount(1);
}

QString KxRecordExecuteEvent::WrittenText(int field) const
{
    return RemovePath(GetText(field));
}

void KxRecordExecuteEvent::TakeText(int field, const QString& text)
{
    // A relative name that exists relative to the current folder is fixed to that file at once.
    SetText(field, QFileInfo(AddPath(text)).absoluteFilePath());
}
