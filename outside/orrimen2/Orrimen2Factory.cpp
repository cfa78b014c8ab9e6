/*
 * Turns a ProgID into a live object by loading a plugin library and calling the creation function
 * it exports. CreateObject goes from PluginPath to loading, symbol lookup and creation, and stops
 * at the first step that fails, handing the reason out through SetError. CreateRoot builds on
 * CreateObject and narrows the result to the root interface.
 */
#include "Orrimen2Factory.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

void SetError(QString* errorText, const QString& text)
{
    if (errorText)
        *errorText = text;
}

} // namespace

Orrimen2Factory::Orrimen2Factory(QString programFolder) : m_programFolder(std::move(programFolder))
{
    // The closing slash lets PluginPath simply join strings; an empty folder stays empty, as a
    // slash would turn it into the file system's root.
    if (!m_programFolder.isEmpty() && !m_programFolder.endsWith(u'/'))
        m_programFolder += u'/';
}

QString Orrimen2Factory::DefaultProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString Orrimen2Factory::PluginPath(const QString& progId) const
{
    const qsizetype dot = progId.indexOf(u'.');
    // "Orrimen2.clsOrrimen2" gives "Orrimen2"; a ProgID with no dot, or with a leading one, gives
    // an empty name and is refused.
    const QString library = dot < 0 ? QString() : progId.left(dot);
    // Only a plain name: a ProgID must not lead the loader out of the program's folder.
    if (library.isEmpty() || library.contains(u'/') || library.contains(u'\\'))
        return QString();
    return m_programFolder + library + QStringLiteral(".so");
}

std::shared_ptr<orrimen::Object> Orrimen2Factory::CreateObject(const QString& progId,
                                                               QString* errorText) const
{
    const QString path = PluginPath(progId);
    if (path.isEmpty()) {
        SetError(errorText, QStringLiteral("Invalid ProgID: %1").arg(progId));
        return nullptr;
    }
    // Never unloaded: the objects' code lives in the plugin.
    QLibrary library(path);
    if (!library.load()) {
        SetError(errorText, library.errorString());
        return nullptr;
    }
    const auto create =
        reinterpret_cast<Orrimen2CreateObjectFunction>(library.resolve(ORRIMEN2_CREATE_OBJECT_SYMBOL));
    if (!create) {
        SetError(errorText, library.errorString());
        return nullptr;
    }
    // The shared pointer takes ownership of the raw pointer the plugin returns.
    std::shared_ptr<orrimen::Object> object(create(progId.toUtf8().constData()));
    if (!object) {
        SetError(errorText, QStringLiteral("%1 cannot create %2").arg(path, progId));
        return nullptr;
    }
    return object;
}

std::shared_ptr<orrimen::Root> Orrimen2Factory::CreateRoot(QString* errorText) const
{
    const std::shared_ptr<orrimen::Object> object = CreateObject(RootProgId(), errorText);
    if (!object)
        return nullptr;
    orrimen::Root* root = object->asRoot();
    if (!root) {
        SetError(errorText, QStringLiteral("%1 is not the product's root object").arg(RootProgId()));
        return nullptr;
    }
    // Shares ownership with object while pointing at its root interface, so the whole object lives
    // as long as the returned pointer.
    return std::shared_ptr<orrimen::Root>(object, root);
}
