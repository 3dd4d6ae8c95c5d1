#pragma once
// KxNetTitleDecision: the network's title as the user types it (the suite's one-line input box "Network Title" at
// a screen position, starting with the current title). The answer: the text typed.

#include "utilities/KxDecision.h"

#include <QPoint>
#include <QString>

class KxNetTitleDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 2030;

    KxNetTitleDecision(QPoint at, QString current)
        : KxDecision(kDialogId, QStringLiteral("Netztitel")), position(at), title(std::move(current))
    {
    }

    const QPoint position;
    const unsigned helpId = 27510;
    QString title;
};
