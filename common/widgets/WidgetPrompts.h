#pragma once
// The prompts layer over Qt widgets: QMessageBox, QInputDialog, QFileDialog and the beep.
// Windows of both programs take a Prompts&; the programs hand them one of these.
#include "Prompts.h"

class QWidget;

class WidgetPrompts : public Prompts
{
public:
    // parent: the window the boxes are modal to (may be null).
    explicit WidgetPrompts(QWidget* parent = nullptr) : m_parent(parent) {}

    void SetParent(QWidget* parent) { m_parent = parent; }

    // Icon and buttons as asked; defaultButton counts the buttons from 1 in their shown order.
    Answer Message(const QString& text, const QString& title, Icon icon = Icon::None,
                   Buttons buttons = Buttons::Ok, int defaultButton = 1) override;
    // A box with OK that does not wait: a child of owner (else of the parent), so it goes with
    // that window, deleted when closed.
    void MessageNoWait(const QString& text, const QString& title, Icon icon = Icon::None,
                       QObject* owner = nullptr) override;
    std::optional<QString> Input(const QString& prompt, const QString& title,
                                 const QString& defaultText = QString()) override;
    // Save never asks before replacing a file: ShowFileDialog asks when its mode says so.
    QString File(FileMode mode, const QString& title, const QString& filter,
                 const QString& initialPath = QString(), int filterIndex = 1) override;
    void Beep() override;

private:
    QWidget* m_parent;
};

// The system's filter "a|b|c|d" (description, pattern, ...) in QFileDialog's form
// "a (b);;c (d)"; patterns split at ";", "*.*" meaning every file.
QString ToQtNameFilters(const QString& systemFilter);
