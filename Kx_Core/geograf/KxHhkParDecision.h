#pragma once
// KxHhkParDecision: the connection dialog of a GEOgraf order (dialog 6150, "Verbindung zu GEOgraf"): the sheet and
// plot box to read (empty: all) and the code map, from an object code to the six numbers "point type|level|
// catalogue|line type|level|catalogue". The order file hands its code map in and takes the map the dialog ends with.

#include "utilities/KxDecision.h"

#include <QMap>
#include <QStringList>

class KxObjectTypes;

class KxHhkParDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6150;

    KxHhkParDecision(QString orderPath, int orderWriteMode, QMap<QString, QString> codes)
        : KxDecision(kDialogId, QStringLiteral("Verbindung zu GEOgraf")), path(std::move(orderPath)),
          writeMode(orderWriteMode), codeMap(std::move(codes))
    {}

    QString path;
    /// 0 reading, 1 a new order, 2 an order overwritten, 3 an order added to.
    int writeMode;
    /// The sheets of the order (reading).
    QStringList sheets;
    QString sheet;
    QString plotBox;
    QMap<QString, QString> codeMap;
    /// The object types whose codes the code table lists (null: none).
    KxObjectTypes* objectTypes = nullptr;
};
