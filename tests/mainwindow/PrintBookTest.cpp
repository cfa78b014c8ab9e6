// The product's print book and print manager: flow layout, sheets and PDF output.
#include "PrintTestEvent.h"
#include "QtPrinters.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PrintTestEvent;

namespace {

// Prints the classes one after another into a single book, so without newPage a class goes on
// where the previous one ended. Page and layout are set before the first list is printed, because
// the flow depends on the paper and margins.
std::shared_ptr<orrimen::PrintBook> ResultListBook(const std::shared_ptr<orrimen::Root>& root, bool newPage,
                                                   int across, int down)
{
    auto book = NewBook();
    book->SetupPage(QStringLiteral("PDF"), 9, 1, 15, 15, 15, 15, 1.0F);
    book->SetupLayout(across, down, 10.0F, 10.0F);
    const auto manager = root->GetPrintManager();
    for (int i = 1; i <= root->ClassCount(); ++i)
        manager->PrintResultList(root->ClassItem(i), book, 1.5F, newPage, 0, 0);
    return book;
}

// Looks for one pixel that is not opaque white. A null image has no pixels and gives false, so a
// caller that expects a blank sheet has to check for a null canvas separately.
bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

} // namespace

// A4 portrait at 15 mm: a page holds the title, the header and 42 rows of a result list; a
// class that goes on repeats its header.
TEST(PrintBook, FlowsResultListsOverPagesAndSheets)
{
    struct Case
    {
        int classes;
        int runners;
        bool newPage;
        int across;
        int down;
        // Logical pages of the book. The layout puts across x down of them on a sheet, so the
        // sheet count is the page count divided by that product, rounded up: 5 pages at 1 x 2 need
        // 3 sheets.
        int pages;
        int sheets;
    };
    // With 42 rows to a page, 60 runners take 42 + 18 rows and so 2 pages. Two such classes need 3
    // pages when the second starts below the 18 rows, but 4 when each starts a page. The last case
    // gives a layout of 0 x 0, which counts as 1 x 1.
    const Case cases[] = {
        {1, 3, false, 1, 1, 1, 1},   {3, 3, false, 1, 1, 1, 1},   {3, 3, true, 1, 1, 3, 3},
        {3, 3, true, 2, 2, 3, 1},    {1, 60, false, 1, 1, 2, 2},  {2, 60, false, 1, 1, 3, 3},
        {2, 60, true, 1, 1, 4, 4},   {2, 60, true, 2, 1, 4, 2},   {5, 1, true, 1, 2, 5, 3},
        {2, 1, false, 0, 0, 1, 1},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.classes << " classes x " << c.runners << " runners, new page "
                                        << c.newPage << ", " << c.across << " x " << c.down);
        const auto book = ResultListBook(Build(c.classes, c.runners), c.newPage, c.across, c.down);
        EXPECT_EQ(book->PageCount(), c.pages);
        EXPECT_EQ(book->ColCount(), std::max(c.across, 1));
        EXPECT_EQ(book->RowCount(), std::max(c.down, 1));
        const QString pdf = folder.filePath(QStringLiteral("book.pdf"));
        book->SetPdfFileName(pdf);
        // Called with 1 and 0 it prints the whole book, as the cases of several sheets show.
        book->PrintOut(1, 0);
        // PdfPageCount gives -1 when pdfinfo cannot read the file, which matches none of the
        // expected counts.
        EXPECT_EQ(PdfPageCount(pdf), c.sheets);
    }
}

// The three kinds of table go into the same book, kind by kind, for four classes.
TEST(PrintBook, ClassTablesContinueOnThePageUnlessEachClassStartsOne)
{
    const auto root = Build(4, 5, 10);
    for (const bool newPage : {false, true}) {
        SCOPED_TRACE(newPage);
        auto book = NewBook();
        book->SetupPage(QStringLiteral("PDF"), 9, 2, 10, 10, 10, 10, 1.0F);
        book->SetupLayout(1, 1, 10, 10);
        for (int kind = 0; kind <= 2; ++kind)
            for (int i = 1; i <= root->ClassCount(); ++i)
                root->GetPrintManager()->PrintClassTable(root->ClassItem(i), book, kind, newPage, 0.8F, 0, 0, 0);
        // With a page for each class there are 3 kinds x 4 classes = 12 pages; flowing on, the
        // same twelve tables fit on 2.
        EXPECT_EQ(book->PageCount(), newPage ? 12 : 2);
    }
}

TEST(PrintBook, AnEmptyBookPrintsNothingAndShowsAnEmptySheet)
{
    QTemporaryDir folder;
    auto book = NewBook();
    book->SetupPage(QStringLiteral("PDF"), 9, 1, 15, 15, 15, 15, 1.0F);
    book->SetupLayout(1, 1, 10, 10);
    const QString pdf = folder.filePath(QStringLiteral("empty.pdf"));
    // The file name is set, so a missing file afterwards means that nothing was printed and not
    // that there was nowhere to write.
    book->SetPdfFileName(pdf);
    book->PrintOut(1, 0);
    book->Execute();
    EXPECT_FALSE(QFileInfo::exists(pdf));

    QImage canvas;
    book->setPreviewZoomRatio(0.5F);
    book->ShowPreview(canvas, 1);
    // The canvas starts out null, and HasInk is false for a null image, so without this check the
    // next one would pass even if no sheet had been made.
    EXPECT_FALSE(canvas.isNull());
    EXPECT_FALSE(HasInk(canvas));
}

TEST(PrintBook, PrintFailuresAreReported)
{
    QTemporaryDir folder;
    // The book needs content here: an empty one returns without printing and would not reach the
    // failure.
    const auto book = ResultListBook(Build(1, 2), false, 1, 1);
    {
        SCOPED_TRACE("a folder as the PDF file");
        book->SetPdfFileName(folder.path());
        EXPECT_THROW(book->PrintOut(1, 0), std::exception);
    }
    {
        SCOPED_TRACE("no PDF file named");
        book->SetPdfFileName(QString());
        // The environment variable can name the PDF too, so it is removed along with the book's
        // own file name. It stays unset for the rest of the process.
        qunsetenv("TARVEL2_PRINT_PDF");
        EXPECT_THROW(book->Execute(), std::exception);
    }
    {
        SCOPED_TRACE("a printer that is not there");
        // Only the printer name changes; the pages already in the book stay as they are.
        book->SetupPage(QStringLiteral("no such printer 0xC0FFEE"), 9, 1, 15, 15, 15, 15, 1.0F);
        EXPECT_THROW(book->Execute(), std::exception);
    }
}

TEST(PrintBook, ThePreviewDrawsASheetAtTheZoom)
{
    // Six classes on pages of their own at 2 x 2 fill sheet 1 with four pages and leave two for
    // sheet 2, so sheets 3 and 0 are outside the book.
    const auto book = ResultListBook(Build(6, 3), true, 2, 2);
    QImage canvas;
    book->setPreviewZoomRatio(1.0F);
    book->ShowPreview(canvas, 1);
    // A4 at 96 dots per inch.
    EXPECT_EQ(canvas.size(), QSize(794, 1123));
    EXPECT_TRUE(HasInk(canvas));
    canvas.save(ImageFolder() + QStringLiteral("/book-sheet1-100.png"));
    book->setPreviewZoomRatio(0.25F);
    book->ShowPreview(canvas, 2);
    // A quarter of 793.7 x 1122.5 pixels is 198.4 x 280.6, rounded to the nearest pixel.
    EXPECT_EQ(canvas.size(), QSize(198, 281));
    EXPECT_TRUE(HasInk(canvas));
    // The canvas still holds sheet 2, so a sheet number outside the book has to replace the old
    // drawing with a blank sheet.
    book->ShowPreview(canvas, 3);
    EXPECT_FALSE(HasInk(canvas));
    book->ShowPreview(canvas, 0);
    EXPECT_FALSE(HasInk(canvas));
}

TEST(PrintBook, AChartWiderThanThePageCoversItInShares)
{
    const auto root = Build(1, 3, 40);
    auto book = NewBook();
    book->SetupPage(QStringLiteral("PDF"), 9, 2, 15, 15, 15, 15, 1.0F);
    book->SetupLayout(1, 1, 10, 10);
    const auto object = Factory().CreateObject(QStringLiteral("Orrimen2.clsChartObject"));
    ASSERT_NE(object, nullptr);
    // The chart pointer shares ownership with the created object while pointing at its chart
    // interface, so the object lives as long as the chart is used.
    std::shared_ptr<orrimen::ChartObject> chart(object, object->asChartObject());
    chart->AttachBook(book);
    root->GetPrintManager()->PrintChart(root->ClassItem(1), chart, 0, 1, 1, 0, 0);
    // The shares follow from the class last printed into the chart, so they are calculated after
    // PrintChart and again after each change of class.
    chart->CalculateShares();
    // 41 legs of 8 mm on 267 mm of landscape A4.
    EXPECT_NEAR(chart->WidthShare(), 267.0 / 328.0, 1e-4);
    EXPECT_FLOAT_EQ(chart->HeightShare(), 1.0F);
    EXPECT_EQ(book->PageCount(), 1);
    // The right end of the chart on a second page.
    chart->SetSeriesStyle(1, 0x0000FF, 2, 1);
    root->GetPrintManager()->PrintChart(root->ClassItem(1), chart, 0, 1, 1, 1, 0);
    EXPECT_EQ(book->PageCount(), 2);
    QImage canvas;
    // The layout is 1 x 1, so the two pages are sheets 1 and 2.
    for (const int sheet : {1, 2}) {
        book->ShowPreview(canvas, sheet);
        EXPECT_TRUE(HasInk(canvas));
        canvas.save(ImageFolder() + QStringLiteral("/chart-sheet%1.png").arg(sheet));
    }

    // 5 controls make 6 legs, or 48 mm, which fits the page. The share stops at 1, and reusing the
    // chart shows that the earlier 0.814 is not kept.
    const auto shortCourse = Build(1, 3, 5);
    root->GetPrintManager()->PrintChart(shortCourse->ClassItem(1), chart, 0, 1, 1, 0, 0);
    chart->CalculateShares();
    EXPECT_FLOAT_EQ(chart->WidthShare(), 1.0F);
}
