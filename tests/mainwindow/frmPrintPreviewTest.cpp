// The print preview and the progress window: sheets, zoom, printing from the preview, layout.
#include "ModalDriver.h"
#include "PrintTestEvent.h"
#include "ScrollPicture.h"
#include "frmPrintPreview.h"
#include "frmProgressBar.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PrintTestEvent;

namespace {

// A book of pages result-list pages (one class each), across × down to a sheet.
std::shared_ptr<orrimen::PrintBook> BookOfPages(int pages, int across, int down)
{
    // Page set-up comes before the layout. With pages = 0 the book is set up but stays empty.
    // PageCount counts the single pages, not the sheets they are laid out on, so across and down
    // do not change it.
    auto book = NewBook();
    book->SetupPage(QStringLiteral("PDF"), 9, 1, 15, 15, 15, 15, 1.0F);
    book->SetupLayout(across, down, 10, 10);
    if (pages > 0) {
        const auto root = Build(pages, 4);
        // ClassItem counts from 1. Each call adds one class on a new page, which makes the number
        // of classes the number of pages.
        for (int i = 1; i <= pages; ++i)
            root->GetPrintManager()->PrintResultList(root->ClassItem(i), book, 1.5F, true, 0, 0);
    }
    EXPECT_EQ(book->PageCount(), pages);
    return book;
}

struct PreviewTest : testing::Test
{
    // The preview becomes a child of owner, so one that a test leaves open is deleted with the
    // fixture.
    frmPrintPreview* Open(std::shared_ptr<orrimen::PrintBook> book)
    {
        auto* preview = new frmPrintPreview(&owner, prompts, &Resources());
        preview->DataSet(std::move(book));
        return preview;
    }
    QString Info(frmPrintPreview& preview) { return Child<QLabel>(preview, "lblInfo")->text(); }
    QString Zoom(frmPrintPreview& preview) { return Child<QLabel>(preview, "lblZoom")->text(); }
    bool Enabled(frmPrintPreview& preview, const char* button) { return Child<QPushButton>(preview, button)->isEnabled(); }
    void Click(frmPrintPreview& preview, const char* button) { Child<QPushButton>(preview, button)->click(); }

    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    QWidget owner;
    QTemporaryDir folder;
};

} // namespace

TEST_F(PreviewTest, CountsSheetsAndStepsThroughThem)
{
    struct Case
    {
        int pages, across, down;
        const char* info;
    };
    // Sheets are the pages divided by across × down, rounded up: 6 pages at 2 × 2 need 2 sheets.
    // An empty book has 0 sheets but still shows position 1, even with a layout of 0 × 0.
    const Case cases[] = {{1, 1, 1, "1 / 1"}, {0, 1, 1, "1 / 0"}, {6, 2, 2, "1 / 2"}, {0, 0, 0, "1 / 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        frmPrintPreview* preview = Open(BookOfPages(c.pages, c.across, c.down));
        EXPECT_EQ(Info(*preview), QString::fromLatin1(c.info));
        EXPECT_FALSE(Enabled(*preview, "cmdBack"));
        // There is a next sheet only when the pages outnumber the places on the first: 6 > 4
        // enables the button, 1 > 1 does not.
        EXPECT_EQ(Enabled(*preview, "cmdNext"), c.pages > c.across * c.down && c.pages > 1);
        preview->close();
    }

    frmPrintPreview* preview = Open(BookOfPages(6, 2, 2));
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Preview"));
    EXPECT_EQ(Child<QPushButton>(*preview, "cmdOK")->text(), QStringLiteral("印刷実行"));
    auto* picture = Child<ScrollPicture>(*preview, "picPreview");
    picture->Canvas().save(ImageFolder() + QStringLiteral("/preview-sheet1.png"));
    Click(*preview, "cmdNext");
    EXPECT_EQ(Info(*preview), QStringLiteral("2 / 2"));
    EXPECT_FALSE(Enabled(*preview, "cmdNext"));
    EXPECT_TRUE(Enabled(*preview, "cmdBack"));
    picture->Canvas().save(ImageFolder() + QStringLiteral("/preview-sheet2.png"));
    // The picture files are for looking at. This check makes sure that the folder could be
    // written.
    EXPECT_TRUE(QFileInfo::exists(ImageFolder() + QStringLiteral("/preview-sheet2.png")));
    Click(*preview, "cmdBack");
    EXPECT_EQ(Info(*preview), QStringLiteral("1 / 2"));
    preview->close();
}

TEST_F(PreviewTest, ZoomsFrom25To200AndDoesNothingAtTheLimits)
{
    frmPrintPreview* preview = Open(BookOfPages(1, 1, 1));
    auto* picture = Child<ScrollPicture>(*preview, "picPreview");
    EXPECT_EQ(Zoom(*preview), QStringLiteral("50%"));
    // Size at the starting 50%, the measure for the 200% canvas at the end.
    const QSize half = picture->Canvas().size();

    struct Step
    {
        const char* button;
        const char* zoom;
        bool redrawn;
    };
    // Each press halves or doubles the zoom. The first goes from 50% to 25%, the next two stay
    // there, three more climb to 200%, and the last stays. A press at a limit costs no redraw, and
    // the button is still enabled.
    const Step steps[] = {
        {"cmdSmall", "25%", true},  {"cmdSmall", "25%", false}, {"cmdSmall", "25%", false},
        {"cmdLarge", "50%", true},  {"cmdLarge", "100%", true}, {"cmdLarge", "200%", true},
        {"cmdLarge", "200%", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.button << " -> " << step.zoom);
        const int before = picture->RedrawCount();
        Click(*preview, step.button);
        EXPECT_EQ(Zoom(*preview), QString::fromLatin1(step.zoom));
        EXPECT_EQ(picture->RedrawCount(), before + (step.redrawn ? 1 : 0));
        EXPECT_TRUE(Enabled(*preview, step.button));
    }
    // From 50% to 200% is a factor of 4. The 2 pixels allow for rounding to whole pixels.
    EXPECT_NEAR(picture->Canvas().width(), half.width() * 4, 2);
    EXPECT_NEAR(picture->Canvas().height(), half.height() * 4, 2);
    picture->Canvas().save(ImageFolder() + QStringLiteral("/preview-200.png"));
    preview->close();
}

TEST_F(PreviewTest, PrintsEverySheetAndCloses)
{
    const QString pdf = folder.filePath(QStringLiteral("preview.pdf"));
    // Names the output file, so that the PDF printer does not ask for one. It has to be a named
    // variable: a temporary would be gone before the click.
    const PdfPathEnvironment environment(pdf);
    QPointer<frmPrintPreview> preview = Open(BookOfPages(6, 2, 2));
    Click(*preview, "cmdOK");
    // The six pages go out as the sheets seen in the preview, four and two, not as six single
    // pages.
    EXPECT_EQ(PdfPageCount(pdf), 2);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_TRUE(prompts->messages.isEmpty());
}

TEST_F(PreviewTest, APrintFailureIsShownAndThePreviewStaysOpen)
{
    // The path is an existing folder, which cannot be opened as a file, so the printing fails.
    const PdfPathEnvironment environment(folder.path());
    frmPrintPreview* preview = Open(BookOfPages(2, 1, 1));
    Click(*preview, "cmdOK");
    ASSERT_EQ(prompts->messages.size(), 1);
    EXPECT_EQ(prompts->messages[0].title, QStringLiteral("TARVEL 2"));
    EXPECT_EQ(prompts->messages[0].icon, Prompts::Icon::Critical);
    EXPECT_TRUE(preview->isVisible());
    preview->close();
}

TEST_F(PreviewTest, AnEmptyBookPrintsNothing)
{
    const QString pdf = folder.filePath(QStringLiteral("nothing.pdf"));
    const PdfPathEnvironment environment(pdf);
    frmPrintPreview* preview = Open(BookOfPages(0, 1, 1));
    Click(*preview, "cmdOK");
    // Unlike the print dialog, which tells the operator that there is no data, the preview stays
    // silent with an empty book.
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(prompts->messages.isEmpty());
}

TEST_F(PreviewTest, TheSurfaceFollowsTheWindowAboveAMinimumSize)
{
    frmPrintPreview* preview = Open(BookOfPages(1, 1, 1));
    auto* picture = Child<ScrollPicture>(*preview, "picPreview");
    preview->resize(600, 450);
    // 60, 420 twips; the inner size less 120 × 480 twips.
    EXPECT_EQ(picture->geometry(), QRect(4, 28, 592, 418));
    const QRect kept = picture->geometry();
    preview->resize(60, 300);
    // Below the minimum the whole rectangle stays as it was. The height too is still 418 and not
    // 300 - 32 = 268.
    EXPECT_EQ(picture->geometry(), kept);
    preview->close();
}

TEST(ProgressBar, PercentSetsTheBarWidthInTwips)
{
    frmProgressBar progress(nullptr, Resources());
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Please wait..."));
    struct Case
    {
        int percent;
        double width;
    };
    // The width is percent × 4395 / 100 without rounding, so 33 gives 1450.35. The value is not
    // held to 100 either: 120 gives 5274, wider than the full bar.
    for (const Case c : {Case{50, 2197.5}, Case{0, 0}, Case{100, 4395}, Case{33, 1450.35}, Case{120, 5274}}) {
        SCOPED_TRACE(c.percent);
        progress.setPercent(c.percent);
        EXPECT_DOUBLE_EQ(progress.BarWidth(), c.width);
    }
}
