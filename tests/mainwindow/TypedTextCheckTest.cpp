// Typed text the data files cannot hold: every dialog that stores typed text refuses it with a
// critical box titled with its caption that names the character, stays open and stores nothing;
// text that comes back from the files as typed is stored.
#include "DetailTestFolder.h"
#include "ModalDriver.h"
#include "QtPrinters.h"
#include "clsCourseDataTable.h"
#include "clsNameData.h"
#include "clsNameDataTable.h"
#include "frmAddOtherResult.h"
#include "frmChangeName.h"
#include "frmCourseSetting.h"
#include "frmEventSetting.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Used both to write the card line and to find the read again, so the two must be the same text.
const QString Read1001 = QStringLiteral("25/06/01 10:30:00");

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Builds the full expected message: the quoted character with its code point, then the fixed
// sentence. The comparison is exact, so the wording here has to follow the dialogs' wording.
QString Refusal(const char* character)
{
    return U(character) + QStringLiteral(" はファイルに保存できない文字です。別の文字に置き換えてください。");
}

// An open event: classes, one read of card 1001 and its name in the data folder's "Name.csv".
class TypedTextFolder
{
public:
    TypedTextFolder()
    {
        // The files are written before Open, which loads them into the form.
        folder.WriteClasses();
        folder.Write(folder.DataFile(QStringLiteral("Ecard.txt")), {FullCourseCard(Read1001, 1001, "00:30:10")});
        folder.Write(folder.DataFile(QStringLiteral("Name.csv")),
                     {QStringLiteral("Ｅカード番号,名前,所属"), QStringLiteral("1001,Taro,Club A")});
        form = folder.Open();
    }

    // Every file of both folders with its bytes.
    QMap<QString, QByteArray> Files() const
    {
        // The key is the full path and the value the raw bytes, so comparing two of these maps
        // shows a file that was added, removed or changed in either folder.
        QMap<QString, QByteArray> files;
        for (const QString& root : {folder.DataFolder(), folder.ApplicationFolder()}) {
            QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                EXPECT_TRUE(file.open(QIODevice::ReadOnly));
                files[file.fileName()] = file.readAll();
            }
        }
        return files;
    }

    // What the tables and the panel hold.
    QStringList Memory() const
    {
        // The name may be gone after a change, in which case the entry is an empty string;
        // otherwise it reads "Taro/Club A".
        const auto name = form->NameDataTable()->NameData(1001);
        QStringList memory{name ? name->RunnerName + u'/' + name->ClubName : QString(),
                           QString::number(form->CourseDataTable()->CourseCount()),
                           form->pnlFolder()->EventName(), form->pnlFolder()->FileName()};
        // Takes the results as they are now, not as last drawn, so a change without a redraw is
        // noticed too.
        const auto grid = form->CurrentGrid();
        for (auto it = grid.cbegin(); it != grid.cend(); ++it)
            memory << it.key() + u':' + it.value().join(u';');
        return memory;
    }

    // Declared before the form, so the form is destroyed first and its folders outlast it.
    DetailTestFolder folder;
    std::unique_ptr<TestMainForm> form;
};

using Opener = std::function<std::unique_ptr<QDialog>(TestMainForm&)>;

std::unique_ptr<QDialog> OpenChangeName(TestMainForm& form)
{
    auto dialog = std::make_unique<frmChangeName>();
    dialog->SetData(form, form.Read(1001, Read1001));
    return dialog;
}

std::unique_ptr<QDialog> OpenAddOtherResult(TestMainForm& form)
{
    // The fields start with text that can be stored, so a case replaces just one of them and the
    // refusal can only come from that one.
    auto dialog = std::make_unique<frmAddOtherResult>();
    dialog->SetData(form);
    Child<QLineEdit>(*dialog, "txtRunnerName")->setText(QStringLiteral("Hand"));
    Child<QComboBox>(*dialog, "cboCourseList")->setEditText(QStringLiteral("M21"));
    Child<QLineEdit>(*dialog, "txtResult")->setText(QStringLiteral("1:00:00"));
    return dialog;
}

std::unique_ptr<QDialog> OpenCourseSetting(TestMainForm& form)
{
    auto dialog = std::make_unique<frmCourseSetting>(form.Reporter());
    dialog->SetData(form);
    return dialog;
}

std::unique_ptr<QDialog> OpenEventSetting(TestMainForm& form)
{
    // The date source is fixed to 1 June 2025, which keeps the dialog independent of the day the
    // test runs.
    auto dialog = std::make_unique<frmEventSetting>(form.Reporter(), [] { return DayTimes::FromParts(2025, 6, 1); });
    dialog->setDataFolderControl(form.pnlFolder());
    return dialog;
}

using Typist = std::function<void(QDialog&, TestMainForm&)>;

// The box may be a line edit or an editable combo box. The line edit is looked up without a
// failure, and only when there is none does Child report a missing box. The name is kept as a
// pointer, so it has to be a literal.
Typist Type(const char* box, QString text)
{
    return [box, text](QDialog& dialog, TestMainForm&) {
        if (auto* line = dialog.findChild<QLineEdit*>(QString::fromLatin1(box)))
            line->setText(text);
        else
            Child<QComboBox>(dialog, box)->setEditText(text);
    };
}

// A class typed as one line on the blank row of the class grid.
Typist TypeClassLine(QString line)
{
    return [line](QDialog& dialog, TestMainForm& form) {
        auto* classes = Child<QTableWidget>(dialog, "grdClass");
        // The last row is the blank one, so the typed line adds a class and leaves the existing
        // ones alone.
        classes->setCurrentCell(classes->rowCount() - 1, 0);
        // The reply has to be queued before the click, because the button asks for the line
        // through the reporter during the click.
        form.Reporter().inputs.push_back(line);
        Child<QPushButton>(dialog, "cmdModify")->click();
    };
}

// Runs the steps in the given order in the same dialog, as when the kind of change is chosen
// before the club is typed.
Typist Then(Typist first, Typist second)
{
    return [first, second](QDialog& dialog, TestMainForm& form) {
        first(dialog, form);
        second(dialog, form);
    };
}

Typist ChooseOverride()
{
    return [](QDialog& dialog, TestMainForm&) { Child<QRadioButton>(dialog, "optChangeType_2")->setChecked(true); };
}

} // namespace

// Takes the state just before OK is clicked and compares it afterwards, in the files as well as in
// memory, so a partial store is noticed too.
TEST(TypedTextCheck, EveryDialogRefusesACharacterTheFilesCannotHoldAndStaysOpen)
{
    const struct
    {
        const char* name;
        Opener open;
        // Expected both as the title of the message box and as the title of the dialog.
        QString caption;
        Typist type;
        // Names the first character that cannot be held: of the two Korean letters only U+D55C
        // appears. A character outside the 16-bit range is named as one code point, U+20BB7, and
        // not as its two halves.
        QString message;
    } cases[] = {
        {"NameToTheDataFolder", OpenChangeName, U("名前変更"), Type("txtRunnerName", U("山𠮷")), Refusal("「𠮷」(U+20BB7)")},
        {"ClubOfAnOverride", OpenChangeName, U("名前変更"), Then(ChooseOverride(), Type("txtClubName", U("Club€"))),
         Refusal("「€」(U+20AC)")},
        {"HandResultName", OpenAddOtherResult, U("記録追加"), Type("txtRunnerName", U("René")), Refusal("「é」(U+00E9)")},
        {"HandResultClub", OpenAddOtherResult, U("記録追加"), Type("txtClubName", U("한국")), Refusal("「한」(U+D55C)")},
        {"HandResultClass", OpenAddOtherResult, U("記録追加"), Type("cboCourseList", U("M21€")), Refusal("「€」(U+20AC)")},
        {"HandResultText", OpenAddOtherResult, U("記録追加"), Type("txtResult", U("DNF😀")), Refusal("「😀」(U+1F600)")},
        {"ClassName", OpenCourseSetting, U("クラス設定"), TypeClassLine(U("W𠮷,0,31,100")), Refusal("「𠮷」(U+20BB7)")},
        {"EventName", OpenEventSetting, U("名称・日程設定"), Type("txtEventName", U("大会¥")), Refusal("「¥」(U+00A5)")},
        {"KeywordLatinLetter", OpenEventSetting, U("名称・日程設定"), Then(Type("txtEventName", U("大会")), Type("txtFileName", U("café"))),
         Refusal("「é」(U+00E9)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and form, so nothing left by one case can affect the next.
        TypedTextFolder event;
        TestMainForm& form = *event.form;
        const auto dialog = c.open(form);
        // Shown without exec(), so the click below returns to the test and isVisible can tell
        // whether the dialog closed.
        dialog->show();
        c.type(*dialog, form);
        const QMap<QString, QByteArray> files = event.Files();
        const QStringList memory = event.Memory();
        // Messages from opening or typing are dropped, so the single one counted below comes from
        // OK.
        form.Reporter().messages.clear();

        Child<QPushButton>(*dialog, "cmdOK")->click();

        // Asserted because the first message is read next.
        ASSERT_EQ(form.Reporter().messages.size(), 1);
        const ScriptedPrompts::Shown& box = form.Reporter().messages[0];
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.title, c.caption);
        EXPECT_EQ(dialog->windowTitle(), c.caption);
        EXPECT_EQ(box.icon, Prompts::Icon::Critical);
        EXPECT_TRUE(dialog->isVisible());
        // 0 is also the result of a rejected dialog, so this only excludes acceptance; the
        // visibility check above shows that it did not close.
        EXPECT_EQ(dialog->result(), 0);
        EXPECT_EQ(event.Files(), files);
        EXPECT_EQ(event.Memory(), memory);
        // A refused text must not lead to a rebuild or a redraw either.
        EXPECT_EQ(form.refreshDataCount, 0);
        EXPECT_TRUE(form.refreshViewCalls.isEmpty());
    }
}

// The counterpart to the refusals: checks that the text reaches both the table or panel and, for
// the name, the file, without a message.
TEST(TypedTextCheck, TextThatComesBackFromTheFilesIsStored)
{
    // Windows' own single-byte characters, the CP932 wave dash, and a keyword character above
    // U+00FF, which the keyword holds as its code.
    const QString name = QString(QChar(0xF8F0)) + U("山田～");
    {
        TypedTextFolder event;
        const auto dialog = OpenChangeName(*event.form);
        dialog->show();
        Type("txtRunnerName", name)(*dialog, *event.form);
        Child<QPushButton>(*dialog, "cmdOK")->click();
        EXPECT_TRUE(event.form->Reporter().messages.isEmpty());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(event.form->NameDataTable()->NameData(1001)->RunnerName, name);
        // Reading the line back from the file shows that the characters survive the file's
        // encoding, which the value in memory alone would not prove. The club next to the name
        // must be unchanged.
        EXPECT_EQ(DetailTestFolder::Lines(event.folder.DataFile(QStringLiteral("Name.csv"))).last(),
                  QStringLiteral("1001,") + name + QStringLiteral(",Club A"));
    }
    {
        TypedTextFolder event;
        const auto dialog = OpenEventSetting(*event.form);
        dialog->show();
        Type("txtEventName", name)(*dialog, *event.form);
        // The same character is refused in a class or runner name, but the keyword can take it
        // because it is written as plain letters and digits. The é of the other test is U+00E9,
        // not above U+00FF, and so gets no such code.
        Type("txtFileName", U("𠮷"))(*dialog, *event.form);
        Child<QPushButton>(*dialog, "cmdOK")->click();
        EXPECT_TRUE(event.form->Reporter().messages.isEmpty());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(event.form->pnlFolder()->EventName(), name);
        // U+20BB7 is two UTF-16 units, D842 and DFB7, and each becomes a "u" with its four
        // hexadecimal digits.
        EXPECT_EQ(event.form->pnlFolder()->FileName(), QStringLiteral("ud842udfb7"));
    }
}
