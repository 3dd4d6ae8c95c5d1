#include "stdfile/KxObjInfoText.h"

#include <deque>
#include <memory>

namespace
{
constexpr int kOldCodeLength = 4;

std::deque<std::unique_ptr<KxObjectType>>& Pool()
{
    static std::deque<std::unique_ptr<KxObjectType>> pool;
    return pool;
}

QString WithoutTrailingBars(QString text)
{
    while (text.endsWith(u'|'))
        text.chop(1);
    return text;
}

QString WithoutLeadingBlanksAndZeros(const QString& text)
{
    int start = 0;
    while (start < text.size() && (text.at(start) == u' ' || text.at(start) == u'0'))
        ++start;
    return text.mid(start).trimmed();
}
} // namespace

KxObjectType* KxObjInfoText::TypeOfCode(const QString& code)
{
    if (code.isEmpty())
        return nullptr;
    for (const auto& type : Pool()) {
        if (type->GetCode().compare(code, Qt::CaseInsensitive) == 0)
            return type.get();
    }
    auto type = std::make_unique<KxObjectType>();
    type->SetCode(code, 1, 0);
    Pool().push_back(std::move(type));
    return Pool().back().get();
}

QString KxObjInfoText::ToString(const tag_OBJINFO& info)
{
    const QString code = KxObjectTypes::CodeFromObjInfo(info);
    return info.attributes.isEmpty() ? code : code + u'|' + info.attributes;
}

void KxObjInfoText::FromString(const QString& text, tag_OBJINFO* info, int oldFixed)
{
    KxObjectTypes::ResetObjInfo(info);
    if (text.trimmed().isEmpty())
        return;
    if (oldFixed) {
        info->pObjType = TypeOfCode(WithoutLeadingBlanksAndZeros(text.left(kOldCodeLength)));
        const QString rest = text.mid(kOldCodeLength).trimmed();
        if (!rest.isEmpty())
            info->attributes = rest + u'|';
        return;
    }
    const int bar = text.indexOf(u'|');
    info->pObjType = TypeOfCode((bar < 0 ? text : text.left(bar)).trimmed());
    if (bar >= 0)
        info->attributes = WithoutTrailingBars(text.mid(bar + 1));
}
