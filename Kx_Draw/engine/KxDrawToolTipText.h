#pragma once
// KxDrawToolTipText: the tool tip of the element under the mouse in a drawing window - the name of its layer, and
// for a symbol that carries point data ("name|code|attribute|..." ) the point's tip as the project views show it:
// name, height, object type, layer and attributes as the core settings 38 to 42 choose.
//
// Plain computation, no window.

#include <QString>

class KxCoreServices;
class KxObjectTypes;
struct tagDRAWDESC;

class KxDrawToolTipText
{
public:
    /// A tip holds at most this many characters (the text buffer of the tool tip's request).
    static constexpr int kMaxChars = 79;
    /// Core settings of the contents.
    static constexpr unsigned kShowNameSetting = 38;
    static constexpr unsigned kShowHeightSetting = 39;
    static constexpr unsigned kTypeTextSetting = 40;
    static constexpr unsigned kShowLayerSetting = 41;
    static constexpr unsigned kAttributesSetting = 42;

    struct Settings
    {
        int showName = 1;
        int showHeight = 1;
        /// 0 none, 1 code, 2 description, other values the short description.
        int typeText = 0;
        int showLayer = 1;
        /// 0 none, 1 values, 2 name=value.
        int attributes = 1;
        /// The settings 38 to 42 of the core services.
        static Settings FromCore(KxCoreServices& core);
    };

    /// The tip of the element (empty for null); object types are looked up by code in types (may be null).
    static QString Of(tagDRAWDESC* element, const Settings& settings, KxObjectTypes* types);
    /// The text cut to kMaxChars characters.
    static QString Cut(const QString& text);
};
