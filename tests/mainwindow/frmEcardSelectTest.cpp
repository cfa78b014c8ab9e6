/*
 * Drives the card read selection dialog with three prepared reads and checks its lines, its
 * tooltip and what a double-click opens. SelectFixture loads the reads into a shared list, hands
 * them to the dialog with a recorder in place of the real openers, and shows it. The tests then
 * send mouse events to the list's viewport and compare the recorder's entries with the shared
 * list. List rows count from 0 while the read collection counts from 1, so row 1 belongs to
 * Item(2).
 */
#include "frmEcardSelect.h"

#include "ListDialogFixture.h"
#include "clsNameDataTable.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// Parses one card line into a read. A line that does not parse is reported with its text, but the
// read is still returned, so the test goes on with it.
EcardDialogOpeners::TagPtr FromLine(const QString& line)
{
    auto read = std::make_shared<clsEcardTagData>();
    read->RegnlyFormat(line);
    EXPECT_TRUE(read->IsValid()) << line.toStdString();
    return read;
}

// The dialog is declared after the form, the log and the reads, so it is destroyed before them.
struct SelectFixture
{
    ListFolder folder;
    std::unique_ptr<TestMainForm> form;
    OpenerLog log;
    std::shared_ptr<clsEcardTagStock::TagList> reads = std::make_shared<clsEcardTagStock::TagList>();
    std::unique_ptr<frmEcardSelect> dialog;
    QListWidget* list = nullptr;

    SelectFixture()
    {
        form = folder.Open();
        // Activated 09:58:10, read 11:02:45, entries 31, 45, 100.
        reads->Add(FromLine(QStringLiteral("25/12/02 11:02:45, Card No. (23), (2005,Week 12), "
                                           "31, 00:10:00, 45, 00:30:00, 100, 01:04:35")));
        // No entries at all.
        auto bare = std::make_shared<clsEcardTagData>();
        bare->EcardNo = 23;
        bare->ReadTime = DayTimes::FromParts(2025, 12, 2, 11, 2, 45);
        bare->ActivateTime = DayTimes::FromTime(9, 58, 10);
        bare->ReadingUnitPosIndex = 0;
        reads->Add(bare);
        // Started before midnight: the activation time is negative.
        reads->Add(FromLine(QStringLiteral("25/12/03 00:40:00, Card No. (23), (2005,Week 12), "
                                           "0, 00:00:00, 31, 00:20:00, 250, 01:10:00")));
        // Activation is the read time minus the last lap: 11:02:45 - 01:04:35 = 09:58:10, and
        // 00:40:00 - 01:10:00 = -00:30:00, which the line must show as 23:30:00.
        dialog = std::make_unique<frmEcardSelect>(nullptr, log.Openers());
        dialog->SetData(*form, reads);
        dialog->show();
        list = dialog->findChild<QListWidget*>("lstTag");
    }

    QStringList Lines() const
    {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    // The rectangle is in viewport coordinates, so the clicks must go to the viewport and not to
    // the list itself.
    QPoint LineCentre(int row) const { return list->visualItemRect(list->item(row)).center(); }
};

} // namespace

TEST(frmEcardSelect, ListsOneLinePerReadInCollectionOrder)
{
    SelectFixture f;
    // Lines() dereferences the list, so a missing one has to end the test here.
    ASSERT_TRUE(f.list);
    EXPECT_EQ(f.Lines(), (QStringList{
                             QStringLiteral("[09:58:10→11:02:45] 31 45 100"),
                             QStringLiteral("[09:58:10→11:02:45]"),
                             QStringLiteral("[23:30:00→00:40:00] 0 31 250"),
                         }));
    EXPECT_EQ(f.dialog->windowTitle(), QStringLiteral("選択"));
    EXPECT_EQ(f.dialog->size(), QSize(454, 197));
    EXPECT_EQ(f.list->size(), QSize(445, 158));
    auto* button = f.dialog->findChild<QPushButton*>("cmdOK");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isDefault());
}

TEST(frmEcardSelect, TooltipFollowsTheClickedLine)
{
    SelectFixture f;
    // Two different lines are clicked in turn, so a tooltip that is set once and then kept would
    // fail.
    Click(f.list->viewport(), f.LineCentre(2));
    EXPECT_EQ(f.list->toolTip(), QStringLiteral("[23:30:00→00:40:00] 0 31 250"));
    Click(f.list->viewport(), f.LineCentre(0));
    EXPECT_EQ(f.list->toolTip(), QStringLiteral("[09:58:10→11:02:45] 31 45 100"));
}

TEST(frmEcardSelect, DoubleClickOpensTheSelectedLinesReadAndKeepsTheLines)
{
    SelectFixture f;
    const QStringList before = f.Lines();
    f.log.whileOpen = [&] { f.form->NameDataTable()->Clear(); };

    DoubleClick(f.list->viewport(), f.LineCentre(1));
    ASSERT_EQ(f.log.views.size(), 1u);
    EXPECT_EQ(f.log.views[0], *f.reads->Item(2));
    EXPECT_EQ(f.Lines(), before);

    // Beside the lines, with line 2 still selected: line 2 opens.
    f.list->setCurrentRow(2);
    // Three pixels above the lower edge of the viewport lies below the three lines, so the
    // selection decides and not the mouse position.
    DoubleClick(f.list->viewport(), QPoint(10, f.list->viewport()->height() - 3));
    ASSERT_EQ(f.log.views.size(), 2u);
    EXPECT_EQ(f.log.views[1], *f.reads->Item(3));
}

TEST(frmEcardSelect, DoubleClickWithNoLineSelectedOpensNothing)
{
    SelectFixture f;
    f.list->clearSelection();
    // Clearing the selection can leave a current row behind, so that is dropped as well.
    f.list->setCurrentRow(-1);
    DoubleClick(f.list->viewport(), QPoint(10, f.list->viewport()->height() - 3));
    EXPECT_TRUE(f.log.views.empty());
}
