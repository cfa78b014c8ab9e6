/*
 * Builds the print settings panel and maps its widgets to plain values: names, codes, counts and a
 * scale factor. Both constructors run through Build, which creates the widgets and their starting
 * values, so the accessors can use the widget pointers without checking them. The widgets are the
 * only store: getters read them and setters write them, so an operator's choice and a value set
 * from code end up in the same place. Setters given a value the panel doesn't offer either keep
 * the current choice or let the widget limit it.
 */
#include "PrinterSetting.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>

namespace {

struct PaperEntry
{
    int code;
    const char* name;
};

// The order here is the order of the list. Build selects index 0, so the first entry, A4, is also
// the starting paper.
constexpr PaperEntry kPapers[] = {
    {PrinterSetting::PaperA4, "A4"},     {PrinterSetting::PaperA3, "A3"},
    {PrinterSetting::PaperA5, "A5"},     {PrinterSetting::PaperB4, "B4"},
    {PrinterSetting::PaperB5, "B5"},     {PrinterSetting::PaperLetter, "Letter"},
    {PrinterSetting::PaperLegal, "Legal"},
};

} // namespace

// Asks the system for its printers once, at construction; the list isn't refreshed later.
PrinterSetting::PrinterSetting(QWidget* parent)
    : PrinterSetting(SystemPrinterNames(), SystemDefaultPrinterName(), parent)
{
}

PrinterSetting::PrinterSetting(const QStringList& printers, const QString& defaultPrinter, QWidget* parent)
    : QWidget(parent)
{
    Build(printers, defaultPrinter);
}

void PrinterSetting::Build(const QStringList& printers, const QString& defaultPrinter)
{
    m_printer = new QComboBox(this);
    m_printer->setObjectName(QStringLiteral("cboPrinter"));
    // A system printer with the PDF entry's name is left out, so that name appears once and stays
    // last. With no printers at all, the PDF entry is item 0 and is selected.
    for (const QString& name : printers) {
        if (name != PdfPrinterName())
            m_printer->addItem(name);
    }
    m_printer->addItem(PdfPrinterName());
    // findText gives -1 for a name that isn't listed, such as a default printer missing from
    // printers; index 0 is then used.
    const int defaultIndex = m_printer->findText(defaultPrinter);
    m_printer->setCurrentIndex(defaultIndex >= 0 ? defaultIndex : 0);

    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("cboPaper"));
    // The code travels as item data, so PaperSize and setPaperSize work by code and not by list
    // position or text.
    for (const PaperEntry& paper : kPapers)
        m_paper->addItem(QString::fromLatin1(paper.name), paper.code);
    m_paper->setCurrentIndex(0);

    m_portrait = new QRadioButton(QStringLiteral("縦"), this);
    m_portrait->setObjectName(QStringLiteral("optPortrait"));
    m_landscape = new QRadioButton(QStringLiteral("横"), this);
    m_landscape->setObjectName(QStringLiteral("optLandscape"));
    // Radio buttons with the same parent exclude each other, so checking one clears the other.
    // Both must stay direct children of the panel for Orientation to be unambiguous.
    m_portrait->setChecked(true);

    const auto countBox = [this](const char* name) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(MinLayoutCount, MaxLayoutCount);
        box->setValue(MinLayoutCount);
        return box;
    };
    m_layout1 = countBox("spnLayout1");
    m_layout2 = countBox("spnLayout2");

    m_scale = new QDoubleSpinBox(this);
    m_scale->setObjectName(QStringLiteral("spnScale"));
    // Whole percents from 10 to 400. The spin box limits what setPrintScale writes: 5.0 becomes
    // 500, is held at 400 and reads back as 4.0.
    m_scale->setRange(10, 400);
    m_scale->setDecimals(0);
    m_scale->setSuffix(QStringLiteral("%"));
    m_scale->setValue(100);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("プリンタ"), this), 0, 0);
    grid->addWidget(m_printer, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("用紙"), this), 1, 0);
    grid->addWidget(m_paper, 1, 1);
    // Made without a parent; addLayout hands it to the grid.
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    grid->addLayout(orientation, 1, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("レイアウト"), this), 2, 0);
    grid->addWidget(m_layout1, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("×"), this), 2, 2, Qt::AlignCenter);
    grid->addWidget(m_layout2, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("倍率"), this), 3, 0);
    grid->addWidget(m_scale, 3, 1);
}

QString PrinterSetting::PrinterName() const { return m_printer->currentText(); }

// An unknown name keeps the current printer. The match is exact and case-sensitive.
void PrinterSetting::setPrinterName(const QString& name)
{
    const int index = m_printer->findText(name);
    if (index >= 0)
        m_printer->setCurrentIndex(index);
}

int PrinterSetting::PaperSize() const { return m_paper->currentData().toInt(); }

// A code that isn't in kPapers keeps the current paper.
void PrinterSetting::setPaperSize(int code)
{
    const int index = m_paper->findData(code);
    if (index >= 0)
        m_paper->setCurrentIndex(index);
}

int PrinterSetting::Orientation() const { return m_landscape->isChecked() ? 2 : 1; }

// Any value other than 2 selects portrait.
void PrinterSetting::setOrientation(int value)
{
    (value == 2 ? m_landscape : m_portrait)->setChecked(true);
}

int PrinterSetting::LayoutCount1() const { return m_layout1->value(); }
// The spin box holds the value within MinLayoutCount and MaxLayoutCount, so 0 becomes 1 and 9
// becomes 4.
void PrinterSetting::setLayoutCount1(int value) { m_layout1->setValue(value); }
int PrinterSetting::LayoutCount2() const { return m_layout2->value(); }
void PrinterSetting::setLayoutCount2(int value) { m_layout2->setValue(value); }

float PrinterSetting::PrintScale() const { return float(m_scale->value() / 100.0); }
// Rounded to a whole percent, since the box has no decimals: 0.333 is stored as 33 and PrintScale
// then returns 0.33.
void PrinterSetting::setPrintScale(float value) { m_scale->setValue(double(value) * 100.0); }

// isEnabledTo(this) ignores the state of the panel itself. With isEnabled, every choice would read
// as disabled while EnablePanel is false, and its own setting couldn't be told.
bool PrinterSetting::EnablePrinter() const { return m_printer->isEnabledTo(this); }
void PrinterSetting::setEnablePrinter(bool value) { m_printer->setEnabled(value); }
bool PrinterSetting::EnablePaper() const { return m_paper->isEnabledTo(this); }
void PrinterSetting::setEnablePaper(bool value) { m_paper->setEnabled(value); }
// One button is enough to ask, because setEnableOrientation switches both together.
bool PrinterSetting::EnableOrientation() const { return m_portrait->isEnabledTo(this); }

void PrinterSetting::setEnableOrientation(bool value)
{
    m_portrait->setEnabled(value);
    m_landscape->setEnabled(value);
}

bool PrinterSetting::EnableLayout1() const { return m_layout1->isEnabledTo(this); }
void PrinterSetting::setEnableLayout1(bool value) { m_layout1->setEnabled(value); }
bool PrinterSetting::EnableLayout2() const { return m_layout2->isEnabledTo(this); }
void PrinterSetting::setEnableLayout2(bool value) { m_layout2->setEnabled(value); }

QStringList PrinterSetting::SystemPrinterNames() { return QPrinterInfo::availablePrinterNames(); }
QString PrinterSetting::SystemDefaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }
