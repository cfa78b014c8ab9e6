/*
 * Gathers the main window's state into one JSON object that a test can compare as a whole or key
 * by key. Some values come from the window's own accessors, the rest from child controls looked up
 * by object name through one helper. That helper throws when a control is not found, so a renamed
 * control ends the snapshot instead of quietly leaving a key out.
 */
#include "MainWindowState.h"

#include "ctlDataFolder.h"
#include "frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QTableWidget>

#include <stdexcept>
#include <string>

namespace {

template <typename T> const T& Control(const frmMain& window, const char* name)
{
    // The lookup matches class and name together, so a control of the right name but another class
    // also ends in the throw.
    const T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control)
        throw std::logic_error(std::string("frmMain has no ") + name);
    return *control;
}

} // namespace

QJsonObject MainWindowState(const frmMain& window)
{
    QJsonObject state;
    state[QStringLiteral("caption")] = window.windowTitle();
    state[QStringLiteral("folder")] = window.pnlFolder()->FolderName();
    state[QStringLiteral("lblEcard")] = window.EcardText();
    state[QStringLiteral("lblNameData")] = window.NameDataText();
    state[QStringLiteral("lblAddList")] = window.AddListText();
    state[QStringLiteral("lblWarning")] = window.WarningText();
    // Visibility is asked relative to the window, so the answer holds even when the window itself
    // was never shown.
    state[QStringLiteral("picMain")] = Control<QWidget>(window, "picMain").isVisibleTo(&window);

    const auto& courseList = Control<QComboBox>(window, "cboCourseList");
    QJsonArray classes;
    for (int i = 0; i < courseList.count(); ++i)
        classes.append(courseList.itemText(i));
    state[QStringLiteral("cboCourseList")] = classes;
    // -1 when no class is selected.
    state[QStringLiteral("cboCourseListIndex")] = courseList.currentIndex();

    const auto& grid = Control<QTableWidget>(window, "grdResult");
    QJsonArray rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        QJsonArray cells;
        // A cell that never got an item reads as empty text, so each row keeps columnCount
        // entries.
        for (int c = 0; c < grid.columnCount(); ++c)
            cells.append(grid.item(r, c) ? grid.item(r, c)->text() : QString());
        rows.append(cells);
    }
    state[QStringLiteral("grdResult")] = rows;
    state[QStringLiteral("grdResultVisible")] = grid.isVisibleTo(&window);
    state[QStringLiteral("lblEcardCount")] = Control<QLabel>(window, "lblEcardCount").text();
    state[QStringLiteral("lblNameDataTable")] = Control<QLabel>(window, "lblNameDataTable").text();

    QJsonObject menus;
    // The search goes through all levels of children, so actions of submenus are found too.
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (!action->objectName().startsWith(QLatin1String("mnu")))
            continue;
        QJsonObject entry;
        entry[QStringLiteral("enabled")] = action->isEnabled();
        entry[QStringLiteral("checked")] = action->isChecked();
        menus[action->objectName()] = entry;
    }
    state[QStringLiteral("menus")] = menus;
    return state;
}
