#pragma once
// A small event for the printing tests, built through the analysis product's plugin: classes of
// runners with laps, print books of the product, the product's analysis texts, PDF page counts
// read by pdfinfo, and the PDF path in TARVEL2_PRINT_PDF for the length of a test.
#include "Orrimen2Factory.h"
#include "ScriptedPrompts.h"
#include "basOrrimenCommon.h"
#include "frmPrint.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace PrintTestEvent {

inline Orrimen2Factory Factory() { return Orrimen2Factory(QStringLiteral(ORRIMEN2_PLUGIN_DIR)); }

// classes "C1".."Cn" of runners each, every class with controls controls and a course.
inline std::shared_ptr<orrimen::Root> Build(int classes, int runners, int controls = 3)
{
    const auto root = Factory().CreateRoot();
    EXPECT_NE(root, nullptr);
    if (!root)
        return nullptr;
    for (int c = 1; c <= classes; ++c) {
        const auto course = root->AddCourse(c);
        course->setControlCount(controls);
        for (int j = 1; j <= controls; ++j)
            course->setControlNum(j, 100 + j);
        const auto data = root->AddClass(QStringLiteral("C%1").arg(c));
        data->setControlCount(controls);
        data->setCourseNum(c);
        for (int r = 1; r <= runners; ++r) {
            const auto lap = data->AddLap();
            lap->setRunnerName(QStringLiteral("走者%1-%2").arg(c).arg(r));
            lap->setClubName(QStringLiteral("クラブ"));
            lap->setRank(QString::number(r));
            lap->setResult(QStringLiteral("%1:00").arg(20 + r));
            lap->setEcard(1000 * c + r);
            for (int m = 1; m <= controls + 1; ++m)
                lap->setLap(m, (60.0 + 7 * r + m) / 86400.0);
        }
    }
    return root;
}

inline std::shared_ptr<orrimen::PrintBook> NewBook()
{
    const auto object = Factory().CreateObject(QStringLiteral("Orrimen2.clsPrintBook"));
    EXPECT_NE(object, nullptr);
    if (!object)
        return nullptr;
    return std::shared_ptr<orrimen::PrintBook>(object, object->asPrintBook());
}

// The shipped analysis texts and fonts, loaded.
inline basOrrimenCommon& Resources()
{
    static basOrrimenCommon resources(QStringLiteral(TARVEL_RESOURCES_DIR));
    static bool loaded = false;
    if (!loaded) {
        QFont font;
        resources.SetFontStyle(font, false, false, false);
        loaded = true;
    }
    return resources;
}

inline frmPrint::Services Services(std::shared_ptr<ScriptedPrompts> prompts)
{
    frmPrint::Services services;
    services.UserPrompts = std::move(prompts);
    services.CreateObject = [](const QString& progId) { return Factory().CreateObject(progId); };
    services.Resources = &Resources();
    return services;
}

// The page count pdfinfo reads from the file; -1 when it cannot.
inline int PdfPageCount(const QString& path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0)
        return -1;
    const auto match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                           .match(QString::fromLocal8Bit(pdfinfo.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Sets TARVEL2_PRINT_PDF while it lives.
class PdfPathEnvironment
{
public:
    explicit PdfPathEnvironment(const QString& path) { qputenv("TARVEL2_PRINT_PDF", path.toUtf8()); }
    ~PdfPathEnvironment() { qunsetenv("TARVEL2_PRINT_PDF"); }
    PdfPathEnvironment(const PdfPathEnvironment&) = delete;
    PdfPathEnvironment& operator=(const PdfPathEnvironment&) = delete;
};

// Where the tests leave the preview's sheets as PNG files.
inline QString ImageFolder()
{
    const QString folder = QStringLiteral(TARVEL_PRINT_IMAGE_DIR);
    QDir().mkpath(folder);
    return folder;
}

} // namespace PrintTestEvent
