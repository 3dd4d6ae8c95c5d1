#pragma once
// KxDa48File: polylines as lists of point names in the REB data type "Datenart 048" (type 101). A record holds
// "48" in columns 1-2, "10" in 8-9 and up to seven names right-justified in the ten columns 11-20, 21-30, ...,
// 71-80 (a longer name keeps its last ten characters). A polyline of more than seven names goes on in the next
// record, which begins with the seventh name of the full record again; so a record that begins with the last name
// of a full record before it continues that polyline, and a record of fewer than seven names ends its polyline.

#include "reb/KxRebNameListFile.h"

class KxDa48File : public KxRebNameListFile
{
public:
    KxDa48File();

protected:
    void LoadRecord(const char16_t* record) override;
    QStringList FormatPolyline(const QStringList& names) const override;

private:
    /// The seventh name of the last full record, which the next record repeats when it continues the polyline.
    QString m_lastName;
};
