#pragma once
// KxNivNxoExport: levelling data as an NXO file for NXO-Net: one 80-column record per section of every line (lines
// in file order, sections in line order): "75", the names of the section's first and last point (their last 11
// characters when longer), its height difference (m, 4 decimals), its length (km, 3 decimals) and the standard
// deviation of the height difference (m, 4 decimals) from the rule a mm + b mm times the root of the length in km,
// added as squares. Lines end with CR LF, as NXO-Net reads them. The file is written beside the target and renamed
// over it when complete.

#include <QString>

class KxFeedback;
class KxNivData;
class KxNivPart;

class KxNivNxoExport
{
public:
    /// The accuracy rule in mm: a constant part and a part that grows with the root of the length in km.
    struct Rule
    {
        double constant = 1.0;
        double perRootKm = 1.0;
    };

    /// The record of one section (80 characters).
    static QString Record(const KxNivPart& part, const Rule& rule);
    /// Writes the records of every section; false when the file cannot be written. A file of fewer than 8
    /// records, which NXO-Net does not take, is kept and named to the user (message 22283).
    static bool Write(const KxNivData& data, const QString& path, const Rule& rule, KxFeedback& feedback);
};
