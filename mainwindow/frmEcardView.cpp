#include "frmEcardView.h"
#include "ui_frmEcardView.h"

#include "ColumnFit.h"
#include "IMainForm.h"
#include "ListGrid.h"
#include "clsCourseDataTable.h"
#include "clsEcardTagData.h"
#include "clsNameData.h"
#include "clsResultManager.h"
#include "ctlEcardTagView.h"
#include "frmChangeCourse.h"
#include "frmChangeName.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace {

// Sizes in pixels (15 twips each); the column widths are minimums.
const QSize MinimumOuterSize(400, 200);
constexpr int Margin = 4;
constexpr int Gap = 6;       // between the name panel and the result grid
constexpr int BandHeight = 97;
constexpr int ResultColumnWidths[] = {80, 48, 30};
constexpr const char* ResultColumnHeaders[] = {"クラス", "記録", "順位"};
const QString NotCompetingRank = QStringLiteral("参考");

} // namespace

frmEcardView::frmEcardView(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::frmEcardView>())
{
    m_ui->setupUi(this);
    m_ui->grdResult->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_resultWidth = m_ui->grdResult->width();

    connect(m_ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->cmdNameChange, &QPushButton::clicked, this, &frmEcardView::cmdNameChange_Click);
    connect(m_ui->cmdChangeCourse, &QPushButton::clicked, this, &frmEcardView::cmdChangeCourse_Click);

    setMinimumSize(MinimumOuterSize);
    PlaceControls();
}

frmEcardView::~frmEcardView() = default;

void frmEcardView::SetData(IMainForm& MainForm, std::shared_ptr<clsEcardTagData> TagData)
{
    m_mainForm = &MainForm;
    m_tagData = std::move(TagData);
    if (!m_tagData)
        return;

    const auto nameData = MainForm.NameDataOfEcardTag(*m_tagData);
    const auto results = MainForm.ResultManager()->ResultDataListOfEcard(m_tagData->UniqueKey());
    const auto& courses = MainForm.CourseDataTable()->CourseList();

    m_ui->pnlTagView->MakeView(courses, *m_tagData);

    QTableWidget* grid = m_ui->grdResult;
    const auto lines = results.Items();
    SetListGridColumns(grid, 3, ResultColumnWidths, ResultColumnHeaders);
    grid->setRowCount(int(lines.size()));
    for (int r = 0; r < int(lines.size()); ++r) {
        const auto& line = lines[size_t(r)];
        const auto course = line->CourseData();
        const QString cells[] = {course ? course->CourseName() : QString(), line->Result, line->Rank};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    if (!lines.empty())
        grid->setCurrentCell(0, 0);

    m_ui->lblEcardNo->setText(QString::number(m_tagData->EcardNo));
    m_ui->lblRunnerName->setText(nameData ? nameData->RunnerName : QString());
    m_ui->lblClubName->setText(nameData ? nameData->ClubName : QString());

    QStringList courseNames;
    for (const auto& course : courses.Items()) {
        if (course)
            courseNames << course->CourseName();
    }
    FitResultColumns(courseNames);

    // Opened wide enough for the name panel beside the grid, within the screen.
    if (!isVisible()) {
        int wanted = m_resultWidth + m_ui->picConsole->minimumSizeHint().width() + 2 * Margin + Gap;
        if (const QScreen* shown = screen())
            wanted = std::min(wanted, shown->availableGeometry().width());
        if (width() < wanted)
            resize(wanted, height());
    }
    PlaceControls();
}

// Each column holds its header, the widest text it can show and the texts of its rows; the grid
// is as wide as its columns with room for the scroll bar, so nothing scrolls sideways.
void frmEcardView::FitResultColumns(const QStringList& courseNames)
{
    QTableWidget* grid = m_ui->grdResult;
    FitColumn(grid, 0, ResultColumnWidths[0], courseNames);
    FitColumn(grid, 1, ResultColumnWidths[1], {WidestTimeText()});
    FitColumn(grid, 2, ResultColumnWidths[2], {NotCompetingRank});
    for (int r = 0; r < grid->rowCount(); ++r)
        FitColumnsToRow(grid, r);

    grid->ensurePolished();
    m_resultWidth = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid->columnCount(); ++c)
        m_resultWidth += grid->columnWidth(c);
}

void frmEcardView::cmdNameChange_Click()
{
    if (m_mainForm && m_tagData) {
        frmChangeName dialog(this);
        dialog.SetData(*m_mainForm, m_tagData);
        dialog.exec();
    }
    accept();
}

void frmEcardView::cmdChangeCourse_Click()
{
    if (m_mainForm && m_tagData) {
        frmChangeCourse dialog(this);
        dialog.SetData(*m_mainForm, m_tagData);
        dialog.exec();
    }
    accept();
}

void frmEcardView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The smallest size counts the frame; the limit set here is on the inner size.
    const QSize frame = frameGeometry().size() - geometry().size();
    setMinimumSize((MinimumOuterSize - frame).expandedTo(QSize(0, 0)));
}

void frmEcardView::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!isMinimized())
        PlaceControls();
}

// The result grid keeps its width at the right edge; the name panel and the punch table take
// the rest of the width, the punch table the height above the close button.
void frmEcardView::PlaceControls()
{
    const int w = width();
    const int h = height();
    m_ui->grdResult->setGeometry(w - Margin - m_resultWidth, Margin, m_resultWidth, BandHeight);
    m_ui->picConsole->setGeometry(Margin, Margin, std::max(0, w - m_resultWidth - 2 * Margin - Gap), BandHeight);
    m_ui->pnlTagView->setGeometry(Margin, BandHeight + 10, std::max(0, w - 2 * Margin), std::max(0, h - 140));
    QPushButton* close = m_ui->cmdOK;
    close->move((w - close->width()) / 2, h - close->height() - 3);
}
