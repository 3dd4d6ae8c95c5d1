#include "editor/KxTableRepEvent.h"

KxTableRepEvent::KxTableRepEvent() : KxFieldEvent(kType, "EditTableRep", "tiiiiii")
{
    SetAction(1);
}

std::array<int, 6> KxTableRepEvent::GetOptions() const
{
    std::array<int, 6> options{};
    for (int i = 0; i < 5; ++i)
        options[size_t(i)] = int(GetInt(1 + i));
    return options;
}

void KxTableRepEvent::SetOptions(const std::array<int, 6>& options)
{
    for (int i = 0; i < 5; ++i)
        SetInt(1 + i, options[size_t(i)]);
}

QString KxTableRepEvent::WrittenText(int field) const
{
    return field == 0 ? RemovePath(GetText(0)) : GetText(field);
}

void KxTableRepEvent::TakeText(int field, const QString& text)
{
    SetText(field, field == 0 ? AddPath(text) : text);
}

void KxTableRepEvent::TakeMissing(int field)
{
    if (field == 6) SetAction(1);
}
