#pragma once
// The fixed-pitch font of the main window's card labels and the class-settings grids, in which a
// double-width character takes two columns: a CJK monospace face when installed, else the
// system's fixed font.
#include <QFont>

QFont CardLabelFont();
