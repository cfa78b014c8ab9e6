#pragma once
// The calls the system makes on the analysis product, as interfaces. The product is a plugin
// loaded at run time (Orrimen2Factory); the system code sees only these classes. Indexes are
// 1-based where the product counts from 1; a failing call throws (std::exception).
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

namespace orrimen {

// A day count: 0 = 1899-12-30 00:00:00, the fraction being the time of day.
using DayValue = double;
// One lap: a day fraction, or the 16-bit -2 of a missed position.
using LapValue = std::variant<double, std::int16_t>;
constexpr std::int16_t MissedLap = -2;

class Root;
class PrintBook;
class ChartObject;

// What the plugin's createObject gives; the caller owns it.
class Object
{
public:
    virtual ~Object() = default;
    virtual Root* asRoot() { return nullptr; }
    virtual PrintBook* asPrintBook() { return nullptr; }
    virtual ChartObject* asChartObject() { return nullptr; }
};

class EventData
{
public:
    virtual ~EventData() = default;
    // EventDate.Value; 0 when unset.
    virtual DayValue EventDate() const = 0;
    virtual void setEventDate(DayValue value) = 0;
    virtual QString EventName() const = 0;
    virtual void setEventName(const QString& value) = 0;
    // Read back unchanged: it names the packed upload file.
    virtual QString FileName() const = 0;
    virtual void setFileName(const QString& value) = 0;
};

class MetaData
{
public:
    virtual ~MetaData() = default;
    virtual QString CreateApplication() const = 0;
    virtual void setCreateApplication(const QString& value) = 0;
    virtual DayValue CreateDate() const = 0;
    virtual void setCreateDate(DayValue value) = 0;
};

// One runner of a class: texts, card number and laps.
class LapData
{
public:
    virtual ~LapData() = default;
    virtual QString RunnerName() const = 0;
    virtual void setRunnerName(const QString& value) = 0;
    virtual QString ClubName() const = 0;
    virtual void setClubName(const QString& value) = 0;
    virtual QString Result() const = 0;
    virtual void setResult(const QString& value) = 0;
    virtual QString Rank() const = 0;
    virtual void setRank(const QString& value) = 0;
    // Both the card number; 0 when not set (a hand-entered line).
    virtual qint32 ID() const = 0;
    virtual void setID(qint32 value) = 0;
    virtual qint32 Ecard() const = 0;
    virtual void setEcard(qint32 value) = 0;
    // Positions 1..LapCount (the class's ControlCount + 1 when the record was added).
    virtual int LapCount() const = 0;
    // Nothing when the position was never set (a hand-entered line).
    virtual std::optional<LapValue> Lap(int m) const = 0;
    // Throws std::out_of_range for a position outside 1..LapCount.
    virtual void setLap(int m, LapValue value) = 0;
    // Never given by the system: always 0.
    virtual DayValue StartTime() const = 0;
    // Filled by ExtraAnalyze: the lap's place among the class's laps of position m and its time
    // behind the best; nothing for a missed, negative or unset lap.
    virtual std::optional<int> LegRank(int m) const = 0;
    virtual std::optional<double> LegBehind(int m) const = 0;
};

// One class of the root: its runners in the order they were added.
class ClassAnalysis
{
public:
    virtual ~ClassAnalysis() = default;
    virtual QString Name() const = 0;
    virtual int ControlCount() const = 0;
    virtual void setControlCount(int value) = 0;
    virtual int CourseNum() const = 0;
    virtual void setCourseNum(int value) = 0;
    virtual std::shared_ptr<LapData> AddLap() = 0;
    // Per-position best, ranks and time behind; running it again gives the same.
    virtual void ExtraAnalyze() = 0;
    virtual std::optional<double> LegBest(int m) const = 0;
    virtual int Count() const = 0;
    // j = 1..Count; null outside.
    virtual std::shared_ptr<LapData> Item(int j) const = 0;
    // Which runners the views and outputs show: DataSelectAll, or DataSelectTop10 (the first ten
    // in list order). Set by the data-select button; the grids, the chart and the outputs follow it.
    virtual int DataSelect() const = 0;
    virtual void setDataSelect(int value) = 0;
};

constexpr int DataSelectAll = 0;
constexpr int DataSelectTop10 = 1;

class CourseData
{
public:
    virtual ~CourseData() = default;
    // The number it was added with.
    virtual qint32 Number() const = 0;
    virtual int ControlCount() const = 0;
    virtual void setControlCount(int value) = 0;
    // j = 1..ControlCount; setting outside throws std::out_of_range, reading gives 0.
    virtual qint32 ControlNum(int j) const = 0;
    virtual void setControlNum(int j, qint32 unitCode) = 0;
};

// Lap files and the packed upload file.
class FileControl
{
public:
    virtual ~FileControl() = default;
    // "description|pattern|description|pattern".
    virtual QString FileSaveFilter() const = 0;
    // The mode of a 1-based filter index, handed back to SaveLapFile unchanged.
    virtual int FileSaveMode(int filterIndex) const = 0;
    // The file exists at exactly path on return, or this throws. Without a mode, a path ending
    // ".lzh" gives the packed upload file.
    virtual void SaveLapFile(const QString& path, std::optional<int> mode = std::nullopt) = 0;
};

class PrintBook : public Object
{
public:
    PrintBook* asPrintBook() override { return this; }
    // orientation 1 portrait, 2 landscape; margins in mm; scale 1.0 = 100 %.
    virtual void SetupPage(const QString& printerName, int paperSize, int orientation, float top,
                           float bottom, float left, float right, float scale) = 0;
    // Logical pages per sheet across and down (at least 1), and the gaps in mm.
    virtual void SetupLayout(int count1, int count2, float gapX, float gapY) = 0;
    virtual int PageCount() const = 0;
    virtual int ColCount() const = 0;
    virtual int RowCount() const = 0;
    virtual float PreviewZoomRatio() const = 0;
    virtual void setPreviewZoomRatio(float value) = 0;
    // Draws sheet sheetNo (1-based) on the canvas at the zoom; an empty surface when out of range.
    virtual void ShowPreview(QImage& canvas, int sheetNo) = 0;
    // Sheets from..to (1-based; to 0 = the last) to the printer of SetupPage; Execute prints
    // every sheet. Nothing is printed for an empty book; a printer that fails throws.
    virtual void PrintOut(int from, int to) = 0;
    virtual void Execute() = 0;
    // The printer of SetupPage; "PDF" writes a PDF file instead.
    virtual QString PrinterName() const = 0;
    // The file the "PDF" printer writes; "" takes the path in TARVEL2_PRINT_PDF.
    virtual void SetPdfFileName(const QString& path) = 0;
};

class ChartObject : public Object
{
public:
    ChartObject* asChartObject() override { return this; }
    // Binds the chart to the book; adds no page.
    virtual void AttachBook(const std::shared_ptr<PrintBook>& book) = 0;
    // colour: red + 256 × green + 65536 × blue.
    virtual void SetSeriesStyle(int runnerIndex, qint32 colour, int lineWidth, int style) = 0;
    virtual void CalculateShares() = 0;
    virtual float WidthShare() const = 0;
    virtual float HeightShare() const = 0;
};

class PrintManager
{
public:
    virtual ~PrintManager() = default;
    // kind 0 analysis table, 1 split times, 2 elapsed times.
    virtual void PrintClassTable(const std::shared_ptr<ClassAnalysis>& classAnalysis,
                                 const std::shared_ptr<PrintBook>& book, int kind,
                                 bool newPagePerClass, float scale, float x, float y,
                                 float option) = 0;
    virtual void PrintResultList(const std::shared_ptr<ClassAnalysis>& classResult,
                                 const std::shared_ptr<PrintBook>& book, float scale,
                                 bool newPagePerClass, float x, float y) = 0;
    // One logical page: the chart part at the offsets x, y (0..1).
    virtual void PrintChart(const std::shared_ptr<ClassAnalysis>& classAnalysis,
                            const std::shared_ptr<ChartObject>& chart, int chartType,
                            float scaleX, float scaleY, float x, float y) = 0;
};

// "Orrimen2.clsOrrimen2": the event with its classes, courses and runners.
class Root : public Object
{
public:
    Root* asRoot() override { return this; }
    // A text whose leading decimal number is the version.
    virtual QString Version(bool withBuild) const = 0;
    virtual orrimen::EventData& EventData() = 0;
    virtual orrimen::MetaData& MetaData() = 0;
    // Appended; classes are numbered 1..n in call order.
    virtual std::shared_ptr<ClassAnalysis> AddClass(const QString& name) = 0;
    // i is never written.
    virtual std::shared_ptr<CourseData> AddCourse(const qint32& i) = 0;
    virtual int ClassCount() const = 0;
    virtual std::shared_ptr<ClassAnalysis> ClassItem(int i) const = 0; // 1-based; null outside
    virtual int CourseCount() const = 0;
    virtual std::shared_ptr<CourseData> CourseItem(int i) const = 0; // 1-based; null outside
    virtual orrimen::FileControl& FileControl() = 0;
    virtual std::shared_ptr<orrimen::PrintManager> GetPrintManager() = 0;
};

} // namespace orrimen

// The plugin's one entry: a new object for the ProgID ("Orrimen2.clsOrrimen2", ...), owned by
// the caller; null when the plugin has no such object or cannot make it.
extern "C" {
using Orrimen2CreateObjectFunction = orrimen::Object* (*)(const char* progId);
}
#define ORRIMEN2_CREATE_OBJECT_SYMBOL "createObject"
