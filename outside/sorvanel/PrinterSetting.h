#pragma once
// A panel where the operator picks the printer, the paper, the orientation, how many logical
// pages a sheet holds across and down, and the print scale. The print dialog reads the values
// and switches which of them the operator may change.
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;

class PrinterSetting : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString PrinterName READ PrinterName WRITE setPrinterName)
    Q_PROPERTY(int PaperSize READ PaperSize WRITE setPaperSize)
    Q_PROPERTY(int Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(int LayoutCount1 READ LayoutCount1 WRITE setLayoutCount1)
    Q_PROPERTY(int LayoutCount2 READ LayoutCount2 WRITE setLayoutCount2)
    Q_PROPERTY(float PrintScale READ PrintScale WRITE setPrintScale)

public:
    // The printer that writes a PDF file instead of printing.
    static QString PdfPrinterName() { return QStringLiteral("PDF"); }
    // Paper codes as the system counts them (A4 = 9).
    enum Paper { PaperLetter = 1, PaperLegal = 5, PaperA3 = 8, PaperA4 = 9, PaperA5 = 11, PaperB4 = 12, PaperB5 = 13 };
    static constexpr int MinLayoutCount = 1;
    static constexpr int MaxLayoutCount = 4;

    // printers: the system's printer names; the PDF printer is always added last. The default
    // printer is chosen, else the first.
    explicit PrinterSetting(QWidget* parent = nullptr);
    PrinterSetting(const QStringList& printers, const QString& defaultPrinter, QWidget* parent = nullptr);

    QString PrinterName() const;
    void setPrinterName(const QString& name);
    int PaperSize() const;
    void setPaperSize(int code);
    // 1 portrait, 2 landscape.
    int Orientation() const;
    void setOrientation(int value);
    int LayoutCount1() const;
    void setLayoutCount1(int value);
    int LayoutCount2() const;
    void setLayoutCount2(int value);
    // 1.0 = 100 %.
    float PrintScale() const;
    void setPrintScale(float value);

    // EnablePanel governs the whole panel; the others one choice each.
    bool EnablePanel() const { return isEnabled(); }
    void setEnablePanel(bool value) { setEnabled(value); }
    bool EnablePrinter() const;
    void setEnablePrinter(bool value);
    bool EnablePaper() const;
    void setEnablePaper(bool value);
    bool EnableOrientation() const;
    void setEnableOrientation(bool value);
    bool EnableLayout1() const;
    void setEnableLayout1(bool value);
    bool EnableLayout2() const;
    void setEnableLayout2(bool value);

    // The system's printers (QPrinterInfo) and its default printer.
    static QStringList SystemPrinterNames();
    static QString SystemDefaultPrinterName();

private:
    void Build(const QStringList& printers, const QString& defaultPrinter);

    QComboBox* m_printer = nullptr;
    QComboBox* m_paper = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    QSpinBox* m_layout1 = nullptr;
    QSpinBox* m_layout2 = nullptr;
    QDoubleSpinBox* m_scale = nullptr;
};
