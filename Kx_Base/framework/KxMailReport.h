#pragma once
// KxMailReport: the texts and the archive of the message to the maker (KxMailDialog), without any
// window: the header, the attachment list, the mail body, the choice of files to attach, the zip
// archive and the trace names of the mail program's answers.
//
// Attachments are kept with their full paths: files chosen from any folder are packed from where they
// lie, and every archive entry is a bare file name (no folder, no ".."), so that the receiver's
// unpacking cannot write outside its folder.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class KxMailReport
{
public:
    /// Report types (radio group 2442).
    enum Type { Fault = 0, Improvement = 1, Extension = 2 };

    struct Attachment
    {
        QString path;     ///< full path as chosen
        QString name;     ///< file name without folder
        double size = 0;  ///< bytes
    };

    /// The outcome of a file choice: the folder of the first path, the files that open for reading,
    /// and the names of those that do not.
    struct Choice
    {
        QString folder;
        std::vector<Attachment> files;
        QStringList locked;
    };

    /// "=-" 32 times, then CR LF.
    static QString Separator();
    /// String 2448 "Liebe KX-Entwickler,\r\n\r\n": the start of every message.
    static QString Greeting();
    /// The label of the report-type button (with its "&").
    static QString TypeLabel(int type);
    /// The mail's subject: the button label without "&" ("Fehlermeldung", "Verbesserung", "Erweiterung").
    static QString Subject(int type);

    /// Four lines, each ended by CR LF: the owner (padded to 32 characters), day, date and time of now,
    /// the report name with program name and the program module's date ("%2d/%2m/%y"), the separator.
    static QString HeaderText(int type, const QString& owner, const QString& appName, const QDateTime& now,
                              const QDateTime& moduleDate);
    /// "Dateien im Anhang:" with "Noch keine", or the count (settings file included), the settings
    /// file's name and one line per attachment with its size. total receives the sum of the sizes.
    static QString AttachmentText(const QString& settingsFile, const std::vector<Attachment>& files, double* total);
    /// Header, CR LF, message, CR LF CR LF, separator, CR LF, attachment text.
    static QString Body(const QString& header, const QString& message, const QString& attachmentText);
    /// The editor's text as message text: its lines with CR LF ends, the last line only when it holds
    /// anything besides Ctrl-Z characters.
    static QString MessageText(const QString& editorText);

    /// The chosen paths in their order: "CONFIG.INI" (any case) is skipped, a file that does not open
    /// for reading is listed as locked.
    static Choice Choose(const QStringList& paths);
    /// Packs the settings file (when it exists) and the attachments into archive at compression level
    /// 5, each under its bare name. 1 when the archive was written with every file.
    static int Pack(const QString& archive, const QString& settingsFile, const std::vector<Attachment>& files);

    /// The trace line of a mail program's failure result, empty for results without one.
    static QString SendResultTrace(int result);
};
