#pragma once
// KxNivSheetDecision: the option sheet of a levelling device conversion as a decision of the levelling load. The
// load fills in the levelling type the files were detected as, its description and the files, and hands it to
// its feedback; the sheet of that type (installed by the user interface) fills in the Z-file, write mode and
// report, the change points, the default centre line and the table of its family. Nobody confirms it when no
// sheet of the type is installed: the conversion does not run.

#include "rawconv/KxNivGeodiConverter.h"
#include "rawconv/KxNivLeicaConverter.h"
#include "rawconv/KxNivTopconConverter.h"
#include "rawconv/KxNivZeissConverter.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawconv/KxRawSokkiaOptions.h"

#include "utilities/KxDecision.h"

#include <QStringList>
#include <array>

class KxNivSheetDecision : public KxDecision
{
public:
    KxNivSheetDecision(unsigned nivType, const QStringList& files, const QString& description)
        : KxDecision(0, description), nivType(nivType), files(files)
    {
    }

    unsigned nivType;
    QStringList files;

    /// What every sheet answers.
    KxRawReformatTarget target;
    int changePointMode = 1; ///< as KxNivOptions::changePointMode
    QString modeText;        ///< the limit or the mask of the change-point mode
    QString centerLine;      ///< the centre line of profile sights until a reading names one
    /// The family settings; only those of the levelling type are read.
    int sightOrderRVRV = 0;      ///< Leica: "Messfolge auf jedem Standpunkt ist R-V-R-V"
    int temperatureDecimals = 0; ///< Leica: the temperature word's decimals
    KxNivLeicaOptions leica;
    KxNivZeissOptions zeiss;
    std::array<int, 31> geodi = KxNivGeodiConverter::DefaultLabels();
    KxRawSokkiaOptions sokkia;
    KxNivTopconOptions topcon;
};
