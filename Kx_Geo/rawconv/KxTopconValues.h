#pragma once
// The value functions of the Topcon converters: one measured value of an FC2 record, and the position, condition,
// column, info, text, value and unit functions of the levelling records (their record rules in
// KxTopconNivRecords, whose members these are under the names the converters and sheets use).

#include "rawconv/KxTopconNivRecords.h"

#include <QString>

struct KxRawValues;

/// Reads the number in the record's columns `first` (from 0) to `first + length - 1` and stores it scaled into
/// `entry` of the values, its flag set. Entry 30 and the entries above 32 are lengths: with "m" at `unitColumn`
/// millimetres (`decimals` 1) or tenths of them (2), else thousandths (1) or ten-thousandths (2) of a foot, in
/// metres. The others are angles of four (1) or five (2) decimals: "d" degrees (DDD.MMSS), "m" mil, else gon;
/// they are stored in gon, a negative one brought into 0 to 400.
void GetTopconRawValue(const QString& record, int first, int length, int unitColumn, KxRawValues& values, int entry,
                       int decimals);
/// The position of a text "k.ff.ll" as k + ff / 100 + ll / 10000 (KxTopconNivRecords::ParsePosition).
double ParseTopconNivPosition(const QString& text, bool* notValid);
/// The value of a condition text "k.ff.ll=v": the integer after the first "=", else after the first blank; 0
/// without either.
int GetTopconNivCondition(const QString& condition);
/// 1 when the entry of `position` applies to the record (KxTopconNivRecords::Column).
int GetTopconNivColumn(const QString& record, double position, double conditionPosition, int conditionValue,
                       int& first, int& last);
/// 1 when the position names a field of this record kind; `text` then holds its columns, trimmed.
int GetTopconNivInfo(const QString& record, double position, QString& text);
/// 1 when the record kind has the item (KxTopconNivRecords::Text).
int GetTopconNivText(const QString& record, int item, QString& text);
/// 1 when the value of `kind` was read in metres by the record's unit code (KxTopconNivRecords::Value).
int GetTopconNivValue(const QString& record, int kind, double& value);
/// The divisors of the record's unit code; false for an unknown code, which leaves them.
bool GetTopconNivUnits(const QString& record, KxTopconNivRecords::Divisors& divisors);
