/*
 * Checks how Orrimen2Factory finds the plugin library in a folder, loads it and makes objects from
 * names of the form library.class. The cases cover the normal and default folders, a second plugin
 * build with another version, the ways creation can fail, and the independence of the roots it
 * returns.
 */
#include "Orrimen2Factory.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Orrimen2Factory, FindsThePluginInTheProgramFolderAndReadsItsVersion)
{
    QString error;
    const std::shared_ptr<orrimen::Root> root = Orrimen2Factory(ORRIMEN2_PLUGIN_DIR).CreateRoot(&error);
    ASSERT_TRUE(root) << error.toStdString();
    EXPECT_EQ(root->Version(false), QStringLiteral("2.16"));
    // The part before the dot names the library file, and the class part plays no role in the
    // path.
    EXPECT_EQ(Orrimen2Factory(ORRIMEN2_PLUGIN_DIR).PluginPath("Orrimen2.clsOrrimen2"),
              QStringLiteral(ORRIMEN2_PLUGIN_DIR "/Orrimen2.so"));

    // The programs and the test programs sit beside the plugin: the default folder finds it.
    EXPECT_EQ(Orrimen2Factory::DefaultProgramFolder(), QCoreApplication::applicationDirPath());
    EXPECT_TRUE(Orrimen2Factory().CreateRoot());
}

// Only the folder differs from the first test, so the version must come from the plugin that was
// loaded.
TEST(Orrimen2Factory, TestBuildReportsVersion215)
{
    const auto root = Orrimen2Factory(ORRIMEN2_PLUGIN_V215_DIR).CreateRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Version(false), QStringLiteral("2.15"));
}

TEST(Orrimen2Factory, GivesNothingWithTheReasonWhenTheProductCannotBeMade)
{
    QTemporaryDir empty;
    QTemporaryDir broken;
    {
        QFile file(broken.path() + "/Orrimen2.so");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a shared object");
    }
    const struct
    {
        const char* label;
        QString folder;
        QString progId;
    } cases[] = {
        {"missing plugin", empty.path(), "Orrimen2.clsOrrimen2"},
        {"not a library", broken.path(), "Orrimen2.clsOrrimen2"},
        {"unknown object", ORRIMEN2_PLUGIN_DIR, "Orrimen2.clsNothing"},
        {"no library part", ORRIMEN2_PLUGIN_DIR, "clsOrrimen2"},
        {"library outside the folder", ORRIMEN2_PLUGIN_DIR, "../Orrimen2.clsOrrimen2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Declared anew for each case, so a text left by an earlier failure cannot satisfy the
        // check.
        QString error;
        EXPECT_FALSE(Orrimen2Factory(c.folder).CreateObject(c.progId, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    EXPECT_FALSE(Orrimen2Factory(empty.path()).CreateRoot(&error));
    EXPECT_FALSE(error.isEmpty());
    // The error pointer is optional; a failure without one still returns an empty pointer.
    EXPECT_FALSE(Orrimen2Factory(empty.path()).CreateRoot());
}

TEST(Orrimen2Factory, EachRootIsItsOwnAndOutlivesTheFactory)
{
    std::shared_ptr<orrimen::Root> first;
    // Declared outside the block so that both roots are used after the factory is gone.
    std::shared_ptr<orrimen::Root> second;
    {
        const Orrimen2Factory factory(ORRIMEN2_PLUGIN_DIR);
        first = factory.CreateRoot();
        second = factory.CreateRoot();
    }
    ASSERT_TRUE(first && second);
    first->EventData().setEventName("A");
    first->AddClass("M21A");
    // Setting the name and adding a class on the first root must leave the second untouched, which
    // would fail if the plugin kept its data in one shared object.
    EXPECT_EQ(second->EventData().EventName(), QString());
    EXPECT_EQ(second->ClassCount(), 0);
    EXPECT_EQ(first->ClassCount(), 1);
}
