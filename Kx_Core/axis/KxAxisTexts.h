#pragma once
// KxAxisTexts: the texts of stations, radii and clothoid parameters as the whole suite shows, reads and writes them,
// and the point names built from a user's name mask. The alignment collection (KxAxes of the alignment library)
// offers them under its own name; they live here so that every caller, with or without a collection, reaches them.
//
// The station text is the kilometre part, "+" (for a negative station "-") and the three-digit metre part,
// optionally with decimals: 12+345.678, 0-012.5, -1-234.5. Every text made by FormatStation reads back to its rounded
// station. Stations are metres; a station text holds at most 31 characters (stations below 1e9 m). A radius is signed
// like the curvature it comes from (positive: a right turn); a curvature of 0 is an infinite radius ("unendlich",
// in XML "INF"). No state; any thread.

#include <QString>

class KxAxisTexts
{
public:
    /// String of the infinite radius.
    static constexpr unsigned kInfiniteText = 18402;
    /// The largest number of decimals a station text holds.
    static constexpr int kMaxStationDecimals = 20;

    /// The station (m) with `decimals` decimals (0..20; more are cut to 20); with `strip` trailing zeros of the
    /// decimals are dropped, and the point when none is left (1000 with 3 decimals: 1+000).
    static QString FormatStation(double station, int decimals, int strip);
    /// The station (m) of a station text; a minus sign before the decimal point makes it negative (0-012.5 is
    /// -12.5); the comma is read as a decimal point; an empty text is 0.
    static double ReadStation(const QString& text);
    /// The radius (m) with `decimals` decimals; with `isRadius` 0 the value is a curvature (1/m) and its inverse is
    /// shown; a value of size 1e-12 or less gives "unendlich"; with `prefix` "R = " in front.
    static QString FormatRadius(double value, int decimals, int isRadius, int prefix);
    /// The radius (m) for an XML file: fixed notation with `decimals` decimals, or "INF" when its size is at most
    /// 10^-decimals.
    static QString FormatXMLRadius(double radius, int decimals);
    /// The clothoid parameter A (m) with `decimals` decimals; with `prefix` "A = " in front.
    static QString FormatClotho(double parameter, int decimals, int prefix);

    /// The kind of a point-name mask: 1 with "*" (a text goes there), 2 with "#" (a number), 3 with a station run
    /// ("SS+SSS", "PSSSS"), 0 otherwise (also empty).
    static int GetPointMaskType(const QString& mask);
    /// The point name made from the mask: kind 1 puts `text` at the first "*", kind 2 `number` at the "#" run,
    /// kind 3 the station (m; 1e100 not set: the mask itself) into the run of "S" (integer) and "s" (decimal)
    /// positions; kind 0 gives the mask, counted up by one with `increment`. The rightmost `maxNameLength`
    /// characters of a kind-3 name are kept (0: the point names' length, 16, or 8 with short point names).
    static QString ConvertPointMask(const QString& mask, const QString& text, double station, long long number,
                                    int increment, int maxNameLength = 0);
};
