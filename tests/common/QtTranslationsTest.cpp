/*
 * Checks that InstallQtTranslations turns Qt's own texts Japanese even while the default locale is
 * English, and that a folder without translation files leaves them English. Each test stores the
 * returned translators in the fixture's list, and the fixture's teardown takes them out of the
 * application and deletes them, so the caller owns what the function returns. Texts are checked by
 * direct lookup and on the buttons of a real QDialogButtonBox.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Installs Qt's translations under an English locale and takes them away again, so the other
// tests of the program keep Qt's English texts.
struct QtTranslationsFixture : ::testing::Test
{
    // A default-constructed QLocale copies the default of that moment; the fixture is built before
    // SetUp runs, so this still holds the earlier default.
    QLocale previousLocale;
    QList<QTranslator*> installed;

    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void TearDown() override
    {
        for (QTranslator* translator : installed) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(previousLocale);
    }
};

} // namespace

TEST_F(QtTranslationsFixture, QtsButtonsAndDialogTextsAreJapaneseUnderAnEnglishLocale)
{
    // The English text has to come back first; a translator already installed would otherwise let
    // the checks below pass without the call under test.
    ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Save"));
    installed = InstallQtTranslations(*QCoreApplication::instance());
    ASSERT_EQ(installed.size(), 2);

    const struct
    {
        const char* context;
        const char* text;
    } cases[] = {
        {"QPlatformTheme", "Save"},
        {"QPlatformTheme", "Cancel"},
        {"QFileDialog", "Look in:"},
        {"QFileDialog", "File &name:"},
        {"QSerialPort", "Device is already open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString translated = QCoreApplication::translate(c.context, c.text);
        EXPECT_NE(translated, QString::fromLatin1(c.text));
        // A changed text is not enough: at least one kana (U+3040 to U+30FF) or ideograph (U+4E00
        // to U+9FFF) must occur in it.
        EXPECT_TRUE(translated.contains(QRegularExpression(QStringLiteral("[\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}]"))))
            << translated.toStdString();
    }

    QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QCoreApplication::translate("QPlatformTheme", "Save"));
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(),
              QCoreApplication::translate("QPlatformTheme", "Cancel"));
}

TEST_F(QtTranslationsFixture, AMissingFileInstallsNothingAndQtStaysEnglish)
{
    QTemporaryDir empty;
    installed = InstallQtTranslations(*QCoreApplication::instance(), empty.path());
    EXPECT_TRUE(installed.isEmpty());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Save"));
    QDialogButtonBox box(QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Save"));
}
