#pragma once
// KxAttributeSettings: the settings with which a dimensioning task takes over the attributes of the measured
// element - COLORBYPARENT, WEIGHTBYPARENT, STYLEBYPARENT, PEN and STYLE (the line type by its name) - registered in
// the task's dialog before it loads its section, and the stored line type taken up once they are loaded.
// UI thread only.

#include <QString>
#include <cstdint>

class KxDialog;
class KxLineType;

class KxAttributeSettings
{
public:
    /// The dialog's fields the settings hold.
    struct Fields
    {
        int& colourFromOriginal;
        int& weightFromOriginal;
        int& lineTypeFromOriginal;
        std::uint32_t& pen;
        QString& lineTypeName;
        KxLineType*& lineType;
    };

    /// Registers the settings in this order; the line type's name starts as that of the current line type.
    static void Register(KxDialog& dialog, const Fields& fields);
    /// The line type named by the loaded settings, where the line type table knows it.
    static void TakeLineType(const Fields& fields);
};
