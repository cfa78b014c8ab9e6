// Loads and ranks a synthetic event of 10,000 card reads and 100 classes of 5 to 30 controls:
// the folder load against the bare read-and-decode of its files, the full rebuild of the results
// and the addition of one new read.
#include "Cp932Codec.h"
#include "DataTextFile.h"
#include "clsCourseDataTable.h"
#include "clsEcardTagStock.h"
#include "clsNameDataTable.h"
#include "clsOtherDataTable.h"
#include "clsResultManager.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int ReadCount = 10000;
constexpr int ClassCount = 100;
constexpr int FinishCode = 240;
const QString EventDay = QStringLiteral("25/12/02");

struct SyntheticEvent
{
    QTemporaryDir dir;
    std::vector<std::vector<qint32>> courses; // control codes of each class
    std::mt19937 random{20251202};
    int readsMade = 0;

    SyntheticEvent()
    {
        QStringList courseLines;
        std::vector<qint32> codes(FinishCode - 31);
        std::iota(codes.begin(), codes.end(), 31);
        for (int c = 0; c < ClassCount; ++c) {
            std::shuffle(codes.begin(), codes.end(), random);
            const int controls = 5 + c % 26;
            courses.emplace_back(codes.begin(), codes.begin() + controls);
            QString line = QString("K%1,0").arg(c + 1, 3, 10, QChar('0'));
            for (qint32 code : courses.back())
                line += QString(",%1").arg(code);
            courseLines.append(line + QString(",%1").arg(FinishCode));
        }
        Write("Course.txt", courseLines);

        QStringList cards;
        for (int i = 0; i < ReadCount; ++i)
            cards.append(NextCardLine());
        Write("Ecard.txt", cards);

        QStringList names{QStringLiteral("Ｅカード番号,名前,所属")};
        for (int i = 0; i < ReadCount; i += 5)
            for (int j = i; j < i + 4; ++j)
                names.append(QString("%1,選手 %2,クラブ %3").arg(CardNumber(j)).arg(j).arg(j % 150));
        Write("Name.csv", names);

        QStringList other;
        for (int i = 0; i < 200; ++i) {
            clsEcardTagData read;
            read.RegnlyFormat(cards[i * 37]);
            QString line = "SpecificData: UniqueKey=" + read.UniqueKey() + ";";
            if (i % 3 == 0)
                line += QString("NameData=代理 %1,クラブ;").arg(i);
            if (i % 3 == 1)
                line += QString("CourseList=K%1;").arg(i % ClassCount + 1, 3, 10, QChar('0'));
            if (i % 3 == 2)
                line += "NotCompete=True;";
            other.append(line);
        }
        for (int i = 0; i < 100; ++i)
            other.append(QString("OtherResultData: Result=%1;CourseName=K%2;NameData=手入力 %3,クラブ;")
                             .arg(i % 10 == 0 ? QString("DNF") : QString("1:%1:00").arg(10 + i % 50))
                             .arg(i % ClassCount + 1, 3, 10, QChar('0'))
                             .arg(i));
        Write("Other.txt", other);
    }

    QString Folder() const { return dir.path(); }
    QString FilePath(const QString& name) const { return QDir(dir.path()).filePath(name); }

    static qint32 CardNumber(int index) { return 100000 + index; }

    void Write(const QString& name, const QStringList& lines) const
    {
        QFile file(FilePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(name));
        file.write(Cp932::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    // The extended text line of the next read: most a correct run of one class, some with a
    // missed or an extra punch, each read a second later than the one before.
    QString NextCardLine()
    {
        const int index = readsMade++;
        std::vector<qint32> controls = courses[size_t(index % ClassCount)];
        const int variant = index % 10;
        if (variant == 7)
            controls.erase(controls.begin() + int(random() % controls.size()));
        if (variant == 8)
            controls.insert(controls.begin() + int(random() % controls.size()), qint32(31 + random() % 200));

        const int readSeconds = 10 * 3600 + index;
        QString line = QString("%1 %2:%3:%4, [%5] Card No. (%6), (2020,Week 12), 0, 00:00:00")
                           .arg(EventDay)
                           .arg(readSeconds / 3600 % 24, 2, 10, QChar('0'))
                           .arg(readSeconds / 60 % 60, 2, 10, QChar('0'))
                           .arg(readSeconds % 60, 2, 10, QChar('0'))
                           .arg(QString(24, QChar(' ')))
                           .arg(CardNumber(index));
        int seconds = 0;
        auto entry = [&](qint32 code) {
            seconds += 30 + int(random() % 300);
            line += QString(", %1, %2:%3:%4")
                        .arg(code)
                        .arg(seconds / 3600, 2, 10, QChar('0'))
                        .arg(seconds / 60 % 60, 2, 10, QChar('0'))
                        .arg(seconds % 60, 2, 10, QChar('0'));
        };
        for (qint32 code : controls)
            entry(code);
        entry(FinishCode);
        entry(clsEcardTagData::ReadingUnitCode);
        return line + QLatin1Char(';');
    }
};

SyntheticEvent& Event()
{
    static SyntheticEvent event;
    return event;
}

// The data objects of the main window, filled the way a folder open fills them.
struct EventData
{
    std::shared_ptr<clsEcardTagStock> stock = std::make_shared<clsEcardTagStock>();
    std::shared_ptr<clsNameDataTable> names;
    std::shared_ptr<clsCourseDataTable> courses = std::make_shared<clsCourseDataTable>();
    std::shared_ptr<clsOtherDataTable> other = std::make_shared<clsOtherDataTable>();
    clsResultManager manager;

    explicit EventData(const QString& folder)
        : names(std::make_shared<clsNameDataTable>(QDir(folder).filePath("app")))
    {
        names->OpenFolder(folder);
        const std::optional<QStringList> lines = DataTextFile::ReadLines(QDir(folder).filePath("Ecard.txt"));
        for (const QString& line : lines.value_or(QStringList())) {
            auto read = std::make_shared<clsEcardTagData>();
            read->RegnlyFormat(line);
            if (read->IsValid())
                stock->Add(read);
        }
        courses->OpenFolder(folder);
        other->OpenFolder(folder);
    }

    void RefreshData()
    {
        manager.Rebuild(names, clsResultManager::RuleBestClass, courses, other, stock->TagTable().Items());
    }
};

const QStringList FileNames = {"Ecard.txt", "Name.csv", "Course.txt", "Other.txt"};

void BM_BareReadAndDecode(benchmark::State& state)
{
    const SyntheticEvent& event = Event();
    qint64 bytes = 0;
    for (auto _ : state) {
        for (const QString& name : FileNames) {
            QFile file(event.FilePath(name));
            file.open(QIODevice::ReadOnly);
            const QByteArray raw = file.readAll();
            bytes += raw.size();
            QString text = Cp932::Decode(raw);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_BareReadAndDecode)->Unit(benchmark::kMillisecond);

void BM_LoadFolder(benchmark::State& state)
{
    const SyntheticEvent& event = Event();
    for (auto _ : state) {
        EventData data(event.Folder());
        benchmark::DoNotOptimize(data.stock->TagTable().Count());
        state.PauseTiming(); // freeing the tables is no part of the load
        { EventData gone = std::move(data); }
        state.ResumeTiming();
    }
    EventData data(event.Folder());
    state.counters["reads"] = data.stock->TagTable().Count();
    state.counters["classes"] = data.courses->CourseCount();
}
BENCHMARK(BM_LoadFolder)->Unit(benchmark::kMillisecond);

// The parts of the load, to see where its time goes.
void BM_LoadCardFile(benchmark::State& state)
{
    const QString path = Event().FilePath("Ecard.txt");
    for (auto _ : state) {
        clsEcardTagStock stock;
        for (const QString& line : DataTextFile::ReadLines(path).value_or(QStringList())) {
            auto read = std::make_shared<clsEcardTagData>();
            read->RegnlyFormat(line);
            if (read->IsValid())
                stock.Add(read);
        }
        benchmark::DoNotOptimize(stock.TagTable().Count());
    }
}
BENCHMARK(BM_LoadCardFile)->Unit(benchmark::kMillisecond);

void BM_ReadCardFileLines(benchmark::State& state)
{
    const QString path = Event().FilePath("Ecard.txt");
    for (auto _ : state)
        benchmark::DoNotOptimize(DataTextFile::ReadLines(path));
}
BENCHMARK(BM_ReadCardFileLines)->Unit(benchmark::kMillisecond);

void BM_LoadNameFiles(benchmark::State& state)
{
    const QString folder = Event().Folder();
    for (auto _ : state) {
        clsNameDataTable names(QDir(folder).filePath("app"));
        names.OpenFolder(folder);
        benchmark::DoNotOptimize(names.NameDataTable().Count());
    }
}
BENCHMARK(BM_LoadNameFiles)->Unit(benchmark::kMillisecond);

void BM_FullRebuild(benchmark::State& state)
{
    EventData data(Event().Folder());
    for (auto _ : state)
        data.RefreshData();
    const double checks = double(data.stock->TagTable().Count()) * data.courses->CourseCount();
    state.counters["per_check"] =
        benchmark::Counter(checks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["lines"] = data.manager.ResultDataList().Count();
}
BENCHMARK(BM_FullRebuild)->Unit(benchmark::kMillisecond);

void BM_AddOneRead(benchmark::State& state)
{
    SyntheticEvent& event = Event();
    EventData data(event.Folder());
    data.RefreshData();
    std::vector<std::shared_ptr<clsEcardTagData>> fresh;
    for (int i = 0; i < 2000; ++i) {
        auto read = std::make_shared<clsEcardTagData>();
        read->RegnlyFormat(event.NextCardLine());
        fresh.push_back(read);
    }
    size_t next = 0;
    for (auto _ : state) {
        std::shared_ptr<clsEcardTagData> read = fresh[next++ % fresh.size()];
        bool hasRead = false;
        std::shared_ptr<const clsEcardTagStock::TagList> ofNumber;
        data.stock->Add2(read, hasRead, ofNumber);
        benchmark::DoNotOptimize(data.manager.Add(read));
        data.manager.Refresh();
    }
}
BENCHMARK(BM_AddOneRead)->Unit(benchmark::kMillisecond)->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
