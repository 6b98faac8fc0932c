/*
 * Loads Qt's French catalogue into the application and keeps at most one such translator
 * installed, held in g_qt so it can be taken out again.
 */
#include "app/Traductions.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

QTranslator* g_qt = nullptr;

} // namespace

bool ChargeTraductionsQt(const QString& dossier)
{
    if (!QCoreApplication::instance())
        return false;
    const QString ou = dossier.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : dossier;
    auto* t = new QTranslator(QCoreApplication::instance());
    // qtbase_fr holds the texts of the widgets, dialogs and print support.
    if (!t->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"), ou)) {
        delete t;
        return false;
    }
    // After a failed load the installed catalogue stays. The old one is removed only once the new
    // one has loaded, so reloading never stacks two.
    RetireTraductionsQt();
    QCoreApplication::installTranslator(t);
    g_qt = t;
    return true;
}

void RetireTraductionsQt()
{
    if (!g_qt)
        return;
    QCoreApplication::removeTranslator(g_qt);
    delete g_qt;
    g_qt = nullptr;
}
