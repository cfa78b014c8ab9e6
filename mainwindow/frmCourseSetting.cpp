/*
 * Lets the operator edit the classes as rows of text, and writes nothing to the course table until
 * OK. SetData fills the card reads, the classes and the assignment rules; cmdAdd_Click derives a
 * class from a read's punches, cmdModify_Click edits one class as a comma-separated line, and
 * cmdDelete_Click removes a row. These methods rely on the last row of grdClass being blank, the
 * place where a new class goes. cmdOK_Click turns the rows back into lines, saves them with a way
 * back on failure, then stores the rule and rebuilds the results.
 */
#include "frmCourseSetting.h"
#include "ui_frmCourseSetting.h"

#include "CardLabelFont.h"
#include "CclsSplit.h"
#include "ColumnFit.h"
#include "GridHeaderSort.h"
#include "IMainForm.h"
#include "ListColumnFit.h"
#include "ListGrid.h"
#include "Prompts.h"
#include "TextForms.h"
#include "TypedTextCheck.h"
#include "WaitCursor.h"
#include "clsCourseDataTable.h"
#include "clsEcardTagStock.h"
#include "clsNameData.h"
#include "ctlDataFolder.h"

#include <QKeyEvent>
#include <QTableWidget>

#include <vector>

namespace {

const QString Title = QStringLiteral("クラス設定");
// The arrow is both what the operator sees and the separator the code cuts and replaces, so
// patterns have to be built with this constant.
const QString Arrow = QStringLiteral("→");
const QString AddPrompt = QStringLiteral("クラス名を入力してください");
const QString ReentryPrompt = QStringLiteral("クラス名を入力しなおしてください");
const QString ModifyTitle = QStringLiteral("修正");
const QString ModifyPrompt = QStringLiteral("【書式】\r\n  クラス名, スタートユニット, 第１コントロール, ...");
const QString SeparatorMessage = QStringLiteral("クラス名に「,」と「;」は使えません");
const QString TooManyCodesMessage = QStringLiteral("コントロールは50個までです");

// A start, 50 controls and a finish: the highest piece index of a typed line.
constexpr int MaxCodeBound = 52;
// The last punch entry a read's pattern looks at.
constexpr int LastEntry = 50;

// The column values index TagWidths and TagHeaders, so the enum and both arrays must keep the same
// order.
enum TagColumn { TagNumberColumn, TagNameColumn, TagPatternColumn };
constexpr int TagColumnCount = 3;
constexpr int TagWidths[TagColumnCount] = {60, 80, 520};
const char* const TagHeaders[TagColumnCount] = {"番号", "名前", "パターン"};

enum ClassColumn { ClassNameColumn, ClassPatternColumn };
constexpr int ClassColumnCount = 2;
constexpr int ClassWidths[ClassColumnCount] = {60, 600};
const char* const ClassHeaders[ClassColumnCount] = {"クラス", "パターン"};

// A 6-digit card number: the widest the number column must hold whatever the reads.

constexpr Qt::Alignment LeftCentred = Qt::AlignLeft | Qt::AlignVCenter;

// One entry of the rule combo: text is displayed, value is kept as item data and passed to
// setPenacheckRule.
struct Rule
{
    QString text;
    int value;
};

// Yields 13 entries: three fixed ones, P1 to P9 with values 1 to 9, and the start-and-finish rule.
// The first, -9, must stay first because FillRules falls back to index 0.
std::vector<Rule> Rules()
{
    std::vector<Rule> rules{
        {QStringLiteral("最も良くあてはまるクラスを割り当てる"), -9},
        {QStringLiteral("全てのクラスを割り当てる"), -1},
        {QStringLiteral("失格ではない全てのクラスを割り当てる"), 0},
    };
    for (int n = 1; n <= 9; ++n)
        rules.push_back({QStringLiteral("P") + QString::number(n)
                             + QStringLiteral(" よりもよい全てのクラスを割り当てる"),
                         n});
    rules.push_back({QStringLiteral("スタートとゴールを通過している全てのクラスを割り当てる"), 98});
    return rules;
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = LeftCentred)
{
    // The item has no owner until the caller passes it to setItem, which gives it to the grid.
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

QString CellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// "0", then "→" and the code of each entry from 2 on, up to the first empty one.
QString PunchPattern(const clsEcardTagData& read)
{
    // Codes 31 and 45 in entries 2 and 3 followed by an empty entry give "0→31→45". If entry 2 is
    // empty the result is "0" without an arrow, which cmdAdd_Click takes as nothing to add.
    QString pattern = QStringLiteral("0");
    for (int i = 2; i <= LastEntry; ++i) {
        const qint32 code = read.ControlNum(i);
        if (code == 0)
            break;
        pattern += Arrow + QString::number(code);
    }
    return pattern;
}

// The first alternative of every position, start to finish.
QString CoursePattern(const clsEcardCourseData& course, const QString& separator)
{
    QString pattern;
    // Position 0 is the start and ControlCount() + 1 the finish, so a course of 3 controls gives 5
    // codes.
    for (int p = 0; p <= course.ControlCount() + 1; ++p) {
        if (p > 0)
            pattern += separator;
        pattern += QString::number(course.UnitCode(p, 1));
    }
    return pattern;
}

bool HasSeparator(const QString& name)
{
    // Classes are passed to the table as "name,code,code", so a comma in the name would shift the
    // codes; the semicolon is refused as well.
    return name.contains(u',') || name.contains(u';');
}

QString AddConversion(const QString& answer)
{
    // toUpper also converts letters beyond A-Z, "é" to "É" for example. An answer of blanks only
    // becomes empty, which AskClassName treats as a cancel.
    return TrimBlanks(answer).toUpper();
}

QString ReentryConversion(const QString& answer)
{
    return UpperAscii(TrimBlanks(answer));
}

} // namespace

frmCourseSetting::frmCourseSetting(Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::frmCourseSetting>())
    , m_prompts(prompts)
{
    m_ui->setupUi(this);
    setFixedSize(size());

    const QFont gridFont = CardLabelFont();
    for (QTableWidget* grid : {m_ui->grdTags, m_ui->grdClass}) {
        grid->setFont(gridFont);
        SetUpListGrid(grid);
    }
    // A double-click anywhere on a grid, its header included, acts on the current row.
    OnListGridDoubleClick(m_ui->grdTags, [this] { cmdAdd_Click(); });
    OnListGridDoubleClick(m_ui->grdClass, [this] { cmdModify_Click(); });
    m_sort = new GridHeaderSort(m_ui->grdTags, TagColumnCount,
                                [](int) { return &CompareTextIgnoringCase; });

    // Without this Qt would let a focused button act as the default and take the Enter key;
    // keyPressEvent ignores Enter for the same dialog.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_ui->cmdAdd, &QPushButton::clicked, this, &frmCourseSetting::cmdAdd_Click);
    connect(m_ui->cmdModify, &QPushButton::clicked, this, &frmCourseSetting::cmdModify_Click);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, &frmCourseSetting::cmdDelete_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmCourseSetting::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmCourseSetting::~frmCourseSetting() = default;

QString frmCourseSetting::SortState() const
{
    return m_sort->SortState();
}

void frmCourseSetting::SetData(IMainForm& MainForm)
{
    m_mainForm = &MainForm;
    FillTags();
    FillClasses();
    FillRules();
}

// Works in a fixed order: columns, rows and texts, widths, current cell, then sorting. Painting is
// off meanwhile, so the half-filled grid is not drawn.
void frmCourseSetting::FillTags()
{
    QTableWidget* grid = m_ui->grdTags;
    grid->setUpdatesEnabled(false);
    SetListGridColumns(grid, TagColumnCount, TagWidths, TagHeaders);
    const auto stock = m_mainForm->TagStock();
    // Without a stock the grid simply gets no rows.
    const auto reads = stock ? stock->TagTable().Items() : std::vector<clsEcardTagStock::TagPtr>();
    grid->setRowCount(int(reads.size()));
    ListColumnFit fit(grid, TagColumnCount);
    for (int r = 0; r < int(reads.size()); ++r) {
        const clsEcardTagData& read = *reads[size_t(r)];
        const auto name = m_mainForm->NameDataOfEcardTag(read);
        const auto put = [&](int column, const QString& text, Qt::Alignment alignment = LeftCentred) {
            grid->setItem(r, column, Cell(text, alignment));
            // Each text is noted as it is set, so the widths below are fitted without going
            // through the cells again.
            fit.Note(column, text);
        };
        put(TagNumberColumn, QString::number(read.EcardNo), Qt::AlignRight | Qt::AlignVCenter);
        put(TagNameColumn, name ? RemoveSpaces(name->RunnerName) : QString());
        put(TagPatternColumn, PunchPattern(read));
    }
    fit.Fit(grid, TagNumberColumn, TagWidths[TagNumberColumn], {WidestCardNumberText()});
    fit.Fit(grid, TagNameColumn, TagWidths[TagNameColumn]);
    fit.Fit(grid, TagPatternColumn, TagWidths[TagPatternColumn]);

    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, TagPatternColumn);
    m_sort->SortRows({TagPatternColumn}, &CompareTextIgnoringCase, false);
    m_sort->SetSortState(QStringLiteral("21"));
    grid->setUpdatesEnabled(true);
}

// Called after filling and whenever a class row's text changes; deleting a row leaves the widths
// as they are.
void frmCourseSetting::FitClassColumns()
{
    QTableWidget* grid = m_ui->grdClass;
    FitListGridColumn(grid, ClassNameColumn, ClassWidths[ClassNameColumn]);
    FitListGridColumn(grid, ClassPatternColumn, ClassWidths[ClassPatternColumn]);
}

void frmCourseSetting::FillClasses()
{
    QTableWidget* grid = m_ui->grdClass;
    grid->setUpdatesEnabled(false);
    SetListGridColumns(grid, ClassColumnCount, ClassWidths, ClassHeaders);
    const auto courses = m_mainForm->CourseDataTable();
    const int count = courses ? courses->CourseCount() : 0;
    grid->setRowCount(count);
    // Class i sits in row i - 1. The blank row added after the loop makes row 0 valid even when
    // there are no classes.
    for (int i = 1; i <= count; ++i) {
        const auto course = courses->CourseData(i);
        grid->setItem(i - 1, ClassNameColumn, Cell(course ? course->CourseName() : QString()));
        grid->setItem(i - 1, ClassPatternColumn, Cell(course ? CoursePattern(*course, Arrow) : QString()));
    }
    AppendBlankRow();
    grid->setCurrentCell(0, ClassNameColumn);
    FitClassColumns();
    grid->setUpdatesEnabled(true);
}

void frmCourseSetting::FillRules()
{
    const int rule = m_mainForm->pnlFolder() ? m_mainForm->pnlFolder()->PenacheckRule()
                                             : ctlDataFolder::DefaultPenacheckRule;
    QComboBox* combo = m_ui->cboPenaCheckRule;
    combo->clear();
    for (const Rule& item : Rules())
        combo->addItem(item.text, item.value);
    // A stored rule that is not in the list, such as 50, gives index -1 and shows the first entry
    // instead; OK then stores that entry's value.
    const int index = combo->findData(rule);
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

// Computed from the row count on each call, so the answer moves as soon as a row is inserted or
// removed. Code that needs the earlier position must keep it in a variable.
int frmCourseSetting::BlankRow() const
{
    return m_ui->grdClass->rowCount() - 1;
}

// Both cells get an item, because cmdAdd_Click and cmdModify_Click call setText on them without a
// null test.
void frmCourseSetting::AppendBlankRow()
{
    QTableWidget* grid = m_ui->grdClass;
    const int row = grid->rowCount();
    grid->insertRow(row);
    grid->setItem(row, ClassNameColumn, Cell(QString()));
    grid->setItem(row, ClassPatternColumn, Cell(QString()));
}

void frmCourseSetting::SelectClassRow(int row, bool scrollToTop)
{
    QTableWidget* grid = m_ui->grdClass;
    // Setting the current cell first clears the old selection; the range then marks both columns
    // of the row.
    grid->setCurrentCell(row, ClassNameColumn, QItemSelectionModel::ClearAndSelect);
    grid->setRangeSelected(QTableWidgetSelectionRange(row, 0, row, ClassColumnCount - 1), true);
    if (scrollToTop)
        grid->scrollToItem(grid->item(row, ClassNameColumn), QAbstractItemView::PositionAtTop);
}

// The comparison is exact, letter case included. exceptRow lets a class keep its own name, and as
// the blank row is scanned too, an empty name counts as taken for any other row.
bool frmCourseSetting::IsNameTaken(const QString& name, int exceptRow) const
{
    for (int r = 0; r < m_ui->grdClass->rowCount(); ++r)
        if (r != exceptRow && CellText(m_ui->grdClass, r, ClassNameColumn) == name)
            return true;
    return false;
}

// Returns nothing when the operator cancels or the converted answer is empty, and otherwise a
// non-empty name without separators. It does not look for duplicates; that is left to the caller.
std::optional<QString> frmCourseSetting::AskClassName(const QString& prompt,
                                                      QString (*convert)(const QString&))
{
    QString question = prompt;
    for (;;) {
        const std::optional<QString> answer = m_prompts.Input(question, Title, QString());
        const QString name = answer ? convert(*answer) : QString();
        if (name.isEmpty())
            return std::nullopt;
        if (!HasSeparator(name))
            return name;
        m_prompts.Message(SeparatorMessage, Title, Prompts::Icon::Critical, Prompts::Buttons::Ok, 1);
        question = ReentryPrompt;
    }
}

void frmCourseSetting::cmdAdd_Click()
{
    if (!m_mainForm)
        return;
    const QTableWidget* tags = m_ui->grdTags;
    const int tagRow = tags->currentRow();
    if (tagRow < 0 || tagRow >= tags->rowCount())
        return;
    const QString pattern = CellText(tags, tagRow, TagPatternColumn);
    // The last code of the read is dropped: "0→31→45→52" becomes the class pattern "0→31→45".
    const qsizetype cut = pattern.lastIndexOf(Arrow);
    if (cut < 0)
        return; // no last code to drop: nothing to make a class of

    const std::optional<QString> name = AskClassName(AddPrompt, &AddConversion);
    if (!name)
        return;

    // An existing class of the same name is overwritten with the new pattern; otherwise the blank
    // row takes the class.
    int target = BlankRow();
    for (int r = 0; r < BlankRow(); ++r) {
        if (CellText(m_ui->grdClass, r, ClassNameColumn) == *name) {
            target = r;
            break;
        }
    }
    // Tested before the append, which moves BlankRow() one further down while target still points
    // at the row to fill.
    if (target == BlankRow())
        AppendBlankRow();
    m_ui->grdClass->item(target, ClassNameColumn)->setText(*name);
    m_ui->grdClass->item(target, ClassPatternColumn)->setText(pattern.left(cut));
    FitClassColumns();
    SelectClassRow(target, true);
}

void frmCourseSetting::cmdModify_Click()
{
    if (!m_mainForm)
        return;
    QTableWidget* grid = m_ui->grdClass;
    const int row = grid->currentRow();
    if (row < 0 || row > BlankRow())
        return;
    // Remembered now, because filling the blank row must be followed by appending a new one.
    const bool onBlankRow = row == BlankRow();

    // A row "A" with "0→31→45" is offered as "A,0,31,45"; the blank row starts with an empty line.
    QString typed = onBlankRow ? QString()
                               : CellText(grid, row, ClassNameColumn) + u','
                                     + QString(CellText(grid, row, ClassPatternColumn)).replace(Arrow, QStringLiteral(","));
    CclsSplit split;
    for (;;) {
        const std::optional<QString> answer = m_prompts.Input(ModifyPrompt, ModifyTitle, typed);
        if (!answer || answer->isEmpty())
            return;
        split.Expression(QStringLiteral(","), RemoveSpaces(*answer));
        // A line without a comma has only piece 0, the name, so there are no codes and the row
        // stays unchanged.
        if (split.Bound() < 1)
            return;
        // Piece 0 is the name, 1 the start, 2 to 51 the controls and 52 the finish: 53 pieces pass
        // and 54 are refused.
        if (split.Bound() <= MaxCodeBound)
            break;
        // The class table would skip such a line at OK and the row would vanish.
        m_prompts.Message(TooManyCodesMessage, Title, Prompts::Icon::Critical, Prompts::Buttons::Ok, 1);
        // The next prompt offers the refused line again, so the operator can shorten it instead of
        // retyping it.
        typed = *answer;
    }

    QString name = split.Value(0);
    for (;;) {
        // Splitting has already removed commas, so here it is a semicolon that is caught. A
        // duplicate name leads to the new prompt without a message. The grid is unchanged until a
        // name passes, so giving up at this point loses nothing but the typed line.
        if (HasSeparator(name))
            m_prompts.Message(SeparatorMessage, Title, Prompts::Icon::Critical, Prompts::Buttons::Ok, 1);
        else if (!IsNameTaken(name, row))
            break;
        const std::optional<QString> again = AskClassName(ReentryPrompt, &ReentryConversion);
        if (!again)
            return;
        name = *again;
    }

    grid->item(row, ClassNameColumn)->setText(name);
    grid->item(row, ClassPatternColumn)->setText(split.AfterValue(1, Arrow));
    if (onBlankRow)
        AppendBlankRow();
    FitClassColumns();
}

void frmCourseSetting::cmdDelete_Click()
{
    QTableWidget* grid = m_ui->grdClass;
    const int row = grid->currentRow();
    // The blank last row cannot be deleted, which keeps it there for the next class.
    if (row < 0 || row >= BlankRow())
        return;
    grid->removeRow(row);
    // If the removal left no current row, the row that moved up is chosen. BlankRow() is already
    // the reduced value: deleting row 1 of three rows puts the cursor on row 1, now the blank one.
    if (grid->currentRow() < 0)
        grid->setCurrentCell(std::min(row, BlankRow()), ClassNameColumn);
}

void frmCourseSetting::cmdOK_Click()
{
    if (!m_mainForm)
        return;
    QStringList lines;
    const QTableWidget* grid = m_ui->grdClass;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QString pattern = TrimBlanks(CellText(grid, r, ClassPatternColumn));
        // Rows without a pattern are left out, the blank last row among them. The others turn back
        // into lines, "0→31→45" of class A into "A,0,31,45".
        if (!pattern.isEmpty())
            lines.append(CellText(grid, r, ClassNameColumn) + u','
                         + QString(pattern).replace(Arrow, QStringLiteral(",")));
    }
    // Tested while the course table is still untouched, so a refusal needs no restoring.
    if (RefuseUnencodable(m_prompts, windowTitle(), lines))
        return;

    const auto table = m_mainForm->CourseDataTable();
    // Kept aside: a failed write gives the table its classes back.
    const std::vector<std::shared_ptr<clsEcardCourseData>> before = table->CourseList().Items();

    // The table is emptied and rebuilt from the lines, so deleted and renamed classes need no
    // separate handling.
    table->Clear();
    for (const QString& line : lines)
        table->AddByString(line);
    if (!table->Save()) {
        // The table has shown why; the dialog stays as it is for another OK or a cancel.
        table->Restore(before);
        return;
    }

    // Reached only after the classes were saved, and placed before RefreshData so that the rebuild
    // runs with the new rule in place.
    if (ctlDataFolder* folder = m_mainForm->pnlFolder())
        folder->setPenacheckRule(m_ui->cboPenaCheckRule->currentData().toInt());
    {
        WaitCursor wait;
        m_mainForm->RefreshData();
        m_mainForm->RefreshView(true);
    }
    accept();
}

void frmCourseSetting::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // Accepting the event without passing it on keeps QDialog from closing on Escape or
        // pressing a button on Enter, so a stray key does not discard the edited rows.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
