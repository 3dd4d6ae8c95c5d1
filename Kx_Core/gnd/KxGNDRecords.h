#pragma once
// The records of a GND-Edit railway track database as KxGNDFile holds them: point addresses (X_ASC11_PP), their
// positions (X_ASC12_PL) and heights (X_ASC13_PH), and the elements joining two point addresses: horizontal
// (X_ASC21_EL), vertical (X_ASC22_EH), chainage (X_ASC24_EK) and superelevation (X_ASC23_EU). Stations are held as
// stored (GND station codes or metres) and in metres.

#include <QString>

#include <cstdint>

/// A point address: the key of every table, its kind, marker, station and the track it lies on.
struct tagGND_PP
{
    QString PAD;
    QString PART;
    QString VERMART;
    double storedStation = 0.0;
    double station = 0.0;
    QString PSTRECKE;
    int PSTRRIKZ = 0;
    QString PTEXT;
    /// -2 unresolved, -1 none, else the number of the position (height) in the selected system.
    std::int64_t position = -2;
    std::int64_t height = -2;
};

/// A position of a point address in one horizontal system.
struct tagGND_PL
{
    QString PAD;
    QString LSTAT;
    QString LSYS;
    double Y = 0.0;
    double X = 0.0;
    double accuracy = 0.0;
    QString LTEXT;
};

/// A height of a point address in one height system.
struct tagGND_PH
{
    QString PAD;
    QString HSTAT;
    QString HSYS;
    double H = 0.0;
    double accuracy = 0.0;
    QString HTEXT;
};

/// A horizontal element from PAD1 to PAD2.
struct tagGND_EL
{
    QString PAD1;
    QString PAD2;
    QString ELSYS;
    int ELTYP = 0;
    double ELPAR1 = 0.0;
    double ELPAR2 = 0.0;
    double ELPAR3 = 0.0;
    double ELARIWI = 0.0;
    QString ELTEXT;
};

/// A vertical element from PAD1 to PAD2.
struct tagGND_EH
{
    QString PAD1;
    QString PAD2;
    QString EHSYS;
    int EHTYP = 0;
    double EHPAR1 = 0.0;
    double EHPAR2 = 0.0;
    double EHPAR3 = 0.0;
    QString EHTEXT;
};

/// A chainage element from PAD1 to PAD2 with its kilometre values at both ends.
struct tagGND_EK
{
    QString PAD1;
    QString PAD2;
    QString EKSYS;
    int EKTYP = 0;
    double EKPAR1 = 0.0;
    double EKPAR2 = 0.0;
    double EKPAR3 = 0.0;
    double EKARIWI = 0.0;
    double storedEKAKM = 0.0;
    double EKAKM = 0.0;
    double storedEKEKM = 0.0;
    double EKEKM = 0.0;
    QString EKTEXT;
};

/// A superelevation element from PAD1 to PAD2.
struct tagGND_EU
{
    QString PAD1;
    QString PAD2;
    int EUTYP = 0;
    double EUPAR1 = 0.0;
    double EUPAR2 = 0.0;
    double EUPAR3 = 0.0;
    QString EUTEXT;
};
