#include "rawconv/KxSokkiaColumns.h"

#include "rawconv/KxRawSokkiaOptions.h"

#include "rawfile/KxRawTexts.h"

#include "files/KxFile.h"
#include "utilities/KxFeedback.h"


int DetectSokkiaType(const QString& path, int showMessage, KxFeedback& feedback)
{
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, 0, 13, 26))
        return 0;
    int type = 0;
    QString header;
    // The first line names the data collector in columns 5 to 8 or 9.
    if (file.Read(header, 1, 0) >= 0)
        type = header.mid(4, 4) == QStringLiteral("SDR2") ? 5 : header.mid(4, 5) == QStringLiteral("SDR33") ? 6 : 0;
    file.Close(0);
    if (type == 0 && showMessage)
        feedback.Ask(QStringLiteral("Sokkia"), 5860, 1090, 0, kxraw::Text(5862), path);
    return type;
}

KxRawSokkiaOptions NoSokkiaColumns()
{
    KxRawSokkiaOptions options;
    options.fields.fill(-1);
    options.conditionColumns.fill(-1);
    options.conditionValues.fill(-1);
    return options;
}

void SetSokkiaColumns(KxRawSokkiaOptions& options, size_t slot, const QString& where, const QString& condition)
{
    if (!where.isEmpty())
        options.fields[slot] = ParseColumnCode(where);
    if (condition.isEmpty())
        return;
    options.conditionColumns[slot] = ParseColumnCode(condition);
    options.conditionValues[slot] = GetConditionValue(condition);
}
