#pragma once
// KxTopconTP3LoadDecision: the load dialog of a TP3 project (dialog 5912, "Topcon3D Projekt laden"): the kit layers
// whose points ("Punkte") and, for the point and line type, whose lines ("Linien") are taken. Each list entry is
// "%s|%d" (layer name, count); a flag not 0 selects its layer. Nobody deciding takes nothing.

#include "utilities/KxDecision.h"

#include <QStringList>
#include <cstdint>
#include <vector>

class KxTopconTP3LoadDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 5912;

    KxTopconTP3LoadDecision(QString projectPath, int fileType)
        : KxDecision(kDialogId, QStringLiteral("Topcon3D Projekt laden")), path(std::move(projectPath)),
          type(fileType)
    {}

    /// Whether the lines page is shown (the point and line type).
    bool WithLines() const { return type == 88; }

    QString path;
    int type;
    QStringList pointLayers;
    std::vector<std::uint32_t> pointFlags;
    QStringList lineLayers;
    std::vector<std::uint32_t> lineFlags;
};
