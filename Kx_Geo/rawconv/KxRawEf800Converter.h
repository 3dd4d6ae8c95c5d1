#pragma once
// KxRawEf800Converter: converts one EF800 file (raw type 14, "*.DAT") into records of the native raw file. Fixed
// columns (from 0), column 0 the line kind: "S" start (the date in 8-20), "0" set-up (mode in 6: "S" polar, "H"
// horizontal; instrument height 21-28, target height 39-46, eccentricity along 48-55 and across 30-37 in metres,
// across as an angle in gon unless column 34 is a full stop, addition constant 59-66), "1" observation (name
// 8-15, code 16-19, values a 21-28, b 30-37, c 39-46, d 48-55; a zero d is a station). A "-", "#" or "$" in
// column 16 names the line code of the next target.

#include "rawconv/KxRawConverter.h"

class KxRawEf800Converter : public KxRawConverter
{
public:
    using KxRawConverter::KxRawConverter;

    /// Converts the open source file; 0 when writing failed, else 1.
    int Reformat(KxFile& source);

private:
    /// What a set-up line gives the observations after it (metres, gon).
    struct SetUp
    {
        char16_t mode = u'H';
        double instrumentHeight = 0.0;
        double targetHeight = 0.0;
        double along = 0.0;
        double across = 0.0;
        double addition = 0.0;
        int64_t line = 0;
        bool acrossIsDistance = true;
    };

    void ReadStart(const QString& line, int64_t number);
    void ReadSetUp(const QString& line, int64_t number, KxFile& source);
    int ReadObservation(const QString& line, int64_t number, KxFile& source);
    void SetPolar(double b, double c, double d);

    SetUp m_setUp;
    bool m_started = false;
    bool m_setUpRead = false;
    bool m_noStartTold = false;
    bool m_noSetUpTold = false;
    QString m_lineName;
};
