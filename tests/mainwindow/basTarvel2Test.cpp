// The start-up routine: the analysis product's check, with the product loaded for real from
// plugin builds of several versions, and the main window it opens.
#include "Orrimen2Factory.h"
#include "ScriptedPrompts.h"
#include "basTarvel2.h"
#include "frmMain.h"

#include "RecordingReadingService.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

const QString kRefusal = QStringLiteral("このプログラムを起動するためにはオリメンVer.2.16以降が必要です");

// The build folder of the product that reports this version: "2.15" is in "_2_15".
QString PluginFolder(const char* version)
{
    QString id = QString::fromLatin1(version);
    for (QChar& c : id)
        if (!c.isLetterOrNumber())
            c = u'_';
    if (id.front().isDigit())
        id.prepend(u'_');
    return QStringLiteral(TARVEL_TEST_PLUGIN_DIR "/%1/").arg(id);
}

struct StartUp
{
    QTemporaryDir dir;
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();

    MainServices Services(std::function<std::shared_ptr<orrimen::Root>()> product)
    {
        MainServices services;
        services.ProgramFolder = dir.path() + u'/';
        services.RegistryFile = dir.path() + QStringLiteral("/Registry.ini");
        services.UserPrompts = prompts;
        services.ReadingServiceFactory =
            RecordingReadingService::FactoryFor(std::make_shared<RecordingReadingService>());
        services.NetworkPort = 0;
        services.CreateAnalysisRoot = std::move(product);
        return services;
    }
    static std::function<std::shared_ptr<orrimen::Root>()> ProductIn(const QString& folder)
    {
        const Orrimen2Factory factory(folder);
        return [factory] { return factory.CreateRoot(); };
    }
};

int MainWindowCount()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += qobject_cast<frmMain*>(w) != nullptr;
    return count;
}

} // namespace

TEST(StartUpCheck, TheProductsVersionIsComparedByItsLeadingNumber)
{
    struct Case
    {
        const char* version;
        bool usable;
    };
    for (const Case& c : {Case{"2.15", false}, Case{"2.16", true}, Case{"2.2", true}, Case{"2.100", false},
                          Case{"2.16 ( Build 107 )", true}, Case{"Ver 3", false}}) {
        SCOPED_TRACE(c.version);
        StartUp s;
        EXPECT_EQ(basTarvel2::IsAnalysisProductUsable(s.Services(StartUp::ProductIn(PluginFolder(c.version)))),
                  c.usable);
    }
}

TEST(StartUpCheck, WithoutAUsableProductOnlyTheCriticalBoxShowsAndNoWindow)
{
    struct Case
    {
        const char* name;
        std::function<std::shared_ptr<orrimen::Root>()> product;
    };
    const Case cases[] = {
        {"no plugin in the program folder", StartUp::ProductIn(QStringLiteral("/nonexistent/"))},
        {"version 2.15", StartUp::ProductIn(PluginFolder("2.15"))},
        {"creation throws", [] () -> std::shared_ptr<orrimen::Root> { throw std::runtime_error("no"); }},
        {"no factory", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartUp s;
        EXPECT_EQ(basTarvel2::Main(s.Services(c.product)), nullptr);
        ASSERT_EQ(s.prompts->messages.size(), 1);
        EXPECT_EQ(s.prompts->messages[0].text, kRefusal);
        EXPECT_EQ(s.prompts->messages[0].title, QStringLiteral("TARVEL 2"));
        EXPECT_EQ(s.prompts->messages[0].icon, Prompts::Icon::Critical);
        EXPECT_EQ(s.prompts->messages[0].buttons, Prompts::Buttons::Ok);
        EXPECT_EQ(MainWindowCount(), 0);
    }
}

TEST(StartUpCheck, AUsableProductOpensTheMainWindowWhichGoesWhenClosed)
{
    StartUp s;
    // The probe made for the check is released before Main returns: nothing holds it.
    const auto product = StartUp::ProductIn(PluginFolder("2.16"));
    std::vector<std::weak_ptr<orrimen::Root>> made;
    QPointer<frmMain> window = basTarvel2::Main(s.Services([&] {
        auto root = product();
        made.push_back(root);
        return root;
    }));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0].expired());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(s.prompts->messages.isEmpty());
    EXPECT_EQ(MainWindowCount(), 1);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window, nullptr);
}
