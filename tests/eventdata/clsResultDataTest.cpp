/*
 * Checks which name, class and flags a result line reports, given the objects linked to it.
 * Helpers build a checker with a read and a course, a name record and an override, and the tests
 * attach these through the setters and query the line. The getters work from the linked objects at
 * the time of the call, so a later link or an edited record shows without any refresh.
 */
#include "clsResultData.h"

#include "ResultTestFiles.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<clsNameData> Name(const QString& runner, const QString& club)
{
    auto record = std::make_shared<clsNameData>();
    record->RunnerName = runner;
    record->ClubName = club;
    return record;
}

// Only the name is set; the tests compare the course by pointer and do not look inside it.
std::shared_ptr<clsEcardCourseData> Course()
{
    auto course = std::make_shared<clsEcardCourseData>();
    course->SetCourseName("M21");
    return course;
}

// The read and the course reach the line through the checker alone. Both are set before the
// checker is handed over, because a checker without a read is treated as a hand-entered line.
std::shared_ptr<clsResultData> CardLine(qint32 ecardNo)
{
    auto checker = std::make_shared<clsEcardPenaChecker>();
    checker->SetTagData(MakeRun(ecardNo, "25/12/02 10:00:00", {31}, 600));
    checker->SetCourseData(Course());
    auto line = std::make_shared<clsResultData>();
    line->SetPenaChecker(checker);
    return line;
}

std::shared_ptr<clsSpecificData> Override(std::shared_ptr<clsNameData> name, bool notCompete)
{
    auto data = std::make_shared<clsSpecificData>();
    data->NameData = std::move(name);
    data->IsNotCompete = notCompete;
    return data;
}

struct NameCase
{
    const char* name;
    std::shared_ptr<clsNameData> nameData;
    std::shared_ptr<clsSpecificData> specificData;
    QString runner;
    QString club;
    bool notCompete;
};

TEST(ResultLine, NameComesFromTheOverrideThenTheNameRecordThenTheCardNumber)
{
    const auto table = Name("Taro", "Club A");
    // An override's name beats the name record, and without either the card number stands in
    // brackets, as in "(5012)", with an empty club. The flag is independent of that choice: an
    // override without a name still sets it while the name comes from the record.
    const std::vector<NameCase> cases = {
        {"nothing linked", nullptr, nullptr, "(5012)", "", false},
        {"name record", table, nullptr, "Taro", "Club A", false},
        {"override with a name wins", table, Override(Name("Jiro", "Club B"), false), "Jiro", "Club B", false},
        {"override without a name", table, Override(nullptr, true), "Taro", "Club A", true},
        {"override without a name, no record", nullptr, Override(nullptr, false), "(5012)", "", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = CardLine(5012);
        line->SetNameData(c.nameData);
        line->SetSpecificData(c.specificData);
        EXPECT_EQ(line->RunnerName(), c.runner);
        EXPECT_EQ(line->ClubName(), c.club);
        EXPECT_EQ(line->IsNotCompete(), c.notCompete);
    }
}

// The line must not keep a copy of the name. Changing the text inside the linked record shows
// through, and so does an override linked afterwards.
TEST(ResultLine, RelinkedNameShowsAtOnce)
{
    const auto line = CardLine(7716);
    line->SetNameData(Name("Taro", "A"));
    EXPECT_EQ(line->RunnerName(), "Taro");
    const auto renamed = Name("Hanako", "B");
    line->SetNameData(renamed);
    EXPECT_EQ(line->RunnerName(), "Hanako");
    renamed->RunnerName = "Hanako Y";
    EXPECT_EQ(line->RunnerName(), "Hanako Y");
    line->SetSpecificData(Override(Name("Ken", "C"), false));
    EXPECT_EQ(line->ClubName(), "C");
}

// A checker with a course but no read leaves PenaChecker and TagData null while CourseData is
// kept. With no card number to fall back on, the name is empty and not a number in brackets.
TEST(ResultLine, HandEnteredLineHasAClassButNoReadOrChecker)
{
    auto checker = std::make_shared<clsEcardPenaChecker>();
    const auto course = Course();
    checker->SetCourseData(course);
    clsResultData line;
    line.SetPenaChecker(checker);

    EXPECT_FALSE(line.PenaChecker());
    EXPECT_FALSE(line.TagData());
    EXPECT_EQ(line.CourseData(), course);
    EXPECT_EQ(line.RunnerName(), "");
    EXPECT_EQ(line.ClubName(), "");

    // The counterpart: with a read present, the same getters return the checker and the read.
    const auto card = CardLine(1);
    EXPECT_TRUE(card->PenaChecker());
    EXPECT_EQ(card->TagData()->EcardNo, 1);
}

} // namespace
