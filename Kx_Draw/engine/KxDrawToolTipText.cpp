// KxDrawToolTipText: the element's tip from its layer and, for a symbol with point data, from its fields.

#include "engine/KxDrawToolTipText.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "points/KxPointArray.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxTrace.h"

#include <QStringList>

namespace
{
/// All tip contents: name, height and the other fields of the point data.
constexpr std::uint32_t kToolTipValidity = 7;
} // namespace

KxDrawToolTipText::Settings KxDrawToolTipText::Settings::FromCore(KxCoreServices& core)
{
    Settings settings;
    settings.showName = core.GetSetting(kShowNameSetting);
    settings.showHeight = core.GetSetting(kShowHeightSetting);
    settings.typeText = core.GetSetting(kTypeTextSetting);
    settings.showLayer = core.GetSetting(kShowLayerSetting);
    settings.attributes = core.GetSetting(kAttributesSetting);
    return settings;
}

QString KxDrawToolTipText::Of(tagDRAWDESC* element, const Settings& settings, KxObjectTypes* types)
{
    if (!element) return QString();
    const QString layer = element->pLayer ? element->pLayer->GetName() : QString();
    const char16_t* data = element->nType == kDrawSymbol ? KxDrawBase::GetPointersOfElement(element, nullptr) : nullptr;
    if (!data || !*data) return layer;
    const QStringList fields = QString::fromUtf16(data).split(u'|');
    const QString code = fields.value(1);
    tag_OBJINFO info;
    info.pObjType = types && !code.isEmpty() ? types->GetObjectType(code, 1, 1) : nullptr;
    info.attributes = fields.mid(2).join(u'|');
    kxw::Trace(QString::asprintf("DrawCore.UpdateToolTip: Code=%s, pObjType=%p", qPrintable(code),
                                 static_cast<void*>(info.pObjType)));
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    KxDrawBase::GetElementCoords(element, &x, &y, &z);
    // The point's tip reads its name from a field of the point store's fixed width.
    const QString name = fields.value(0).leftJustified(KxPointArray::kNameLength, u' ', true);
    return KxPointArray::GetToolTip(reinterpret_cast<const char16_t*>(name.utf16()), z, info, settings.showName,
                                    settings.showHeight, settings.typeText, settings.showLayer, settings.attributes,
                                    kToolTipValidity, &layer);
}

QString KxDrawToolTipText::Cut(const QString& text)
{
    return text.left(kMaxChars);
}
