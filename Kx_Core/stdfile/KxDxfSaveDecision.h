#pragma once
// KxDxfSaveDecision: how points are saved as a DXF file ("Punkte im DXF-Format speichern"): the version, points
// as POINT entities with name texts or as blocks with attributes, the text height of the names, separate
// layers for points and names, which layer and symbol definitions go out, zero heights, and for blocks which
// point properties become attributes (name, layer mask), their text height, font, distance, decimals,
// rotation and visibility.
//
// Nobody deciding leaves the first-run answer below (R12, POINTs, names 2.0 m high, every layer and symbol
// definition). In batch use the dialog is not shown: its stored settings are taken unasked.
//
// Attribute rows: 0 point name, 1 x, 2 y, 3 height, 4 object-type code, 5 short and 6 long description of the
// type, 6 + k attribute k.

#include "utilities/KxDecision.h"

#include <QString>
#include <QStringList>

#include <vector>

class KxDxfSaveDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6020;
    static constexpr int kFixedRows = 7;

    /// The choice for `path` with `attributeCount` point attributes; `interactive` 0 is batch use.
    KxDxfSaveDecision(QString path, int attributeCount, int interactive);

    const QString& GetPath() const { return m_path; }
    int GetAttributeCount() const { return m_attributeCount; }
    int IsInteractive() const { return m_interactive; }
    /// The label of attribute row `row` ("Punktname" ... "Attribut 3").
    static QString RowLabel(int row);

    // The answer (page "Allgemein").
    int format = 0;         ///< 0 R12, 1 2004, 2 2012
    int exportMode = 0;     ///< 0 POINT entities, 1 blocks with attributes
    double textHeight = 2.0; ///< m, of the point names; below 0.005 no names
    int splitLayers = 0;
    int layerDefMode = 1;   ///< 1 all layers, 0 only the used ones
    int symbolDefMode = 1;  ///< 1 all symbols, 0 only the used ones
    int zeroZ = 0;
    // The answer (page "Blockattribute"), one entry per row.
    std::vector<unsigned> attributeFlags;
    QStringList attributeNames;
    QStringList layerMasks;
    double attributeTextHeight = 2.0; ///< m
    int font = 0;
    int fixedDistance = 0;
    double distance = 0.0; ///< m
    int digits = 3;
    int rotationMode = 0;
    int visible = 1;

private:
    QString m_path;
    int m_attributeCount;
    int m_interactive;
};
