#pragma once
// KxRawSheetDecision: the option sheet of a device conversion as a decision of the reformat driver. The driver
// fills in the raw type the files were detected as, its description and the files, and hands it to its feedback;
// the sheet of that type (installed by the user interface) fills in the Z-file, write mode and report, and the
// settings of its family. Nobody confirms it when no sheet of the type is installed: the conversion does not run.

#include "rawconv/KxRawGeodiOptions.h"
#include "rawconv/KxRawJobXMLOptions.h"
#include "rawconv/KxRawLeicaOptions.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawconv/KxRawRW5Options.h"
#include "rawconv/KxRawSokkiaOptions.h"
#include "rawconv/KxRawTrimbleOptions.h"
#include "rawconv/KxRawZeissOptions.h"

#include "utilities/KxDecision.h"

#include <QStringList>
#include <array>
#include <set>

class KxRawSheetDecision : public KxDecision
{
public:
    KxRawSheetDecision(unsigned rawType, const QStringList& files, const QString& description)
        : KxDecision(0, description), rawType(rawType), files(files),
          leica(rawType == 3 || rawType == 4 ? KxRawLeicaOptions::Defaults(static_cast<int>(rawType)) : KxRawLeicaOptions())
    {
    }

    unsigned rawType;
    QStringList files;

    /// What every sheet answers.
    KxRawReformatTarget target;
    /// The family settings; only those of the raw type are read. A GSI decision starts with the words of a fresh
    /// sheet, so that a decision taken without the sheet reads the usual code-block layout.
    bool threeDigitCodes = false;
    KxRawLeicaOptions leica;
    KxRawSokkiaOptions sokkia;
    std::array<int, 9> topcon{};
    KxRawTrimbleOptions trimble;
    KxRawZeissOptions zeiss;
    KxRawGeodiOptions geodi;
    KxRawRW5Options rw5;
    /// The field books in XML: their attributes, each "feature|attribute" (the driver offers them), after the
    /// sheet the ticked ones, each "feature|attribute|number"; and the attribute that gives the line code.
    std::set<QString> xmlAttributes;
    QString xmlLineAttribute;
    /// LandXML: "Prismenkonstante anzeigen" (the first format option of the file page).
    int xmlPrismConstants = 0;
    /// The JobXML sheet's boxes (the recognition says whether dual-prism and offset records are there).
    KxRawJobXMLOptions jobXml;
};
