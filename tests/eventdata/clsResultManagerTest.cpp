/*
 * Files card reads and hand-entered results through clsResultManager and checks the classes,
 * result text, order key and place that come out. A test first writes Name.csv or Other.txt if it
 * needs them, calls Open to load the tables from the temporary folder, then Rebuild to hand them
 * to the manager with a rule and a first batch of reads. Later results go in through Add or
 * AddOtherResultData, with Refresh before the class list is read again.
 */
#include "clsResultManager.h"

#include "ResultTestFiles.h"
#include "ScriptedPrompts.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

// A: 5 controls; B and B2: the same 8 controls; C: 2 controls; all finish at unit 100.
const QStringList kClasses = {
    "A,0,31,32,33,39,35,100",
    "B,0,31,32,33,41,42,43,34,35,100",
    "B2,0,31,32,33,41,42,43,34,35,100",
    "C,0,51,52,100",
    "E,0,31,100",
};
// B and B2 also want 41, 42, 43 and 34, which this run lacks: four missed controls, so P4.
const std::vector<qint32> kRunA = {31, 32, 33, 39, 35};              // A OK, B P4, C DNF
// Only 39 is missing for A, so P1; the extra units 41, 42, 43 and 34 do not count against it.
const std::vector<qint32> kRunB = {31, 32, 33, 41, 42, 43, 34, 35};  // A P1, B OK, C DNF
const std::vector<qint32> kRunAB = {31, 32, 33, 39, 41, 42, 43, 34, 35}; // A OK, B OK, C DNF

// The order key of a time is its share of a day: 2710 s / 86400 is about 0.0314. The division runs
// in double and is narrowed once, because the tests compare the float bit for bit.
float DayKey(qint64 seconds)
{
    return float(double(seconds) / 86400.0);
}

// Compares the stored bytes, so unlike == it tells 0.0f from -0.0f.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class ResultManagerTest : public ::testing::Test
{
protected:
    // Writes the class file only; a test that needs Name.csv or Other.txt writes it before calling
    // Open.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        WriteCp932Lines(FilePath("Course.txt"), kClasses);
    }

    QString FilePath(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // Loads the folder's files the way a folder open does. Class E loses its finish code.
    void Open()
    {
        // Each call makes new tables, so a test may rewrite Other.txt and open again. A failed
        // ASSERT in here leaves only this helper, and the calling test goes on.
        courses = std::make_shared<clsCourseDataTable>(&prompts);
        courses->OpenFolder(dir.path());
        names = std::make_shared<clsNameDataTable>(FilePath("app"), &prompts);
        names->OpenFolder(dir.path());
        other = std::make_shared<clsOtherDataTable>(&prompts);
        other->OpenFolder(dir.path());
        const auto e = courses->CourseData(QStringLiteral("E"));
        ASSERT_TRUE(e);
        // E is built again with a start and control 31 but nothing at index 2, where the file's
        // 100 stood, so it has no finish unit.
        e->Clear();
        e->SetCourseName("E");
        e->SetControlCount(1);
        e->AddUnitCode(0, 0);
        e->AddUnitCode(1, 31);
        ASSERT_FALSE(e->IsPunchingFinish());
    }

    // Open must have run first: until then the three table pointers are null.
    void Rebuild(qint32 rule, const std::vector<std::shared_ptr<clsEcardTagData>>& reads)
    {
        manager.Rebuild(names, rule, courses, other, reads);
    }

    // Keeps the collection's order, so the expected lists check the order of the classes as well.
    static QStringList ClassesOf(const clsResultManager::ResultCollection& lines)
    {
        QStringList out;
        for (const auto& line : lines.Items())
            out.append(line->CourseData()->CourseName());
        return out;
    }

    // The class's lines in list order.
    std::vector<std::shared_ptr<clsResultData>> Lines(const QString& className) const
    {
        // List positions start at 1. A missing list is reported with EXPECT, since ASSERT cannot
        // be used in a function that returns a value, and gives an empty vector; assert the size
        // before indexing.
        std::vector<std::shared_ptr<clsResultData>> out;
        const std::shared_ptr<CclsSort> list = manager.ResultList(className);
        EXPECT_TRUE(list) << className.toStdString();
        if (list)
            for (int i = 1; i <= list->Count(); ++i)
                out.push_back(list->ObjectItem<clsResultData>(i));
        return out;
    }

    QTemporaryDir dir;
    // Declared before the tables, which are given its address, so that it is destroyed after them.
    ScriptedPrompts prompts;
    std::shared_ptr<clsCourseDataTable> courses;
    std::shared_ptr<clsNameDataTable> names;
    std::shared_ptr<clsOtherDataTable> other;
    clsResultManager manager;
};

// The classes expected for each run under one rule; noFinish is kRunA made with a last argument of
// 0.
struct RuleCase
{
    qint32 rule;
    QStringList runA;
    QStringList runB;
    QStringList runAB;
    QStringList noFinish;
};

TEST_F(ResultManagerTest, RuleDecidesTheClassesOfARead)
{
    Open();
    const QStringList all = {"A", "B", "B2", "C"};
    // From 0 up, the rule acts as a limit on the order key: kRunA has key 4 in B, so rule 1 drops
    // B and rule 4 keeps it, while DNF (98) in C needs rule 98 and a read without a finish needs
    // 99. Rule -1 takes every class that has a finish, so E is never listed. Rule -9 picks one
    // class: kRunAB is OK in A, B and B2, and B is expected. The unknown rule -5 files nothing.
    const std::vector<RuleCase> cases = {
        {-9, {"A"}, {"B"}, {"B"}, {"B"}},
        {-1, all, all, all, all},
        {0, {"A"}, {"B", "B2"}, {"A", "B", "B2"}, {}},
        {1, {"A"}, {"A", "B", "B2"}, {"A", "B", "B2"}, {}},
        {4, {"A", "B", "B2"}, {"A", "B", "B2"}, {"A", "B", "B2"}, {}},
        {98, all, all, all, {}},
        {99, all, all, all, all},
        {-5, {}, {}, {}, {}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.rule);
        Rebuild(c.rule, {});
        EXPECT_EQ(ClassesOf(manager.Add(MakeRun(1, "25/12/02 10:00:01", kRunA, 1800))), c.runA);
        EXPECT_EQ(ClassesOf(manager.Add(MakeRun(2, "25/12/02 10:00:02", kRunB, 1800))), c.runB);
        EXPECT_EQ(ClassesOf(manager.Add(MakeRun(3, "25/12/02 10:00:03", kRunAB, 1800))), c.runAB);
        EXPECT_EQ(ClassesOf(manager.Add(MakeRun(4, "25/12/02 10:00:04", kRunA, 1800, 0))), c.noFinish);
    }
}

TEST_F(ResultManagerTest, LinesCarryTheVerdictOrTheRunningTime)
{
    Open();
    Rebuild(-1, {});
    // 2710 s is 45 min 10 s. Under rule -1 the read gets a line in A, B, B2 and C, whatever the
    // verdict.
    const auto lines = manager.Add(MakeRun(1, "25/12/02 10:00:01", kRunA, 2710));
    ASSERT_EQ(lines.Count(), 4);
    // Item counts from 1 in class order, so 1 is A, 2 is B and 4 is C. The key is below 1 for a
    // time, the number of missed controls for P4 and 98 for DNF, which sorts good runs first.
    const auto a = *lines.Item(1);
    EXPECT_EQ(a->Result, "0:45:10");
    EXPECT_TRUE(SameBits(a->ResultListOrderKey, DayKey(2710)));
    EXPECT_FALSE(a->IsNotQualify);
    const auto b = *lines.Item(2);
    EXPECT_EQ(b->Result, "P4");
    EXPECT_EQ(b->ResultListOrderKey, 4.0f);
    EXPECT_TRUE(b->IsNotQualify);
    const auto c = *lines.Item(4);
    EXPECT_EQ(c->Result, "DNF");
    EXPECT_EQ(c->ResultListOrderKey, 98.0f);
    EXPECT_EQ(manager.ResultDataList().Count(), 4);

    // 10805 s: a run of more than three hours still shows its time.
    const auto over = manager.Add(MakeRun(2, "25/12/02 10:00:02", kRunA, 3 * 3600 + 5));
    EXPECT_EQ((*over.Item(1))->Result, "3:00:05");
}

TEST_F(ResultManagerTest, OverrideClassListReplacesTheRule)
{
    // One read serves all cases, as its UniqueKey ties it to the SpecificData line. Rule 0 alone
    // would file it nowhere, so B in the first case can only come from the list.
    const auto read = MakeRun(4, "25/12/02 10:00:04", kRunA, 1800, 0); // DNQ everywhere
    struct ListCase
    {
        QString item;
        qint32 rule;
        QStringList classes;
    };
    // Names match without regard to case or spaces, and "c, a" comes back in table order as A, C.
    // An empty list, an unknown class and E, which has no finish, each give no line, even under
    // rule -1. NotCompete alone brings no class list, so the rule still decides.
    const std::vector<ListCase> cases = {
        {"CourseList=b;", 0, {"B"}},
        {"CourseList=b;", -9, {"B"}},
        {"CourseList=c, a;", -1, {"A", "C"}},
        {"CourseList=;", -1, {}},
        {"CourseList=Z;", -1, {}},
        {"CourseList=e;", -1, {}},
        {"NotCompete=True;", -1, {"A", "B", "B2", "C"}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        // The file has to be in place before Open reads it, and the tables are then linked by
        // Rebuild.
        WriteCp932Lines(FilePath("Other.txt"), {"SpecificData: UniqueKey=" + read->UniqueKey() + ";" + c.item});
        Open();
        Rebuild(c.rule, {});
        EXPECT_EQ(ClassesOf(manager.Add(read)), c.classes);
    }
}

TEST_F(ResultManagerTest, EqualResultsSharePlacesAndNotCompetingLinesTakeNone)
{
    const auto first = MakeRun(1, "25/12/02 10:00:01", kRunA, 2710);
    const auto second = MakeRun(2, "25/12/02 10:00:02", kRunA, 2710);
    const auto slower = MakeRun(3, "25/12/02 10:00:03", kRunA, 2820);
    // At 2760 s the guest falls between the tied pair and the slower run, so a place wrongly given
    // to it would show in the slower run's rank.
    const auto guest = MakeRun(4, "25/12/02 10:00:04", kRunA, 2760);
    // Lacks 39, so P1 in A. Its 2000 s is the fastest time here, yet key 1 sorts it behind every
    // qualified run.
    const auto missed = MakeRun(5, "25/12/02 10:00:05", {31, 32, 33, 35}, 2000);
    WriteCp932Lines(FilePath("Other.txt"), {"SpecificData: UniqueKey=" + guest->UniqueKey() + ";NotCompete=True;"});
    Open();
    Rebuild(0, {first, second, slower, guest, missed});

    const auto lines = Lines("A");
    ASSERT_EQ(lines.size(), 4u) << "rule 0 keeps the P1 line out";
    EXPECT_EQ(lines[0]->TagData(), second) << "of equal keys the newest comes first";
    EXPECT_EQ(lines[1]->TagData(), first);
    // The two runs of 2710 s share place 1 and use up place 2. The guest is marked but not
    // counted, so the slower run is 3, neither 2 nor 4.
    const std::vector<QString> ranks = {"1", "1", "参考", "3"};
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]->Rank, ranks[i]) << i;

    Rebuild(1, {first, second, slower, guest, missed});
    const auto withMissed = Lines("A");
    ASSERT_EQ(withMissed.size(), 5u);
    EXPECT_EQ(withMissed[4]->Result, "P1");
    EXPECT_EQ(withMissed[4]->Rank, "");
}

TEST_F(ResultManagerTest, NewestComesFirstAmongEqualKeys)
{
    // The text 0:45:10 must give exactly the key of a 2710 s read, or this line would not tie with
    // the two runs.
    WriteCp932Lines(FilePath("Other.txt"), {"OtherResultData: Result=0:45:10;CourseName=a;NameData=Hand,Club;"});
    Open();
    const auto first = MakeRun(1, "25/12/02 10:00:01", kRunA, 2710);
    const auto second = MakeRun(2, "25/12/02 10:00:02", kRunA, 2710);
    Rebuild(-9, {first, second});

    auto lines = Lines("A");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->RunnerName(), "Hand") << "hand-entered lines are filed after the reads";
    EXPECT_TRUE(SameBits(lines[0]->ResultListOrderKey, lines[1]->ResultListOrderKey));
    EXPECT_EQ(lines[1]->TagData(), second);

    // Filed after the hand-entered line, so it now leads the tie. Refresh runs before the list is
    // read again, and all four lines still share place 1.
    const auto late = MakeRun(3, "25/12/02 11:00:00", kRunA, 2710);
    manager.Add(late);
    manager.Refresh();
    lines = Lines("A");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]->TagData(), late);
    for (const auto& line : lines)
        EXPECT_EQ(line->Rank, "1");
}

// A card clock that gives no running time cannot give a place.
TEST_F(ResultManagerTest, RunWithoutRunningTimeIsNotQualified)
{
    Open();
    const auto good = MakeRun(1, "25/12/02 10:00:01", kRunA, 2710);
    // Start and finish both read 0, so the running time is 0 although every control of A was
    // punched.
    const auto zero = MakeRead(2, "25/12/02 10:00:02",
                               {{0, 0}, {31, 60}, {32, 120}, {33, 180}, {39, 240}, {35, 300}, {100, 0}, {250, 330}});
    // The finish reads 400 and the start 500: a running time of -100 s, shown without its sign as
    // 0:01:40.
    const auto negative = MakeRead(3, "25/12/02 10:00:03",
                                   {{0, 500}, {31, 560}, {32, 620}, {33, 680}, {39, 740}, {35, 800}, {100, 400}, {250, 900}});
    const auto missed = MakeRun(4, "25/12/02 10:00:04", {31, 32, 33, 35}, 2000);
    Rebuild(1, {zero, negative, good, missed});

    const auto lines = Lines("A");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]->TagData(), good);
    EXPECT_EQ(lines[0]->Rank, "1");
    EXPECT_EQ(lines[1]->TagData(), missed);
    struct FaultCase
    {
        std::shared_ptr<clsResultData> line;
        const char* result;
    };
    // Both have key 99, behind the P1 line with key 1. Among equal keys the newest leads, so the
    // negative run, filed after the zero one, is lines[2].
    for (const FaultCase& c : {FaultCase{lines[2], "0:01:40"}, FaultCase{lines[3], "0:00:00"}}) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(c.line->Result, c.result);
        EXPECT_EQ(c.line->ResultListOrderKey, 99.0f);
        EXPECT_TRUE(c.line->IsNotQualify);
        EXPECT_EQ(c.line->Rank, "");
    }
}

// A typed result, the order key expected from it, and whether it earns a place.
struct HandCase
{
    const char* text;
    float key;
    bool placed;
};

TEST_F(ResultManagerTest, HandEnteredResultTextGivesTheOrderKey)
{
    // Times may have outer spaces, full-width characters or a trailing note. Digits alone are read
    // from the right in pairs: "1234" is 12:34, or 754 s. DNF gives 98 and P with a positive
    // number gives that number, in either case of letter. What remains, such as 75 seconds or a
    // zero time, gets 99 and no place.
    const std::vector<HandCase> cases = {
        {"1:05:30", DayKey(3930), true},
        {"  1:05:30 ", DayKey(3930), true},
        {"１：０５：３０", DayKey(3930), true},
        {"1:05:30 (2位)", DayKey(3930), true},
        {"1234", DayKey(754), true},
        {"12:34", DayKey(754), true},
        {"dnf", 98, false},
        {"DNF", 98, false},
        {"ＤＮＦ", 98, false},
        {"P2", 2, false},
        {"p2", 2, false},
        {"P 3", 3, false},
        {"DNS", 99, false},
        {"1:75", 99, false},
        // No result at all, no time and "P" of no missed controls take no place.
        {"", 99, false},
        {"   ", 99, false},
        {"0:00:00", 99, false},
        {"-5", 99, false},
        {"1234567", 99, false},
        {"P0", 99, false},
        {"P", 99, false},
        {"P-3", 99, false},
    };
    Open();
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts each case with empty lists, so that the single line found below is the one just
        // added.
        Rebuild(-9, {});
        auto result = std::make_shared<clsOtherResultData>();
        result->Result = QString::fromUtf8(c.text);
        result->CourseName = "A";
        manager.AddOtherResultData(result);
        manager.Refresh();
        const auto lines = Lines("A");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(SameBits(lines[0]->ResultListOrderKey, c.key)) << lines[0]->ResultListOrderKey;
        EXPECT_EQ(lines[0]->IsNotQualify, !c.placed);
        EXPECT_EQ(lines[0]->Rank, c.placed ? "1" : "");
        EXPECT_EQ(lines[0]->Result, QString::fromUtf8(c.text)) << "the text is kept as typed";
    }
}

TEST_F(ResultManagerTest, HandEnteredResultsGoToTheirNamedClassOnly)
{
    WriteCp932Lines(FilePath("Other.txt"), {
                                          "OtherResultData: Result=1:00:00;CourseName=e;NameData=Open,X;",
                                          "OtherResultData: Result=0:50:00;CourseName=Z;NameData=Lost,X;",
                                          "OtherResultData: Result=0:40:00;CourseName=A;NameData=Guest,Y;NotCompete=True;",
                                          "OtherResultData: Result=0:45:00;CourseName=A;NameData=Hand,Z;",
                                      });
    Open();
    // The read holds only unit 31, and rule -1 files it in A, B, B2 and C but not in E.
    Rebuild(-1, {MakeRun(1, "25/12/02 10:00:01", {31}, 600)});

    EXPECT_TRUE(Lines("E").size() == 1u) << "a class without a finish takes hand-entered results only";
    EXPECT_EQ(Lines("E")[0]->RunnerName(), "Open");
    EXPECT_EQ(Lines("E")[0]->Rank, "1");
    // Three hand-entered lines, two in A and one in E, plus four lines of the card read.
    EXPECT_EQ(manager.ResultDataList().Count(), 3 + 4) << "the unknown class drops its result";
    const auto a = Lines("A");
    ASSERT_EQ(a.size(), 3u);
    // The guest's 0:40:00 sorts first but takes no place, so Hand with 0:45:00 is placed 1.
    EXPECT_EQ(a[0]->RunnerName(), "Guest");
    EXPECT_EQ(a[0]->Rank, "参考");
    EXPECT_TRUE(a[0]->IsNotCompete());
    EXPECT_EQ(a[1]->Rank, "1");
    EXPECT_EQ(a[2]->Rank, "") << "the card line is DNF in A";
}

TEST_F(ResultManagerTest, NamesComeFromTheNameFileAndTheOverride)
{
    WriteCp932Lines(FilePath("Name.csv"), {"Ｅカード番号,名前,所属", "1001,山田太郎,東京ＯＬＣ", "1002,佐藤花子,大阪"});
    // The times rise by 10 s from read to read, which fixes the list order as taro, hanako,
    // unknown.
    const auto taro = MakeRun(1001, "25/12/02 10:00:01", kRunA, 2710);
    const auto hanako = MakeRun(1002, "25/12/02 10:00:02", kRunA, 2720);
    const auto unknown = MakeRun(1003, "25/12/02 10:00:03", kRunA, 2730);
    WriteCp932Lines(FilePath("Other.txt"), {"SpecificData: UniqueKey=" + hanako->UniqueKey() + ";NameData=鈴木,京都;"});
    Open();
    Rebuild(-9, {taro, hanako, unknown});

    const auto lines = Lines("A");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->RunnerName(), "山田太郎");
    EXPECT_EQ(lines[0]->ClubName(), "東京ＯＬＣ");
    // Card 1002 is in the name file too, but the NameData tied to this read wins. A card found in
    // neither shows its number in brackets.
    EXPECT_EQ(lines[1]->RunnerName(), "鈴木");
    EXPECT_EQ(lines[1]->ClubName(), "京都");
    EXPECT_EQ(lines[2]->RunnerName(), "(1003)");
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(ResultManagerTest, LookupsByReadAndByClass)
{
    WriteCp932Lines(FilePath("Other.txt"), {"OtherResultData: Result=DNF;CourseName=A;NameData=Hand,X;"});
    Open();
    const auto first = MakeRun(77, "25/12/02 10:00:01", kRunA, 2710);
    const auto again = MakeRun(77, "25/12/02 10:30:00", kRunB, 2800);
    const auto otherCard = MakeRun(78, "25/12/02 10:40:00", kRunB, 2800);
    Rebuild(-1, {first, again, otherCard});

    EXPECT_EQ(ClassesOf(manager.ResultDataListOfEcard(first->UniqueKey())), (QStringList{"A", "B", "B2", "C"}));
    // The unique key finds one read, the card number all reads of that card: two reads in four
    // classes each make 8. The hand-entered line in A is not among them.
    EXPECT_EQ(manager.ResultDataListOfEcardAll(77).Count(), 8);
    EXPECT_EQ(manager.ResultDataListOfEcardAll(79).Count(), 0);
    EXPECT_EQ(manager.ResultDataListOfEcard("nothing").Count(), 0);

    // Numbers count from 1 in table order, and both forms return the same list object. A string is
    // always taken as a class name, so "1" finds nothing.
    EXPECT_EQ(manager.ResultList(1), manager.ResultList(QStringLiteral("a")));
    EXPECT_EQ(manager.ResultList(5), manager.ResultList(QStringLiteral("E")));
    EXPECT_FALSE(manager.ResultList(0));
    EXPECT_FALSE(manager.ResultList(6));
    EXPECT_FALSE(manager.ResultList(QStringLiteral("Z")));
    EXPECT_FALSE(manager.ResultList(QStringLiteral("1")));
}

TEST_F(ResultManagerTest, NothingIsFiledBeforeTheClassTableIsLinked)
{
    Open();
    const auto read = MakeRun(1, "25/12/02 10:00:01", kRunA, 2710);
    // Without a class table Add returns an empty collection, Refresh does nothing harmful and
    // class lists come back null.
    clsResultManager fresh;
    EXPECT_EQ(fresh.Add(read).Count(), 0);
    fresh.Refresh();
    EXPECT_FALSE(fresh.ResultList(1));
    EXPECT_EQ(fresh.ResultDataList().Count(), 0);

    Rebuild(-1, {read});
    EXPECT_EQ(manager.ResultDataList().Count(), 4);
    // Clear drops the link to the class table along with the lines, so the next Add files nothing.
    manager.Clear();
    EXPECT_EQ(manager.Add(read).Count(), 0);
    EXPECT_EQ(manager.ResultDataList().Count(), 0);
    EXPECT_FALSE(manager.ResultList("A"));
    // Linked again without a rule: rule 0.
    manager.SetCourseDataTable(courses);
    // kRunB is P1 in A, so the result B, B2 shows that the earlier rule -1 is gone.
    EXPECT_EQ(ClassesOf(manager.Add(MakeRun(2, "25/12/02 10:00:02", kRunB, 2710))), (QStringList{"B", "B2"}));
}

} // namespace
