#pragma once
// Shared fixtures: the pinned working date and a data folder of its own.
#include "core/JourDate.h"

#include <QString>
#include <QTemporaryDir>

// Pins "today" to the given day (fixed-date flag set, the clock replaced
// too), so that date validity never depends on the day the tests run.
void FixeDate(int year, int month, int day);

// Puts every process-wide state back as at start: the working date pinned
// to 15 June 2025, the silent dialogue, the charts module of the build.
// Called before each test class.
void ReinitialiseEtatTests();

// For its lifetime, the charts module is looked for as beside a program in
// dossierExecutable (a folder without it: the charts are missing); then in
// the build again.
class GraphiquesDepuis {
public:
    explicit GraphiquesDepuis(const QString& dossierExecutable);
    ~GraphiquesDepuis();
    GraphiquesDepuis(const GraphiquesDepuis&) = delete;
    GraphiquesDepuis& operator=(const GraphiquesDepuis&) = delete;
    // The build's folder that holds the module.
    static QString DossierDuBuild();
};

// A fresh temporary data folder, removed with the object.
class DossierTest {
public:
    DossierTest();
    QString chemin(const QString& relatif = {}) const;
    bool valide() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};
