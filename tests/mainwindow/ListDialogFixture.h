#pragma once
// A temporary data folder and program folder with real "Ecard.txt" and "Name.csv" files,
// opened by a window-less main window, plus the mouse and lookup helpers of the list tests.
#include "CardTextLine.h"
#include "clsEcardTagStock.h"
#include "Cp932TestFiles.h"
#include "EcardDialogOpeners.h"
#include "TestMainForm.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

struct ListFolder
{
    QTemporaryDir root;
    QString data;
    QString app;

    ListFolder()
    {
        QDir(root.path()).mkdir(QStringLiteral("data"));
        QDir(root.path()).mkdir(QStringLiteral("app"));
        data = root.filePath(QStringLiteral("data"));
        app = root.filePath(QStringLiteral("app"));
    }

    // Card text lines, in reading order.
    void Cards(const QStringList& lines) const { WriteCp932Lines(QDir(data).filePath("Ecard.txt"), lines); }
    // "number,name,club" records under the name file's header.
    void DataNames(const QStringList& records) const
    {
        WriteCp932Lines(QDir(data).filePath("Name.csv"), QStringList{QStringLiteral("Ｅカード番号,氏名,所属")} + records);
    }
    void AppNames(const QStringList& records) const
    {
        WriteCp932Lines(QDir(app).filePath("Name.csv"), QStringList{QStringLiteral("Ｅカード番号,氏名,所属")} + records);
    }

    // The main window over both folders, opened.
    std::unique_ptr<TestMainForm> Open() const
    {
        auto form = std::make_unique<TestMainForm>(data, app);
        form->OpenFolder();
        return form;
    }
};

// What the dialogs opened, instead of opening it.
struct OpenerLog
{
    std::vector<EcardDialogOpeners::TagPtr> views;
    std::vector<EcardDialogOpeners::TagListPtr> selects;
    // Runs inside the nested dialog's place, before the opener returns.
    std::function<void()> whileOpen;

    EcardDialogOpeners Openers()
    {
        EcardDialogOpeners openers;
        openers.OpenEcardView = [this](QWidget*, IMainForm&, EcardDialogOpeners::TagPtr read) {
            views.push_back(read);
            if (whileOpen)
                whileOpen();
        };
        openers.OpenEcardSelect = [this](QWidget*, IMainForm&, EcardDialogOpeners::TagListPtr list) {
            selects.push_back(list);
            if (whileOpen)
                whileOpen();
        };
        return openers;
    }
};

inline void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A click as widgets receive it: press, release.
inline void Click(QWidget* target, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(target, QEvent::MouseButtonPress, pos, button);
    SendMouse(target, QEvent::MouseButtonRelease, pos, button);
}

// A drag with the left button held, from one point to another, as widgets receive it.
inline void Drag(QWidget* target, QPoint from, QPoint to)
{
    SendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), target->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    SendMouse(target, QEvent::MouseButtonRelease, to, Qt::LeftButton);
}

// A double-click as widgets receive it: press, release, double-click, release.
inline void DoubleClick(QWidget* target, QPoint pos)
{
    Click(target, pos);
    SendMouse(target, QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, pos, Qt::LeftButton);
}

// A click in the middle of a header section.
inline void ClickHeader(QTableWidget* grid, int column, Qt::MouseButton button = Qt::LeftButton)
{
    QHeaderView* header = grid->horizontalHeader();
    Click(header->viewport(),
          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                 header->height() / 2),
          button);
}

// Column texts of every data row, joined by "|".
inline QStringList GridRows(const QTableWidget* grid, const QList<int>& columns)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c : columns)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QStringLiteral("<null>"));
        rows << cells.join(u'|');
    }
    return rows;
}

// The current cell is column 0 of the current row and the selection is that whole row.
inline void ExpectRowSelected(const QTableWidget* grid, int row)
{
    EXPECT_EQ(grid->currentRow(), row);
    EXPECT_EQ(grid->currentColumn(), 0);
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].topRow(), row);
    EXPECT_EQ(ranges[0].bottomRow(), row);
    EXPECT_EQ(ranges[0].leftColumn(), 0);
    EXPECT_EQ(ranges[0].rightColumn(), grid->columnCount() - 1);
}
