/*
 * Registers an accessibility factory with Qt that reports the entry display as a document and the
 * catalog tree as a tree.
 */
#include "shell/browse/BrowseAccessible.h"

#include "shell/browse/CatalogTree.h"
#include "shell/browse/EntryDisplay.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace kv::shell {

namespace {

// Classes are matched by exact name; null leaves the object to Qt's other factories.
QAccessibleInterface* browseFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(EntryDisplay::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Document);
    if (className == QLatin1String(CatalogTree::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Tree);
    return nullptr;
}

} // namespace

void installBrowseAccessibility() {
    // The static's initialiser runs once, so later calls register nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(browseFactory);
        return true;
    }();
    (void)installed;
}

} // namespace kv::shell
