#pragma once
// KxZFileChoice: what the raw or levelling file dialog hands to Prepare: the position of the chosen file type in
// the dialog's type list (1-based; 1 the native Z-file), the selected files and the point-code conversion.

#include <QString>
#include <QStringList>

struct KxZFileChoice
{
    int typePosition = 1;
    QStringList paths;
    int pkuMethod = 0; ///< the conversion through the PKU table; counts as 0 when the table file is missing
    QString pkuFile;
};
