/*
 * Holds the program's English texts in one table keyed by string number and looks them up by
 * linear search. Text returns an entry exactly as stored, so placeholders such as %d and %s and
 * the bars between a question and its button labels are left for the caller to process.
 * EncodingName builds on Text: it fetches one bar-separated entry and picks a name by position.
 * Numbers that have a constant in the header use it, and the remaining entries carry their number
 * directly.
 */
#include "TaveroTexts.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace TaveroTextsNs
{
// The table is built on the first call and lives until the program ends, so the returned reference
// and the text pointers in it stay valid. Being local to the function, it is also ready for a
// caller that runs during static initialisation.
const std::vector<std::pair<unsigned, const char*>>& TaveroStrings()
{
    // The layout inside a text is part of its meaning. Line feeds separate the fields of the
    // document string, and the empty fields must stay so that later ones keep their position. The
    // file filters alternate description and pattern between bars and end with two bars. Changing
    // the number, type or order of placeholders in a message requires the same change where it is
    // formatted.
    static const std::vector<std::pair<unsigned, const char*>> strings{
        {tavero::kDocString, "TAVERO\n\n\nTavero File (*.txt)\n.txt\nKX.TAVERO.FILES\nTAVERO Files"},
        {tavero::kSaveAllQuestion,
         "All (%d) files will be saved in the following way:\n\nWrite protection will be removed (%d files).\nMissing "
         "EOL at end of file will not be inserted (%d files).\n\nWould you like to continue?|&Yes|&Cancel"},
        {tavero::kSaveAllProgress, "Save all documents..."},
        {tavero::kNoMacro, "No macro loaded"},
        {tavero::kRecovered,
         "TAVERO has recovered %d document(s).\n\nWe regret any inconvenience caused by possible loss of data."},
        {tavero::kRecoverOlderOriginal,
         "TAVERO is trying to recover the file %s from %s.\n\nOriginal file\t%s\nBackup file  \t%s\n\nWhich file "
         "version do you wish to recover?|&Original File|&Backup File|Cancel"},
        {tavero::kRecoverNewerOriginal,
         "During the attempt to recover the file %s a newer file version was found in the original directory "
         "%s.\n\nOriginal file\t%s\nBackup file  \t%s\n\nWhich file version do you wish to recover?|Original "
         "File|Backup File|Cancel"},
        {tavero::kRecoverUnknownOriginal,
         "TAVERO has found a backup of the file %s, which no longer exists.\n\nBackup file  \t%s\n\nDo you wish to "
         "recover the backup under this name?|&Recover|Cancel"},
        {tavero::kProgramTitle, "TAVERO"},
        {tavero::kVersion, "5.9"},
        {tavero::kRegistryKey, "ZE-Rivaruva"},
        {tavero::kSaveNamed, "Would you like to save the modified file %s?|&Yes|&No|&Cancel"},
        {tavero::kSaveUnnamed, "Would you like to save the newly entered or modified text in a file?|&Yes|&No|&Cancel"},
        {tavero::kReadOnly, "The file %s has read-only status.\n\nWould you like to remove this file protection?|&Yes|&No"},
        {tavero::kFilter, "All Files (*.*)|*.*||"},
        {tavero::kUserFilter, "User-defined|*.*||"},
        {tavero::kUnnamed, "Unnamed"},
        {tavero::kLoadFiles, "Load Files..."},
        {tavero::kExclusive, "(exclusive)"},
        {tavero::kEncodingChange,
         "The encoding of the text (%s) is different to that of the original file (%s).\n\nDo you really want to "
         "change the encoding and overwrite the old file?|&Overwrite|&Cancel"},
        {tavero::kEncodingNames, "ANSI|UTF-8|UTF-16 LE|UTF-16 BE|DOS|Gemischt"},
        {tavero::kClipText, "Text string: %Id characters in total"},
        {tavero::kClipColumn, "Column: %d lines, each containing %d characters"},
        {tavero::kSendFailed, "Send Mail failed to send message."},
        {30681, "Both files have identical contents."},
        {30682, "No matching lines were found in the two files."},
        {30683, "The following differences were detected:\n\n%Id lines were deleted from old file\n%Id lines were "
                "inserted into new file.\n\nBy pressing F7 or Crtl+J you can view the modified lines."},
        {30684, "Overview"},
        {30701, "Cancel"},
        {30702, "Merged File"},
        {30707, "The column range for the first key is invalid."},
        {30708, "The column range for the second key is invalid."},
        {30709, "Both keys have different widths. The comparison uses only the first %Id characters of both keys.\n\nDo "
                "you still wish to merge both files?|&Yes|&Cancel"},
        {30710, "The file '%s' contains %Id duplicated keys.\n\nOnly the initial occurrences of non-unique keys will be "
                "merged.\n\nDo you wish to continue the file merging process?|Continue|Cancel"},
        {30711, "The file '%s' contains %Id duplicated keys.\nThe file '%s' contains %Id duplicated keys\n\nOnly the "
                "initial occurrences of non-unique keys will be merged.\n\nDo you wish to continue the file merging "
                "process?|Continue|Cancel"},
        {30712, "No matching lines were found."},
        {30713, "%Id matching lines were found and merged."},
        {30714, "Do you really wish to cancel the file merging process?|&Yes|&No"},
        {30715, "And end of line was automatically added to the last line of each file. Otherwise the last lines would "
                "not be taken into account by the merging process."},
    };
    return strings;
}
} // namespace TaveroTextsNs
using namespace TaveroTextsNs;

QString tavero::Text(unsigned id)
{
    // The first entry with the number wins, so a second entry under the same number would never be
    // found. The order of the table has no other effect on the result.
    for (const auto& [number, text] : TaveroStrings())
        if (number == id)
            return QString::fromUtf8(text);
    return QString();
}

QString tavero::EncodingName(KxEncoding encoding)
{
    // The enumeration value is used as an index into the split names: 0 gives "ANSI", 1 gives
    // "UTF-8" and 5 gives "Gemischt". The order of the names must therefore follow the values of
    // KxEncoding. A value outside the list gives an empty string, because QStringList::value
    // checks the index.
    return Text(kEncodingNames).split(QLatin1Char('|')).value(encoding);
}
