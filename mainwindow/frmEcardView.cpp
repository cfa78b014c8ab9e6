#include "frmEcardView.h"

#include "IMainForm.h"
#include "ListGrid.h"
#include "clsCourseDataTable.h"
#include "clsEcardTagData.h"
#include "clsNameData.h"
#include "clsResultManager.h"
#include "ctlEcardTagView.h"
#include "frmChangeCourse.h"
#include "frmChangeName.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

// Sizes in pixels (15 twips each).
const QSize InitialSize(462, 335);
const QSize MinimumOuterSize(400, 200);
const QSize CloseButtonSize(81, 25);
constexpr int ResultColumnWidths[] = {80, 48, 30};
constexpr const char* ResultColumnHeaders[] = {"クラス", "記録", "順位"};

QLabel* CaptionLabel(const QString& text, int index, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblStatic_%1").arg(index));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* ValueLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

frmEcardView::frmEcardView(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , picConsole(new QWidget(this))
    , lblEcardNo(ValueLabel("lblEcardNo", picConsole))
    , lblRunnerName(ValueLabel("lblRunnerName", picConsole))
    , lblClubName(ValueLabel("lblClubName", picConsole))
    , cmdNameChange(new QPushButton(QStringLiteral("名前変更"), picConsole))
    , cmdChangeCourse(new QPushButton(QStringLiteral("クラス指定・参考記録"), picConsole))
    , grdResult(new QTableWidget(this))
    , pnlTagView(new ctlEcardTagView(this))
    , cmdOK(new QPushButton(QStringLiteral("閉じる"), this))
{
    setObjectName(QStringLiteral("frmEcardView"));
    setWindowTitle(QStringLiteral("詳細表示"));
    setModal(true);

    picConsole->setObjectName(QStringLiteral("picConsole"));
    cmdNameChange->setObjectName(QStringLiteral("cmdNameChange"));
    cmdChangeCourse->setObjectName(QStringLiteral("cmdChangeCourse"));
    cmdNameChange->setAutoDefault(false);
    cmdChangeCourse->setAutoDefault(false);
    auto* console = new QGridLayout(picConsole);
    console->setContentsMargins(4, 4, 4, 4);
    console->addWidget(CaptionLabel(QStringLiteral("Ｅカード番号"), 0, picConsole), 0, 0);
    console->addWidget(lblEcardNo, 0, 1);
    console->addWidget(CaptionLabel(QStringLiteral("氏名"), 1, picConsole), 1, 0);
    console->addWidget(lblRunnerName, 1, 1);
    console->addWidget(CaptionLabel(QStringLiteral("所属"), 2, picConsole), 2, 0);
    console->addWidget(lblClubName, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNameChange);
    buttons->addWidget(cmdChangeCourse);
    buttons->addStretch();
    console->addLayout(buttons, 3, 0, 1, 2);
    console->setColumnStretch(1, 1);

    grdResult->setObjectName(QStringLiteral("grdResult"));
    grdResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResult->setSelectionMode(QAbstractItemView::SingleSelection);
    grdResult->verticalHeader()->hide();

    pnlTagView->setObjectName(QStringLiteral("pnlTagView"));

    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->resize(CloseButtonSize);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdNameChange, &QPushButton::clicked, this, &frmEcardView::cmdNameChange_Click);
    connect(cmdChangeCourse, &QPushButton::clicked, this, &frmEcardView::cmdChangeCourse_Click);

    resize(InitialSize);
    setMinimumSize(MinimumOuterSize);
    PlaceControls();
}

void frmEcardView::SetData(IMainForm& MainForm, std::shared_ptr<clsEcardTagData> TagData)
{
    m_mainForm = &MainForm;
    m_tagData = std::move(TagData);
    if (!m_tagData)
        return;

    const auto nameData = MainForm.NameDataOfEcardTag(*m_tagData);
    const auto results = MainForm.ResultManager()->ResultDataListOfEcard(m_tagData->UniqueKey());

    pnlTagView->MakeView(MainForm.CourseDataTable()->CourseList(), *m_tagData);

    const auto lines = results.Items();
    SetListGridColumns(grdResult, 3, ResultColumnWidths, ResultColumnHeaders);
    grdResult->setRowCount(int(lines.size()));
    for (int r = 0; r < int(lines.size()); ++r) {
        const auto& line = lines[size_t(r)];
        const auto course = line->CourseData();
        const QString cells[] = {course ? course->CourseName() : QString(), line->Result, line->Rank};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            grdResult->setItem(r, c, item);
        }
    }
    if (!lines.empty())
        grdResult->setCurrentCell(0, 0);

    lblEcardNo->setText(QString::number(m_tagData->EcardNo));
    lblRunnerName->setText(nameData ? nameData->RunnerName : QString());
    lblClubName->setText(nameData ? nameData->ClubName : QString());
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

void frmEcardView::PlaceControls()
{
    const int w = width();
    const int h = height();
    picConsole->setGeometry(4, 4, std::max(0, w - 194), 97);
    grdResult->setGeometry(w - 184, 4, 180, 97);
    pnlTagView->setGeometry(4, 107, std::max(0, w - 8), std::max(0, h - 140));
    cmdOK->move((w - cmdOK->width()) / 2, h - cmdOK->height() - 3);
}
