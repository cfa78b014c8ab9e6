#include "frmMain.h"

#include "ui_frmMain.h"

#include "ApplicationTitle.h"
#include "CardData.h"
#include "CardLabelFont.h"
#include "CclsSplit.h"
#include "ColumnFit.h"
#include "ListColumnFit.h"
#include "Cp932Codec.h"
#include "DataTextFile.h"
#include "EcardDialogOpeners.h"
#include "EventFolder.h"
#include "FailureOf.h"
#include "IMtrParentForm.h"
#include "ListGrid.h"
#include "MtrPunchPreview.h"
#include "NumberText.h"
#include "Orrimen2ObjectBuilder.h"
#include "PathHelpers.h"
#include "TextForms.h"
#include "TypedTextCheck.h"
#include "clsCourseDataTable.h"
#include "clsEcardTagStock.h"
#include "clsNameDataTable.h"
#include "clsOtherDataTable.h"
#include "clsResultManager.h"
#include "ctlDataFolder.h"
#include "ctlEcard250Reader.h"
#include "ctlEcardTagView.h"
#include "ctlSimpleNetwork.h"
#include "frmAddOtherResult.h"
#include "frmCourseSetting.h"
#include "frmEcardList.h"
#include "frmEventSetting.h"
#include "frmExportTypeSelect.h"
#include "frmLapView.h"
#include "frmNameList.h"
#include "frmPrint.h"
#include "frmTarvelMtrManager.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#ifndef TARVEL2_VERSION_MAJOR
#define TARVEL2_VERSION_MAJOR 2
#endif
#ifndef TARVEL2_VERSION_MINOR
#define TARVEL2_VERSION_MINOR 0
#endif

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kAlreadyRead = QStringLiteral("※読み込み済み");
const QString kUnreadableCard = QStringLiteral("カードを読み取れませんでした");
constexpr int kResultColumnWidths[] = {450 / TwipsPerPixel, 1050 / TwipsPerPixel, 660 / TwipsPerPixel};
constexpr const char* kResultColumnHeaders[] = {"順位", "氏名", "記録"};
// The widest texts each result column must hold whatever the event: a place that does not count,
// the number of a card without a name, the longest running time.
const QStringList kResultColumnWidestTexts[] = {{QStringLiteral("参考")},
                                                {u'(' + WidestCardNumberText() + u')'},
                                                {WidestTimeText()}};

// Fits the result columns to the texts noted, leaving each column's own minimum to the grid's set-up.
void FitNotedResultColumns(const ListColumnFit& noted, QTableWidget* grid)
{
    for (int column = 0; column < 3; ++column)
        noted.Fit(grid, column, 0);
}

// A running time as the results give it: at most "23:59:59", digits and colons only.
bool IsRunningTime(const QString& text)
{
    if (text.size() > kResultColumnWidestTexts[2].front().size())
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u':' || (c >= u'0' && c <= u'9'); });
}

// The number of digits of n.
int Digits(qsizetype n)
{
    return int(QString::number(n).size());
}

// One line of a read's class results: class, result and place in their fixed columns.
QString ResultLine(const clsResultData& line)
{
    const auto course = line.CourseData();
    QString text = FixWidth(course ? course->CourseName() : QString(), 8, false, true);
    text += FixWidth(line.Result, 8, true, true);
    const QString rank = TrimBlanks(line.Rank);
    if (IsNumber(rank))
        text += FixWidth(rank, 5, true, true) + QStringLiteral("位");
    else
        text += QStringLiteral("  ") + line.Rank;
    return text + kCrLf;
}

const QString kApplicationNameData = QStringLiteral("ApplicationNameData");
const QString kFolderNameData = QStringLiteral("FolderNameData");
const QString kNameServiceAnswer = QStringLiteral("OK");
// The MTR window opens 600 twips right of and below the main window's corner.
const QPoint kMtrWindowOffset(600 / TwipsPerPixel, 600 / TwipsPerPixel);

// The MTR window's punch table preview: the punch table panel of the card detail dialog.
class MtrTagPreview : public MtrPunchPreview
{
public:
    explicit MtrTagPreview(QWidget* parent)
        : MtrPunchPreview(parent)
        , m_view(new ctlEcardTagView(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);
    }

    void MakeView(const clsCourseDataTable::CourseCollection& CourseDataList,
                  const clsEcardTagData& TagData) override
    {
        m_view->MakeView(CourseDataList, TagData);
    }

private:
    ctlEcardTagView* m_view;
};

QString ForDisplay(QString text)
{
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

frmMain::frmMain(MainServices services, QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::frmMain>())
    , m_services(std::move(services))
    , m_tablePrompts(m_services.UserPrompts)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmMain"));
    Prompts& prompts = *m_services.UserPrompts;

    ctlDataFolder::Services folderServices;
    folderServices.registryFile = m_services.RegistryFile;
    folderServices.settingsKey = SettingsKey();
    folderServices.startFileBrowser = m_services.StartFileBrowser;
    m_pnlFolder = new ctlDataFolder(prompts, std::move(folderServices), m_ui->centralWidget);
    m_pnlFolder->setObjectName(QStringLiteral("pnlFolder"));
    m_ui->layFolder->insertWidget(0, m_pnlFolder);

    m_pnlEcardReader = new ctlEcard250Reader(m_services.ReadingServiceFactory, prompts, m_ui->picMain);
    m_pnlEcardReader->setObjectName(QStringLiteral("pnlEcardReader"));
    // The main window's captions, in the order the panel applies its stored properties.
    m_pnlEcardReader->SetConnectString(QStringLiteral("接続"));
    m_pnlEcardReader->SetDisconnectString(QStringLiteral("切断"));
    m_pnlEcardReader->SetReadingUnitString(QStringLiteral("リーディングユニット"));
    m_pnlEcardReader->SetMtrString(QStringLiteral("ＭＴＲ"));
    m_ui->layReader->insertWidget(0, m_pnlEcardReader);

    m_sckServer = new ctlSimpleNetwork(m_services.NetworkOptions, this);
    m_sckServer->setObjectName(QStringLiteral("sckServer"));

    const QFont cardFont = CardLabelFont();
    for (QLabel* label : {m_ui->lblEcard, m_ui->lblNameData, m_ui->lblAddList}) {
        label->setFont(cardFont);
        label->setProperty("rawText", QString());
        label->installEventFilter(this);
    }
    m_ui->lblEcardCountTitle->installEventFilter(this);
    m_ui->lblNameDataTableTitle->installEventFilter(this);

    connect(m_pnlFolder, &ctlDataFolder::Opened, this, &frmMain::pnlFolder_Opened);
    connect(m_pnlFolder, &ctlDataFolder::SettingsWarningChanged, this, &frmMain::ShowWarnings);

    connect(m_pnlEcardReader, &ctlEcard250Reader::Connected, this, &frmMain::pnlEcardReader_Connected);
    connect(m_pnlEcardReader, &ctlEcard250Reader::DisConnected, this, &frmMain::pnlEcardReader_DisConnected);
    connect(m_pnlEcardReader, &ctlEcard250Reader::GettingCardData, this,
            &frmMain::pnlEcardReader_GettingCardData);
    connect(m_pnlEcardReader, &ctlEcard250Reader::GotCardData, this, &frmMain::pnlEcardReader_GotCardData);

    connect(m_sckServer, &ctlSimpleNetwork::ListenStarted, this, &frmMain::sckServer_ListenStarted);
    connect(m_sckServer, &ctlSimpleNetwork::ListenStopped, this, &frmMain::sckServer_ListenStopped);
    connect(m_sckServer, &ctlSimpleNetwork::ListenFailed, this, &frmMain::sckServer_ListenFailed);
    // The answer leaves when the handler returns, so it is a direct call.
    m_sckServer->SetDataRequestedHandler(
        [this](const QString& TargetValue, const QString& OptionValue, int FromIndex, QString& AnswerValue) {
            sckServer_DataRequested(TargetValue, OptionValue, FromIndex, AnswerValue);
        });

    connect(m_ui->cboCourseList, &QComboBox::activated, this, &frmMain::cboCourseList_Click);
    connect(m_ui->grdResult, &QTableWidget::cellDoubleClicked, this, &frmMain::grdResult_DblClick);

    connect(m_ui->mnuOpen, &QAction::triggered, this, &frmMain::mnuOpen_Click);
    connect(m_ui->mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(m_ui->mnuOptionOpenLast, &QAction::triggered, this, &frmMain::mnuOptionOpenLast_Click);
    connect(m_ui->mnuStartServer, &QAction::triggered, this, &frmMain::mnuStartServer_Click);
    connect(m_ui->mnuPrint, &QAction::triggered, this, &frmMain::mnuPrint_Click);
    connect(m_ui->mnuLapFile, &QAction::triggered, this, &frmMain::mnuLapFile_Click);
    connect(m_ui->mnuEcardView, &QAction::triggered, this, &frmMain::mnuEcardView_Click);
    connect(m_ui->mnuNameList, &QAction::triggered, this, &frmMain::mnuNameList_Click);
    connect(m_ui->mnuLapView, &QAction::triggered, this, &frmMain::mnuLapView_Click);
    connect(m_ui->mnuEventSetting, &QAction::triggered, this, &frmMain::mnuEventSetting_Click);
    connect(m_ui->mnuCourseSetting, &QAction::triggered, this, &frmMain::mnuCourseSetting_Click);
    connect(m_ui->mnuOtherResult, &QAction::triggered, this, &frmMain::mnuOtherResult_Click);
    // The keys belong to the menu entries; a button's "(F5)" is only its caption.
    connect(m_ui->cmdNameList, &QPushButton::clicked, this, &frmMain::mnuNameList_Click);
    connect(m_ui->cmdLapView, &QPushButton::clicked, this, &frmMain::mnuLapView_Click);
    connect(m_ui->cmdPrint, &QPushButton::clicked, this, &frmMain::mnuPrint_Click);
    connect(m_ui->cmdLapFile, &QPushButton::clicked, this, &frmMain::mnuLapFile_Click);
    connect(m_ui->cmdEcardList, &QPushButton::clicked, this, &frmMain::mnuEcardView_Click);
    connect(m_ui->cmdMTR, &QPushButton::clicked, this, &frmMain::cmdMTR_Click);
    m_mtrParentForm = new IMtrParentForm(this);
    connect(this, &frmMain::GotNewCard, m_mtrParentForm, &IMtrParentForm::GotNewCard);

    LoadSettings();
}

frmMain::~frmMain()
{
    // The modeless windows hold the reading service and follow this window's events: they go
    // while everything they were given still exists.
    for (const QPointer<QWidget>& window : std::exchange(m_modelessWindows, {}))
        delete window.data();
    // The panels go first, while the prompts and the data they were given still exist: the
    // reader panel disconnects the reading service on its way out, and no event of theirs may
    // reach this half-destroyed window.
    for (QObject* panel : std::initializer_list<QObject*>{m_pnlEcardReader, m_pnlFolder, m_sckServer}) {
        panel->disconnect(this);
        delete panel;
    }
}

// ---- start-up ----

void frmMain::LoadSettings()
{
    CreateRegistryKey(RegistryRoot::LocalMachine, SettingsKey(), m_services.RegistryFile);

    const qint32 comPort = LeadingNumberOrZero(Setting(QStringLiteral("ComPort")));
    if (comPort >= 1)
        m_pnlEcardReader->SetComPort(comPort);
    m_pnlEcardReader->SetHardwareType(LeadingNumberOrZero(Setting(QStringLiteral("Hardware"))));

    m_tagStock = std::make_shared<clsEcardTagStock>();
    m_nameDataTable = std::make_shared<clsNameDataTable>(m_services.ProgramFolder, &m_tablePrompts);
    m_courseDataTable = std::make_shared<clsCourseDataTable>(&m_tablePrompts);
    m_otherDataTable = std::make_shared<clsOtherDataTable>(&m_tablePrompts);
    m_resultManager = std::make_shared<clsResultManager>();

    SetupResultGrid();

    setWindowTitle(QStringLiteral("TARVEL Ver.%1.%2")
                       .arg(TARVEL2_VERSION_MAJOR)
                       .arg(TARVEL2_VERSION_MINOR, 2, 10, QChar(u'0')));

    if (Setting(QStringLiteral("OpenLastFolder")) == QLatin1String("True")) {
        const QString lastFolder = Setting(QStringLiteral("LastFolder"));
        if (FolderExists(lastFolder))
            m_pnlFolder->SelectFolder(AddPathSeparator(lastFolder));
        m_ui->mnuOptionOpenLast->setChecked(true);
    }
}

void frmMain::SetupResultGrid()
{
    QTableWidget* grid = m_ui->grdResult;
    SetListGridColumns(grid, 3, kResultColumnWidths, kResultColumnHeaders);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The grid keeps its room while it is hidden behind the hint, so picking a class moves nothing.
    QSizePolicy policy = grid->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    grid->setSizePolicy(policy);
    m_rankDigits = 0;
    for (int column = 0; column < 3; ++column)
        FitColumn(grid, column, kResultColumnWidths[column], kResultColumnWidestTexts[column]);
}

void frmMain::FitResultColumnsToEvent()
{
    // Every line of every class, so no class picked later needs wider columns. Places (numbers or
    // "参考") and running times are held by the fixed widest texts, digits being of one width;
    // measuring only the other texts keeps a large folder quick to open. Should a font break that
    // rule, a class's fill still fits its columns to its own lines.
    QTableWidget* grid = m_ui->grdResult;
    ListColumnFit noted(grid, 3);
    for (const auto& line : m_resultManager->ResultDataList().Items()) {
        noted.Note(1, RemoveSpaces(line->RunnerName()));
        if (!IsRunningTime(line->Result))
            noted.Note(2, line->Result);
    }
    FitNotedResultColumns(noted, grid);

    qsizetype largestClass = 0;
    for (int i = 1; i <= m_courseDataTable->CourseCount(); ++i)
        largestClass = std::max(largestClass, qsizetype(m_resultManager->ResultList(i)->Count()));
    FitRankColumnToCount(largestClass);
}

void frmMain::FitRankColumnToCount(qsizetype count)
{
    // A place is at most the number of lines of its class; digits are of equal width.
    const int digits = Digits(count);
    if (digits <= m_rankDigits)
        return;
    m_rankDigits = digits;
    FitColumn(m_ui->grdResult, 0, 0, {QString(digits, u'0')});
}

QString frmMain::Setting(const QString& name) const
{
    return GetRegistryString(RegistryRoot::LocalMachine, SettingsKey(), name, m_services.RegistryFile);
}

void frmMain::SaveSetting(const QString& name, const QString& value)
{
    SaveRegistryString(RegistryRoot::LocalMachine, SettingsKey(), name, value, m_services.RegistryFile);
}

// ---- opening a data folder and the card file ----

void frmMain::pnlFolder_Opened()
{
    m_ui->picMain->hide();
    m_ui->lblWaitPlease->show();
    m_ui->lblWaitPlease->repaint();
    repaint();

    m_tablePrompts.Hold();
    m_nameServiceWarning.clear();
    ClearAllData();
    m_ecardFileWarning = EventFolder::Load(m_pnlFolder->FolderName(), m_ecardFile, *m_tagStock, *m_nameDataTable,
                                           *m_courseDataTable, *m_otherDataTable)
                             .join(u'\n');
    RefreshData();
    FitResultColumnsToEvent();
    RefreshView(true);

    m_ui->lblWaitPlease->hide();
    SetDataMenusEnabled(true);
    m_ui->picMain->show();
    ShowWarnings();
    m_tablePrompts.Release();
}

void frmMain::ClearAllData()
{
    m_tagStock->Clear();
    m_nameDataTable->Clear();
    m_courseDataTable->Clear();
    m_otherDataTable->Clear();
    m_resultManager->Clear();
}

void frmMain::RefreshData()
{
    m_resultManager->Rebuild(m_nameDataTable, m_pnlFolder->PenacheckRule(), m_courseDataTable, m_otherDataTable,
                             m_tagStock->TagTable().Items());
}

// ---- card processing ----

void frmMain::pnlEcardReader_Connected()
{
    SaveSetting(QStringLiteral("ComPort"), QString::number(m_pnlEcardReader->ComPort()));
    SaveSetting(QStringLiteral("Hardware"), QString::number(m_pnlEcardReader->HardwareType()));
    m_ui->cmdMTR->setVisible(m_pnlEcardReader->HardwareType() == 1);
}

void frmMain::pnlEcardReader_DisConnected()
{
    m_ui->cmdMTR->hide();
}

void frmMain::pnlEcardReader_GettingCardData(qint32 CardNumber)
{
    SetCardLabel(m_ui->lblNameData, QStringLiteral("[番号] ") + QString::number(CardNumber), false);
    SetCardLabel(m_ui->lblAddList, QString(), false);
    SetCardLabel(m_ui->lblEcard, QString(), false);
}

void frmMain::pnlEcardReader_GotCardData(std::shared_ptr<const CardData> CardDataObject)
{
    auto read = std::make_shared<clsEcardTagData>();
    read->RegnlyFormat(CardDataObject ? CardDataObject->CardText : QString());
    // A text that gave no card number (its time or number could not be read) is no read at all;
    // a text that failed later, in its entries, still names the card and takes the road.
    if (!read->IsValid() && read->ReadingUnitPosIndex == 0) {
        ProcessUnreadableCard();
        return;
    }
    ProcessNewCard(std::move(read));
}

void frmMain::ProcessUnreadableCard()
{
    m_services.UserPrompts->Beep();
    SetCardLabel(m_ui->lblEcard, QString(), false);
    SetCardLabel(m_ui->lblAddList, QString(), false);
    SetCardLabel(m_ui->lblNameData, kUnreadableCard, true);
    emit GotNewCard(NameDataText(), QString());
}

void frmMain::ProcessNewCard(std::shared_ptr<clsEcardTagData> TagData)
{
    const QString folder = m_pnlFolder->FolderName();
    if (folder.isEmpty())
        return; // no event to take it: the reader is reachable only once a folder is open

    m_services.UserPrompts->Beep();
    QString display;
    for (int i = 1; i <= clsEcardTagData::DisplayCount; ++i)
        display += TagData->Display(i);
    SetCardLabel(m_ui->lblEcard, TrimBlanks(TagData->EmitSystem) + kCrLf + TrimBlanks(display), false);

    bool HasRead = false;
    std::shared_ptr<const clsEcardTagStock::TagList> sameNumber;
    m_tagStock->Add2(TagData, HasRead, sameNumber);

    // Earlier failed appends go first, so the file keeps the order the reads were seen in.
    if (HasRead)
        m_ecardFile.RetryUnwritten();
    else
        m_ecardFile.Append(folder, TagData);
    ShowWarnings();

    m_lastEcardTag = TagData;
    SetCardLabel(m_ui->lblNameData, NameDataLabelText(*TagData), true);

    clsResultManager::ResultCollection lines;
    if (!HasRead) {
        lines = m_resultManager->Add(TagData);
        // Only the classes the read joined can change their ranks.
        m_resultManager->RefreshChanged();
    } else {
        lines = m_resultManager->ResultDataListOfEcard(TagData->UniqueKey());
    }
    QString text;
    for (const auto& line : lines.Items())
        text += ResultLine(*line);
    if (HasRead)
        text += kCrLf + kAlreadyRead;
    SetCardLabel(m_ui->lblAddList, text, true);

    if (!HasRead)
        RefreshView(false);
    emit GotNewCard(NameDataText(), AddListText());
}

QString frmMain::NameDataLabelText(const clsEcardTagData& TagData) const
{
    QString text = QStringLiteral("番号     ") + QString::number(TagData.EcardNo) + kCrLf;
    const auto name = NameDataOfEcardTag(TagData);
    if (!name)
        return text + QStringLiteral("氏名     未登録");
    return text + QStringLiteral("氏名     ") + name->RunnerName + kCrLf + QStringLiteral("所属     ")
        + name->ClubName;
}

std::shared_ptr<clsNameData> frmMain::NameDataOfEcardTag(const clsEcardTagData& TagData) const
{
    if (const auto specific = m_otherDataTable->SpecificData(TagData.UniqueKey()); specific && specific->NameData)
        return specific->NameData;
    return m_nameDataTable->NameData(TagData.EcardNo);
}

// ---- result view ----

void frmMain::RefreshView(bool RefreshCourseList)
{
    if (RefreshCourseList)
        ReloadCourseList();
    RefreshResultGrid();
    m_ui->lblEcardCount->setText(QString::number(m_tagStock->TagTable().Count()) + QStringLiteral("枚"));
    m_ui->lblNameDataTable->setText(QString::number(m_nameDataTable->NameDataTable().Count())
                                    + QStringLiteral("件"));
}

void frmMain::ReloadCourseList()
{
    QComboBox* list = m_ui->cboCourseList;
    const QSignalBlocker blocker(list);
    list->clear();
    for (int i = 1; i <= m_courseDataTable->CourseCount(); ++i)
        list->addItem(m_courseDataTable->CourseData(i)->CourseName());
    list->setCurrentIndex(-1);
    m_gridList.reset();
    m_gridRows.clear();
    m_ui->grdResult->hide();
    m_ui->lblSelectCourse->show();
}

std::shared_ptr<CclsSort> frmMain::SelectedResultList() const
{
    const int courseNumber = m_ui->cboCourseList->currentIndex() + 1;
    if (courseNumber < 1 || courseNumber > m_courseDataTable->CourseCount())
        return nullptr;
    return m_resultManager->ResultList(courseNumber);
}

void frmMain::RefreshResultGrid()
{
    QTableWidget* grid = m_ui->grdResult;
    const auto list = SelectedResultList();
    if (!list) {
        m_gridList.reset();
        m_gridRows.clear();
        grid->hide();
        m_ui->lblSelectCourse->show();
        return;
    }
    if (list == m_gridList)
        UpdateResultGridRows(*list);
    else
        FillResultGrid(*list);
    m_gridList = list;
    m_ui->lblSelectCourse->hide();
    grid->show();
}

void frmMain::FillResultGrid(const CclsSort& list)
{
    QTableWidget* grid = m_ui->grdResult;
    const int n = list.Count();
    grid->hide();
    grid->clearContents();
    grid->setRowCount(n);
    m_gridRows.assign(size_t(n), ResultGridRow{});
    // Lines changed by a dialog since the folder opened may hold wider texts.
    ListColumnFit noted(grid, 3);
    for (int i = 1; i <= n; ++i) {
        ResultGridRow& row = m_gridRows[size_t(i - 1)];
        row.line = list.ObjectItem<clsResultData>(i);
        SetResultGridRow(i - 1, row);
        noted.Note(0, row.rank);
        noted.Note(1, RemoveSpaces(row.runnerName));
        noted.Note(2, row.result);
    }
    FitNotedResultColumns(noted, grid);
    FitRankColumnToCount(n);
    if (n > 0)
        grid->setCurrentCell(0, 0);
}

void frmMain::UpdateResultGridRows(const CclsSort& list)
{
    // Row r takes line r: a cell whose text is that of its new line is left untouched, the others
    // get the new text, and rows are added or dropped at the end. Rows never shift: an item moved
    // by a row inserted above it is found again by a search through the whole table on each
    // later change of its text.
    //
    // The columns already hold every line the grid showed. A line that moved by a row up or down
    // keeps its name and result, and only its place changed (covered by FitRankColumnToCount), so
    // only a row that shows a line new to the grid, or a line whose name or result changed, is
    // measured: one row per card, never the whole class.
    QTableWidget* grid = m_ui->grdResult;
    const int n = list.Count();
    const size_t shownBefore = m_gridRows.size();
    grid->setRowCount(n);
    m_gridRows.resize(size_t(n));
    FitRankColumnToCount(n);
    const auto sameLineAndTexts = [](const ResultGridRow& now, const ResultGridRow& before) {
        return now.line == before.line && now.runnerName == before.runnerName && now.result == before.result;
    };
    ResultGridRow above; // row r - 1 as it was before this update
    for (size_t r = 0; r < size_t(n); ++r) {
        ResultGridRow& row = m_gridRows[r];
        ResultGridRow before = row;
        row.line = list.ObjectItem<clsResultData>(int(r) + 1);
        SetResultGridRow(int(r), row);
        const bool known = sameLineAndTexts(row, before) || (r > 0 && sameLineAndTexts(row, above))
                           || (r + 1 < std::min(shownBefore, size_t(n)) && sameLineAndTexts(row, m_gridRows[r + 1]));
        if (!known)
            FitColumnsToRow(grid, int(r));
        above = std::move(before);
    }

    // As after a full refill: the first row is current and shown at the top.
    if (n > 0)
        grid->setCurrentCell(0, 0);
    grid->verticalScrollBar()->setValue(0);
}

void frmMain::SetResultGridRow(int row, ResultGridRow& shown)
{
    static constexpr Qt::Alignment alignments[3] = {Qt::AlignRight | Qt::AlignVCenter,
                                                    Qt::AlignLeft | Qt::AlignVCenter,
                                                    Qt::AlignRight | Qt::AlignVCenter};
    QTableWidget* grid = m_ui->grdResult;
    const clsResultData& line = *shown.line;
    QString runnerName = line.RunnerName();
    const bool changed[3] = {shown.rank != line.Rank, shown.runnerName != runnerName, shown.result != line.Result};
    shown.rank = line.Rank;
    shown.runnerName = std::move(runnerName);
    shown.result = line.Result;
    for (int column = 0; column < 3; ++column) {
        QTableWidgetItem* item = grid->item(row, column);
        if (item && !changed[column])
            continue;
        const QString text = column == 0 ? shown.rank : column == 1 ? RemoveSpaces(shown.runnerName) : shown.result;
        if (item) {
            item->setText(text);
            continue;
        }
        item = new QTableWidgetItem(text);
        item->setTextAlignment(alignments[column]);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, column, item);
    }
}

void frmMain::cboCourseList_Click(int)
{
    RefreshResultGrid();
}

void frmMain::grdResult_DblClick(int row, int)
{
    const auto list = SelectedResultList();
    if (!list || row < 0 || row >= list->Count())
        return;
    if (const auto read = list->ObjectItem<clsResultData>(row + 1)->TagData())
        ShowEcardView(read);
}

void frmMain::ShowEcardView(const std::shared_ptr<clsEcardTagData>& TagData)
{
    if (!TagData)
        return;
    EcardDialogOpeners::Standard().OpenEcardView(this, *this, TagData);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_ui->lblEcard || watched == m_ui->lblNameData || watched == m_ui->lblAddList) {
            ShowEcardView(m_lastEcardTag);
            return true;
        }
        if (watched == m_ui->lblEcardCountTitle) {
            mnuEcardView_Click();
            return true;
        }
        if (watched == m_ui->lblNameDataTableTitle) {
            mnuNameList_Click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- commands ----

void frmMain::mnuOpen_Click()
{
    m_pnlFolder->SelectFolder();
}

void frmMain::mnuExit_Click()
{
    close();
}

void frmMain::mnuOptionOpenLast_Click()
{
    // Qt has already flipped the tick.
    SaveSetting(QStringLiteral("OpenLastFolder"),
                m_ui->mnuOptionOpenLast->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmMain::mnuStartServer_Click()
{
    if (m_sckServer->IsListen())
        m_sckServer->StopListen();
    else
        m_sckServer->StartListen(m_services.NetworkPort);
    // Only the panel's events move the tick; undo the flip Qt made if they did not come.
    m_ui->mnuStartServer->setChecked(m_sckServer->IsListen());
}

void frmMain::RunCommand(const std::function<void()>& command)
{
    if (const auto failure = FailureOf(command))
        m_services.UserPrompts->Message(*failure, ApplicationTitle(), Prompts::Icon::Critical);
}

void frmMain::AdoptModeless(QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_modelessWindows.removeAll(QPointer<QWidget>());
    m_modelessWindows.append(window);
}

QList<QWidget*> frmMain::ModelessWindows() const
{
    QList<QWidget*> open;
    for (const QPointer<QWidget>& window : m_modelessWindows)
        if (window && window->isVisible())
            open.append(window);
    return open;
}

std::shared_ptr<orrimen::Root> frmMain::Orrimen2Object() const
{
    return BuildOrrimen2Object(*this, m_services.CreateAnalysisRoot, windowTitle(), m_services.Now());
}

void frmMain::mnuPrint_Click()
{
    RunCommand([this] {
        frmPrint::Services services;
        services.UserPrompts = m_services.UserPrompts;
        services.CreateObject = m_services.CreateAnalysisObject;
        // Each dialog keeps the object it was opened over; an earlier one still open keeps its own.
        AdoptModeless(frmPrint::OpenForPrintCommand(this, Orrimen2Object(), std::move(services)));
    });
}

void frmMain::mnuLapFile_Click()
{
    RunCommand([this] {
        frmExportTypeSelect::Services services;
        services.Orrimen2Object = [this] { return Orrimen2Object(); };
        services.ProgramFolder = m_services.ProgramFolder;
        services.Today = [this] { return m_services.Now(); };
        frmExportTypeSelect dialog(*m_services.UserPrompts, std::move(services), this);
        dialog.SetData(*this);
        dialog.exec();
    });
}

void frmMain::mnuEcardView_Click()
{
    RunCommand([this] {
        frmEcardList dialog(this);
        dialog.SetData(*this);
        dialog.exec();
    });
}

void frmMain::mnuNameList_Click()
{
    RunCommand([this] {
        frmNameList dialog(this);
        dialog.SetData(*this);
        dialog.exec();
    });
}

void frmMain::mnuLapView_Click()
{
    RunCommand([this] {
        const std::shared_ptr<orrimen::Root> root = Orrimen2Object();
        frmLapView dialog(*m_services.UserPrompts, this);
        dialog.SetData(root);
        dialog.exec();
    });
}

void frmMain::mnuEventSetting_Click()
{
    RunCommand([this] {
        frmEventSetting dialog(*m_services.UserPrompts, [this] { return m_services.Now(); }, this);
        dialog.setDataFolderControl(m_pnlFolder);
        dialog.exec();
    });
}

void frmMain::mnuCourseSetting_Click()
{
    RunCommand([this] {
        frmCourseSetting dialog(*m_services.UserPrompts, this);
        dialog.SetData(*this);
        dialog.exec();
    });
}

void frmMain::mnuOtherResult_Click()
{
    RunCommand([this] {
        frmAddOtherResult dialog(this);
        dialog.SetData(*this);
        dialog.exec();
    });
}

void frmMain::cmdMTR_Click()
{
    RunCommand([this] {
        frmTarvelMtrManager::Services services;
        services.prompts = m_services.UserPrompts;
        services.makePreview = [](QWidget* parent) -> MtrPunchPreview* { return new MtrTagPreview(parent); };
        services.now = m_services.Clock;
        auto* window = new frmTarvelMtrManager(std::move(services), this);
        AdoptModeless(window);
        window->KestrunObject(m_pnlEcardReader->KestrunObject());
        window->NameDataTableObject(m_nameDataTable);
        window->CourseDataListObject(m_courseDataTable);
        window->ParentFormObject(m_mtrParentForm);
        window->move(frameGeometry().topLeft() + kMtrWindowOffset);
        window->show();
    });
}

void frmMain::sckServer_ListenStarted()
{
    m_ui->mnuStartServer->setChecked(true);
    m_listenWarning.clear();
    ShowWarnings();
}

void frmMain::sckServer_ListenFailed()
{
    m_listenWarning = QStringLiteral("ポート %1 で待ち受けできませんでした: %2")
                          .arg(QString::number(m_services.NetworkPort), m_sckServer->LastListenError());
    ShowWarnings();
}

void frmMain::sckServer_ListenStopped()
{
    m_ui->mnuStartServer->setChecked(false);
}

void frmMain::sckServer_DataRequested(const QString& TargetValue, const QString& OptionValue, int,
                                      QString& AnswerValue)
{
    const bool toProgramFolder = TargetValue == kApplicationNameData;
    if (!toProgramFolder && TargetValue != kFolderNameData)
        return;

    CclsSplit fields;
    fields.Expression(QStringLiteral(","), OptionValue);
    const std::optional<qint32> number = LeadingNumber(fields.Value(0));
    if (!number)
        return; // beyond 32 bits: no card of this event
    auto record = std::make_shared<clsNameData>();
    record->EcardNo = *number;
    record->RunnerName = fields.Value(1);
    record->ClubName = fields.Value(2);
    // A character the file cannot hold is stored as "?" and answered "OK" all the same; the
    // warning line names it.
    QString unencodable = Cp932::FirstUnencodable(record->RunnerName);
    if (unencodable.isEmpty())
        unencodable = Cp932::FirstUnencodable(record->ClubName);

    // A box would run the event loop in the middle of the request, once per request a peer
    // sends: the name table's report is the text of the failure it returns, shown on the window.
    m_tablePrompts.Divert([](const QString&) {});
    const FileResult stored = toProgramFolder ? m_nameDataTable->AddToApplicationFolder(record)
                                              : m_nameDataTable->AddToDataFolder(record);
    m_tablePrompts.Divert({});
    if (!stored) {
        // Nothing was stored, so nothing is re-linked and the peer gets no "OK".
        m_nameServiceWarning = QStringLiteral("他のパソコンからの名前データを登録できませんでした（カード番号 %1）: %2")
                                   .arg(record->EcardNo)
                                   .arg(stored.errorText);
        ShowWarnings();
        return;
    }

    if (!unencodable.isEmpty()) {
        m_nameServiceWarning =
            QStringLiteral("他のパソコンからの名前データ（カード番号 %1）の %2 はファイルに保存できない"
                           "文字のため、「?」に置き換えて保存しました。")
                .arg(QString::number(record->EcardNo), CharacterWithCode(unencodable));
        ShowWarnings();
    }

    const clsResultManager::ResultCollection lines = m_resultManager->ResultDataListOfEcardAll(record->EcardNo);
    for (const auto& line : lines.Items())
        line->SetNameData(record);
    RefreshView(false);
    AnswerValue = kNameServiceAnswer;
}

bool frmMain::MayCloseWithUnwrittenReads()
{
    const bool allWritten = m_ecardFile.RetryUnwritten();
    ShowWarnings();
    if (allWritten)
        return true;

    // One line per folder, in the order the reads were seen: its card numbers and the reason.
    struct FolderReads
    {
        QString folder;
        QStringList numbers;
        QString errorText;
    };
    std::vector<FolderReads> byFolder;
    for (const EcardFile::UnwrittenRead& unwritten : m_ecardFile.UnwrittenReads()) {
        auto it = std::find_if(byFolder.begin(), byFolder.end(),
                               [&](const FolderReads& entry) { return entry.folder == unwritten.folder; });
        if (it == byFolder.end())
            it = byFolder.insert(byFolder.end(), {unwritten.folder, {}, {}});
        it->numbers.append(QString::number(unwritten.read->EcardNo));
        if (it->errorText.isEmpty())
            it->errorText = unwritten.errorText;
    }
    QStringList lines;
    for (const FolderReads& entry : byFolder)
        lines.append(QStringLiteral("次のカードが \"%1\" に書き込まれていません: %2（%3）")
                         .arg(EcardFile::PathIn(entry.folder), entry.numbers.join(QStringLiteral(", ")),
                              entry.errorText));

    // The rescue file is written before the question, so the answer cannot lose a read.
    const EcardFile::RescueFile rescue = m_ecardFile.WriteRescueFile(m_services.ApplicationDataFolder(),
                                                                     m_services.Now());
    lines.append(QString());
    if (rescue.result) {
        lines.append(QStringLiteral("これらのカードのデータは次のファイルに保存しました:"));
        lines.append(rescue.path);
    } else {
        lines.append(QStringLiteral("これらのカードのデータを次のファイルにも保存できませんでした: %1（%2）")
                         .arg(rescue.path, rescue.result.errorText));
        lines.append(QStringLiteral("終了すると、これらのカードのデータは失われます。"));
    }
    lines.append(QString());
    lines.append(QStringLiteral("このまま終了しますか？"));
    const Prompts::Answer answer = m_services.UserPrompts->Message(
        lines.join(u'\n'), ApplicationTitle(), Prompts::Icon::Exclamation, Prompts::Buttons::YesNo, 2);
    return answer == Prompts::Answer::Yes;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!MayCloseWithUnwrittenReads()) {
        event->ignore();
        return;
    }
    if (m_sckServer->IsListen())
        m_sckServer->StopListen();
    // The print dialogs and MTR windows end with the main window.
    for (const QPointer<QWidget>& window : m_modelessWindows)
        if (window)
            window->close();
    QMainWindow::closeEvent(event);
}

// ---- labels and warnings ----

void frmMain::SetCardLabel(QLabel* label, const QString& text, bool repaintNow)
{
    label->setProperty("rawText", text);
    label->setText(ForDisplay(text));
    if (repaintNow)
        label->repaint();
}

QString frmMain::EcardText() const
{
    return m_ui->lblEcard->property("rawText").toString();
}

QString frmMain::NameDataText() const
{
    return m_ui->lblNameData->property("rawText").toString();
}

QString frmMain::AddListText() const
{
    return m_ui->lblAddList->property("rawText").toString();
}

QString frmMain::WarningText() const
{
    return m_ui->lblWarning->text();
}

QList<qint32> frmMain::UnwrittenCardNumbers() const
{
    QList<qint32> numbers;
    for (const EcardFile::UnwrittenRead& unwritten : m_ecardFile.UnwrittenReads())
        numbers.append(unwritten.read->EcardNo);
    return numbers;
}

void frmMain::ShowWarnings()
{
    QStringList lines;
    if (!m_listenWarning.isEmpty())
        lines.append(m_listenWarning);
    if (!m_pnlFolder->SettingsWarning().isEmpty())
        lines.append(m_pnlFolder->SettingsWarning());
    if (!m_ecardFileWarning.isEmpty())
        lines.append(m_ecardFileWarning);
    if (!m_nameServiceWarning.isEmpty())
        lines.append(m_nameServiceWarning);
    if (!m_ecardFile.UnwrittenReads().empty()) {
        QStringList numbers;
        QString errorText;
        for (const EcardFile::UnwrittenRead& unwritten : m_ecardFile.UnwrittenReads()) {
            numbers.append(QString::number(unwritten.read->EcardNo));
            if (!unwritten.errorText.isEmpty())
                errorText = unwritten.errorText;
        }
        lines.append(QStringLiteral("\"%1\" に書き込めていないカードがあります（カード番号 %2）: %3")
                         .arg(EcardFileName(), numbers.join(QStringLiteral(", ")), errorText));
    }
    m_ui->lblWarning->setText(lines.join(u'\n'));
    m_ui->lblWarning->setVisible(!lines.isEmpty());
}

void frmMain::SetDataMenusEnabled(bool on)
{
    for (QAction* action : {m_ui->mnuEcardView, m_ui->mnuEventSetting, m_ui->mnuLapFile, m_ui->mnuLapView,
                            m_ui->mnuNameList, m_ui->mnuStartServer, m_ui->mnuCourseSetting,
                            m_ui->mnuOtherResult, m_ui->mnuPrint})
        action->setEnabled(on);
}
