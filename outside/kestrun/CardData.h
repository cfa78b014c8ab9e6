#pragma once
// A complete card read as the reading service delivers it: one card text line.
#include <QString>

struct CardData
{
    QString CardText; // the extended card text line
};
