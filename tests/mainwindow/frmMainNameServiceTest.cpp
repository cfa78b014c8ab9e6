// The name service of the main window over a real socket on 127.0.0.1: listening switched on
// through the menu, a peer component sends name records, and the answer, the "Name.csv" files
// and the result grid are checked.
#include "MainWindowHarness.h"

#include "DataTextFile.h"
#include "ctlSimpleNetwork.h"

#include <QDir>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace {

constexpr int kWaitMs = 5000;

const QString kCourses = QStringLiteral("M21A,0,31,33,100\r\n");
const QString kNameHeader = QStringLiteral("Ｅカード番号,名前,所属\r\n");
const QString kNames = kNameHeader + QStringLiteral("101,山田 太郎,東京OLC\r\n102,佐藤 次郎,大阪OLC\r\n");

quint16 FreePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

QString ReadCp932(const QString& path)
{
    return Cp932::Decode(ReadBytes(path));
}

// A window listening on an injected port over an event of one class, two cards (101 first,
// 102 second) and their names, with the class chosen so the grid shows both.
struct ListeningEvent
{
    MainWindowHarness h;
    frmMain* window = nullptr;
    quint16 port = FreePort();

    ListeningEvent()
    {
        h.WriteData(QStringLiteral("Course.txt"), kCourses);
        h.WriteData(QStringLiteral("Name.csv"), kNames);
        h.WriteData(QStringLiteral("Ecard.txt"), Cards::StoredLine(Cards::Fast(101)) + Cards::StoredLine(Cards::Slow(102)));
        h.networkPort = port;
        window = &h.MakeOpen();
        h.ChooseClass(0);
        h.Menu("mnuStartServer")->trigger();
        EXPECT_TRUE(window->sckServer()->IsListen());
        EXPECT_TRUE(h.Menu("mnuStartServer")->isChecked());
    }

    QString ProgramNames() const { return ReadCp932(h.programFolder + QStringLiteral("Name.csv")); }
    QString DataNames() const { return ReadCp932(h.dataFolder + QStringLiteral("Name.csv")); }
};

// Another computer: a peer component linked to the window's listener.
class NamePeer
{
public:
    explicit NamePeer(quint16 port)
        : m_net(ctlSimpleNetworkOptions{QStringLiteral("PEER-PC"), {}, 30000, 30000})
    {
        QSignalSpy connected(&m_net, &ctlSimpleNetwork::Connected);
        m_net.OpenLink(QStringLiteral("127.0.0.1"), port);
        linked = QTest::qWaitFor([&] { return connected.count() > 0; }, kWaitMs);
    }

    // The answer to one request; "<none>" when none came in time.
    QString Ask(const QString& target, const QString& option)
    {
        QSignalSpy answered(&m_net, &ctlSimpleNetwork::DataAnswered);
        const int id = m_net.SendRequestToRemote(target, option);
        QString answer = QStringLiteral("<none>");
        (void)QTest::qWaitFor(
            [&] {
                for (const QList<QVariant>& args : answered) {
                    if (args.at(0).toInt() == id) {
                        answer = args.at(1).toString();
                        return true;
                    }
                }
                return false;
            },
            kWaitMs);
        return answer;
    }

    bool linked = false;

private:
    ctlSimpleNetwork m_net;
};

// The grid's name of the row that ranks the card: 101 is first, 102 second.
QString GridName(const MainWindowHarness& h, int row)
{
    const QStringList rows = h.GridRows();
    return row < rows.size() ? rows[row].section(u'|', 1, 1) : QStringLiteral("<no row>");
}

} // namespace

TEST(NameService, PeerRecordsForBothFoldersAreStoredAndRelabelTheGrid)
{
    ListeningEvent e;
    MainWindowHarness& h = e.h;
    ASSERT_EQ(GridName(h, 0), QStringLiteral("山田太郎"));
    NamePeer peer(e.port);
    ASSERT_TRUE(peer.linked);

    EXPECT_EQ(peer.Ask(QStringLiteral("FolderNameData"), QStringLiteral("101,鈴木 一郎,京都OLC")), QStringLiteral("OK"));
    EXPECT_EQ(e.DataNames(), kNames + QStringLiteral("101,鈴木 一郎,京都OLC\r\n"));
    EXPECT_EQ(GridName(h, 0), QStringLiteral("鈴木一郎"));
    EXPECT_EQ(GridName(h, 1), QStringLiteral("佐藤次郎"));
    EXPECT_EQ(h.window->NameDataTable()->NameData(101)->ClubName, QStringLiteral("京都OLC"));

    // Fields are trimmed of blanks; the program folder's file gets its header first.
    EXPECT_EQ(peer.Ask(QStringLiteral("ApplicationNameData"), QStringLiteral(" 102 , 高橋 花子 , 名古屋OLC ")),
              QStringLiteral("OK"));
    EXPECT_EQ(e.ProgramNames(), kNameHeader + QStringLiteral("102,高橋 花子,名古屋OLC\r\n"));
    EXPECT_EQ(e.DataNames(), kNames + QStringLiteral("101,鈴木 一郎,京都OLC\r\n"));
    EXPECT_EQ(GridName(h, 1), QStringLiteral("高橋花子"));
    EXPECT_EQ(h.Text("lblNameDataTable"), QStringLiteral("2件"));
    // The card labels are not redrawn by a peer's record.
    EXPECT_EQ(h.Label("lblNameData"), QString());

    EXPECT_TRUE(h.prompts->messages.isEmpty());
    EXPECT_TRUE(h.window->WarningText().isEmpty());
}

TEST(NameService, BadAndEdgeRequestsAreAnsweredAsTheyDeserve)
{
    enum class Effect { None, Stored, Refused };
    struct Case
    {
        const char* name;
        QString target;
        QString option;
        // Run after the folder is open, before the request.
        std::function<void(ListeningEvent&)> setup;
        QString answer;
        // What the data folder's "Name.csv" gains; empty: nothing.
        QString dataLine;
        QString programLine;
        // The grid's names of card 101 and 102 afterwards.
        QString name101;
        QString name102;
        // The non-modal notice on the main window, naming the card.
        bool notice;
    };
    const auto unwritable = [](const QString& folder) {
        return [folder](ListeningEvent& e) {
            const QString path = (folder == "data" ? e.h.dataFolder : e.h.programFolder) + QStringLiteral("Name.csv");
            QFile::remove(path);
            // A folder in the file's place: the append fails, for root too.
            ASSERT_TRUE(QDir().mkpath(path));
        };
    };
    const QString yamada = QStringLiteral("山田太郎");
    const QString sato = QStringLiteral("佐藤次郎");
    const Case cases[] = {
        {"unknown target", "NameData", "101,X,Y", {}, "", "", "", yamada, sato, false},
        {"wrongly cased target", "foldernamedata", "101,X,Y", {}, "", "", "", yamada, sato, false},
        {"wrongly cased program target", "APPLICATIONNAMEDATA", "101,X,Y", {}, "", "", "", yamada, sato, false},
        {"one field: empty name and club", "FolderNameData", "101", {}, "OK", "101,,", "", "", sato, false},
        {"card without reads", "FolderNameData", "555,新人,クラブ", {}, "OK", "555,新人,クラブ", "", yamada, sato, false},
        {"hexadecimal card number", "FolderNameData", "&H65,十六進,クラブ", {}, "OK", "101,十六進,クラブ", "",
         "十六進", sato, false},
        {"fields after the third are ignored", "FolderNameData", "102,名前,所属,余分", {}, "OK", "102,名前,所属", "",
         yamada, "名前", false},
        {"name holding CR LF makes one line", "FolderNameData", "102,前半\r\n999,偽者", {}, "OK",
         "102,前半  999,偽者", "", yamada, "前半999", false},
        {"card 0", "FolderNameData", "0,X,Y", {}, "", "", "", yamada, sato, true},
        {"no number gives card 0", "ApplicationNameData", "abc,X,Y", {}, "", "", "", yamada, sato, true},
        {"number beyond 32 bits", "FolderNameData", "4294967397,X,Y", {}, "", "", "", yamada, sato, false},
        {"unwritable data Name.csv", "FolderNameData", "101,X,Y", unwritable("data"), "", "", "", yamada, sato, true},
        {"unwritable program Name.csv", "ApplicationNameData", "102,X,Y", unwritable("program"), "", "", "", yamada,
         sato, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListeningEvent e;
        MainWindowHarness& h = e.h;
        if (c.setup)
            c.setup(e);
        const QString dataBefore = e.DataNames();
        const QString programBefore = e.ProgramNames();
        const int namesBefore = h.window->NameDataTable()->NameDataTable().Count();
        NamePeer peer(e.port);
        ASSERT_TRUE(peer.linked);

        EXPECT_EQ(peer.Ask(c.target, c.option), c.answer);
        EXPECT_EQ(e.DataNames(), dataBefore + (c.dataLine.isEmpty() ? QString() : c.dataLine + QStringLiteral("\r\n")));
        const QString programGain =
            c.programLine.isEmpty() ? QString() : (programBefore.isEmpty() ? kNameHeader : QString()) + c.programLine
                + QStringLiteral("\r\n");
        EXPECT_EQ(e.ProgramNames(), programBefore + programGain);
        EXPECT_EQ(GridName(h, 0), c.name101);
        EXPECT_EQ(GridName(h, 1), c.name102);
        if (c.answer.isEmpty()) {
            EXPECT_EQ(h.window->NameDataTable()->NameDataTable().Count(), namesBefore);
        }
        if (c.notice) {
            const QString notice = h.window->WarningText();
            EXPECT_TRUE(h.Shown("lblWarning"));
            const QString card = c.option.startsWith(QLatin1String("abc")) ? QStringLiteral("0")
                                                                          : c.option.section(u',', 0, 0);
            EXPECT_TRUE(notice.contains(QStringLiteral("カード番号 %1").arg(card))) << notice.toStdString();
            if (c.setup) {
                // ... and the system's error text of the failed write.
                const QString path = (c.target == QLatin1String("FolderNameData") ? h.dataFolder : h.programFolder)
                    + QStringLiteral("Name.csv");
                const FileResult failed = DataTextFile::AppendLine(path, QStringLiteral("x"));
                ASSERT_FALSE(failed);
                EXPECT_TRUE(notice.contains(failed.errorText)) << notice.toStdString();
            }
        } else {
            EXPECT_TRUE(h.window->WarningText().isEmpty()) << h.window->WarningText().toStdString();
        }
        // No box, modal or not, ever opens while a peer is served.
        EXPECT_TRUE(h.prompts->messages.isEmpty());
    }
}

TEST(NameService, ARecordWithACharacterTheFilesCannotHoldIsStoredAndNamedInTheWarningLine)
{
    const struct
    {
        const char* name;
        QString target;
        QString option;
        QString line;  // what the target's "Name.csv" gains
        int row;       // the grid row of the card
        QString shown; // its name there
        QString warning;
    } cases[] = {
        {"name to the data folder", "FolderNameData", QStringLiteral("101,山𠮷 太郎,京都OLC"),
         QStringLiteral("101,山?? 太郎,京都OLC"), 0, QStringLiteral("山??太郎"),
         QStringLiteral("他のパソコンからの名前データ（カード番号 101）の 「𠮷」(U+20BB7) はファイルに保存できない文字のため、「?」に置き換えて保存しました。")},
        {"club to the program folder", "ApplicationNameData", QStringLiteral("102,佐藤 次郎,Club€"),
         QStringLiteral("102,佐藤 次郎,Club?"), 1, QStringLiteral("佐藤次郎"),
         QStringLiteral("他のパソコンからの名前データ（カード番号 102）の 「€」(U+20AC) はファイルに保存できない文字のため、「?」に置き換えて保存しました。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListeningEvent e;
        MainWindowHarness& h = e.h;
        const bool toData = c.target == QLatin1String("FolderNameData");
        const QString before = toData ? e.DataNames() : e.ProgramNames();
        NamePeer peer(e.port);
        ASSERT_TRUE(peer.linked);

        EXPECT_EQ(peer.Ask(c.target, c.option), QStringLiteral("OK"));
        EXPECT_EQ(toData ? e.DataNames() : e.ProgramNames(),
                  (before.isEmpty() ? kNameHeader : before) + c.line + QStringLiteral("\r\n"));
        EXPECT_EQ(GridName(h, c.row), c.shown);
        EXPECT_TRUE(h.Shown("lblWarning"));
        EXPECT_EQ(h.window->WarningText(), c.warning);
        EXPECT_TRUE(h.prompts->messages.isEmpty());
    }
}

TEST(NameService, AProgramFolderRecordReplacesTheDataFoldersUntilTheFolderOpensAgain)
{
    ListeningEvent e;
    MainWindowHarness& h = e.h;
    NamePeer peer(e.port);
    ASSERT_TRUE(peer.linked);
    EXPECT_EQ(peer.Ask(QStringLiteral("ApplicationNameData"), QStringLiteral("101,全体 名前,全体")), QStringLiteral("OK"));
    EXPECT_EQ(GridName(h, 0), QStringLiteral("全体名前"));

    // At the next open the data folder's record wins again.
    h.prompts->files.push_back(h.dataFolder + QStringLiteral("Ecard.txt"));
    h.Menu("mnuOpen")->trigger();
    h.ChooseClass(0);
    EXPECT_EQ(GridName(h, 0), QStringLiteral("山田太郎"));
}
