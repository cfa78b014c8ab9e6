#pragma once
// The panel across the top of the main window through which the operator chooses the event's
// data folder. It remembers the folder ("LastFolder"), holds the event settings of the folder's
// "Tarvel2.ini", shows the event name and opens the folder in the desktop's file browser.
#include "DataTextFile.h"
#include "DayTime.h"
#include "RegistryHelpers.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class Prompts;
class QEvent;
class QMouseEvent;
class QResizeEvent;
namespace Ui {
class ctlDataFolder;
}

class ctlDataFolder : public QWidget
{
    Q_OBJECT

public:
    // Starts the file browser on a folder, without waiting; a failure carries the system's text.
    using FileBrowserStarter = std::function<FileResult(const QString& folder)>;

    struct Services
    {
        QString registryFile = DefaultRegistryFile();
        QString settingsKey = QStringLiteral("SOFTWARE\\Pellarin\\Tarvel\\2.0");
        FileBrowserStarter startFileBrowser; // empty: xdg-open
    };

    // The defaults of a folder without (readable) settings.
    static QString DefaultEventName() { return QStringLiteral("名称未設定"); }
    static constexpr qint32 DefaultPenacheckRule = -9;
    static QString SettingsFileName() { return QStringLiteral("Tarvel2.ini"); }

    // prompts: the file dialog and the file browser's failure box; it must outlive the panel.
    explicit ctlDataFolder(Prompts& prompts, QWidget* parent = nullptr);
    ctlDataFolder(Prompts& prompts, Services services, QWidget* parent = nullptr);
    ~ctlDataFolder() override;

    // Opens the folder of pathName (a file inside it, or the folder itself ending with "/");
    // an empty path asks the operator. A cancelled dialog changes nothing and raises nothing.
    void SelectFolder(const QString& PathName = QString());

    // The open data folder, ending with "/"; "" before the first folder.
    QString FolderName() const { return m_folderName; }

    // Sets the three settings and rewrites "Tarvel2.ini". Line breaks in the name become blanks;
    // the keyword is made a plain file name and normalised (NormalizeFileNameKeyword).
    void SetEventSetting(const QString& NewEventName, DayTime NewEventDate,
                         const QString& NewFileName);

    QString EventName() const { return m_eventName; }
    DayTime EventDate() const { return m_eventDate; }
    QString FileName() const { return m_fileName; }

    qint32 PenacheckRule() const { return m_penacheckRule; }
    // Stores the rule, then rewrites "Tarvel2.ini".
    void setPenacheckRule(qint32 value);

    // The settings file's trouble as one line for the main window's warning: "" when there is
    // none; set when "Tarvel2.ini" exists but cannot be read (then nothing is written to it until
    // a folder is opened again with a readable one) or when a write of it failed. Current by the
    // time Opened is raised; SettingsWarningChanged tells every change.
    QString SettingsWarning() const { return m_settingsWarning; }

    // The keyword as it is stored: "/", "\" and control characters removed, then A-Z lower-cased,
    // characters above U+00FF written "uXXXX", and : / | > < ' " removed. Normalising the result
    // again changes nothing.
    static QString NormalizeFileNameKeyword(const QString& keyword);

signals:
    // The folder and its settings are in place.
    void Opened();
    void SettingsWarningChanged(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ReadSettingsFile();
    void WriteSettingsFile();
    void ShowEventName();
    // Both labels read text, cut with "…" to the room left of the buttons.
    void SetEventNameLabels(const QString& text);
    void SetLabelColours();
    void LayoutShapes();
    void SetSettingsWarning(const QString& text);
    void OpenInFileBrowser();

    std::unique_ptr<Ui::ctlDataFolder> m_ui;
    Prompts& m_prompts;
    Services m_services;

    QString m_folderName;
    QString m_eventName;
    DayTime m_eventDate = 0;
    QString m_fileName;
    qint32 m_penacheckRule = 0;

    bool m_settingsWritable = true;
    QString m_settingsWarning;
    bool m_pressed = false;
    // What the two labels show uncut.
    QString m_labelText;
};
