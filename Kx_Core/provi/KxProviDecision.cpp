/*
 * Holds the user's layout settings for a ProVI file and moves them between the settings store and
 * the dialog. Load puts together defaults, stored keys and the file's own format line, and Save
 * writes back what may serve as a default for later files. LettersOfNumbers turns the numbers
 * entered per letter into the nine-character string kept in letters.
 */
#include "provi/KxProviDecision.h"

#include "files/KxPersistence.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

namespace
{
constexpr unsigned kProviDecisionPicture = 1090;
} // namespace

KXW_REGISTER_RESOURCES(KxProviDecision)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxProviDecision::kLettersText,
                QString::fromUtf8("S|Symbol|G|Sparte|Q|Quelle|D|Datum|F|Firma|x|Skalierung Rechts|y|Skalierung Hoch|d|"
                                  "Symboldrehung|s|x-Verschiebung Punktname|t|y-Verschiebung Punktname|u|"
                                  "x-Verschiebung Höhe|v|y-Verschiebung Höhe|w|Textdrehung"));
    r.AddString(module, KxProviDecision::kInfoUsedText, QString::fromUtf8("Info %d wurde bereits verwendet."));
    r.AddString(module, KxProviDecision::kInfoRangeText,
                QString::fromUtf8("Geben Sie bitte eine Nummer zwischen 1 und 0 ein."));
}

KxProviDecision::KxProviDecision(QString filePath, bool forReading, bool forAppending, QString ownFormat)
    : KxDecision(kDialogId, QStringLiteral("ProVI Punktformat")), path(std::move(filePath)), reading(forReading),
      appending(forAppending), fileFormat(std::move(ownFormat))
{
}

void KxProviDecision::Load(KxPersistence* persist)
{
    format = DefaultFormat();
    letters = QStringLiteral("S");
    prefix.clear();
    if (persist) {
        persist->LoadKey(kSettingsScope, Section(), QStringLiteral("FORMAT"), &format);
        persist->LoadKey(kSettingsScope, Section(), QStringLiteral("ABC"), &letters);
        persist->LoadKey(kSettingsScope, Section(), QStringLiteral("SYMV"), &prefix);
    }
    // Brings the string to exactly nine characters, so that position n - 1 exists for each info n:
    // a stored "S" becomes "S" and eight blanks.
    letters = letters.left(kInfos).leftJustified(kInfos, u' ');
    // Comes last so that the file's own line wins over the stored FORMAT key.
    if ((reading || appending) && !fileFormat.isEmpty())
        format = fileFormat;
}

int KxProviDecision::Save(KxPersistence* persist, KxFeedback& feedback) const
{
    if (!persist)
        return 0;
    // SaveKey takes pointers to non-const strings, which this const method cannot give for its
    // members, hence the copies.
    QString savedFormat = format, savedLetters = letters, savedPrefix = prefix;
    int saved = persist->SaveKey(kSettingsScope, Section(), QStringLiteral("ABC"), &savedLetters, feedback);
    saved &= persist->SaveKey(kSettingsScope, Section(), QStringLiteral("SYMV"), &savedPrefix, feedback);
    // When reading or appending, the format belongs to that file and must not become the stored
    // default.
    if (!reading && !appending)
        saved &= persist->SaveKey(kSettingsScope, Section(), QStringLiteral("FORMAT"), &savedFormat, feedback);
    return saved ? 1 : 0;
}

bool KxProviDecision::LettersOfNumbers(const std::vector<std::pair<QChar, int>>& rows, KxFeedback* feedback,
                                       QString& letters, int* refusedRow)
{
    letters = QString(kInfos, u' ');
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int number = rows[row].second;
        if (number == 0)
            continue;
        const bool inRange = number >= 1 && number <= kInfos;
        // inRange is tested first, which keeps the index within 0 to 8. With S=1, G=2, Q=2 the
        // third row finds "G" in place: with feedback it is refused as row 2, without it the
        // result starts "SQ".
        const bool taken = inRange && letters[number - 1] != u' ';
        if (feedback && (!inRange || taken)) {
            if (refusedRow)
                *refusedRow = static_cast<int>(row);
            if (taken)
                feedback->Ask(QStringLiteral("Provi"), 0, kProviDecisionPicture, 0, kInfoUsedText, number);
            else
                feedback->Ask(QStringLiteral("Provi"), 0, kProviDecisionPicture, 0, kInfoRangeText);
            // letters then holds just the rows before the refused one, so callers must not use it
            // after false.
            return false;
        }
        if (inRange)
            letters[number - 1] = rows[row].first;
    }
    return true;
}
