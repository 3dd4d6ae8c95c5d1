#pragma once
// KxSymbolElement: the values of a point symbol element as the symbol dialog edits them, and the record they make.
//
// A symbol record (type 2) holds the insertion point x, y, z (plan centimetres), the size in centimetres, the rotation
// in degrees counter-clockwise from the plan's x axis, the symbol in its resource field and a text "name|code|attrs"
// whose later parts are present only when they are not empty. The dialog shows sizes in millimetres and rotations
// relative to the world system: shown = stored - plan angle (0 with plan coordinates on), both kept in 0..360.
//
// Also the texts the element dialogs share (module "DrawEdit").

#include <QString>

class KxSymbol;
struct tagDRAWDESC;

class KxSymbolElement
{
public:
    /// Module tag of the messages of the element dialogs.
    static QString Module() { return QStringLiteral("DrawEdit"); }
    /// Text 11985: locked elements are not changed.
    static constexpr unsigned kLockedText = 11985;
    static QString LockedText();
    /// Picture of a warning with the yellow triangle.
    static constexpr unsigned kWarningPicture = 1085;

    /// The three parts of a symbol's text.
    struct TextParts
    {
        QString name;
        QString code;
        QString attributes;
    };
    /// Part 0 the name, part 1 the object code, parts 2 to the last joined again by "|".
    static TextParts SplitText(const QString& text);
    /// The name (trimmed), then "|" and the code when code or attributes are present, then "|" and the attributes
    /// when they are present.
    static QString JoinText(const TextParts& parts);

    /// Brought into 0 <= a < 360; values within 1e-5 of 0 or of 360 become 0.
    static double Normalised(double angle);
    /// The rotation the fields show for a stored one, and back.
    static double ShownAngle(double stored, double planAngle) { return Normalised(stored - planAngle); }
    static double StoredAngle(double shown, double planAngle) { return Normalised(shown + planAngle); }

    /// What the dialog puts into a symbol record.
    struct Values
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        /// Millimetres on the plan (the record holds centimetres).
        double sizeMm = 2.0;
        /// Degrees relative to the plan.
        double rotation = 0.0;
        KxSymbol* symbol = nullptr;
    };
    /// Writes the values into the symbol record `e` (a new one for null) and, when `text` is given, the text as
    /// well (the record grows to hold it). The record, possibly moved; null when memory is short (then `e` is
    /// unchanged).
    static tagDRAWDESC* Build(tagDRAWDESC* e, const Values& values, const QString* text);
    /// The values of a symbol record (size in millimetres, rotation as stored).
    static Values ValuesOf(const tagDRAWDESC* e);
    /// The text of a symbol record (empty without one).
    static QString TextOf(const tagDRAWDESC* e);
};
