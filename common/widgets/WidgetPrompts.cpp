/*
 * Shows the prompts as Qt Widgets dialogs and translates between the Prompts enums and Qt's own
 * values. Message, Input and File wait in a nested event loop until the user is done, while
 * MessageNoWait returns at once. File relies on ToQtNameFilters, which keeps one entry per label
 * and pattern pair, so a 1-based filter number means the same type on both sides.
 */
#include "WidgetPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QList>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon ToQtIcon(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Critical: return QMessageBox::Critical;
    case Prompts::Icon::Question: return QMessageBox::Question;
    case Prompts::Icon::Exclamation: return QMessageBox::Warning;
    case Prompts::Icon::Information: return QMessageBox::Information;
    case Prompts::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The order carries meaning: defaultButton counts along this list, and its last entry stands in
// when a box without an escape button is closed.
struct ButtonSet
{
    QList<QMessageBox::StandardButton> buttons; // in the order the system counts them
    QMessageBox::StandardButton escape;         // NoButton when Escape does nothing
};

ButtonSet ToQtButtons(Prompts::Buttons buttons)
{
    switch (buttons) {
    case Prompts::Buttons::OkCancel:
        return {{QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel};
    // With NoButton no escape button is set on the box, and closing it without a choice is
    // answered as No, the last button.
    case Prompts::Buttons::YesNo:
        return {{QMessageBox::Yes, QMessageBox::No}, QMessageBox::NoButton};
    case Prompts::Buttons::YesNoCancel:
        return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Cancel};
    case Prompts::Buttons::RetryCancel:
        return {{QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Cancel};
    case Prompts::Buttons::Ok: break;
    }
    return {{QMessageBox::Ok}, QMessageBox::Ok};
}

Prompts::Answer ToAnswer(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Cancel: return Prompts::Answer::Cancel;
    case QMessageBox::Yes: return Prompts::Answer::Yes;
    case QMessageBox::No: return Prompts::Answer::No;
    case QMessageBox::Retry: return Prompts::Answer::Retry;
    // Ok and any value without a case of its own give Ok.
    default: break;
    }
    return Prompts::Answer::Ok;
}

} // namespace

Prompts::Answer WidgetPrompts::Message(const QString& text, const QString& title, Icon icon,
                                       Buttons buttons, int defaultButton)
{
    QMessageBox box(ToQtIcon(icon), title, text, QMessageBox::NoButton, m_parent);
    const ButtonSet set = ToQtButtons(buttons);
    for (const auto b : set.buttons)
        box.addButton(b);
    // defaultButton is 1-based: 2 with YesNo selects No. A number outside the list selects the
    // first button.
    if (defaultButton >= 1 && defaultButton <= set.buttons.size())
        box.setDefaultButton(set.buttons[defaultButton - 1]);
    else
        box.setDefaultButton(set.buttons.first());
    if (set.escape != QMessageBox::NoButton)
        box.setEscapeButton(set.escape);
    const int result = box.exec();
    // For standard buttons exec returns the button's own value, so the result can be converted
    // back.
    const auto chosen = QMessageBox::StandardButton(result);
    // A result that is not in the set becomes the escape button, or the last button when there is
    // none, so the caller gets an answer the box offered.
    if (!set.buttons.contains(chosen)) // closed without a button
        return ToAnswer(set.escape == QMessageBox::NoButton ? set.buttons.last() : set.escape);
    return ToAnswer(chosen);
}

void WidgetPrompts::MessageNoWait(const QString& text, const QString& title, Icon icon,
                                  QObject* owner)
{
    // isWidgetType makes the cast valid; a null owner or one that is no widget falls back to
    // m_parent.
    QWidget* parent = owner && owner->isWidgetType() ? static_cast<QWidget*>(owner) : m_parent;
    auto* box = new QMessageBox(ToQtIcon(icon), title, text, QMessageBox::Ok, parent);
    // The box outlives this function, so it lives on the heap and deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

std::optional<QString> WidgetPrompts::Input(const QString& prompt, const QString& title,
                                            const QString& defaultText)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    // Cancel gives no value, which callers can tell from an empty text confirmed with OK.
    if (!ok)
        return std::nullopt;
    return text;
}

QString WidgetPrompts::File(FileMode mode, const QString& title, const QString& filter,
                            const QString& initialPath, int filterIndex)
{
    QFileDialog dialog(m_parent, title, initialPath);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    switch (mode) {
    case FileMode::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileMode::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // ShowFileDialog asks about replacing by itself in mode 1 and not at all in mode 2; Qt's
        // own question would come on top of that.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        break;
    case FileMode::Folder:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    // Name filters are left out when a folder is chosen.
    if (mode != FileMode::Folder) {
        const QStringList filters = ToQtNameFilters(filter).split(QStringLiteral(";;"),
                                                                  Qt::SkipEmptyParts);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            // The number is 1-based; one out of range leaves the dialog's own selection.
            if (filterIndex >= 1 && filterIndex <= filters.size())
                dialog.selectNameFilter(filters[filterIndex - 1]);
        }
    }
    // Cancelling gives "", which ShowFileDialog takes as the end of the call.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

void WidgetPrompts::Beep()
{
    QApplication::beep();
}

// "CSV|*.csv;*.txt|All|*.*" becomes "CSV (*.csv *.txt);;All (*)".
QString ToQtNameFilters(const QString& systemFilter)
{
    const QStringList parts = systemFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Stops before a label without patterns. An empty filter splits into one empty part and so
    // gives "", which leaves the dialog without filters.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            // Qt would match "*.*" only against names with a dot, so it is written as "*".
            if (!pattern.isEmpty())
                patterns << (pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern);
        }
        // A pair with blank patterns still gets an entry, matching all files; dropping it would
        // shift the numbers of the types after it.
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                       + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}
