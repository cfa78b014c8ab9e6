/*
 * Stores a typed name and club for a card read in one of three places and re-links the result
 * lines to it. SetData must come first, since OK without a main form and a read only closes the
 * dialog. cmdOK_Click picks StoreInNameFile or StoreInOverride from the checked button; both build
 * their record apart, write it through a table and touch the result lines only after success. The
 * view is redrawn only when the store reports success.
 */
#include "frmChangeName.h"
#include "ui_frmChangeName.h"

#include "IMainForm.h"
#include "TypedTextCheck.h"
#include "clsEcardTagData.h"
#include "clsNameData.h"
#include "clsNameDataTable.h"
#include "clsOtherDataTable.h"
#include "clsResultManager.h"
#include "clsSpecificData.h"

#include <QButtonGroup>

namespace {

// The values are the button ids in optChangeType, so checkedId() returns them directly.
enum ChangeType { DataFolder = 0, ApplicationFolder = 1, ThisReadOnly = 2 };

} // namespace

frmChangeName::frmChangeName(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::frmChangeName>())
    , optChangeType(new QButtonGroup(this))
{
    m_ui->setupUi(this);
    setFixedSize(size());
    optChangeType->setObjectName(QStringLiteral("optChangeType"));
    optChangeType->addButton(m_ui->optChangeType_0, DataFolder);
    optChangeType->addButton(m_ui->optChangeType_1, ApplicationFolder);
    optChangeType->addButton(m_ui->optChangeType_2, ThisReadOnly);
    m_ui->optChangeType_0->setChecked(true);

    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmChangeName::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmChangeName::~frmChangeName() = default;

void frmChangeName::SetData(IMainForm& MainForm, std::shared_ptr<clsEcardTagData> TagData)
{
    m_mainForm = &MainForm;
    m_tagData = std::move(TagData);
    // A read without a name record, or no read at all, leaves both boxes empty.
    const auto nameData = m_tagData ? MainForm.NameDataOfEcardTag(*m_tagData) : nullptr;
    m_ui->txtRunnerName->setText(nameData ? nameData->RunnerName : QString());
    m_ui->txtClubName->setText(nameData ? nameData->ClubName : QString());
}

void frmChangeName::cmdOK_Click()
{
    if (m_mainForm && m_tagData) {
        // A refusal returns before anything is written and keeps the dialog open.
        if (RefuseUnencodable(m_mainForm->UserPrompts(), windowTitle(),
                              {m_ui->txtRunnerName->text(), m_ui->txtClubName->text()}))
            return;
        const int target = optChangeType->checkedId();
        // The change is built apart and the lines follow it only once the table has stored it;
        // a failed write is shown by the table and leaves lines and view as they were.
        const bool stored = target == ThisReadOnly ? StoreInOverride() : StoreInNameFile(target);
        if (stored)
            m_mainForm->RefreshView(false);
    }
    accept();
}

// Needs m_tagData, which cmdOK_Click has tested. Each call returns a new record, so the caller may
// share it with the table and the lines.
std::shared_ptr<clsNameData> frmChangeName::TypedRecord() const
{
    auto record = std::make_shared<clsNameData>();
    record->EcardNo = m_tagData->EcardNo;
    record->RunnerName = m_ui->txtRunnerName->text();
    record->ClubName = m_ui->txtClubName->text();
    return record;
}

// The name belongs to the card number here, so the lines of all reads with that number get the
// record. StoreInOverride changes only the lines of one read.
bool frmChangeName::StoreInNameFile(int target)
{
    const auto record = TypedRecord();
    const auto table = m_mainForm->NameDataTable();
    // Any target other than ApplicationFolder goes to the data folder.
    const FileResult written = target == ApplicationFolder ? table->AddToApplicationFolder(record)
                                                           : table->AddToDataFolder(record);
    if (!written)
        return false;

    // The table stores the record itself, as a reopen reads it back.
    for (const auto& line : m_mainForm->ResultManager()->ResultDataListOfEcardAll(record->EcardNo).Items())
        line->SetNameData(record);
    return true;
}

bool frmChangeName::StoreInOverride()
{
    const auto record = TypedRecord();
    const QString uniqueKey = m_tagData->UniqueKey();
    const auto table = m_mainForm->OtherDataTable();
    const auto existing = table->SpecificData(uniqueKey);
    // A copy keeps the stored override untouched until the new line is written.
    auto change = existing ? std::make_shared<clsSpecificData>(*existing)
                           : std::make_shared<clsSpecificData>();
    // Only a new override needs the key; a copied one already carries it.
    if (!existing)
        change->EcardTagUniqueKey = uniqueKey;
    // The pointer is replaced, not written through, so the copied override may share its old name
    // record until here. The other settings survive: a read restricted to certain classes keeps
    // its CourseList when its name changes.
    change->NameData = record;

    if (!table->AddSpecificData(change))
        return false;

    // The table stores the change itself, as a reopen reads it back.
    for (const auto& line : m_mainForm->ResultManager()->ResultDataListOfEcard(uniqueKey).Items())
        line->SetSpecificData(change);
    return true;
}
