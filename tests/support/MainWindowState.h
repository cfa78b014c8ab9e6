#pragma once
// The main window's state as the operator sees it, for tests: caption, folder, label texts
// (CR LF), class list and its selection, grid cells and visibility, counters, and every menu
// entry's enabled and checked states, read from public members and controls found by objectName.
#include <QJsonObject>

class frmMain;

QJsonObject MainWindowState(const frmMain& window);
