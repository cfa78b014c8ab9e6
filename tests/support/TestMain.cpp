// Test entry point: one QApplication for widget and socket tests, settings in a scratch folder.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settingsDir;
    qputenv("TARVEL2_SETTINGS_DIR", settingsDir.path().toUtf8());
    qputenv("HORVIKVANTREL2_CONFIG_DIR", (settingsDir.path() + "/horvik").toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
