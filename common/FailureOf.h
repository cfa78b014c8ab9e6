#pragma once
// Runs a command whose failure must not end the program: what it throws comes back as the text
// to show, nothing when it ran through.
#include <QString>
#include <exception>
#include <optional>

template <typename Action>
std::optional<QString> FailureOf(Action&& action)
{
    try {
        action();
        return std::nullopt;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("不明なエラーが発生しました。");
    }
}
