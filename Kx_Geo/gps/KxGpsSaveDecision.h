#pragma once
// KxGpsSaveDecision: the 8-file into which the user's own save of the GNSS baselines writes ("GNSS Basislinien
// speichern", the suite's save dialog with the native baseline file as its one file type, starting at the proposed
// path). The answer: the path and whether an existing file is overwritten (0) or appended to (1); an empty path
// when nobody chooses.

#include "utilities/KxDecision.h"

#include <QString>

class KxGpsSaveDecision : public KxDecision
{
public:
    static constexpr unsigned kTitle = 21300;
    static constexpr int kOverwrite = 0;
    static constexpr int kAppend = 1;

    KxGpsSaveDecision(QString title, QString proposed, QString typeDescription, QString typeFilter)
        : KxDecision(kTitle, std::move(title)), description(std::move(typeDescription)), filter(std::move(typeFilter)),
          path(std::move(proposed))
    {}

    const QString description; ///< the file type's filter description
    const QString filter;      ///< its wildcards
    QString path;
    int mode = kOverwrite;
};
