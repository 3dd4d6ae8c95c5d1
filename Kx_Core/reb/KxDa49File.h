#pragma once
// KxDa49File: polylines as lists of point names in the REB data type "Datenart 049" (type 102). A record holds
// "49" in columns 1-2, "10" in 8-9, its number within the polyline (1, 2, ...) in 11-12 and up to seven names
// right-justified in the eight columns 13-20, 23-30, ..., 73-80 (a longer name keeps its last eight characters).
// Record number 1 (or blank) begins a polyline, a higher number continues it. A polyline of more than 99 records
// (693 names) cannot be written, since a three-digit record number would shift the names of its record: its save
// is refused naming it.

#include "reb/KxRebNameListFile.h"

class KxDa49File : public KxRebNameListFile
{
public:
    /// Records a polyline may take.
    static constexpr int kMaxRecords = 99;

    KxDa49File();

protected:
    void LoadRecord(const char16_t* record) override;
    QStringList FormatPolyline(const QStringList& names) const override;
    QString RefusalOf(const Polyline& polyline) const override;
};
