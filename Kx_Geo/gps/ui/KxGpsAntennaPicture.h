#pragma once
// KxGpsAntennaPicture: the schematic picture of the antenna corrections, drawn in place of the dialogs' frame.
// Heights: sky and ground, the reference antenna on its tripod and the rover antenna on its pole, the satellite
// between them and the red height arrow beside the antenna whose height is being typed. Eccentricities: the two
// marks with their antennas moved 50 pixels in the direction of the offsets typed. Positions are pixels of the
// picture; the names are written under the antennas.
//
// UI thread only.

#include "platform/KxCtrl.h"

#include <QPoint>
#include <QString>

class QPainter;

class KxGpsAntennaPicture : public kxw::Ctrl
{
public:
    enum class Kind
    {
        Heights,
        Eccentricities,
    };
    explicit KxGpsAntennaPicture(Kind kind);
    ~KxGpsAntennaPicture() override;

    void SetNames(const QString& station, const QString& rover);
    /// Heights: the height arrow beside the reference antenna (reference) or the rover antenna.
    void PointArrowAt(bool reference);
    QPoint ArrowPosition() const;
    /// Eccentricities: the picture offsets (pixels) of the antennas from their marks (east right, north up).
    void SetOffsets(int referenceEast, int referenceNorth, int roverEast, int roverNorth);
    QPoint ReferenceAntenna() const;
    QPoint RoverAntenna() const;

protected:
    QWidget* CreateWidget() override;

private:
    friend class KxGpsAntennaPictureWidget;
    void Paint(QWidget& widget) const;
    void PaintHeights(QPainter& painter, const QRect& area) const;
    void PaintEccentricities(QPainter& painter, const QRect& area) const;
    QRect Area() const;
    void Repaint();

    Kind m_kind;
    QString m_station;
    QString m_rover;
    bool m_arrowAtReference = true;
    bool m_arrowMoved = false;
    int m_offsets[4] = {0, 0, 0, 0};
};
