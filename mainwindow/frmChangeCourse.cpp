/*
 * Edits the class restriction and the not-competing flag of one card read. SetData looks up the
 * read's stored override by its unique key and shows it; cmdOK_Click builds a separate record from
 * the boxes, gives it to the other-data table, and then refreshes data and view. The list rows
 * follow the order of the course table, which links a class number to its row.
 */
#include "frmChangeCourse.h"
#include "ui_frmChangeCourse.h"

#include "IMainForm.h"
#include "WaitCursor.h"
#include "clsCourseDataTable.h"
#include "clsEcardTagData.h"
#include "clsNameData.h"
#include "clsOtherDataTable.h"
#include "clsSpecificData.h"

frmChangeCourse::frmChangeCourse(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::frmChangeCourse>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    connect(m_ui->chkCourseList, &QCheckBox::toggled, m_ui->lstCourse, &QWidget::setEnabled);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmChangeCourse::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmChangeCourse::~frmChangeCourse() = default;

void frmChangeCourse::SetData(IMainForm& MainForm, std::shared_ptr<clsEcardTagData> TagData)
{
    m_mainForm = &MainForm;
    m_tagData = std::move(TagData);
    m_specificData = m_tagData ? MainForm.OtherDataTable()->SpecificData(m_tagData->UniqueKey())
                               : nullptr;

    const auto courses = MainForm.CourseDataTable();
    m_ui->lstCourse->clear();
    for (int i = 1; i <= courses->CourseCount(); ++i) {
        const auto course = courses->CourseData(i);
        m_ui->lstCourse->addItem(course ? course->CourseName() : QString());
    }

    // An absent list and an empty one differ: absent leaves the box unchecked, empty checks it
    // with no class selected.
    const bool hasList = m_specificData && m_specificData->CourseList.has_value();
    m_ui->chkCourseList->setChecked(hasList);
    m_ui->chkNotCompete->setChecked(m_specificData && m_specificData->IsNotCompete);
    if (hasList) {
        for (const QString& name : *m_specificData->CourseList) {
            const auto course = courses->CourseData(name);
            if (!course)
                continue; // a class that no longer exists
            // Class numbers start at 1 and rows at 0, so class 3 is row 2. item() returns null for
            // a row outside the list.
            if (auto* item = m_ui->lstCourse->item(course->CourseNumber() - 1))
                item->setSelected(true);
        }
    }
    // toggled is emitted only when the state changes, so an already unchecked box would not
    // disable the list; it is set explicitly.
    m_ui->lstCourse->setEnabled(hasList);
}

void frmChangeCourse::cmdOK_Click()
{
    if (!m_mainForm || !m_tagData) {
        accept();
        return;
    }

    // Filled apart: the table installs it only once its line is written.
    std::shared_ptr<clsSpecificData> change;
    if (m_specificData) {
        change = std::make_shared<clsSpecificData>(*m_specificData);
        // Copying the override copies only the pointer to its name record, so the record is cloned
        // too and the stored one stays separate.
        if (change->NameData)
            change->NameData = std::make_shared<clsNameData>(*change->NameData);
    } else {
        change = std::make_shared<clsSpecificData>();
        change->EcardTagUniqueKey = m_tagData->UniqueKey();
    }

    if (m_ui->chkCourseList->isChecked()) {
        // Names are stored, not row numbers. With A and C selected out of A, B and C the list is
        // {"A", "C"}; with nothing selected it is empty but still present.
        QStringList names;
        for (int row = 0; row < m_ui->lstCourse->count(); ++row) {
            const QListWidgetItem* item = m_ui->lstCourse->item(row);
            if (item->isSelected())
                names << item->text();
        }
        change->CourseList = names;
    } else {
        change->CourseList.reset();
    }
    change->IsNotCompete = m_ui->chkNotCompete->isChecked();

    m_mainForm->OtherDataTable()->AddSpecificData(change);
    {
        WaitCursor wait;
        m_mainForm->RefreshData();
        m_mainForm->RefreshView(true);
    }
    accept();
}
