#pragma once
// The format detector of the Sokkia SDR raw files and the column table of their sheets. Columns are coded
// start x 1000 + end (1-based, end included; 0 or less: not defined); the field look-up is the coordinate
// file's (KxSokkiaFields).

#include "instruments/KxSokkiaFields.h"

#include <QString>

#include <cstddef>

class KxFeedback;
struct KxRawSokkiaOptions;

/// 5 for an SDR 2x file, 6 for an SDR 33 file (its first line with "SDR2" or "SDR33" from column 5), else 0; on 0
/// with `showMessage` message 5862 (module "Sokkia"). A file that cannot be opened gives 0 without a message.
int DetectSokkiaType(const QString& path, int showMessage, KxFeedback& feedback);
/// A table of Sokkia columns in which no slot is given (-1 everywhere).
KxRawSokkiaOptions NoSokkiaColumns();
/// The slot's column code from a sheet's where text and its condition column and value from its condition text;
/// an empty text leaves its part.
void SetSokkiaColumns(KxRawSokkiaOptions& options, size_t slot, const QString& where, const QString& condition);
