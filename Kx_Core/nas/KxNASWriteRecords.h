#pragma once
// The records that the NAS coordinate file collects for the delivery file of a building survey (KxNASWrite): the
// outlines and lines of buildings, building parts, special building lines, ridge lines and other structures, and
// the special building points.

#include <QString>
#include <vector>

/// One entry of a line's vertex list: a position (y above 0; x east, y north, metres), or a radius entry (y not
/// above 0) whose x is the radius of the arc from the previous to the next position: positive bends it to the
/// left of the chord seen from its start, negative to the right; y -2 marks an arc over more than a half circle.
struct KxNASVertexX
{
    double x = 0.0;
    double y = 0.0;

    bool IsPosition() const { return y > 0.0; }
};

/// One line record; codes are 0 when not given.
struct tagNASLINEX
{
    QString m_Class;           ///< NAS class, e.g. "AX_Gebaeude"
    QString m_Name;
    int m_Construction = 0;    ///< bauart of a building part
    int m_Storeys = 0;         ///< anzahlDerOberirdischenGeschosse
    int m_RoofForm = 0;        ///< dachform
    int m_Condition = 0;       ///< beschaffenheit of a special building line
    int m_BuildingFunction = 0; ///< gebaeudefunktion
    int m_Function = 0;        ///< funktion, or bauwerksfunktion of other structures
    int m_Group = 0;           ///< ties the rings of one building together
    QString m_Text;            ///< a text attribute of area classes (not written)
    std::vector<KxNASVertexX> m_Vertices;
};

/// One point record; only special building points are written.
struct tagNASPOINTX
{
    QString m_Class;
    QString m_Name;
    double m_X = 0.0;
    double m_Y = 0.0;
    int m_Kind = 0;          ///< art
    int m_AccuracyLevel = 0; ///< genauigkeitsstufe; 0 writes 2100
    double m_Height = 0.0;   ///< objekthoehe (m)
};
