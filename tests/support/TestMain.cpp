// Runs every registered test class of the executable. Arguments go to each
// class as to a QTest executable; "-class Name" runs only that class.
#include "TestRegistry.h"
#include "TestData.h"

#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

namespace {

// Each entry pairs a class name with a function that creates a fresh instance of the test class.
struct Entree {
    const char* name;
    std::function<QObject*()> factory;
};

// A function-local static is built on first use, so registrations made by static initialisers in
// other files never find it unconstructed.
std::vector<Entree>& Registre()
{
    static std::vector<Entree> r;
    return r;
}

} // namespace

int EnregistreTest(const char* name, std::function<QObject*()> factory)
{
    Registre().push_back({name, std::move(factory)});
    // The count is returned only so that TAVORIN_TEST has a value to store.
    return int(Registre().size());
}

int main(int argc, char** argv)
{
    // The offscreen platform is chosen only when the environment names none.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tavorin"));

    QStringList args = app.arguments();
    QString only;
    const int at = args.indexOf(QStringLiteral("-class"));
    if (at >= 0 && at + 1 < args.size()) {
        only = args.at(at + 1);
        // "-class Name" is removed so that QTest::qExec does not get an option it does not know.
        args.remove(at, 2);
    }

    int failures = 0;
    for (const Entree& e : Registre()) {
        if (!only.isEmpty() && only != QLatin1String(e.name))
            continue;
        // Shared state is reset before each class, so no class depends on what an earlier one
        // changed.
        ReinitialiseEtatTests();
        std::unique_ptr<QObject> test(e.factory());
        failures += QTest::qExec(test.get(), args);
    }
    // qExec returns the number of failed tests; any failure in any class makes the exit code 1.
    return failures == 0 ? 0 : 1;
}
