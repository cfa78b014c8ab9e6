#pragma once
// Checks that a grid's row header holds its texts: each row's header text and the caption drawn
// in the corner above it fit the header's width on one line.
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

#include <gtest/gtest.h>

#include <string>

namespace row_header_fit_check {

// The width a section of header needs for text on one line, in the header's font.
inline int SectionNeed(const QHeaderView* header, const QString& text)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = text;
    option.position = QStyleOptionHeader::OnlyOneSection;
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

} // namespace row_header_fit_check

inline void ExpectRowHeaderFits(const QTableView* grid, const QString& cornerCaption, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_NE(grid, nullptr);
    const QHeaderView* rows = grid->verticalHeader();
    ASSERT_FALSE(rows->isHidden());
    const int width = rows->width();
    EXPECT_GE(width, row_header_fit_check::SectionNeed(rows, cornerCaption)) << "corner caption";
    // The cells start where the row header ends.
    EXPECT_GE(grid->viewport()->x(), rows->x() + width) << "cells over the row header";
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QString text = model->headerData(r, Qt::Vertical).toString();
        EXPECT_GE(width, row_header_fit_check::SectionNeed(rows, text)) << "row " << r << ": " << text.toStdString();
    }
}
