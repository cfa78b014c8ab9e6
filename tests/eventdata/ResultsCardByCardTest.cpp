// Results built card by card, as the main window adds each new read, against a full rebuild of
// the same reads: the same lines, ranks and order keys in every class.
#include "clsEcardTagStock.h"
#include "clsResultManager.h"

#include "ResultTestFiles.h"
#include "ScriptedPrompts.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

// A: 3 controls; B: the same and two more; C: 2 other controls; D: 1 control; all finish at 100.
const QStringList kClasses = {
    "A,0,31,32,33,100",
    "B,0,31,32,33,34,35,100",
    "C,0,41,42,100",
    "D,0,31,100",
};
const std::vector<qint32> kRunA = {31, 32, 33};
const std::vector<qint32> kRunB = {31, 32, 33, 34, 35};
const std::vector<qint32> kRunC = {41, 42};

// The reads in the order the cards came in: repeats of a card, an exact repeat of a read, equal
// running times, missed controls, a read without finish.
std::vector<std::shared_ptr<clsEcardTagData>> Reads()
{
    return {
        MakeRun(1, "25/12/02 10:00:01", kRunA, 1800),
        MakeRun(2, "25/12/02 10:00:02", kRunB, 1800),
        MakeRun(3, "25/12/02 10:00:03", kRunC, 2000),
        MakeRun(1, "25/12/02 10:05:00", kRunA, 1750),          // card 1 read again, another run
        MakeRun(1, "25/12/02 10:00:01", kRunA, 1800),          // the first read once more
        MakeRun(4, "25/12/02 10:06:00", {31, 33}, 1700),       // 32 missed
        MakeRun(5, "25/12/02 10:07:00", kRunB, 1900, 0),       // no finish
        MakeRun(6, "25/12/02 10:08:00", kRunB, 1900),          // not competing
        MakeRun(7, "25/12/02 10:09:00", kRunA, 1800),          // its override is replaced
        MakeRun(8, "25/12/02 10:10:00", {31, 32, 33, 34}, 2100), // B: last control missed
        MakeRun(9, "25/12/02 10:11:00", {31}, 600),
        MakeRun(3, "25/12/02 10:12:00", kRunC, 1950),
    };
}

// Overrides (card 3's first read restricted to a class written in lower case; card 7's first
// override replaced by a second), a not-competing read, a name override, and hand-entered results
// equal to card results, a DNF, a P, a result of an unknown class.
QStringList OtherLines(const std::vector<std::shared_ptr<clsEcardTagData>>& reads)
{
    return {
        "SpecificData: UniqueKey=" + reads[2]->UniqueKey() + ";CourseList=a;",
        "SpecificData: UniqueKey=" + reads[7]->UniqueKey() + ";NotCompete=True;",
        "SpecificData: UniqueKey=" + reads[8]->UniqueKey() + ";NameData=代理,クラブ;",
        "SpecificData: UniqueKey=" + reads[8]->UniqueKey() + ";CourseList=B,C;",
        "SpecificData: UniqueKey=" + reads[10]->UniqueKey() + ";NameData=名前,所属;",
        "OtherResultData: Result=0:30:00;CourseName=A;NameData=手入力 1,X;",
        "OtherResultData: Result=0:30:00;CourseName=D;NameData=手入力 2,X;NotCompete=True;",
        "OtherResultData: Result=dnf;CourseName=B;NameData=手入力 3,X;",
        "OtherResultData: Result=P1;CourseName=A;NameData=手入力 4,X;",
        "OtherResultData: Result=0:29:10;CourseName=Z;NameData=手入力 5,X;",
    };
}

struct Event
{
    std::shared_ptr<clsCourseDataTable> courses;
    std::shared_ptr<clsNameDataTable> names;
    std::shared_ptr<clsOtherDataTable> other;
};

struct CardByCardCase
{
    const char* name;
    qint32 rule;
    int loaded; // reads in the folder when it is opened; the others come in one at a time
};

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Names a line the same way in both managers: card lines share their read objects.
QString Identity(const clsResultData& line)
{
    if (const auto tag = line.TagData())
        return QString("card %1").arg(quintptr(tag.get()));
    return "hand " + line.Result + " " + line.RunnerName();
}

std::vector<std::shared_ptr<clsResultData>> Lines(const clsResultManager& manager, int courseID)
{
    std::vector<std::shared_ptr<clsResultData>> out;
    const auto list = manager.ResultList(courseID);
    EXPECT_TRUE(list);
    if (list)
        for (int i = 1; i <= list->Count(); ++i)
            out.push_back(list->ObjectItem<clsResultData>(i));
    return out;
}

QStringList IdentitiesOf(const std::vector<std::shared_ptr<clsResultData>>& lines, bool cardLines)
{
    QStringList out;
    for (const auto& line : lines)
        if (bool(line->TagData()) == cardLines)
            out.append(Identity(*line));
    return out;
}

// The class's lines agree: the same order keys place by place, the same card lines in the same
// order and the same hand lines in the same order (so the two kinds may only trade places among
// equal keys), and each line with the same result, rank and checks.
void ExpectSameClass(const clsResultManager& built, const clsResultManager& rebuilt, int courseID)
{
    SCOPED_TRACE(testing::Message() << "class " << courseID);
    const auto mine = Lines(built, courseID);
    const auto theirs = Lines(rebuilt, courseID);
    ASSERT_EQ(mine.size(), theirs.size());
    for (size_t i = 0; i < mine.size(); ++i)
        EXPECT_TRUE(SameBits(mine[i]->ResultListOrderKey, theirs[i]->ResultListOrderKey)) << "place " << i + 1;
    EXPECT_EQ(IdentitiesOf(mine, true), IdentitiesOf(theirs, true));
    EXPECT_EQ(IdentitiesOf(mine, false), IdentitiesOf(theirs, false));

    std::map<QString, std::shared_ptr<clsResultData>> byIdentity;
    for (const auto& line : theirs)
        byIdentity[Identity(*line)] = line;
    for (const auto& line : mine) {
        const auto& other = byIdentity[Identity(*line)];
        ASSERT_TRUE(other) << Identity(*line).toStdString();
        SCOPED_TRACE(Identity(*line).toStdString());
        EXPECT_EQ(line->Rank, other->Rank);
        EXPECT_EQ(line->Result, other->Result);
        EXPECT_EQ(line->IsNotQualify, other->IsNotQualify);
        EXPECT_EQ(line->IsNotCompete(), other->IsNotCompete());
        EXPECT_EQ(line->RunnerName(), other->RunnerName());
        const auto checker = line->PenaChecker();
        if (!checker)
            continue;
        // The manager's checkers, reused from class to class, against a fresh one.
        clsEcardPenaChecker fresh;
        fresh.SetTagData(checker->TagData());
        fresh.SetCourseData(checker->CourseData());
        fresh.Execute();
        EXPECT_EQ(checker->PenaCheckResult, fresh.PenaCheckResult);
        EXPECT_EQ(checker->PenaCheckStatus, fresh.PenaCheckStatus);
        for (int p = 0; p <= clsEcardCourseData::MaxPosition; ++p) {
            EXPECT_EQ(checker->PostChecked(p), fresh.PostChecked(p)) << "position " << p;
            EXPECT_EQ(checker->PostTime(p), fresh.PostTime(p)) << "position " << p;
        }
    }
}

class ResultsCardByCard : public ::testing::Test
{
protected:
    Event Open(const std::vector<std::shared_ptr<clsEcardTagData>>& reads)
    {
        EXPECT_TRUE(dir.isValid());
        WriteCp932Lines(FilePath("Course.txt"), kClasses);
        WriteCp932Lines(FilePath("Name.csv"), {"Ｅカード番号,名前,所属", "1,選手 1,クラブ", "2,選手 2,クラブ",
                                               "4,選手 4,クラブ", "1,選手 1 改,クラブ"});
        WriteCp932Lines(FilePath("Other.txt"), OtherLines(reads));
        Event event;
        event.courses = std::make_shared<clsCourseDataTable>(&prompts);
        event.courses->OpenFolder(dir.path());
        event.names = std::make_shared<clsNameDataTable>(FilePath("app"), &prompts);
        event.names->OpenFolder(dir.path());
        event.other = std::make_shared<clsOtherDataTable>(&prompts);
        event.other->OpenFolder(dir.path());
        EXPECT_EQ(event.courses->CourseCount(), 4);
        return event;
    }

    QString FilePath(const QString& name) const { return QDir(dir.path()).filePath(name); }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(ResultsCardByCard, EachNewCardGivesWhatAFullRebuildGives)
{
    const std::vector<CardByCardCase> cases = {
        {"best class, every card after an empty open", clsResultManager::RuleBestClass, 0},
        {"best class, half the cards in the folder", clsResultManager::RuleBestClass, 6},
        {"every class", clsResultManager::RuleEveryClass, 3},
        {"only OK", 0, 5},
        {"all but DNQ, every card after an empty open", 98, 0},
        {"up to two missed", 2, 8},
        {"every card in the folder", clsResultManager::RuleEveryClass, 12},
    };
    const auto reads = Reads();
    const Event event = Open(reads);
    for (const CardByCardCase& c : cases) {
        SCOPED_TRACE(c.name);

        clsEcardTagStock allStock;
        for (auto read : reads)
            allStock.Add(read);
        ASSERT_EQ(allStock.TagTable().Count(), int(reads.size()) - 1);
        clsResultManager rebuilt;
        rebuilt.Rebuild(event.names, c.rule, event.courses, event.other, allStock.TagTable().Items());

        // The folder's cards, then each further card as the main window takes it.
        clsEcardTagStock stock;
        for (int i = 0; i < c.loaded; ++i) {
            auto read = reads[size_t(i)];
            stock.Add(read);
        }
        clsResultManager built;
        built.Rebuild(event.names, c.rule, event.courses, event.other, stock.TagTable().Items());
        for (size_t i = size_t(c.loaded); i < reads.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "card " << i + 1);
            auto read = reads[i];
            bool hasRead = false;
            std::shared_ptr<const clsEcardTagStock::TagList> ofNumber;
            stock.Add2(read, hasRead, ofNumber);
            if (hasRead)
                continue;
            const clsResultManager::ResultCollection made = built.Add(read);
            std::set<qint32> joined;
            for (const auto& line : made.Items())
                joined.insert(line->CourseData()->CourseNumber());
            const std::vector<qint32> ranked = built.RefreshChanged();
            EXPECT_EQ(std::set<qint32>(ranked.begin(), ranked.end()), joined);
            EXPECT_TRUE(std::is_sorted(ranked.begin(), ranked.end()));
        }
        EXPECT_TRUE(built.RefreshChanged().empty());

        for (int courseID = 1; courseID <= event.courses->CourseCount(); ++courseID)
            ExpectSameClass(built, rebuilt, courseID);
        ASSERT_EQ(built.ResultDataList().Count(), rebuilt.ResultDataList().Count());
        for (const auto& read : allStock.TagTable().Items()) {
            SCOPED_TRACE(read->UniqueKey().toStdString());
            QStringList mine, theirs;
            for (const auto& line : built.ResultDataListOfEcard(read->UniqueKey()).Items())
                mine.append(line->CourseData()->CourseName());
            for (const auto& line : rebuilt.ResultDataListOfEcard(read->UniqueKey()).Items())
                theirs.append(line->CourseData()->CourseName());
            EXPECT_EQ(mine, theirs);
            EXPECT_EQ(built.ResultDataListOfEcardAll(read->EcardNo).Count(),
                      rebuilt.ResultDataListOfEcardAll(read->EcardNo).Count());
        }
    }
}

TEST_F(ResultsCardByCard, ReadLookupsGiveOnlyTheLinesOfThatRead)
{
    // Cards 6, 16, 716 and 7716 read at the same moment: each key ends with the shorter numbers.
    const QString at = "25/12/02 10:00:00";
    const std::vector<std::shared_ptr<clsEcardTagData>> reads = {
        MakeRun(6, at, kRunA, 1800), MakeRun(16, at, kRunA, 1801), MakeRun(716, at, kRunA, 1802),
        MakeRun(7716, at, kRunA, 1803), MakeRun(7716, at, kRunB, 1804), MakeRun(16, "25/12/02 10:30:00", kRunC, 1805),
    };
    const Event event = Open(Reads());
    clsResultManager manager;
    manager.Rebuild(event.names, clsResultManager::RuleEveryClass, event.courses, event.other, reads);

    const auto ofKey = [&](const QString& key) {
        std::vector<const clsEcardTagData*> tags;
        for (const auto& line : manager.ResultDataListOfEcard(key).Items())
            tags.push_back(line->TagData().get());
        return tags;
    };
    const auto times = [](const std::shared_ptr<clsEcardTagData>& read, int count) {
        return std::vector<const clsEcardTagData*>(size_t(count), read.get());
    };
    // Two reads of card 7716 share the key; their lines come in creation order.
    std::vector<const clsEcardTagData*> both = times(reads[3], 4);
    const auto second = times(reads[4], 4);
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(ofKey(reads[3]->UniqueKey()), both);
    EXPECT_EQ(ofKey(reads[1]->UniqueKey()), times(reads[1], 4));
    EXPECT_EQ(ofKey(reads[0]->UniqueKey()), times(reads[0], 4));
    EXPECT_TRUE(ofKey("6").empty());
    EXPECT_TRUE(ofKey("").empty());
    EXPECT_TRUE(ofKey(reads[0]->UniqueKey() + "0").empty());

    EXPECT_EQ(manager.ResultDataListOfEcardAll(16).Count(), 8);
    EXPECT_EQ(manager.ResultDataListOfEcardAll(7716).Count(), 8);
    EXPECT_EQ(manager.ResultDataListOfEcardAll(77).Count(), 0);
    // Hand-entered results belong to no read.
    EXPECT_EQ(manager.ResultDataListOfEcardAll(0).Count(), 0);
}
