#include "CclsFtp.h"
#include "FtpTestServer.h"
#include "TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Upload : ::testing::Test
{
    FtpTestServer server;
    QTemporaryDir local;
    std::unique_ptr<CclsFtp> ftp;
    QStringList events;

    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
        CbasFtp::Server s;
        s.port = server.Port();
        s.connectTimeoutSeconds = 5;
        s.stallTimeoutSeconds = 5;
        ftp = std::make_unique<CclsFtp>(s);
        QObject::connect(ftp.get(), &CclsFtp::ConnectFailed, [this](const QString& e) {
            events << QStringLiteral("ConnectFailed");
            lastError = e;
        });
        QObject::connect(ftp.get(), &CclsFtp::DirectoryWrong, [this](const QString& e) {
            events << QStringLiteral("DirectoryWrong");
            lastError = e;
        });
        QObject::connect(ftp.get(), &CclsFtp::UploadStart,
                         [this](int i) { events << QStringLiteral("Start%1").arg(i); });
        QObject::connect(ftp.get(), &CclsFtp::UploadFinish,
                         [this](int i) { events << QStringLiteral("Finish%1").arg(i); });
        QObject::connect(ftp.get(), &CclsFtp::UploadFailed,
                         [this](int i) { events << QStringLiteral("Failed%1").arg(i); });
    }

    QString File(const QString& name, const QByteArray& bytes)
    {
        const QString path = local.filePath(name);
        WriteBytes(path, bytes);
        return path;
    }

    QString lastError;
};

// Lives on the test thread: the worker's end is relayed to it queued, so a spy on it is safe.
class EndReceiver : public QObject
{
    Q_OBJECT
signals:
    void Ended(bool result);
};

QByteArray Binary(int size)
{
    QByteArray b;
    for (int i = 0; i < size; ++i)
        b += char((i * 7 + i / 256) & 0xFF);
    return b;
}

} // namespace

TEST_F(Upload, EveryFileIsTriedAndTheBytesArriveUnchanged)
{
    const QByteArray one = Binary(300000), three = QByteArray("line\r\nnext\n\x1a\0end", 16);
    // A directory named like the second remote file makes its put fail.
    QDir(server.Root()).mkpath(QStringLiteral("vantrel/private/b.txt"));
    const QStringList localFiles = {File(QStringLiteral("one.bin"), one),
                                    File(QStringLiteral("two.txt"), "2"),
                                    File(QStringLiteral("three.txt"), three)};
    EXPECT_FALSE(ftp->Upload(QStringLiteral("127.0.0.1"), QStringLiteral("runner"),
                             QStringLiteral("s3cret"), QStringLiteral("/vantrel/private"), localFiles,
                             {QStringLiteral("a.bin"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
    EXPECT_EQ(events, QStringList({"Start1", "Finish1", "Start2", "Failed2", "Start3", "Finish3"}));
    EXPECT_EQ(server.Read(QStringLiteral("vantrel/private/a.bin")), one);
    EXPECT_EQ(server.Read(QStringLiteral("vantrel/private/c.txt")), three);
}

TEST_F(Upload, RemoteNamesAreSentAsNamesNotAsUrlSyntax)
{
    const QString name = QStringLiteral("a#b?c%d;type=a e.txt");
    EXPECT_TRUE(ftp->Upload(QStringLiteral("127.0.0.1"), QStringLiteral("runner"),
                            QStringLiteral("s3cret"), QStringLiteral("/vantrel"),
                            {File(QStringLiteral("x"), "bytes\r\n")}, {name}));
    bool exists = false;
    EXPECT_EQ(server.Read(QStringLiteral("vantrel/") + name, &exists), QByteArray("bytes\r\n"));
    EXPECT_TRUE(exists);
    // An empty remote name fails its file without sending it.
    events.clear();
    EXPECT_FALSE(ftp->Upload(QStringLiteral("127.0.0.1"), QStringLiteral("runner"),
                             QStringLiteral("s3cret"), QStringLiteral("/vantrel"),
                             {File(QStringLiteral("y"), "y")}, {QString()}));
    EXPECT_EQ(events, QStringList({"Start1", "Failed1"}));
}

TEST_F(Upload, EmptyListSucceedsOnceConnected)
{
    EXPECT_TRUE(ftp->Upload(QStringLiteral("127.0.0.1"), QStringLiteral("runner"),
                            QStringLiteral("s3cret"), QStringLiteral("/vantrel/private"), {}, {}));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(Upload, FailuresBeforeTheFirstFileAreReportedAsSuch)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int deadPort = closed.serverPort();
    closed.close();
    // Takes the connection (the kernel's backlog) and never says a word.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const struct
    {
        const char* name;
        QString host;
        int port;
        QString password;
        QString directory;
        QString event;
    } cases[] = {
        {"wrong password", QStringLiteral("127.0.0.1"), server.Port(), QStringLiteral("wrong"),
         QStringLiteral("/vantrel"), QStringLiteral("ConnectFailed")},
        {"server down", QStringLiteral("127.0.0.1"), deadPort, QStringLiteral("s3cret"),
         QStringLiteral("/vantrel"), QStringLiteral("ConnectFailed")},
        {"host not a name", QStringLiteral("a/b@c"), server.Port(), QStringLiteral("s3cret"),
         QStringLiteral("/vantrel"), QStringLiteral("ConnectFailed")},
        {"silent server", QStringLiteral("127.0.0.1"), silent.serverPort(), QStringLiteral("s3cret"),
         QStringLiteral("/vantrel"), QStringLiteral("ConnectFailed")},
        {"missing directory", QStringLiteral("127.0.0.1"), server.Port(), QStringLiteral("s3cret"),
         QStringLiteral("/vantrel/nothere"), QStringLiteral("DirectoryWrong")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CbasFtp::Server s;
        s.port = c.port;
        s.connectTimeoutSeconds = 2;
        s.stallTimeoutSeconds = 2;
        CclsFtp other(s);
        QElapsedTimer clock;
        clock.start();
        QSignalSpy connectFailed(&other, &CclsFtp::ConnectFailed);
        QSignalSpy directoryWrong(&other, &CclsFtp::DirectoryWrong);
        QSignalSpy started(&other, &CclsFtp::UploadStart);
        EXPECT_FALSE(other.Upload(c.host, QStringLiteral("runner"), c.password, c.directory,
                                  {File(QStringLiteral("f"), "f")}, {QStringLiteral("f")}));
        EXPECT_EQ(connectFailed.count(), c.event == QStringLiteral("ConnectFailed") ? 1 : 0);
        EXPECT_EQ(directoryWrong.count(), c.event == QStringLiteral("DirectoryWrong") ? 1 : 0);
        EXPECT_EQ(started.count(), 0);
        EXPECT_LT(clock.elapsed(), 10000);
        const auto& spy = connectFailed.isEmpty() ? directoryWrong : connectFailed;
        if (!spy.isEmpty()) {
            EXPECT_FALSE(spy.first().first().toString().contains(c.password))
                << spy.first().first().toString().toStdString();
        }
    }
}

TEST(UploadCredentials, PasswordWithUrlCharactersLogsIn)
{
    FtpTestServer server(QStringLiteral("us@er"), QStringLiteral("p:@/w#?"));
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    CbasFtp::Server s;
    s.port = server.Port();
    CclsFtp ftp(s);
    EXPECT_TRUE(ftp.Upload(QStringLiteral("127.0.0.1"), QStringLiteral("us@er"),
                           QStringLiteral("p:@/w#?"), QStringLiteral("/vantrel"), {}, {}));
}

TEST(UploadThread, EventsArriveQueuedInOrderThenTheEnd)
{
    FtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    QTemporaryDir local;
    QFile f(local.filePath(QStringLiteral("a")));
    f.open(QIODevice::WriteOnly);
    f.write("a");
    f.close();
    CbasFtp::Server s;
    s.port = server.Port();
    CclsFtp ftp(s);
    QStringList order;
    // Every event reaches the test thread queued; the spy watches the receiver's signal there,
    // never the worker's.
    EndReceiver receiver;
    QObject::connect(&ftp, &CclsFtp::UploadStart, &receiver, [&](int i) { order << QStringLiteral("Start%1").arg(i); });
    QObject::connect(&ftp, &CclsFtp::UploadFinish, &receiver, [&](int i) { order << QStringLiteral("Finish%1").arg(i); });
    QObject::connect(&ftp, &CclsFtp::UploadEnded, &receiver, [&](bool r) { order << QStringLiteral("End%1").arg(r); });
    QObject::connect(&ftp, &CclsFtp::UploadEnded, &receiver, &EndReceiver::Ended, Qt::QueuedConnection);
    QSignalSpy ended(&receiver, &EndReceiver::Ended);
    ftp.StartUpload(QStringLiteral("127.0.0.1"), QStringLiteral("runner"), QStringLiteral("s3cret"),
                    QStringLiteral("/vantrel"), {f.fileName(), f.fileName()},
                    {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_TRUE(order.isEmpty()); // nothing arrives inside the call
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_EQ(order, QStringList({"Start1", "Finish1", "Start2", "Finish2", "End1"}));
}

#include "FtpUploadTest.moc"
