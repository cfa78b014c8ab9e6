#pragma once
// A data folder and a program folder in temporary folders, written with the system's text-file
// helper, and the card text lines the card detail tests read.
#include "DataTextFile.h"
#include "TestMainForm.h"
#include "ctlDataFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

struct Punch
{
    int code;
    const char* elapsed; // "hh:nn:ss"
};

// The plain card text line of a read at readTime ("yy/mm/dd hh:nn:ss").
inline QString CardLine(const QString& readTime, qint32 ecardNo, const std::vector<Punch>& punches)
{
    QString line = readTime + QStringLiteral(", Card No. (%1), (2010,Week 10)").arg(ecardNo);
    for (const Punch& p : punches)
        line += QStringLiteral(", %1, %2").arg(p.code).arg(QString::fromLatin1(p.elapsed));
    return line;
}

// Start 10, controls 31 32 33, finish 20, reading unit 250; the running time is finish - start.
inline QString FullCourseCard(const QString& readTime, qint32 ecardNo, const char* finish)
{
    return CardLine(readTime, ecardNo,
                    {{10, "00:00:10"}, {31, "00:05:00"}, {32, "00:10:00"}, {33, "00:15:00"},
                     {20, finish}, {250, "00:40:00"}});
}

class DetailTestFolder
{
public:
    DetailTestFolder()
    {
        EXPECT_TRUE(m_data.isValid());
        EXPECT_TRUE(m_application.isValid());
    }

    QString DataFolder() const { return m_data.path() + QLatin1Char('/'); }
    QString ApplicationFolder() const { return m_application.path() + QLatin1Char('/'); }
    QString DataFile(const QString& name) const { return DataFolder() + name; }
    QString ApplicationFile(const QString& name) const { return ApplicationFolder() + name; }

    void Write(const QString& path, const QStringList& lines) const
    {
        ASSERT_TRUE(DataTextFile::Rewrite(path, lines).ok) << path.toStdString();
    }

    // The file's lines; empty when it is missing.
    static QStringList Lines(const QString& path)
    {
        return DataTextFile::ReadLines(path).value_or(QStringList());
    }

    // Puts a folder where the file should be, so every append to it fails (for root too).
    static void BlockFile(const QString& path)
    {
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
    }

    // Classes M21 (31 32 33), W21 (31 33) and Long (31 32 33 34), start 10 and finish 20: a
    // FullCourseCard is OK in M21 and W21 and DNF in Long.
    void WriteClasses() const
    {
        Write(DataFile(QStringLiteral("Course.txt")),
              {QStringLiteral("M21,10,31,32,33,20"), QStringLiteral("W21,10,31,33,20"),
               QStringLiteral("Long,10,31,32,33,34,20")});
    }

    // A main window opened on the data folder, its results rebuilt under the rule (0: every
    // class where the read is OK).
    std::unique_ptr<TestMainForm> Open(int penacheckRule = 0) const
    {
        auto form = std::make_unique<TestMainForm>(DataFolder(), ApplicationFolder());
        form->OpenFolder();
        form->pnlFolder()->setPenacheckRule(penacheckRule);
        form->RefreshData();
        form->RefreshView(true);
        form->refreshDataCount = 0;
        form->refreshViewCalls.clear();
        return form;
    }

private:
    QTemporaryDir m_data;
    QTemporaryDir m_application;
};
