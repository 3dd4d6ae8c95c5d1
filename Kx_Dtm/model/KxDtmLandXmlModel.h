#pragma once
// KxDtmLandXmlModel: a surface of a LandXML file read into the terrain model, and the model written as one
// LandXML surface (the document itself: KxDtmLandXmlFile).
//
// Reading lists the file's surfaces, lets the caller choose one when there are several, puts points of the same
// plan position (within 1 mm) together, splits grid faces into the triangles (1, 2, 3) and (2, 3, 4) and builds the
// model through KxDtmExchangeImport from the faces and from the breaklines the faces' "b" bits and the source
// breaklines name. A failed read leaves the project's model and store as they were.
// Writing writes every model point and the visible triangles with the breakline bits of their sides, and every
// breakline side as a source breakline, through a temporary file. UI thread only.

#include <QString>
#include <QStringList>

#include <functional>

class KxDtmBase;
class KxFeedback;

class KxDtmLandXmlModel
{
public:
    /// "XML-Fehler in Datei %s : %s."
    static constexpr unsigned kXmlError = 16196;
    /// "Die XML Datei %s enthält kein DGM."
    static constexpr unsigned kNoSurface = 16199;
    /// The distance (m) within which file points and source line points are one.
    static constexpr double kSamePoint = 0.001;

    /// Answers the row of the chosen entry ("name|type|points") or -1 when nothing was chosen.
    using Chooser = std::function<int(const QStringList& entries)>;

    /// Reads a surface into the model: 0 when read; -2 on every failure or when no surface was chosen.
    static int Load(KxDtmBase& model, const QString& path, const Chooser& choose, KxFeedback& feedback);
    /// Writes the model as the surface `name` with `decimals` decimals: 0; -1 when the file cannot be written
    /// (the old file stays).
    static int Save(KxDtmBase& model, const QString& path, const QString& name, int decimals, KxFeedback& feedback);
};
