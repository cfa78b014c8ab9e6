/*
 * Checks basOrrimenCommon against real files: a test writes Orrimen2.ini and the language file
 * into a temporary folder tree, builds the object on the program folder and makes it load by a
 * first font request. The getters, the fonts set on controls and the texts then show what was
 * read. The order matters, because files written after that first request are not seen. Two tests
 * stand apart: one moves the keyboard focus between widgets, the other reads the files lying
 * beside the test program.
 */
#include "Cp932Codec.h"
#include "FloatButton.h"
#include "QtPrinters.h"
#include "basOrrimenCommon.h"
#include "basOrrimenResource.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

enum class Encoding { Cp932, Utf16 };

// Writes the lines with CR LF, in CP932 or as UTF-16LE after its byte-order mark.
bool WriteLines(const QString& path, const QStringList& lines, Encoding encoding = Encoding::Cp932)
{
    // The result is not looked at, since a folder that could not be made lets the open below fail.
    // The line end is added after the last line as well, so an empty list still writes one blank
    // line.
    QDir().mkpath(QFileInfo(path).path());
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QByteArray bytes;
    if (encoding == Encoding::Utf16) {
        // The length is given so that exactly the two mark bytes are taken.
        bytes = QByteArray("\xFF\xFE", 2);
        // The low byte goes first, so "A" becomes 41 00. The loop runs over UTF-16 code units, so
        // a character outside the basic plane is written correctly as its two surrogates.
        for (QChar c : text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
    } else {
        bytes = Cp932::Encode(text);
    }
    QFile f(path);
    // A short write counts as a failure. The file is closed when f goes out of scope, so the
    // caller finds the whole content on disk.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A program folder two levels below a scratch root: root/a/program.
struct Folders
{
    // Removes the whole tree when it is destroyed, so a Folders object has to live as long as its
    // files are to be read.
    QTemporaryDir root;
    QString Program() const { return root.filePath("a/program"); }
    QString Up1() const { return root.filePath("a"); }
    QString Up2() const { return root.path(); }

    // Making the innermost folder makes a above it too, so all three levels exist from the start.
    Folders() { QDir().mkpath(Program()); }
};

// Reads the settings through the first font request.
void Load(basOrrimenCommon& texts)
{
    // The font is thrown away; the call is made for the loading it sets off.
    QFont font;
    texts.SetFontStyle(font, false, false, false);
}

// A control with insides of its own, as the control library's panels are.
class CompositeControl : public QWidget
{
    Q_OBJECT
public:
    // The line edit is a child of the control and is deleted with it. Q_OBJECT in a .cpp file
    // needs the generated .moc included at its end; without that include the class does not link.
    explicit CompositeControl(QWidget* parent) : QWidget(parent), inner(new QLineEdit(this)) {}
    QLineEdit* inner;
};

} // namespace

TEST(AnalysisTexts, SettingsLinesSetLanguageCharsetFontAndSizes)
{
    // The fields after lines hold the complete expected state, so a row also shows that a line
    // changes no other setting. Values not set stay empty or 0.
    struct Case
    {
        const char* name;
        QStringList lines;
        QString language;
        qint32 charset;
        QString fontName;
        qint32 normal, large;
    };
    // An empty FONT_SIZE value is ignored, but ",12" is a value whose first part is empty and
    // reads as 0. Halves go to the even neighbour: 128.5 gives 128 and 129.5 gives 130.
    const Case cases[] = {
        {"lower-case key, blanks around = and after the comma", {"font_size = 9, 12"}, "", 0, "", 9, 12},
        {"size without a comma sets the normal size only", {"FONT_SIZE=9"}, "", 0, "", 9, 0},
        {"empty size value leaves both", {"FONT_SIZE=9,12", "FONT_SIZE="}, "", 0, "", 9, 12},
        {"empty first part reads 0", {"FONT_SIZE=,12"}, "", 0, "", 0, 12},
        {"the last line of a key wins", {"FONT_NAME=A", "FONT_NAME=B", "LANGUAGE=en", "LANGUAGE=ja"}, "ja", 0, "B", 0, 0},
        {"charset rounded half to even", {"LOCAL_CHARSET=128.5"}, "", 128, "", 0, 0},
        {"charset rounded half to even upward", {"LOCAL_CHARSET=129.5"}, "", 130, "", 0, 0},
        {"charset of no number is 0", {"LOCAL_CHARSET=x"}, "", 0, "", 0, 0},
        {"lines without = and unknown keys are skipped", {"[Orrimen2]", "LANGUAGE", "COLOR=1", "  LANGUAGE = ja  "}, "ja", 0, "", 0, 0},
        {"only the first = splits", {"FONT_NAME=a=b"}, "", 0, "a=b", 0, 0},
        {"Japanese font name", {"FONT_NAME=ＭＳ ゴシック"}, "", 0, "ＭＳ ゴシック", 0, 0},
    };
    // Both encodings have to give the same settings; the Japanese font name is the row that would
    // expose a wrong decoding.
    for (const Encoding encoding : {Encoding::Cp932, Encoding::Utf16}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (encoding == Encoding::Utf16 ? " (UTF-16)" : " (CP932)"));
            // A new folder and a new object for each row, because an object loads its files once
            // and would keep the settings of the row before.
            Folders f;
            ASSERT_TRUE(WriteLines(f.Program() + "/Orrimen2.ini", c.lines, encoding));
            basOrrimenCommon texts(f.Program());
            Load(texts);
            EXPECT_EQ(texts.LanguageCode(), c.language);
            EXPECT_EQ(texts.Charset(), c.charset);
            EXPECT_EQ(texts.FontName(), c.fontName);
            EXPECT_EQ(texts.NormalSize(), c.normal);
            EXPECT_EQ(texts.LargeSize(), c.large);
        }
    }
}

// The reverse of FONT_NAME, where the last line wins: of the two TITLE lines, Serif stays. Upper
// and lower case make no difference in the prefix or in the rest of the key, and an unknown key
// gives an empty name.
TEST(AnalysisTexts, PrintFontsKeepTheFirstEntryUnderTheRestOfTheKey)
{
    Folders f;
    ASSERT_TRUE(WriteLines(f.Program() + "/Orrimen2.ini",
                           {"print_font_title=Serif", "PRINT_FONT_TITLE=Sans", "PRINT_FONT_Table = Mono"}));
    basOrrimenCommon texts(f.Program());
    Load(texts);
    EXPECT_EQ(texts.PrintFont("TITLE"), "Serif");
    EXPECT_EQ(texts.PrintFont("table"), "Mono");
    EXPECT_EQ(texts.PrintFont("OTHER"), "");
}

TEST(AnalysisTexts, LanguageLinesSplitAtTheFirstTabWithoutTrimming)
{
    Folders f;
    // The language code becomes part of the name of the language file: "ja" leads to
    // Orrimen2Res-ja.txt.
    ASSERT_TRUE(WriteLines(f.Program() + "/Orrimen2.ini", {"LANGUAGE=ja"}));
    ASSERT_TRUE(WriteLines(f.Program() + "/Orrimen2Res-ja.txt",
                           {"RES_BUTTON_OK\tＯＫ", "RES_SPACED \tspaced", "RES_TABS\ta\tb", "RES_NO_TAB",
                            "\torphan", "RES_BUTTON_OK\tsecond", "RES_LINES\tone\\ntwo", "RES_LF\ta\nb"},
                           Encoding::Utf16));
    basOrrimenCommon texts(f.Program());
    EXPECT_EQ(texts.ResourceText("RES_BUTTON_OK", false), ""); // nothing loaded before a font request
    Load(texts);

    struct Case
    {
        QString key;
        bool convert;
        QString text;
    };
    // Only the first tab separates, so RES_TABS keeps the second one in its text. RES_LINES holds
    // a backslash and an n in the file; these become a CR LF when convert is set and otherwise
    // stay two characters.
    const Case cases[] = {
        {"res_button_ok", false, "ＯＫ"},            // any case; the first text of a key stays
        {"RES_SPACED", false, ""},                    // "RES_SPACED " is another key
        {"RES_SPACED ", false, "spaced"},
        {"RES_TABS", false, "a\tb"},
        {"RES_NO_TAB", false, ""},
        {"", false, ""},                              // an empty key is never stored
        {"RES_LINES", false, "one\\ntwo"},
        {"RES_LINES", true, "one\r\ntwo"},
        {"RES_LF", false, "a\nb"},                    // the reader splits at CR LF only
        {"RES_MISSING", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(texts.ResourceText(c.key, c.convert), c.text);
    }
}

TEST(AnalysisTexts, SettingsAreLookedForInTheProgramFolderThenOneThenTwoLevelsUp)
{
    // The first three values index folders below and are also the numbers written into the
    // language files, so their order must match. None has no folder and is kept away from the
    // index by the checks on it.
    enum Where { Program, Up1, Up2, None };
    for (const Where where : {Program, Up1, Up2, None}) {
        SCOPED_TRACE(int(where));
        Folders f;
        const QString folders[] = {f.Program(), f.Up1(), f.Up2()};
        // A language file in every folder, saying which one it is.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(WriteLines(folders[i] + "/Orrimen2Res-.txt", {QStringLiteral("RES_WHERE\t%1").arg(i)}));
        if (where != None) {
            ASSERT_TRUE(WriteLines(folders[where] + "/Orrimen2.ini", {"FONT_NAME=Found"}));
            // A farther ini is never read when a nearer one is there.
            if (where != Up2) {
                // Skipped for Up2 itself, where this would overwrite the file just written with
                // "Found".
                ASSERT_TRUE(WriteLines(f.Up2() + "/Orrimen2.ini", {"FONT_NAME=Farther"}));
            }
        }
        basOrrimenCommon texts(f.Program());
        Load(texts);
        EXPECT_EQ(texts.FontName(), where == None ? "" : "Found");
        // Without a settings file the two-levels-up folder is the settings folder.
        EXPECT_EQ(texts.ResourceText("RES_WHERE", false), QString::number(where == None ? 2 : int(where)));
    }
}

TEST(AnalysisTexts, FilesAreReadOnceAtTheFirstFontRequest)
{
    Folders f;
    basOrrimenCommon texts(f.Program());
    Load(texts); // nothing there yet: the failed load is not repeated
    ASSERT_TRUE(WriteLines(f.Program() + "/Orrimen2.ini", {"FONT_NAME=Late", "FONT_SIZE=9"}));
    ASSERT_TRUE(WriteLines(f.Program() + "/Orrimen2Res-.txt", {"RES_A\tlate"}));
    QFont font;
    // A known family to start from shows that the second request left the font alone.
    // FONT_NAME=Late would have replaced it had the files been read again.
    font.setFamilies({"Before"});
    texts.SetFontStyle(font, false, false, false);
    EXPECT_EQ(font.family(), "Before");
    EXPECT_EQ(texts.ResourceText("RES_A", false), "");
}

// The family is set first, then the size, then bold and italic, and a size of 0 ends the work.
// With FONT_SIZE=9 the large size is 0, so a request for large and bold changes the family but
// keeps 20 pt and sets no bold.
TEST(AnalysisTexts, SetFontStyleStopsAtTheFirstSettingTheFontRefuses)
{
    struct Case
    {
        const char* name;
        QStringList ini;
        bool large, bold, italic;
        QString family;
        int pointSize;
        bool isBold, isItalic;
    };
    // The font starts as "Start", 20 pt, neither bold nor italic.
    const Case cases[] = {
        {"no font name: nothing set", {"FONT_SIZE=9,12"}, false, true, true, "Start", 20, false, false},
        {"name without size: family only", {"FONT_NAME=Noto Sans CJK JP"}, false, true, true, "Noto Sans CJK JP", 20, false, false},
        {"normal size", {"FONT_NAME=Noto Sans CJK JP", "FONT_SIZE=9,12"}, false, false, false, "Noto Sans CJK JP", 9, false, false},
        {"large size, bold and italic", {"FONT_NAME=Noto Sans CJK JP", "FONT_SIZE=9,12"}, true, true, true, "Noto Sans CJK JP", 12, true, true},
        {"large size missing stops before bold", {"FONT_NAME=Noto Sans CJK JP", "FONT_SIZE=9"}, true, true, false, "Noto Sans CJK JP", 20, false, false},
        {"negative charset is not applied and the rest goes on", {"FONT_NAME=Noto Sans CJK JP", "LOCAL_CHARSET=-1", "FONT_SIZE=9"}, false, false, true, "Noto Sans CJK JP", 9, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        ASSERT_TRUE(WriteLines(f.Program() + "/Orrimen2.ini", c.ini));
        basOrrimenCommon texts(f.Program());
        QFont font;
        font.setFamilies({"Start"});
        // 20 differs from the 9 and 12 in the settings, so an untouched size cannot pass for one
        // that was set.
        font.setPointSize(20);
        texts.SetFontStyle(font, c.large, c.bold, c.italic);
        EXPECT_EQ(font.family(), c.family);
        EXPECT_EQ(font.pointSize(), c.pointSize);
        EXPECT_EQ(font.bold(), c.isBold);
        EXPECT_EQ(font.italic(), c.isItalic);
    }
    // Bold and italic are only ever switched on.
    Folders f;
    ASSERT_TRUE(WriteLines(f.Program() + "/Orrimen2.ini", {"FONT_NAME=Noto Sans CJK JP", "FONT_SIZE=9,12"}));
    basOrrimenCommon texts(f.Program());
    QFont font;
    // Both styles are on before a request that asks for neither; they must survive it.
    font.setBold(true);
    font.setItalic(true);
    texts.SetFontStyle(font, false, false, false);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
}

TEST(AnalysisTexts, ApplyFontStylesTheDesignedControlsAndLeavesTheWindowAndCompositeInsides)
{
    Folders f;
    ASSERT_TRUE(WriteLines(f.Program() + "/Orrimen2.ini", {"FONT_NAME=Noto Sans CJK JP", "FONT_SIZE=11,14"}));
    basOrrimenCommon texts(f.Program());

    QWidget window;
    auto* label = new QLabel("label", &window);
    auto* frame = new QFrame(&window);
    // Sits one level down in a plain frame, to show that ordinary containers are searched for
    // controls, unlike the composite control below.
    auto* nested = new QPushButton("nested", frame);
    auto* floatButton = new FloatButton(&window);
    QFont bold;
    bold.setBold(true);
    // Made bold beforehand in one of the four fonts of the button, to show that each keeps its own
    // style while family and size are replaced.
    floatButton->setFontOnMouse1(bold);
    auto* composite = new CompositeControl(&window);

    texts.ApplyFont(&window);
    // The casts give the list one element type, which the compiler cannot deduce from three
    // different pointer types.
    for (QWidget* control : {static_cast<QWidget*>(label), static_cast<QWidget*>(nested), static_cast<QWidget*>(composite)}) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_EQ(control->font().family(), "Noto Sans CJK JP");
        EXPECT_EQ(control->font().pointSize(), 11);
    }
    for (const QFont& font : {floatButton->Font1(), floatButton->FontOnMouse1(), floatButton->Font2(), floatButton->FontOnMouse2()}) {
        EXPECT_EQ(font.family(), "Noto Sans CJK JP");
        EXPECT_EQ(font.pointSize(), 11);
    }
    EXPECT_TRUE(floatButton->FontOnMouse1().bold()); // never reset
    // Qt sets this attribute when a font is given to the widget itself. Comparing fonts would
    // prove nothing for the inner line edit, because a child inherits its parent's font.
    EXPECT_FALSE(window.testAttribute(Qt::WA_SetFont));
    EXPECT_FALSE(composite->inner->testAttribute(Qt::WA_SetFont));

    // A list of controls gets the same, and a missing one is skipped.
    QLabel loose("loose");
    texts.ApplyFont(QList<QWidget*>{nullptr, &loose});
    EXPECT_EQ(loose.font().pointSize(), 11);
    // The first flag asks for the large size, 14 of the "11,14" above, and the second for bold.
    texts.ApplyControlFont(&loose, true, true, false);
    EXPECT_EQ(loose.font().pointSize(), 14);
    EXPECT_TRUE(loose.font().bold());
    // Nothing to compare: the call just has to return without touching a control.
    texts.ApplyControlFont(nullptr, false, false, false);
}

TEST(AnalysisTexts, SafeSetFocusIgnoresWhatCannotTakeTheFocus)
{
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* disabled = new QLineEdit(&window);
    auto* hidden = new QLineEdit(&window);
    auto* target = new QLineEdit(&window);
    disabled->setEnabled(false);
    // Hidden explicitly before the window is shown, so showing the window does not bring it up
    // with the other children.
    hidden->hide();
    window.show();
    window.activateWindow();
    // A widget gets the keyboard focus only in an active window, so without this wait the checks
    // on hasFocus could fail for reasons outside the tested function.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());

    basOrrimenCommon::SafeSetFocus(nullptr);
    basOrrimenCommon::SafeSetFocus(disabled);
    basOrrimenCommon::SafeSetFocus(hidden);
    EXPECT_TRUE(first->hasFocus());
    // A usable control does get the focus. This also shows that the three calls above were refused
    // and that the function is not simply idle.
    basOrrimenCommon::SafeSetFocus(target);
    EXPECT_TRUE(target->hasFocus());

    // Enabled but never shown, and a window of its own; the focus stays with target.
    QLineEdit notShown;
    basOrrimenCommon::SafeSetFocus(&notShown);
    EXPECT_TRUE(target->hasFocus());
}

// The files the build puts beside the programs (the test programs land there too).
TEST(AnalysisTexts, ShippedFilesGiveTheFontAndATextForEveryKeyOfThePrintingWindows)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    for (const char* name : {"Orrimen2.ini", "Orrimen2Res-ja.txt"}) {
        SCOPED_TRACE(name);
        QFile file(programFolder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
        // The length of 4 is needed because the bytes contain zeros, at which a plain C string
        // would end. They are CR LF in UTF-16LE, so the last line must be terminated.
        EXPECT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4)));
    }
    basOrrimenCommon texts(programFolder);
    Load(texts);
    EXPECT_EQ(texts.LanguageCode(), "ja");
    EXPECT_EQ(texts.FontName(), "Noto Sans CJK JP");
    EXPECT_GT(texts.NormalSize(), 0);
    EXPECT_GT(texts.LargeSize(), texts.NormalSize());
    // Adding or removing a key fails here until the number is adjusted, which is the moment to
    // look at the language file as well. The loop then finds keys whose text is missing or empty.
    ASSERT_EQ(basOrrimenResource::AllKeys().size(), 26);
    for (const QString& key : basOrrimenResource::AllKeys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(texts.ResourceText(key, false).isEmpty());
    }
    // Two texts are compared literally, since a wrongly decoded file would still give texts that
    // are not empty.
    EXPECT_EQ(texts.ResourceText(basOrrimenResource::RES_BUTTON_OK, false), "ＯＫ");
    EXPECT_EQ(texts.ResourceText(basOrrimenResource::RES_LABEL_PAGE_BREAK_BY_CLASS, false), "クラス毎に別ページに印刷する");
}

#include "basOrrimenCommonTest.moc"
