#pragma once
// Creates the analysis product's objects by their ProgID ("Orrimen2.clsOrrimen2"): the text
// before the "." names the plugin "<name>.so" in the program's folder, whose createObject
// makes the object. Used by the start-up check and by every command that needs the product.
#include "Orrimen2Api.h"

#include <QString>

#include <memory>

class Orrimen2Factory
{
public:
    // programFolder: where the plugin lives; the executable's folder by default.
    explicit Orrimen2Factory(QString programFolder = DefaultProgramFolder());

    static QString DefaultProgramFolder();
    static QString RootProgId() { return QStringLiteral("Orrimen2.clsOrrimen2"); }

    // Null when the plugin is missing, cannot be loaded or cannot make the object; the reason
    // is in errorText when given. The plugin stays loaded while its objects may live.
    std::shared_ptr<orrimen::Object> CreateObject(const QString& progId,
                                                  QString* errorText = nullptr) const;
    std::shared_ptr<orrimen::Root> CreateRoot(QString* errorText = nullptr) const;

    // The plugin file a ProgID names; "" for a ProgID without a library part.
    QString PluginPath(const QString& progId) const;

private:
    QString m_programFolder;
};
