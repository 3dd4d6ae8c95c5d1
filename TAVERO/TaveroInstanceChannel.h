#pragma once
// TaveroInstanceChannel: the files of a second start of the editor open in the editor that runs already.
//
// The running editor listens on a local socket in the user's private runtime folder (mode 0700; the socket is
// made for the user alone). A start with only files to open (no compare, no macro run, no registration) first
// offers its files there: when an editor answers, the files are its and the start ends. A message is a 32-bit
// little-endian byte count and the absolute file names in UTF-8, each ended by a zero byte; the editor answers
// with the byte '1' once it has taken them. A socket left behind by an editor that ended without closing it is
// removed by the next editor that listens.
//
// The listening side runs in the UI thread's event loop; HandOver blocks while it waits for the answer.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

class TaveroInstanceChannel
{
public:
    /// The largest message the editor reads.
    static constexpr int kMaxBytes = 1024 * 1024;

    using Receiver = std::function<void(const QStringList& files)>;

    explicit TaveroInstanceChannel(Receiver receiver);
    ~TaveroInstanceChannel();
    TaveroInstanceChannel(const TaveroInstanceChannel&) = delete;
    TaveroInstanceChannel& operator=(const TaveroInstanceChannel&) = delete;

    /// The socket of the user's editor.
    static QString ServerName();

    /// Starts listening under the name; false while another editor listens there.
    bool Listen(const QString& name);
    bool IsListening() const;

    /// The absolute names of the files a start with these arguments hands over; empty when the start runs on its
    /// own (no file, compare mode, macro run, registration).
    static QStringList FilesToHandOver(const QStringList& arguments);
    /// Offers the files to the editor listening under the name; true once it took them.
    static bool HandOver(const QStringList& files, const QString& name, int waitMs);

    /// The message of a list of files, and the files of a complete message (null while it is incomplete).
    static QByteArray Message(const QStringList& files);
    static std::optional<QStringList> FilesOfMessage(const QByteArray& message);

private:
    void Accept();
    void Read(QLocalSocket* socket, QByteArray* received);

    Receiver m_receiver;
    std::unique_ptr<QLocalServer> m_server;
};
