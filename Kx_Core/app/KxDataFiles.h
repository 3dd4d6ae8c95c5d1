#pragma once
// The standard data files of the suite: every parameter data set (symbols, line types, vector fonts,
// plan frames, stored transformations, reference systems, geoid grids, instruments, layers, ...) is
// found by a fixed index through the folder chain of the running application (KxServices::GetFolders):
// project configuration folder, regional folder, data folder, program folder.
//
// Index table (file name; lookup):
//   1 SYMBOL.DAT, 2 LINIEN.DAT, 12 KLASSE.DAT, 15 PARAM.DAT, 22 GERAET.DAT, 23 PRISMA.DAT,
//   24 STAVES.DAT, 25 LAYER.DAT, 26 PATTERN.DAT, 27 PLANFORM.DAT, 28 PLANVARS.DAT: search from the
//   configuration folder; when missing, the path in the regional folder where the file would be made.
//   3 to 11 SCRIP1.DAT to SCRIP9.DAT (vector fonts), 16 REFSYS.DAT: search only.
//   17 GCG05, 18 GCG2011, 19 GCG2016, 20 CHGEO04_ETRF_B.GRD, 21 FILELST.PRI: data and program folder only.
//   13 RAHMEN.DAT in the configuration folder, else STANDARD.FRM; 14 PROFIL.DAT in the configuration
//   folder, else STANDARD.PRM (searched, with a creation path).
// A file counts as found only when it has at least one byte.

#include <QString>
#include <QStringList>

/// The full path of the data file of the index, or an empty string when the index is not in the table,
/// no application is running, or nothing was found and the index has no place to create the file.
/// Never opens the file.
QString GetFileNameOf(unsigned index);

/// GetFileNameOf for each index from `first` to `last`, in order, by one batch of searches that reads each folder
/// of the chain once.
QStringList GetFileNamesOf(unsigned first, unsigned last);
