#pragma once
// KxAxisNameDecision: the name of an alignment read from a file of a format that holds no name, and for Toporail 2
// also the start station, asked in the format's name dialog: 18030 "Achse im Sinning-Format laden" (name) or 18040
// "Achse von Toporail 2 laden" (name and start station "0+000.000"). The dialog confirms only a name that
// KxAxis::CheckName accepts (16046 otherwise). The answer stands as proposed when nobody decides, but the reader then
// takes nothing: an alignment is added only when the user confirmed its name.

#include "utilities/KxDecision.h"

class KxAxisNameDecision : public KxDecision
{
public:
    static constexpr unsigned kSinningDialog = 18030;
    static constexpr unsigned kToporailDialog = 18040;

    /// The decision of the dialog (kSinningDialog or kToporailDialog) with the proposed name.
    KxAxisNameDecision(unsigned dialogId, QString proposedName);

    /// Whether the dialog asks the start station (Toporail 2).
    bool AsksStation() const { return GetDialogId() == kToporailDialog; }
    /// The start station of a station text: its number read over the whole text with the "+" of the kilometre
    /// notation passed over ("1+234.500" is 1234.5, m).
    static double StationOf(const QString& text);

    /// The answer: the name (at most 16 characters) and the start station (m).
    QString name;
    double station = 0.0;
};
