// The texts of joining two lines by an arc (module tag "LineDlg"), registered in the string table of the geodetic
// library; a program may override them with its own.

#include "platform/KxResourceRegistry.h"

namespace kxjoinarctexts
{
struct JoinArcString
{
    unsigned id;
    const char* text;
};

const JoinArcString kStrings[] = {
    {22551, "Radius"},
    {22552, "Es wurde noch kein verbindender Bogen berechnet. Legen Sie bitte zuerst den Mittelpunkt fest."},
    {22553, "Der vorgegebene Radius konnte nicht für den verbindenden Bogen verwendet werden. Tipp: Legen Sie zuerst "
            "grob den Mittelpunkt fest."},
    {22554, "Es wurde noch kein Mittelpunkt für den verbindenden Bogen berechnet. Tipp: Legen Sie zuerst grob den "
            "Mittelpunkt fest."},
    {22555, "BA|BE"},
};
} // namespace kxjoinarctexts

KXW_REGISTER_RESOURCES(KxJoinArcTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxjoinarctexts::JoinArcString& s : kxjoinarctexts::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}
