// The event data and the main window at 1,000, 10,000 and 100,000 card reads, in one run.
//
// The event is generated at run time from a fixed seed into a temporary folder:
// - 40 classes "K01".."K40": the even ones short (4 to 13 controls), the odd ones long (18 to
//   32), drawn from codes 31-230, finish 240; class c draws about (c % 7 + 1) / 4 % of the runs,
//   so the classes differ in size (the largest is shown in the window figures);
// - the rule is the folder's default, the best class of each read (no "Tarvel2.ini");
// - "Ecard.txt": n lines, of which 2 % repeat an earlier line (one card read twice) and 2 % are
//   another run of an earlier card's number; 7 % of the runs miss a control, 7 % punch an extra
//   one, 3 % have no finish;
// - "Name.csv" of the data folder names 60 % of the cards and the program folder's 50 % (both
//   name many of the same cards); 3 % and 10 % of their numbers are listed twice;
// - "Other.txt": overrides (name, class list, not competing) of 4 % of the reads, 40 % of them
//   written two or three times, each replacing the one before; hand-entered results for 1 %.
//
// Figures: the decode floor (one iconv call over each whole file into a buffer that holds it all),
// the folder load through EventFolder::Load and each file's part of it, the full rebuild of the
// results, one new card through the libraries the way the main window's card road calls them,
// the peak memory of a 100k load, and the main window offscreen: opening the 100k folder and a new
// card until painted. Library times are the thread's CPU time, window times wall-clock time.
// The last lines are one per target: "target <name> measured <figure> <unit> limit <limit>
// ratio <figure/limit>".
#include "CardData.h"
#include "Cp932Codec.h"
#include "DataTextFile.h"
#include "EcardFile.h"
#include "EventFolder.h"
#include "KestrunLibrary.h"
#include "Prompts.h"
#include "ReadingService.h"
#include "clsCourseDataTable.h"
#include "clsEcardTagData.h"
#include "clsEcardTagStock.h"
#include "clsNameDataTable.h"
#include "clsOtherDataTable.h"
#include "clsResultManager.h"
#include "ctlDataFolder.h"
#include "frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iconv.h>
#include <malloc.h>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// Classes count from 0 in this file's own loops and from 1 in the course table and the result
// lists, so class 0 here is "K01" and list 1 there.
constexpr int ClassCount = 40;
// It lies above the drawn control codes, which end at 230, so no control of a class can pass for
// the finish.
constexpr int FinishCode = 240;
// New numbers count up from here, one per card, and stay below 200,000 at 100,000 lines. The later
// test cards, from 800000 and 900000, therefore meet no generated number.
constexpr qint32 FirstCardNumber = 100000;
const QStringList FolderFiles = {"Ecard.txt", "Name.csv", "Course.txt", "Other.txt"};

// ---- clocks and memory ----

double ThreadCpuMs()
{
    // This clock stands still while the thread waits, so disk waits and work done by other threads
    // are missing from the figures.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A steady clock cannot jump back when the system time is set. Its origin is arbitrary, so only
// the difference of two readings means anything; unlike the CPU clock it includes waiting for the
// disk.
double WallMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Takes its own copy because sorting would disturb the caller's order. An even count gives the
// mean of the middle two: {3, 9} gives 6. An empty list gives 0.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The start value 0.0 makes the sum run in double; an integer 0 would cut off the fraction at each
// addition.
double Mean(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
double StatusKb(const std::string& field)
{
    // A line reads like "VmRSS:   5120 kB". The field and its colon are skipped, and stod passes
    // over the blanks and stops before the unit, giving 5120. A field that is not there gives 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1));
    return 0.0;
}

// Makes the peak resident figure start again from the current one; false when the kernel refuses.
bool ResetPeakResident()
{
    // Writing 5 sets the kernel's high-water mark back to the present resident size. The flush
    // forces the write out now, so that a refusal is in the stream's state when it is tested; a
    // failed open shows there too.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

// ---- the generated event ----

QString Clock(int seconds)
{
    // Hours are not wrapped at 24: 3661 gives "01:01:01" and 90000 gives "25:00:00". A caller that
    // wants a time of day reduces the seconds first.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

void WriteCp932(const QString& path, const QStringList& lines)
{
    // Each line ends in CR LF, the last one included. A file that cannot be opened ends the
    // program, since figures from a partial event would mean nothing.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(Cp932::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// One random generator feeds the classes, the reads, the names and the overrides in turn, so
// adding or moving a draw changes everything drawn after it, and figures from before and after are
// then for different events. The temporary folder goes with the object, which must outlive
// whatever reads its files.
class GeneratedEvent
{
public:
    // Writes an event of `readLines` lines in "Ecard.txt" into a new temporary folder.
    explicit GeneratedEvent(int readLines)
        : m_random(20251202u + unsigned(readLines))
    {
        QDir(m_root.path()).mkpath("event");
        QDir(m_root.path()).mkpath("program");
        folder = m_root.path() + "/event/";
        programFolder = m_root.path() + "/program/";
        // Has to come before the reads: CardText copies from the class list and DrawClass divides
        // by the total weight, which is 0 until the classes exist.
        MakeClasses();
        WriteReadsAndNames(readLines);
    }

    // A new run of class `course` read at `readSeconds` after midnight.
    QString CardText(int course, qint32 cardNumber, int readSeconds)
    {
        // A copy, because the noise below edits the run and the class must stay as it was drawn.
        std::vector<qint32> controls = m_classes[size_t(course)];
        // One draw decides the noise, so a run has at most one kind: 0 to 6 drop a control, 7 to
        // 13 add one, 14 to 16 leave out the finish, the rest are complete. Dropping is possible
        // for each class, as the shortest has four controls. An added control goes before an
        // existing one, so it is not the last.
        const unsigned variant = Next(100);
        if (variant < 7)
            controls.erase(controls.begin() + Next(unsigned(controls.size())));
        else if (variant < 14)
            controls.insert(controls.begin() + Next(unsigned(controls.size())), qint32(31 + Next(200)));
        const bool finished = variant < 14 || variant >= 17;

        // The entries open with code 0 at time zero, and the later times are counted from there,
        // not from midnight.
        QString entries = QStringLiteral("0, 00:00:00");
        int seconds = 0;
        // Each punch comes 30 to 329 seconds after the one before, so times strictly rise. The
        // longest run, 33 controls plus finish and reading unit, takes at most 35 x 329 = 11515
        // seconds, well within a day.
        const auto punch = [&](qint32 code) {
            seconds += 30 + int(Next(300));
            entries += QStringLiteral(", %1, %2").arg(code).arg(Clock(seconds));
        };
        for (qint32 code : controls)
            punch(code);
        if (finished)
            punch(FinishCode);
        // The reading unit's own entry closes the list in an unfinished run too.
        punch(clsEcardTagData::ReadingUnitCode);
        // The date is fixed and only the time moves. The remainder keeps the hour below 24 when a
        // larger event would run past midnight; the date would not advance with it.
        return QStringLiteral("25/12/02 %1, Card No. (%2), (2005,Week 12), %3")
            .arg(Clock(readSeconds % 86400))
            .arg(cardNumber)
            .arg(entries);
    }

    // A class drawn by the classes' weights.
    int DrawClass()
    {
        // Walks the weights 1, 2, 3 and so on, taking each off the pick. A pick of 3 leaves 2
        // after class 0 and 0 after class 1, so it falls to class 2, which owns the picks 3 to 5.
        unsigned pick = Next(m_totalWeight);
        for (int c = 0; c < ClassCount; ++c) {
            const unsigned weight = Weight(c);
            if (pick < weight)
                return c;
            pick -= weight;
        }
        // The pick is below the sum of the weights, so the loop has returned by now; this line
        // just gives the function an end.
        return ClassCount - 1;
    }
    // Used both to add up the total and to walk it in DrawClass; the two must agree or the last
    // classes get the wrong share.
    static unsigned Weight(int course) { return unsigned(course % 7 + 1); }
    // The one place that forms a class name. Course.txt, Other.txt and the search in MeasureWindow
    // depend on getting the same text from it: 0 gives "K01", 39 gives "K40".
    static QString ClassName(int course) { return QStringLiteral("K%1").arg(course + 1, 2, 10, QChar(u'0')); }

    QStringList Paths() const
    {
        QStringList paths;
        for (const QString& name : FolderFiles)
            paths.append(folder + name);
        // The program folder's Name.csv is the fifth file; leaving it out would make the decode
        // floor too low for a load that reads both name files.
        paths.append(programFolder + "Name.csv");
        return paths;
    }

    // Both folders end in a slash, so a file name is appended as it stands.
    QString folder;
    QString programFolder;

private:
    // Gives 0 to bound - 1. The bound must not be 0, which is why callers make sure that their
    // list has an element first.
    unsigned Next(unsigned bound) { return unsigned(m_random() % bound); }

    void MakeClasses()
    {
        // 200 codes from 31 give 31 to 230.
        std::vector<qint32> codes(200);
        std::iota(codes.begin(), codes.end(), 31);
        QStringList lines;
        for (int c = 0; c < ClassCount; ++c) {
            // The whole pool is shuffled anew and its front taken, so a control does not occur
            // twice within a class, while classes may share controls.
            std::shuffle(codes.begin(), codes.end(), m_random);
            // Even classes cycle through 4 to 13 and odd ones through 18 to 32: class 18 has 4 + 9
            // = 13 controls, class 20 starts again at 4, and class 29 has 18 + 14 = 32.
            const int length = c % 2 == 0 ? 4 + (c / 2) % 10 : 18 + (c / 2) % 15;
            m_classes.emplace_back(codes.begin(), codes.begin() + length);
            QString line = ClassName(c) + QStringLiteral(",0");
            for (qint32 code : m_classes.back())
                line += QStringLiteral(",%1").arg(code);
            // The finish goes into the file but not into m_classes; CardText punches it
            // separately, so that it can be left out and is never the control that gets dropped.
            lines.append(line + QStringLiteral(",%1").arg(FinishCode));
            m_totalWeight += Weight(c);
        }
        WriteCp932(folder + "Course.txt", lines);
    }

    void WriteReadsAndNames(int readLines)
    {
        // Three lists grow side by side: the file's lines, the reads without the repeated lines,
        // and the card numbers, each once. The names are drawn from the numbers, the overrides
        // from the reads.
        QStringList ecard;
        std::vector<clsEcardTagData> reads;
        std::vector<qint32> numbers;
        ecard.reserve(readLines);
        reads.reserve(size_t(readLines));
        const int firstReadSeconds = 8 * 3600;
        for (int i = 0; i < readLines; ++i) {
            // Again one draw for one kind of noise: 0 and 1 repeat a line, 2 and 3 reuse a card
            // number, the rest bring a new card.
            const unsigned noise = Next(100);
            // The first line has nothing to repeat, and Next(0) would divide by zero; it falls
            // through to a new number instead.
            if (noise < 2 && i > 0) {
                // Each turn adds one line, so i is also the number of lines so far and the draw
                // covers them all. A repeat may itself be repeated later.
                ecard.append(ecard[int(Next(unsigned(i)))]);
                continue;
            }
            // Counts from the numbers handed out, not from i, so repeated lines and reused cards
            // leave no gaps.
            qint32 number = FirstCardNumber + qint32(numbers.size());
            if (noise < 4 && !numbers.empty())
                number = numbers[Next(unsigned(numbers.size()))];
            else
                numbers.push_back(number);
            clsEcardTagData read;
            read.RegnlyFormat(CardText(DrawClass(), number, firstReadSeconds + i / 2));
            ecard.append(EcardFile::LineOf(read));
            reads.push_back(std::move(read));
        }
        WriteCp932(folder + "Ecard.txt", ecard);

        // The second entries are collected apart and written after the whole list, so a card's two
        // lines lie far from each other. They differ in the space within the name and mostly in
        // the club: card 100100 has club number 50 first and 20 in the repeat.
        const auto writeNames = [&](const QString& path, unsigned namedPercent, unsigned twicePercent,
                                    const QString& club) {
            QStringList lines{QStringLiteral("Ｅカード番号,名前,所属")};
            QStringList again;
            for (qint32 number : numbers) {
                if (Next(100) >= namedPercent)
                    continue;
                lines.append(QStringLiteral("%1,選手 %2,%3 %4").arg(number).arg(number).arg(club).arg(number % 150));
                if (Next(100) < twicePercent)
                    again.append(QStringLiteral("%1,選手　%2,%3 %4").arg(number).arg(number).arg(club).arg(number % 90));
            }
            WriteCp932(path, lines + again);
        };
        // The two files are drawn independently, so about 30 % of the cards stand in both, about
        // 80 % in at least one, and the rest have no name.
        writeNames(folder + "Name.csv", 60, 3, QStringLiteral("クラブ"));
        writeNames(programFolder + "Name.csv", 50, 10, QStringLiteral("協会"));

        QStringList other;
        QStringList replacing;
        for (const clsEcardTagData& read : reads) {
            if (Next(100) >= 4)
                continue;
            // Six in ten overridden reads get one line, the others two or three, which comes to
            // about 1.6 lines per read.
            const int copies = Next(100) < 40 ? 2 + int(Next(2)) : 1;
            for (int k = 0; k < copies; ++k) {
                QString line = QStringLiteral("SpecificData: UniqueKey=") + read.UniqueKey() + u';';
                // The kind is drawn again for each copy, so a later line may carry another field
                // than the one it replaces, such as a name first and "not competing" after it.
                switch (Next(3)) {
                case 0: line += QStringLiteral("NameData=代理 %1,クラブ;").arg(read.EcardNo); break;
                case 1: line += QStringLiteral("CourseList=%1;").arg(ClassName(DrawClass())); break;
                default: line += QStringLiteral("NotCompete=True;"); break;
                }
                (k == 0 ? other : replacing).append(line);
            }
        }
        // An event of fewer than 100 lines still gets one hand-entered result.
        for (int i = 0; i < std::max(1, readLines / 100); ++i) {
            // One in ten is "DNF"; the others lie between 00:30:00 and 02:29:59.
            const QString result = Next(10) == 0 ? QStringLiteral("DNF") : Clock(1800 + int(Next(7200)));
            other.append(QStringLiteral("OtherResultData: Result=%1;CourseName=%2;NameData=手入力 %3,クラブ;")
                             .arg(result, ClassName(DrawClass()))
                             .arg(i));
        }
        // The replacing lines come after all first overrides and the hand results, so a
        // replacement finds its earlier entry far back in the file, not on the line before.
        WriteCp932(folder + "Other.txt", other + replacing);
    }

    QTemporaryDir m_root;
    // Seeded with a constant plus the line count: a size starts from the same state in each run,
    // and different sizes draw different events.
    std::mt19937 m_random;
    // The controls of each class in order, indexed from 0, without the finish.
    std::vector<std::vector<qint32>> m_classes;
    unsigned m_totalWeight = 0;
};

// ---- the libraries, as the main window holds them ----

struct EventTables
{
    explicit EventTables(const QString& programFolder)
        : names(std::make_shared<clsNameDataTable>(programFolder))
    {
    }

    // The folder's files into the tables, as the main window opens a folder.
    QStringList Load(const QString& folder)
    {
        // Returns the load's warnings, which the benchmark prints so that a load that went wrong
        // is not taken for a fast one.
        return EventFolder::Load(folder, ecardFile, *stock, *names, *courses, *other);
    }
    // Works on what Load has put into the tables and changes nothing in this struct but the
    // manager, so it can be timed several times after one load.
    void Rebuild()
    {
        manager->Rebuild(names, ctlDataFolder::DefaultPenacheckRule, courses, other, stock->TagTable().Items());
    }

    EcardFile ecardFile;
    std::shared_ptr<clsEcardTagStock> stock = std::make_shared<clsEcardTagStock>();
    std::shared_ptr<clsNameDataTable> names;
    std::shared_ptr<clsCourseDataTable> courses = std::make_shared<clsCourseDataTable>();
    std::shared_ptr<clsOtherDataTable> other = std::make_shared<clsOtherDataTable>();
    std::shared_ptr<clsResultManager> manager = std::make_shared<clsResultManager>();
};

// The decode floor of the files: per file the best of five single iconv calls, summed (ms).
double DecodeFloorMs(const QStringList& paths)
{
    // The target is the byte order in which char16_t lies in memory on a little-endian machine, so
    // the output needs no further step.
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == iconv_t(-1))
        qFatal("no CP932 in iconv");
    double total = 0;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        QByteArray bytes = file.readAll();
        // A CP932 byte yields at most one UTF-16 unit, so the output always fits. The extra unit
        // gives an empty file a valid buffer too.
        std::vector<char16_t> text(size_t(bytes.size()) + 1);
        double best = 1e300;
        // iconv moves its pointers and counts down as it goes, so they are set up afresh each
        // round; otherwise the second round would find no input left.
        for (int round = 0; round < 5; ++round) {
            char* in = bytes.data();
            size_t inLeft = size_t(bytes.size());
            char* out = reinterpret_cast<char*>(text.data());
            size_t outLeft = text.size() * sizeof(char16_t);
            // Puts the converter back into its initial state, outside the timed stretch.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const double start = ThreadCpuMs();
            const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
            // The least of the rounds is kept, not the median: a floor should hold as little
            // disturbance as possible, and the first round also pays for touching new memory.
            best = std::min(best, ThreadCpuMs() - start);
            // An incomplete decode would give too short a time and make the folder load look worse
            // against it, so the program stops instead.
            if (r == size_t(-1) || inLeft != 0)
                qFatal("iconv stopped in %s", qPrintable(path));
            // Makes the decoded text count as used, so the compiler cannot drop the work.
            benchmark::DoNotOptimize(text.data());
        }
        total += best;
    }
    iconv_close(cd);
    return total;
}

// The median CPU time of `rounds` runs of `work` (ms).
template <typename Work>
double MedianCpuMs(int rounds, Work work)
{
    // What `work` creates inside itself is also destroyed before the second clock reading, so
    // releasing the tables is part of a load's time. With two rounds the median is their mean.
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const double start = ThreadCpuMs();
        work();
        times.push_back(ThreadCpuMs() - start);
    }
    return Median(times);
}

// Each file's part of the load: CPU ms of "Ecard.txt", both "Name.csv", "Course.txt", "Other.txt".
struct FileLoadTimes
{
    // CPU milliseconds, each a median taken on its own, so the sum need not equal the time of a
    // whole folder load.
    double ecard, dataNames, programNames, courses, other;
};

FileLoadTimes LoadEachFile(const GeneratedEvent& event, int rounds)
{
    // An empty folder stands in for one of the two name sources, so that each Name.csv is timed
    // without the other. It has to exist until the last measurement is done.
    const QTemporaryDir empty;
    const QString none = empty.path() + u'/';
    FileLoadTimes t{};
    // Each round fills a new stock; with a reused one, the second round would meet the cards of
    // the first.
    t.ecard = MedianCpuMs(rounds, [&] {
        clsEcardTagStock stock;
        EcardFile().Load(event.folder, stock);
    });
    t.dataNames = MedianCpuMs(rounds, [&] { clsNameDataTable(none).OpenFolder(event.folder); });
    t.programNames = MedianCpuMs(rounds, [&] { clsNameDataTable(event.programFolder).OpenFolder(none); });
    t.courses = MedianCpuMs(rounds, [&] { clsCourseDataTable().OpenFolder(event.folder); });
    t.other = MedianCpuMs(rounds, [&] { clsOtherDataTable().OpenFolder(event.folder); });
    return t;
}

// ---- the main window offscreen ----

// Answers every box with its default button; the benchmark never waits for an operator.
class SilentPrompts : public Prompts
{
public:
    // The text is printed, cut to 120 characters, so that an unexpected box is seen in the output
    // although nobody has to answer it.
    Answer Message(const QString& text, const QString&, Icon, Buttons buttons, int defaultButton) override
    {
        std::printf("  (message: %s)\n", qPrintable(text.left(120)));
        // A default of 1 picks the first button, any other number the second: Retry and Cancel
        // with default 2 gives Cancel. Whatever is not named here is answered with Yes or No.
        switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return defaultButton == 1 ? Answer::Ok : Answer::Cancel;
        case Buttons::RetryCancel: return defaultButton == 1 ? Answer::Retry : Answer::Cancel;
        default: return defaultButton == 1 ? Answer::Yes : Answer::No;
        }
    }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString File(FileMode, const QString&, const QString&, const QString&, int) override { return QString(); }
    void Beep() override {}
};

// A reading service that delivers the card texts it is given, as a reading unit would.
class FeedingReadingService : public ReadingService
{
public:
    void Feed(qint32 cardNumber, const QString& text)
    {
        // The number is announced before the text is delivered. The receivers' queued work, if
        // any, runs in the processEvents call that follows in MeasureWindow.
        emit GettingCardData(cardNumber);
        emit GotCardData(std::make_shared<const CardData>(CardData{text}));
    }

    // From here on the answers are fixed and the actions empty, so nothing but Feed brings data
    // in. The setters keep nothing: after SetComPort(5), ComPort() is still 1.
    int ComPort() const override { return 1; }
    void SetComPort(int) override {}
    int HardwareType() const override { return 0; }
    void SetHardwareType(int) override {}
    int ConnectionStatus() const override { return 2; }
    void Connect() override {}
    void Disconnect() override {}
    void SearchSession(int) override {}
    void SearchTimestamp(DayTime, DayTime) override {}
    void SearchPackageNumber(quint32, quint32) override {}
    void CancelMtrRequest() override {}
    void ReadAsReadCardData(std::shared_ptr<const MtrData>) override {}
    void ClearMtrBuffer() override {}
    void SyncClock() override {}
    void RequestStatus() override {}
    bool IsMtrReady() const override { return false; }
    std::shared_ptr<const MtrStatusMessage> LatestStatusMessage() const override { return nullptr; }
    DayTime StatusReceivedTime() const override { return 0; }
    quint32 RecentPackageNumber() const override { return 0; }
    std::shared_ptr<const MtrData> CurrentSessionStartData() const override { return nullptr; }
    std::shared_ptr<const MtrData> PreviousSessionStartData(int) const override { return nullptr; }
    quint32 SessionStartPackageNumber(int) const override { return 0; }
    quint32 SessionEndPackageNumber(int) const override { return 0; }
    QString LastConnectError() const override { return {}; }
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // The widget is made the parent and deletes the counter with itself, so callers create it with
    // new and do not delete it.
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Counts the event before the widget handles it and then lets it through; returning true
        // here would stop the painting that is being measured.
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

struct WindowFigures
{
    double openMs = 0;
    // One wall time per card, in the order they were fed.
    std::vector<double> cardMs;
    // Taken after the last card, so it is the size of the shown class at the end of the
    // measurement.
    int shownRows = 0;
    // Cards after which the grid was painted (one below the rows in view changes none of them).
    int gridPaints = 0;
};

WindowFigures MeasureWindow(GeneratedEvent& event, int cards)
{
    // Declared before the window and so destroyed after it; the settings folder is still there
    // while the window closes.
    const QTemporaryDir settings;
    // Held here and by the factory, so that Feed speaks through the same object that the window's
    // library listens to.
    auto service = std::make_shared<FeedingReadingService>();
    MainServices services;
    services.ProgramFolder = event.programFolder;
    services.RegistryFile = settings.path() + "/Registry.ini";
    services.AppDataFolder = settings.path() + "/appdata/";
    services.UserPrompts = std::make_shared<SilentPrompts>();
    services.ReadingServiceFactory = [service] { return std::make_shared<KestrunLibrary>(service); };
    services.NetworkPort = 0;
    frmMain window(std::move(services));
    window.show();
    // Lets the first painting of the empty window finish, so that it does not count as part of
    // opening the folder.
    QApplication::processEvents();

    WindowFigures figures;
    // Found by object name; a renamed widget gives a null pointer, which the counter below would
    // use.
    auto* counter = window.findChild<QLabel*>("lblEcardCount");
    const PaintCounter* countPaints = new PaintCounter(counter);
    const double openStart = WallMs();
    window.pnlFolder()->SelectFolder(event.folder);
    // Painting is queued by Qt, not done on the spot. Without this call the time would end before
    // anything is seen.
    QApplication::processEvents();
    figures.openMs = WallMs() - openStart;
    // Without a paint the time covers the load alone, so the output says so.
    if (countPaints->count == 0)
        std::printf("  (the folder's counter was not painted)\n");

    // The largest class, chosen as the operator does.
    int largest = 0;
    // Lists count from 1 and the box's rows from 0: if list 7 is the longest, `largest` becomes 6.
    // On a tie the earlier class stays.
    for (int c = 1; c <= window.CourseDataTable()->CourseCount(); ++c)
        if (window.ResultManager()->ResultList(c)->Count() > window.ResultManager()->ResultList(largest + 1)->Count())
            largest = c - 1;
    auto* classes = window.findChild<QComboBox*>("cboCourseList");
    classes->setCurrentIndex(largest);
    // Qt sends `activated` for a user's choice but not for setCurrentIndex, so it is sent by hand
    // for the window to react as it would to the operator.
    emit classes->activated(largest);
    QApplication::processEvents();
    auto* grid = window.findChild<QTableWidget*>("grdResult");
    // A table paints its cells in the viewport, so the filter goes there; on the table itself it
    // would miss them.
    const PaintCounter* gridPaints = new PaintCounter(grid->viewport());

    // Leads from the shown name back to the generator's index, so that the new cards are runs of
    // the class in view and the grid has cause to change. An unknown name falls back to class 0.
    const int courseIndex = [&] {
        for (int c = 0; c < ClassCount; ++c)
            if (GeneratedEvent::ClassName(c) == classes->itemText(largest))
                return c;
        return 0;
    }();
    for (int k = 0; k < cards; ++k) {
        const qint32 number = 900000 + k;
        // The text is made before the clock starts, so generating it is not part of the card's
        // time.
        const QString text = event.CardText(courseIndex, number, 22 * 3600 + k);
        const int paintsBefore = gridPaints->count;
        const double start = WallMs();
        service->Feed(number, text);
        QApplication::processEvents();
        figures.cardMs.push_back(WallMs() - start);
        // Adds one per card at most, however many paint events it caused, so the figure compares
        // directly with the number of cards.
        figures.gridPaints += gridPaints->count > paintsBefore ? 1 : 0;
    }
    figures.shownRows = grid->rowCount();
    return figures;
}

void PrintTarget(const char* name, double measured, const char* unit, double limit)
{
    // The limits are upper bounds, so a ratio up to 1 meets the target: 0.2 against 0.25 prints
    // 0.800.
    std::printf("target %s measured %.3f %s limit %g ratio %.3f\n", name, measured, unit, limit, measured / limit);
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is made, which picks the platform. A platform chosen from
    // outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir settingsDir;
    // Keeps the run away from the user's own settings; like the platform, it is set before any
    // window or library object exists.
    qputenv("TARVEL2_SETTINGS_DIR", settingsDir.path().toUtf8());
    QApplication app(argc, argv);
    // Each line appears as soon as it is complete, even when the output goes to a file, so the
    // progress is not lost if a fatal error ends the run.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    const int sizes[] = {1000, 10000, 100000};
    // Belongs to `sizes` by index, as do the two arrays below. The large sizes get fewer rounds
    // because each takes long.
    const int rounds[] = {9, 3, 2};
    // Entry 0 stays zero: single files are timed from the second size on, which is all the
    // linearity lines read.
    FileLoadTimes fileTimes[3]{};
    int stocked[3]{};
    // These figures and `window` are filled at the size of 100,000; without that size the target
    // lines would print zeros.
    double loadVsDecode = 0, rebuildPerCheckUs = 0, memoryPerReadKb = 0;
    double newCardMedian = 0;
    WindowFigures window;

    std::printf("Event: %d classes (even ones 4-13 controls, odd ones 18-32), best-class rule; noise as the "
                "source states.\n",
                ClassCount);
    for (int s = 0; s < 3; ++s) {
        const int n = sizes[s];
        std::printf("\n== %d card lines ==\n", n);
        double start = WallMs();
        // Lives for one turn of the loop, so the files of one size are deleted before the next is
        // written.
        auto event = std::make_unique<GeneratedEvent>(n);
        std::printf("generated in %.0f ms\n", WallMs() - start);

        // Memory first, on a heap that holds nothing of the earlier sizes.
        double residentBeforeKb = 0, peakKb = 0;
        bool peakReset = false;
        if (n == 100000) {
            // Returns freed pages to the system. Left in place they would count as resident before
            // the load, be reused by it and hide part of its growth.
            malloc_trim(0);
            // The order matters: reset the peak, note the current size, then load. The difference
            // at the end is then the growth due to the tables.
            peakReset = ResetPeakResident();
            residentBeforeKb = StatusKb("VmRSS");
            EventTables tables(event->programFolder);
            tables.Load(event->folder);
            tables.Rebuild();
            // The high-water mark also holds what was needed just for a moment, such as buffers
            // during the load. These tables are released at the end of the block, before the
            // timings start.
            peakKb = StatusKb("VmHWM");
        }

        const double decodeMs = DecodeFloorMs(event->Paths());
        qint64 bytes = 0;
        for (const QString& path : event->Paths())
            bytes += QFileInfo(path).size();
        QStringList warnings;
        // Building and releasing the tables is part of the time. Each round overwrites the
        // warnings, so those of the last one are printed.
        const double loadMs = MedianCpuMs(rounds[s], [&] {
            EventTables tables(event->programFolder);
            warnings = tables.Load(event->folder);
        });
        if (!warnings.isEmpty())
            std::printf("  (load warnings: %s)\n", qPrintable(warnings.join(" / ")));

        // One more load, untimed, whose tables stay for the rebuild, the counts and, at the
        // largest size, the new cards.
        EventTables tables(event->programFolder);
        tables.Load(event->folder);
        stocked[s] = int(tables.stock->TagTable().Count());
        const double rebuildMs = MedianCpuMs(rounds[s], [&] { tables.Rebuild(); });
        // One check is one read against one class. With 100,000 reads and 40 classes that is 4
        // million, so a rebuild of 1000 ms comes to 0.25 µs each.
        const double checks = double(stocked[s]) * tables.courses->CourseCount();
        std::printf("files: %.1f MB in 5 files; stocked reads %d; names %lld; overrides and hand results in "
                    "Other.txt; result lines %lld\n",
                    double(bytes) / 1e6, stocked[s], qint64(tables.names->NameDataTable().Count()),
                    qint64(tables.manager->ResultDataList().Count()));
        std::printf("decode floor (one iconv call per file): %.2f ms\n", decodeMs);
        std::printf("folder load (EventFolder::Load): %.1f ms = %.2f x the decode floor\n", loadMs, loadMs / decodeMs);
        std::printf("full rebuild: %.1f ms = %.3f µs per read × class check\n", rebuildMs, rebuildMs * 1e3 / checks);
        if (s >= 1) {
            // Has to run before the new cards below, which lengthen Ecard.txt and would distort
            // the linearity figures.
            fileTimes[s] = LoadEachFile(*event, rounds[s]);
            const FileLoadTimes& t = fileTimes[s];
            std::printf("file loads: Ecard.txt %.1f ms, Name.csv (data folder) %.1f ms, Name.csv (program folder) "
                        "%.1f ms, Course.txt %.2f ms, Other.txt %.1f ms\n",
                        t.ecard, t.dataNames, t.programNames, t.courses, t.other);
        }

        if (n == 100000) {
            loadVsDecode = loadMs / decodeMs;
            rebuildPerCheckUs = rebuildMs * 1e3 / checks;
            // Divided by the reads in the stock, not by the lines of the file; names, courses and
            // results are in the growth and so are shared out over the reads.
            memoryPerReadKb = (peakKb - residentBeforeKb) / stocked[s];
            std::printf("memory: resident before the load %.1f MB, peak after load and rebuild %.1f MB%s\n",
                        residentBeforeKb / 1024, peakKb / 1024,
                        peakReset ? "" : " (the peak could not be reset: it includes the earlier sizes)");

            // New cards through the libraries, as the main window's card road calls them.
            std::vector<double> roadMs, appendMs;
            for (int k = 0; k < 200; ++k) {
                const qint32 number = 800000 + k;
                const QString text = event->CardText(event->DrawClass(), number, 21 * 3600 + k);
                // The CPU time is taken in two stretches, before and after the append, and added
                // up, so writing the file does not enter the figure.
                double t0 = ThreadCpuMs();
                auto read = std::make_shared<clsEcardTagData>();
                read->RegnlyFormat(text);
                bool hasRead = false;
                std::shared_ptr<const clsEcardTagStock::TagList> sameNumber;
                tables.stock->Add2(read, hasRead, sameNumber);
                double road = ThreadCpuMs() - t0;

                const double w0 = WallMs();
                // Really lengthens the event's file, so the window measured further down opens a
                // folder with these cards in it. Wall time is used because the sync is mostly
                // waiting.
                tables.ecardFile.Append(event->folder, read);
                appendMs.push_back(WallMs() - w0);

                t0 = ThreadCpuMs();
                // An override's name goes before the name lists, which are asked by card number
                // only when the override has none.
                const auto specific = tables.other->SpecificData(read->UniqueKey());
                auto name = specific && specific->NameData ? specific->NameData : tables.names->NameData(read->EcardNo);
                benchmark::DoNotOptimize(name);
                // A card that the stock already knew brings no new result, so adding and
                // refreshing are skipped for it.
                if (!hasRead) {
                    benchmark::DoNotOptimize(tables.manager->Add(read));
                    tables.manager->RefreshChanged();
                }
                roadMs.push_back(road + ThreadCpuMs() - t0);
            }
            newCardMedian = Median(roadMs);
            std::printf("new card, libraries (parse, stock, name, results): median %.3f ms, mean %.3f ms; the "
                        "append to Ecard.txt with its sync apart: median %.3f ms (wall)\n",
                        newCardMedian, Mean(roadMs), Median(appendMs));

            start = WallMs();
            // Runs after the library figures are taken, because the window works on the same
            // folder and receives cards of its own.
            window = MeasureWindow(*event, 50);
            std::printf("main window: opens the folder until painted %.0f ms; a new card until the grid is painted "
                        "(class of %d rows shown, the grid repainted after %d of %zu): median %.2f ms, mean %.2f ms (wall, "
                        "with the append's sync)\n",
                        window.openMs, window.shownRows, window.gridPaints, window.cardMs.size(),
                        Median(window.cardMs), Mean(window.cardMs));
        }
    }

    std::printf("\n== linearity: per-read load time at 100k / at 10k (limit 1.5) ==\n");
    const auto linear = [&](const char* name, double t10, double t100) {
        // Compares times per stocked read: 20 ms for 9,800 reads and 240 ms for 98,000 give 1.2,
        // where exactly linear growth gives 1.
        const double ratio = (t100 / stocked[2]) / (t10 / stocked[1]);
        std::printf("load %s 10k %.2f ms 100k %.2f ms per-read ratio %.2f limit 1.5 %s\n", name, t10, t100, ratio,
                    ratio <= 1.5 ? "met" : "not met");
    };
    linear("Ecard.txt", fileTimes[1].ecard, fileTimes[2].ecard);
    linear("Name.csv(data)", fileTimes[1].dataNames, fileTimes[2].dataNames);
    linear("Name.csv(program)", fileTimes[1].programNames, fileTimes[2].programNames);
    // This file has 40 lines at each size, so its time hardly grows and its ratio should come out
    // far below 1.
    linear("Course.txt", fileTimes[1].courses, fileTimes[2].courses);
    linear("Other.txt", fileTimes[1].other, fileTimes[2].other);

    std::printf("\n");
    PrintTarget("rebuild_per_check", rebuildPerCheckUs, "µs", 0.25);
    PrintTarget("folder_load_vs_decode", loadVsDecode, "times", 5);
    PrintTarget("new_card_libraries", newCardMedian, "ms", 1);
    PrintTarget("new_card_window", Median(window.cardMs), "ms", 5);
    PrintTarget("open_folder_window", window.openMs / 1e3, "s", 3);
    PrintTarget("memory_per_read", memoryPerReadKb, "kB", 1);
    // A missed target does not change the exit code; whoever runs this has to read the target
    // lines.
    return 0;
}
